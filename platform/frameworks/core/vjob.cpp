/*
 * Carries a job from start() to its one outcome. A subclass records a failure with setError() and
 * setErrorText() and then calls emitResult(), which reads them to report the result. exec() wraps
 * the same path in a nested event loop for callers that must wait.
 */
#include "vjob.h"

#include "vjobuidelegate.h"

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
    // A text that was set wins even for a killed job; code 105 without one gives "Unknown error
    // 105".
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

void VJob::setUiDelegate(VJobUiDelegate *delegate)
{
    // Without this check, setting the current delegate again would delete it and then use it.
    if (delegate == m_uiDelegate) {
        return;
    }
    delete m_uiDelegate;
    m_uiDelegate = delegate;
    if (delegate) {
        delegate->setParent(this);
    }
}

VJobUiDelegate *VJob::uiDelegate() const
{
    return m_uiDelegate;
}

bool VJob::exec()
{
    if (!m_finished) {
        QEventLoop loop;
        connect(this, &VJob::finished, &loop, &QEventLoop::quit);
        start();
        // If start() finished the job at once, quit() came before the loop ran, and entering it
        // now would wait forever.
        if (!m_finished) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // An auto-deleting job scheduled its deletion when it finished; that happens only once
    // control is back in the event loop, so the caller can still read the outcome.
    return m_error == NoError;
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
    // Set before the delegate and slots run, so that a nested call returns early.
    m_finished = true;
    if (m_error != NoError && m_error != KilledJobError && m_uiDelegate && m_uiDelegate->isAutoErrorHandlingEnabled()) {
        m_uiDelegate->showErrorMessage();
    }
    Q_EMIT finished(this);
    Q_EMIT result(this);
    if (m_autoDelete) {
        deleteLater();
    }
}
