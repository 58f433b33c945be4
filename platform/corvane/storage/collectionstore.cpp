/*
 * Keeps the collection tree in SQL tables and answers listings from it. Listings build their
 * conditions as SQL text plus a list of values bound in the same order, and read() turns the rows
 * into collections, adding content types and attributes for the complete detail. Changes first run
 * checks that record a failure in the session and return false, and then write; create() and
 * modify() look at the session once after their writes instead of after each statement. Work on
 * whole subtrees is done by recursive queries rather than collection by collection.
 */
#include "collectionstore.h"

#include "../attribute.h"
#include "../collectionchanges_p.h"
#include "../job.h"
#include "agentstore.h"
#include "itemstore.h"
#include "remoteids.h"
#include "sequences.h"
#include "session.h"
#include "sqlbackend.h"

#include <vlocalizedstring.h>

#include <algorithm>
#include <utility>

namespace Corvane::Internal {

namespace {



// The type under which the hidden mark is stored as an attribute; visibleCondition() looks for a
// row of this type, whatever its value.
const QByteArray hiddenType = EntityHiddenAttribute().type();

// The conditions a listing puts on each collection `c`, with their values in `binds`.
QString visibleCondition(const ListOptions &options, QVariantList *binds)
{
    // An always-true condition lets the callers join the result with AND in either case. Nothing
    // goes into `binds`, because this text has no placeholder.
    if (options.includeHidden) {
        return QStringLiteral("1 = 1");
    }
    binds->append(hiddenType);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM collection_attributes a WHERE a.collection_id = c.id AND a.type = ?)");
}

QString contentCondition(const ListOptions &options, QVariantList *binds)
{
    if (options.mimeTypes.isEmpty()) {
        return QStringLiteral("1 = 1");
    }
    // Asking for text/plain gives two accepted types, text/plain and the wildcard, and so IN (?,
    // ?). Asking for Collection::mimeType() alone adds no wildcard and gives IN (?).
    QStringList accepted = options.mimeTypes;
    // A collection that takes items of any type matches every item type asked for, but
    // holding sub-collections it must say itself.
    if (std::any_of(accepted.cbegin(), accepted.cend(), [](const QString &type) {
            return type != Collection::mimeType();
        })) {
        accepted.append(CollectionStore::anyMimeType());
    }
    // One value per placeholder: the IN list below is sized by `accepted`, which may be one longer
    // than options.mimeTypes.
    for (const QString &type : std::as_const(accepted)) {
        binds->append(type);
    }
    return QStringLiteral("EXISTS (SELECT 1 FROM collection_mime_types m WHERE m.collection_id = c.id AND m.mime_type IN (%1))").arg(placeholders(accepted.size()));
}

QString missingText(Collection::Id id)
{
    return i18n("No collection with ID %1", id);
}

}

CollectionStore::CollectionStore(Session &session)
    : m_session(session)
{
}

QStringList CollectionStore::defaultContentMimeTypes()
{
    return {Collection::mimeType(), anyMimeType()};
}

QString CollectionStore::anyMimeType()
{
    return QStringLiteral("*/*");
}

bool CollectionStore::accepts(const Collection &collection, const QString &mimeType)
{
    const QStringList types = collection.contentMimeTypes();
    // The same rule as in contentCondition(), here for a collection already loaded. A change to
    // one must be made to the other, or listings and checks would disagree.
    return types.contains(mimeType) || (mimeType != Collection::mimeType() && types.contains(anyMimeType()));
}

std::optional<Collection> CollectionStore::fetch(Collection::Id id)
{
    std::optional<Collection> collection = find(id);
    // find() returns nothing both for a missing row and for a failed query. Only the first is
    // reported as a missing collection; a failure already in the session stands.
    if (!collection && m_session.isOk()) {
        m_session.fail(Job::Unknown, missingText(id));
    }
    return collection;
}

std::optional<Collection> CollectionStore::find(Collection::Id id)
{
    SqlQuery query(m_session, QStringLiteral("SELECT %1 FROM collections c WHERE c.id = ?").arg(columnsOf(CollectionFetchScope::Complete)));
    query.bind(id);
    const CollectionList found = read(query, CollectionFetchScope::Complete);
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.first();
}

CollectionList CollectionStore::children(Collection::Id parent, const ListOptions &options)
{
    // The values must follow the order of the question marks in the SQL text: parent, hidden type,
    // content types. Each helper appends its own when called, so visibleCondition() has to run
    // before contentCondition().
    QVariantList binds{parent};
    const QString visible = visibleCondition(options, &binds);
    const QString content = contentCondition(options, &binds);
    SqlQuery query(m_session,
                   QStringLiteral("SELECT %1 FROM collections c WHERE c.parent_id = ? AND %2 AND %3 ORDER BY c.id").arg(columnsOf(options.detail), visible, content));
    for (const QVariant &value : std::as_const(binds)) {
        query.bind(value);
    }
    return read(query, options.detail);
}

CollectionList CollectionStore::descendants(Collection::Id ancestor, const ListOptions &options)
{
    // The walk does not enter hidden collections (unless asked to), so a listing never
    // shows a collection whose parent it left out. The content filter only picks what is
    // returned; the walk goes on below collections it drops.
    QVariantList binds{ancestor};
    const QString visibleStart = visibleCondition(options, &binds);
    // The condition stands twice in the SQL, so it is built twice to put its value into `binds`
    // twice. With text/plain asked for and hidden collections left out, the values are the
    // ancestor, the hidden type, the hidden type again, text/plain and the wildcard.
    const QString visibleStep = visibleCondition(options, &binds);
    const QString content = contentCondition(options, &binds);
    // Depth is 1 for the children of `ancestor` and grows by one per level. Sorting by it puts
    // parents before their children even where a child has the lower ID, as can happen after a
    // move. The column list %4 stands before %3 in the text but holds no question mark, so it does
    // not disturb the order of the values.
    SqlQuery query(m_session,
                   QStringLiteral("WITH RECURSIVE tree (id, depth) AS ("
                                  " SELECT c.id, 1 FROM collections c WHERE c.parent_id = ? AND %1"
                                  " UNION ALL"
                                  " SELECT c.id, tree.depth + 1 FROM collections c JOIN tree ON c.parent_id = tree.id WHERE %2)"
                                  " SELECT %4 FROM tree JOIN collections c ON c.id = tree.id WHERE %3 ORDER BY tree.depth, c.id")
                       .arg(visibleStart, visibleStep, content, columnsOf(options.detail)));
    for (const QVariant &value : std::as_const(binds)) {
        query.bind(value);
    }
    return read(query, options.detail);
}

QString CollectionStore::columnsOf(CollectionFetchScope::ListDetail detail)
{
    // read() relies on this order. The short list is the beginning of the long one, so indexes 0
    // to 2 mean the same in both.
    return detail == CollectionFetchScope::Names ? QStringLiteral("c.id, c.parent_id, c.name")
                                                 : QStringLiteral("c.id, c.parent_id, c.name, c.remote_id, c.resource, c.rights");
}

CollectionList CollectionStore::read(SqlQuery &query, CollectionFetchScope::ListDetail detail)
{
    CollectionList collections;
    if (!query.exec()) {
        return collections;
    }
    while (query.next()) {
        Collection collection(query.value(0).toLongLong());
        // A null parent_id leaves the parent unset; toLongLong() would turn it into 0.
        if (!query.value(1).isNull()) {
            collection.setParentCollection(Collection(query.value(1).toLongLong()));
        }
        collection.setName(query.value(2).toString());
        if (detail != CollectionFetchScope::Names) {
            collection.setRemoteId(query.value(3).toString());
            collection.setResource(query.value(4).toString());
            collection.setRights(Collection::Rights(query.value(5).toInt()));
        }
        collections.append(collection);
    }
    // Done once all rows are read, so that one pair of queries serves the whole list.
    if (detail == CollectionFetchScope::Complete) {
        complete(collections);
    }
    // Filling a collection through its setters counts as changing it. Clearing that record last,
    // after complete() as well, makes a later modify() write only what the caller changed.
    for (Collection &collection : collections) {
        CollectionChanges::clear(collection);
    }
    return collections;
}

void CollectionStore::complete(CollectionList &collections)
{
    // One query for the content types and one for the attributes of all the collections,
    // each taking the list of IDs as one value.
    QList<qint64> ids;
    ids.reserve(collections.size());
    for (const Collection &collection : std::as_const(collections)) {
        ids.append(collection.id());
    }
    const SqlBackend &backend = m_session.backend();
    const QVariant idList = backend.idListValue(ids);
    SqlQuery types(m_session,
                   QStringLiteral("SELECT m.collection_id, m.mime_type FROM (%1) l JOIN collection_mime_types m ON m.collection_id = l.id"
                                  " ORDER BY m.collection_id, m.position")
                       .arg(backend.idListQuery()));
    // Rows come sorted by position, so appending keeps the stored order within each collection. A
    // collection without rows has no entry here and gets an empty list from value() below.
    QHash<Collection::Id, QStringList> mimeTypes;
    if (types.bind(idList).exec()) {
        while (types.next()) {
            mimeTypes[types.value(0).toLongLong()].append(types.value(1).toString());
        }
    }
    SqlQuery attributes(m_session,
                        QStringLiteral("SELECT a.collection_id, a.type, a.value FROM (%1) l JOIN collection_attributes a ON a.collection_id = l.id"
                                       " ORDER BY a.collection_id, a.position")
                            .arg(backend.idListQuery()));
    QHash<Collection::Id, QList<std::pair<QByteArray, QByteArray>>> attributeValues;
    if (attributes.bind(idList).exec()) {
        while (attributes.next()) {
            attributeValues[attributes.value(0).toLongLong()].append({attributes.value(1).toByteArray(), attributes.value(2).toByteArray()});
        }
    }
    for (Collection &collection : collections) {
        collection.setContentMimeTypes(mimeTypes.value(collection.id()));
        for (const auto &[type, value] : attributeValues.value(collection.id())) {
            // release() gives up ownership of the new attribute here, and the collection takes the
            // bare pointer.
            collection.addAttribute(AttributeFactory::createAttribute(type, value).release());
        }
    }
}

std::optional<Collection> CollectionStore::create(const Collection &collection)
{
    const std::optional<Collection> parent = fetch(collection.parentCollection().id());
    // The checks run from left to right and stop at the first that fails, which leaves its reason
    // in the session. The new collection has no row yet that the name check would have to leave
    // out, hence -1.
    if (!parent || !checkCanHoldCollections(*parent) || !checkName(collection.name())
        || !checkNameFree(parent->id(), collection.name(), -1)) {
        return std::nullopt;
    }
    const Collection::Id id = m_session.nextId(Sequences::entity());
    // Top-level collections belong to the local resource; below, a collection belongs to
    // the resource of its parent.
    const QString resource = parent->id() == Collection::root().id() ? AgentStore::localResourceIdentifier() : parent->resource();
    // The remote ID and rights of the passed collection are not used: a new row gets a fresh
    // remote ID and all rights. A failure of this statement or a later one is noticed by the
    // isOk() check below.
    SqlQuery(m_session, QStringLiteral("INSERT INTO collections (id, parent_id, name, remote_id, resource, rights) VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(id)
        .bind(parent->id())
        .bind(collection.name())
        .bind(newRemoteId())
        .bind(resource)
        .bind(int(Collection::AllRights))
        .exec();
    const QStringList mimeTypes = collection.contentMimeTypes();
    writeMimeTypes(id, mimeTypes.isEmpty() ? defaultContentMimeTypes() : mimeTypes);
    insertAttributes(id, collection);
    if (!m_session.isOk()) {
        return std::nullopt;
    }
    // Read back rather than returned as passed, so the caller sees the assigned ID, remote ID and
    // resource, and the default content types where none were given.
    return fetch(id);
}

std::optional<Collection> CollectionStore::modify(const Collection &collection)
{
    if (!refuseRoot(collection.id(), i18n("The root collection cannot be changed"))) {
        return std::nullopt;
    }
    // The stored row as it is now, under the write lock: whatever the caller did not change
    // stays as another program may have left it.
    const std::optional<Collection> stored = fetch(collection.id());
    if (!stored) {
        return std::nullopt;
    }
    const CollectionChanges changes = CollectionChanges::of(collection);
    // Setting the stored name again skips the checks and the write. The parent is taken from the
    // stored row, so another parent set on the passed collection neither moves it nor affects
    // which siblings are searched for the name.
    if (changes.name && collection.name() != stored->name()) {
        if (!checkName(collection.name()) || !checkNameFree(stored->parentCollection().id(), collection.name(), collection.id())) {
            return std::nullopt;
        }
        SqlQuery(m_session, QStringLiteral("UPDATE collections SET name = ? WHERE id = ?")).bind(collection.name()).bind(collection.id()).exec();
    }
    // Every collection keeps a remote ID; an empty one leaves it as it is.
    if (changes.remoteId && !collection.remoteId().isEmpty() && collection.remoteId() != stored->remoteId()) {
        // Remote IDs have to be unique within one resource, not across the store. The collection's
        // own row is left out of the search.
        SqlQuery taken(m_session, QStringLiteral("SELECT 1 FROM collections WHERE resource = ? AND remote_id = ? AND id <> ?"));
        taken.bind(stored->resource()).bind(collection.remoteId()).bind(collection.id());
        if (taken.single()) {
            m_session.fail(Job::Unknown, i18n("A collection with remote ID '%1' already exists in resource '%2'", collection.remoteId(), stored->resource()));
            return std::nullopt;
        }
        SqlQuery(m_session, QStringLiteral("UPDATE collections SET remote_id = ? WHERE id = ?")).bind(collection.remoteId()).bind(collection.id()).exec();
    }
    if (changes.rights) {
        SqlQuery(m_session, QStringLiteral("UPDATE collections SET rights = ? WHERE id = ?")).bind(int(collection.rights())).bind(collection.id()).exec();
    }
    // As on creation, a collection without content types keeps the ones it has.
    if (changes.contentMimeTypes && !collection.contentMimeTypes().isEmpty()) {
        writeMimeTypes(collection.id(), collection.contentMimeTypes());
    }
    // Removals go before the writes below. A type found in both sets is thus deleted and then
    // inserted anew behind the others, instead of being lost.
    for (const QByteArray &type : changes.removedAttributes) {
        SqlQuery(m_session, QStringLiteral("DELETE FROM collection_attributes WHERE collection_id = ? AND type = ?")).bind(collection.id()).bind(type).exec();
    }
    for (const Attribute *attribute : collection.attributes()) {
        // attributes() also returns the unchanged ones; skipping them keeps whatever value the
        // store has for them by now.
        if (changes.changedAttributes.contains(attribute->type())) {
            writeAttribute(collection.id(), *attribute);
        }
    }
    if (!m_session.isOk()) {
        return std::nullopt;
    }
    return fetch(collection.id());
}

void CollectionStore::remove(Collection::Id id)
{
    // fetch() is called only for the failure it records: without it, deleting an unknown ID would
    // change nothing and report nothing.
    if (!refuseRoot(id, i18n("The root collection cannot be deleted")) || !fetch(id)) {
        return;
    }
    // Cascading deletions nest once per tree level, and SQLite stops at 1,000 levels. So
    // the subtree goes without nesting: first its items (each cascading to its payload,
    // flags, tag links and contact addresses), then every collection of it is cut loose
    // from its parent, and then the cut-loose ones go at once, each cascading only to its
    // content types and attributes. Besides them only the root has no parent.
    const QString subtree = QStringLiteral(
        "WITH RECURSIVE tree (id) AS ("
        " SELECT c.id FROM collections c WHERE c.id = ?"
        " UNION"
        " SELECT c.id FROM collections c JOIN tree ON c.parent_id = tree.id)"
        " SELECT id FROM tree");
    // The order matters: both subqueries follow the parent links, so the items must go before the
    // links are cut. For a chain 5, 6, 7 below the root, removing 5 first deletes the items of all
    // three, then sets their three parents to null, and the last statement deletes the three rows.
    // UNION, unlike UNION ALL, drops IDs already met, which ends the walk even on a cycle.
    SqlQuery(m_session, QStringLiteral("DELETE FROM items WHERE collection_id IN (%1)").arg(subtree)).bind(id).exec();
    SqlQuery(m_session, QStringLiteral("UPDATE collections SET parent_id = NULL WHERE id IN (%1)").arg(subtree)).bind(id).exec();
    SqlQuery(m_session, QStringLiteral("DELETE FROM collections WHERE parent_id IS NULL AND id <> ?")).bind(Collection::root().id()).exec();
}

void CollectionStore::copy(Collection::Id source, Collection::Id destination)
{
    if (!refuseRoot(source, i18n("The root collection cannot be copied"))) {
        return;
    }
    const std::optional<Collection> original = fetch(source);
    // The destination is looked up only after the source was found, so when both are missing the
    // failure names the source.
    const std::optional<Collection> target = original ? fetch(destination) : std::nullopt;
    if (!target || !checkCanHoldCollections(*target)) {
        return;
    }
    // A copy into its own subtree would find itself among the children it copies.
    if (isSameOrBelow(destination, source)) {
        m_session.fail(Job::Unknown, i18n("Collection %1 cannot be copied into itself or one of its sub-collections", source));
        return;
    }
    // The source itself is not left out of this check: copying it into its own parent fails,
    // because the original already has the name there.
    if (!checkNameFree(destination, original->name(), -1)) {
        return;
    }
    // The whole copy, items included, is given this one resource, which may differ from that of
    // the source.
    const QString resource = destination == Collection::root().id() ? AgentStore::localResourceIdentifier() : target->resource();
    copyTree(*original, destination, resource);
}

// For example, source 10 has the children 12 and 15, and the block of new IDs starts at 100:
// positions 0, 1 and 2 give the copies 100, 101 and 102. The name, the destination and a copy into
// the own subtree are not checked here; copy() does that first.
void CollectionStore::copyTree(const Collection &source, Collection::Id parent, const QString &resource)
{
    // The whole subtree is copied by a few statements, whatever its size and depth: the
    // connection's temporary table chosen_collections numbers its collections (the source
    // first, then by depth and ID), and the copy of the collection at position p takes the
    // p-th of a block of new IDs.
    const SqlBackend &backend = m_session.backend();
    const QString bigInteger = backend.columnType(SqlBackend::ColumnType::BigInteger);
    SqlQuery(m_session,
             QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS chosen_collections (position %1 PRIMARY KEY, collection_id %1 NOT NULL UNIQUE)").arg(bigInteger))
        .exec();
    // The table lives as long as the connection, so it may still hold the rows of an earlier copy,
    // whose positions would collide with the new ones.
    SqlQuery(m_session, QStringLiteral("DELETE FROM chosen_collections")).exec();
    // A damaged store's cycle below the source ends the walk after as many levels as there
    // are collections.
    SqlQuery(m_session,
             QStringLiteral("WITH RECURSIVE tree (id, depth) AS ("
                            " SELECT CAST(? AS %1), 0"
                            " UNION ALL"
                            " SELECT c.id, tree.depth + 1 FROM collections c JOIN tree ON c.parent_id = tree.id"
                            " WHERE tree.depth < (SELECT COUNT(*) FROM collections))"
                            " INSERT INTO chosen_collections (position, collection_id)"
                            " SELECT ROW_NUMBER() OVER (ORDER BY depth, id) - 1, id FROM tree")
                 .arg(bigInteger))
        .bind(source.id())
        .exec();
    // In a sound tree of n collections nothing lies more than n - 1 levels below the source, so
    // the depth limit above cuts nothing off. On a cycle an ID comes up twice and the UNIQUE
    // collection_id refuses the insert; the isOk() check below then returns before any ID is
    // taken.
    SqlQuery counted(m_session, QStringLiteral("SELECT COUNT(*) FROM chosen_collections"));
    const qint64 count = counted.single().value_or(QVariant()).toLongLong();
    if (!m_session.isOk()) {
        return;
    }
    // The block must be as long as the list of positions, since the statements below compute each
    // new ID as `first` plus position.
    const Collection::Id first = m_session.takeIds(Sequences::entity(), count);
    // The second join finds the position of each row's parent, and COALESCE picks the new parent
    // from it: a child of position 0 gets `first` + 0. The source itself is kept out of that join
    // by c.position > 0, so it has a null there and takes the destination. Remote IDs come from a
    // backend expression, because a bound value would be the same for all rows.
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO collections (id, parent_id, name, remote_id, resource, rights)"
                            " SELECT ? + c.position, COALESCE(? + p.position, ?), s.name, %1, ?, s.rights"
                            " FROM chosen_collections c JOIN collections s ON s.id = c.collection_id"
                            " LEFT JOIN chosen_collections p ON p.collection_id = s.parent_id AND c.position > 0")
                 .arg(backend.newRemoteIdExpression()))
        .bind(first)
        .bind(first)
        .bind(parent)
        .bind(resource)
        .exec();
    // Positions within a collection are copied as they are, so content types, and attributes in
    // the next statement, keep their order; only collection_id is renumbered.
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO collection_mime_types (collection_id, position, mime_type)"
                            " SELECT ? + c.position, m.position, m.mime_type FROM chosen_collections c"
                            " JOIN collection_mime_types m ON m.collection_id = c.collection_id"))
        .bind(first)
        .exec();
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO collection_attributes (collection_id, position, type, value)"
                            " SELECT ? + c.position, a.position, a.type, a.value FROM chosen_collections c"
                            " JOIN collection_attributes a ON a.collection_id = c.collection_id"))
        .bind(first)
        .exec();
    // The items follow the same mapping of position to new ID, so chosen_collections must still be
    // filled when this runs.
    ItemStore(m_session).copyItemsOfChosenCollections(first, resource);
}

void CollectionStore::move(Collection::Id source, Collection::Id destination)
{
    if (!refuseRoot(source, i18n("The root collection cannot be moved"))) {
        return;
    }
    const std::optional<Collection> moved = fetch(source);
    const std::optional<Collection> target = moved ? fetch(destination) : std::nullopt;
    if (!target || !checkCanHoldCollections(*target)) {
        return;
    }
    // If 6 lies below 5, moving 5 into 6 would make each an ancestor of the other and cut both off
    // from the root.
    if (isSameOrBelow(destination, source)) {
        m_session.fail(Job::Unknown, i18n("Collection %1 cannot be moved into itself or one of its sub-collections", source));
        return;
    }
    // Already in place: the move counts as done, with no write and no failure.
    if (moved->parentCollection().id() == destination) {
        return;
    }
    if (!checkNameFree(destination, moved->name(), source)) {
        return;
    }
    // Changing this one link moves the whole subtree, since the collections below refer to their
    // parents by ID.
    SqlQuery(m_session, QStringLiteral("UPDATE collections SET parent_id = ? WHERE id = ?")).bind(destination).bind(source).exec();
}

std::optional<CollectionStatistics> CollectionStore::statistics(Collection::Id id)
{
    // The counters are kept with every item change, so this reads one row whatever the
    // collection holds.
    SqlQuery counters(m_session, QStringLiteral("SELECT item_count, total_size, unread_count FROM collection_statistics WHERE collection_id = ?"));
    counters.bind(id);
    if (!counters.exec()) {
        return std::nullopt;
    }
    // A missing counter row is taken to mean a missing collection, so an empty collection needs a
    // row of zeros. A failed query has returned above and is not reported this way.
    if (!counters.next()) {
        m_session.fail(Job::Unknown, missingText(id));
        return std::nullopt;
    }
    CollectionStatistics statistics;
    statistics.setCount(counters.value(0).toLongLong());
    statistics.setSize(counters.value(1).toLongLong());
    statistics.setUnreadCount(counters.value(2).toLongLong());
    return statistics;
}

bool CollectionStore::refuseRoot(Collection::Id id, const QString &text)
{
    if (id == Collection::root().id()) {
        // The result of fail() serves as the refusal, so a check records its reason and returns in
        // one step. The checks below do the same.
        return m_session.fail(Job::Unknown, text);
    }
    return true;
}

bool CollectionStore::checkName(const QString &name)
{
    if (name.isEmpty()) {
        return m_session.fail(Job::UserError, i18n("A collection needs a name"));
    }
    // Paths name collections with "/" between the names, so a name must not contain it.
    if (name.contains(QLatin1Char('/'))) {
        return m_session.fail(Job::UserError, i18n("The collection name '%1' contains '/'", name));
    }
    return true;
}

bool CollectionStore::checkNameFree(Collection::Id parent, const QString &name, Collection::Id except)
{
    SqlQuery taken(m_session, QStringLiteral("SELECT id FROM collections WHERE parent_id = ? AND name = ? AND id <> ?"));
    taken.bind(parent).bind(name).bind(except);
    if (taken.single()) {
        return m_session.fail(Job::Unknown, i18n("A collection named '%1' already exists in collection %2", name, parent));
    }
    // Finding no match is not enough, because a failed query finds none either; the session
    // decides. This also stops copy() and move() when the walk in isSameOrBelow() has failed just
    // before.
    return m_session.isOk();
}

bool CollectionStore::checkCanHoldCollections(const Collection &parent)
{
    if (!accepts(parent, Collection::mimeType())) {
        return m_session.fail(Job::Unknown, i18n("Collection %1 cannot hold sub-collections", parent.id()));
    }
    return true;
}

bool CollectionStore::isSameOrBelow(Collection::Id candidate, Collection::Id ancestor)
{
    // Walks up from the candidate: one lookup by key per level, whatever the tree's size.
    SqlQuery parent(m_session, QStringLiteral("SELECT parent_id FROM collections WHERE id = ?"));
    QSet<Collection::Id> visited;
    Collection::Id current = candidate;
    // Testing 7 against ancestor 5 on the path 7, 6, 5, root finds it on the third pass. The value
    // -1 ends the walk, both for a null parent, as the root has, and for an ID without a row.
    while (current >= 0 && m_session.isOk()) {
        if (current == ancestor) {
            return true;
        }
        // A cycle would keep this loop going without end. The false returned for it looks the same
        // as "not below", so a caller has to test the session before it writes.
        if (!checkNotVisited(current, &visited)) {
            return false;
        }
        parent.bind(current);
        const std::optional<QVariant> parentId = parent.single();
        current = parentId && !parentId->isNull() ? parentId->toLongLong() : -1;
    }
    return false;
}

bool CollectionStore::checkNotVisited(Collection::Id id, QSet<Collection::Id> *visited)
{
    if (visited->contains(id)) {
        return m_session.fail(Job::Unknown, cycleText(id));
    }
    visited->insert(id);
    return true;
}

QString CollectionStore::cycleText(Collection::Id id)
{
    return i18n("The collection tree of the store is damaged: collection %1 is among its own ancestors", id);
}

void CollectionStore::writeMimeTypes(Collection::Id id, const QStringList &mimeTypes)
{
    // Deleting first replaces the list as a whole, with positions counted from 0 again. An empty
    // list would leave the collection accepting nothing; create() and modify() both avoid passing
    // one.
    SqlQuery(m_session, QStringLiteral("DELETE FROM collection_mime_types WHERE collection_id = ?")).bind(id).exec();
    for (qsizetype position = 0; position < mimeTypes.size(); ++position) {
        SqlQuery(m_session, QStringLiteral("INSERT INTO collection_mime_types (collection_id, position, mime_type) VALUES (?, ?, ?)"))
            .bind(id)
            .bind(int(position))
            .bind(mimeTypes.at(position))
            .exec();
    }
}

// Inserts without looking for stored attributes of the same type, so it suits only a collection
// whose row was just created; modify() goes through writeAttribute() instead.
void CollectionStore::insertAttributes(Collection::Id id, const Collection &collection)
{
    const QList<const Attribute *> attributes = collection.attributes();
    for (qsizetype position = 0; position < attributes.size(); ++position) {
        SqlQuery(m_session, QStringLiteral("INSERT INTO collection_attributes (collection_id, position, type, value) VALUES (?, ?, ?, ?)"))
            .bind(id)
            .bind(int(position))
            .bind(attributes.at(position)->type())
            .bind(attributes.at(position)->serialized())
            .exec();
    }
}

void CollectionStore::writeAttribute(Collection::Id id, const Attribute &attribute)
{
    // A replaced attribute keeps its place; a new one goes after the others.
    SqlQuery replace(m_session, QStringLiteral("UPDATE collection_attributes SET value = ? WHERE collection_id = ? AND type = ?"));
    replace.bind(attribute.serialized()).bind(id).bind(attribute.type());
    // A failed update ends here as well, so the insert follows only an update that ran and matched
    // no row.
    if (!replace.exec() || replace.rowsAffected() > 0) {
        return;
    }
    // With positions 0, 1 and 3 stored, the new attribute gets 4. With none stored, MAX is null
    // and COALESCE gives 0; the aggregate still returns one row then, so the insert takes place.
    // The ID is bound twice, first as the value to store and last as the filter.
    SqlQuery(m_session,
             QStringLiteral("INSERT INTO collection_attributes (collection_id, position, type, value)"
                            " SELECT ?, COALESCE(MAX(position) + 1, 0), ?, ? FROM collection_attributes WHERE collection_id = ?"))
        .bind(id)
        .bind(attribute.type())
        .bind(attribute.serialized())
        .bind(id)
        .exec();
}

}
