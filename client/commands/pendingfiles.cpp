#include "pendingfiles.h"

#include <algorithm>

void PendingFiles::add(const QString &path)
{
    m_entries.push_back({m_paths.size(), path.size()});
    m_paths += path;
    m_sorted = false;
}

bool PendingFiles::isEmpty() const
{
    return m_next == m_entries.size();
}

QString PendingFiles::takeFirst()
{
    if (!m_sorted) {
        sortRemaining();
    }
    const QString first = pathOf(m_entries.at(m_next)).toString();
    while (m_next < m_entries.size() && pathOf(m_entries.at(m_next)) == first) {
        ++m_next;
    }
    if (isEmpty()) {
        // Taken in full: what it held is of no use any more.
        m_paths.clear();
        m_paths.squeeze();
        std::vector<Entry>().swap(m_entries);
        m_next = 0;
    }
    return first;
}

qsizetype PendingFiles::addedCount() const
{
    return qsizetype(m_entries.size());
}

void PendingFiles::truncate(qsizetype addedCount)
{
    if (addedCount < qsizetype(m_entries.size())) {
        m_paths.truncate(m_entries.at(addedCount).offset);
        m_entries.resize(addedCount);
    }
}

QStringView PendingFiles::pathOf(const Entry &entry) const
{
    return QStringView(m_paths).sliced(entry.offset, entry.length);
}

void PendingFiles::sortRemaining()
{
    // The order of QString's operator<, as the paths compare as strings.
    std::sort(m_entries.begin() + qsizetype(m_next), m_entries.end(), [this](const Entry &first, const Entry &second) {
        return pathOf(first).compare(pathOf(second)) < 0;
    });
    m_sorted = true;
}
