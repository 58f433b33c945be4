/*
 * Holds the single settings object and turns its stored font string into a QFont. self() creates
 * the object on first use, reads the file and registers the cleanup, while the constructor
 * declares the one stored entry.
 */
#include "notessettings.h"

#include <QCoreApplication>
#include <QFontDatabase>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<NotesSettings> &instance()
{
    static std::unique_ptr<NotesSettings> settings;
    return settings;
}

} // namespace

NotesSettings *NotesSettings::self()
{
    std::unique_ptr<NotesSettings> &settings = instance();
    if (!settings) {
        // Gone before the application object, like the objects that follow it.
        settings.reset(new NotesSettings);
        settings->read();
        qAddPostRoutine([] {
            // Leaves the pointer null, so a later self() would build and read a new instance.
            instance().reset();
        });
    }
    return settings.get();
}

NotesSettings::NotesSettings()
    : VConfigSkeleton(u"velmora_notesrc"_s)
{
    setCurrentGroup(u"Editor"_s);
    m_editorFontItem = addItem(std::make_unique<ItemString>(currentGroup(), u"Font"_s, m_editorFont, QString()));
    m_editorFontItem->setLabel(QCoreApplication::translate("NotesSettings", "Font of notes:"));
}

NotesSettings::~NotesSettings() = default;

QFont NotesSettings::editorFont() const
{
    // Looked up on each call, so an unset entry follows the desktop's current font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!m_editorFont.isEmpty()) {
        font.fromString(m_editorFont);
    }
    return font;
}
