#pragma once

#include <vconfigskeleton.h>

#include <QFont>

// The Notes settings in "velmora_notesrc": one instance per process, shared by the Notes part,
// which follows configChanged(), and the Notes settings page, which saves it.
class NotesSettings : public VConfigSkeleton
{
    Q_OBJECT

public:
    // Returns the instance, creating it and reading the file on the first call.
    static NotesSettings *self();
    ~NotesSettings() override;

    // The font of the note editor as QFont::toString() gives it; empty for the desktop's font.
    ItemString *editorFontItem() const { return m_editorFontItem; }
    // The font of the note editor.
    QFont editorFont() const;

private:
    NotesSettings();

    QString m_editorFont;
    ItemString *m_editorFontItem;
};
