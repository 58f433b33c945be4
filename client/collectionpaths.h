#pragma once

#include <collection.h>

#include <QHash>
#include <QString>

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
    QString walkUp(Corvane::Collection::Id id, Corvane::Collection::Id top) const;

    const Corvane::CollectionList &m_collections;
    // Position in the listing, by ID.
    QHash<Corvane::Collection::Id, qsizetype> m_positions;
    // The last path made: the next one asked for is often that of a child, made from it
    // without a walk.
    mutable Corvane::Collection::Id m_lastId = -1;
    mutable Corvane::Collection::Id m_lastTop = -1;
    mutable QString m_lastPath;
};
