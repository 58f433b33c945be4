#include "notespart.h"

#include "notesfile.h"
#include "notessettings.h"

#include <vactioncollection.h>

#include <QAction>
#include <QIcon>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The list shows a note by its first line, as note applications do.
QString noteTitle(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    const auto title = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return !line.trimmed().isEmpty();
    });
    return title == lines.cend() ? NotesPart::tr("(Empty note)") : title->trimmed();
}

QListWidgetItem *newItem(const QString &text)
{
    auto *item = new QListWidgetItem(noteTitle(text));
    item->setData(Qt::UserRole, text);
    return item;
}

} // namespace

NotesPart::NotesPart(QObject *parent)
    : VParts::Part(parent)
    , m_list(new QListWidget)
    , m_editor(new QTextEdit)
    , m_saveAction(new QAction(QIcon::fromTheme(u"document-save"_s), tr("&Save Note"), this))
    , m_deleteAction(new QAction(QIcon::fromTheme(u"edit-delete"_s), tr("&Delete Note"), this))
{
    setComponentName(u"velmora_notesplugin"_s);

    auto *splitter = new QSplitter;
    splitter->addWidget(m_list);
    splitter->addWidget(m_editor);
    // The editor gets the room; the list only needs to show titles.
    splitter->setSizes({1, 2});
    splitter->setStretchFactor(1, 1);
    m_editor->setAcceptRichText(false);
    // In the font of the settings, and in a new one as soon as the settings page saves it.
    m_editor->setFont(NotesSettings::self()->editorFont());
    connect(NotesSettings::self(), &VConfigSkeleton::configChanged, m_editor, [this] {
        m_editor->setFont(NotesSettings::self()->editorFont());
    });
    m_editor->setPlaceholderText(tr("Select a note or create one with New Note."));
    setWidget(splitter);

    actionCollection()->addAction(u"notes_save"_s, m_saveAction);
    VActionCollection::setDefaultShortcut(m_saveAction, QKeySequence::Save);
    actionCollection()->addAction(u"notes_delete"_s, m_deleteAction);
    connect(m_saveAction, &QAction::triggered, this, &NotesPart::saveNote);
    connect(m_deleteAction, &QAction::triggered, this, &NotesPart::deleteNote);

    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        setModified(true);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_modified) {
            saveNote();
        }
        showNote(row);
    });

    setXMLFile(u"notespart.rc"_s);
    load();
}

void NotesPart::addNote()
{
    if (m_modified) {
        saveNote();
    }
    m_list->addItem(newItem(QString()));
    store();
    selectRow(m_list->count() - 1);
    m_editor->setFocus();
}

void NotesPart::sync()
{
    // Saving the change first would write the notes as this part knows them over the file,
    // and so drop the notes added to it meanwhile.
    const bool modified = m_modified;
    const int editedRow = m_editedRow;
    const QString editedText = m_editor->toPlainText();
    load();
    if (modified && m_editedRow == editedRow) {
        m_editor->setPlainText(editedText);
    }
}

bool NotesPart::isModified() const
{
    return m_modified;
}

void NotesPart::load()
{
    const int row = m_list->currentRow();
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const QString &note : NotesFile::read()) {
            m_list->addItem(newItem(note));
        }
    }
    selectRow(std::min(std::max(row, 0), m_list->count() - 1));
}

void NotesPart::saveNote()
{
    QListWidgetItem *item = m_list->item(m_editedRow);
    if (!item) {
        return;
    }
    const QString text = m_editor->toPlainText();
    item->setData(Qt::UserRole, text);
    item->setText(noteTitle(text));
    // A note that could not be stored stays modified, so that closing the window is refused.
    setModified(!store());
}

void NotesPart::deleteNote()
{
    if (m_editedRow < 0) {
        return;
    }
    const int row = m_editedRow;
    {
        const QSignalBlocker blocker(m_list);
        delete m_list->takeItem(row);
    }
    store();
    selectRow(std::min(row, m_list->count() - 1));
}

void NotesPart::selectRow(int row)
{
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(row);
    }
    showNote(m_list->currentRow());
}

void NotesPart::showNote(int row)
{
    m_editedRow = row;
    const QListWidgetItem *item = m_list->item(row);
    {
        const QSignalBlocker blocker(m_editor);
        m_editor->setPlainText(item ? item->data(Qt::UserRole).toString() : QString());
    }
    m_editor->setEnabled(item);
    m_deleteAction->setEnabled(item);
    setModified(false);
}

void NotesPart::setModified(bool modified)
{
    m_modified = modified;
    m_saveAction->setEnabled(modified);
}

bool NotesPart::store()
{
    QStringList notes;
    notes.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row) {
        notes.append(m_list->item(row)->data(Qt::UserRole).toString());
    }
    if (NotesFile::write(notes)) {
        return true;
    }
    QMessageBox::warning(widget(), tr("Notes"), tr("The notes could not be saved to %1.").arg(NotesFile::path()));
    return false;
}
