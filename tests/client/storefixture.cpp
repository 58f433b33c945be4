/*
 * Sets up and reads back a store for tests. Ordinary content goes through the storage library's
 * jobs, each run to its end before the function returns, while states such as a chosen item ID, a
 * refusing trigger or a recorded agent are written with SQL. That SQL runs on the library's own
 * connection in this process, except for renumbering an item, which opens a separate one at
 * currentLocation(). A failure marks the current test as failed and gives an empty or false
 * result, but does not stop the caller.
 */
#include "storefixture.h"

#include <agentmanager.h>
#include <attribute.h>
#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>
#include <storage/store.h>
#include <teststore.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {
// Blocks until the job has finished, so the callers can read its result straight afterwards.
// QTest::qFail() records the failure without leaving any function, which is why the outcome is
// also returned and the callers must act on it.
bool succeeded(Corvane::Job *job, const char *what)
{
    if (job->exec()) {
        return true;
    }
    QTest::qFail(qPrintable(QLatin1String(what) + QLatin1String(": ") + job->errorString()), __FILE__, __LINE__);
    return false;
}

// Returns a statement on the store of this process, or fails the current test.
std::optional<QSqlQuery> storeStatement(const QString &statement)
{
    Corvane::Internal::Status status;
    Corvane::Internal::Store *store = Corvane::Internal::Store::instance(&status);
    // Without a store, the query is built on an invalid database just so that it exists; the test
    // of `store` below comes first and keeps prepare() from being tried on it.
    QSqlQuery query(store ? store->database() : QSqlDatabase());
    if (!store || !query.prepare(statement)) {
        QTest::qFail(qPrintable(QLatin1String("cannot prepare on the store: ") + statement), __FILE__, __LINE__);
        return std::nullopt;
    }
    // Prepared but not yet run: the caller binds the values in the order of the "?" marks and then
    // calls exec().
    return query;
}
}

QString StoreFixture::currentLocation()
{
    // The environment is read on each call, so a test must set it up beforehand. Without a URL, a
    // data folder of /tmp/t gives /tmp/t/corvane/corvane.sqlite.
    const QString url = qEnvironmentVariable("CORVANE_DATABASE_URL");
    return url.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/corvane/corvane.sqlite") : url;
}

Corvane::Collection StoreFixture::createCollection(const QString &name, const Corvane::Collection &parent, const QStringList &contentMimeTypes)
{
    Corvane::Collection collection;
    collection.setName(name);
    collection.setParentCollection(parent);
    collection.setContentMimeTypes(contentMimeTypes);
    auto *job = new Corvane::CollectionCreateJob(collection);
    // The job's collection is returned rather than the local one, which was never given an ID;
    // SampleTree::build() records that ID. On failure the result is a default collection.
    return succeeded(job, "creating a collection") ? job->collection() : Corvane::Collection();
}

Corvane::Item StoreFixture::createItem(const Corvane::Collection &collection,
                                       const QString &mimeType,
                                       const QByteArray &payload,
                                       const Corvane::Item::Flags &flags)
{
    Corvane::Item item(mimeType);
    item.setPayloadFromData(payload);
    item.setFlags(flags);
    auto *job = new Corvane::ItemCreateJob(item, collection);
    return succeeded(job, "creating an item") ? job->item() : Corvane::Item();
}

Corvane::Item StoreFixture::giveItemTheIdOf(const Corvane::Item &item, qint64 id)
{
    // All the statements must go through this one connection, because the transaction and the SET
    // LOCAL inside it apply to no other.
    const TestStore::Connection store(currentLocation());
    // Every table that refers to an item by its ID, one at a time: SQLite checks no foreign
    // keys on a connection that did not ask for it, and PostgreSQL none while it replays
    // changes as a replica does.
    QStringList statements{QStringLiteral("UPDATE items SET id = %1 WHERE id = %2"),
                           QStringLiteral("UPDATE item_flags SET item_id = %1 WHERE item_id = %2"),
                           QStringLiteral("UPDATE item_tags SET item_id = %1 WHERE item_id = %2"),
                           QStringLiteral("UPDATE contact_emails SET item_id = %1 WHERE item_id = %2"),
                           QStringLiteral("COMMIT")};
    // Each prepend goes to the front, so the final order is BEGIN, the setting, the updates,
    // COMMIT. SET LOCAL works only inside a transaction and ends with it, leaving later work with
    // the usual checks. "SELECT 1" merely fills the same place on SQLite.
    statements.prepend(store.isPostgreSql() ? QStringLiteral("SET LOCAL session_replication_role = replica") : QStringLiteral("SELECT 1"));
    statements.prepend(QStringLiteral("BEGIN"));
    bool renumbered = true;
    for (const QString &statement : std::as_const(statements)) {
        // With id 1 and item 8 the first update becomes "UPDATE items SET id = 1 WHERE id = 8";
        // statements without markers stay as they are. After the first failure the && skips the
        // rest, COMMIT included, so a partial renumbering is never committed.
        renumbered = renumbered && store.exec(statement.arg(id).arg(item.id()));
    }
    if (!renumbered) {
        QTest::qFail("cannot renumber an item in the store", __FILE__, __LINE__);
        return Corvane::Item();
    }
    // A copy of the caller's item with only the ID changed; nothing is read back from the store.
    Corvane::Item renumberedItem = item;
    renumberedItem.setId(id);
    return renumberedItem;
}

bool StoreFixture::moveToResource(qint64 id, const QString &resource)
{
    std::optional<QSqlQuery> query = storeStatement(QStringLiteral("UPDATE collections SET resource = ? WHERE id = ?"));
    if (!query) {
        return false;
    }
    query->addBindValue(resource);
    query->addBindValue(id);
    // An UPDATE that matches no row still succeeds, so the row count is what catches an ID that no
    // collection has.
    if (!query->exec() || query->numRowsAffected() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("cannot move collection %1 to the resource %2").arg(id).arg(resource)), __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool StoreFixture::refuseItemChanges()
{
    const bool onPostgreSql = TestStore::onPostgreSql();
    // Run as it is, not prepared: a block of PL/pgSQL cannot be.
    Corvane::Internal::Status status;
    Corvane::Internal::Store *store = Corvane::Internal::Store::instance(&status);
    if (!store) {
        QTest::qFail("cannot open the store", __FILE__, __LINE__);
        return false;
    }
    QSqlQuery query(store->database());
    // The trigger stays in the store after this returns, and a second call on the same store fails
    // because the name is taken. It fires for updates of existing rows only, so items can still be
    // added and deleted. The DO block lets PostgreSQL create the function and its trigger in one
    // statement, with $do$ and $f$ as distinct quotes so that one body can sit inside the other.
    const QString statement =
        onPostgreSql ? QStringLiteral("DO $do$ BEGIN"
                                      " CREATE FUNCTION refuse_item_changes() RETURNS trigger LANGUAGE plpgsql AS"
                                      " $f$ BEGIN RAISE EXCEPTION 'item changes are refused'; END $f$;"
                                      " CREATE TRIGGER refuse_item_changes BEFORE UPDATE ON items FOR EACH ROW EXECUTE FUNCTION refuse_item_changes();"
                                      " END $do$")
                     : QStringLiteral("CREATE TRIGGER refuse_item_changes BEFORE UPDATE ON items BEGIN SELECT RAISE(ABORT, 'item changes are refused'); END");
    if (!query.exec(statement)) {
        QTest::qFail("cannot make the store refuse item changes", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void StoreFixture::continueIdsFrom(qint64 next)
{
    std::optional<QSqlQuery> query = storeStatement(QStringLiteral("UPDATE sequences SET next_value = ? WHERE name = 'entity_ids'"));
    if (!query) {
        return;
    }
    query->addBindValue(next);
    // No row changes when the sequence has no entry yet, and that counts as a failure too. The
    // value is not compared with IDs already in use, so choosing a free one is up to the caller.
    if (!query->exec() || query->numRowsAffected() != 1) {
        QTest::qFail("cannot set the next ID in the store file", __FILE__, __LINE__);
    }
}

void StoreFixture::addAgent(const QString &identifier, const QString &name, bool online, const QString &statusMessage)
{
    // The store and its schema are made on first use.
    Corvane::AgentManager::self()->instances();
    std::optional<QSqlQuery> query =
        storeStatement(QStringLiteral("INSERT INTO agents (identifier, name, type, online, status, status_message) VALUES (?, ?, ?, ?, ?, ?)"));
    if (!query) {
        return;
    }
    query->addBindValue(identifier);
    query->addBindValue(name);
    query->addBindValue(QStringLiteral("test_agent"));
    query->addBindValue(online ? 1 : 0);
    // The status is Idle even for an agent that is recorded as offline; only `online` and the
    // message vary between agents.
    query->addBindValue(int(Corvane::AgentInstance::Idle));
    query->addBindValue(statusMessage);
    if (!query->exec()) {
        QTest::qFail("cannot record an agent in the store file", __FILE__, __LINE__);
    }
}

Corvane::CollectionList StoreFixture::subCollections(const Corvane::Collection &parent)
{
    // Direct children only: StoreSnapshot::addSubtree() descends by calling this again for each
    // child, and builds every path from the level it is at.
    auto *job = new Corvane::CollectionFetchJob(parent, Corvane::CollectionFetchJob::FirstLevel);
    // No filter, so that a snapshot covers every child and not just those that a listing would
    // show.
    job->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    if (!succeeded(job, "listing collections")) {
        return {};
    }
    Corvane::CollectionList collections = job->collections();
    std::sort(collections.begin(), collections.end());
    return collections;
}

Corvane::ItemList StoreFixture::itemsIn(const Corvane::Collection &collection)
{
    auto *job = new Corvane::ItemFetchJob(collection);
    // StoreSnapshot names each item by its payload, so the payload has to come with the item.
    job->fetchScope().fetchFullPayload();
    job->fetchScope().setFetchTags(true);
    if (!succeeded(job, "listing items")) {
        return {};
    }
    Corvane::ItemList items = job->items();
    // Sorted by ID so that the result does not depend on the order in which the job delivers the
    // items.
    std::sort(items.begin(), items.end(), [](const Corvane::Item &a, const Corvane::Item &b) {
        return a.id() < b.id();
    });
    return items;
}

Corvane::Collection StoreFixture::fetchCollection(qint64 id)
{
    auto *job = new Corvane::CollectionFetchJob(Corvane::Collection(id), Corvane::CollectionFetchJob::Base);
    // A job can succeed and still find nothing, and constFirst() needs a list that is not empty,
    // so both cases fail here.
    if (!job->exec() || job->collections().isEmpty()) {
        QTest::qFail(qPrintable(QLatin1String("fetching a collection: ") + job->errorString()), __FILE__, __LINE__);
        return Corvane::Collection();
    }
    return job->collections().constFirst();
}

// Returns the collection's attributes as "type=value in hex", in the collection's order.
QStringList StoreFixture::storedAttributes(qint64 id)
{
    QStringList attributes;
    for (const Corvane::Attribute *attribute : fetchCollection(id).attributes()) {
        // The type stays readable and only the value is in hex: type "color" with value "ab" gives
        // "color=6162".
        attributes.append(QString::fromLatin1(attribute->type() + '=' + attribute->serialized().toHex()));
    }
    return attributes;
}

// Gives the collection exactly these attributes, type to value.
void StoreFixture::setAttributes(qint64 id, const QList<std::pair<QByteArray, QByteArray>> &attributes)
{
    Corvane::Collection collection = fetchCollection(id);
    // Everything present is removed first, so attributes missing from the list do not survive.
    // Starting from the fetched collection leaves its other properties as they were stored.
    for (const Corvane::Attribute *attribute : collection.attributes()) {
        collection.removeAttribute(attribute->type());
    }
    for (const auto &[type, value] : attributes) {
        collection.addAttribute(new Corvane::RawAttribute(type, value));
    }
    auto *job = new Corvane::CollectionModifyJob(collection);
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("setting attributes: ") + job->errorString()), __FILE__, __LINE__);
    }
}

// Returns the stored tags as "<id> <name>", by ID.
QStringList StoreFixture::storedTags()
{
    auto *job = new Corvane::TagFetchJob;
    if (!job->exec()) {
        QTest::qFail(qPrintable(job->errorString()), __FILE__, __LINE__);
        return {};
    }
    QStringList tags;
    // Nothing is sorted here: the tags keep the order in which the job returns them.
    for (const Corvane::Tag &tag : job->tags()) {
        tags.append(QString::number(tag.id()) + QLatin1Char(' ') + tag.name());
    }
    return tags;
}
