#pragma once

#include "collection.h"
#include "item.h"
#include "itemfetchscope.h"
#include "job.h"

namespace Corvane {

class ItemFetchJob : public Job
{
    Q_OBJECT
public:
    // How the fetched items reach the caller.
    enum DeliveryOption {
        // Kept for items().
        ItemGetter = 0x1,
        // Handed out by itemsReceived() in batches as they are read: a fetch of a large
        // collection never holds all its items.
        EmitItemsInBatches = 0x2,
    };
    Q_DECLARE_FLAGS(DeliveryOptions, DeliveryOption)

    explicit ItemFetchJob(const Item &item, QObject *parent = nullptr);
    explicit ItemFetchJob(const ItemList &items, QObject *parent = nullptr);
    explicit ItemFetchJob(const QList<Item::Id> &ids, QObject *parent = nullptr);
    // The items directly in the collection.
    explicit ItemFetchJob(const Collection &collection, QObject *parent = nullptr);
    ~ItemFetchJob() override;

    ItemFetchScope &fetchScope();
    // ItemGetter unless set otherwise.
    void setDeliveryOptions(DeliveryOptions options);
    // The requested items that exist, in the order asked for (with ItemGetter). When none of
    // them exists the job fails (code Unknown, naming the first ID) and the list is empty.
    ItemList items() const;

Q_SIGNALS:
    // Emitted once for a fetch of a collection's items, before the first batch: how many
    // items the fetch delivers.
    void itemCountReceived(qint64 count);
    // Emitted with each batch of items, in the order of the fetch (with EmitItemsInBatches).
    // Each batch of a collection is read in a transaction of its own, which has ended when
    // the batch is emitted: a receiver may run other jobs, and one that is slow to take the
    // items (writing to a pager) keeps no snapshot of the store open meanwhile. The batches
    // are not one snapshot: an item moved while the fetch runs may be missed.
    void itemsReceived(const Corvane::ItemList &items);

protected:
    void doStart() override;

private:
    void fetchCollectionInBatches();

    QList<Item::Id> m_ids;
    Collection m_collection;
    ItemFetchScope m_scope;
    DeliveryOptions m_deliveryOptions = ItemGetter;
    ItemList m_items;
};

// The items of a collection and all its descendants, by ID, all read from one snapshot of
// the store.
class RecursiveItemFetchJob : public Job
{
    Q_OBJECT
public:
    // `mimeTypes` empty: items of any type.
    RecursiveItemFetchJob(const Collection &collection, const QStringList &mimeTypes, QObject *parent = nullptr);
    ~RecursiveItemFetchJob() override;

    ItemFetchScope &fetchScope();
    // ItemGetter unless set otherwise.
    void setDeliveryOptions(ItemFetchJob::DeliveryOptions options);
    // The items (with ItemGetter).
    ItemList items() const;
    // Called from a receiver of itemsReceived(): hands out no more items. The job then ends
    // with KilledJobError.
    void stop();

Q_SIGNALS:
    // Emitted once with EmitItemsInBatches, before the first batch: the collection and all
    // its descendants, hidden ones too, parents before their children, as the snapshot that
    // the items come from has them.
    void collectionsReceived(const Corvane::CollectionList &collections);
    // Emitted with each batch of items (with EmitItemsInBatches). The snapshot is being read
    // while it is emitted: a receiver must not run other jobs until the fetch has ended (one
    // started meanwhile fails).
    void itemsReceived(const Corvane::ItemList &items);

protected:
    void doStart() override;

private:
    Collection m_collection;
    QStringList m_mimeTypes;
    ItemFetchScope m_scope;
    ItemFetchJob::DeliveryOptions m_deliveryOptions = ItemFetchJob::ItemGetter;
    ItemList m_items;
    bool m_stopped = false;
};

class ItemCreateJob : public Job
{
    Q_OBJECT
public:
    ItemCreateJob(const Item &item, const Collection &collection, QObject *parent = nullptr);
    // Creates `items` in `collection`, in their order, in one transaction: all of them, or
    // none when one is refused. A writer of many items takes the store's write lock once
    // for a batch of them, not once per item.
    ItemCreateJob(const ItemList &items, const Collection &collection, QObject *parent = nullptr);
    ~ItemCreateJob() override;
    // The new item with its ID, remote ID, revision and modification time. The store names
    // its items: a remote ID set on the given item is not kept.
    Item item() const;
    // The new items, in the order given.
    ItemList items() const;

protected:
    void doStart() override;

private:
    ItemList m_items;
    Collection m_collection;
};

// Writes payload, flags, tags, MIME type and remote ID; bumps the revision and the
// modification time. Refused when the item's revision is not the stored one. Parts the item
// does not carry stay as stored: no payload, an empty MIME type or remote ID, and tags when
// setTags() was not called (fetches load tags only on request).
class ItemModifyJob : public Job
{
    Q_OBJECT
public:
    explicit ItemModifyJob(const Item &item, QObject *parent = nullptr);
    ~ItemModifyJob() override;
    Item item() const;

protected:
    void doStart() override;

private:
    Item m_item;
};

class ItemDeleteJob : public Job
{
    Q_OBJECT
public:
    explicit ItemDeleteJob(const Item &item, QObject *parent = nullptr);
    explicit ItemDeleteJob(const ItemList &items, QObject *parent = nullptr);
    ~ItemDeleteJob() override;

protected:
    void doStart() override;

private:
    ItemList m_items;
};

class ItemCopyJob : public Job
{
    Q_OBJECT
public:
    ItemCopyJob(const ItemList &items, const Collection &destination, QObject *parent = nullptr);
    // The items by ID, which is all the job needs of them.
    ItemCopyJob(const QList<Item::Id> &ids, const Collection &destination, QObject *parent = nullptr);
    ~ItemCopyJob() override;

protected:
    void doStart() override;

private:
    QList<Item::Id> m_ids;
    Collection m_destination;
};

class ItemMoveJob : public Job
{
    Q_OBJECT
public:
    ItemMoveJob(const ItemList &items, const Collection &destination, QObject *parent = nullptr);
    // The items by ID, which is all the job needs of them.
    ItemMoveJob(const QList<Item::Id> &ids, const Collection &destination, QObject *parent = nullptr);
    ~ItemMoveJob() override;

protected:
    void doStart() override;

private:
    QList<Item::Id> m_ids;
    Collection m_destination;
};

// Finds contact items by e-mail address.
class ContactSearchJob : public Job
{
    Q_OBJECT
public:
    enum Criterion {
        Email,
    };
    enum Match {
        ExactMatch,
    };

    explicit ContactSearchJob(QObject *parent = nullptr);
    ~ContactSearchJob() override;
    void setQuery(Criterion criterion, const QString &value, Match match = ExactMatch);
    ItemList items() const;

protected:
    void doStart() override;

private:
    QString m_email;
    ItemList m_items;
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Corvane::ItemFetchJob::DeliveryOptions)
