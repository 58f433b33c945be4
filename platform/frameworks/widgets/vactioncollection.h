#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QWidget;

// The actions of one XML-GUI client, each known by a name that GUI descriptions refer to.
// The name becomes the action's object name. An action that has no parent when it is added
// becomes the collection's child, so the collection owns it; actions with a parent stay
// owned by it.
//
// Widgets associated with the collection carry every action of it, so that the actions'
// shortcuts work even when an action is in no menu or visible toolbar.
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

    // Sets the action's shortcuts and remembers them as its defaults, which a shortcut editor
    // restores. The first sequence is the primary shortcut.
    static void setDefaultShortcut(QAction *action, const QKeySequence &shortcut);
    static void setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts);
    // Returns the shortcuts last given as defaults, or an empty list.
    static QList<QKeySequence> defaultShortcuts(const QAction *action);

private:
    void forget(QAction *action);

    QList<QAction *> m_actions;
    QList<QWidget *> m_associatedWidgets;
};
