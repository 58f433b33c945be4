#pragma once

#include <vpart.h>

class QListWidget;
class QListWidgetItem;

// A to-do list: tasks are ticked off in place and cleared away together. The list lives as
// long as the window.
class TasksPart : public VParts::Part
{
    Q_OBJECT

public:
    explicit TasksPart(QObject *parent);

    // Adds an open task and lets the user name it.
    void addTask();

private:
    void removeCompleted();
    // Strikes the task through when it is completed and the settings ask for it.
    static void showCompletion(QListWidgetItem *item);

    QListWidget *const m_list;
};
