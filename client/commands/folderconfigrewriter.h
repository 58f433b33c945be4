#pragma once

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// Where a PIM application keeps a collection ID in its configuration: a group, and either a
// key whose value holds the ID, or (with no key) the group's own name.
struct ChangeDataPattern {
    // Matches whole group names; for a group rename, capture 1 is the collection ID.
    QRegularExpression group;
    // Matches whole keys; invalid (no pattern) for a group rename.
    QRegularExpression key;
    // Matches a whole value; capture 1 is the collection ID.
    QRegularExpression value;
    // The setting holds a list of values rather than one.
    bool list = false;

    bool isGroupRename() const;
};

// Writes, next to each configuration file that other PIM applications keep collection IDs
// in, a copy that uses the collections' new IDs: groups named after an ID are renamed and
// settings holding an ID get the new one. The files themselves are left alone.
class FolderConfigRewriter
{
public:
    // Builds the table of where IDs are kept and reports its size.
    FolderConfigRewriter();

    // Returns the configuration files the table applies to, relative to the configuration
    // directory, which becomes the current directory. Returns an empty list and sets
    // `errorText` when there is no directory or no such file.
    QStringList findConfigFiles(QString *errorText) const;

    struct Totals {
        int groupRenames = 0;
        int changedValues = 0;
    };

    // Writes the new copy of each of `files`, with the old IDs of `changedIds` (old to new;
    // 0 for a folder that is gone) replaced, and reports each change. Returns the totals over
    // all files, or nothing with `errorText` set when a copy cannot be written: the files after
    // it are left alone.
    std::optional<Totals> writeNewCopies(const QStringList &files,
                                         const QMap<quint64, quint64> &changedIds,
                                         const QMap<quint64, QString> &savedPaths,
                                         QString *errorText) const;

    // Returns the name of the new copy of `file`, in the same directory.
    static QString newCopyName(const QString &file);

private:
    // Returns the patterns of the first file name pattern that `file` matches, in the order
    // they are tried.
    QList<ChangeDataPattern> patternsFor(const QString &file) const;

    // File name wildcard to patterns, in the order they are tried.
    QMap<QString, QList<ChangeDataPattern>> m_patterns;
};
