#pragma once

#include "vactioncollection.h"

#include <QAction>
#include <QString>

class QWidget;

// The actions every application window offers in the same way: the same object names (which
// GUI descriptions refer to), texts, icons, help texts (status tip and what's-this) and default
// shortcuts everywhere.
//
// An action created with a VActionCollection as parent is added to that collection under its
// standard name; with any other parent it is that object's child.
namespace VStandardAction {

enum StandardAction {
    Quit,
    Preferences,
    KeyBindings,
    ConfigureToolbars,
    FullScreen,
    ShowMenubar,
    ShowStatusbar,
    SwitchApplicationLanguage,
};

// Returns the object name of `id`, e.g. "file_quit" for Quit.
QString name(StandardAction id);
// Returns true for the actions that are toggles (full screen, show menu bar, show status bar).
bool isCheckable(StandardAction id);

// Creates the action `id`, connected to nothing.
QAction *create(StandardAction id, QObject *parent);

// Creates the action `id` and connects it to `slot` of `receiver`: toggles through `toggled`,
// the others through `triggered`.
template<typename Receiver, typename Slot>
QAction *create(StandardAction id, const Receiver *receiver, Slot slot, QObject *parent)
{
    QAction *action = create(id, parent);
    if (isCheckable(id)) {
        QObject::connect(action, &QAction::toggled, receiver, slot);
    } else {
        QObject::connect(action, &QAction::triggered, receiver, slot);
    }
    return action;
}

template<typename Receiver, typename Slot>
QAction *quit(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(Quit, receiver, slot, parent);
}

template<typename Receiver, typename Slot>
QAction *preferences(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(Preferences, receiver, slot, parent);
}

template<typename Receiver, typename Slot>
QAction *keyBindings(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(KeyBindings, receiver, slot, parent);
}

template<typename Receiver, typename Slot>
QAction *configureToolbars(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(ConfigureToolbars, receiver, slot, parent);
}

// The full-screen toggle follows `window`'s full-screen state, whoever changes it: its check
// state and text always say what the window is in.
QAction *fullScreen(QWidget *window, QObject *parent);

template<typename Receiver, typename Slot>
QAction *fullScreen(const Receiver *receiver, Slot slot, QWidget *window, QObject *parent)
{
    QAction *action = fullScreen(window, parent);
    QObject::connect(action, &QAction::toggled, receiver, slot);
    return action;
}

template<typename Receiver, typename Slot>
QAction *showMenubar(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(ShowMenubar, receiver, slot, parent);
}

template<typename Receiver, typename Slot>
QAction *switchApplicationLanguage(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(SwitchApplicationLanguage, receiver, slot, parent);
}

template<typename Receiver, typename Slot>
QAction *showStatusbar(const Receiver *receiver, Slot slot, QObject *parent)
{
    return create(ShowStatusbar, receiver, slot, parent);
}

} // namespace VStandardAction
