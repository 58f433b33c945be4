#pragma once

#include "collection.h"
#include "tag.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QSharedDataPointer>
#include <QString>
#include <QUrl>

namespace Corvane {

class ItemPrivate;
namespace Internal {
class ItemStore;
}

// A piece of content in a collection (a mail, a contact, a file...), a value type.
class Item
{
public:
    using Id = qint64;
    using Flag = QByteArray;
    using Flags = QSet<QByteArray>;

    // An invalid item (ID -1).
    Item();
    explicit Item(Id id);
    explicit Item(const QString &mimeType);
    Item(const Item &other);
    Item &operator=(const Item &other);
    ~Item();

    Id id() const;
    void setId(Id id);
    bool isValid() const;

    QString remoteId() const;
    void setRemoteId(const QString &remoteId);
    QString mimeType() const;
    void setMimeType(const QString &mimeType);

    // The payload size in bytes as stored.
    qint64 size() const;
    void setSize(qint64 size);
    // UTC.
    QDateTime modificationTime() const;
    void setModificationTime(const QDateTime &time);
    // Increases with every modification; a modification based on an older revision is refused.
    int revision() const;
    void setRevision(int revision);

    Flags flags() const;
    void setFlags(const Flags &flags);
    void setFlag(const Flag &flag);
    void clearFlag(const Flag &flag);
    bool hasFlag(const Flag &flag) const;

    TagList tags() const;
    void setTags(const TagList &tags);

    // Filled when the fetch asked for the parent; otherwise only the ID may be known.
    Collection parentCollection() const;
    void setParentCollection(const Collection &parent);

    bool hasPayload() const;
    QByteArray payloadData() const;
    void setPayloadFromData(const QByteArray &data);

    // "corvane://?item=<id>"
    QUrl url() const;
    static Item fromUrl(const QUrl &url);

    bool operator==(const Item &other) const;
    bool operator!=(const Item &other) const;

private:
    friend class Internal::ItemStore;
    // Whether the flags were set on this item (or the fetch that built it loaded them).
    bool flagsSet() const;
    // Whether setTags() was called on this item (or the fetch that built it loaded tags).
    bool tagsSet() const;

    QSharedDataPointer<ItemPrivate> d;
};

using ItemList = QList<Item>;

// The flag of items that have been read.
inline const QByteArray MessageSeenFlag = QByteArrayLiteral("\\SEEN");

}

Q_DECLARE_METATYPE(Corvane::Item)
