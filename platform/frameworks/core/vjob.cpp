#include "vjob.h"

#include <QEventLoop>

VJob::VJob(QObject *parent)
    : QObject(parent)
{
}

VJob::~VJob() = default;

int VJob::error() const
{
    return m_error;
}

QString VJob::errorText() const
{
    return m_errorText;
}

QString VJob::errorString() const
{
    if (m_error == NoError) {
        return QString();
    }
    if (!m_errorText.isEmpty()) {
        return m_errorText;
    }
    if (m_error == KilledJobError) {
        return QStringLiteral("The operation was cancelled");
    }
    return QStringLiteral("Unknown error %1").arg(m_error);
}

bool VJob::isAutoDelete() const
{
    return m_autoDelete;
}

void VJob::setAutoDelete(bool autoDelete)
{
    m_autoDelete = autoDelete;
}

bool VJob::isFinished() const
{
    return m_finished;
}

bool VJob::exec()
{
    const bool autoDelete = m_autoDelete;
    // The caller reads the outcome after the loop; deleting the job inside it would pull the
    // object away under the caller's feet.
    m_autoDelete = false;
    if (!m_finished) {
        QEventLoop loop;
        connect(this, &VJob::finished, &loop, &QEventLoop::quit);
        start();
        if (!m_finished) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    m_autoDelete = autoDelete;
    const bool succeeded = m_error == NoError;
    if (m_autoDelete) {
        deleteLater();
    }
    return succeeded;
}

void VJob::setError(int errorCode)
{
    m_error = errorCode;
}

void VJob::setErrorText(const QString &errorText)
{
    m_errorText = errorText;
}

void VJob::emitResult()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    Q_EMIT finished(this);
    Q_EMIT result(this);
    if (m_autoDelete) {
        deleteLater();
    }
}
