#include "vactioncollection.h"

#include <QAction>
#include <QWidget>

namespace {

// The defaults travel with the action itself, so that any editor holding only the action can
// restore them.
const char defaultShortcutsProperty[] = "vDefaultShortcuts";

} // namespace

VActionCollection::VActionCollection(QObject *parent)
    : QObject(parent)
{
}

VActionCollection::~VActionCollection()
{
    // Actions owned elsewhere outlive the collection; they must not keep pointing back here.
    for (QAction *action : std::as_const(m_actions)) {
        disconnect(action, nullptr, this, nullptr);
    }
}

QAction *VActionCollection::addAction(const QString &name, QAction *action)
{
    if (!action) {
        return nullptr;
    }
    QAction *previous = this->action(name);
    if (previous == action) {
        return action;
    }
    if (previous) {
        const bool owned = previous->parent() == this;
        takeAction(previous);
        if (owned) {
            delete previous;
        }
    }
    if (m_actions.contains(action)) {
        forget(action);
    }
    action->setObjectName(name);
    if (!action->parent()) {
        action->setParent(this);
    }
    m_actions.append(action);
    // An action deleted by its other owner simply leaves the collection.
    connect(action, &QObject::destroyed, this, [this, action] {
        m_actions.removeOne(action);
    });
    for (QWidget *widget : std::as_const(m_associatedWidgets)) {
        widget->addAction(action);
    }
    return action;
}

QAction *VActionCollection::action(const QString &name) const
{
    if (name.isEmpty()) {
        return nullptr;
    }
    for (QAction *action : m_actions) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

QList<QAction *> VActionCollection::actions() const
{
    return m_actions;
}

int VActionCollection::count() const
{
    return int(m_actions.size());
}

void VActionCollection::removeAction(QAction *action)
{
    delete takeAction(action);
}

QAction *VActionCollection::takeAction(QAction *action)
{
    if (!action || !m_actions.contains(action)) {
        return nullptr;
    }
    forget(action);
    if (action->parent() == this) {
        action->setParent(nullptr);
    }
    return action;
}

void VActionCollection::forget(QAction *action)
{
    m_actions.removeOne(action);
    disconnect(action, nullptr, this, nullptr);
    for (QWidget *widget : std::as_const(m_associatedWidgets)) {
        widget->removeAction(action);
    }
}

void VActionCollection::addAssociatedWidget(QWidget *widget)
{
    if (!widget || m_associatedWidgets.contains(widget)) {
        return;
    }
    m_associatedWidgets.append(widget);
    widget->addActions(m_actions);
    connect(widget, &QObject::destroyed, this, [this, widget] {
        m_associatedWidgets.removeOne(widget);
    });
}

void VActionCollection::removeAssociatedWidget(QWidget *widget)
{
    if (!m_associatedWidgets.removeOne(widget)) {
        return;
    }
    disconnect(widget, nullptr, this, nullptr);
    for (QAction *action : std::as_const(m_actions)) {
        widget->removeAction(action);
    }
}

QList<QWidget *> VActionCollection::associatedWidgets() const
{
    return m_associatedWidgets;
}

void VActionCollection::setDefaultShortcut(QAction *action, const QKeySequence &shortcut)
{
    setDefaultShortcuts(action, {shortcut});
}

void VActionCollection::setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    action->setShortcuts(shortcuts);
    action->setProperty(defaultShortcutsProperty, QVariant::fromValue(shortcuts));
}

QList<QKeySequence> VActionCollection::defaultShortcuts(const QAction *action)
{
    return action->property(defaultShortcutsProperty).value<QList<QKeySequence>>();
}
