#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QWidget;
class VConfigGroup;

// The actions of one XML-GUI client, each known by a name that GUI descriptions refer to.
// The name becomes the action's object name. An action that has no parent when it is added
// becomes the collection's child, so the collection owns it; actions with a parent stay
// owned by it.
//
// Widgets associated with the collection carry every action of it, so that the actions'
// shortcuts work even when an action is in no menu or visible toolbar.
//
// Shortcuts the user chose are kept apart from the defaults the program gives: they win over
// the defaults whenever either is set, and they are saved in the application's default
// configuration, group "Shortcuts", in a group named after the collection's component, one
// entry per action whose shortcuts differ from its defaults.
class VActionCollection : public QObject
{
    Q_OBJECT

public:
    explicit VActionCollection(QObject *parent = nullptr);
    ~VActionCollection() override;

    // Adds `action` under `name`, replacing (and deleting, when the collection owns it) an
    // action already known by that name. Returns `action`.
    QAction *addAction(const QString &name, QAction *action);
    // Returns the action named `name`, or null.
    QAction *action(const QString &name) const;
    // Returns the actions in the order they were added.
    QList<QAction *> actions() const;
    int count() const;

    // Removes `action` from the collection and deletes it.
    void removeAction(QAction *action);
    // Removes `action` from the collection and gives it back to the caller, without parent
    // when the collection owned it. Returns null when the action is not in the collection.
    QAction *takeAction(QAction *action);

    // Associated widgets get all present and future actions of the collection added to them.
    void addAssociatedWidget(QWidget *widget);
    void removeAssociatedWidget(QWidget *widget);
    QList<QWidget *> associatedWidgets() const;

    // The component the collection's actions belong to, which names their saved shortcuts;
    // by default the application name.
    QString componentName() const;
    void setComponentName(const QString &componentName);
    // Returns the group the user's shortcuts of this collection are saved in.
    VConfigGroup configGroup() const;

    // Gives the actions the shortcuts the user saved for them, and from now on also each
    // action added later.
    void readSettings();
    // Saves the user's shortcuts of the actions into configGroup() and writes the file; the
    // entries of actions back at their defaults are removed.
    void writeSettings() const;

    // Remembers `shortcuts` as the action's defaults, which a shortcut editor restores, and
    // gives them to the action unless the user chose shortcuts of their own for it. The first
    // sequence is the primary shortcut.
    static void setDefaultShortcut(QAction *action, const QKeySequence &shortcut);
    static void setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts);
    // Returns the shortcuts last given as defaults; for an action never given any, those it had
    // before the user first chose others.
    static QList<QKeySequence> defaultShortcuts(const QAction *action);

    // Gives the action the shortcuts the user chose; the action's defaults make it follow its
    // defaults again.
    static void setCustomShortcuts(QAction *action, const QList<QKeySequence> &shortcuts);
    // Returns whether the user chose shortcuts of their own for the action.
    static bool hasCustomShortcuts(const QAction *action);

private:
    void forget(QAction *action);
    void applySavedShortcuts(QAction *action, const VConfigGroup &group) const;

    QList<QAction *> m_actions;
    QList<QWidget *> m_associatedWidgets;
    QString m_componentName;
    bool m_readsSettings = false;
};
