#include "collectionpaths.h"

#include <QStringList>

CollectionPaths::CollectionPaths(const Corvane::CollectionList &collections)
    : m_collections(collections)
{
    m_positions.reserve(collections.size());
    for (qsizetype position = 0; position < collections.size(); ++position) {
        m_positions.insert(collections.at(position).id(), position);
    }
}

QString CollectionPaths::pathOf(Corvane::Collection::Id id, Corvane::Collection::Id top) const
{
    const auto position = m_positions.constFind(id);
    if (id != top && position != m_positions.cend() && top == m_lastTop) {
        const Corvane::Collection &collection = m_collections.at(*position);
        if (collection.parentCollection().id() == m_lastId) {
            m_lastPath = m_lastId == top ? collection.name() : m_lastPath + QLatin1Char('/') + collection.name();
            m_lastId = id;
            return m_lastPath;
        }
    }
    m_lastPath = walkUp(id, top);
    m_lastId = id;
    m_lastTop = top;
    return m_lastPath;
}

QString CollectionPaths::walkUp(Corvane::Collection::Id id, Corvane::Collection::Id top) const
{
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
    return names.join(QLatin1Char('/'));
}
