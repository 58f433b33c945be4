#pragma once

#include <vpart.h>

class QAction;
class QListWidget;
class QTextEdit;

// A list of notes and an editor for the selected one. Changes to a note are stored when the
// user saves it or moves on to another note; until then the note counts as modified. A
// modified note is stored as well when the part goes away (its plugin is unloaded or the
// window closes) and when the application quits, so that no typed text is lost.
class NotesPart : public VParts::Part
{
    Q_OBJECT

public:
    explicit NotesPart(QObject *parent);
    ~NotesPart() override;

    // Adds an empty note, stores it and opens it in the editor.
    void addNote();
    // Shows the notes as stored, which Quick Capture may have added to meanwhile. A change
    // being edited stays in the editor, still unsaved.
    void sync();
    bool isModified() const;
    // Returns whether the part may close. With a modified note it asks the user whether to
    // save it (true once it is stored), discard the change (true, the note as stored) or
    // cancel (false).
    bool queryClose();

private:
    void load();
    void saveNote();
    void saveIfModified();
    void deleteNote();
    // Makes `row` the current note and shows it in the editor, without storing anything.
    void selectRow(int row);
    void showNote(int row);
    void setModified(bool modified);
    bool store();

    QListWidget *const m_list;
    QTextEdit *const m_editor;
    QAction *const m_saveAction;
    QAction *const m_deleteAction;
    // The note the editor shows; -1 for none.
    int m_editedRow = -1;
    bool m_modified = false;
};
