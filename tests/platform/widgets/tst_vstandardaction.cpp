// The standard actions: stable names, checkability, shortcuts, help texts, collection membership
// and what they are connected to.

#include <vstandardaction.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Counts the calls of its slots and remembers the last argument.
class Receiver : public QObject
{
public:
    // The connections use member pointers, so these functions can be targets although the class
    // has no Q_OBJECT macro.
    void trigger()
    {
        ++calls;
    }
    void toggle(bool on)
    {
        ++calls;
        lastValue = on;
    }

    int calls = 0;
    // Starts as false, so a check for false proves something only together with the call count.
    bool lastValue = false;
};

} // namespace

// Creates standard actions both through the general create() and through the functions that also
// connect a slot. The first tests compare properties with a table and look at the parent. The
// others trigger actions or change the window and count what arrives at a Receiver.
class TestVStandardAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardActions_data();
    void standardActions();
    void plainParent();
    void connectedSlots();
    void fullScreenFollowsWindow();
};

void TestVStandardAction::standardActions_data()
{
    QTest::addColumn<VStandardAction::StandardAction>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    // An empty sequence stands for an action without a shortcut.
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("quit") << VStandardAction::Quit << u"file_quit"_s << false << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("preferences") << VStandardAction::Preferences << u"options_configure"_s << false
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma);
    QTest::newRow("key bindings") << VStandardAction::KeyBindings << u"options_configure_keybinding"_s << false
                                  << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma);
    QTest::newRow("configure toolbars") << VStandardAction::ConfigureToolbars << u"options_configure_toolbars"_s << false << QKeySequence();
    QTest::newRow("full screen") << VStandardAction::FullScreen << u"fullscreen"_s << true << QKeySequence(Qt::Key_F11);
    QTest::newRow("show menu bar") << VStandardAction::ShowMenubar << u"options_show_menubar"_s << true << QKeySequence(Qt::CTRL | Qt::Key_M);
    QTest::newRow("show status bar") << VStandardAction::ShowStatusbar << u"options_show_statusbar"_s << true << QKeySequence();
    QTest::newRow("switch application language")
        << VStandardAction::SwitchApplicationLanguage << u"switch_application_language"_s << false << QKeySequence();
}

void TestVStandardAction::standardActions()
{
    QFETCH(VStandardAction::StandardAction, id);
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    QFETCH(QKeySequence, shortcut);

    VActionCollection collection;
    // The collection is passed as a plain parent argument, yet the action must also be registered
    // in it under its name, which the lookup below proves.
    QAction *action = VStandardAction::create(id, &collection);

    QCOMPARE(VStandardAction::name(id), name);
    QCOMPARE(VStandardAction::isCheckable(id), checkable);
    QCOMPARE(action->objectName(), name);
    QCOMPARE(collection.action(name), action);
    QCOMPARE(action->parent(), &collection);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->shortcut(), shortcut);
    // Without a shortcut the list must be empty. Putting the empty sequence in braces would give a
    // list of one entry instead.
    QCOMPARE(VActionCollection::defaultShortcuts(action), shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut});
    QVERIFY(!action->text().isEmpty());
    // Every standard action explains itself in the status bar and in its what's-this help.
    QVERIFY(!action->statusTip().isEmpty());
    QVERIFY(!action->whatsThis().isEmpty());
    // A leftover %1 would mean that a placeholder of the help text was never filled in.
    QVERIFY(!action->statusTip().contains(u"%1"_s));
}

void TestVStandardAction::plainParent()
{
    // A parent that is no collection has nowhere to register the action, but it still becomes the
    // parent and the name is still set.
    QObject parent;
    QAction *action = VStandardAction::create(VStandardAction::Quit, &parent);
    QCOMPARE(action->parent(), &parent);
    QCOMPARE(action->objectName(), u"file_quit"_s);
}

void TestVStandardAction::connectedSlots()
{
    Receiver receiver;
    VActionCollection collection;
    QAction *quit = VStandardAction::quit(&receiver, &Receiver::trigger, &collection);
    QAction *menubar = VStandardAction::showMenubar(&receiver, &Receiver::toggle, &collection);
    // The action starts checked, so the trigger below switches it off and the slot receives false.
    QVERIFY(menubar->isChecked());

    quit->trigger();
    QCOMPARE(receiver.calls, 1);

    menubar->trigger();
    QCOMPARE(receiver.calls, 2);
    QCOMPARE(receiver.lastValue, false);
    QVERIFY(!menubar->isChecked());

    // A toggle set from code reaches its slot too.
    menubar->setChecked(true);
    // setChecked() emits toggled() but not triggered(), so the count reaches 3 only if the slot
    // hangs on toggled().
    QCOMPARE(receiver.calls, 3);
    QCOMPARE(receiver.lastValue, true);
}

void TestVStandardAction::fullScreenFollowsWindow()
{
    QWidget window;
    Receiver receiver;
    VActionCollection collection;
    QAction *action = VStandardAction::fullScreen(&receiver, &Receiver::toggle, &window, &collection);
    // Kept to show later that the text changes in full screen and comes back afterwards.
    const QString normalText = action->text();
    QVERIFY(!action->isChecked());

    action->trigger();
    // The receiver only records the value and leaves the window alone, so the action is now
    // checked while the window is not yet in full screen.
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(receiver.lastValue, true);

    // The window changed by other means: the action follows without calling its slot again.
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    QVERIFY(action->isChecked());
    QVERIFY(action->text() != normalText);
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    QVERIFY(!action->isChecked());
    QCOMPARE(action->text(), normalText);
    // Still 1 after two changes of the window. This differs from the menu bar action above, where
    // a state set from code does call the slot.
    QCOMPARE(receiver.calls, 1);
}

QTEST_MAIN(TestVStandardAction)
#include "tst_vstandardaction.moc"
