#pragma once

// Shared by the store's tests: a throw-away store per test case, and short ways to run jobs.

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/sequences.h>
#include <storage/session.h>
#include <storage/store.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <teststore.h>

#include <memory>

// Points the store (and the runtime folder) at a fresh temporary folder for as long as it
// lives, so that each case starts from an empty store and never sees the user's data. In the
// PostgreSQL pass the store is a schema of its own on the test server (teststore.h).
class ThrowAwayStore
{
public:
    ThrowAwayStore()
        : m_store(m_dir.filePath(QStringLiteral("data")))
    {
        const QString data = m_dir.filePath(QStringLiteral("data"));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(data);
        QDir().mkpath(runtime);
        // Qt refuses a runtime folder that others may read.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        m_store.useInThisProcess();
        Corvane::Internal::Store::reset();
    }

    ~ThrowAwayStore()
    {
        Corvane::Internal::Store::reset();
    }

    bool isValid() const
    {
        return m_dir.isValid();
    }

    // The store as an Inspector opens it, and as the store's messages name it.
    QString location() const
    {
        return m_store.location();
    }

    // The SQLite store's file, for the cases about what only a file has.
    QString storeFile() const
    {
        return m_store.file();
    }

private:
    QTemporaryDir m_dir;
    TestStore m_store;
};

// A connection of its own to the store, to look at it the way another program would.
using Inspector = TestStore::Connection;

// Skips the current case in the PostgreSQL pass: it is about the SQLite store's file.
#define SKIP_ON_POSTGRESQL(why)                                                                                        \
    do {                                                                                                               \
        if (TestStore::onPostgreSql()) {                                                                               \
            QSKIP(why);                                                                                                \
        }                                                                                                              \
    } while (false)

// Returns the collections whose kept counters (item count, total size, unread count)
// differ from a count of their items and flags, as "<id>: kept <counters>, counted
// <counters>" lines; empty when all agree.
inline QStringList miscountedCollections(const QString &location)
{
    const Inspector store(location);
    QSqlQuery query = store.run(QStringLiteral(
        "SELECT c.id, s.item_count || ' ' || s.total_size || ' ' || s.unread_count,"
        " (SELECT COUNT(*) || ' ' || COALESCE(SUM(i.size), 0) || ' ' || COALESCE(SUM(CASE WHEN EXISTS ("
        "   SELECT 1 FROM item_flags f WHERE f.item_id = i.id AND f.flag = %1) THEN 0 ELSE 1 END), 0)"
        "  FROM items i WHERE i.collection_id = c.id)"
        " FROM collections c LEFT JOIN collection_statistics s ON s.collection_id = c.id")
                                    .arg(store.bytes("\\SEEN")));
    QStringList miscounted;
    while (query.next()) {
        if (query.value(1).isNull() || query.value(1) != query.value(2)) {
            miscounted.append(QStringLiteral("%1: kept %2, counted %3").arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString()));
        }
    }
    if (query.lastError().isValid()) {
        miscounted.append(query.lastError().text());
    }
    return miscounted;
}

// Turns the store file `fileName` (closed, of the current schema) into one as the schema
// version `version` left it, by undoing the later migrations, so that opening it shows the
// upgrade. Returns false when a statement failed.
inline bool downgradeStore(const QString &fileName, int version)
{
    const Inspector store(fileName);
    QStringList statements;
    if (version < 5) {
        statements += QStringList{QStringLiteral("DROP INDEX collection_attributes_collection_type"),
                                  QStringLiteral("CREATE INDEX collection_attributes_type ON collection_attributes (collection_id, type)")};
    }
    if (version < 4) {
        for (const char *trigger : {"payloads_released", "payloads_changed"}) {
            statements.append(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
        }
        statements += QStringList{QStringLiteral("DROP INDEX items_payload"),
                                  QStringLiteral("CREATE TABLE item_payloads (item_id INTEGER PRIMARY KEY REFERENCES items (id) ON DELETE CASCADE, data BLOB)"),
                                  QStringLiteral("INSERT INTO item_payloads (item_id, data) SELECT i.id, p.data FROM items i JOIN payloads p ON p.id = i.payload_id"),
                                  QStringLiteral("ALTER TABLE items DROP COLUMN payload_id"),
                                  QStringLiteral("DROP TABLE payloads"),
                                  QStringLiteral("DELETE FROM sequences WHERE name = 'payload_ids'")};
    }
    if (version < 3) {
        for (const char *trigger : {"collection_statistics_start",
                                    "collection_statistics_item_added",
                                    "collection_statistics_item_removed",
                                    "collection_statistics_item_changed",
                                    "items_seen_set",
                                    "items_seen_cleared"}) {
            statements.append(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
        }
        statements += QStringList{QStringLiteral("DROP TABLE collection_statistics"),
                                  QStringLiteral("DROP INDEX items_collection"),
                                  QStringLiteral("CREATE INDEX items_collection ON items (collection_id, size)"),
                                  QStringLiteral("ALTER TABLE items DROP COLUMN seen")};
    }
    if (version < 2) {
        // Each kind had a sequence of its own; both continue where the shared one stands.
        statements += QStringList{QStringLiteral("INSERT INTO sequences (name, next_value) SELECT 'collection_ids', next_value FROM sequences WHERE name = 'entity_ids'"),
                                  QStringLiteral("UPDATE sequences SET name = 'item_ids' WHERE name = 'entity_ids'")};
    }
    statements.append(QStringLiteral("UPDATE schema_version SET version = %1").arg(version));
    for (const QString &statement : std::as_const(statements)) {
        if (!store.exec(statement)) {
            qWarning() << "cannot downgrade the store:" << statement;
            return false;
        }
    }
    return true;
}

// Runs `job` to its end and returns whether it succeeded; the job stays readable until
// control returns to the event loop.
template<typename JobType>
bool runJob(JobType *job)
{
    return job->exec();
}

// The following create entities for the scenario of a test and return them as stored, or
// an invalid entity when the store refused (the caller's checks then fail).
inline Corvane::Collection makeCollection(const QString &name, const Corvane::Collection &parent = Corvane::Collection::root())
{
    Corvane::Collection collection;
    collection.setName(name);
    collection.setParentCollection(parent);
    auto *job = new Corvane::CollectionCreateJob(collection);
    if (!job->exec()) {
        qWarning() << "cannot create collection" << name << job->errorString();
        return Corvane::Collection();
    }
    return job->collection();
}

inline Corvane::Item makeItem(const Corvane::Collection &collection,
                              const QByteArray &payload = QByteArray(),
                              const QString &mimeType = QStringLiteral("text/plain"),
                              const Corvane::Item::Flags &flags = {})
{
    Corvane::Item item(mimeType);
    item.setPayloadFromData(payload);
    item.setFlags(flags);
    auto *job = new Corvane::ItemCreateJob(item, collection);
    if (!job->exec()) {
        qWarning() << "cannot create item" << job->errorString();
        return Corvane::Item();
    }
    return job->item();
}

// Creates a chain of `depth` collections named `name` below `parent`, each below the one
// before, in one transaction, as fast as the store takes rows: deep trees cannot wait for a
// job per collection. Returns the deepest, or an invalid one when the store refused.
inline Corvane::Collection makeChain(const Corvane::Collection &parent, int depth, const QString &name)
{
    using namespace Corvane::Internal;
    qint64 first = -1;
    const Status status = runInTransaction(Session::Write, [&](Session &session) {
        first = session.takeIds(Sequences::entity(), depth);
        SqlQuery(session,
                 QStringLiteral("WITH RECURSIVE chain (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM chain WHERE n < ?)"
                                " INSERT INTO collections (id, parent_id, name, remote_id, resource, rights)"
                                " SELECT ? + n - 1, CASE WHEN n = 1 THEN ? ELSE ? + n - 2 END, ?, 'chain-' || (? + n - 1), ?, ? FROM chain"))
            .bind(depth)
            .bind(first)
            .bind(parent.id())
            .bind(first)
            .bind(name)
            .bind(first)
            .bind(parent.resource())
            .bind(int(Corvane::Collection::AllRights))
            .exec();
        for (const QString &type : {Corvane::Collection::mimeType(), QStringLiteral("*/*")}) {
            SqlQuery(session,
                     QStringLiteral("INSERT INTO collection_mime_types (collection_id, position, mime_type)"
                                    " SELECT id, (SELECT COUNT(*) FROM collection_mime_types m WHERE m.collection_id = c.id), ?"
                                    " FROM collections c WHERE id >= ? AND id < ?"))
                .bind(type)
                .bind(first)
                .bind(first + depth)
                .exec();
        }
    });
    if (!status.isOk()) {
        qWarning() << "cannot create a chain of collections:" << status.text();
        return Corvane::Collection();
    }
    // PostgreSQL plans by its statistics of the tables, which it takes on its own a while after
    // changes; until then, it takes ten thousand collections for a few, and walks a chain of
    // them by reading the whole table at every level. A server that has run for a while has
    // them, as this one now has.
    if (TestStore::onPostgreSql()) {
        Corvane::Internal::Status opened;
        QSqlQuery(Corvane::Internal::Store::instance(&opened)->database()).exec(QStringLiteral("ANALYZE"));
    }
    auto *fetch = new Corvane::CollectionFetchJob(Corvane::Collection(first + depth - 1), Corvane::CollectionFetchJob::Base);
    return fetch->exec() ? fetch->collections().constFirst() : Corvane::Collection();
}

// Fills `collection` with at least `count` items of `payload`, made a few at a time by copies
// (one write per doubling, not one per item). Returns the IDs of all its items, or nothing
// when the store refused.
inline QList<Corvane::Item::Id> fillWithCopies(const Corvane::Collection &collection, int count, const QByteArray &payload)
{
    QList<Corvane::Item::Id> ids{makeItem(collection, payload).id()};
    while (ids.size() < count) {
        auto *copy = new Corvane::ItemCopyJob(ids, collection);
        if (!copy->exec()) {
            return {};
        }
        auto *fetch = new Corvane::ItemFetchJob(collection);
        if (!fetch->exec()) {
            return {};
        }
        ids.clear();
        for (const Corvane::Item &item : fetch->items()) {
            ids.append(item.id());
        }
    }
    return ids;
}

inline Corvane::CollectionList fetchCollections(const Corvane::Collection &base,
                                                Corvane::CollectionFetchJob::Type type,
                                                Corvane::CollectionFetchScope::ListFilter filter = Corvane::CollectionFetchScope::Display)
{
    auto *job = new Corvane::CollectionFetchJob(base, type);
    job->fetchScope().setListFilter(filter);
    if (!job->exec()) {
        qWarning() << "cannot fetch collections" << job->errorString();
        return {};
    }
    return job->collections();
}

inline QStringList namesOf(const Corvane::CollectionList &collections)
{
    QStringList names;
    for (const Corvane::Collection &collection : collections) {
        names.append(collection.name());
    }
    return names;
}

inline Corvane::Item fetchItem(Corvane::Item::Id id, bool withPayload = true)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id));
    job->fetchScope().fetchFullPayload(withPayload);
    job->fetchScope().setFetchTags(true);
    if (!job->exec() || job->items().isEmpty()) {
        return Corvane::Item();
    }
    return job->items().first();
}
