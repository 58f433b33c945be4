#pragma once

#include <QtGlobal>

namespace Corvane {

class CollectionStatistics
{
public:
    // -1 for unknown values.
    qint64 count() const;
    void setCount(qint64 count);
    // Items without the seen flag.
    qint64 unreadCount() const;
    void setUnreadCount(qint64 count);
    // Total payload size in bytes.
    qint64 size() const;
    void setSize(qint64 size);

private:
    qint64 m_count = -1;
    qint64 m_unreadCount = -1;
    qint64 m_size = -1;
};

}
