#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The files a run of `add` is still to add, handed out in path order, each once.
//
// A run lists every directory before it adds the first file, so that a tree of a million
// files has all their paths here at once: each directory is kept once, and the file names
// one after another in one text, at a few bytes beside each name's characters, rather than
// as a string and a tree node for each path.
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
    // A path: its directory with its slash (an index into m_directories) and its name in
    // m_names.
    struct Entry {
        qsizetype nameOffset;
        qsizetype nameLength;
        qsizetype directory;
    };

    QStringView nameOf(const Entry &entry) const;
    QString pathOf(const Entry &entry) const;
    // Whether the path of `first` comes before that of `second` as QString's operator<
    // orders them, without making either.
    bool isBefore(const Entry &first, const Entry &second) const;
    bool isSamePath(const Entry &first, const Entry &second) const;
    void sortRemaining();

    QStringList m_directories;
    QString m_names;
    std::vector<Entry> m_entries;
    // Entries before it are taken; those from it on are sorted unless m_sorted is false.
    std::size_t m_next = 0;
    bool m_sorted = true;
};
