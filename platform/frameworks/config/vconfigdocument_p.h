#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace VConfigInternal {

struct Entry {
    QString key;
    // The value as it stands in the file, still escaped (see vconfigescape_p.h).
    QString value;
    bool immutable = false;
};

// The contents of one configuration file, kept line by line so that writing it back changes
// only what was changed: comments, blank lines, unreadable lines and the spelling of untouched
// entries and headers stay as they were. Groups are addressed by their path, the names from
// the outermost group inwards ([Parent][Child] is {"Parent", "Child"}).
//
// A group exists for readers while it or a group below it holds an entry; a header without
// entries is kept in the file but not reported.
class Document
{
public:
    // Reads a file's bytes as UTF-8. Lines may end in LF or CRLF; lines that are neither a
    // comment, a header nor an entry are kept but ignored, as are entries before the first
    // header. A header seen twice continues its first group. A key seen twice in a group keeps
    // the later value in the place of the first line, unless the first is immutable.
    static Document parse(const QByteArray &data);
    // Returns the file's bytes, every line ended with LF, or with CRLF when its own text ends
    // in a carriage return, so that the file reads back the same.
    QByteArray serialize() const;

    // True when something changed since the document was parsed or last marked saved.
    bool isModified() const;
    void markSaved();

    // Returns the entry, or null when the group has no such key.
    const Entry *entry(const QStringList &path, const QString &key) const;
    // Returns the group's own entries in file order.
    QList<Entry> entries(const QStringList &path) const;
    // Returns the names of the groups directly below `path` that exist, in file order.
    QStringList childGroups(const QStringList &path) const;
    bool hasGroup(const QStringList &path) const;
    // Returns the paths of the groups at or below `path` that hold entries, in file order.
    QList<QStringList> groupsBelow(const QStringList &path) const;

    // A group is immutable when it or a group above it carries [$i] in its header.
    bool isGroupImmutable(const QStringList &path) const;
    bool isEntryImmutable(const QStringList &path, const QString &key) const;

    // Sets an escaped value. Does nothing for an immutable entry, an empty key or a path with
    // an empty name (neither could be written so that it reads back).
    void setValue(const QStringList &path, const QString &key, const QString &value);
    // Removes the entry unless it is immutable.
    void removeEntry(const QStringList &path, const QString &key);
    // Removes every entry at or below `path` that may be changed. Groups left without entries
    // disappear from the file with their header and comments.
    void removeGroup(const QStringList &path);

private:
    struct Line {
        QString text;
        // Set for entry lines; `text` is then regenerated whenever the entry changes.
        bool isEntry = false;
        Entry entry;
    };
    struct Section {
        QStringList path;
        bool immutable = false;
        QString header;
        std::vector<Line> lines;
    };

    const Section *section(const QStringList &path) const;
    Section *section(const QStringList &path);
    Section &appendSection(const QStringList &path);
    static Line *findEntryLine(Section &section, const QString &key);

    // Lines before the first header.
    std::vector<Line> m_preamble;
    std::vector<Section> m_sections;
    bool m_modified = false;
};

}
