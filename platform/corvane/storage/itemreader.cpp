/*
 * Turns SQL rows into items with a merge join done in code. The item query and up to three
 * companion queries share the selection's clauses and bound values and are sorted by item ID, so
 * one forward pass over them is enough. For each item row the reader takes the companion rows with
 * the same ID, looks up the parent collection and adds the item to a batch, which goes to the
 * callback once it is full. Parents, MIME types and flag sets are cached in the reader and stay
 * there for its next read.
 */
#include "itemreader.h"

#include "collectionstore.h"
#include "session.h"
#include "sqlbackend.h"

#include <QDateTime>

#include <optional>

namespace Corvane::Internal {

namespace {

// A batch ends after this many items, or earlier once its payloads reach this many bytes.
constexpr qsizetype batchItems = 1000;
constexpr qint64 batchPayloadBytes = 8 * 1024 * 1024;

// Rows that belong to the items being read (their flags, say), in the same ID order,
// read alongside them. The item's ID is the first column.
class Companion
{
public:
    Companion(Session &session, const QString &statement, const QVariantList &binds)
        : m_query(session, statement)
    {
        for (const QVariant &value : binds) {
            m_query.bind(value);
        }
        // Stands on the first row from the start, since rowsOf looks at the current row before it
        // moves. If the query fails or finds nothing, m_onRow is false and rowsOf does nothing.
        m_onRow = m_query.exec() && m_query.next();
    }

    // Calls `take` with each row of item `id` and moves past them.
    template<typename Take>
    void rowsOf(Item::Id id, Take take)
    {
        // Calls must come with rising IDs, because rows once passed are gone. With rows for items
        // 3, 3 and 7, item 3 takes two and stops at 7, item 5 takes none, and item 7 takes the
        // last.
        while (m_onRow && m_query.value(0).toLongLong() <= id) {
            if (m_query.value(0).toLongLong() == id) {
                take(m_query);
            }
            m_onRow = m_query.next();
        }
    }

private:
    SqlQuery m_query;
    bool m_onRow = false;
};

}

ItemReader::ItemReader(Session &session, const ItemFetchScope &scope)
    : m_session(session)
    , m_scope(scope)
{
}

void ItemReader::read(const ItemSelection &selection, const Deliver &deliver, Extent extent)
{
    // The columns, joins and order passed in must hold no placeholders, so that selection.binds
    // fits each statement built here.
    const auto statement = [&selection](const QString &columns, const char *joins, const char *order) -> QString {
        return selection.with + QStringLiteral(" SELECT ") + columns + QStringLiteral(" FROM ") + selection.from + QLatin1String(joins)
            + QStringLiteral(" WHERE ") + selection.where + QStringLiteral(" ORDER BY ") + QLatin1String(order);
    };
    // Only the columns the scope asks for: each costs a conversion per row. The MIME type
    // comes as bytes, which skips the driver's conversion to a new text for every row.
    const bool oneCollection = selection.collection >= 0;
    const bool details = m_scope.fetchDetails();
    QString columns = QStringLiteral("i.id");
    if (details) {
        columns += QStringLiteral(", ") + m_session.backend().textAsBytes(QStringLiteral("i.mime_type")) + QStringLiteral(", i.size, i.revision");
    }
    if (!oneCollection) {
        columns += QStringLiteral(", i.collection_id");
    }
    if (m_scope.fetchRemoteIdentification()) {
        columns += QStringLiteral(", i.remote_id");
    }
    if (m_scope.fetchModificationTime()) {
        columns += QStringLiteral(", i.modified_ms");
    }
    SqlQuery items(m_session, statement(columns, "", "i.id"));
    for (const QVariant &value : selection.binds) {
        items.bind(value);
    }
    if (!items.exec()) {
        return;
    }
    std::optional<Companion> flags;
    if (m_scope.fetchFlags()) {
        flags.emplace(m_session, statement(QStringLiteral("i.id, f.flag"), " JOIN item_flags f ON f.item_id = i.id", "i.id, f.flag"), selection.binds);
    }
    std::optional<Companion> tags;
    if (m_scope.fetchTags()) {
        tags.emplace(m_session, statement(QStringLiteral("i.id, t.id, t.name"), " JOIN item_tags l ON l.item_id = i.id JOIN tags t ON t.id = l.tag_id", "i.id, l.tag_id"), selection.binds);
    }
    // An inner join: an item without a payload has no row here and is delivered without one.
    std::optional<Companion> payloads;
    if (m_scope.fullPayload()) {
        payloads.emplace(m_session, statement(QStringLiteral("i.id, p.data"), " JOIN payloads p ON p.id = i.payload_id", "i.id"), selection.binds);
    }

    ItemList batch;
    qint64 batchBytes = 0;
    QList<QByteArray> itemFlags;
    while (items.next()) {
        Item item(items.value(0).toLongLong());
        // Follows the order in which the columns were added above. With details and several
        // collections, the collection is column 4 and the remote ID column 5; with one collection
        // and no details, the remote ID is column 1.
        int column = 1;
        if (details) {
            item.setMimeType(mimeType(items.value(1).toByteArray()));
            item.setSize(items.value(2).toLongLong());
            item.setRevision(items.value(3).toInt());
            column = 4;
        }
        item.setParentCollection(ancestry(oneCollection ? selection.collection : items.value(column++).toLongLong()));
        if (m_scope.fetchRemoteIdentification()) {
            item.setRemoteId(items.value(column++).toString());
        }
        if (m_scope.fetchModificationTime()) {
            item.setModificationTime(QDateTime::fromMSecsSinceEpoch(items.value(column++).toLongLong(), Qt::UTC));
        }
        if (flags) {
            itemFlags.clear();
            flags->rowsOf(item.id(), [&itemFlags](const SqlQuery &row) {
                itemFlags.append(row.value(1).toByteArray());
            });
            item.setFlags(sharedFlags(itemFlags));
        }
        if (tags) {
            TagList itemTags;
            tags->rowsOf(item.id(), [&itemTags](const SqlQuery &row) {
                Tag tag(row.value(1).toLongLong());
                tag.setName(row.value(2).toString());
                itemTags.append(tag);
            });
            item.setTags(itemTags);
        }
        if (payloads) {
            payloads->rowsOf(item.id(), [&item](const SqlQuery &row) {
                item.setPayloadFromData(row.value(1).toByteArray());
            });
            batchBytes += item.payloadData().size();
        }
        batch.append(item);
        // Tested after the item is in, so a batch can pass the byte limit by its last payload: 7
        // MiB held and a 5 MiB item make one batch of 12 MiB. Without payloads the bytes stay 0
        // and the count decides.
        if (batch.size() >= batchItems || batchBytes >= batchPayloadBytes) {
            deliver(batch);
            if (extent == Extent::FirstBatch) {
                return;
            }
            batch.clear();
            batchBytes = 0;
        }
    }
    // The last, partly filled batch is held back after a failure; full batches may have gone out
    // before it.
    if (!batch.isEmpty() && m_session.isOk()) {
        deliver(batch);
    }
}

Collection ItemReader::ancestry(Collection::Id id)
{
    const auto known = m_collections.constFind(id);
    if (known != m_collections.constEnd()) {
        return *known;
    }
    if (m_scope.ancestorRetrieval() == ItemFetchScope::None) {
        return *m_collections.insert(id, Collection(id));
    }
    // Walks up to the root or to a collection read for an earlier item, then hangs each
    // collection under its parent on the way back down.
    const bool all = m_scope.ancestorRetrieval() == ItemFetchScope::All;
    CollectionStore collections(m_session);
    CollectionList chain;
    QSet<Collection::Id> visited;
    Collection::Id next = id;
    // Ends at a negative ID, a cached collection or one already met on this walk. Unless all
    // ancestors are wanted, next becomes -1 after the first round.
    while (next >= 0 && !m_collections.contains(next) && collections.checkNotVisited(next, &visited)) {
        chain.append(collections.fetch(next).value_or(Collection(next)));
        next = all ? chain.last().parentCollection().id() : -1;
    }
    Collection above = m_collections.value(next, Collection(next));
    // From the top down, so that a child gets a parent that already has its own ancestors. With 12
    // under 5 under a cached 2, the chain is 12, 5: first 5 is put under 2, then 12 under 5.
    for (auto collection = chain.rbegin(); collection != chain.rend(); ++collection) {
        if (all && above.isValid()) {
            collection->setParentCollection(above);
        }
        m_collections.insert(collection->id(), *collection);
        above = *collection;
    }
    return m_collections.value(id, Collection(id));
}

QString ItemReader::mimeType(const QByteArray &stored)
{
    const auto known = m_mimeTypes.constFind(stored);
    if (known != m_mimeTypes.constEnd()) {
        return *known;
    }
    return *m_mimeTypes.insert(stored, QString::fromUtf8(stored));
}

Item::Flags ItemReader::sharedFlags(const QList<QByteArray> &flags)
{
    if (flags.isEmpty()) {
        return Item::Flags();
    }
    // Equal sets meet at one key because the flags query sorts by flag within an item; unsorted
    // rows would give the same set several keys.
    const auto known = m_flagSets.constFind(flags);
    if (known != m_flagSets.constEnd()) {
        return *known;
    }
    return *m_flagSets.insert(flags, Item::Flags(flags.cbegin(), flags.cend()));
}

}
