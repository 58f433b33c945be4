/*
 * Turns the two arguments into a collection and a file name and hands both to a write job. Each
 * step begins from the result of the one before: prepare() sets up resolveJob, start() runs it,
 * onCollectionFetched() creates the write job and onWriteFinished() ends the command. start() uses
 * resolveJob directly, so it needs a prepare() that returned Ok.
 */
#include "exportcommand.h"

#include "collectionresolvejob.h"
#include "commandregistry.h"

#include <vlocalizedstring.h>
#include <xmlwritejob.h>

#include <QCommandLineParser>

namespace {
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("export"),
                                                         vli18nc("info:shell", "Export a collection to an XML file"),
                                                         &makeCommand<ExportCommand>);
}

ExportCommand::ExportCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

ExportCommand::~ExportCommand() = default;

QString ExportCommand::name() const
{
    return QStringLiteral("export");
}

void ExportCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("collection"), i18nc("@info:shell", "The collection to export: an ID, path or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("file"), i18nc("@info:shell", "The file to export to"));
}

AbstractCommand::Error ExportCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // The two counts are checked in turn, so that a lone argument is taken as the collection and
    // the message is about the file.
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No collection specified"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "No export file specified"))) {
        return BadUsage;
    }
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    fileName = arguments.at(1);
    return makeResolveJob(arguments.at(0)) ? Ok : BadUsage;
}

void ExportCommand::start()
{
    connect(resolveJob, &VJob::result, this, &ExportCommand::onCollectionFetched);
    resolveJob->start();
}

void ExportCommand::onCollectionFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    // A dry run ends only here, after the collection has been resolved; the file name has not been
    // tried.
    if (dryRun) {
        Q_EMIT finished(Ok);
        return;
    }
    auto *writeJob = new Corvane::XmlWriteJob(resolveJob->collection(), fileName, this);
    connect(writeJob, &VJob::result, this, &ExportCommand::onWriteFinished);
}

void ExportCommand::onWriteFinished(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Q_EMIT finished(Ok);
}
