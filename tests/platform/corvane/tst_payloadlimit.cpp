// Payloads too large for the store: refused whole, before anything of their item is written,
// and the store's limit left with room for the rest of a payload's row in SQLite. The limit is
// lowered for the refusals, so that no test writes gigabytes.

#include "storetestsupport.h"

#include <itemjobs.h>
#include <payloadlimit.h>
#include <storage/payloadcheck.h>

#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 lowLimit = 1000;

// The items of `collection`, each as "<payload size> <revision>", by ID.
QStringList itemsIn(const Collection &collection)
{
    auto *job = new ItemFetchJob(collection);
    job->fetchScope().fetchFullPayload();
    QStringList items;
    if (!job->exec()) {
        return {job->errorString()};
    }
    for (const Item &item : job->items()) {
        items.append(u"%1 %2"_s.arg(item.payloadData().size()).arg(item.revision()));
    }
    return items;
}

}

class PayloadLimitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
        m_folder = makeCollection(u"Folder"_s);
        QVERIFY(m_folder.isValid());
        Internal::PayloadCheck::setLimit(lowLimit);
    }
    void cleanup()
    {
        Internal::PayloadCheck::setLimit(maximumPayloadSize);
        m_store.reset();
    }

    void createAboveTheLimitIsRefused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("stored");
        QTest::newRow("at the limit") << lowLimit << true;
        QTest::newRow("one byte above") << lowLimit + 1 << false;
        QTest::newRow("far above") << 50 * lowLimit << false;
    }
    void createAboveTheLimitIsRefused()
    {
        QFETCH(qint64, size);
        QFETCH(bool, stored);
        Item item(u"application/octet-stream"_s);
        item.setPayloadFromData(QByteArray(size, 'x'));
        auto *job = new ItemCreateJob(item, m_folder);
        QCOMPARE(runJob(job), stored);
        if (stored) {
            QCOMPARE(itemsIn(m_folder), QStringList{u"%1 0"_s.arg(size)});
            return;
        }
        QCOMPARE(job->error(), int(Job::UserError));
        QCOMPARE(job->errorString(), u"A payload of %1 bytes is too large for the store, which takes at most 1000 bytes for one item"_s.arg(size));
        QCOMPARE(itemsIn(m_folder), QStringList());
    }

    void modifyAboveTheLimitChangesNothing()
    {
        const Item created = makeItem(m_folder, "the stored payload");
        Item item = fetchItem(created.id());
        item.setPayloadFromData(QByteArray(lowLimit + 1, 'x'));
        item.setFlag("\\Seen");
        auto *job = new ItemModifyJob(item);
        QVERIFY(!runJob(job));
        QCOMPARE(job->errorString(), u"A payload of 1001 bytes is too large for the store, which takes at most 1000 bytes for one item"_s);

        const Item stored = fetchItem(created.id());
        QCOMPARE(stored.payloadData(), QByteArray("the stored payload"));
        QCOMPARE(stored.size(), 18);
        QCOMPARE(stored.revision(), 0);
        QCOMPARE(stored.flags(), Item::Flags());
    }

    // SQLite refuses a row longer than its length limit, and the row of a payload holds more
    // than the payload. Shown at a small scale: the connection's limit lowered to the room the
    // store leaves above its own limit, plus the size of a small payload.
    void limitLeavesRoomForTheRestOfTheRow()
    {
        const Item created = makeItem(m_folder, "small");
        const Inspector inspector(m_store->location());
        QSqlQuery query = inspector.run(u"SELECT 1"_s);
        const QVariant handle = query.driver()->handle();
        QCOMPARE(handle.typeName(), "sqlite3*");
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());

        const qint64 sqliteLimit = sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1);
        QVERIFY(sqliteLimit > maximumPayloadSize);
        constexpr int payloadSize = 1000;
        sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, int(sqliteLimit - maximumPayloadSize + payloadSize));
        const QString payloadOfItem = u"(SELECT payload_id FROM items WHERE id = %1)"_s.arg(created.id());
        QVERIFY(inspector.exec(u"UPDATE payloads SET data = zeroblob(%1) WHERE id = %2"_s.arg(payloadSize).arg(payloadOfItem)));
        QCOMPARE(inspector.value(u"SELECT length(data) FROM payloads WHERE id = %1"_s.arg(payloadOfItem)).toInt(), payloadSize);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
    Collection m_folder;
};

QTEST_GUILESS_MAIN(PayloadLimitTest)
#include "tst_payloadlimit.moc"
