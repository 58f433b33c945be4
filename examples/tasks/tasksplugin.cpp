// The Tasks plugin: a side-pane entry with a to-do list part, shown once at start, and the
// New action "New Task".
#include "taskspart.h"

#include <plugin.h>
#include <vactioncollection.h>

#include <QAction>
#include <QIcon>
#include <QPointer>

using namespace Qt::StringLiterals;

class TasksPlugin final : public VelmoraInterface::Plugin
{
    Q_OBJECT

public:
    TasksPlugin(VelmoraInterface::Core *core, const QVariantList &)
        : VelmoraInterface::Plugin(core)
    {
        // With the name of the freedesktop icon naming specification for themes without the first.
        auto *newTask = new QAction(QIcon::fromTheme(u"view-task-add"_s, QIcon::fromTheme(u"list-add"_s)), tr("New Task"), this);
        actionCollection()->addAction(u"new_task"_s, newTask);
        insertNewAction(newTask);
        connect(newTask, &QAction::triggered, this, &TasksPlugin::newTask);
    }

    // The same as "X-ZUQ-Weight" in the metadata, which the plugin is not given.
    int sortWeight() const override { return 300; }

protected:
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        m_part = new TasksPart(this);
        return {m_part, {}};
    }

private:
    void newTask()
    {
        if (!part()) {
            return;
        }
        core()->selectPlugin(this);
        m_part->addTask();
    }

    QPointer<TasksPart> m_part;
};

VELMORA_PLUGIN_FACTORY(TasksPlugin, "tasksplugin.json");

#include "tasksplugin.moc"
