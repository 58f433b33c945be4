/*
 * Keeps the tasks as checkable, editable items of a list widget, with no other store: the check
 * state is the completion. Ticking or renaming an item emits itemChanged(), which runs
 * showCompletion() on it, and configChanged() from the settings runs it on every row.
 */
#include "taskspart.h"

#include "taskssettings.h"

#include <vactioncollection.h>

#include <QAction>
#include <QIcon>
#include <QListWidget>

using namespace Qt::StringLiterals;

TasksPart::TasksPart(QObject *parent)
    : VParts::Part(parent)
    , m_list(new QListWidget)
{
    setComponentName(u"velmora_tasksplugin"_s);
    setWidget(m_list);

    auto *removeCompleted = new QAction(QIcon::fromTheme(u"edit-clear-history"_s), tr("&Remove Completed Tasks"), this);
    actionCollection()->addAction(u"tasks_remove_completed"_s, removeCompleted);
    connect(removeCompleted, &QAction::triggered, this, &TasksPart::removeCompleted);

    connect(m_list, &QListWidget::itemChanged, this, &TasksPart::showCompletion);
    connect(TasksSettings::self(), &VConfigSkeleton::configChanged, this, [this] {
        for (int row = 0; row < m_list->count(); ++row) {
            showCompletion(m_list->item(row));
        }
    });

    setXMLFile(u"taskspart.rc"_s);
}

void TasksPart::addTask()
{
    auto *item = new QListWidgetItem(tr("New task"), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(Qt::Unchecked);
    m_list->setCurrentItem(item);
    m_list->setFocus();
    m_list->editItem(item);
}

void TasksPart::removeCompleted()
{
    // Runs from the last row to the first, because taking a row lowers the index of those after
    // it: with rows 0 to 2, taking 1 turns 2 into 1, which a forward loop would skip.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        if (m_list->item(row)->checkState() == Qt::Checked) {
            // takeItem() gives up the list's ownership, so the item is deleted here.
            delete m_list->takeItem(row);
        }
    }
}

void TasksPart::showCompletion(QListWidgetItem *item)
{
    QFont font = item->font();
    font.setStrikeOut(TasksSettings::self()->strikeOutCompleted() && item->checkState() == Qt::Checked);
    // An unchanged font changes nothing, so the item does not report a change again.
    item->setFont(font);
}
