// The side pane's list: its view-mode menu and the settings behind it, which entry is
// current and what that tells the window, and drops handed to the plugins.

#include "sidepanetesting.h"

#include <prefs.h>
#include <sidepane/navigator.h>

#include <QAction>
#include <QDragMoveEvent>
#include <QLocale>
#include <QSignalSpy>

using SidePaneTesting::TestCore;
using SidePaneTesting::TestPlugin;
using Velmora::Navigator;
using Velmora::Prefs;

namespace {
// Positions of the menu entries in the navigator's action list (separators at 3 and 7).
enum MenuEntry { IconsOnly = 0, TextOnly = 1, IconsAndText = 2, BigIcons = 4, NormalIcons = 5, SmallIcons = 6, HideSideBar = 8 };

// Reads the identifiers from the view's own model, so the result is what the list shows after
// hiding and ordering, not the order in which plugins were added.
QStringList identifiersInOrder(const Navigator &navigator)
{
    QStringList identifiers;
    for (int row = 0; row < navigator.model()->rowCount(); ++row) {
        identifiers.append(navigator.model()->index(row, 0).data(Qt::UserRole).toString());
    }
    return identifiers;
}

// Without a current entry the index is invalid and its data converts to an empty string, so "none"
// compares as an empty identifier.
QString currentIdentifier(const Navigator &navigator)
{
    return navigator.currentIndex().data(Qt::UserRole).toString();
}

// The identifiers of the entries drawn in the selection's colour, as the user sees them.
QStringList drawnHighlighted(Navigator &navigator)
{
    // Painting the viewport into an image checks what is drawn, which the selection model alone
    // cannot tell: a stale highlight shows only here.
    const QImage drawn = navigator.viewport()->grab().toImage();
    const QColor highlight = navigator.palette().color(QPalette::Active, QPalette::Highlight);
    QStringList highlighted;
    for (int row = 0; row < navigator.model()->rowCount(); ++row) {
        const QModelIndex index = navigator.model()->index(row, 0);
        // An index not laid out, or scrolled out of view, gives an empty rectangle here. The loops
        // then do nothing and the comparison below is 0 > 0, so the entry counts as not
        // highlighted.
        const QRect rect = navigator.visualRect(index).intersected(drawn.rect());
        int pixels = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                pixels += drawn.pixelColor(x, y) == highlight;
            }
        }
        // More than a quarter is enough, because icon and text cover part of the background, while
        // a thin frame in the same colour stays below it. An entry of 200 by 40 has 8000 pixels
        // and needs more than 2000; a one-pixel frame around it has under 480.
        if (pixels > rect.width() * rect.height() / 4) {
            highlighted.append(index.data(Qt::UserRole).toString());
        }
    }
    return highlighted;
}
}

// Drives a navigator as the window and the user would. Tests add plugins to the core, pass its
// list to updatePlugins(), act through menu actions, mouse events, drags or showCurrentPlugin(),
// and read back the current entry, the selection, the settings or the pluginActivated signal.
// Tests that need entry positions first resize and show the navigator and wait until it is
// exposed.
class NavigatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void menu();
    void initialChecks_data();
    void initialChecks();
    void viewModeActions_data();
    void viewModeActions();
    void viewModeChangeKeepsOneEntrySelected();
    void updatePluginsShowsSideBarPluginsInOrder();
    void updatePluginsKeepsCurrent();
    void showCurrentPlugin();
    void showCurrentPluginUnknownChangesNothing();
    void disabledPluginCannotBecomeCurrent();
    void clickOnEmptySpaceKeepsSelection();
    void dragMove_data();
    void dragMove();
    void dropGoesToPluginUnderPointer();

private:
    std::unique_ptr<QTemporaryDir> m_configuration;
    // Made anew by init(), so plugins from one test do not reach the next.
    std::unique_ptr<TestCore> m_core;
};

void NavigatorTest::initTestCase()
{
    m_configuration = SidePaneTesting::isolateConfiguration();
    // menu() compares English texts, so the default locale is fixed here rather than taken from
    // the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Runs before each test and data row. Triggering a view mode writes the settings, so without this
// reset a row would start in the mode the last one chose; the data of viewModeActions() counts on
// 32 pixels with icons and text.
void NavigatorTest::init()
{
    m_core = std::make_unique<TestCore>();
    Prefs::setSidePaneIconSize(32);
    Prefs::setSidePaneShowIcons(true);
    Prefs::setSidePaneShowText(true);
}

// Other tests pick menu entries by position, so this one also guards the MenuEntry values: an
// entry added or moved in the menu means changing that enum as well.
void NavigatorTest::menu()
{
    Navigator navigator;
    const QList<QAction *> actions = navigator.actions();
    QStringList texts;
    for (const QAction *action : actions) {
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // The doubled ampersand is how an action's text writes a plain one; a single one would mark an
    // accelerator.
    QCOMPARE(texts,
             (QStringList{QStringLiteral("Show Icons Only"), QStringLiteral("Show Text Only"), QStringLiteral("Show Icons && Text"), QStringLiteral("-"),
                          QStringLiteral("Big Icons"), QStringLiteral("Normal Icons"), QStringLiteral("Small Icons"), QStringLiteral("-"),
                          QStringLiteral("Hide Sidebar")}));
    // With this policy Qt builds the context menu from the widget's own actions, so the list
    // checked above is the menu.
    QCOMPARE(navigator.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(actions.at(BigIcons)->statusTip(), QStringLiteral("Show large size sidebar icons"));
    // An action without a tool tip of its own reports its text, so this shows that one was set.
    QCOMPARE(actions.at(BigIcons)->toolTip(), QStringLiteral("Show large size sidebar icons"));
    QVERIFY(actions.at(HideSideBar)->isCheckable());
    QVERIFY(!actions.at(HideSideBar)->isChecked());
}

void NavigatorTest::initialChecks_data()
{
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<bool>("showIcons");
    QTest::addColumn<bool>("showText");
    // Positions in ascending order, as the loop in initialChecks() collects them: {IconsAndText,
    // NormalIcons} is {2, 5}.
    QTest::addColumn<QList<int>>("checkedEntries");

    QTest::newRow("both, normal") << 32 << true << true << QList<int>{IconsAndText, NormalIcons};
    QTest::newRow("icons, big") << 48 << true << false << QList<int>{IconsOnly, BigIcons};
    QTest::newRow("text, small") << 22 << false << true << QList<int>{TextOnly, SmallIcons};
    // Neither icons nor text matches no mode, and an unknown size no size.
    QTest::newRow("neither, odd size") << 40 << false << false << QList<int>{};
}

void NavigatorTest::initialChecks()
{
    QFETCH(int, iconSize);
    QFETCH(bool, showIcons);
    QFETCH(bool, showText);
    QFETCH(QList<int>, checkedEntries);

    Prefs::setSidePaneIconSize(iconSize);
    Prefs::setSidePaneShowIcons(showIcons);
    Prefs::setSidePaneShowText(showText);
    Navigator navigator;

    QList<int> checked;
    const QList<QAction *> actions = navigator.actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i)->isChecked()) {
            checked.append(i);
        }
    }
    QCOMPARE(checked, checkedEntries);
    // The settings are taken as they are, even when no entry matches: a size of 40 stays 40 and is
    // not moved to the nearest known one.
    QCOMPARE(navigator.iconSize(), iconSize);
    QCOMPARE(navigator.showIcons(), showIcons);
    QCOMPARE(navigator.showText(), showText);
}

void NavigatorTest::viewModeActions_data()
{
    QTest::addColumn<int>("entry");
    // The view mode and the icon size are separate choices: the first three rows keep 32 pixels,
    // the last three keep icons and text.
    QTest::addColumn<int>("expectedIconSize");
    QTest::addColumn<bool>("expectedShowIcons");
    QTest::addColumn<bool>("expectedShowText");

    // From icons and text at normal size.
    QTest::newRow("icons only") << int(IconsOnly) << 32 << true << false;
    QTest::newRow("text only") << int(TextOnly) << 32 << false << true;
    // Triggering a checked action normally unchecks it; in an exclusive group it stays checked,
    // and the mode must stay as well.
    QTest::newRow("already checked icons and text") << int(IconsAndText) << 32 << true << true;
    QTest::newRow("big icons") << int(BigIcons) << 48 << true << true;
    QTest::newRow("already checked normal icons") << int(NormalIcons) << 32 << true << true;
    QTest::newRow("small icons") << int(SmallIcons) << 22 << true << true;
}

void NavigatorTest::viewModeActions()
{
    QFETCH(int, entry);
    QFETCH(int, expectedIconSize);
    QFETCH(bool, expectedShowIcons);
    QFETCH(bool, expectedShowText);

    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    Navigator navigator;
    navigator.updatePlugins(m_core->plugins);
    QAction *action = navigator.actions().at(entry);
    action->trigger();

    // The groups are exclusive: the triggered entry is checked, also when it already was.
    QVERIFY(action->isChecked());
    QCOMPARE(navigator.iconSize(), expectedIconSize);
    QCOMPARE(navigator.showIcons(), expectedShowIcons);
    QCOMPARE(navigator.showText(), expectedShowText);
    // The choice is written to the settings as well, where the next navigator reads it when it is
    // built.
    QCOMPARE(Prefs::sidePaneIconSize(), expectedIconSize);
    QCOMPARE(Prefs::sidePaneShowIcons(), expectedShowIcons);
    QCOMPARE(Prefs::sidePaneShowText(), expectedShowText);
    // The entries show what the new mode asks for.
    const QModelIndex index = navigator.model()->index(0, 0);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), expectedShowText ? mail->title() : QString());
    QCOMPARE(index.data(Qt::DecorationRole).isValid(), expectedShowIcons);
}

// A new view mode lays the entries out anew; the entry that was current still is, and the
// next one chosen, by a click or by the window, is then the only one selected.
void NavigatorTest::viewModeChangeKeepsOneEntrySelected()
{
    // The third argument decides the order in the list, so mail, notes and tasks are rows 0, 1 and
    // 2 below.
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2);
    m_core->addPlugin(QStringLiteral("tasks"), QStringLiteral("Tasks"), 3);
    Navigator navigator;
    navigator.resize(200, 400);
    navigator.updatePlugins(m_core->plugins);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    navigator.showCurrentPlugin(QStringLiteral("mail"));

    navigator.actions().at(IconsOnly)->trigger();
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("mail"));
    // Comparing the whole list catches an entry that stayed selected beside the current one.
    QCOMPARE(navigator.selectionModel()->selectedIndexes(), QModelIndexList{navigator.currentIndex()});
    // The new layout and the repaint may come later through the event loop, so the check is
    // retried.
    QTRY_COMPARE(drawnHighlighted(navigator), QStringList{QStringLiteral("mail")});

    // The click needs the position in the new layout, so wait until the entry has one.
    QTRY_VERIFY(navigator.visualRect(navigator.model()->index(1, 0)).isValid());
    QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {}, navigator.visualRect(navigator.model()->index(1, 0)).center());
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("notes"));
    QCOMPARE(navigator.selectionModel()->selectedIndexes(), QModelIndexList{navigator.currentIndex()});
    QCOMPARE(drawnHighlighted(navigator), QStringList{QStringLiteral("notes")});

    // The menu comes with a right click, here on another entry than the current one.
    const QPoint onTasks = navigator.visualRect(navigator.model()->index(2, 0)).center();
    QTest::mousePress(navigator.viewport(), Qt::RightButton, {}, onTasks);
    QTest::mouseRelease(navigator.viewport(), Qt::RightButton, {}, onTasks);
    navigator.actions().at(TextOnly)->trigger();
    // The test leaves open whether the right click moved the current entry; what counts is that
    // exactly the current one is highlighted.
    QTRY_COMPARE(drawnHighlighted(navigator), QStringList{currentIdentifier(navigator)});
    navigator.showCurrentPlugin(QStringLiteral("tasks"));
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("tasks"));
    QCOMPARE(navigator.selectionModel()->selectedIndexes(), QModelIndexList{navigator.currentIndex()});
    QTRY_COMPARE(drawnHighlighted(navigator), QStringList{QStringLiteral("tasks")});
}

void NavigatorTest::updatePluginsShowsSideBarPluginsInOrder()
{
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 3);
    // Its order of 1 would put it first, so a missing filter would show at once.
    m_core->addPlugin(QStringLiteral("summary"), QStringLiteral("Summary"), 1)->setShowInSideBar(false);
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 2);
    // Same order value as mail but added later: the expected result has contacts first, so ties do
    // not follow the order of adding.
    m_core->addPlugin(QStringLiteral("contacts"), QStringLiteral("Contacts"), 2);
    Navigator navigator;
    navigator.updatePlugins(m_core->plugins);

    QCOMPARE(identifiersInOrder(navigator), (QStringList{QStringLiteral("contacts"), QStringLiteral("mail"), QStringLiteral("notes")}));
}

void NavigatorTest::updatePluginsKeepsCurrent()
{
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 2);
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 3);
    Navigator navigator;
    navigator.updatePlugins(m_core->plugins);
    navigator.showCurrentPlugin(QStringLiteral("notes"));

    // A plugin that comes before it shifts the current entry's row.
    m_core->addPlugin(QStringLiteral("contacts"), QStringLiteral("Contacts"), 1);
    // The model drops all its rows and inserts new ones, which takes the current index with them,
    // so the navigator has to find the plugin again. Contacts goes to row 0, mail to 1, and notes
    // moves from 1 to 2.
    navigator.updatePlugins(m_core->plugins);

    QCOMPARE(currentIdentifier(navigator), QStringLiteral("notes"));
    QCOMPARE(navigator.currentIndex().row(), 2);
    // Current and selected are separate states in Qt, so restoring the first does not prove the
    // second.
    QVERIFY(navigator.selectionModel()->isSelected(navigator.currentIndex()));
}

void NavigatorTest::showCurrentPlugin()
{
    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    TestPlugin *notes = m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2);
    Navigator navigator;
    navigator.updatePlugins(m_core->plugins);
    // The spy is made after the list is filled, so only activations caused by showCurrentPlugin()
    // are counted.
    QSignalSpy activated(&navigator, &Navigator::pluginActivated);

    navigator.showCurrentPlugin(QStringLiteral("notes"));
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("notes"));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<VelmoraInterface::Plugin *>(), notes);

    // The window passes the plugin it just selected back; that must not start another round.
    navigator.showCurrentPlugin(QStringLiteral("notes"));
    QCOMPARE(activated.count(), 1);

    navigator.showCurrentPlugin(QStringLiteral("mail"));
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(0).value<VelmoraInterface::Plugin *>(), mail);
    QCOMPARE(navigator.selectionModel()->selectedIndexes(), QModelIndexList{navigator.currentIndex()});
}

void NavigatorTest::showCurrentPluginUnknownChangesNothing()
{
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    Navigator navigator;
    navigator.updatePlugins(m_core->plugins);
    navigator.showCurrentPlugin(QStringLiteral("mail"));
    QSignalSpy activated(&navigator, &Navigator::pluginActivated);

    navigator.showCurrentPlugin(QStringLiteral("calendar"));
    // An empty identifier is treated like an unknown one: it does not clear the current entry.
    navigator.showCurrentPlugin(QString());

    QCOMPARE(currentIdentifier(navigator), QStringLiteral("mail"));
    QCOMPARE(activated.count(), 0);
}

void NavigatorTest::disabledPluginCannotBecomeCurrent()
{
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2)->setDisabled(true);
    Navigator navigator;
    navigator.resize(200, 400);
    navigator.updatePlugins(m_core->plugins);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    navigator.showCurrentPlugin(QStringLiteral("mail"));
    QSignalSpy activated(&navigator, &Navigator::pluginActivated);

    const QRect disabledEntry = navigator.visualRect(navigator.model()->index(1, 0));
    // A disabled entry still takes its place in the list. Without a valid position the click would
    // miss it and the test would prove nothing.
    QVERIFY(disabledEntry.isValid());
    QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {}, disabledEntry.center());
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("mail"));

    // Even when the index is moved there directly, nobody is told to select the plugin.
    navigator.setCurrentIndex(navigator.model()->index(1, 0));
    QCOMPARE(activated.count(), 0);
}

void NavigatorTest::clickOnEmptySpaceKeepsSelection()
{
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    Navigator navigator;
    navigator.resize(200, 400);
    navigator.updatePlugins(m_core->plugins);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    navigator.showCurrentPlugin(QStringLiteral("mail"));
    QSignalSpy activated(&navigator, &Navigator::pluginActivated);

    // One entry at the top leaves the bottom of the 400 pixel high view empty; five pixels above
    // the edge is clear of it.
    const QPoint belowEntries(navigator.viewport()->width() / 2, navigator.viewport()->height() - 5);
    QVERIFY(!navigator.indexAt(belowEntries).isValid());
    QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {}, belowEntries);

    QCOMPARE(navigator.selectionModel()->selectedIndexes(), QModelIndexList{navigator.model()->index(0, 0)});
    QCOMPARE(currentIdentifier(navigator), QStringLiteral("mail"));
    QCOMPARE(activated.count(), 0);
}

void NavigatorTest::dragMove_data()
{
    QTest::addColumn<bool>("onEntry");
    QTest::addColumn<bool>("pluginDisabled");
    // The drag offers a URL list in each row, so a plugin set to take another format is the one
    // that refuses.
    QTest::addColumn<QString>("acceptedFormat");
    QTest::addColumn<bool>("accepted");
    // Tells a refusal by the plugin from one by the navigator, which look the same in the accepted
    // flag.
    QTest::addColumn<bool>("pluginAsked");

    const QString uriList = QStringLiteral("text/uri-list");
    QTest::newRow("plugin accepts") << true << false << uriList << true << true;
    QTest::newRow("plugin refuses") << true << false << QStringLiteral("text/calendar") << false << true;
    QTest::newRow("disabled plugin") << true << true << uriList << false << false;
    QTest::newRow("below the entries") << false << false << uriList << false << false;
}

void NavigatorTest::dragMove()
{
    QFETCH(bool, onEntry);
    QFETCH(bool, pluginDisabled);
    QFETCH(QString, acceptedFormat);
    QFETCH(bool, accepted);
    QFETCH(bool, pluginAsked);

    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    mail->acceptedFormat = acceptedFormat;
    mail->setDisabled(pluginDisabled);
    Navigator navigator;
    navigator.resize(200, 400);
    navigator.updatePlugins(m_core->plugins);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));

    // The events hold only a pointer to the data, so it has to outlive them.
    QMimeData mimeData;
    mimeData.setUrls({QUrl(QStringLiteral("file:///tmp/message.eml"))});
    const QPoint position = onEntry ? navigator.visualRect(navigator.model()->index(0, 0)).center()
                                    : QPoint(navigator.viewport()->width() / 2, navigator.viewport()->height() - 5);
    // Moves reach only the widget that took the drag when it entered.
    QDragEnterEvent enter(position, Qt::CopyAction, &mimeData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(navigator.viewport(), &enter);
    // Entering is accepted on all rows, even over a disabled plugin or empty space; the decision
    // is made per move, as the pointer may still reach an entry that accepts.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(position, Qt::CopyAction, &mimeData, Qt::LeftButton, {});
    // Start accepted, so that a missing decision shows.
    move.setAccepted(true);
    QCoreApplication::sendEvent(navigator.viewport(), &move);

    QCOMPARE(move.isAccepted(), accepted);
    QCOMPARE(mail->dropQueries > 0, pluginAsked);
}

void NavigatorTest::dropGoesToPluginUnderPointer()
{
    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    TestPlugin *notes = m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2);
    Navigator navigator;
    navigator.resize(200, 400);
    navigator.updatePlugins(m_core->plugins);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));

    QMimeData mimeData;
    mimeData.setText(QStringLiteral("a note"));
    // A drop reaches only the widget that took the drag when it entered.
    const QPoint entryPosition = navigator.visualRect(navigator.model()->index(0, 0)).center();
    // The drag enters over mail but is dropped on notes, so a navigator that remembered the entry
    // it came in on would pick the wrong plugin.
    QDragEnterEvent enter(entryPosition, Qt::CopyAction, &mimeData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(navigator.viewport(), &enter);
    QDropEvent drop(QPointF(navigator.visualRect(navigator.model()->index(1, 0)).center()), Qt::CopyAction, &mimeData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(navigator.viewport(), &drop);
    QCOMPARE(notes->dropCount, 1);
    // The plugin gets the very event, not a copy. The pointer is good only while this function
    // runs.
    QCOMPARE(notes->lastDrop, &drop);
    QCOMPARE(mail->dropCount, 0);

    // A drop that proposes to do nothing reaches no plugin.
    QDropEvent ignored(QPointF(navigator.visualRect(navigator.model()->index(0, 0)).center()), Qt::IgnoreAction, &mimeData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(navigator.viewport(), &ignored);
    // The ignored drop is aimed at row 0, where mail would have been the receiver, so its count is
    // the one to check.
    QCOMPARE(mail->dropCount, 0);
}

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
