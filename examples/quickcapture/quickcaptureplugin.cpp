// The Quick Capture plugin: no side-pane entry and no part, only the New action "Quick Note",
// which asks for a text and adds it to the notes.
#include "notesfile.h"

#include <plugin.h>
#include <vactioncollection.h>

#include <QAction>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

const QString notesPluginId = u"velmora_notesplugin"_s;
const QString syncActionName = u"action_sync"_s;

} // namespace

class QuickCapturePlugin final : public VelmoraInterface::Plugin
{
    Q_OBJECT

public:
    QuickCapturePlugin(VelmoraInterface::Core *core, const QVariantList &)
        : VelmoraInterface::Plugin(core)
    {
        // With the name of the freedesktop icon naming specification for themes without the first.
        auto *quickNote = new QAction(QIcon::fromTheme(u"document-edit"_s, QIcon::fromTheme(u"accessories-text-editor"_s)), tr("Quick Note"), this);
        actionCollection()->addAction(u"quick_note"_s, quickNote);
        insertNewAction(quickNote);
        connect(quickNote, &QAction::triggered, this, &QuickCapturePlugin::capture);
    }

    // The same as "X-ZUQ-Weight" in the metadata, which the plugin is not given.
    int sortWeight() const override { return 50; }

    // There is no part to show, whatever the metadata says.
    bool showsInSideBar() const override { return false; }

private:
    void capture()
    {
        bool accepted = false;
        const QString text = QInputDialog::getMultiLineText(core(), tr("Quick Note"), tr("Note:"), QString(), &accepted);
        if (!accepted || text.trimmed().isEmpty()) {
            return;
        }
        if (!NotesFile::write(NotesFile::read() << text)) {
            QMessageBox::warning(core(), tr("Quick Note"), tr("The note could not be saved to %1.").arg(NotesFile::path()));
            return;
        }
        // A Notes view that is open shows the new note at once.
        for (VelmoraInterface::Plugin *plugin : core()->pluginList()) {
            if (plugin->identifier() == notesPluginId) {
                if (QAction *sync = plugin->actionCollection()->action(syncActionName)) {
                    sync->trigger();
                }
            }
        }
    }
};

VELMORA_PLUGIN_FACTORY(QuickCapturePlugin, "quickcaptureplugin.json");

#include "quickcaptureplugin.moc"
