#pragma once

#include "abstractcommand.h"

#include <QObject>
#include <QStringList>

#include <memory>

// Runs the one command of a process: serves "help", finds the command by name or
// unambiguous abbreviation, lets it parse its arguments and starts it from the event loop.
// The dispatch steps are shared with the interactive shell, where they report instead of
// ending the process.
class CommandRunner : public QObject
{
    Q_OBJECT
public:
    // `arguments` are main's positional words, the command word first; the list must outlive
    // the runner.
    explicit CommandRunner(const QStringList &arguments);
    ~CommandRunner() override;

    // Returns true when the command was started and the event loop must run; otherwise the
    // process status is exitCode().
    bool launch();
    int exitCode() const;

    // Serves "help" when it is the first word; outside the shell that ends the process.
    // Also ends the process when `arguments` is empty.
    static void handleHelp(const QStringList &arguments);
    // Returns a new command for the first word, or null after reporting an unknown or
    // ambiguous word (outside the shell the process then ends).
    static AbstractCommand *createCommand(const QStringList &arguments);
    // Writes the list of commands to standard output or standard error; outside the shell
    // the process then ends, with status 0 or 1 respectively.
    static void printCommandList(bool toStandardOutput);
    // Makes what the command wrote to the store survive a power loss. Returns false after
    // reporting why the store could not.
    static bool makeWritesDurable();
    // Returns the status the process ends with when its run ends with `status`, after making
    // its writes durable: 2, after reporting why, when they could not be, or when standard
    // output did not take everything written to it (a full disk under a redirection), for
    // then the output is cut short.
    static int finalStatus(int status);

public Q_SLOTS:
    void onCommandFinished(AbstractCommand::Error exitCode);
    void onCommandError(const QString &error);

private:
    std::unique_ptr<AbstractCommand> m_command;
    const QStringList &m_arguments;
    int m_exitCode = 0;
};
