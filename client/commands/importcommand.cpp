#include "importcommand.h"

#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "reporter.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>
#include <vlocalizedstring.h>
#include <xmldocument.h>

#include <QCommandLineParser>

#include <algorithm>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("import"), vli18nc("info:shell", "Import an XML file"), &makeCommand<ImportCommand>);

// The context a job carries to the slot that receives its result: the remote ID of the
// file's collection it works for and, for a listing of children, the parent in the store.
const char ridProperty[] = "rid";
const char parentProperty[] = "parent";
// The name of the tag a tag creation works for.
const char tagNameProperty[] = "tagName";

// A batch of items created in one transaction: up to so many, or so many bytes of payload.
// Fewer transactions make the import of many small items several times faster; the bytes
// keep the memory of a batch of large ones bounded.
constexpr qsizetype batchItems = 256;
constexpr qint64 batchPayloadBytes = 16 * 1024 * 1024;
}

ImportCommand::ImportCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

ImportCommand::~ImportCommand() = default;

QString ImportCommand::name() const
{
    return QStringLiteral("import");
}

void ImportCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("parent"), i18nc("@info:shell", "The parent collection under which to import the file"));
    parser.addPositionalArgument(QStringLiteral("file"), i18nc("@info:shell", "The file to import"));
}

AbstractCommand::Error ImportCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No parent collection specified"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "No import file specified"))) {
        return BadUsage;
    }
    if (!readCommonOptions(parser) || !makeResolveJob(arguments.at(0))) {
        return BadUsage;
    }
    // Read whole before anything is changed, so that a broken file changes nothing.
    document = std::make_unique<Corvane::XmlDocument>(arguments.at(1));
    if (!document->isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Invalid XML file, %1", document->lastError()));
        return BadUsage;
    }
    pendingCollections = document->collections();
    return Ok;
}

void ImportCommand::start()
{
    connect(resolveJob, &VJob::result, this, &ImportCommand::onParentFetched);
    resolveJob->start();
}

void ImportCommand::onParentFetched(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Unable to fetch parent collection, %1", job->errorString()))) {
        return;
    }
    parentCollection = resolveJob->collection();
    queue(&ImportCommand::processNextCollection);
}

void ImportCommand::queue(void (ImportCommand::*slot)())
{
    QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection);
}

void ImportCommand::processNextCollection()
{
    if (pendingCollections.isEmpty()) {
        processNextCollectionFromMap();
        return;
    }
    const Corvane::Collection collection = pendingCollections.takeFirst();
    // An export of the whole store holds the root: a collection with neither a name nor a
    // remote ID. Its collections go below the parent, as those of the file's top level do.
    if (collection.name().isEmpty() && collection.remoteId().isEmpty() && collection.parentCollection().remoteId().isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "Processing the collections of the exported root"));
        queue(&ImportCommand::processNextCollection);
        return;
    }
    Reporter::progress(i18nc("@info:shell", "Processing collection '%1'", collection.name()));

    const QString parentRemoteId = collection.parentCollection().remoteId();
    const Corvane::Collection parent = parentRemoteId.isEmpty() ? parentCollection : collectionMap.value(parentRemoteId);
    if (!parent.isValid()) {
        // In a dry run the parent of such a collection was only going to be created.
        if (!dryRun) {
            Reporter::warning(i18nc("@info:shell", "Invalid parent for collection with remote ID '%1'", collection.remoteId()));
        }
        queue(&ImportCommand::processNextCollection);
        return;
    }
    // A dry run looks too, so that it can tell which collections exist and which it would
    // create; looking changes nothing.
    auto *fetchJob = new Corvane::CollectionFetchJob(parent, Corvane::CollectionFetchJob::FirstLevel, this);
    fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    fetchJob->setProperty(ridProperty, collection.remoteId());
    fetchJob->setProperty(parentProperty, QVariant::fromValue(parent));
    connect(fetchJob, &VJob::result, this, &ImportCommand::onChildrenFetched);
}

void ImportCommand::onChildrenFetched(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Unable to fetch children of parent collection, %1", job->errorString()))) {
        return;
    }
    const QString remoteId = job->property(ridProperty).toString();
    Corvane::Collection collection = document->collectionByRemoteId(remoteId);

    const Corvane::CollectionList children = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    const auto existing = std::find_if(children.cbegin(), children.cend(), [&collection](const Corvane::Collection &child) {
        return child.name() == collection.name();
    });
    if (existing != children.cend()) {
        Reporter::progress(i18nc("@info:shell", "Collection '%1' already exists", collection.name()));
        collectionMap.insert(remoteId, *existing);
        queue(&ImportCommand::processNextCollection);
        return;
    }

    Reporter::progress(i18nc("@info:shell", "Creating collection '%1'", collection.name()));
    collection.setParentCollection(job->property(parentProperty).value<Corvane::Collection>());
    if (dryRun) {
        // Not entered into the map: the collections below it have nowhere to go.
        queue(&ImportCommand::processNextCollection);
        return;
    }
    auto *createJob = new Corvane::CollectionCreateJob(collection, this);
    createJob->setProperty(ridProperty, remoteId);
    connect(createJob, &VJob::result, this, &ImportCommand::onCollectionCreated);
}

void ImportCommand::onCollectionCreated(VJob *job)
{
    const QString remoteId = job->property(ridProperty).toString();
    if (!jobSucceeded(job,
                      i18nc("@info:shell %1 is a collection name, %2 its remote ID, %3 why it failed",
                            "Unable to create collection '%1' with remote ID '%2', %3",
                            document->collectionByRemoteId(remoteId).name(),
                            remoteId,
                            job->errorString()))) {
        return;
    }
    collectionMap.insert(remoteId, static_cast<Corvane::CollectionCreateJob *>(job)->collection());
    queue(&ImportCommand::processNextCollection);
}

void ImportCommand::processNextCollectionFromMap()
{
    if (collectionMap.isEmpty()) {
        Q_EMIT finished(Ok);
        return;
    }
    // Smallest remote ID first.
    const auto next = collectionMap.constBegin();
    currentFileCollection = document->collectionByRemoteId(next.key());
    currentCollection = next.value();
    collectionMap.erase(next);
    Reporter::progress(i18nc("@info:shell", "Processing items for '%1'", currentCollection.name()));
    nextItemPosition = 0;
    queue(&ImportCommand::processNextItemFromQueue);
}

void ImportCommand::processNextItemFromQueue()
{
    if (dryRun) {
        queue(&ImportCommand::processNextCollectionFromMap);
        return;
    }
    // Each item is read from the file, with its payload, only when its batch is made, so
    // that a batch's payloads are held at a time and no list of the collection's items.
    const std::optional<Corvane::Item> item = document->item(currentFileCollection, nextItemPosition++);
    if (!document->isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Error creating item, %1", document->lastError()));
        Q_EMIT finished(Failed);
        return;
    }
    if (!item) {
        createBatch();
        return;
    }
    pendingItem = *item;
    processNextTagOfItem();
}

// Creates the items read so far in one job, or goes on with the next collection when there
// are none.
void ImportCommand::createBatch()
{
    if (batch.isEmpty()) {
        queue(&ImportCommand::processNextCollectionFromMap);
        return;
    }
    auto *createJob = new Corvane::ItemCreateJob(std::exchange(batch, Corvane::ItemList()), currentCollection, this);
    batchBytes = 0;
    connect(createJob, &VJob::result, this, &ImportCommand::onItemsCreated);
}

// Puts the pending item's tags in the store, one job at a time, then creates the item with
// them.
void ImportCommand::processNextTagOfItem()
{
    const Corvane::TagList fileTags = pendingItem.tags();
    if (!fileTags.isEmpty() && !storeTags) {
        auto *fetchJob = new Corvane::TagFetchJob(this);
        connect(fetchJob, &VJob::result, this, &ImportCommand::onStoreTagsFetched);
        return;
    }
    Corvane::TagList tags;
    for (const Corvane::Tag &fileTag : fileTags) {
        const auto stored = storeTags->constFind(fileTag.name());
        if (stored == storeTags->cend()) {
            auto *createJob = new Corvane::TagCreateWithIdJob(fileTag, this);
            createJob->setProperty(tagNameProperty, fileTag.name());
            connect(createJob, &VJob::result, this, &ImportCommand::onTagCreated);
            return;
        }
        tags.append(*stored);
    }
    if (!fileTags.isEmpty()) {
        pendingItem.setTags(tags);
    }
    // Items go into the store a batch at a time, each batch one transaction.
    batchBytes += pendingItem.payloadData().size();
    batch.append(std::exchange(pendingItem, Corvane::Item()));
    if (batch.size() >= batchItems || batchBytes >= batchPayloadBytes) {
        createBatch();
    } else {
        queue(&ImportCommand::processNextItemFromQueue);
    }
}

void ImportCommand::onStoreTagsFetched(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Unable to fetch the tags, %1", job->errorString()))) {
        return;
    }
    storeTags.emplace();
    // By ascending ID: of two tags of one name, the first is the one an item gets.
    const Corvane::TagList tags = static_cast<Corvane::TagFetchJob *>(job)->tags();
    for (const Corvane::Tag &tag : tags) {
        storeTags->insert(tag.name(), tag);
    }
    queue(&ImportCommand::processNextTagOfItem);
}

void ImportCommand::onTagCreated(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Unable to create a tag, %1", job->errorString()))) {
        return;
    }
    Corvane::Tag created;
    if (auto *withId = qobject_cast<Corvane::TagCreateWithIdJob *>(job)) {
        created = withId->tag();
        if (!created.isValid()) {
            // The store has handed out the tag's old ID already: it gets the next one.
            auto *createJob = new Corvane::TagCreateJob(Corvane::Tag(withId->property(tagNameProperty).toString()), this);
            connect(createJob, &VJob::result, this, &ImportCommand::onTagCreated);
            return;
        }
    } else {
        created = static_cast<Corvane::TagCreateJob *>(job)->tag();
    }
    Reporter::progress(i18nc("@info:shell", "Created tag '%1' ID %2", created.name(), created.id()));
    storeTags->insert(created.name(), created);
    queue(&ImportCommand::processNextTagOfItem);
}

void ImportCommand::onItemsCreated(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Error creating item, %1", job->errorString()))) {
        return;
    }
    const Corvane::ItemList created = static_cast<Corvane::ItemCreateJob *>(job)->items();
    for (const Corvane::Item &item : created) {
        Reporter::progress(i18nc("@info:shell", "Created item '%1'", item.remoteId()));
    }
    queue(&ImportCommand::processNextItemFromQueue);
}
