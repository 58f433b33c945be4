/*
 * Stores file paths compactly and hands them out in sorted order, equal ones once. Entries point
 * into one string of joined names and a list of directories. takeFirst() sorts what remains if
 * anything was added since the last sort, while truncate() drops the latest additions.
 */
#include "pendingfiles.h"

#include <algorithm>

namespace {

// The code units of a directory (with its slash) and a name, one after another.
class JoinedPath
{
public:
    // Only views are kept, so both strings must outlive this object.
    JoinedPath(QStringView directory, QStringView name)
        : m_parts{directory, name}
    {
    }

    // The next code unit, or -1 past the end.
    int next()
    {
        // A loop, so that an empty part is passed over.
        while (m_part < 2) {
            if (m_index < m_parts[m_part].size()) {
                return m_parts[m_part][m_index++].unicode();
            }
            ++m_part;
            m_index = 0;
        }
        return -1;
    }

private:
    QStringView m_parts[2];
    int m_part = 0;
    qsizetype m_index = 0;
};

}

void PendingFiles::add(const QString &path)
{
    // The directory keeps its slash: a path is the two joined.
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const QStringView directory = QStringView(path).first(nameStart);
    // The files of one listing come one after another, from one directory.
    if (m_directories.isEmpty() || m_directories.constLast() != directory) {
        m_directories.append(directory.toString());
    }
    const QStringView name = QStringView(path).sliced(nameStart);
    // The offset is taken before the name is appended: "ab" and then "cde" give offsets 0 and 2.
    m_entries.push_back({m_names.size(), name.size(), m_directories.size() - 1});
    m_names += name;
    m_sorted = false;
}

bool PendingFiles::isEmpty() const
{
    return m_next == m_entries.size();
}

// Must not be called when isEmpty(), as at() would throw.
QString PendingFiles::takeFirst()
{
    if (!m_sorted) {
        sortRemaining();
    }
    const Entry first = m_entries.at(m_next);
    // Sorting has put equal paths side by side, so this skips all copies still waiting.
    while (m_next < m_entries.size() && isSamePath(m_entries.at(m_next), first)) {
        ++m_next;
    }
    // Built before the clearing below, which discards the text the entry points to.
    const QString path = pathOf(first);
    if (isEmpty()) {
        // Taken in full: what it held is of no use any more.
        m_directories.clear();
        m_names.clear();
        m_names.squeeze();
        std::vector<Entry>().swap(m_entries);
        m_next = 0;
    }
    return path;
}

qsizetype PendingFiles::addedCount() const
{
    return qsizetype(m_entries.size());
}

// Relies on entries being in the order they were added, where offsets and directory indexes never
// decrease; sorting breaks that order.
void PendingFiles::truncate(qsizetype addedCount)
{
    if (addedCount < qsizetype(m_entries.size())) {
        const Entry &firstDropped = m_entries.at(addedCount);
        m_names.truncate(firstDropped.nameOffset);
        m_directories.resize(addedCount > 0 ? m_entries.at(addedCount - 1).directory + 1 : 0);
        m_entries.resize(addedCount);
    }
}

QStringView PendingFiles::nameOf(const Entry &entry) const
{
    return QStringView(m_names).sliced(entry.nameOffset, entry.nameLength);
}

QString PendingFiles::pathOf(const Entry &entry) const
{
    return m_directories.at(entry.directory) + nameOf(entry);
}

bool PendingFiles::isBefore(const Entry &first, const Entry &second) const
{
    if (first.directory == second.directory) {
        return nameOf(first).compare(nameOf(second)) < 0;
    }
    // Comparing directories alone would put "a/z" before "a/b/c", but as whole paths "a/b/c" comes
    // first. A path that ends early yields -1 and sorts first.
    JoinedPath a(m_directories.at(first.directory), nameOf(first));
    JoinedPath b(m_directories.at(second.directory), nameOf(second));
    for (;;) {
        const int unitA = a.next();
        const int unitB = b.next();
        if (unitA != unitB) {
            return unitA < unitB;
        }
        if (unitA < 0) {
            return false;
        }
    }
}

bool PendingFiles::isSamePath(const Entry &first, const Entry &second) const
{
    return !isBefore(first, second) && !isBefore(second, first);
}

void PendingFiles::sortRemaining()
{
    // Entries before m_next are already taken and stay put.
    std::sort(m_entries.begin() + qsizetype(m_next), m_entries.end(), [this](const Entry &first, const Entry &second) {
        return isBefore(first, second);
    });
    m_sorted = true;
}
