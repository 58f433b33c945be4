/*
 * Runs reads and writes of items as jobs: the constructors only record what to work on, and
 * doStart() later does it through ItemStore inside runInTransaction(). Results are gathered in a
 * local variable and reach the member only when the status is OK, so a failed job leaves its items
 * as they were. Each job ends in finish(), which reports the status. A collection fetched in
 * batches uses a transaction per batch, the other jobs a single one.
 */
#include "itemjobs.h"

#include "storage/collectionstore.h"
#include "storage/itemstore.h"
#include "storage/session.h"

#include <vlocalizedstring.h>

namespace Corvane {

using Internal::CollectionStore;
using Internal::ItemStore;
using Internal::runInTransaction;
using Internal::Session;

namespace {

// Keeps order and duplicates; an item that was not stored yet contributes its -1.
QList<Item::Id> idsOf(const ItemList &items)
{
    QList<Item::Id> ids;
    ids.reserve(items.size());
    for (const Item &item : items) {
        ids.append(item.id());
    }
    return ids;
}

}

ItemFetchJob::ItemFetchJob(const Item &item, QObject *parent)
    : ItemFetchJob(QList<Item::Id>{item.id()}, parent)
{
}

ItemFetchJob::ItemFetchJob(const ItemList &items, QObject *parent)
    : ItemFetchJob(idsOf(items), parent)
{
}

ItemFetchJob::ItemFetchJob(const QList<Item::Id> &ids, QObject *parent)
    : Job(parent)
    , m_ids(ids)
{
}

ItemFetchJob::ItemFetchJob(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_collection(collection)
{
}

ItemFetchJob::~ItemFetchJob() = default;

ItemFetchScope &ItemFetchJob::fetchScope()
{
    return m_scope;
}

void ItemFetchJob::setDeliveryOptions(DeliveryOptions options)
{
    m_deliveryOptions = options;
}

ItemList ItemFetchJob::items() const
{
    return m_items;
}

// Takes one of three paths: a valid collection with batches asked for goes to
// fetchCollectionInBatches(), a valid collection without them is read whole in one transaction,
// and otherwise the list of IDs is fetched.
void ItemFetchJob::doStart()
{
    if (m_collection.isValid() && (m_deliveryOptions & EmitItemsInBatches)) {
        fetchCollectionInBatches();
        return;
    }
    ItemList found;
    std::optional<qint64> count;
    const Internal::Status status = runInTransaction(Session::Read, [this, &found, &count](Session &session) {
        ItemStore store(session);
        if (m_collection.isValid()) {
            // The count and the items come from the same transaction, so they belong together.
            // Without statistics nothing is read and no count is emitted.
            if (const std::optional<CollectionStatistics> statistics = CollectionStore(session).statistics(m_collection.id())) {
                count = statistics->count();
                store.fetchCollection(m_collection.id(), m_scope, [&found](const ItemList &batch) {
                    found.append(batch);
                });
            }
            return;
        }
        found = store.fetch(m_ids, m_scope);
        // Items of a list that exist are returned; when none of them does, the fetch has
        // nothing to give and says which item it missed.
        if (found.isEmpty() && !m_ids.isEmpty()) {
            // The check on m_ids also keeps first() from running on an empty list, which is not
            // treated as an error here.
            session.fail(Unknown, i18n("No item with ID %1", m_ids.first()));
        }
    });
    if (status.isOk()) {
        if (count) {
            Q_EMIT itemCountReceived(*count);
        }
        // Only fetches without a valid collection get here with this option, so a list of IDs
        // arrives as a single batch, even an empty one.
        if (m_deliveryOptions & EmitItemsInBatches) {
            Q_EMIT itemsReceived(found);
        }
        if (m_deliveryOptions & ItemGetter) {
            m_items = found;
        }
    }
    finish(status);
}

// Pages through the collection: each round passes the last ID of the previous batch as the point
// to go on from, and an empty batch ends the loop. If two batches end at IDs 50 and 100, the
// rounds pass -1, 50 and 100, and the third one finds nothing.
void ItemFetchJob::fetchCollectionInBatches()
{
    ItemList found;
    Item::Id after = -1;
    for (bool first = true;; first = false) {
        std::optional<qint64> count;
        ItemList batch;
        const Internal::Status status = runInTransaction(Session::Read, [this, first, after, &count, &batch](Session &session) {
            // The count is taken in the first round only, so it can differ from the number
            // delivered when items change between rounds.
            if (first) {
                const std::optional<CollectionStatistics> statistics = CollectionStore(session).statistics(m_collection.id());
                if (!statistics) {
                    return;
                }
                count = statistics->count();
            }
            batch = ItemStore(session).fetchCollectionBatch(m_collection.id(), m_scope, after);
        });
        if (!status.isOk()) {
            // Batches emitted in earlier rounds are not taken back, but items() stays empty, as
            // m_items is filled only after the last round.
            finish(status);
            return;
        }
        if (count) {
            Q_EMIT itemCountReceived(*count);
        }
        if (batch.isEmpty()) {
            break;
        }
        after = batch.constLast().id();
        if (m_deliveryOptions & ItemGetter) {
            found.append(batch);
        }
        Q_EMIT itemsReceived(batch);
    }
    m_items = found;
    finish(Internal::Status());
}

RecursiveItemFetchJob::RecursiveItemFetchJob(const Collection &collection, const QStringList &mimeTypes, QObject *parent)
    : Job(parent)
    , m_collection(collection)
    , m_mimeTypes(mimeTypes)
{
}

RecursiveItemFetchJob::~RecursiveItemFetchJob() = default;

ItemFetchScope &RecursiveItemFetchJob::fetchScope()
{
    return m_scope;
}

void RecursiveItemFetchJob::setDeliveryOptions(ItemFetchJob::DeliveryOptions options)
{
    m_deliveryOptions = options;
}

ItemList RecursiveItemFetchJob::items() const
{
    return m_items;
}

// Only sets a flag, which is looked at after each batch. Called before the job starts, it still
// lets the first batch through; called after the last batch, it changes nothing.
void RecursiveItemFetchJob::stop()
{
    m_stopped = true;
}

// Reads collections and items in one session and emits from inside it, so that every item received
// belongs to the tree announced before.
void RecursiveItemFetchJob::doStart()
{
    ItemList found;
    const Internal::Status status = runInTransaction(Session::Read, [this, &found](Session &session) {
        const bool emitting = m_deliveryOptions & ItemFetchJob::EmitItemsInBatches;
        if (emitting) {
            Internal::ListOptions everything;
            everything.includeHidden = true;
            CollectionStore collections(session);
            // Reading *top further down relies on the session having failed whenever no collection
            // was found, as only the isOk() check stands between.
            const std::optional<Collection> top = collections.fetch(m_collection.id());
            const CollectionList descendants = top ? collections.descendants(top->id(), everything) : CollectionList();
            if (!session.isOk()) {
                return;
            }
            Q_EMIT collectionsReceived(CollectionList{*top} + descendants);
        }
        ItemStore(session).fetchRecursive(m_collection.id(), m_mimeTypes, m_scope, [this, emitting, &found, &session](const ItemList &batch) {
            if (m_deliveryOptions & ItemFetchJob::ItemGetter) {
                found.append(batch);
            }
            if (emitting) {
                Q_EMIT itemsReceived(batch);
            }
            // Looked at after delivery, so the batch during which stop() was called arrives whole.
            // The failure becomes the job's status, which leaves items() empty even if batches
            // were collected.
            if (m_stopped) {
                // Ends the read: nothing more is wanted of it.
                session.fail(KilledJobError, i18n("The fetch was stopped"));
            }
        });
    });
    if (status.isOk()) {
        m_items = found;
    }
    finish(status);
}

ItemCreateJob::ItemCreateJob(const Item &item, const Collection &collection, QObject *parent)
    : ItemCreateJob(ItemList{item}, collection, parent)
{
}

ItemCreateJob::ItemCreateJob(const ItemList &items, const Collection &collection, QObject *parent)
    : Job(parent)
    , m_items(items)
    , m_collection(collection)
{
}

ItemCreateJob::~ItemCreateJob() = default;

// Gives the item as it was passed in until the job has succeeded, the stored one afterwards, and
// an invalid item for an empty list.
Item ItemCreateJob::item() const
{
    return m_items.isEmpty() ? Item() : m_items.constFirst();
}

ItemList ItemCreateJob::items() const
{
    return m_items;
}

// The created items replace the given ones only once the transaction has succeeded, so callers do
// not see IDs that were not stored.
void ItemCreateJob::doStart()
{
    std::optional<ItemList> created;
    const Internal::Status status = runInTransaction(Session::Write, [this, &created](Session &session) {
        created = ItemStore(session).create(m_items, m_collection.id());
    });
    if (status.isOk() && created) {
        m_items = *created;
    }
    finish(status);
}

ItemModifyJob::ItemModifyJob(const Item &item, QObject *parent)
    : Job(parent)
    , m_item(item)
{
}

ItemModifyJob::~ItemModifyJob() = default;

Item ItemModifyJob::item() const
{
    return m_item;
}

// On success m_item becomes what the store returned, with the new revision. Base a further
// modification on item(): the object given to the constructor still has the old revision and would
// be refused.
void ItemModifyJob::doStart()
{
    std::optional<Item> modified;
    const Internal::Status status = runInTransaction(Session::Write, [this, &modified](Session &session) {
        modified = ItemStore(session).modify(m_item);
    });
    if (status.isOk() && modified) {
        m_item = *modified;
    }
    finish(status);
}

ItemDeleteJob::ItemDeleteJob(const Item &item, QObject *parent)
    : ItemDeleteJob(ItemList{item}, parent)
{
}

ItemDeleteJob::ItemDeleteJob(const ItemList &items, QObject *parent)
    : Job(parent)
    , m_items(items)
{
}

ItemDeleteJob::~ItemDeleteJob() = default;

// Hands over IDs alone, so the items need not be complete, and their revisions play no part.
void ItemDeleteJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        ItemStore(session).remove(idsOf(m_items));
    }));
}

ItemCopyJob::ItemCopyJob(const ItemList &items, const Collection &destination, QObject *parent)
    : ItemCopyJob(idsOf(items), destination, parent)
{
}

ItemCopyJob::ItemCopyJob(const QList<Item::Id> &ids, const Collection &destination, QObject *parent)
    : Job(parent)
    , m_ids(ids)
    , m_destination(destination)
{
}

ItemCopyJob::~ItemCopyJob() = default;

// The copies' IDs are not handed back: a caller that needs them has to fetch the destination.
void ItemCopyJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        ItemStore(session).copy(m_ids, m_destination.id());
    }));
}

ItemMoveJob::ItemMoveJob(const ItemList &items, const Collection &destination, QObject *parent)
    : ItemMoveJob(idsOf(items), destination, parent)
{
}

ItemMoveJob::ItemMoveJob(const QList<Item::Id> &ids, const Collection &destination, QObject *parent)
    : Job(parent)
    , m_ids(ids)
    , m_destination(destination)
{
}

ItemMoveJob::~ItemMoveJob() = default;

// Needs only IDs, so items fetched without any details can be moved as well.
void ItemMoveJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        ItemStore(session).move(m_ids, m_destination.id());
    }));
}

ContactSearchJob::ContactSearchJob(QObject *parent)
    : Job(parent)
{
}

ContactSearchJob::~ContactSearchJob() = default;

// Must be called before the job starts, and a later call replaces the earlier value. Without a
// call, a null string goes to the store.
void ContactSearchJob::setQuery(Criterion, const QString &value, Match)
{
    // E-mail with an exact match is the only search there is; both enums have one value.
    m_email = value;
}

ItemList ContactSearchJob::items() const
{
    return m_items;
}

void ContactSearchJob::doStart()
{
    ItemList found;
    const Internal::Status status = runInTransaction(Session::Read, [this, &found](Session &session) {
        found = ItemStore(session).findContacts(m_email);
    });
    if (status.isOk()) {
        m_items = found;
    }
    finish(status);
}

}
