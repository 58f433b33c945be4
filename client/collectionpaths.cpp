/*
 * Builds the path of a collection by following parent IDs upwards through an index from ID to list
 * position. pathOf() first tries to extend the path it made last, or that path's parent, and falls
 * back on walkUp(). The remembered paths change inside const methods, so one object must not be
 * used from several threads at once.
 */
#include "collectionpaths.h"

#include <QStringList>

CollectionPaths::CollectionPaths(const Corvane::CollectionList &collections)
    : m_collections(collections)
{
    // The index holds positions, so the listing must keep its order and contents while this object
    // is in use.
    m_positions.reserve(collections.size());
    for (qsizetype position = 0; position < collections.size(); ++position) {
        m_positions.insert(collections.at(position).id(), position);
    }
}

QString CollectionPaths::pathOf(Corvane::Collection::Id id, Corvane::Collection::Id top) const
{
    const auto position = m_positions.constFind(id);
    // The remembered paths start below m_lastTop, so a different `top` makes them useless and
    // forces a walk.
    if (id != top && position != m_positions.cend() && top == m_lastTop) {
        if (std::optional<QString> path = nearbyPath(*position, top)) {
            m_lastId = id;
            m_lastPath = *std::move(path);
            return m_lastPath;
        }
    }
    QStringList names = walkUp(id, top);
    m_lastTop = top;
    m_lastId = id;
    m_lastPath = names.join(QLatin1Char('/'));
    m_parentId.reset();
    // A walk that met a cycle made no path of the parent.
    if (position != m_positions.cend() && !names.isEmpty() && names.size() <= m_collections.size()) {
        const Corvane::Collection::Id parent = m_collections.at(*position).parentCollection().id();
        // Without its last name the path is the parent's: a/b/c leaves a/b, from which the next
        // sibling is made.
        names.removeLast();
        // Below a collection missing from the listing there is no path to build on.
        if (parent == top || !names.isEmpty()) {
            m_parentId = parent;
            m_parentPath = names.join(QLatin1Char('/'));
        }
    }
    return m_lastPath;
}

std::optional<QString> CollectionPaths::nearbyPath(qsizetype position, Corvane::Collection::Id top) const
{
    const Corvane::Collection &collection = m_collections.at(position);
    const Corvane::Collection::Id parent = collection.parentCollection().id();
    if (parent == m_lastId) {
        m_parentId = m_lastId;
        // The path can be moved out because pathOf() fills m_lastPath again as soon as this
        // returns.
        m_parentPath = std::move(m_lastPath);
    } else if (parent != m_parentId) {
        return std::nullopt;
    }
    return *m_parentId == top ? collection.name() : m_parentPath + QLatin1Char('/') + collection.name();
}

QStringList CollectionPaths::walkUp(Corvane::Collection::Id id, Corvane::Collection::Id top) const
{
    // Among 3 collections a cycle gives 4 names, one more than a real chain can have; pathOf()
    // recognises it by that count.
    QStringList names;
    // A walk that takes more steps than there are collections has met a cycle.
    for (qsizetype steps = 0; id != top && steps <= m_collections.size(); ++steps) {
        const auto position = m_positions.constFind(id);
        if (position == m_positions.cend()) {
            break;
        }
        const Corvane::Collection &collection = m_collections.at(*position);
        names.append(collection.name());
        id = collection.parentCollection().id();
    }
    std::reverse(names.begin(), names.end());
    return names;
}
