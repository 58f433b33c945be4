#include "vcommandlauncherjob.h"

#include <vlocalizedstring.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace VIO {

CommandLauncherJob::CommandLauncherJob(const QString &executable, const QStringList &arguments, QObject *parent)
    : VJob(parent)
    , m_executable(executable)
    , m_arguments(arguments)
{
}

CommandLauncherJob::~CommandLauncherJob() = default;

QString CommandLauncherJob::executable() const
{
    return m_executable;
}

QStringList CommandLauncherJob::arguments() const
{
    return m_arguments;
}

void CommandLauncherJob::setWorkingDirectory(const QString &folder)
{
    m_workingDirectory = folder;
}

qint64 CommandLauncherJob::pid() const
{
    return m_pid;
}

void CommandLauncherJob::start()
{
    // Looking the program up first tells a missing program apart from one that would not
    // start, which QProcess reports alike.
    const QString path = m_executable.contains(QLatin1Char('/'))
        ? (QFileInfo(m_executable).isExecutable() ? m_executable : QString())
        : QStandardPaths::findExecutable(m_executable);
    if (path.isEmpty()) {
        fail(ProgramNotFoundError, i18nc("@info", "The program \"%1\" could not be found. Is it installed?", m_executable));
        return;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(m_arguments);
    process.setWorkingDirectory(m_workingDirectory);
    // The program's output is its own, as if the user had started it.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached(&m_pid)) {
        m_pid = 0;
        fail(ProgramNotStartedError, i18nc("@info", "The program \"%1\" could not be started.", m_executable));
        return;
    }
    // Whoever started the job connects to its result afterwards; the result comes from the
    // event loop, as that of every job does.
    QMetaObject::invokeMethod(this, &CommandLauncherJob::emitResult, Qt::QueuedConnection);
}

void CommandLauncherJob::fail(int error, const QString &text)
{
    setError(error);
    setErrorText(text);
    QMetaObject::invokeMethod(this, &CommandLauncherJob::emitResult, Qt::QueuedConnection);
}

} // namespace VIO
