/*
 * Builds the shortcut editor around a list of rows, each pairing an action with its pending
 * shortcuts. The tree shows the rows, and the two edits show the current one. What is typed or
 * cleared passes through commitEdit, which checks it against the other rows' pending shortcuts and
 * stores it in the row; showPending then refreshes the tree line and, for the current row, the
 * edits. The actions themselves are touched in applyChanges, which runs once accept has committed
 * what the edits still hold.
 */
#include "vshortcutsdialog.h"

#include "vactioncollection.h"
#include "vactiontext_p.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using VWidgetsInternal::plainActionText;

// The order matches the header labels set in the constructor.
enum Column {
    ActionColumn,
    ShortcutColumn,
    AlternateColumn,
};

// The tree's action rows carry their index in the dialog's rows; collection headings carry none.
constexpr int rowRole = Qt::UserRole;

QString nativeText(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

// Whether typing one of the two sequences would reach the other, or stop half-way into it.
bool clash(const QKeySequence &a, const QKeySequence &b)
{
    // A match is found only when the left sequence is the beginning of the right one or equal to
    // it, hence both directions. Ctrl+K clashes with Ctrl+K, Ctrl+C whichever is passed first,
    // while Ctrl+K, Ctrl+D and Ctrl+K, Ctrl+C go together.
    return a.matches(b) != QKeySequence::NoMatch || b.matches(a) != QKeySequence::NoMatch;
}

// Returns `shortcuts` without empty or repeated sequences.
QList<QKeySequence> cleaned(const QList<QKeySequence> &shortcuts)
{
    // Order is kept, and the first of two equal sequences stays, since the position decides which
    // is the shortcut and which the alternate.
    QList<QKeySequence> result;
    for (const QKeySequence &shortcut : shortcuts) {
        if (!shortcut.isEmpty() && !result.contains(shortcut)) {
            result.append(shortcut);
        }
    }
    return result;
}

} // namespace

VShortcutsDialog::VShortcutsDialog(QWidget *parent)
    : QDialog(parent)
    , m_search(new QLineEdit(this))
    , m_tree(new QTreeWidget(this))
    , m_primaryEdit(new QKeySequenceEdit(this))
    , m_alternateEdit(new QKeySequenceEdit(this))
    , m_defaultButton(new QPushButton(tr("&Default"), this))
    , m_defaultLabel(new QLabel(this))
    , m_message(new QLabel(this))
{
    setWindowTitle(tr("Configure Keyboard Shortcuts"));

    m_search->setObjectName(QStringLiteral("searchLine"));
    m_search->setPlaceholderText(tr("Search..."));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &VShortcutsDialog::filter);

    m_tree->setObjectName(QStringLiteral("shortcutsTree"));
    m_tree->setHeaderLabels({tr("Action"), tr("Shortcut"), tr("Alternate")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setSectionResizeMode(ActionColumn, QHeaderView::Stretch);
    // Otherwise the alternate column would compete with the action column for the spare width.
    m_tree->header()->setStretchLastSection(false);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *, QTreeWidgetItem *previous) {
        // What the user typed for the row left behind still counts.
        if (Row *row = rowOf(previous)) {
            // The edits still hold the previous row's sequences here, although the tree's current
            // item is already the new one. So the row is passed explicitly, and showPending does
            // not reload the edits between the two commits. Only showSelection below replaces
            // their content.
            commitEdit(row, 0);
            commitEdit(row, 1);
        }
        showSelection();
    });

    m_primaryEdit->setObjectName(QStringLiteral("primaryEdit"));
    m_alternateEdit->setObjectName(QStringLiteral("alternateEdit"));
    auto *editor = new QFormLayout;
    const std::tuple<QKeySequenceEdit *, int, QString> edits[] = {
        {m_primaryEdit, 0, tr("&Shortcut:")},
        {m_alternateEdit, 1, tr("&Alternate:")},
    };
    // The handlers copy the edit and the slot through init captures: the array is gone when they
    // run, and before C++20 a lambda cannot capture a structured binding directly.
    for (const auto &[edit, slot, label] : edits) {
        // A sequence is taken once the user stopped typing.
        connect(edit, &QKeySequenceEdit::editingFinished, this, [this, slot = slot] {
            commitEdit(currentRow(), slot);
        });
        // Not the edit's own clear button: the edit also clears itself when typing starts,
        // which must not count as the user's choice.
        auto *clear = new QToolButton(this);
        clear->setObjectName(slot == 0 ? QStringLiteral("clearPrimaryButton") : QStringLiteral("clearAlternateButton"));
        clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
        clear->setText(tr("Clear"));
        clear->setToolTip(tr("Remove this shortcut"));
        connect(clear, &QToolButton::clicked, this, [this, edit = edit, slot = slot] {
            edit->clear();
            // Emptying the edit alone leaves the row as it was; the commit makes the empty
            // sequence the user's choice.
            commitEdit(currentRow(), slot);
        });
        m_clearButtons.append(clear);
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(clear);
        // The form gives a label of its own no buddy when the field is a layout.
        auto *caption = new QLabel(label, this);
        caption->setBuddy(edit);
        editor->addRow(caption, row);
    }

    m_defaultButton->setObjectName(QStringLiteral("defaultButton"));
    m_defaultLabel->setObjectName(QStringLiteral("defaultLabel"));
    connect(m_defaultButton, &QPushButton::clicked, this, [this] {
        if (Row *row = currentRow()) {
            useDefaults(*row);
        }
    });

    m_message->setObjectName(QStringLiteral("conflictLabel"));
    m_message->setWordWrap(true);
    m_message->setVisible(false);

    auto *defaults = new QHBoxLayout;
    defaults->addWidget(m_defaultLabel, 1);
    defaults->addWidget(m_defaultButton);
    editor->addRow(defaults);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("&Reset All"));
    connect(buttons, &QDialogButtonBox::accepted, this, &VShortcutsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VShortcutsDialog::reject);
    // The box's accepted and rejected signals do not cover this button. It resets rows hidden by
    // the search too, but like other edits only their pending shortcuts, so Cancel still drops the
    // reset.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
        for (Row &row : m_rows) {
            useDefaults(row);
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_tree, 1);
    layout->addLayout(editor);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    // With no row current yet, this starts the editor empty and disabled.
    showSelection();
    resize(640, 480);
}

VShortcutsDialog::~VShortcutsDialog() = default;

void VShortcutsDialog::addCollection(VActionCollection *collection, const QString &title)
{
    // Listing a collection twice would give each of its actions two rows with separate pending
    // shortcuts, which would clash with each other.
    if (!collection || m_collections.contains(collection)) {
        return;
    }
    m_collections.append(collection);
    auto *heading = new QTreeWidgetItem(m_tree, {title.isEmpty() ? collection->componentName() : title});
    // A heading cannot be selected. Should it become the current item anyway, rowOf finds no index
    // in it and the editor is disabled.
    heading->setFlags(Qt::ItemIsEnabled);
    QFont font = heading->font(ActionColumn);
    font.setBold(true);
    heading->setFont(ActionColumn, font);
    const QList<QAction *> actions = collection->actions();
    for (QAction *action : actions) {
        // Actions skipped here get no row, so their shortcuts take no part in the clash check
        // either.
        if (action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        auto *item = new QTreeWidgetItem(heading, {plainActionText(action)});
        item->setIcon(ActionColumn, action->icon());
        // The size before the append is the index the new row gets. Items store an index rather
        // than a pointer because appending may move the rows in memory.
        item->setData(ActionColumn, rowRole, int(m_rows.size()));
        m_rows.append(Row{action, action->shortcuts(), item});
        showPending(m_rows.last());
    }
    heading->setExpanded(true);
    // Applies a search already typed to the new rows as well.
    filter(m_search->text());
}

bool VShortcutsDialog::configure(bool saveSettings)
{
    m_saveSettings = saveSettings;
    return exec() == QDialog::Accepted;
}

void VShortcutsDialog::accept()
{
    Row *row = currentRow();
    // A refusal of either edit returns before any action is changed. Without a current row both
    // calls return true, so OK works with nothing selected.
    if (!commitEdit(row, 0) || !commitEdit(row, 1)) {
        return;
    }
    applyChanges();
    QDialog::accept();
}

// The returned pointer leads into m_rows and holds only until the next row is appended. Null and
// headings give null.
VShortcutsDialog::Row *VShortcutsDialog::rowOf(const QTreeWidgetItem *item)
{
    const QVariant index = item ? item->data(ActionColumn, rowRole) : QVariant();
    return index.isValid() ? &m_rows[index.toInt()] : nullptr;
}

VShortcutsDialog::Row *VShortcutsDialog::currentRow()
{
    return rowOf(m_tree->currentItem());
}

// Returns the row other than `except` whose pending shortcuts clash with `sequence`, with the
// clashing sequence in `held`; null when there is none.
const VShortcutsDialog::Row *VShortcutsDialog::rowHolding(const QKeySequence &sequence, const Row *except, QKeySequence *held) const
{
    // Pending shortcuts are compared, not the actions' present ones: once Ctrl+K is cleared in one
    // row, another can take it before OK. A row whose action was deleted blocks nothing.
    for (const Row &row : m_rows) {
        if (&row == except || !row.action) {
            continue;
        }
        for (const QKeySequence &shortcut : row.pending) {
            if (clash(sequence, shortcut)) {
                *held = shortcut;
                return &row;
            }
        }
    }
    return nullptr;
}

// Takes what the edit of `slot` (0 the shortcut, 1 the alternate) holds for `row`, the row the
// edits show. Returns false when it was refused for a clash, after putting the edit back and
// saying why.
bool VShortcutsDialog::commitEdit(Row *row, int slot)
{
    // Nothing to take is not a refusal; false would keep accept from closing the dialog.
    if (!row || !row->action) {
        return true;
    }
    QKeySequenceEdit *edit = slot == 0 ? m_primaryEdit : m_alternateEdit;
    const QKeySequence sequence = edit->keySequence();
    // value() gives an empty sequence for a slot the list lacks, so an untouched empty alternate
    // ends here. An unchanged sequence is not checked again, so a clash the actions came with does
    // not block OK.
    if (sequence == row->pending.value(slot)) {
        return true;
    }
    QKeySequence held;
    // An empty sequence clears the slot and cannot clash.
    if (const Row *holder = sequence.isEmpty() ? nullptr : rowHolding(sequence, row, &held)) {
        const QString other = plainActionText(holder->action);
        // The first text is for equal sequences, the second for one that begins the other. The
        // arguments go into a single arg() call, so a percent sign with a digit in an action's
        // text is not taken for a placeholder.
        m_message->setText(held == sequence
                               ? tr("%1 is already the shortcut of \"%2\". Choose another shortcut, or first give \"%2\" a different one.")
                                     .arg(nativeText(sequence), other)
                               : tr("%1 clashes with %2, the shortcut of \"%3\": one of them could never be typed. Choose another "
                                    "shortcut, or first give \"%3\" a different one.")
                                     .arg(nativeText(sequence), nativeText(held), other));
        m_message->setVisible(true);
        // Putting the old sequence back is not a choice of the user, so the edit stays silent.
        const QSignalBlocker blocker(edit);
        edit->setKeySequence(row->pending.value(slot));
        return false;
    }
    QList<QKeySequence> shortcuts{row->pending.value(0), row->pending.value(1)};
    shortcuts[slot] = sequence;
    // Clearing the shortcut of a row with A and B leaves B alone, which moves up from alternate to
    // shortcut. Typing B over A gives B twice and is kept as one B; rowHolding skips the row
    // itself, so this is settled here.
    row->pending = cleaned(shortcuts);
    m_message->clear();
    m_message->setVisible(false);
    showPending(*row);
    return true;
}

void VShortcutsDialog::showPending(Row &row)
{
    row.item->setText(ShortcutColumn, nativeText(row.pending.value(0)));
    row.item->setText(AlternateColumn, nativeText(row.pending.value(1)));
    QFont font = row.item->font(ActionColumn);
    // Italics mark a row that differs from its defaults. The order counts: the same two sequences
    // swapped are a difference.
    font.setItalic(row.action && row.pending != VActionCollection::defaultShortcuts(row.action));
    for (int column : {ActionColumn, ShortcutColumn, AlternateColumn}) {
        row.item->setFont(column, font);
    }
    // The comparison is by address, so `row` must be the element of m_rows itself, not a copy.
    if (&row == currentRow()) {
        showSelection();
    }
}

void VShortcutsDialog::showSelection()
{
    const Row *row = currentRow();
    const bool editable = row && row->action;
    for (QKeySequenceEdit *edit : {m_primaryEdit, m_alternateEdit}) {
        edit->setEnabled(editable);
    }
    for (QToolButton *clear : std::as_const(m_clearButtons)) {
        clear->setEnabled(editable);
    }
    m_defaultButton->setEnabled(editable);
    // Loading the edits must not look like typing; the blockers last until the function returns.
    const QSignalBlocker primaryBlocker(m_primaryEdit);
    const QSignalBlocker alternateBlocker(m_alternateEdit);
    m_primaryEdit->setKeySequence(editable ? row->pending.value(0) : QKeySequence());
    m_alternateEdit->setKeySequence(editable ? row->pending.value(1) : QKeySequence());
    if (!editable) {
        m_defaultLabel->clear();
        return;
    }
    // All defaults are listed, even when there are more than the two slots can show.
    const QList<QKeySequence> defaults = VActionCollection::defaultShortcuts(row->action);
    QStringList texts;
    for (const QKeySequence &shortcut : defaults) {
        texts.append(nativeText(shortcut));
    }
    m_defaultLabel->setText(texts.isEmpty() ? tr("Default: none") : tr("Default: %1").arg(texts.join(QStringLiteral("; "))));
}

void VShortcutsDialog::useDefaults(Row &row)
{
    if (row.action) {
        row.pending = VActionCollection::defaultShortcuts(row.action);
        showPending(row);
    }
}

void VShortcutsDialog::filter(const QString &text)
{
    for (int top = 0; top < m_tree->topLevelItemCount(); ++top) {
        QTreeWidgetItem *heading = m_tree->topLevelItem(top);
        bool anyShown = false;
        for (int child = 0; child < heading->childCount(); ++child) {
            QTreeWidgetItem *item = heading->child(child);
            // The shortcut columns are searched as displayed, so a key is found by its native
            // notation.
            const bool shown = text.isEmpty() || item->text(ActionColumn).contains(text, Qt::CaseInsensitive)
                || item->text(ShortcutColumn).contains(text, Qt::CaseInsensitive)
                || item->text(AlternateColumn).contains(text, Qt::CaseInsensitive);
            item->setHidden(!shown);
            anyShown = anyShown || shown;
        }
        // A heading without any shown row disappears, also when its collection listed no action at
        // all.
        heading->setHidden(!anyShown);
    }
}

void VShortcutsDialog::applyChanges()
{
    for (const Row &row : std::as_const(m_rows)) {
        // Actions left as they were are not given custom shortcuts, and those deleted meanwhile
        // are skipped.
        if (row.action && row.pending != row.action->shortcuts()) {
            VActionCollection::setCustomShortcuts(row.action, row.pending);
        }
    }
    if (!m_saveSettings) {
        return;
    }
    for (const QPointer<VActionCollection> &collection : std::as_const(m_collections)) {
        // A collection may have been deleted since it was added.
        if (collection) {
            collection->writeSettings();
        }
    }
    Q_EMIT saved();
}
