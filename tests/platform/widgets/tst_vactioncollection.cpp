// Actions known by name: adding, replacing, looking up, removing and taking, ownership,
// associated widgets, default shortcuts and the shortcuts the user chose, saved and read back.

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

// Covers two kinds of behaviour: what a collection does with the actions it holds, and the static
// shortcut functions, which also work on an action that is in no collection. The tests of saved
// shortcuts share one configuration file, which init() clears of shortcuts before each test and
// data row.
class TestVActionCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void lookups_data();
    void lookups();
    void replacingByName_data();
    void replacingByName();
    void removeDeletesTakeGivesBack();
    void deletedActionLeaves();
    void associatedWidgets();
    void defaultShortcuts_data();
    void defaultShortcuts();
    void customShortcutsWinOverDefaults_data();
    void customShortcutsWinOverDefaults();
    void actionWithoutDefaultsKeepsItsShortcutsAsDefaults();
    void savedShortcutsComeBack_data();
    void savedShortcutsComeBack();
    void savedShortcutsReachActionsAddedLater();
    void componentsKeepTheirOwnShortcuts();

private:
    // The configuration folder for the whole run. As a member it outlives the single tests, and it
    // is deleted from disk together with the test object.
    QTemporaryDir m_home;
};

namespace {

using Shortcuts = QList<QKeySequence>;

const QKeySequence ctrlA(Qt::CTRL | Qt::Key_A);
const QKeySequence ctrlB(Qt::CTRL | Qt::Key_B);
const QKeySequence f5(Qt::Key_F5);

// The file the default configuration is kept in, as the application saved it.
QString savedFile()
{
    // Reads the variable at the time of the call, so the path is right once initTestCase() has set
    // it.
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u'/' + QCoreApplication::applicationName() + u"rc"_s;
}

} // namespace

void TestVActionCollection::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Has to happen before the first configuration is opened in init(), so that the tests write to
    // the temporary folder and not to the settings of whoever runs them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
}

void TestVActionCollection::init()
{
    // Each test starts without saved shortcuts.
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    config->deleteGroup(u"Shortcuts"_s);
    // The tests also read the file through a VConfig of their own, so the removal has to reach the
    // file and not just the shared object.
    config->sync();
}

void TestVActionCollection::lookups_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("lookup");
    // Position in `names` of the action that must be found, or -1 where the lookup must give null.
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
        // addAction() returns the action it was given, now named and, as it came without a parent,
        // owned by the collection.
        added.append(collection.addAction(name, new QAction));
        QCOMPARE(added.constLast()->objectName(), name);
        QCOMPARE(added.constLast()->parent(), &collection);
    }

    // The actions are listed in the order they were added.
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
    // The QPointer turns null when the action is deleted, which is how the end of the test tells
    // the two rows apart. With `otherOwner` as its parent the action is not the collection's to
    // delete.
    QPointer<QAction> previous = collection.addAction(u"a"_s, new QAction(previousOwned ? nullptr : &otherOwner));
    QAction *other = collection.addAction(u"b"_s, new QAction);

    QAction *replacement = collection.addAction(u"a"_s, new QAction);

    QCOMPARE(collection.action(u"a"_s), replacement);
    // The replacement goes to the end instead of taking the old place: a, b becomes b, a.
    QCOMPARE(collection.actions(), (QList<QAction *>{other, replacement}));
    QCOMPARE(previous.isNull(), previousOwned);
}

void TestVActionCollection::removeDeletesTakeGivesBack()
{
    VActionCollection collection;
    QPointer<QAction> removed = collection.addAction(u"removed"_s, new QAction);
    QAction *taken = collection.addAction(u"taken"_s, new QAction);

    // The deletion is immediate: the pointer is null on the next line, without an event loop
    // having run. Callers must not use an action after removing it.
    collection.removeAction(removed);
    QVERIFY(removed.isNull());

    // Taking an action hands its ownership to the caller, and its parent is cleared. The smart
    // pointer deletes it, as the collection no longer will.
    std::unique_ptr<QAction> owned(collection.takeAction(taken));
    QCOMPARE(owned.get(), taken);
    QCOMPARE(owned->parent(), nullptr);
    QCOMPARE(collection.count(), 0);
    // The action has left the collection by now, so taking it a second time gives null and leaves
    // the caller's ownership alone.
    QCOMPARE(collection.takeAction(owned.get()), nullptr);
}

void TestVActionCollection::deletedActionLeaves()
{
    QObject owner;
    VActionCollection collection;
    // An action that comes with a parent keeps it. Its owner may delete it at any time, and the
    // collection then has to drop it from both the list and the lookup by name.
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
    // Added after the widget was associated, and still expected on it: the association covers
    // actions already there and those that come later.
    QAction *late = collection.addAction(u"late"_s, new QAction);
    QCOMPARE(widget.actions(), (QList<QAction *>{early, late}));
    QCOMPARE(collection.associatedWidgets(), QList<QWidget *>{&widget});

    // Taking an action also takes it off the associated widgets, although the action itself lives
    // on.
    std::unique_ptr<QAction> taken(collection.takeAction(early));
    QCOMPARE(widget.actions(), QList<QAction *>{late});

    // Ends the association and takes the remaining action off the widget; the action stays in the
    // collection.
    collection.removeAssociatedWidget(&widget);
    QVERIFY(widget.actions().isEmpty());
    QVERIFY(collection.associatedWidgets().isEmpty());

    // A destroyed widget leaves the list by itself.
    auto shortLived = std::make_unique<QWidget>();
    collection.addAssociatedWidget(shortLived.get());
    // Destroys the widget without telling the collection first. A pointer left in the list would
    // dangle.
    shortLived.reset();
    QVERIFY(collection.associatedWidgets().isEmpty());
}

void TestVActionCollection::defaultShortcuts_data()
{
    QTest::addColumn<QList<QKeySequence>>("shortcuts");

    QTest::newRow("one") << QList<QKeySequence>{QKeySequence(Qt::Key_F9)};
    QTest::newRow("two") << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::ALT | Qt::Key_1)};
    // An empty list is a valid default: it has to clear the F1 that the test sets beforehand.
    QTest::newRow("none") << QList<QKeySequence>();
}

void TestVActionCollection::defaultShortcuts()
{
    QFETCH(QList<QKeySequence>, shortcuts);

    QAction action;
    // Nothing has been recorded for the action yet, which reads as an empty list.
    QCOMPARE(VActionCollection::defaultShortcuts(&action), QList<QKeySequence>());
    // Set directly on the action, so that the call below has something to replace.
    action.setShortcut(QKeySequence(Qt::Key_F1));

    VActionCollection::setDefaultShortcuts(&action, shortcuts);

    QCOMPARE(action.shortcuts(), shortcuts);
    QCOMPARE(VActionCollection::defaultShortcuts(&action), shortcuts);

    // Changing the shortcut later keeps the default.
    action.setShortcut(QKeySequence(Qt::Key_F2));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), shortcuts);

    // The single form replaces the whole recorded list, so after the row "two" one default is
    // left.
    VActionCollection::setDefaultShortcut(&action, QKeySequence(Qt::Key_F3));
    QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), QList<QKeySequence>{QKeySequence(Qt::Key_F3)});
}

void TestVActionCollection::customShortcutsWinOverDefaults_data()
{
    // The two calls may come in either order, for instance when saved settings are applied before
    // the program sets its defaults. Both orders must end in the same state.
    QTest::addColumn<bool>("defaultsFirst");

    QTest::newRow("defaults given before the user's choice") << true;
    QTest::newRow("defaults given after the user's choice") << false;
}

void TestVActionCollection::customShortcutsWinOverDefaults()
{
    QFETCH(bool, defaultsFirst);
    QAction action;

    if (defaultsFirst) {
        VActionCollection::setDefaultShortcut(&action, ctrlA);
    }
    VActionCollection::setCustomShortcuts(&action, {ctrlB});
    if (!defaultsFirst) {
        // The default is recorded but must not be applied, because the action already has a
        // shortcut the user chose.
        VActionCollection::setDefaultShortcut(&action, ctrlA);
    }

    QCOMPARE(action.shortcuts(), Shortcuts{ctrlB});
    QVERIFY(VActionCollection::hasCustomShortcuts(&action));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), Shortcuts{ctrlA});

    // Choosing the defaults makes the action follow its defaults again.
    VActionCollection::setCustomShortcuts(&action, {ctrlA});
    QVERIFY(!VActionCollection::hasCustomShortcuts(&action));
    // Tells following apart from a mere match: an action still held at Ctrl+A as the user's choice
    // would not move to F5.
    VActionCollection::setDefaultShortcut(&action, f5);
    QCOMPARE(action.shortcuts(), Shortcuts{f5});
}

void TestVActionCollection::actionWithoutDefaultsKeepsItsShortcutsAsDefaults()
{
    QAction action;
    action.setShortcut(f5);

    // No default was ever set, so the F5 in use at this moment is recorded as one before it is
    // replaced. The empty list is a choice in itself, no shortcut at all, and not a return to the
    // defaults.
    VActionCollection::setCustomShortcuts(&action, {});

    QVERIFY(action.shortcuts().isEmpty());
    QVERIFY(VActionCollection::hasCustomShortcuts(&action));
    QCOMPARE(VActionCollection::defaultShortcuts(&action), Shortcuts{f5});
}

void TestVActionCollection::savedShortcutsComeBack_data()
{
    QTest::addColumn<Shortcuts>("chosen");

    QTest::newRow("one") << Shortcuts{ctrlB};
    QTest::newRow("two") << Shortcuts{ctrlB, f5};
    // Having no shortcut has to be saved as an entry of its own. Without one, reading back would
    // leave the default Ctrl+A in place.
    QTest::newRow("cleared") << Shortcuts();
    // Both characters could be taken for separators where several shortcuts are written as one
    // text, so they must survive the round trip.
    QTest::newRow("with a comma and a semicolon") << Shortcuts{QKeySequence(Qt::CTRL | Qt::Key_Comma), QKeySequence(Qt::CTRL | Qt::Key_Semicolon)};
    // One shortcut made of two key presses; it must not come back as two shortcuts, which is what
    // the row "two" holds.
    QTest::newRow("two strokes") << Shortcuts{QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_S)};
}

void TestVActionCollection::savedShortcutsComeBack()
{
    QFETCH(Shortcuts, chosen);
    {
        // This collection and its actions are gone at the end of the block, so whatever the second
        // collection knows has come from the saved settings.
        VActionCollection collection;
        QAction *chosenAction = collection.addAction(u"chosen"_s, new QAction);
        QAction *untouched = collection.addAction(u"untouched"_s, new QAction);
        VActionCollection::setDefaultShortcut(chosenAction, ctrlA);
        VActionCollection::setDefaultShortcut(untouched, f5);
        VActionCollection::setCustomShortcuts(chosenAction, chosen);
        collection.writeSettings();
    }
    // Written to the file, and only for the action the user changed.
    VConfig file(savedFile());
    // The entries lie in a group inside "Shortcuts" that is named after the component. No
    // component name was set here, so it is the application's name.
    QVERIFY(file.group(u"Shortcuts"_s).group(QCoreApplication::applicationName()).hasKey(u"chosen"_s));
    QVERIFY(!file.group(u"Shortcuts"_s).group(QCoreApplication::applicationName()).hasKey(u"untouched"_s));

    VActionCollection collection;
    QAction *chosenAction = collection.addAction(u"chosen"_s, new QAction);
    QAction *untouched = collection.addAction(u"untouched"_s, new QAction);
    VActionCollection::setDefaultShortcut(chosenAction, ctrlA);
    VActionCollection::setDefaultShortcut(untouched, f5);
    // Called after the defaults were set, so the saved choice has to replace a shortcut that is
    // already in use.
    collection.readSettings();

    QCOMPARE(chosenAction->shortcuts(), chosen);
    QCOMPARE(untouched->shortcuts(), Shortcuts{f5});

    // Back at its defaults, the action's entry goes.
    VActionCollection::setCustomShortcuts(chosenAction, {ctrlA});
    // Ctrl+A equals the default, so the action no longer has a choice of its own and writing has
    // to delete the old entry, not just leave it out.
    collection.writeSettings();
    // Opened anew, because `file` above was read before this second writing.
    VConfig rewritten(savedFile());
    QVERIFY(!rewritten.group(u"Shortcuts"_s).group(QCoreApplication::applicationName()).hasKey(u"chosen"_s));
}

void TestVActionCollection::savedShortcutsReachActionsAddedLater()
{
    {
        VActionCollection collection;
        QAction *action = collection.addAction(u"later"_s, new QAction);
        VActionCollection::setCustomShortcuts(action, {ctrlB});
        collection.writeSettings();
    }
    VActionCollection collection;
    // The collection is still empty at this point, so the saved entry matches no action and has to
    // be available when one is added.
    collection.readSettings();

    // Added after reading, and given program defaults later still: the user's choice holds.
    QAction *action = collection.addAction(u"later"_s, new QAction);
    // There was no second readSettings(): adding the action under the saved name is what applies
    // the shortcut.
    QCOMPARE(action->shortcuts(), Shortcuts{ctrlB});
    VActionCollection::setDefaultShortcut(action, ctrlA);
    QCOMPARE(action->shortcuts(), Shortcuts{ctrlB});
}

void TestVActionCollection::componentsKeepTheirOwnShortcuts()
{
    VActionCollection first;
    // The name picks the group to save in, so it is set before anything is written or read.
    first.setComponentName(u"first"_s);
    VActionCollection second;
    second.setComponentName(u"second"_s);
    QAction *firstAction = first.addAction(u"same_name"_s, new QAction);
    QAction *secondAction = second.addAction(u"same_name"_s, new QAction);
    VActionCollection::setCustomShortcuts(firstAction, {ctrlB});
    first.writeSettings();

    // Read after `first` has written Ctrl+B under the same action name. If both used one group,
    // the second action would pick it up here.
    second.readSettings();

    QVERIFY(secondAction->shortcuts().isEmpty());
    QCOMPARE(first.configGroup().name(), u"first"_s);
    // Looked up in the file itself, to show that the component's group lies inside "Shortcuts" and
    // not at the top level.
    QVERIFY(VConfig(savedFile()).group(u"Shortcuts"_s).group(u"first"_s).hasKey(u"same_name"_s));
}

// Widgets are created in these tests, so they need a full application and not just a core one.
QTEST_MAIN(TestVActionCollection)
#include "tst_vactioncollection.moc"
