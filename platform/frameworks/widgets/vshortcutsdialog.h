#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPointer>

class QAction;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class VActionCollection;

// A dialog listing the actions of one or more action collections with their keyboard
// shortcuts, where the user gives the selected action a shortcut and an alternate one, clears
// them or returns to the defaults.
//
// A key sequence that another listed action has already, or that begins or ends up beginning
// one of its sequences (so that one of the two could never be typed), is refused: the edit goes
// back to what it was and the dialog says which action has it. Nothing changes until OK; then
// the actions get the chosen shortcuts as the user's own (VActionCollection::setCustomShortcuts)
// and, unless told otherwise, each collection saves them.
class VShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VShortcutsDialog(QWidget *parent = nullptr);
    ~VShortcutsDialog() override;

    // Lists the actions of `collection` that have a text under `title`, by default the
    // collection's component name.
    void addCollection(VActionCollection *collection, const QString &title = QString());

    // Runs the dialog modally; with `saveSettings` false OK changes the actions but saves
    // nothing. Returns whether the user chose OK.
    bool configure(bool saveSettings = true);

    // Takes an edit still under way, then applies the chosen shortcuts and closes; a refused
    // edit keeps the dialog open.
    void accept() override;

Q_SIGNALS:
    // Emitted after OK gave the actions their shortcuts and the collections saved them.
    void saved();

private:
    // A listed action, the shortcuts chosen for it so far and its line in the tree.
    struct Row {
        QPointer<QAction> action;
        QList<QKeySequence> pending;
        QTreeWidgetItem *item;
    };

    Row *rowOf(const QTreeWidgetItem *item);
    Row *currentRow();
    const Row *rowHolding(const QKeySequence &sequence, const Row *except, QKeySequence *held) const;
    bool commitEdit(Row *row, int slot);
    void showPending(Row &row);
    void showSelection();
    void useDefaults(Row &row);
    void filter(const QString &text);
    void applyChanges();

    QList<Row> m_rows;
    QList<QPointer<VActionCollection>> m_collections;
    bool m_saveSettings = true;
    QLineEdit *m_search;
    QTreeWidget *m_tree;
    QKeySequenceEdit *m_primaryEdit;
    QKeySequenceEdit *m_alternateEdit;
    QList<QToolButton *> m_clearButtons;
    QPushButton *m_defaultButton;
    QLabel *m_defaultLabel;
    QLabel *m_message;
};
