// The Notes plugin: a side-pane entry with a notes part, the New action "New Note" and the
// suite's "Sync" action for notes.
#include "notespart.h"

#include <plugin.h>
#include <vactioncollection.h>

#include <QAction>
#include <QIcon>
#include <QPointer>

using namespace Qt::StringLiterals;

class NotesPlugin final : public VelmoraInterface::Plugin
{
    Q_OBJECT

public:
    NotesPlugin(VelmoraInterface::Core *core, const QVariantList &)
        : VelmoraInterface::Plugin(core)
    {
        setComponentName(u"velmora_notesplugin"_s);

        auto *newNote = new QAction(QIcon::fromTheme(u"document-new"_s), tr("New Note"), this);
        actionCollection()->addAction(u"new_note"_s, newNote);
        insertNewAction(newNote);
        connect(newNote, &QAction::triggered, this, &NotesPlugin::newNote);

        // The window's main toolbar has a place for this action, whichever part is shown.
        auto *sync = new QAction(QIcon::fromTheme(u"view-refresh"_s), tr("Sync Notes"), this);
        actionCollection()->addAction(u"action_sync"_s, sync);
        connect(sync, &QAction::triggered, this, [this] {
            // A part that does not exist yet reads the notes when it is made.
            if (m_part) {
                m_part->sync();
            }
        });

        setXMLFile(u"notesplugin.rc"_s);
    }

    // The same as "X-ZUQ-Weight" in the metadata, which the plugin is not given.
    int sortWeight() const override { return 200; }

    // Asks the user about a note that is not saved.
    bool canClose() const override { return !m_part || m_part->queryClose(); }

protected:
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        m_part = new NotesPart(this);
        return {m_part, {}};
    }

private:
    void newNote()
    {
        if (!part()) {
            return;
        }
        core()->selectPlugin(this);
        m_part->addNote();
    }

    QPointer<NotesPart> m_part;
};

VELMORA_PLUGIN_FACTORY(NotesPlugin, "notesplugin.json");

#include "notesplugin.moc"
