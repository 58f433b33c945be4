#include "commandshell.h"

#include "commandregistry.h"
#include "commandrunner.h"
#include "console.h"
#include "processflags.h"
#include "reporter.h"

#include <vlocalizedstring.h>
#include <vshell.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <QTextStream>

#include <memory>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("shell"), vli18n("Enter commands in an interactive shell"), &makeCommand<CommandShell>);

// A shell typed in a shell runs inside that line, on top of the stack frames of the shells
// around it; without a bound, a long paste of "shell" lines exhausts the stack.
constexpr int maxRunningShells = 32;
// The shells running one inside another, the outermost included.
int runningShells = 0;
}

CommandShell::CommandShell(QObject *parent)
    : AbstractCommand(parent)
{
}

CommandShell::~CommandShell() = default;

QString CommandShell::name() const
{
    return QStringLiteral("shell");
}

void CommandShell::defineOptions(QCommandLineParser &parser)
{
    Q_UNUSED(parser)
}

AbstractCommand::Error CommandShell::prepare(QCommandLineParser &parser)
{
    Q_UNUSED(parser)
    if (runningShells >= maxRunningShells) {
        Q_EMIT error(i18nc("@info:shell", "Too many nested shells (at most %1)", maxRunningShells));
        return Failed;
    }
    return Ok;
}

void CommandShell::start()
{
    ++runningShells;
    ProcessFlags::isInteractive = true;
    while (processLine()) {
    }
    --runningShells;
    const bool nested = runningShells > 0;
    ProcessFlags::isInteractive = nested;
    if (nested) {
        // A shell typed inside the shell hands back to it; quitting the application here would
        // end every event loop, the outer shell's included.
        Q_EMIT finished();
        return;
    }
    // Errors inside the shell never make its own run fail.
    QCoreApplication::quit();
}

void CommandShell::onCommandError(const QString &error)
{
    Reporter::error(error);
}

bool CommandShell::processLine()
{
    // What the last line printed is out before the next line is read.
    Console::out().flush();
    QString line;
    if (!Console::in().readLineInto(&line)) {
        return false;
    }

    VShell::Errors splitError = VShell::NoError;
    const QStringList words = VShell::splitArgs(line, VShell::AbortOnMeta, &splitError);
    if (splitError != VShell::NoError) {
        Reporter::error(i18nc("@info:shell", "Invalid command"));
        return true;
    }
    if (words.isEmpty()) {
        return true;
    }
    if (words.first() == QLatin1String("quit") || words.first() == QLatin1String("exit")) {
        return false;
    }

    CommandRunner::handleHelp(words);
    if (words.first() == QLatin1String("help")) {
        return true;
    }

    // Deleted with this line: a deferred deletion would wait for the main event loop, which
    // the shell blocks until it ends, so every line's command would stay.
    const std::unique_ptr<AbstractCommand> command(CommandRunner::createCommand(words));
    if (!command) {
        return true;
    }
    connect(command.get(), &AbstractCommand::error, this, &CommandShell::onCommandError);
    if (command->parseArguments(words, false) == Ok) {
        QEventLoop loop;
        connect(command.get(), &AbstractCommand::finished, &loop, &QEventLoop::quit);
        QMetaObject::invokeMethod(command.get(), "start", Qt::QueuedConnection);
        // Returns only once the event that emitted `finished` has been handled, so no code of
        // the command is still running when it is deleted; the jobs it owns go with it, and
        // calls still queued for it or for them are discarded.
        loop.exec();
        // Each line's writes are durable before the next prompt, as a single command's are
        // when it ends.
        CommandRunner::makeWritesDurable();
    }
    return true;
}
