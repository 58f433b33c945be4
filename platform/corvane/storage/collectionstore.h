#pragma once

#include "../collection.h"
#include "../collectionfetchscope.h"
#include "../collectionstatistics.h"

#include <QSet>

#include <optional>

namespace Corvane::Internal {

class Session;
class SqlQuery;

// Which collections a listing returns.
struct ListOptions {
    // Hidden collections, and everything below them.
    bool includeHidden = false;
    // Only collections that accept one of these content types; empty: all.
    QStringList mimeTypes;
    // How much of each collection.
    CollectionFetchScope::ListDetail detail = CollectionFetchScope::Complete;
};

// The collection tree: collections with their content types and attributes.
//
// Each operation records a failure in the session (and returns nothing) when it cannot be
// done; errors name the collection and the rule that refused it.
class CollectionStore
{
public:
    explicit CollectionStore(Session &session);

    // The content types of a collection created without any: sub-collections, and items of
    // any MIME type (anyMimeType()).
    static QStringList defaultContentMimeTypes();
    // The content type that stands for items of every MIME type.
    static QString anyMimeType();
    // Whether `collection` may hold `mimeType`: sub-collections when it lists
    // Collection::mimeType(), items of a type it lists or of any type with anyMimeType().
    static bool accepts(const Collection &collection, const QString &mimeType);

    // Returns the complete collection `id`; fails when there is none.
    std::optional<Collection> fetch(Collection::Id id);
    // Returns the direct children of `parent`, by ID.
    CollectionList children(Collection::Id parent, const ListOptions &options);
    // Returns all descendants of `ancestor`, parents before their children.
    CollectionList descendants(Collection::Id ancestor, const ListOptions &options);

    // Creates `collection` below its parent collection and returns it as stored.
    std::optional<Collection> create(const Collection &collection);
    // Writes what was changed on `collection` (name, remote ID, content types, rights,
    // attributes added, replaced or removed) over the stored row, keeping everything else as
    // stored, and returns the collection as stored.
    std::optional<Collection> modify(const Collection &collection);
    // Deletes the collection with its subtree and all their items.
    void remove(Collection::Id id);
    // Copies the collection with its subtree and items below `destination`.
    void copy(Collection::Id source, Collection::Id destination);
    void move(Collection::Id source, Collection::Id destination);
    std::optional<CollectionStatistics> statistics(Collection::Id id);

    // The failure of a walk up the tree that met `id` twice: only a damaged store has a
    // collection below itself.
    static QString cycleText(Collection::Id id);
    // Records `id` as passed on a walk up the tree; fails with cycleText() when it was
    // passed before.
    bool checkNotVisited(Collection::Id id, QSet<Collection::Id> *visited);

private:
    // Runs `query`, which selects columnsOf(detail), and returns its rows in that detail.
    CollectionList read(SqlQuery &query, CollectionFetchScope::ListDetail detail);
    static QString columnsOf(CollectionFetchScope::ListDetail detail);
    // Reads the content types and attributes of `collections`.
    void complete(CollectionList &collections);
    std::optional<Collection> find(Collection::Id id);
    // Fails for a root collection argument, naming the refused `action`.
    bool refuseRoot(Collection::Id id, const QString &text);
    bool checkName(const QString &name);
    bool checkNameFree(Collection::Id parent, const QString &name, Collection::Id except);
    bool checkCanHoldCollections(const Collection &parent);
    // Whether `candidate` is `ancestor` or lies below it.
    bool isSameOrBelow(Collection::Id candidate, Collection::Id ancestor);
    void writeMimeTypes(Collection::Id id, const QStringList &mimeTypes);
    // Stores the attributes of a new collection.
    void insertAttributes(Collection::Id id, const Collection &collection);
    // Replaces the stored attribute of the same type, or adds `attribute` after the others.
    void writeAttribute(Collection::Id id, const Attribute &attribute);
    void copyTree(const Collection &source, Collection::Id parent, const QString &resource);

    Session &m_session;
};

}
