/*
 * A Collection is a handle on implicitly shared data: copying one copies a pointer, and the first
 * write through a non-const method gives the writer its own CollectionPrivate. Setters for the
 * name, remote ID, content types, rights and attributes also mark what they touched in a change
 * record, which travels along with copies until CollectionChanges::clear() resets it. The ID,
 * resource and parent can be set as well, but leave no mark there.
 */
#include "collection.h"

#include "collectionchanges_p.h"
#include "entityurl_p.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Corvane {

namespace {
// Shared by url() and fromUrl(), which must agree on the key for a URL to lead back to its
// collection.
const QString urlKey = QStringLiteral("collection");
}

class CollectionPrivate : public QSharedData
{
public:
    CollectionPrivate() = default;
    // Runs when a collection that shares its data is written to. The parent gets a new Collection
    // object, but that one still shares its data with the old parent, so detaching does not copy
    // the ancestry.
    CollectionPrivate(const CollectionPrivate &other)
        : QSharedData(other)
        , id(other.id)
        , name(other.name)
        , remoteId(other.remoteId)
        , resource(other.resource)
        , contentMimeTypes(other.contentMimeTypes)
        , rights(other.rights)
        , parentId(other.parentId)
        , parent(other.parent ? std::make_unique<Collection>(*other.parent) : nullptr)
        , changes(other.changes)
    {
        // A detached copy owns its own attributes; sharing them would let one copy's
        // removeAttribute() delete what another copy still points to.
        attributes.reserve(other.attributes.size());
        for (const auto &attribute : other.attributes) {
            attributes.emplace_back(attribute->clone());
        }
    }

    // Returns end() when no attribute has the type. The result stays usable for a change because
    // reaching this through the non-const d has already detached the data.
    std::vector<std::unique_ptr<Attribute>>::iterator findAttribute(const QByteArray &type)
    {
        return std::find_if(attributes.begin(), attributes.end(), [&type](const auto &attribute) {
            return attribute->type() == type;
        });
    }

    Collection::Id id = -1;
    QString name;
    QString remoteId;
    QString resource;
    QStringList contentMimeTypes;
    Collection::Rights rights = Collection::ReadOnly;
    // The parent is kept by ID, and completely only when someone set a complete one (item
    // fetches with ancestors do): a collection does not need a copy of its whole ancestry.
    Collection::Id parentId = -1;
    std::unique_ptr<Collection> parent;
    std::vector<std::unique_ptr<Attribute>> attributes;
    Internal::CollectionChanges changes;
};

Collection::Collection()
    : d(new CollectionPrivate)
{
}

Collection::Collection(Id id)
    : d(new CollectionPrivate)
{
    d->id = id;
}

// Defaulted here and not in the header, because QSharedDataPointer needs the complete
// CollectionPrivate to copy or delete it.
Collection::Collection(const Collection &other) = default;
Collection &Collection::operator=(const Collection &other) = default;
Collection::~Collection() = default;

Collection::Id Collection::id() const
{
    return d->id;
}

void Collection::setId(Id id)
{
    d->id = id;
}

bool Collection::isValid() const
{
    // The root has ID 0 and so counts as valid; a default-constructed collection has -1 and does
    // not.
    return d->id >= 0;
}

QString Collection::name() const
{
    return d->name;
}

void Collection::setName(const QString &name)
{
    // Marked even when the new name equals the old one: the record says what was set, without
    // comparing values.
    d->name = name;
    d->changes.name = true;
}

QString Collection::displayName() const
{
    // This store keeps no separate display name for collections.
    return d->name;
}

QString Collection::remoteId() const
{
    return d->remoteId;
}

void Collection::setRemoteId(const QString &remoteId)
{
    d->remoteId = remoteId;
    d->changes.remoteId = true;
}

QString Collection::resource() const
{
    return d->resource;
}

void Collection::setResource(const QString &resource)
{
    // Not entered in the change record, unlike the remote ID.
    d->resource = resource;
}

QStringList Collection::contentMimeTypes() const
{
    return d->contentMimeTypes;
}

void Collection::setContentMimeTypes(const QStringList &mimeTypes)
{
    d->contentMimeTypes = mimeTypes;
    d->changes.contentMimeTypes = true;
}

Collection::Rights Collection::rights() const
{
    return d->rights;
}

void Collection::setRights(Rights rights)
{
    d->rights = rights;
    d->changes.rights = true;
}

Collection Collection::parentCollection() const
{
    // Without a kept parent object the result carries an ID and nothing else, and is invalid while
    // parentId is still -1.
    if (d->parent) {
        return *d->parent;
    }
    return Collection(d->parentId);
}

void Collection::setParentCollection(const Collection &parent)
{
    // Both forms are set together so that they cannot name different parents. No change is
    // recorded: setting another parent here does not mark the collection as modified.
    d->parentId = parent.id();
    d->parent = std::make_unique<Collection>(parent);
}

// The pointers are borrowed: the collection's data owns the attributes, so callers must not delete
// them or keep them past a replacement or removal.
QList<const Attribute *> Collection::attributes() const
{
    QList<const Attribute *> result;
    result.reserve(qsizetype(d->attributes.size()));
    for (const auto &attribute : d->attributes) {
        result.append(attribute.get());
    }
    return result;
}

const Attribute *Collection::attribute(const QByteArray &type) const
{
    for (const auto &attribute : d->attributes) {
        if (attribute->type() == type) {
            return attribute.get();
        }
    }
    return nullptr;
}

bool Collection::hasAttribute(const QByteArray &type) const
{
    return attribute(type) != nullptr;
}

void Collection::addAttribute(Attribute *attribute)
{
    // Owned from the first line on, so the attribute is freed even if a later step throws. A null
    // pointer is ignored and records nothing.
    std::unique_ptr<Attribute> owned(attribute);
    if (!owned) {
        return;
    }
    // The two sets are kept disjoint, with the last call winning: removing "HIDDEN" and then
    // adding it again leaves it in changedAttributes alone.
    d->changes.changedAttributes.insert(owned->type());
    d->changes.removedAttributes.remove(owned->type());
    const auto existing = d->findAttribute(owned->type());
    if (existing != d->attributes.end()) {
        // Replacing in place keeps the order the attributes were first added in.
        *existing = std::move(owned);
    } else {
        d->attributes.push_back(std::move(owned));
    }
}

void Collection::removeAttribute(const QByteArray &type)
{
    // Recorded also when this copy lacks the attribute: a collection made from an ID
    // removes a stored attribute this way.
    d->changes.removedAttributes.insert(type);
    // Drops an earlier addition from the record: adding "HIDDEN" and then removing it leaves just
    // the removal.
    d->changes.changedAttributes.remove(type);
    const auto existing = d->findAttribute(type);
    if (existing != d->attributes.end()) {
        d->attributes.erase(existing);
    }
}

QUrl Collection::url() const
{
    return Internal::entityUrl(urlKey, d->id);
}

Collection Collection::fromUrl(const QUrl &url)
{
    return Collection(Internal::entityIdFromUrl(url, urlKey));
}

Collection Collection::root()
{
    return Collection(0);
}

QString Collection::mimeType()
{
    return QStringLiteral("inode/directory");
}

bool Collection::operator==(const Collection &other) const
{
    // Identity, not content: two collections with ID 5 are equal even if their names differ, and
    // so are any two invalid ones with ID -1.
    return d->id == other.d->id;
}

bool Collection::operator!=(const Collection &other) const
{
    return !(*this == other);
}

bool Collection::operator<(const Collection &other) const
{
    return d->id < other.d->id;
}

namespace Internal {

CollectionChanges CollectionChanges::of(const Collection &collection)
{
    return collection.d->changes;
}

void CollectionChanges::clear(Collection &collection)
{
    // Writing through d detaches first, so other copies that shared the data keep their own change
    // records.
    collection.d->changes = CollectionChanges();
}

}

}
