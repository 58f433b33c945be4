#pragma once

#include "attribute.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Corvane {

class CollectionPrivate;

namespace Internal {
struct CollectionChanges;
}

// A folder of the store, a value type. Collections form a tree under the root (ID 0).
//
// A collection remembers what was changed on it since it was read from the store (or made
// from an ID): name, remote ID, content types, rights, and the attributes added, replaced
// or removed. A modification writes those changes and nothing else, so that it never undoes
// what another program changed in the meantime.
class Collection
{
public:
    using Id = qint64;

    enum Right {
        ReadOnly = 0x0,
        CanChangeItem = 0x1,
        CanCreateItem = 0x2,
        CanDeleteItem = 0x4,
        CanChangeCollection = 0x8,
        CanCreateCollection = 0x10,
        CanDeleteCollection = 0x20,
        CanLinkItem = 0x40,
        CanUnlinkItem = 0x80,
        AllRights = 0xff,
    };
    Q_DECLARE_FLAGS(Rights, Right)

    // An invalid collection (ID -1).
    Collection();
    explicit Collection(Id id);
    Collection(const Collection &other);
    Collection &operator=(const Collection &other);
    ~Collection();

    Id id() const;
    void setId(Id id);
    bool isValid() const;

    QString name() const;
    void setName(const QString &name);
    // The name shown to users. The store keeps no separate display name, so this is name().
    QString displayName() const;

    QString remoteId() const;
    void setRemoteId(const QString &remoteId);
    // The identifier of the resource agent that owns the collection.
    QString resource() const;
    void setResource(const QString &resource);

    QStringList contentMimeTypes() const;
    void setContentMimeTypes(const QStringList &mimeTypes);

    Rights rights() const;
    void setRights(Rights rights);

    Collection parentCollection() const;
    void setParentCollection(const Collection &parent);

    // The attributes in the order they were added (or stored).
    QList<const Attribute *> attributes() const;
    const Attribute *attribute(const QByteArray &type) const;
    bool hasAttribute(const QByteArray &type) const;
    // Takes ownership; replaces an attribute of the same type.
    void addAttribute(Attribute *attribute);
    void removeAttribute(const QByteArray &type);

    // "corvane://?collection=<id>"
    QUrl url() const;
    // Returns the collection a URL of the form above denotes, or an invalid one.
    static Collection fromUrl(const QUrl &url);
    static Collection root();
    // The content type of collections that can hold sub-collections.
    static QString mimeType();

    bool operator==(const Collection &other) const;
    bool operator!=(const Collection &other) const;
    bool operator<(const Collection &other) const;

private:
    friend struct Internal::CollectionChanges;
    QSharedDataPointer<CollectionPrivate> d;
};

using CollectionList = QList<Collection>;

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Corvane::Collection::Rights)
Q_DECLARE_METATYPE(Corvane::Collection)
