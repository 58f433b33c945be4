#pragma once

#include <vconfigskeleton.h>

// The Tasks settings in "velmora_tasksrc": one instance per process, shared by the Tasks part,
// which follows configChanged(), and the Tasks settings page, which saves it.
class TasksSettings : public VConfigSkeleton
{
    Q_OBJECT

public:
    // Returns the instance, creating it and reading the file on the first call.
    static TasksSettings *self();
    ~TasksSettings() override;

    // Whether a completed task is shown struck through; off by default.
    bool strikeOutCompleted() const { return m_strikeOutCompleted; }
    ItemBool *strikeOutCompletedItem() const { return m_strikeOutCompletedItem; }

private:
    TasksSettings();

    bool m_strikeOutCompleted = false;
    ItemBool *m_strikeOutCompletedItem;
};
