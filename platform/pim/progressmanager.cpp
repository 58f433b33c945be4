/*
 * Keeps one shared list of running operations: creating an item adds it and connects its signals,
 * and its completion takes it out again.
 */
#include "progressmanager.h"

#include "progressitem.h"

using namespace VPIM;

ProgressManager *ProgressManager::instance()
{
    static ProgressManager manager;
    return &manager;
}

ProgressItem *ProgressManager::createProgressItem(const QString &label)
{
    auto *item = new ProgressItem(label, this);
    m_items.append(item);
    connect(item, &ProgressItem::progressChanged, this, &ProgressManager::itemsChanged);
    connect(item, &ProgressItem::completed, this, [this, item] {
        removeItem(item);
    });
    Q_EMIT itemsChanged();
    return item;
}

QList<ProgressItem *> ProgressManager::items() const
{
    return m_items;
}

void ProgressManager::removeItem(ProgressItem *item)
{
    // Taken out before the signal, so that listeners calling items() no longer see it.
    m_items.removeOne(item);
    Q_EMIT itemsChanged();
}
