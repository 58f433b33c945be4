#include "progressitem.h"

#include <algorithm>

using namespace VPIM;

ProgressItem::ProgressItem(const QString &label, QObject *parent)
    : QObject(parent)
    , m_label(label)
{
}

QString ProgressItem::label() const
{
    return m_label;
}

int ProgressItem::progress() const
{
    return m_progress;
}

bool ProgressItem::isComplete() const
{
    return m_complete;
}

void ProgressItem::setProgress(int percent)
{
    const int bounded = std::clamp(percent, 0, 100);
    if (m_complete || bounded == m_progress) {
        return;
    }
    m_progress = bounded;
    Q_EMIT progressChanged(m_progress);
}

void ProgressItem::setComplete()
{
    if (m_complete) {
        return;
    }
    m_complete = true;
    Q_EMIT completed();
    // The owner of the operation may still hold the pointer while it finishes its own work.
    deleteLater();
}
