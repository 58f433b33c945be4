/*
 * Plain storage for three numbers. Each setter takes its argument unchecked, so the -1 that marks
 * an unknown value can also be set again later.
 */
#include "collectionstatistics.h"

namespace Corvane {

qint64 CollectionStatistics::count() const
{
    return m_count;
}

void CollectionStatistics::setCount(qint64 count)
{
    m_count = count;
}

qint64 CollectionStatistics::unreadCount() const
{
    return m_unreadCount;
}

void CollectionStatistics::setUnreadCount(qint64 count)
{
    m_unreadCount = count;
}

qint64 CollectionStatistics::size() const
{
    return m_size;
}

void CollectionStatistics::setSize(qint64 size)
{
    m_size = size;
}

}
