#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>

class QMenu;

// An action that carries a menu of further actions. In a menu it appears as a submenu; on a
// toolbar as a button that triggers the action itself and opens the menu according to its
// popup mode (by default the menu opens after holding the button down).
class VActionMenu : public QWidgetAction
{
    Q_OBJECT

public:
    explicit VActionMenu(QObject *parent = nullptr);
    VActionMenu(const QString &text, QObject *parent);
    VActionMenu(const QIcon &icon, const QString &text, QObject *parent);
    ~VActionMenu() override;

    // The menu is owned by the action and lives as long as it does.
    QMenu *menu() const;

    void addAction(QAction *action);
    void addSeparator();
    void removeAction(QAction *action);

    QToolButton::ToolButtonPopupMode popupMode() const;
    // Applies to toolbar buttons created from now on and to those already shown.
    void setPopupMode(QToolButton::ToolButtonPopupMode mode);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    std::unique_ptr<QMenu> m_menu;
    QToolButton::ToolButtonPopupMode m_popupMode = QToolButton::DelayedPopup;
};
