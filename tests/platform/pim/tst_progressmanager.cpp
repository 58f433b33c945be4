// The list of running operations and the items that stand for them.

#include <progressitem.h>
#include <progressmanager.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using VPIM::ProgressItem;
using VPIM::ProgressManager;

// Checks the life of a progress item from creation through progress changes to completion, and the
// signals that the item and the manager send on the way. The manager is a single shared object
// that creates the items and lists them until they complete, so cleanup completes whatever a test
// has left running. Signal spies are attached just before the step under test, which keeps the
// signals of earlier steps out of their counts.
class TestProgressManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void itemsAreKeptInOrder();
    void progress_data();
    void progress();
    void completionRemovesAndDeletes();
    void completingTwiceCountsOnce();
};

// The manager is process-wide: no test may leave running items to the next.
void TestProgressManager::cleanup()
{
    // Completing an item takes it off the manager's list, so the loop runs over a copy that stays
    // unchanged.
    const QList<ProgressItem *> items = ProgressManager::instance()->items();
    for (ProgressItem *item : items) {
        item->setComplete();
    }
    QCOMPARE(ProgressManager::instance()->items(), QList<ProgressItem *>());
}

void TestProgressManager::itemsAreKeptInOrder()
{
    ProgressManager *manager = ProgressManager::instance();
    QCOMPARE(manager, ProgressManager::instance());
    QSignalSpy changed(manager, &ProgressManager::itemsChanged);

    ProgressItem *first = manager->createProgressItem(u"Sending mail"_s);
    ProgressItem *second = manager->createProgressItem(u"Checking mail"_s);

    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    QCOMPARE(manager->items(), (QList<ProgressItem *>{first, second}));
    QCOMPARE(first->label(), u"Sending mail"_s);
    QCOMPARE(second->label(), u"Checking mail"_s);
    QCOMPARE(first->progress(), 0);
    QVERIFY(!first->isComplete());
    // One change is signalled for each item created.
    QCOMPARE(changed.count(), 2);
}

void TestProgressManager::progress_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("signalled");

    QTest::newRow("halfway") << 50 << 50 << true;
    QTest::newRow("done") << 100 << 100 << true;
    // Values are limited to 0 to 100: 150 is stored, and signalled, as 100.
    QTest::newRow("over") << 150 << 100 << true;
    // -5 is limited to 0, which the new item already has, so nothing changes and no signal is due.
    QTest::newRow("below") << -5 << 0 << false;
    QTest::newRow("unchanged") << 0 << 0 << false;
}

void TestProgressManager::progress()
{
    QFETCH(int, percent);
    QFETCH(int, expected);
    QFETCH(bool, signalled);
    ProgressItem *item = ProgressManager::instance()->createProgressItem(u"Indexing"_s);
    // Creating the item signals a change as well, so both spies are attached only afterwards.
    QSignalSpy itemSpy(item, &ProgressItem::progressChanged);
    QSignalSpy managerSpy(ProgressManager::instance(), &ProgressManager::itemsChanged);

    item->setProgress(percent);

    QCOMPARE(item->progress(), expected);
    QCOMPARE(itemSpy.count(), signalled ? 1 : 0);
    QCOMPARE(managerSpy.count(), signalled ? 1 : 0);
    if (signalled) {
        // The signal carries the limited value, not the one passed in.
        QCOMPARE(itemSpy.at(0).at(0).toInt(), expected);
    }
}

void TestProgressManager::completionRemovesAndDeletes()
{
    ProgressManager *manager = ProgressManager::instance();
    ProgressItem *staying = manager->createProgressItem(u"Syncing calendar"_s);
    // QPointer turns null when its object is deleted, which lets the end of this test observe the
    // deletion.
    QPointer<ProgressItem> leaving = manager->createProgressItem(u"Sending mail"_s);
    QSignalSpy completed(leaving.data(), &ProgressItem::completed);
    QSignalSpy changed(manager, &ProgressManager::itemsChanged);

    leaving->setComplete();

    QCOMPARE(completed.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager->items(), QList<ProgressItem *>{staying});
    // Still usable by its owner until control returns to the event loop.
    QVERIFY(leaving);
    QVERIFY(leaving->isComplete());
    // A completed item ignores new progress. It stays at 0, which also shows that completing does
    // not set it to 100.
    leaving->setProgress(70);
    QCOMPARE(leaving->progress(), 0);
    // The macro runs the event loop while it waits, and that is when the postponed deletion
    // happens.
    QTRY_VERIFY(!leaving);
}

void TestProgressManager::completingTwiceCountsOnce()
{
    ProgressItem *item = ProgressManager::instance()->createProgressItem(u"Importing"_s);
    QSignalSpy completed(item, &ProgressItem::completed);
    QSignalSpy changed(ProgressManager::instance(), &ProgressManager::itemsChanged);

    item->setComplete();
    // The pointer is still valid for this second call because deletion waits for the event loop.
    item->setComplete();

    QCOMPARE(completed.count(), 1);
    QCOMPARE(changed.count(), 1);
}

QTEST_GUILESS_MAIN(TestProgressManager)
#include "tst_progressmanager.moc"
