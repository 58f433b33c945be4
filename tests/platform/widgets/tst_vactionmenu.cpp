// An action with a menu: its actions, its place in menus and on toolbars, and the popup mode
// of its toolbar buttons.

#include <vactionmenu.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;

class TestVActionMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuContents();
    void inAMenuIsASubmenu();
    void toolBarButton_data();
    void toolBarButton();
};

void TestVActionMenu::menuContents()
{
    VActionMenu menu(QIcon(), u"New"_s, nullptr);
    QAction mail(u"Mail"_s);
    QAction contact(u"Contact"_s);
    QCOMPARE(menu.text(), u"New"_s);
    QVERIFY(menu.menu());
    QCOMPARE(menu.QAction::menu(), menu.menu());

    menu.addAction(&mail);
    menu.addSeparator();
    menu.addAction(&contact);
    QCOMPARE(menu.menu()->actions().size(), 3);
    QVERIFY(menu.menu()->actions().at(1)->isSeparator());

    menu.removeAction(&mail);
    QCOMPARE(menu.menu()->actions().size(), 2);
    QCOMPARE(menu.menu()->actions().constLast(), &contact);
}

void TestVActionMenu::inAMenuIsASubmenu()
{
    QMenu parent;
    VActionMenu action(u"New"_s, nullptr);
    parent.addAction(&action);
    QCOMPARE(parent.actions().constFirst()->menu(), action.menu());
}

void TestVActionMenu::toolBarButton_data()
{
    QTest::addColumn<bool>("setMode");
    QTest::addColumn<QToolButton::ToolButtonPopupMode>("mode");

    QTest::newRow("default") << false << QToolButton::DelayedPopup;
    QTest::newRow("menu button") << true << QToolButton::MenuButtonPopup;
    QTest::newRow("instant") << true << QToolButton::InstantPopup;
}

// Clicking the button triggers the action itself (for "New" the default item); its menu opens
// as the popup mode says.
void TestVActionMenu::toolBarButton()
{
    QFETCH(bool, setMode);
    QFETCH(QToolButton::ToolButtonPopupMode, mode);

    QToolBar toolBar;
    VActionMenu action(u"New"_s, nullptr);
    if (setMode) {
        action.setPopupMode(mode);
    }
    toolBar.addAction(&action);
    auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(&action));
    QVERIFY(button);
    QCOMPARE(button->popupMode(), mode);
    QCOMPARE(button->defaultAction(), &action);
    QCOMPARE(action.popupMode(), mode);

    // A mode changed later reaches the button already there.
    action.setPopupMode(QToolButton::InstantPopup);
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);

    // The button follows the toolbar's look.
    toolBar.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);

    action.setPopupMode(QToolButton::MenuButtonPopup);
    toolBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolBar));
    QSignalSpy triggered(&action, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, button->height() / 2));
    QCOMPARE(triggered.size(), 1);
}

QTEST_MAIN(TestVActionMenu)
#include "tst_vactionmenu.moc"
