#include "abstractcommand.h"

#include "clientdebug.h"
#include "collectionresolvejob.h"
#include "console.h"
#include "processflags.h"
#include "reporter.h"

#include <vjob.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {
const QLatin1String collectionOption("collection");
const QLatin1String itemOption("item");
const QLatin1String dryRunOption("dryrun");
const QLatin1String helpOption("help");

// The parser puts its generic "[options]" token right after the program name; the command's
// own placeholder follows the command name, so the generic one goes.
QString withoutGenericOptions(QString help)
{
    const qsizetype open = help.indexOf(QLatin1String(" ["));
    if (open < 0) {
        return help;
    }
    const qsizetype close = help.indexOf(QLatin1String("] "), open);
    if (close < 0) {
        return help;
    }
    return help.remove(open, close + 1 - open);
}

// Qt's help text (as of Qt 6.4) sizes its column of names by the visible options alone, and
// cuts longer argument names into pieces of that width, one line each: one letter per line
// when a command has no options. An option as long as the longest argument name widens the
// column to fit both; it serves the layout only and is taken out of the text again.
using Describe = std::function<void(QCommandLineParser &)>;

// The widest column of names Qt lays out.
constexpr qsizetype widestNameColumn = 50;

// Returns the option whose names take `width` characters in the help text (at least four).
QCommandLineOption layoutOption(qsizetype width)
{
    return QCommandLineOption(QString(std::max<qsizetype>(width - 2, 2), QLatin1Char('_')));
}

// Returns the length of the longest argument name in the help of what `describe` adds.
qsizetype longestArgumentName(const Describe &describe)
{
    // In the widest column no name is cut, so every name stands alone at the start of a line.
    QCommandLineParser parser;
    describe(parser);
    parser.addOption(layoutOption(widestNameColumn - 1));
    const QString text = parser.helpText();
    const QString heading = QLatin1Char('\n') + QCommandLineParser::tr("Arguments:") + QLatin1Char('\n');
    const qsizetype arguments = text.indexOf(heading);
    if (arguments < 0) {
        return 0;
    }
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).mid(arguments + heading.size()).split(QLatin1Char('\n'))) {
        longest = std::max(longest, line.mid(2, widestNameColumn).trimmed().size());
    }
    return longest;
}

// Returns the help text of what `describe` adds, with a column of names that fits the
// arguments as well as the options.
QString laidOutHelpText(const Describe &describe)
{
    QCommandLineParser parser;
    describe(parser);
    const QCommandLineOption layout = layoutOption(longestArgumentName(describe));
    parser.addOption(layout);
    QString text = parser.helpText();
    text.remove(QLatin1String("  --") + layout.names().constFirst() + QLatin1Char('\n'));
    // Without options of its own, the command is left with an empty heading.
    text.remove(QCommandLineParser::tr("Options:") + QLatin1String("\n\n"));
    return text;
}

// In the shell the command is typed without the program name.
QString withoutProgramName(QString help)
{
    const qsizetype colon = help.indexOf(QLatin1String(": "));
    if (colon < 0) {
        return help;
    }
    const qsizetype blank = help.indexOf(QLatin1Char(' '), colon + 2);
    if (blank < 0) {
        return help;
    }
    return help.remove(colon + 1, blank - colon - 1);
}
}

AbstractCommand::AbstractCommand(QObject *parent)
    : QObject(parent)
{
}

AbstractCommand::~AbstractCommand() = default;

AbstractCommand::Error AbstractCommand::parseArguments(const QStringList &arguments, bool helpOnly)
{
    QCommandLineParser parser;
    describe(parser);
    QCommandLineOption help({QStringLiteral("h"), helpOption}, i18nc("@info:shell", "Give help for the specified command"));
    help.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);

    if (!parser.parse(arguments)) {
        Reporter::fatal(parser.errorText());
        return BadUsage;
    }

    const QStringList positional = parser.positionalArguments();
    if (helpOnly || parser.isSet(helpOption) || (!positional.isEmpty() && positional.first() == QLatin1String("help"))) {
        showHelp();
        return HelpGiven;
    }
    return prepare(parser);
}

void AbstractCommand::describe(QCommandLineParser &parser)
{
    // Names the command in the usage line; the parser takes the first word of the arguments
    // as the program name, so this never consumes a word.
    parser.addPositionalArgument(name(), i18nc("@info:shell", "The name of the command"), name());
    defineOptions(parser);
}

QString AbstractCommand::helpText()
{
    // Written from parsers of its own: the option that widens the column of names must not
    // be accepted on the command line.
    QString help = laidOutHelpText([this](QCommandLineParser &parser) {
        describe(parser);
    });
    if (help.contains(QLatin1String(" [")) && help.contains(QLatin1String("] "))) {
        help = withoutGenericOptions(help);
    }
    return help;
}

void AbstractCommand::showHelp()
{
    QString help = helpText();
    if (isInteractive()) {
        help = withoutProgramName(help);
    }
    Console::out() << help << Qt::endl;
}

bool AbstractCommand::dangerousAllowed()
{
    static const char variable[] = "CORVANECLIENT_DANGEROUS";
    static const char enabled[] = "enabled";
    if (qgetenv(variable) == enabled) {
        return true;
    }
    Reporter::error(i18nc("@info:shell", "Dangerous or destructive operations are not allowed"));
    Reporter::error(i18nc("@info:shell", "Set %1=\"%2\" in environment", QLatin1String(variable), QLatin1String(enabled)));
    return false;
}

bool AbstractCommand::isInteractive()
{
    return ProcessFlags::isInteractive;
}

void AbstractCommand::addCollectionItemOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption({QStringLiteral("c"), collectionOption}, i18nc("@info:shell", "Assume that a collection is specified")));
    parser.addOption(QCommandLineOption({QStringLiteral("i"), itemOption}, i18nc("@info:shell", "Assume that an item is specified")));
    m_collectionItemOptionsAdded = true;
}

void AbstractCommand::addDryRunOption(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption({QStringLiteral("n"), dryRunOption}, i18nc("@info:shell", "Run without making any actual changes")));
    m_dryRunOptionAdded = true;
}

void AbstractCommand::addOptionsArgument(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("options"), i18nc("@info:shell", "Options for command"), i18nc("@info:shell", "[options]"));
}

bool AbstractCommand::readCommonOptions(const QCommandLineParser &parser)
{
    if (m_dryRunOptionAdded) {
        dryRun = parser.isSet(dryRunOption);
    }
    if (m_collectionItemOptionsAdded) {
        wantCollection = parser.isSet(collectionOption);
        wantItem = parser.isSet(itemOption);
        if (wantCollection && wantItem) {
            Q_EMIT error(i18nc("@info:shell", "Cannot specify as both an item and a collection"));
            return false;
        }
    }
    return true;
}

bool AbstractCommand::requireArgs(const QStringList &arguments, int minimum, const QString &message)
{
    if (arguments.size() >= minimum) {
        return true;
    }
    reportUsageError(message);
    return false;
}

void AbstractCommand::reportUsageError(const QString &message)
{
    if (isInteractive()) {
        Q_EMIT error(i18nc("@info:shell %1 is subcommand name, %2 is error message", "%2, see 'help %1'", name(), message));
    } else {
        Q_EMIT error(i18nc("@info:shell %1 is application name, %2 is subcommand name, %3 is error message",
                           "%3, see '%1 help %2'",
                           QCoreApplication::applicationName(),
                           name(),
                           message));
    }
}

void AbstractCommand::failWith(const QStringList &messages)
{
    for (const QString &message : messages) {
        Q_EMIT error(message);
    }
    Q_EMIT finished(Failed);
}

bool AbstractCommand::jobSucceeded(VJob *job, const QString &message)
{
    if (job->error() == VJob::NoError) {
        return true;
    }
    Q_EMIT error(message.isEmpty() ? job->errorString() : message);
    nextQueued();
    return false;
}

void AbstractCommand::queueArguments(const QStringList &arguments, const QString &endMessage)
{
    m_argumentQueue = arguments;
    m_endMessage = endMessage;
}

void AbstractCommand::beginQueue(const char *slotName)
{
    // Jobs come and go while the queue runs; none of them may end the application.
    QCoreApplication::setQuitLockEnabled(false);
    m_nextSlot = slotName;
    nextQueued();
}

void AbstractCommand::nextQueued()
{
    if (m_argumentQueue.isEmpty()) {
        if (!m_endMessage.isEmpty()) {
            Reporter::progress(m_endMessage);
        }
        Q_EMIT finished();
        return;
    }
    if (m_nextSlot.isEmpty()) {
        // A preliminary job failed before the queue was begun: nothing more to do.
        Q_EMIT finished();
        return;
    }
    currentArgument = m_argumentQueue.takeFirst();
    QMetaObject::invokeMethod(this, m_nextSlot.constData(), Qt::QueuedConnection);
}

bool AbstractCommand::hasQueuedArguments() const
{
    return !m_argumentQueue.isEmpty();
}

bool AbstractCommand::makeResolveJob(const QString &argument)
{
    delete resolveJob;
    resolveJob = new CollectionResolveJob(argument, this);
    if (resolveJob->syntaxValid()) {
        return true;
    }
    Q_EMIT error(i18nc("@info:shell", "Invalid collection/item argument '%1', %2", argument, resolveJob->errorString()));
    delete resolveJob;
    resolveJob = nullptr;
    return false;
}

QString AbstractCommand::saveFilePath(const QString &fileName, bool create)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // No trailing slash here: a regular file named like the directory must be seen as existing.
    const QFileInfo info(directory);
    if (!info.isDir()) {
        if (info.exists()) {
            Q_EMIT error(i18nc("@info:shell", "Save location '%1' exists but is not a directory", info.absoluteFilePath()));
            Q_EMIT finished(Failed);
            return QString();
        }
        if (create && !QDir().mkpath(directory)) {
            Q_EMIT error(i18nc("@info:shell", "Cannot create save directory '%1'", info.absoluteFilePath()));
            Q_EMIT finished(Failed);
            return QString();
        }
    }
    const QString path = QDir(directory).absoluteFilePath(fileName);
    qCDebug(CORVANECLIENT_LOG) << "saved state file" << path;
    return path;
}
