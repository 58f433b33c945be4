/*
 * Takes a process from its command words to its exit status. launch() serves help, creates the
 * command, lets it parse and queues its start; the command's signals then come back to
 * onCommandError(), which remembers a failure, and onCommandFinished(), which leaves the event
 * loop. ProcessFlags::isInteractive decides whether the static steps return to their caller or end
 * the process. Endings after help or the command list go through finalStatus(), so that store and
 * output failures show in the status.
 */
#include "commandrunner.h"

#include "commandregistry.h"
#include "console.h"
#include "processflags.h"
#include "reporter.h"

#include <storesync.h>
#include <vlocalizedstring.h>

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

CommandRunner::CommandRunner(const QStringList &arguments)
    : m_arguments(arguments)
{
}

CommandRunner::~CommandRunner() = default;

bool CommandRunner::launch()
{
    // An empty list ends the process here, so createCommand() can take the first word without a
    // check.
    handleHelp(m_arguments);
    m_command.reset(createCommand(m_arguments));
    if (!m_command) {
        return false;
    }
    // Connected first, so that errors reported while preparing are printed.
    connect(m_command.get(), &AbstractCommand::error, this, &CommandRunner::onCommandError);

    const AbstractCommand::Error prepared = m_command->parseArguments(m_arguments, false);
    // Replaces what onCommandError() stored during parsing: a command that reports an error there
    // but returns Ok still starts with status 0.
    m_exitCode = prepared;
    if (prepared != AbstractCommand::Ok) {
        if (prepared == AbstractCommand::HelpGiven) {
            m_exitCode = 0;
        }
        m_command.reset();
        return false;
    }

    // Connected only after parsing, so a `finished` sent during it does not reach the runner.
    connect(m_command.get(), &AbstractCommand::finished, this, &CommandRunner::onCommandFinished);
    // Queued because QCoreApplication::exit() has no effect before the event loop runs; a command
    // that finishes within start() would otherwise leave the process waiting.
    QMetaObject::invokeMethod(m_command.get(), "start", Qt::QueuedConnection);
    return true;
}

int CommandRunner::exitCode() const
{
    return m_exitCode;
}

void CommandRunner::onCommandFinished(AbstractCommand::Error exitCode)
{
    // A plain finished() after an error ends with 2, whereas an explicit code, Ok included, wins
    // over the gathered one.
    QCoreApplication::exit(exitCode == AbstractCommand::KeepCode ? m_exitCode : exitCode);
}

void CommandRunner::onCommandError(const QString &error)
{
    Reporter::error(error);
    if (m_exitCode == 0) {
        m_exitCode = AbstractCommand::Failed;
    }
}

void CommandRunner::handleHelp(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        Reporter::error(i18nc("@info:shell", "No command specified (try '%1 --help')", QCoreApplication::applicationName()));
        std::exit(1);
    }
    if (arguments.first() != QLatin1String("help")) {
        return;
    }

    if (arguments.size() == 1) {
        // Returns only in the shell, and the loop below then has no word to handle.
        printCommandList(true);
    }
    const QMap<QString, CommandEntry> &entries = CommandRegistry::self().entries();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // Looks for the full name, and a word that is not found leaves the exit status as it is.
        const auto entry = entries.constFind(word);
        if (entry == entries.constEnd()) {
            Reporter::warning(i18nc("@info:shell", "Unknown command '%1'", word));
            continue;
        }
        std::unique_ptr<AbstractCommand> command(entry->factory(nullptr));
        command->parseArguments(arguments, true);
    }
    if (!ProcessFlags::isInteractive) {
        std::exit(finalStatus(0));
    }
}

AbstractCommand *CommandRunner::createCommand(const QStringList &arguments)
{
    const QString &word = arguments.first();
    const QStringList matches = CommandRegistry::self().matches(word);

    if (matches.size() == 1) {
        return CommandRegistry::self().entries().value(matches.first()).factory(nullptr);
    }
    if (matches.size() > 1) {
        Reporter::error(i18nc("@info:shell", "Ambiguous command '%1', possibilities are '%2'", word, matches.join(QLatin1String("'/'"))));
        if (!ProcessFlags::isInteractive) {
            std::exit(1);
        }
        return nullptr;
    }
    Reporter::error(i18nc("@info:shell", "Unknown command '%1'", word));
    if (!ProcessFlags::isInteractive) {
        // Outside the shell this call ends the process, so null is returned to the shell alone.
        printCommandList(false);
    }
    return nullptr;
}

void CommandRunner::printCommandList(bool toStandardOutput)
{
    const QMap<QString, CommandEntry> &entries = CommandRegistry::self().entries();
    const QStringList names = entries.keys();
    qsizetype width = 0;
    for (const QString &name : names) {
        // The longest name sets the column: with "add" and "shell" it is 5 wide, and "add" is
        // padded with two spaces.
        width = std::max(width, name.size());
    }

    QTextStream &stream = toStandardOutput ? Console::out() : Console::err();
    stream << Qt::endl << i18nc("@info:shell", "Available commands are:") << Qt::endl;
    for (const QString &name : names) {
        if (ProcessFlags::isInteractive && name == QLatin1String("shell")) {
            continue;
        }
        // No bold or reset sequences around the name: the output stays plain text.
        stream << "  " << name.leftJustified(width) << "  " << entries.value(name).description.toString(VLocalizedString::TermText) << Qt::endl;
    }

    if (!ProcessFlags::isInteractive) {
        std::exit(finalStatus(toStandardOutput ? 0 : 1));
    }
    stream << Qt::endl;
}

bool CommandRunner::makeWritesDurable()
{
    QString errorText;
    if (Corvane::syncStore(&errorText)) {
        return true;
    }
    Reporter::error(errorText);
    return false;
}

int CommandRunner::finalStatus(int status)
{
    // Writes are committed without waiting for the disk; a success is reported only once
    // they would survive a power loss. Those of a failed command are kept as well.
    if (!makeWritesDurable() && status == 0) {
        // The store is synced whatever the status, but only a 0 turns into 2; a usage error keeps
        // its 1.
        status = AbstractCommand::Failed;
    }
    const QString failure = Console::outputFailure();
    if (failure.isEmpty()) {
        return status;
    }
    Reporter::error(i18nc("@info:shell %1 is the system's reason", "Cannot write to standard output: %1", failure));
    return status == 0 ? AbstractCommand::Failed : status;
}
