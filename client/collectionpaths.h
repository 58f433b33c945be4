#pragma once

#include <collection.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The paths of the collections of one listing, made from the names and parents the listing
// holds. A path is made when asked for, by a walk up from the collection: the paths of a deep
// tree together are far larger than the tree, so none is kept.
class CollectionPaths
{
public:
    // `collections` must outlive this object.
    explicit CollectionPaths(const Corvane::CollectionList &collections);

    // Returns the "/"-separated names from the collection below `top` down to `id`, the
    // names as they are; empty for `top` itself. A collection missing from the listing is
    // taken for a child of `top`, and a damaged tree's cycle ends the walk as well.
    QString pathOf(Corvane::Collection::Id id, Corvane::Collection::Id top) const;

private:
    // Returns the names from the collection below `top` down to `id`.
    QStringList walkUp(Corvane::Collection::Id id, Corvane::Collection::Id top) const;
    // Returns the path of the collection at `position` when it is the child of the last path
    // made or of that path's parent (in a listing by ID, siblings come one after another),
    // or nothing.
    std::optional<QString> nearbyPath(qsizetype position, Corvane::Collection::Id top) const;

    const Corvane::CollectionList &m_collections;
    // Position in the listing, by ID.
    QHash<Corvane::Collection::Id, qsizetype> m_positions;
    // The last path made and its parent's: the next one asked for is often that of a child
    // or a sibling, made from them without a walk.
    mutable Corvane::Collection::Id m_lastTop = -1;
    mutable Corvane::Collection::Id m_lastId = -1;
    mutable QString m_lastPath;
    // Unset where the last walk gave no parent path (a cycle, a collection missing from
    // the listing).
    mutable std::optional<Corvane::Collection::Id> m_parentId;
    mutable QString m_parentPath;
};
