/*
 * Fetches collections starting at the root and keeps them, with a path lookup built from them, for
 * derived commands. A derived class calls fetchCollections() and continues in
 * onCollectionsListed(), which runs only if the job succeeded and the list is not empty.
 */
#include "collectionlistcommand.h"

#include <vlocalizedstring.h>

#include <algorithm>

CollectionListCommand::CollectionListCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

CollectionListCommand::~CollectionListCommand() = default;

void CollectionListCommand::fetchCollections(Corvane::CollectionFetchJob::Type depth)
{
    auto *job = new Corvane::CollectionFetchJob(Corvane::Collection::root(), depth, this);
    connect(job, &VJob::result, this, &CollectionListCommand::onCollectionsListedInternal);
}

void CollectionListCommand::onCollectionsListedInternal(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    m_collections = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    // Must precede onCollectionsListed(), since collectionPath() dereferences m_paths without
    // testing it.
    m_paths.emplace(m_collections);
    if (m_collections.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot list any collections"));
        Q_EMIT finished(Failed);
        return;
    }
    onCollectionsListed();
}

const Corvane::CollectionList &CollectionListCommand::collections() const
{
    return m_collections;
}

QList<Corvane::Collection::Id> CollectionListCommand::collectionIds() const
{
    QList<Corvane::Collection::Id> ids;
    ids.reserve(m_collections.size());
    for (const Corvane::Collection &collection : m_collections) {
        ids.append(collection.id());
    }
    // Gives callers ascending IDs whatever order the job returned.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString CollectionListCommand::collectionPath(Corvane::Collection::Id id) const
{
    // The leading slash is part of the result, and saved lists contain it.
    return QLatin1Char('/') + m_paths->pathOf(id, Corvane::Collection::root().id());
}
