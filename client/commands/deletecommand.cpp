/*
 * Decides whether the argument means a collection or an item, then deletes it or, in a dry run,
 * says what would go. prepare() settles what the syntax alone can tell, start() checks the
 * permission and picks the route, and onBaseFetched() may still switch from collection to item
 * when the lookup finds nothing. Both routes to an item meet in handleAsItem(), and the result
 * slots of the jobs report the outcome.
 */
#include "deletecommand.h"

#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "entityarguments.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("delete"), vli18nc("info:shell", "Delete a collection or an item"), &makeCommand<DeleteCommand>);
}

DeleteCommand::DeleteCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

DeleteCommand::~DeleteCommand() = default;

QString DeleteCommand::name() const
{
    return QStringLiteral("delete");
}

void DeleteCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addCollectionItemOptions(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("entity"), i18nc("@info:shell", "The collection or item"));
}

AbstractCommand::Error DeleteCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing collection/item argument"))) {
        return BadUsage;
    }
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    m_entityArgument = arguments.first();
    // An item URL names an item and nothing else; every other argument has to pass the
    // collection syntax test, also with the item option.
    if (!wantCollection && isItemUrl(m_entityArgument)) {
        // No resolve job exists on this path, so start() has to test the flag before it touches
        // resolveJob.
        m_itemUrl = true;
        return Ok;
    }
    // With the item option the job made here serves as a syntax test only: start() goes to
    // handleAsItem() and never runs it.
    return makeResolveJob(m_entityArgument) ? Ok : BadUsage;
}

void DeleteCommand::start()
{
    // A dry run needs the permission too: the user is rehearsing a destructive command.
    if (!dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }
    if (wantItem || m_itemUrl) {
        handleAsItem();
        return;
    }
    connect(resolveJob, &VJob::result, this, &DeleteCommand::onBaseFetched);
    resolveJob->start();
}

// Receives the outcome of the collection lookup. A failure either turns into an attempt at an item
// or ends the command; a success leads to the root test, the dry run and then the deletion.
void DeleteCommand::onBaseFetched(VJob *job)
{
    if (job->error() != VJob::NoError) {
        // An argument that names no collection may still name an item, if it has an item's
        // form (a path never has); any other failure, or one the user asked to read as a
        // collection, ends here with the reason the collection was not found.
        if (job->error() == Corvane::Job::Unknown && !wantCollection && itemFromArgument(m_entityArgument, false).isValid()) {
            handleAsItem();
            return;
        }
        Q_EMIT error(job->errorString());
        Q_EMIT finished(Failed);
        return;
    }

    const Corvane::Collection collection = resolveJob->collection();
    // The test compares the resolved collection rather than the text, so the root is refused in
    // whatever form it was given. It stands before the dry run, which thus refuses the root as
    // well.
    if (collection == Corvane::Collection::root()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot delete the root collection"));
        Q_EMIT finished(Failed);
        return;
    }
    if (dryRun) {
        Console::out() << i18nc("@info:shell", "Dry run: collection %1 would have been deleted", resolveJob->displayName()) << '\n';
        Q_EMIT finished(Ok);
        return;
    }
    auto *deleteJob = new Corvane::CollectionDeleteJob(collection, this);
    m_collectionDeleteJob = deleteJob;
    connect(deleteJob, &VJob::result, this, &DeleteCommand::onCollectionDeleted);
}

void DeleteCommand::handleAsItem()
{
    const Corvane::Item item = itemFromArgument(m_entityArgument, false);
    // Needed for calls from start(), where the argument has not been parsed as an item yet:
    // "/Mail" with the item option passes the collection syntax test and is turned away here. A
    // call from onBaseFetched() has already made this test.
    if (!item.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Invalid item/collection syntax '%1'", m_entityArgument));
        Q_EMIT finished(Failed);
        return;
    }
    // The dry run fetches the item instead of trusting its ID, so that a well-formed ID with no
    // item behind it is reported as not found.
    if (dryRun) {
        auto *fetchJob = new Corvane::ItemFetchJob(item, this);
        connect(fetchJob, &VJob::result, this, &DeleteCommand::onItemsFetched);
        return;
    }
    auto *deleteJob = new Corvane::ItemDeleteJob(item, this);
    connect(deleteJob, &VJob::result, this, &DeleteCommand::onItemsDeleted);
}

// Success is printed only once the job has reported, so the message never precedes the deletion.
void DeleteCommand::onCollectionDeleted(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Console::out() << i18nc("@info:shell", "Collection deleted successfully") << '\n';
    Q_EMIT finished(Ok);
}

void DeleteCommand::onItemsDeleted(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Console::out() << i18nc("@info:shell", "Item deleted successfully") << '\n';
    Q_EMIT finished(Ok);
}

void DeleteCommand::onItemsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    // A fetch can end without an error and still bring nothing, so the empty list is tested
    // separately; constFirst() below also depends on it.
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot find '%1' as a collection or item", m_entityArgument));
        Q_EMIT finished(Failed);
        return;
    }
    Console::out() << i18nc("@info:shell", "Dry run: item %1 would have been deleted", items.constFirst().id()) << '\n';
    Q_EMIT finished(Ok);
}
