/*
 * Gives a collection a new name in two asynchronous steps. prepare() checks the arguments and has
 * the job made that resolves the collection, start() runs that job, and each result slot begins
 * the next step or ends the command. The new name waits in m_newName until the collection is
 * there. A dry run goes as far as the resolved collection and then skips the modification.
 */
#include "renamecommand.h"

#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"

#include <collectionjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("rename"), vli18nc("info:shell", "Rename a collection"), &makeCommand<RenameCommand>);
}

RenameCommand::RenameCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

RenameCommand::~RenameCommand() = default;

QString RenameCommand::name() const
{
    return QStringLiteral("rename");
}

void RenameCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("collection"), i18nc("@info:shell", "The collection to rename"));
    parser.addPositionalArgument(QStringLiteral("name"), i18nc("@info:shell", "New name for collection"));
}

AbstractCommand::Error RenameCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // The arguments are tested one at a time so that each missing one has its own message: `rename
    // 12` passes the first test and fails the second. The order also keeps both at() and first()
    // below within the list.
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing collection argument"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "New name not specified")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    m_newName = arguments.at(1);
    // start() uses resolveJob without testing it, so the command may go on only when the job was
    // made.
    return makeResolveJob(arguments.first()) ? Ok : BadUsage;
}

void RenameCommand::start()
{
    connect(resolveJob, &VJob::result, this, &RenameCommand::onCollectionFetched);
    resolveJob->start();
}

void RenameCommand::onCollectionFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    if (dryRun) {
        // The resolution succeeded, so the success line follows although nothing changed.
        onCollectionModified(job);
        return;
    }
    Corvane::Collection collection = resolveJob->collection();
    collection.setName(m_newName);
    auto *modifyJob = new Corvane::CollectionModifyJob(collection);
    connect(modifyJob, &VJob::result, this, &RenameCommand::onCollectionModified);
}

void RenameCommand::onCollectionModified(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Console::out() << i18nc("@info:shell", "Collection renamed successfully") << '\n';
    Q_EMIT finished(Ok);
}
