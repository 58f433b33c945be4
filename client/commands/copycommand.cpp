/*
 * Resolves the destination first, then works through the queued source arguments one at a time.
 * Control passes from slot to slot through job results: a source is resolved, then transferred
 * whole, taken apart into sub-collections and items, or fetched as a single item. The pending
 * sub-collections, the current source collection and the item IDs are members that describe the
 * source in hand, which works because a source begins only when the queue moves on. A branch that
 * completes a source therefore has to call nextQueued(), or the sources behind it would never be
 * reached.
 */
#include "copycommand.h"

#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "entityarguments.h"
#include "reporter.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>

#include <utility>

namespace {
// The initializer runs while the program loads and enters the command in the registry; the
// constant itself is not read afterwards. The string is the same one that name() returns, so a
// rename touches both.
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("copy"),
                                                         vli18nc("info:shell", "Copy collections or items into a new collection"),
                                                         &makeCommand<CopyCommand>);

// The context each job carries, read back by the slot that receives its result: the source
// argument it works for and, for a sub-collection, that sub-collection's name.
const char argProperty[] = "arg";
// Set on sub-collection jobs alone. onRecursiveCopyFinished() needs it for its error text, because
// by then the sub-collection has left the pending list.
const char collectionProperty[] = "collection";

// A job without the property gives an empty string, since an invalid QVariant converts to one.
// Jobs are therefore passed through watchSourceJob() before a slot asks for their argument.
QString sourceArgument(const VJob *job)
{
    return job->property(argProperty).toString();
}
}

CopyCommand::CopyCommand(QObject *parent)
    : CopyCommand(false, parent)
{
}

// The flag is const, so one object either copies or moves for its whole life. The slots read it to
// choose texts, the two transfer functions to choose the kind of job.
CopyCommand::CopyCommand(bool moving, QObject *parent)
    : AbstractCommand(parent)
    , m_moving(moving)
{
}

CopyCommand::~CopyCommand() = default;

QString CopyCommand::name() const
{
    return QStringLiteral("copy");
}

void CopyCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("source"),
                                 m_moving ? i18nc("@info:shell", "Existing collections or items to move")
                                          : i18nc("@info:shell", "Existing collections or items to copy"),
                                 i18nc("@info:shell", "source..."));
    parser.addPositionalArgument(QStringLiteral("destination"),
                                 m_moving ? i18nc("@info:shell", "Destination collection to move into")
                                          : i18nc("@info:shell", "Destination collection to copy into"));
}

// With the arguments "a b c", c becomes the destination, and a and b are queued as sources in that
// order. Only the destination gets its resolve job here; a source gets one when its turn comes.
AbstractCommand::Error CopyCommand::prepare(QCommandLineParser &parser)
{
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 2, i18nc("@info:shell", "Missing source/destination arguments"))) {
        return BadUsage;
    }
    // takeLast() needs a non-empty list, which the test for two arguments has ensured. It has to
    // run before queueArguments(), or the destination would be queued as a source as well.
    m_destinationArgument = arguments.takeLast();
    if (!makeResolveJob(m_destinationArgument)) {
        return BadUsage;
    }
    queueArguments(arguments, i18nc("@info:shell", "No more sources to process"));
    return Ok;
}

// Relies on the resolveJob that prepare() made for the destination, so it may run only after
// prepare() has returned Ok.
void CopyCommand::start()
{
    connect(resolveJob, &VJob::result, this, &CopyCommand::onTargetFetched);
    resolveJob->start();
}

void CopyCommand::onTargetFetched(VJob *job)
{
    if (job->error() != VJob::NoError) {
        Q_EMIT error(i18nc("@info:shell", "Cannot resolve destination collection '%1', %2", m_destinationArgument, job->errorString()));
        // Without a destination no source is touched; the queued ones end with the command.
        Q_EMIT finished();
        return;
    }
    m_destination = resolveJob->collection();
    // The slot is given by name in a string, so renaming processNextSource() without changing this
    // text would still compile.
    beginQueue("processNextSource");
}

void CopyCommand::processNextSource()
{
    // Each source gets a resolution job of its own: resolveJob keeps the destination, whose
    // display name every progress line shows.
    auto *sourceJob = new CollectionResolveJob(currentArgument, this);
    watchSourceJob(sourceJob, currentArgument, &CopyCommand::onSourceResolved);
    // An unusable argument is not refused here: the job then ends with its syntax error.
    sourceJob->start();
}

void CopyCommand::watchSourceJob(VJob *job, const QString &sourceArg, void (CopyCommand::*slot)(VJob *))
{
    job->setProperty(argProperty, sourceArg);
    connect(job, &VJob::result, this, slot);
}

// Picks one of three routes. A failed resolution may still lead to an item; "/Mail/Work/" leads to
// a listing of the direct children of Work; "/Mail/Work" becomes one job for the collection as a
// whole.
void CopyCommand::onSourceResolved(VJob *job)
{
    // Deletion waits for the event loop, so the job can still be read throughout this slot.
    job->deleteLater();
    const QString sourceArg = sourceArgument(job);

    if (job->error() != VJob::NoError) {
        // Only an argument that names no collection may name an item instead, and an item URL
        // never names a collection.
        const bool mayBeItem = job->error() == Corvane::Job::Unknown || isItemUrl(sourceArg);
        // An argument ruled out as an item becomes a default-constructed Item, which is not valid,
        // so it shares the error branch below with text that does not parse as an item.
        const Corvane::Item item = mayBeItem ? itemFromArgument(sourceArg, false) : Corvane::Item();
        if (item.isValid()) {
            fetchSourceItems(new Corvane::ItemFetchJob(item, this), sourceArg);
            return;
        }
        Q_EMIT error(i18nc("@info:shell", "Cannot resolve source '%1', %2", sourceArg, job->errorString()));
        nextQueued();
        return;
    }

    const auto *sourceJob = static_cast<CollectionResolveJob *>(job);
    const Corvane::Collection source = sourceJob->collection();
    if (sourceJob->endedWithSlash()) {
        Reporter::progress(m_moving ? i18nc("@info:shell", "Moving contents of %1 -> %2", sourceJob->displayName(), resolveJob->displayName())
                                    : i18nc("@info:shell", "Copying contents of %1 -> %2", sourceJob->displayName(), resolveJob->displayName()));
        // The items are fetched from this collection several slots later, after its
        // sub-collections, when the resolve job is no longer at hand.
        m_currentSourceCollection = source;
        auto *fetchJob = new Corvane::CollectionFetchJob(source, Corvane::CollectionFetchJob::FirstLevel, this);
        // Without a list filter the listing also brings sub-collections that a filter would leave
        // out; those would otherwise stay behind unmentioned.
        fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
        watchSourceJob(fetchJob, sourceArg, &CopyCommand::onCollectionsFetched);
        return;
    }

    Reporter::progress(m_moving ? i18nc("@info:shell", "Moving collection %1 -> %2", sourceJob->displayName(), resolveJob->displayName())
                                : i18nc("@info:shell", "Copying collection %1 -> %2", sourceJob->displayName(), resolveJob->displayName()));
    // A dry run ends here with both source and destination resolved, so arguments that name
    // nothing are still reported.
    if (dryRun) {
        nextQueued();
        return;
    }
    watchSourceJob(transferCollection(source), sourceArg, &CopyCommand::onCollectionCopyFinished);
}

// The returned job is not started by the callers: they only attach properties and a result slot,
// which must happen before control goes back to the event loop.
Corvane::Job *CopyCommand::transferCollection(const Corvane::Collection &source)
{
    if (m_moving) {
        return new Corvane::CollectionMoveJob(source, m_destination, this);
    }
    return new Corvane::CollectionCopyJob(source, m_destination, this);
}

void CopyCommand::onCollectionCopyFinished(VJob *job)
{
    if (jobSucceeded(job, i18nc("@info:shell", "Cannot copy/move from '%1', %2", sourceArgument(job), job->errorString()))) {
        nextQueued();
    }
}

void CopyCommand::onCollectionsFetched(VJob *job)
{
    const QString sourceArg = sourceArgument(job);
    if (!jobSucceeded(job, i18nc("@info:shell", "Cannot fetch subcollections of '%1', %2", sourceArg, job->errorString()))) {
        return;
    }
    // The list is taken once, before the first transfer, so moving children away does not disturb
    // the walk through it.
    m_pendingSubcollections = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    if (m_pendingSubcollections.isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "No sub-collections to copy/move"));
        fetchSourceItems(new Corvane::ItemFetchJob(m_currentSourceCollection, this), sourceArg);
        return;
    }
    const qsizetype count = m_pendingSubcollections.size();
    Reporter::progress(m_moving ? i18ncp("@info:shell", "Moving %1 sub-collection", "Moving %1 sub-collections", count)
                                : i18ncp("@info:shell", "Copying %1 sub-collection", "Copying %1 sub-collections", count));
    queueNextSubcollection(sourceArg);
}

void CopyCommand::queueNextSubcollection(const QString &sourceArg)
{
    // Entered from the event loop, so a long list of sub-collections does not grow the stack.
    QMetaObject::invokeMethod(
        this,
        [this, sourceArg] {
            processNextSubcollection(sourceArg);
        },
        Qt::QueuedConnection);
}

// Takes one sub-collection per call. With A and B pending, the first call transfers A, the second
// B, and the third finds the list empty and turns to the items of the source itself.
void CopyCommand::processNextSubcollection(const QString &sourceArg)
{
    if (m_pendingSubcollections.isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "No more sub-collections to process"));
        fetchSourceItems(new Corvane::ItemFetchJob(m_currentSourceCollection, this), sourceArg);
        return;
    }
    const Corvane::Collection subcollection = m_pendingSubcollections.takeFirst();
    // A dry run still empties the list step by step but creates no job, then reaches the item
    // fetch, so the number of items is reported too.
    if (dryRun) {
        queueNextSubcollection(sourceArg);
        return;
    }
    Corvane::Job *job = transferCollection(subcollection);
    job->setProperty(collectionProperty, subcollection.name());
    watchSourceJob(job, sourceArg, &CopyCommand::onRecursiveCopyFinished);
}

void CopyCommand::onRecursiveCopyFinished(VJob *job)
{
    // A failed sub-collection is only reported: its siblings and the items still follow.
    if (job->error() != VJob::NoError) {
        Q_EMIT error(i18nc("@info:shell",
                           "Cannot copy/move sub-collection '%2' from '%1', %3",
                           sourceArgument(job),
                           job->property(collectionProperty).toString(),
                           job->errorString()));
    }
    queueNextSubcollection(sourceArgument(job));
}

// Serves both a whole collection and a single item. The ID list is emptied first because a dry run
// leaves the IDs of the previous source in it.
void CopyCommand::fetchSourceItems(Corvane::ItemFetchJob *job, const QString &sourceArg)
{
    // Only the IDs are kept, as the items are read: a collection of a million items is
    // transferred without holding the items.
    m_sourceItemIds.clear();
    job->fetchScope().setFetchModificationTime(false);
    job->fetchScope().setFetchRemoteIdentification(false);
    job->fetchScope().setFetchFlags(false);
    job->setDeliveryOptions(Corvane::ItemFetchJob::EmitItemsInBatches);
    connect(job, &Corvane::ItemFetchJob::itemsReceived, this, &CopyCommand::onItemsReceived);
    watchSourceJob(job, sourceArg, &CopyCommand::onItemsFetched);
}

// May run several times for one fetch, once per batch, so it appends; the list is complete when
// onItemsFetched() runs.
void CopyCommand::onItemsReceived(const Corvane::ItemList &items)
{
    for (const Corvane::Item &item : items) {
        m_sourceItemIds.append(item.id());
    }
}

void CopyCommand::onItemsFetched(VJob *job)
{
    const QString sourceArg = sourceArgument(job);
    if (!jobSucceeded(job, i18nc("@info:shell", "Cannot fetch items of '%1', %2", sourceArg, job->errorString()))) {
        return;
    }
    if (m_sourceItemIds.isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "No items to process"));
        nextQueued();
        return;
    }
    Reporter::progress(m_moving ? i18ncp("@info:shell", "Moving %1 item", "Moving %1 items", m_sourceItemIds.size())
                                : i18ncp("@info:shell", "Copying %1 item", "Copying %1 items", m_sourceItemIds.size()));
    if (dryRun) {
        nextQueued();
        return;
    }
    // The count above has to be read before this line, since the exchange hands the IDs over and
    // leaves the member empty for the next source.
    watchSourceJob(transferItems(std::exchange(m_sourceItemIds, {})), sourceArg, &CopyCommand::onItemCopyFinished);
}

Corvane::Job *CopyCommand::transferItems(const QList<Corvane::Item::Id> &ids)
{
    if (m_moving) {
        return new Corvane::ItemMoveJob(ids, m_destination, this);
    }
    return new Corvane::ItemCopyJob(ids, m_destination, this);
}

// The last step of a source taken apart or given as an item. After a failure this slot does not
// advance the queue itself.
void CopyCommand::onItemCopyFinished(VJob *job)
{
    if (jobSucceeded(job, i18nc("@info:shell", "Cannot copy/move items from '%1', %2", sourceArgument(job), job->errorString()))) {
        nextQueued();
    }
}
