/*
 * Holds the process's one Tasks settings object, built on the first self() call. The constructor
 * registers the setting's item, self() then reads the stored value, and a post routine deletes the
 * object when the application object is destroyed.
 */
#include "taskssettings.h"

#include <QCoreApplication>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A local static is built on first use, whatever the order of other static objects.
std::unique_ptr<TasksSettings> &instance()
{
    static std::unique_ptr<TasksSettings> settings;
    return settings;
}

} // namespace

TasksSettings *TasksSettings::self()
{
    std::unique_ptr<TasksSettings> &settings = instance();
    if (!settings) {
        // Gone before the application object, like the objects that follow it.
        settings.reset(new TasksSettings);
        settings->read();
        qAddPostRoutine([] {
            instance().reset();
        });
    }
    return settings.get();
}

TasksSettings::TasksSettings()
    : VConfigSkeleton(u"velmora_tasksrc"_s)
{
    setCurrentGroup(u"List"_s);
    // The item is given m_strikeOutCompleted, the member strikeOutCompleted() returns, with false
    // as the default.
    m_strikeOutCompletedItem = addItem(std::make_unique<ItemBool>(currentGroup(), u"StrikeOutCompleted"_s, m_strikeOutCompleted, false));
    m_strikeOutCompletedItem->setLabel(QCoreApplication::translate("TasksSettings", "Strike through completed tasks"));
    m_strikeOutCompletedItem->setWhatsThis(
        QCoreApplication::translate("TasksSettings", "Completed tasks stay in the list until they are removed; check this box to see them struck through."));
}

TasksSettings::~TasksSettings() = default;
