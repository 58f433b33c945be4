/*
 * Wraps a privately owned QMenu in a widget action. Menus show the action as an ordinary entry
 * with a submenu, while createWidget builds a tool button for each toolbar the action is added to.
 * The chosen popup mode is kept in the action, so later buttons start with it and setPopupMode
 * updates the existing ones.
 */
#include "vactionmenu.h"

#include <QMenu>
#include <QToolBar>

VActionMenu::VActionMenu(QObject *parent)
    : QWidgetAction(parent)
    , m_menu(std::make_unique<QMenu>())
{
    setMenu(m_menu.get());
}

VActionMenu::VActionMenu(const QString &text, QObject *parent)
    : VActionMenu(parent)
{
    setText(text);
    m_menu->setTitle(text);
}

VActionMenu::VActionMenu(const QIcon &icon, const QString &text, QObject *parent)
    : VActionMenu(text, parent)
{
    setIcon(icon);
}

VActionMenu::~VActionMenu()
{
    // The menu's own action must not point at a menu that is about to go.
    setMenu(static_cast<QMenu *>(nullptr));
}

QMenu *VActionMenu::menu() const
{
    return m_menu.get();
}

void VActionMenu::addAction(QAction *action)
{
    // QMenu does not take ownership here; the action stays with its parent, and removeAction only
    // takes it off the menu.
    m_menu->addAction(action);
}

void VActionMenu::addSeparator()
{
    m_menu->addSeparator();
}

void VActionMenu::removeAction(QAction *action)
{
    m_menu->removeAction(action);
}

QToolButton::ToolButtonPopupMode VActionMenu::popupMode() const
{
    return m_popupMode;
}

void VActionMenu::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    m_popupMode = mode;
    for (QWidget *widget : createdWidgets()) {
        if (auto *button = qobject_cast<QToolButton *>(widget)) {
            button->setPopupMode(mode);
        }
    }
}

QWidget *VActionMenu::createWidget(QWidget *parent)
{
    // Only toolbars get a button of ours; in menus the action shows as a plain submenu.
    auto *toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar) {
        return nullptr;
    }
    auto *button = new QToolButton(toolBar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(toolBar->iconSize());
    button->setToolButtonStyle(toolBar->toolButtonStyle());
    connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    button->setDefaultAction(this);
    // This has to follow setDefaultAction, which switches a button to MenuButtonPopup when its new
    // default action has a menu.
    button->setPopupMode(m_popupMode);
    return button;
}
