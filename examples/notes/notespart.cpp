#include "notespart.h"

#include "notesfile.h"
#include "notessettings.h"

#include <vactioncollection.h>

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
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

// Enough for a title of a few words.
constexpr int listWidthInCharacters = 32;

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
    // The list is wide enough for a title of a few words; the editor gets the rest of the
    // room, and what the window gains or loses.
    const int listWidth = QFontMetrics(m_list->font()).averageCharWidth() * listWidthInCharacters;
    m_list->setMinimumWidth(listWidth / 2);
    splitter->setSizes({listWidth, 2 * listWidth});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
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
        saveIfModified();
        showNote(row);
    });

    setXMLFile(u"notespart.rc"_s);
    load();

    // An application may quit without deleting its windows, and so this part.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &NotesPart::saveIfModified);
}

NotesPart::~NotesPart()
{
    // The widget, holding the text, may have gone before the part in a host that deletes
    // its widgets first; the text is lost then.
    if (widget()) {
        saveIfModified();
    }
}

void NotesPart::addNote()
{
    saveIfModified();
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

bool NotesPart::queryClose()
{
    if (!m_modified) {
        return true;
    }
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(widget(), tr("Notes"),
                             tr("The note \"%1\" has changes that are not saved.\nDo you want to save them?").arg(noteTitle(m_editor->toPlainText())),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save:
        saveNote();
        // A note that could not be stored keeps the window open, after the box saying so.
        return !m_modified;
    case QMessageBox::Discard:
        // Back to the note as stored, so that nothing is saved when the part goes.
        showNote(m_editedRow);
        return true;
    default:
        return false;
    }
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

void NotesPart::saveIfModified()
{
    if (m_modified) {
        saveNote();
    }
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
