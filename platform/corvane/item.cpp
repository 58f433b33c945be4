/*
 * Implements a value type whose fields live in a shared data block. Copies of an item share the
 * block until a setter runs, which first detaches the copy it is called on, so a change does not
 * show in the others. The flag and tag setters also record that they ran, which tells a set that
 * was emptied from one that was not loaded. The URL form carries the ID alone.
 */
#include "item.h"

#include "entityurl_p.h"

namespace Corvane {

namespace {
const QString urlKey = QStringLiteral("item");
}

class ItemPrivate : public QSharedData
{
public:
    Item::Id id = -1;
    QString remoteId;
    QString mimeType;
    qint64 size = 0;
    QDateTime modificationTime;
    // -1: not read from the store, so any modification based on it is refused.
    int revision = -1;
    Item::Flags flags;
    TagList tags;
    // Fetches load flags and tags only on request; a modification leaves the stored ones alone
    // unless someone set them, so that fetching without them and writing back loses none.
    bool flagsSet = false;
    bool tagsSet = false;
    Collection parent;
    QByteArray payload;
    bool hasPayload = false;
};

Item::Item()
    : d(new ItemPrivate)
{
}

Item::Item(Id id)
    : d(new ItemPrivate)
{
    d->id = id;
}

Item::Item(const QString &mimeType)
    : d(new ItemPrivate)
{
    d->mimeType = mimeType;
}

// Defaulted here and not in the header, because copying and deleting through QSharedDataPointer
// needs the complete ItemPrivate.
Item::Item(const Item &other) = default;
Item &Item::operator=(const Item &other) = default;
Item::~Item() = default;

Item::Id Item::id() const
{
    return d->id;
}

void Item::setId(Id id)
{
    d->id = id;
}

bool Item::isValid() const
{
    return d->id >= 0;
}

QString Item::remoteId() const
{
    return d->remoteId;
}

void Item::setRemoteId(const QString &remoteId)
{
    d->remoteId = remoteId;
}

QString Item::mimeType() const
{
    return d->mimeType;
}

void Item::setMimeType(const QString &mimeType)
{
    d->mimeType = mimeType;
}

qint64 Item::size() const
{
    return d->size;
}

void Item::setSize(qint64 size)
{
    d->size = size;
}

QDateTime Item::modificationTime() const
{
    return d->modificationTime;
}

void Item::setModificationTime(const QDateTime &time)
{
    d->modificationTime = time;
}

int Item::revision() const
{
    return d->revision;
}

void Item::setRevision(int revision)
{
    d->revision = revision;
}

Item::Flags Item::flags() const
{
    return d->flags;
}

void Item::setFlags(const Flags &flags)
{
    d->flags = flags;
    d->flagsSet = true;
}

// Edits the set the item holds, so the flags should be loaded first: on an item without them, the
// result is a set of this one flag, marked as set.
void Item::setFlag(const Flag &flag)
{
    d->flags.insert(flag);
    d->flagsSet = true;
}

void Item::clearFlag(const Flag &flag)
{
    d->flags.remove(flag);
    d->flagsSet = true;
}

bool Item::hasFlag(const Flag &flag) const
{
    return d->flags.contains(flag);
}

TagList Item::tags() const
{
    return d->tags;
}

void Item::setTags(const TagList &tags)
{
    d->tags = tags;
    d->tagsSet = true;
}

Collection Item::parentCollection() const
{
    return d->parent;
}

void Item::setParentCollection(const Collection &parent)
{
    d->parent = parent;
}

bool Item::hasPayload() const
{
    return d->hasPayload;
}

QByteArray Item::payloadData() const
{
    return d->payload;
}

// Empty data still counts as a payload: hasPayload() turns true and the size becomes 0.
void Item::setPayloadFromData(const QByteArray &data)
{
    d->payload = data;
    d->hasPayload = true;
    d->size = data.size();
}

bool Item::flagsSet() const
{
    return d->flagsSet;
}

bool Item::tagsSet() const
{
    return d->tagsSet;
}

QUrl Item::url() const
{
    return Internal::entityUrl(urlKey, d->id);
}

// A URL that names no item gives an invalid one, as the parse then yields -1: "item=42" gives item
// 42, "item=-5" or "item=x" gives ID -1.
Item Item::fromUrl(const QUrl &url)
{
    return Item(Internal::entityIdFromUrl(url, urlKey));
}

// Two revisions of one item are equal, and so are two items that were not stored yet, as both have
// ID -1.
bool Item::operator==(const Item &other) const
{
    return d->id == other.d->id;
}

bool Item::operator!=(const Item &other) const
{
    return !(*this == other);
}

}
