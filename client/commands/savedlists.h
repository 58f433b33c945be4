#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <utility>

class QIODevice;

// The readers of the lists that `folders`, `attributes` and `tags` save before a store is
// rebuilt. A list is plain UTF-8 text that a user may have edited or that may have been cut
// short, so each reader skips every line that does not have the form of an entry and keeps
// the lines around it. `device` is open for reading; a command opens its file in text mode.
namespace SavedLists {

// Reads a folder list, lines "<collection ID> <path>", into the paths by collection ID. A
// later line for an ID replaces an earlier one.
QMap<quint64, QString> readFolders(QIODevice *device);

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

// Reads an attribute list, lines "<collection ID> <type> <percent-encoded value>", where
// the type "=" stands for the collection's path.
Attributes readAttributes(QIODevice *device);

// Reads a tag list, lines "<tag ID> <URL> <name>", into the names by tag ID.
QMap<quint32, QString> readTags(QIODevice *device);

}
