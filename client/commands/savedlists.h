#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

class QIODevice;

// The lists that `folders`, `attributes` and `tags` save before a store is rebuilt, and read
// back afterwards: their readers, and what their writers share with them.
//
// A list is UTF-8 text, one entry a line. Lists written now start with formatLine, and the
// names in their folder and tag lines are encoded with encodeName(), so that any name comes
// back as it was; a list without that line was written before, with names as they are, and
// is read as it was then. A list that a user edited or that was damaged is read whole all
// the same, and every line that cannot be read is named: a restore from a list that is not
// whole would change the store by a list that is not the one saved.
namespace SavedLists {

// The first line of every list written now.
inline constexpr char formatLine[] = "# corvaneclient saved list, format 2: names percent-encoded";

// Returns `name` with every character that a line of a list would not keep as it is written
// as "%" and two hex digits for each byte of its UTF-8 form: "%" itself, line breaks and every
// other control or white-space character but the space, and a space at either end.
QString encodeName(const QString &name);

// Why a line of a list cannot be read.
enum class Problem {
    // The line is not UTF-8 text.
    NotText,
    // The line does not have the form of an entry of the list.
    NotAnEntry,
    // The ID does not fit the IDs of what the list holds.
    IdOutOfRange,
    // A "%" is not followed by two hex digits, or the bytes it stands for are not UTF-8.
    BrokenEncoding,
    // The file could not be read from there on.
    ReadFailed,
};

struct UnreadableLine {
    // Counted from 1, the format line included.
    qint64 number = 0;
    Problem problem = Problem::NotAnEntry;
};

// What a reader found: the entries of the lines it could read, and the lines it could not.
template<typename Entries>
struct Contents {
    Entries entries;
    // In the order of the list.
    QList<UnreadableLine> unreadableLines;
    // The list has no line at all: not even the format line of an empty list.
    bool empty = false;

    bool isWhole() const
    {
        return !empty && unreadableLines.isEmpty();
    }
};

// A folder list, lines "<collection ID> <path>": the paths by collection ID. A later line for
// an ID replaces an earlier one.
using Folders = QMap<quint64, QString>;

// Returns the line of a folder list for the collection `id` with the path `path`.
QString folderLine(qint64 id, const QString &path);
Contents<Folders> readFolders(QIODevice *device);

// An attribute list, lines "<collection ID> <type> <percent-encoded value>", where the type
// "=" stands for the collection's path.
struct Attributes {
    // A saved attribute: the collection ID it was saved under and its type.
    using Key = std::pair<quint64, QByteArray>;
    // The type of the lines that hold the paths.
    static constexpr char pathType[] = "=";

    // Collection paths by the collection ID they were saved under.
    QMap<quint64, QString> paths;
    // Attribute values by collection ID and type.
    QMap<Key, QByteArray> values;
};

Contents<Attributes> readAttributes(QIODevice *device);

// A tag list, lines "<tag ID> <URL> <name>": the names by tag ID.
using Tags = QMap<quint32, QString>;

// Returns the line of a tag list for the tag `id` named `name`, whose URL is `url`.
QString tagLine(qint64 id, const QString &url, const QString &name);
Contents<Tags> readTags(QIODevice *device);

}
