/*
 * Reads, creates, changes, removes, copies and moves items with SQL on one session. Reads build an
 * ItemSelection and leave the rest to ItemReader; create and modify run their checks first and
 * then write item by item. Remove, copy and move put the IDs into the temporary table chosen_items
 * and then work on the whole table in a few statements. Each of them refills that table first, so
 * a chosen list holds only until the next such call. Failures are recorded in the session, which
 * the methods ask before they report success.
 */
#include "itemstore.h"

#include "../job.h"
#include "agentstore.h"
#include "collectionstore.h"
#include "itemreader.h"
#include "payloadcheck.h"
#include "remoteids.h"
#include "sequences.h"
#include "session.h"
#include "sqlbackend.h"
#include "tagstore.h"
#include "vcardemails.h"

#include <QDateTime>

#include <vlocalizedstring.h>

namespace Corvane::Internal {

namespace {

// The most IDs one statement takes as bound values.
constexpr qsizetype maxBoundIds = 500;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString missingText(Item::Id id)
{
    return i18n("No item with ID %1", id);
}

// The root collection's own items belong to the local resource; elsewhere an item takes the
// resource of its collection. Remote IDs are checked for uniqueness within this resource.
QString resourceOf(const Collection &collection)
{
    return collection.id() == Collection::root().id() ? AgentStore::localResourceIdentifier() : collection.resource();
}

}

ItemStore::ItemStore(Session &session)
    : m_session(session)
{
}

// IDs without an item are left out without an error, so the result can be shorter than the list
// and callers must not pair the two by index.
ItemList ItemStore::fetch(const QList<Item::Id> &ids, const ItemFetchScope &scope)
{
    // Read in ID order, a slice of the list at a time, then given back in the order asked
    // for (an ID asked for twice comes twice).
    QHash<Item::Id, Item> found;
    ItemReader reader(m_session, scope);
    // 1200 IDs are read as slices of 500, 500 and 200. A failure stops further slices, yet the
    // items found so far are still returned, so the session tells whether the list is whole.
    for (qsizetype first = 0; first < ids.size() && m_session.isOk(); first += maxBoundIds) {
        const QList<Item::Id> slice = ids.mid(first, maxBoundIds);
        ItemSelection selection;
        selection.where = QStringLiteral("i.id IN (%1)").arg(placeholders(slice.size()));
        for (Item::Id id : slice) {
            selection.binds.append(id);
        }
        reader.read(selection, [&found](const ItemList &batch) {
            for (const Item &item : batch) {
                found.insert(item.id(), item);
            }
        });
    }
    ItemList items;
    for (Item::Id id : ids) {
        const auto item = found.constFind(id);
        if (item != found.constEnd()) {
            items.append(*item);
        }
    }
    return items;
}

// Gives nothing when the collection cannot be fetched, which keeps a missing collection apart from
// an empty one. The lower bound is exclusive: -1 lets in IDs from 0 up, and 40 starts with the
// first ID above 40.
std::optional<ItemSelection> ItemStore::collectionSelection(Collection::Id collection, Item::Id after)
{
    if (!CollectionStore(m_session).fetch(collection)) {
        return std::nullopt;
    }
    ItemSelection selection;
    selection.where = QStringLiteral("i.collection_id = ? AND i.id > ?");
    selection.binds = {collection, after};
    // Lets the reader leave out the collection column and take the parent from here. That holds
    // because the condition admits this one collection.
    selection.collection = collection;
    return selection;
}

void ItemStore::fetchCollection(Collection::Id collection, const ItemFetchScope &scope, const ItemReader::Deliver &deliver)
{
    if (const std::optional<ItemSelection> selection = collectionSelection(collection, -1)) {
        ItemReader(m_session, scope).read(*selection, deliver);
    }
}

// For paging, the caller passes the last ID of one batch as the next call's `after`. With items 1
// to 2500 and no payloads read, -1 gives 1 to 1000, 1000 gives 1001 to 2000, 2000 gives 2001 to
// 2500, and 2500 gives an empty list. A failure can give an empty list too.
ItemList ItemStore::fetchCollectionBatch(Collection::Id collection, const ItemFetchScope &scope, Item::Id after)
{
    ItemList batch;
    if (const std::optional<ItemSelection> selection = collectionSelection(collection, after)) {
        ItemReader(m_session, scope).read(
            *selection,
            [&batch](const ItemList &first) {
                batch = first;
            },
            ItemReader::Extent::FirstBatch);
    }
    return batch;
}

// The tree starts with the collection itself, so its own items are included. The selection's
// collection stays -1, since items come from several collections and the reader must ask each row
// for its parent.
void ItemStore::fetchRecursive(Collection::Id collection, const QStringList &mimeTypes, const ItemFetchScope &scope, const ItemReader::Deliver &deliver)
{
    if (!CollectionStore(m_session).fetch(collection)) {
        return;
    }
    ItemSelection selection;
    selection.with = QStringLiteral("WITH RECURSIVE tree (id) AS ("
                                    " SELECT CAST(? AS %1)"
                                    // Not UNION ALL: a damaged store with a collection below
                                    // itself must not make the walk endless.
                                    " UNION"
                                    " SELECT c.id FROM collections c JOIN tree ON c.parent_id = tree.id)")
                         .arg(m_session.backend().columnType(SqlBackend::ColumnType::BigInteger));
    // UNION keeps each collection in the tree once, and an item has one collection, so no item
    // comes twice through this join.
    selection.from = QStringLiteral("tree JOIN items i ON i.collection_id = tree.id");
    // An empty type list means no filter; the condition that is true for each row keeps the WHERE
    // clause valid.
    selection.where = mimeTypes.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("i.mime_type IN (%1)").arg(placeholders(mimeTypes.size()));
    // Bound first, because its placeholder stands in the WITH clause, ahead of those for the
    // types.
    selection.binds.append(collection);
    for (const QString &type : mimeTypes) {
        selection.binds.append(type);
    }
    ItemReader(m_session, scope).read(selection, deliver);
}

ItemList ItemStore::findContacts(const QString &address)
{
    SqlQuery query(m_session, QStringLiteral("SELECT DISTINCT item_id FROM contact_emails WHERE address = ? ORDER BY item_id"));
    // Only the address searched for is lowered here; the comparison relies on contact_emails
    // holding addresses in lower case.
    query.bind(address.toLower());
    QList<Item::Id> ids;
    if (query.exec()) {
        while (query.next()) {
            ids.append(query.value(0).toLongLong());
        }
    }
    ItemFetchScope scope;
    scope.fetchFullPayload();
    return fetch(ids, scope);
}

// Returns the stored items in the order given, with their new IDs, or nothing after a failure.
// IDs, remote IDs, revisions and modification times set by the caller are replaced.
std::optional<ItemList> ItemStore::create(const ItemList &items, Collection::Id collection)
{
    // Every item is checked before any is written; the collection and each tag once.
    std::optional<Collection> parent;
    QSet<QString> acceptedTypes;
    QSet<Tag::Id> knownTags;
    qint64 payloadCount = 0;
    for (const Item &item : items) {
        if (item.mimeType().isEmpty()) {
            m_session.fail(Job::UserError, i18n("An item needs a MIME type"));
            return std::nullopt;
        }
        if (!PayloadCheck::fits(m_session, item)) {
            return std::nullopt;
        }
        // Whether the collection accepts an item depends on its type, so `target` runs once per
        // distinct type. A hundred items of two types cost two calls, and both give the same
        // parent.
        if (!acceptedTypes.contains(item.mimeType())) {
            parent = target(collection, item.mimeType());
            if (!parent) {
                return std::nullopt;
            }
            acceptedTypes.insert(item.mimeType());
        }
        TagList unchecked;
        for (const Tag &tag : item.tags()) {
            if (!knownTags.contains(tag.id())) {
                // Marked as known before it is checked, which does no harm because a failed check
                // ends the whole call.
                knownTags.insert(tag.id());
                unchecked.append(tag);
            }
        }
        if (!checkTags(unchecked)) {
            return std::nullopt;
        }
        payloadCount += item.hasPayload() ? 1 : 0;
    }
    // An empty list succeeds with an empty result. It must leave here: the loop has not set
    // `parent`, which is dereferenced below.
    if (items.isEmpty()) {
        return ItemList();
    }
    // The IDs of all, in two statements rather than two per item.
    Item::Id id = m_session.takeIds(Sequences::entity(), items.size());
    // Both calls reserve a run of IDs that the loop hands out one by one. For three items of which
    // the first and third have payloads, first IDs 41 and 9 give items 41, 42 and 43 and payloads
    // 9 and 10. The count above and the writes below must therefore use the same hasPayload test.
    qint64 payloadId = payloadCount > 0 ? m_session.takeIds(Sequences::payload(), payloadCount) : 0;
    if (!m_session.isOk()) {
        return std::nullopt;
    }
    const QString resource = resourceOf(*parent);
    ItemList created;
    created.reserve(items.size());
    for (const Item &item : items) {
        const qint64 modified = nowMs();
        Item stored = item;
        stored.setId(id);
        stored.setRemoteId(newRemoteId());
        stored.setRevision(0);
        stored.setModificationTime(QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC));
        stored.setParentCollection(*parent);
        stored.setSize(item.hasPayload() ? item.payloadData().size() : 0);
        // A null that still carries its integer type; it is bound as payload_id when the item has
        // no payload.
        QVariant payload(QMetaType::fromType<qint64>());
        if (item.hasPayload()) {
            // The payload goes in before the item row that refers to it.
            SqlQuery(m_session, QStringLiteral("INSERT INTO payloads (id, data) VALUES (?, ?)")).bind(payloadId).bind(item.payloadData()).exec();
            payload = payloadId++;
        }
        SqlQuery(m_session,
                 QStringLiteral("INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bind(id)
            .bind(collection)
            .bind(resource)
            .bind(stored.remoteId())
            .bind(stored.mimeType())
            .bind(stored.size())
            .bind(stored.revision())
            .bind(modified)
            .bind(payload)
            .exec();
        // These rows refer to the item by ID, so they follow its insert. The insert helpers
        // suffice here, without the deletes of the write variants, as a new ID has no older rows.
        insertFlags(id, item.flags());
        insertTags(id, item.tags());
        insertContactEmails(id, stored.mimeType(), item.payloadData());
        // The results of the statements above are not looked at one by one; a failure in any of
        // them is caught here, before the item counts as created.
        if (!m_session.isOk()) {
            return std::nullopt;
        }
        created.append(stored);
        ++id;
    }
    return created;
}

std::optional<Item> ItemStore::create(const Item &item, Collection::Id collection)
{
    const std::optional<ItemList> created = create(ItemList{item}, collection);
    // A successful call with one item returns a list of one, so constFirst has an element to take.
    return created ? std::optional<Item>(created->constFirst()) : std::nullopt;
}

// Changes only what the caller supplied: an empty MIME type or remote ID, a missing payload, and
// flags or tags that were not set leave the stored values alone. The checks come before the first
// write, and the result carries the new revision, which the caller needs for its next change.
std::optional<Item> ItemStore::modify(const Item &item)
{
    if (!PayloadCheck::fits(m_session, item)) {
        return std::nullopt;
    }
    const std::optional<Row> stored = row(item.id());
    if (!stored) {
        return std::nullopt;
    }
    // The caller must have seen the latest state. If the store is at revision 5 and the change is
    // based on 4, it is refused, since writing it would undo what revision 5 brought.
    if (item.revision() != stored->revision) {
        m_session.fail(Job::ConcurrentModification,
                       i18n("Item %1 was changed by someone else: it is at revision %2, the change was based on revision %3",
                            item.id(),
                            stored->revision,
                            item.revision()));
        return std::nullopt;
    }
    Item modified = item;
    if (modified.mimeType().isEmpty()) {
        modified.setMimeType(stored->mimeType);
    }
    // The collection is asked again only when the type changes; an unchanged type is not held
    // against what the collection accepts now.
    if (modified.mimeType() != stored->mimeType && !target(stored->collection, modified.mimeType())) {
        return std::nullopt;
    }
    if (modified.remoteId().isEmpty()) {
        SqlQuery current(m_session, QStringLiteral("SELECT remote_id FROM items WHERE id = ?"));
        current.bind(item.id());
        modified.setRemoteId(current.single().value_or(QVariant()).toString());
    } else {
        // A remote ID may occur once per resource. The item itself is left out of the search, so
        // sending back its own unchanged remote ID passes.
        SqlQuery taken(m_session, QStringLiteral("SELECT 1 FROM items WHERE resource = ? AND remote_id = ? AND id <> ?"));
        taken.bind(stored->resource).bind(modified.remoteId()).bind(item.id());
        if (taken.single()) {
            m_session.fail(Job::Unknown, i18n("An item with remote ID '%1' already exists in resource '%2'", modified.remoteId(), stored->resource));
            return std::nullopt;
        }
    }
    // tagsSet tells tags that were not sent from an empty list: the first keeps the stored tags,
    // the second removes them all.
    if (item.tagsSet() && !checkTags(item.tags())) {
        return std::nullopt;
    }
    const qint64 now = nowMs();
    modified.setRevision(stored->revision + 1);
    modified.setModificationTime(QDateTime::fromMSecsSinceEpoch(now, Qt::UTC));
    modified.setSize(item.hasPayload() ? item.payloadData().size() : stored->size);
    // The revision read above is checked once more where the row is written: the write
    // lock keeps other writers out meanwhile, and the store's own rule makes sure of it.
    SqlQuery update(m_session,
                    QStringLiteral("UPDATE items SET remote_id = ?, mime_type = ?, size = ?, revision = ?, modified_ms = ? WHERE id = ? AND revision = ?"));
    update.bind(modified.remoteId()).bind(modified.mimeType()).bind(modified.size()).bind(modified.revision()).bind(now).bind(item.id()).bind(item.revision());
    // No affected row means that the ID and revision no longer match. The count is read only after
    // a successful exec; a failed one is left to the isOk test at the end.
    if (update.exec() && update.rowsAffected() != 1) {
        m_session.fail(Job::ConcurrentModification, i18n("Item %1 was changed by someone else while the change was written", item.id()));
        return std::nullopt;
    }
    if (item.hasPayload()) {
        writePayload(item.id(), item.payloadData());
    }
    if (item.flagsSet()) {
        writeFlags(item.id(), item.flags());
    }
    if (item.tagsSet()) {
        writeTags(item.id(), item.tags());
    }
    // The address index depends on both type and payload, so a change of either renews it. When a
    // text item becomes a contact without a new payload, the addresses are taken from the stored
    // data.
    if (item.hasPayload() || modified.mimeType() != stored->mimeType) {
        QByteArray payload = item.payloadData();
        if (!item.hasPayload()) {
            SqlQuery storedPayload(m_session, QStringLiteral("SELECT p.data FROM items i JOIN payloads p ON p.id = i.payload_id WHERE i.id = ?"));
            storedPayload.bind(item.id());
            payload = storedPayload.single().value_or(QVariant()).toByteArray();
        }
        indexContact(item.id(), modified.mimeType(), payload);
    }
    if (!m_session.isOk()) {
        return std::nullopt;
    }
    return modified;
}

void ItemStore::remove(const QList<Item::Id> &ids)
{
    // All or nothing: one unknown ID makes `choose` fail, and no item is deleted.
    if (choose(ids, false)) {
        SqlQuery(m_session, QStringLiteral("DELETE FROM items WHERE id IN (SELECT item_id FROM chosen_items)")).exec();
    }
}

// The new remote IDs are made while choosing, because copyChosen reads them from chosen_items. The
// type check comes before the first item is written.
void ItemStore::copy(const QList<Item::Id> &ids, Collection::Id destination)
{
    if (!choose(ids, true)) {
        return;
    }
    if (const std::optional<Collection> parent = chosenTarget(destination)) {
        SqlQuery(m_session, QStringLiteral("UPDATE chosen_items SET destination_id = ?")).bind(destination).exec();
        // Passes the length of the list as the number of IDs to reserve, so chosen_items must hold
        // one row per listed ID.
        copyChosen(resourceOf(*parent), ids.size());
    }
}

// Changes the rows in place, so items keep their IDs, remote IDs, flags, tags and payloads. That
// is why no new remote IDs are asked for here.
void ItemStore::move(const QList<Item::Id> &ids, Collection::Id destination)
{
    if (!choose(ids, false)) {
        return;
    }
    if (const std::optional<Collection> parent = chosenTarget(destination)) {
        SqlQuery(m_session, QStringLiteral("UPDATE items SET collection_id = ? WHERE id IN (SELECT item_id FROM chosen_items)")).bind(destination).exec();
        // Apart, and only where it changes: setting the resource rewrites the index of remote
        // IDs, which costs as much as the move itself.
        SqlQuery(m_session, QStringLiteral("UPDATE items SET resource = ? WHERE id IN (SELECT item_id FROM chosen_items) AND resource <> ?"))
            .bind(resourceOf(*parent))
            .bind(resourceOf(*parent))
            .exec();
    }
}

// Expects chosen_collections to be filled, with each collection's position being its offset from
// firstCopy. If firstCopy is 100, the items of the collection at position 2 go to collection 102.
// Subtracting 1 from ROW_NUMBER makes item positions start at 0, as copyChosen needs.
void ItemStore::copyItemsOfChosenCollections(Collection::Id firstCopy, const QString &resource)
{
    clearChosen();
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO chosen_items (position, item_id, destination_id)"
                            " SELECT ROW_NUMBER() OVER (ORDER BY i.id) - 1, i.id, ? + c.position"
                            " FROM chosen_collections c JOIN items i ON i.collection_id = c.collection_id"))
        .bind(firstCopy)
        .exec();
    giveChosenNewRemoteIds();
    // The rows came from a SELECT, so their number has to be asked for before IDs can be reserved.
    // With no items there is nothing to copy, and no IDs are taken.
    SqlQuery counted(m_session, QStringLiteral("SELECT COUNT(*) FROM chosen_items"));
    const qint64 count = counted.single().value_or(QVariant()).toLongLong();
    if (m_session.isOk() && count > 0) {
        copyChosen(resource, count);
    }
}

// A temporary table outlives the call that made it, so a later call finds it there with old rows.
// Creating it only if needed and then emptying it covers both the first use and the later ones.
void ItemStore::clearChosen()
{
    const SqlBackend &backend = m_session.backend();
    SqlQuery(m_session,
             QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS chosen_items (position %1 PRIMARY KEY, item_id %1 NOT NULL, remote_id %2, destination_id %1)")
                 .arg(backend.columnType(SqlBackend::ColumnType::BigInteger), backend.columnType(SqlBackend::ColumnType::Text)))
        .exec();
    SqlQuery(m_session, QStringLiteral("DELETE FROM chosen_items")).exec();
}

// Must run after the rows are in, since it updates what is there. The database evaluates the
// backend's expression, so no remote ID is bound from here.
void ItemStore::giveChosenNewRemoteIds()
{
    SqlQuery(m_session, QStringLiteral("UPDATE chosen_items SET remote_id = ") + m_session.backend().newRemoteIdExpression()).exec();
}

// Fills chosen_items with the list and succeeds only if each ID has an item. The statements that
// use the table join it with items, and would otherwise skip unknown IDs in silence.
bool ItemStore::choose(const QList<Item::Id> &ids, bool withNewRemoteIds)
{
    const SqlBackend &backend = m_session.backend();
    clearChosen();
    // One statement for the whole list, however long: a bound value per ID would cost more
    // than the operation itself.
    SqlQuery(m_session, QStringLiteral("INSERT INTO chosen_items (position, item_id) ") + backend.idListQuery()).bind(backend.idListValue(ids)).exec();
    if (withNewRemoteIds) {
        giveChosenNewRemoteIds();
    }
    SqlQuery missing(m_session,
                     QStringLiteral("SELECT c.item_id FROM chosen_items c WHERE NOT EXISTS (SELECT 1 FROM items i WHERE i.id = c.item_id)"
                                    " ORDER BY c.position LIMIT 1"));
    // A result here means that something is missing. The first in list order is reported: for 5,
    // 8, 9 with 8 and 9 gone, the message names 8.
    if (const std::optional<QVariant> id = missing.single()) {
        return m_session.fail(Job::Unknown, missingText(id->toLongLong()));
    }
    return m_session.isOk();
}

// Needs a successful `choose` before it, as it reads the types from chosen_items. Grouping by type
// means a thousand items of two types need two tests, and the lowest position puts the type of the
// earliest listed item first, so that one is named in the error.
std::optional<Collection> ItemStore::chosenTarget(Collection::Id destination)
{
    std::optional<Collection> collection = CollectionStore(m_session).fetch(destination);
    // Each type the chosen items have, in the order the first item of each comes.
    SqlQuery types(m_session,
                   QStringLiteral("SELECT i.mime_type, MIN(c.position) FROM chosen_items c JOIN items i ON i.id = c.item_id"
                                  " GROUP BY i.mime_type ORDER BY 2"));
    if (!collection || !types.exec()) {
        return std::nullopt;
    }
    while (types.next()) {
        if (!CollectionStore::accepts(*collection, types.value(0).toString())) {
            m_session.fail(Job::Unknown, i18n("Collection %1 does not accept items of type '%2'", destination, types.value(0).toString()));
            return std::nullopt;
        }
    }
    return collection;
}

// Positions must run from 0 to count - 1, and destination and remote ID must be filled in. With a
// first new ID of 200, positions 0, 1 and 2 become items 200, 201 and 202.
void ItemStore::copyChosen(const QString &resource, qint64 count)
{
    // Each copy is a new item: its own ID (the chosen position after the first new ID) and
    // remote ID, revision 0, modified now. It shares the payload of its original, so no
    // payload is read or written.
    const Item::Id first = m_session.takeIds(Sequences::entity(), count);
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, seen, payload_id)"
                            " SELECT ? + c.position, c.destination_id, ?, c.remote_id, i.mime_type, i.size, 0, ?, i.seen, i.payload_id"
                            " FROM chosen_items c JOIN items i ON i.id = c.item_id"))
        .bind(first)
        .bind(resource)
        .bind(nowMs())
        .exec();
    // Each statement works out the new ID with the same sum as the insert above, so the rows land
    // on the right copy. Addresses are copied as rows, which avoids parsing the shared payload
    // again.
    const QString copies[] = {
        QStringLiteral("INSERT INTO item_flags (item_id, flag) SELECT ? + c.position, f.flag FROM chosen_items c JOIN item_flags f ON f.item_id = c.item_id"),
        QStringLiteral("INSERT INTO item_tags (item_id, tag_id) SELECT ? + c.position, t.tag_id FROM chosen_items c JOIN item_tags t ON t.item_id = c.item_id"),
        QStringLiteral("INSERT INTO contact_emails (item_id, address)"
                       " SELECT ? + c.position, e.address FROM chosen_items c JOIN contact_emails e ON e.item_id = c.item_id"),
    };
    for (const QString &statement : copies) {
        SqlQuery(m_session, statement).bind(first).exec();
    }
}

std::optional<ItemStore::Row> ItemStore::row(Item::Id id)
{
    SqlQuery query(m_session, QStringLiteral("SELECT collection_id, resource, mime_type, size, revision FROM items WHERE id = ?"));
    query.bind(id);
    if (!query.exec()) {
        return std::nullopt;
    }
    // Without this, an unknown ID would look like a successful query with no result; the caller of
    // `modify` gets an error that names the ID.
    if (!query.next()) {
        m_session.fail(Job::Unknown, missingText(id));
        return std::nullopt;
    }
    Row stored;
    stored.collection = query.value(0).toLongLong();
    stored.resource = query.value(1).toString();
    stored.mimeType = query.value(2).toString();
    stored.size = query.value(3).toLongLong();
    stored.revision = query.value(4).toInt();
    return stored;
}

// Gives the collection only if it can be fetched and takes this type, so callers need one test for
// both.
std::optional<Collection> ItemStore::target(Collection::Id id, const QString &mimeType)
{
    std::optional<Collection> collection = CollectionStore(m_session).fetch(id);
    if (collection && !CollectionStore::accepts(*collection, mimeType)) {
        m_session.fail(Job::Unknown, i18n("Collection %1 does not accept items of type '%2'", id, mimeType));
        return std::nullopt;
    }
    return collection;
}

// Stops at the first tag that cannot be fetched. An empty list passes.
bool ItemStore::checkTags(const TagList &tags)
{
    TagStore tagStore(m_session);
    for (const Tag &tag : tags) {
        if (!tagStore.fetch(tag.id())) {
            return false;
        }
    }
    return true;
}

void ItemStore::writePayload(Item::Id id, const QByteArray &data)
{
    // A payload may be shared with copies of the item: the item gets a new one, and the
    // store's triggers let the old one go once nothing refers to it.
    const qint64 payload = m_session.nextId(Sequences::payload());
    // The new payload must exist before the item is pointed at it, and its ID is used in both
    // statements.
    SqlQuery(m_session, QStringLiteral("INSERT INTO payloads (id, data) VALUES (?, ?)")).bind(payload).bind(data).exec();
    SqlQuery(m_session, QStringLiteral("UPDATE items SET payload_id = ? WHERE id = ?")).bind(payload).bind(id).exec();
}

void ItemStore::writeFlags(Item::Id id, const Item::Flags &flags)
{
    // The new set replaces the old one as a whole; an empty set leaves the item without flags.
    SqlQuery(m_session, QStringLiteral("DELETE FROM item_flags WHERE item_id = ?")).bind(id).exec();
    insertFlags(id, flags);
}

void ItemStore::insertFlags(Item::Id id, const Item::Flags &flags)
{
    for (const Item::Flag &flag : flags) {
        SqlQuery(m_session, QStringLiteral("INSERT INTO item_flags (item_id, flag) VALUES (?, ?)")).bind(id).bind(flag).exec();
    }
}

void ItemStore::writeTags(Item::Id id, const TagList &tags)
{
    SqlQuery(m_session, QStringLiteral("DELETE FROM item_tags WHERE item_id = ?")).bind(id).exec();
    insertTags(id, tags);
}

void ItemStore::insertTags(Item::Id id, const TagList &tags)
{
    // A tag may be listed twice but is written once: tags 3, 5, 3 give rows for 3 and 5.
    QSet<Tag::Id> written;
    for (const Tag &tag : tags) {
        if (!written.contains(tag.id())) {
            written.insert(tag.id());
            SqlQuery(m_session, QStringLiteral("INSERT INTO item_tags (item_id, tag_id) VALUES (?, ?)")).bind(id).bind(tag.id()).exec();
        }
    }
}

void ItemStore::indexContact(Item::Id id, const QString &mimeType, const QByteArray &payload)
{
    // Runs for any type, so an item that stops being a contact loses its addresses although
    // nothing is inserted afterwards.
    SqlQuery(m_session, QStringLiteral("DELETE FROM contact_emails WHERE item_id = ?")).bind(id).exec();
    insertContactEmails(id, mimeType, payload);
}

void ItemStore::insertContactEmails(Item::Id id, const QString &mimeType, const QByteArray &payload)
{
    // Other types return before their payload is parsed, so callers can pass any item without
    // testing its type.
    if (!isContactMimeType(mimeType)) {
        return;
    }
    const QStringList addresses = contactEmails(payload);
    for (const QString &address : addresses) {
        SqlQuery(m_session, QStringLiteral("INSERT INTO contact_emails (item_id, address) VALUES (?, ?)")).bind(id).bind(address).exec();
    }
}

}
