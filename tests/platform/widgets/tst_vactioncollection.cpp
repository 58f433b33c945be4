// Actions known by name: adding, replacing, looking up, removing and taking, ownership,
// associated widgets and default shortcuts.

#include <vactioncollection.h>

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

class TestVActionCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookups_data();
    void lookups();
    void replacingByName_data();
    void replacingByName();
    void removeDeletesTakeGivesBack();
    void deletedActionLeaves();
    void associatedWidgets();
    void defaultShortcuts_data();
    void defaultShortcuts();
};

void TestVActionCollection::lookups_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("expectedIndex");

    const QStringList names{u"file_quit"_s, u"action_new"_s, u"fullscreen"_s};
    QTest::newRow("first") << names << u"file_quit"_s << 0;
    QTest::newRow("last") << names << u"fullscreen"_s << 2;
    QTest::newRow("unknown") << names << u"file_open"_s << -1;
    QTest::newRow("case matters") << names << u"File_Quit"_s << -1;
    QTest::newRow("empty name") << names << QString() << -1;
    QTest::newRow("empty collection") << QStringList() << u"file_quit"_s << -1;
}

void TestVActionCollection::lookups()
{
    QFETCH(QStringList, names);
    QFETCH(QString, lookup);
    QFETCH(int, expectedIndex);

    VActionCollection collection;
    QList<QAction *> added;
    for (const QString &name : names) {
        added.append(collection.addAction(name, new QAction));
        QCOMPARE(added.constLast()->objectName(), name);
        QCOMPARE(added.constLast()->parent(), &collection);
    }

    QCOMPARE(collection.actions(), added);
    QCOMPARE(collection.count(), names.size());
    QCOMPARE(collection.action(lookup), expectedIndex < 0 ? nullptr : added.at(expectedIndex));
}

void TestVActionCollection::replacingByName_data()
{
    QTest::addColumn<bool>("previousOwned");

    QTest::newRow("owned previous action is deleted") << true;
    QTest::newRow("previous action of another owner survives") << false;
}

void TestVActionCollection::replacingByName()
{
    QFETCH(bool, previousOwned);

    QObject otherOwner;
    VActionCollection collection;
    QPointer<QAction> previous = collection.addAction(u"a"_s, new QAction(previousOwned ? nullptr : &otherOwner));
    QAction *other = collection.addAction(u"b"_s, new QAction);

    QAction *replacement = collection.addAction(u"a"_s, new QAction);

    QCOMPARE(collection.action(u"a"_s), replacement);
    QCOMPARE(collection.actions(), (QList<QAction *>{other, replacement}));
    QCOMPARE(previous.isNull(), previousOwned);
}

void TestVActionCollection::removeDeletesTakeGivesBack()
{
    VActionCollection collection;
    QPointer<QAction> removed = collection.addAction(u"removed"_s, new QAction);
    QAction *taken = collection.addAction(u"taken"_s, new QAction);

    collection.removeAction(removed);
    QVERIFY(removed.isNull());

    std::unique_ptr<QAction> owned(collection.takeAction(taken));
    QCOMPARE(owned.get(), taken);
    QCOMPARE(owned->parent(), nullptr);
    QCOMPARE(collection.count(), 0);
    QCOMPARE(collection.takeAction(owned.get()), nullptr);
}

void TestVActionCollection::deletedActionLeaves()
{
    QObject owner;
    VActionCollection collection;
    auto *external = new QAction(&owner);
    collection.addAction(u"external"_s, external);
    QCOMPARE(external->parent(), &owner);

    delete external;

    QCOMPARE(collection.count(), 0);
    QCOMPARE(collection.action(u"external"_s), nullptr);
}

void TestVActionCollection::associatedWidgets()
{
    VActionCollection collection;
    QAction *early = collection.addAction(u"early"_s, new QAction);
    QWidget widget;

    collection.addAssociatedWidget(&widget);
    QAction *late = collection.addAction(u"late"_s, new QAction);
    QCOMPARE(widget.actions(), (QList<QAction *>{early, late}));
    QCOMPARE(collection.associatedWidgets(), QList<QWidget *>{&widget});

    std::unique_ptr<QAction> taken(collection.takeAction(early));
    QCOMPARE(widget.actions(), QList<QAction *>{late});

    collection.removeAssociatedWidget(&widget);
    QVERIFY(widget.actions().isEmpty());
    QVERIFY(collection.associatedWidgets().isEmpty());

    // A destroyed widget leaves the list by itself.
    auto shortLived = std::make_unique<QWidget>();
    collection.addAssociatedWidget(shortLived.get());
    shortLived.reset();
    QVERIFY(collection.associatedWidgets().isEmpty());
}

void TestVActionCollection::defaultShortcuts_data()
{
    QTest::addColumn<QList<QKeySequence>>("shortcuts");

    QTest::newRow("one") << QList<QKeySequence>{QKeySequence(Qt::Key_F9)};
    QTest::newRow("two") << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::ALT | Qt::Key_1)};
    QTest::newRow("none") << QList<QKeySequence>();
}

void TestVActionCollection::defaultShortcuts()
{
    QFETCH(QList<QKeySequence>, shortcuts);

    QAction action;
    QCOMPARE(VActionCollection::defaultShortcuts(&action), QList<QKeySequence>());
    action.setShortcut(QKeySequence(Qt::Key_F1));

    VActionCollection::setDefaultShortcuts(&action, shortcuts);

    QCOMPARE(action.shortcuts(), shortcuts);
    QCOMPARE(VActionCollection::defaultShortcuts(&action), shortcuts);

    // Changing the shortcut later keeps the default.
    action.setShortcut(QKeySequence(Qt::Key_F2));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), shortcuts);

    VActionCollection::setDefaultShortcut(&action, QKeySequence(Qt::Key_F3));
    QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), QList<QKeySequence>{QKeySequence(Qt::Key_F3)});
}

QTEST_MAIN(TestVActionCollection)
#include "tst_vactioncollection.moc"
