#pragma once

#include "../collection.h"
#include "../item.h"
#include "../itemfetchscope.h"
#include "itemreader.h"

#include <QHash>

#include <optional>

namespace Corvane::Internal {

class Session;
class SqlQuery;

// The items with their payloads, flags, tag links and the contact address index.
//
// Each operation records a failure in the session (and returns nothing) when it cannot be
// done.
class ItemStore
{
public:
    explicit ItemStore(Session &session);

    // Returns those of the items `ids` that exist, in the order asked for.
    ItemList fetch(const QList<Item::Id> &ids, const ItemFetchScope &scope);
    // Hands the items directly in `collection` to `deliver`, in batches, by ID; fails when
    // the collection does not exist.
    void fetchCollection(Collection::Id collection, const ItemFetchScope &scope, const ItemReader::Deliver &deliver);
    // Returns the first batch of the items directly in `collection` whose IDs are above
    // `after`, by ID: empty after the last one. Fails when the collection does not exist.
    ItemList fetchCollectionBatch(Collection::Id collection, const ItemFetchScope &scope, Item::Id after);
    // Hands the items of `collection` and all its descendants, of the given MIME types
    // (empty: all), to `deliver`, in batches, by ID; fails when it does not exist.
    void fetchRecursive(Collection::Id collection, const QStringList &mimeTypes, const ItemFetchScope &scope, const ItemReader::Deliver &deliver);
    // Returns the contact items that have `address` (any letter case), by ID, with payload.
    ItemList findContacts(const QString &address);

    // Stores `items` in `collection` as new items, with consecutive IDs in their order, and
    // returns them with their IDs, remote IDs, revision 0 and modification times. Fails,
    // writing nothing, when one of them cannot be stored there.
    std::optional<ItemList> create(const ItemList &items, Collection::Id collection);
    std::optional<Item> create(const Item &item, Collection::Id collection);
    // Writes `item` over the stored one, which must still be at the item's revision, and
    // returns it with its new revision and modification time.
    std::optional<Item> modify(const Item &item);
    // Each of the following works on all the items at once, a few statements whatever
    // their number; it fails, changing nothing, when one of them does not exist or the
    // destination does not take its type.
    void remove(const QList<Item::Id> &ids);
    void copy(const QList<Item::Id> &ids, Collection::Id destination);
    void move(const QList<Item::Id> &ids, Collection::Id destination);
    // Copies every item of the collections of the temporary table chosen_collections (see
    // CollectionStore::copy()) into the copy of its collection, whose ID is `firstCopy` plus
    // the collection's position there; the copies belong to `resource`.
    void copyItemsOfChosenCollections(Collection::Id firstCopy, const QString &resource);

private:
    // The stored columns of one item, as far as modifications need them.
    struct Row {
        Collection::Id collection = -1;
        QString resource;
        QString mimeType;
        qint64 size = 0;
        int revision = 0;
    };

    // The items directly in `collection` with IDs above `after`; fails when the collection
    // does not exist.
    std::optional<ItemSelection> collectionSelection(Collection::Id collection, Item::Id after);
    // Returns the stored row of `id`; fails naming the item when there is none.
    std::optional<Row> row(Item::Id id);
    // Returns the collection `id` when it may take items of `mimeType`; fails otherwise.
    std::optional<Collection> target(Collection::Id id, const QString &mimeType);
    bool checkTags(const TagList &tags);
    // Makes `ids` the chosen items of the next set-based statements (the connection's
    // temporary table chosen_items, by position from 0), each with a new remote ID when
    // `withNewRemoteIds`. Fails naming the first that does not exist.
    bool choose(const QList<Item::Id> &ids, bool withNewRemoteIds);
    // Empties chosen_items, making it first if needed.
    void clearChosen();
    void giveChosenNewRemoteIds();
    // Returns `destination` when it takes every type of the chosen items; fails otherwise.
    std::optional<Collection> chosenTarget(Collection::Id destination);
    // Copies the `count` chosen items, each into its destination_id, which belongs to
    // `resource`.
    void copyChosen(const QString &resource, qint64 count);
    void writePayload(Item::Id id, const QByteArray &data);
    // The write*() and indexContact() replace what an item had; the insert*() add to an item
    // that has none yet.
    void writeFlags(Item::Id id, const Item::Flags &flags);
    void insertFlags(Item::Id id, const Item::Flags &flags);
    void writeTags(Item::Id id, const TagList &tags);
    void insertTags(Item::Id id, const TagList &tags);
    void indexContact(Item::Id id, const QString &mimeType, const QByteArray &payload);
    void insertContactEmails(Item::Id id, const QString &mimeType, const QByteArray &payload);

    Session &m_session;
};

}
