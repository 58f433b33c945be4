#include "job.h"

#include "storage/status.h"

namespace Corvane {

Job::Job(QObject *parent)
    : VCompositeJob(parent)
{
    // Callers create a job, connect to it and return to the event loop; starting later
    // gives them the chance to connect (and to adjust the job through aboutToStart).
    QMetaObject::invokeMethod(this, &Job::start, Qt::QueuedConnection);
}

Job::~Job() = default;

void Job::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    Q_EMIT aboutToStart(this);
    doStart();
}

void Job::fail(int code, const QString &text)
{
    setError(code);
    setErrorText(text);
    emitResult();
}

void Job::finish(const Internal::Status &status)
{
    if (!status.isOk()) {
        fail(status.code(), status.text());
        return;
    }
    emitResult();
}

}
