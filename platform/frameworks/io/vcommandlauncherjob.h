#pragma once

#include <vjob.h>

#include <QString>
#include <QStringList>

namespace VIO {

// Starts a program detached from the application. Created by its user, started with start()
// (or exec()), it ends from the event loop once the program is running, or with an error
// naming the program that could not be found or started.
class CommandLauncherJob : public VJob
{
    Q_OBJECT
public:
    enum {
        ProgramNotFoundError = UserDefinedError,
        ProgramNotStartedError,
    };

    // `executable` is looked up on PATH unless it holds a path.
    explicit CommandLauncherJob(const QString &executable, const QStringList &arguments = {}, QObject *parent = nullptr);
    ~CommandLauncherJob() override;

    QString executable() const;
    QStringList arguments() const;

    // The folder the program starts in; the application's own when empty.
    void setWorkingDirectory(const QString &folder);

    // The process id of the started program; 0 before it started or when it could not.
    qint64 pid() const;

    void start() override;

private:
    void fail(int error, const QString &text);

    const QString m_executable;
    const QStringList m_arguments;
    QString m_workingDirectory;
    qint64 m_pid = 0;
};

} // namespace VIO
