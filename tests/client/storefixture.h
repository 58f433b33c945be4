#pragma once

#include <collection.h>
#include <item.h>

#include <QStringList>

// Builds small trees of collections and items in the store of this test process (see
// ClientHarness::useStoreInThisProcess). Each call runs its job to the end; a failure fails
// the current test and returns an invalid entity.
namespace StoreFixture {

// The store of this test process as TestStore::Connection opens it: the database URL the
// process uses, or its store file.
QString currentLocation();

Corvane::Collection createCollection(const QString &name,
                                     const Corvane::Collection &parent = Corvane::Collection::root(),
                                     const QStringList &contentMimeTypes = QStringList());

Corvane::Item createItem(const Corvane::Collection &collection,
                         const QString &mimeType,
                         const QByteArray &payload,
                         const Corvane::Item::Flags &flags = Corvane::Item::Flags());

// Gives `item` the ID `id` in the store file, as a store written before collections and
// items took their IDs from one sequence may have it: how the client reads a number that
// names both a collection and an item is tested on such a store. Returns `item` with its new
// ID, or an invalid item after failing the current test.
Corvane::Item giveItemTheIdOf(const Corvane::Item &item, qint64 id);

// Gives the collection `id` to the resource `resource`, as collections of other resources than
// the local one are: the store gives every collection its parent's resource, and the library
// has no way to create another resource. Collections created below it afterwards belong to
// it too. Returns false after failing the current test.
bool moveToResource(qint64 id, const QString &resource);

// Makes the store refuse every change of an item from now on, as a store that fails while
// writing does. Returns false after failing the current test.
bool refuseItemChanges();

// Makes the store hand out IDs from `next` on, for collections and items created afterwards,
// as a store that has been in use for long may have them. Fails the current test when the
// store file cannot be changed.
void continueIdsFrom(qint64 next);

// Records an agent besides the store's own local resource, as a resource or other agent
// that registered with the store would be, with the status message `statusMessage`. Fails
// the current test when it cannot.
void addAgent(const QString &identifier, const QString &name, bool online, const QString &statusMessage);

// Returns the direct sub-collections of `parent` (hidden ones included), by ID.
Corvane::CollectionList subCollections(const Corvane::Collection &parent);
// Returns the items directly in `collection` with their payloads and tags, by ID.
Corvane::ItemList itemsIn(const Corvane::Collection &collection);

// Returns the collection `id` with its attributes, or an invalid collection after failing the
// current test.
Corvane::Collection fetchCollection(qint64 id);

// Returns the collection's attributes as "type=value in hex", in the collection's order.
QStringList storedAttributes(qint64 id);

// Gives the collection exactly these attributes, type to value.
void setAttributes(qint64 id, const QList<std::pair<QByteArray, QByteArray>> &attributes);

// Returns the stored tags as "<id> <name>", by ID.
QStringList storedTags();

}
