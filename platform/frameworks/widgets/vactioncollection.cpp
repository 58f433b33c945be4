/*
 * Keeps a list of named actions in step with a set of widgets and with the user's saved shortcuts.
 * Adding an action watches for its destruction, puts it on the associated widgets and, once
 * readSettings() has run, applies its saved shortcuts. Default and custom shortcuts are dynamic
 * properties of the action, so the static shortcut functions need no collection, while
 * readSettings() and writeSettings() carry the custom ones between those properties and the
 * configuration group.
 */
#include "vactioncollection.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace {

// The defaults and the user's choice travel with the action itself, so that any editor holding
// only the action can tell them apart and restore the defaults.
const char defaultShortcutsProperty[] = "vDefaultShortcuts";
const char customShortcutsProperty[] = "vCustomShortcuts";

QList<QKeySequence> customShortcuts(const QAction *action)
{
    return action->property(customShortcutsProperty).value<QList<QKeySequence>>();
}

// Key sequences are saved in their portable text, one list item each, so that the file reads
// the same whatever the user's language or platform.
QStringList toPortableText(const QList<QKeySequence> &shortcuts)
{
    QStringList texts;
    for (const QKeySequence &shortcut : shortcuts) {
        texts.append(shortcut.toString(QKeySequence::PortableText));
    }
    return texts;
}

QList<QKeySequence> fromPortableText(const QStringList &texts)
{
    QList<QKeySequence> shortcuts;
    for (const QString &text : texts) {
        const QKeySequence shortcut = QKeySequence::fromString(text, QKeySequence::PortableText);
        // Text that parses to no key sequence is dropped, so a damaged entry can yield a shorter
        // or empty list.
        if (!shortcut.isEmpty()) {
            shortcuts.append(shortcut);
        }
    }
    return shortcuts;
}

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
        // Ownership is read before takeAction(), which clears the parent of an owned action;
        // afterwards this test would be false and the replaced action would leak.
        const bool owned = previous->parent() == this;
        takeAction(previous);
        if (owned) {
            delete previous;
        }
    }
    // The action is already here under another name. Forgetting it first keeps it from being
    // listed and connected twice; it moves to the end of the list under its new name.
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
    // Needs the object name set above, since saved shortcuts are looked up by it.
    if (m_readsSettings) {
        applySavedShortcuts(action, configGroup());
    }
    return action;
}

QAction *VActionCollection::action(const QString &name) const
{
    // Actions added without a name all have an empty object name; without this check, adding a
    // second one would find the first and replace it.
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
    // takeAction() returns null for an action that is not in the collection, so such an action is
    // left alone. One that is in the collection is deleted even if another object is its parent.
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

// Undoes what addAction() set up, except for the parent: addAction() relies on that to rename an
// action without changing its owner, and takeAction() releases ownership itself.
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
    // The removal doubles as the membership test. Null is never in the list, so it returns here
    // before the widget is used.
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

QString VActionCollection::componentName() const
{
    return m_componentName.isEmpty() ? QCoreApplication::applicationName() : m_componentName;
}

void VActionCollection::setComponentName(const QString &componentName)
{
    // Shortcuts already applied stay as they are; the new name counts from the next configGroup()
    // call, so set it before readSettings().
    m_componentName = componentName;
}

VConfigGroup VActionCollection::configGroup() const
{
    return VSharedConfig::openConfig()->group(QStringLiteral("Shortcuts")).group(componentName());
}

void VActionCollection::readSettings()
{
    m_readsSettings = true;
    const VConfigGroup group = configGroup();
    for (QAction *action : std::as_const(m_actions)) {
        applySavedShortcuts(action, group);
    }
}

void VActionCollection::applySavedShortcuts(QAction *action, const VConfigGroup &group) const
{
    const QString name = action->objectName();
    // The key's presence decides, not the list's content: a stored empty list means the user wants
    // no shortcut, which differs from having made no choice.
    if (group.hasKey(name)) {
        setCustomShortcuts(action, fromPortableText(group.readEntry(name, QStringList())));
    } else if (hasCustomShortcuts(action)) {
        // The file is what the user chose last, also when another collection of the same
        // component wrote it.
        setCustomShortcuts(action, defaultShortcuts(action));
    }
}

void VActionCollection::writeSettings() const
{
    VConfigGroup group = configGroup();
    for (const QAction *action : m_actions) {
        const QString name = action->objectName();
        if (hasCustomShortcuts(action)) {
            group.writeEntry(name, toPortableText(customShortcuts(action)));
        } else if (group.hasKey(name)) {
            // Without an entry, the action takes whatever defaults the program gives it on the
            // next run, even if those have changed since.
            group.deleteEntry(name);
        }
    }
    group.config()->sync();
}

void VActionCollection::setDefaultShortcut(QAction *action, const QKeySequence &shortcut)
{
    setDefaultShortcuts(action, {shortcut});
}

void VActionCollection::setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    action->setProperty(defaultShortcutsProperty, QVariant::fromValue(shortcuts));
    // With F2 chosen by the user, changing the default from Ctrl+S to Ctrl+W updates only the
    // remembered default; the action keeps F2.
    action->setShortcuts(hasCustomShortcuts(action) ? customShortcuts(action) : shortcuts);
}

QList<QKeySequence> VActionCollection::defaultShortcuts(const QAction *action)
{
    const QVariant defaults = action->property(defaultShortcutsProperty);
    // An empty list given as the defaults is still a valid property, so it is returned as such and
    // not mistaken for defaults never given.
    return defaults.isValid() ? defaults.value<QList<QKeySequence>>() : action->shortcuts();
}

void VActionCollection::setCustomShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    // An action never given defaults keeps the shortcuts it had as its defaults.
    if (!action->property(defaultShortcutsProperty).isValid()) {
        action->setProperty(defaultShortcutsProperty, QVariant::fromValue(action->shortcuts()));
    }
    // With default Ctrl+S, choosing F2 stores F2 as custom; choosing Ctrl+S again matches the
    // default, and the invalid QVariant removes the property, so writeSettings() drops the saved
    // entry. Order counts in the comparison: the same two sequences swapped are a custom choice,
    // as the first is the primary one.
    if (shortcuts == defaultShortcuts(action)) {
        action->setProperty(customShortcutsProperty, QVariant());
    } else {
        action->setProperty(customShortcutsProperty, QVariant::fromValue(shortcuts));
    }
    action->setShortcuts(shortcuts);
}

bool VActionCollection::hasCustomShortcuts(const QAction *action)
{
    // True also for a stored empty list, so an action whose shortcuts the user removed counts as
    // customized.
    return action->property(customShortcutsProperty).isValid();
}
