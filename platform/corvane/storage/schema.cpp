#include "schema.h"

#include "../collection.h"
#include "../item.h"
#include "../job.h"
#include "agentstore.h"
#include "longwork.h"
#include "session.h"
#include "sequences.h"
#include "sqlbackend.h"
#include "storagedebug.h"
#include "store.h"

#include <QSqlQuery>

#include <algorithm>

#include <vlocalizedstring.h>

namespace Corvane::Internal {

namespace {

using Type = SqlBackend::ColumnType;

// Fills the column types of `statement` ({id} 64-bit integer, {int} integer, {text},
// {bytes}) from the backend. Only type names are inserted; no value reaches SQL this way.
QString ddl(Session &session, const char *statement)
{
    const SqlBackend &backend = session.backend();
    QString filled = QString::fromLatin1(statement);
    filled.replace(QLatin1String("{id}"), backend.columnType(Type::BigInteger));
    filled.replace(QLatin1String("{int}"), backend.columnType(Type::Integer));
    filled.replace(QLatin1String("{text}"), backend.columnType(Type::Text));
    filled.replace(QLatin1String("{bytes}"), backend.columnType(Type::Bytes));
    return filled;
}

// Version 1: collections, items with their payloads, flags, tags and contact addresses,
// agents, and the three ID sequences; seeded with the root collection and the local
// resource.
void createInitialSchema(Session &session)
{
    const char *const statements[] = {
        "CREATE TABLE agents ("
        " identifier {text} PRIMARY KEY,"
        " name {text} NOT NULL,"
        " type {text} NOT NULL,"
        " online {int} NOT NULL,"
        " status {int} NOT NULL,"
        " status_message {text} NOT NULL)",

        // The root has no parent and no resource; every other collection has both.
        "CREATE TABLE collections ("
        " id {id} PRIMARY KEY,"
        " parent_id {id} REFERENCES collections (id) ON DELETE CASCADE,"
        " name {text} NOT NULL,"
        " remote_id {text},"
        " resource {text},"
        " rights {int} NOT NULL)",
        // Listing children, and the rule that siblings have distinct names.
        "CREATE UNIQUE INDEX collections_parent_name ON collections (parent_id, name)",
        "CREATE UNIQUE INDEX collections_resource_remote_id ON collections (resource, remote_id)",

        "CREATE TABLE collection_mime_types ("
        " collection_id {id} NOT NULL REFERENCES collections (id) ON DELETE CASCADE,"
        " position {int} NOT NULL,"
        " mime_type {text} NOT NULL,"
        " PRIMARY KEY (collection_id, position))",

        "CREATE TABLE collection_attributes ("
        " collection_id {id} NOT NULL REFERENCES collections (id) ON DELETE CASCADE,"
        " position {int} NOT NULL,"
        " type {bytes} NOT NULL,"
        " value {bytes},"
        " PRIMARY KEY (collection_id, position))",
        // Hidden collections are left out of listings by a lookup of the attribute type.
        "CREATE INDEX collection_attributes_type ON collection_attributes (collection_id, type)",

        // Payloads live in a table of their own, so that listings and statistics never
        // read a payload page. `size` is kept with the item for the same reason.
        "CREATE TABLE items ("
        " id {id} PRIMARY KEY,"
        " collection_id {id} NOT NULL REFERENCES collections (id) ON DELETE CASCADE,"
        " resource {text} NOT NULL,"
        " remote_id {text} NOT NULL,"
        " mime_type {text} NOT NULL,"
        " size {id} NOT NULL,"
        " revision {int} NOT NULL,"
        " modified_ms {id} NOT NULL)",
        // Covers listing a collection and counting and summing its items.
        "CREATE INDEX items_collection ON items (collection_id, size)",
        "CREATE UNIQUE INDEX items_resource_remote_id ON items (resource, remote_id)",

        "CREATE TABLE item_payloads ("
        " item_id {id} PRIMARY KEY REFERENCES items (id) ON DELETE CASCADE,"
        " data {bytes})",

        "CREATE TABLE item_flags ("
        " item_id {id} NOT NULL REFERENCES items (id) ON DELETE CASCADE,"
        " flag {bytes} NOT NULL,"
        " PRIMARY KEY (item_id, flag))",

        "CREATE TABLE tags ("
        " id {id} PRIMARY KEY,"
        " name {text} NOT NULL)",

        "CREATE TABLE item_tags ("
        " item_id {id} NOT NULL REFERENCES items (id) ON DELETE CASCADE,"
        " tag_id {id} NOT NULL REFERENCES tags (id) ON DELETE CASCADE,"
        " PRIMARY KEY (item_id, tag_id))",
        // Deleting a tag finds its links without a scan.
        "CREATE INDEX item_tags_tag ON item_tags (tag_id)",

        // The e-mail addresses of contact items, lower-cased, for exact searches.
        "CREATE TABLE contact_emails ("
        " item_id {id} NOT NULL REFERENCES items (id) ON DELETE CASCADE,"
        " address {text} NOT NULL,"
        " PRIMARY KEY (item_id, address))",
        "CREATE INDEX contact_emails_address ON contact_emails (address)",
    };
    for (const char *statement : statements) {
        if (!SqlQuery(session, ddl(session, statement)).exec()) {
            return;
        }
    }

    QString errorText;
    // The root has ID 0, so the collection sequence starts at 1. Version 2 merges the
    // collection and item sequences.
    const std::pair<QString, qint64> sequences[] = {
        {QStringLiteral("collection_ids"), 1},
        {QStringLiteral("item_ids"), 1},
        {Sequences::tag(), 1},
    };
    for (const auto &[name, first] : sequences) {
        if (!session.backend().createSequence(session.database(), name, first, &errorText)) {
            session.fail(Job::ConnectionFailed, i18n("Cannot create the sequence '%1': %2", name, errorText));
            return;
        }
    }

    SqlQuery(session, QStringLiteral("INSERT INTO collections (id, parent_id, name, remote_id, resource, rights) VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(Collection::root().id())
        .bind(QVariant(QMetaType::fromType<qint64>()))
        // Empty, not null: the root has a name, and it is the empty one.
        .bind(QStringLiteral(""))
        .bind(QVariant(QMetaType::fromType<QString>()))
        .bind(QVariant(QMetaType::fromType<QString>()))
        .bind(int(Collection::AllRights))
        .exec();
    SqlQuery(session, QStringLiteral("INSERT INTO collection_mime_types (collection_id, position, mime_type) VALUES (?, ?, ?)"))
        .bind(Collection::root().id())
        .bind(0)
        .bind(Collection::mimeType())
        .exec();
    AgentStore(session).addLocalResource();
}

// Version 2: collections and items take their IDs from one sequence. It continues above
// every value either of the two old sequences handed out, so no ID is ever given twice.
void shareEntityIdSequence(Session &session)
{
    const QString oldSequences[] = {QStringLiteral("collection_ids"), QStringLiteral("item_ids")};
    qint64 first = 1;
    for (const QString &name : oldSequences) {
        first = std::max(first, session.nextId(name));
    }
    QString errorText;
    bool created = session.isOk() && session.backend().createSequence(session.database(), Sequences::entity(), first, &errorText);
    for (const QString &name : oldSequences) {
        created = created && session.backend().dropSequence(session.database(), name, &errorText);
    }
    if (session.isOk() && !created) {
        session.fail(Job::ConnectionFailed, i18n("Cannot create the sequence '%1': %2", Sequences::entity(), errorText));
    }
}

// Version 3: each collection's item count, total size and unread count are kept in a table
// of their own, so that statistics never read the items; listings get an index that gives
// a collection's items in ID order with what they show.
//
// Triggers keep the counters, in the transaction of every change to an item: whatever
// statement adds, moves, resizes or removes items (one by one, set-based, or by cascading
// from a deleted collection) updates them, with no way around it. Whether an item has been
// read is kept with the item (items.seen, set by triggers on its flags), so that the
// counters follow from the item's row alone.
void countItemsPerCollection(Session &session)
{
    SqlBackend &backend = session.backend();
    // Flags are bytes; a text constant would never equal them.
    const QString seenFlag = backend.bytesLiteral(MessageSeenFlag);
    const QString countingChange = QStringLiteral(
        "UPDATE collection_statistics SET item_count = item_count %1 1, total_size = total_size %1 %2.size,"
        " unread_count = unread_count %1 (1 - %2.seen) WHERE collection_id = %2.collection_id");
    const QString add = countingChange.arg(QStringLiteral("+"), QStringLiteral("NEW"));
    const QString remove = countingChange.arg(QStringLiteral("-"), QStringLiteral("OLD"));
    const QString statements[] = {
        ddl(session, "ALTER TABLE items ADD COLUMN seen {int} NOT NULL DEFAULT 0"),
        QStringLiteral("UPDATE items SET seen = 1 WHERE id IN (SELECT item_id FROM item_flags WHERE flag = %1)").arg(seenFlag),
        // The index on (collection, size) served statistics. Listings want the ID order, and
        // with the columns they show in the index they never read the item rows.
        QStringLiteral("DROP INDEX items_collection"),
        QStringLiteral("CREATE INDEX items_collection ON items (collection_id, id, mime_type, size, revision, modified_ms)"),
        ddl(session,
            "CREATE TABLE collection_statistics ("
            " collection_id {id} PRIMARY KEY REFERENCES collections (id) ON DELETE CASCADE,"
            " item_count {id} NOT NULL,"
            " total_size {id} NOT NULL,"
            " unread_count {id} NOT NULL)"),
        QStringLiteral("INSERT INTO collection_statistics (collection_id, item_count, total_size, unread_count)"
                       " SELECT c.id, COUNT(i.id), COALESCE(SUM(i.size), 0), COALESCE(SUM(1 - i.seen), 0)"
                       " FROM collections c LEFT JOIN items i ON i.collection_id = c.id GROUP BY c.id"),
        backend.triggerStatement(QStringLiteral("collection_statistics_start"),
                                 QStringLiteral("INSERT ON collections"),
                                 QString(),
                                 QStringLiteral("INSERT INTO collection_statistics (collection_id, item_count, total_size, unread_count) VALUES (NEW.id, 0, 0, 0)")),
        backend.triggerStatement(QStringLiteral("collection_statistics_item_added"), QStringLiteral("INSERT ON items"), QString(), add),
        backend.triggerStatement(QStringLiteral("collection_statistics_item_removed"), QStringLiteral("DELETE ON items"), QString(), remove),
        backend.triggerStatement(QStringLiteral("collection_statistics_item_changed"),
                                 QStringLiteral("UPDATE OF collection_id, size, seen ON items"),
                                 QString(),
                                 remove + QStringLiteral("; ") + add),
        backend.triggerStatement(QStringLiteral("items_seen_set"),
                                 QStringLiteral("INSERT ON item_flags"),
                                 QStringLiteral("NEW.flag = %1").arg(seenFlag),
                                 QStringLiteral("UPDATE items SET seen = 1 WHERE id = NEW.item_id AND seen = 0")),
        backend.triggerStatement(QStringLiteral("items_seen_cleared"),
                                 QStringLiteral("DELETE ON item_flags"),
                                 QStringLiteral("OLD.flag = %1").arg(seenFlag),
                                 QStringLiteral("UPDATE items SET seen = 0 WHERE id = OLD.item_id AND seen = 1")),
    };
    for (const QString &statement : statements) {
        if (!SqlQuery(session, statement).exec()) {
            return;
        }
    }
}

// Version 4: payloads are rows of their own that items refer to, and a copied item refers to
// the payload of its original instead of copying its bytes. A copy of many large items is
// then a few small writes: it holds the write lock for moments, not for as long as the bytes
// take to write, and takes no room. A payload is written anew when an item's changes, and
// goes when the last item that refers to it does.
//
// Triggers let a payload go in the transaction of the change that leaves no item referring to
// it, which an index of the references finds at once. A payload row is never written but when
// it is made: a count of its holders kept in it would rewrite all its bytes at every copy.
void sharePayloads(Session &session)
{
    SqlBackend &backend = session.backend();
    const QString release = QStringLiteral("DELETE FROM payloads WHERE id = OLD.payload_id AND NOT EXISTS (SELECT 1 FROM items WHERE payload_id = OLD.payload_id)");
    const QString statements[] = {
        ddl(session, "CREATE TABLE payloads (id {id} PRIMARY KEY, data {bytes})"),
        // Each stored payload keeps its item's ID as its own.
        QStringLiteral("INSERT INTO payloads (id, data) SELECT item_id, data FROM item_payloads"),
        ddl(session, "ALTER TABLE items ADD COLUMN payload_id {id}"),
        QStringLiteral("UPDATE items SET payload_id = id WHERE id IN (SELECT id FROM payloads)"),
        QStringLiteral("DROP TABLE item_payloads"),
        QStringLiteral("CREATE INDEX items_payload ON items (payload_id) WHERE payload_id IS NOT NULL"),
        backend.triggerStatement(QStringLiteral("payloads_released"), QStringLiteral("DELETE ON items"), QStringLiteral("OLD.payload_id IS NOT NULL"), release),
        backend.triggerStatement(QStringLiteral("payloads_changed"),
                                 QStringLiteral("UPDATE OF payload_id ON items"),
                                 QStringLiteral("OLD.payload_id IS NOT NULL AND OLD.payload_id IS DISTINCT FROM NEW.payload_id"),
                                 release),
    };
    for (const QString &statement : statements) {
        if (!SqlQuery(session, statement).exec()) {
            return;
        }
    }
    // New payloads take IDs above those kept from the items.
    SqlQuery highest(session, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM payloads"));
    const qint64 first = highest.single().value_or(QVariant()).toLongLong() + 1;
    QString errorText;
    if (session.isOk() && !backend.createSequence(session.database(), Sequences::payload(), first, &errorText)) {
        session.fail(Job::ConnectionFailed, i18n("Cannot create the sequence '%1': %2", Sequences::payload(), errorText));
    }
}

// Version 5: a collection has one attribute of each type, by the store's own rule. Writers
// look for the attribute of a type before they add one; the rule holds against any writer,
// as an index of the store. Of attributes of one type that a store kept before, the one
// readers saw (the last) stays.
void oneAttributeOfEachType(Session &session)
{
    const QString statements[] = {
        QStringLiteral("DELETE FROM collection_attributes WHERE EXISTS (SELECT 1 FROM collection_attributes later"
                       " WHERE later.collection_id = collection_attributes.collection_id AND later.type = collection_attributes.type"
                       " AND later.position > collection_attributes.position)"),
        QStringLiteral("DROP INDEX collection_attributes_type"),
        QStringLiteral("CREATE UNIQUE INDEX collection_attributes_collection_type ON collection_attributes (collection_id, type)"),
    };
    for (const QString &statement : statements) {
        if (!SqlQuery(session, statement).exec()) {
            return;
        }
    }
}

using Migration = void (*)(Session &);

// Ordered: migration i brings the schema from version i to version i + 1. Never change a
// migration that has shipped; add a new one.
const Migration migrations[] = {
    createInitialSchema,
    shareEntityIdSequence,
    countItemsPerCollection,
    sharePayloads,
    oneAttributeOfEachType,
};

const QString versionTable = QStringLiteral("schema_version");

// Returns the stored schema version, 0 for an empty database (after creating the version
// table). Fails the session for a database that is not a store or whose version record is
// damaged: neither may be set up as a new store over what it holds.
std::optional<int> storedVersion(Session &session, Store &store)
{
    const QStringList tables = session.backend().tables(session.database());
    if (tables.isEmpty()) {
        SqlQuery(session, QStringLiteral("CREATE TABLE %1 (version %2 NOT NULL)").arg(versionTable, session.backend().columnType(Type::Integer))).exec();
        return 0;
    }
    if (!tables.contains(versionTable)) {
        session.fail(Job::ConnectionFailed, i18n("'%1' is not a Corvane store", store.backend().location()));
        return std::nullopt;
    }
    SqlQuery query(session, QStringLiteral("SELECT version FROM %1").arg(versionTable));
    QList<QVariant> versions;
    if (query.exec()) {
        while (query.next()) {
            versions.append(query.value(0));
        }
    }
    bool isNumber = false;
    const int version = versions.size() == 1 ? versions.first().toInt(&isNumber) : 0;
    if (!isNumber || version < 1) {
        session.fail(Job::ConnectionFailed, i18n("The store '%1' is damaged: its schema version cannot be read", store.backend().location()));
        return std::nullopt;
    }
    return version;
}

// A quick look without a write lock: most opens find the schema current and need no more.
bool isCurrent(Store &store)
{
    QSqlQuery query(store.database());
    if (!query.exec(QStringLiteral("SELECT version FROM %1").arg(versionTable)) || !query.next()) {
        return false;
    }
    return query.value(0).toInt() == Schema::currentVersion() && !query.next();
}

}

int Schema::currentVersion()
{
    return int(std::size(migrations));
}

Status Schema::checkIsStore(Store &store)
{
    const QStringList tables = store.backend().tables(store.database());
    if (!tables.isEmpty() && !tables.contains(versionTable)) {
        return Status::failure(Job::ConnectionFailed, i18n("'%1' is not a Corvane store", store.backend().location()));
    }
    return Status();
}

Status Schema::upgrade(Store &store)
{
    if (isCurrent(store)) {
        return Status();
    }
    Session session(store, Session::Write);
    // Read again under the write lock: another process may have upgraded meanwhile.
    const std::optional<int> stored = storedVersion(session, store);
    if (!stored) {
        return session.status();
    }
    const int version = *stored;
    if (version > currentVersion()) {
        session.fail(Job::ConnectionFailed,
                     i18n("The store '%1' has schema version %2, newer than this program knows (%3)",
                          store.backend().location(),
                          version,
                          currentVersion()));
        return session.status();
    }
    // The first program to open the store after an upgrade of the library does the work,
    // whatever it was asked to do: its user is told when that takes long.
    LongWorkNotice notice(store,
                          version == 0 ? i18n("Setting up the store '%1'", store.backend().location())
                                       : i18n("Upgrading the store '%1' for this version of the program; a large store takes a while",
                                              store.backend().location()));
    for (int next = version; next < currentVersion() && session.isOk(); ++next) {
        qCDebug(CORVANE_STORAGE) << "migrating the store to schema version" << next + 1;
        migrations[next](session);
        notice.check();
    }
    const QString record = version == 0 ? QStringLiteral("INSERT INTO schema_version (version) VALUES (?)") : QStringLiteral("UPDATE schema_version SET version = ?");
    SqlQuery(session, record).bind(currentVersion()).exec();
    session.commit();
    return session.status();
}

}
