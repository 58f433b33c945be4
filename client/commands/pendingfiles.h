#pragma once

#include <QString>

#include <vector>

// The files a run of `add` is still to add, handed out in path order, each once.
//
// A run lists every directory before it adds the first file, so that a tree of a million
// files has all their paths here at once: they are kept one after another in one text, at a
// few bytes beside each path's characters, rather than as a string and a tree node each.
class PendingFiles
{
public:
    void add(const QString &path);
    bool isEmpty() const;
    // Returns the smallest path not taken yet and drops it, with any copies of it.
    QString takeFirst();
    // How many paths were added; truncate() drops those added after that, as long as none
    // was taken meanwhile.
    qsizetype addedCount() const;
    void truncate(qsizetype addedCount);

private:
    struct Entry {
        qsizetype offset;
        qsizetype length;
    };

    QStringView pathOf(const Entry &entry) const;
    void sortRemaining();

    QString m_paths;
    std::vector<Entry> m_entries;
    // Entries before it are taken; those from it on are sorted unless m_sorted is false.
    std::size_t m_next = 0;
    bool m_sorted = true;
};
