/*
 * Each job keeps copies of its arguments and does its work in doStart(), as one CollectionStore
 * operation or a series of them inside a single transaction: Read for fetching and statistics,
 * Write for the rest. Results are gathered in a local variable, moved to the member only when the
 * transaction succeeded, and only then is finish() called with the status. That order matters,
 * since whoever is told of the result reads it through the job's getters.
 */
#include "collectionjobs.h"

#include "storage/collectionstore.h"
#include "storage/session.h"

namespace Corvane {

using Internal::CollectionStore;
using Internal::runInTransaction;
using Internal::Session;

CollectionFetchJob::CollectionFetchJob(const Collection &collection, Type type, QObject *parent)
    : Job(parent)
    , m_bases{collection}
    , m_type(type)
{
}

CollectionFetchJob::CollectionFetchJob(const QList<Collection::Id> &ids, QObject *parent)
    : Job(parent)
    , m_type(Base)
{
    // Duplicates are kept: an ID given twice is looked up twice and appears twice in the result.
    for (Collection::Id id : ids) {
        m_bases.append(Collection(id));
    }
}

CollectionFetchJob::~CollectionFetchJob() = default;

CollectionFetchScope &CollectionFetchJob::fetchScope()
{
    return m_scope;
}

CollectionList CollectionFetchJob::collections() const
{
    return m_collections;
}

void CollectionFetchJob::doStart()
{
    // Read here, after aboutToStart: a caller may have changed the scope until now.
    Internal::ListOptions options;
    // Only NoFilter lets hidden collections in; Display, the scope's default, turns this off. The
    // options matter to the two listing types and are not passed to a fetch by ID.
    options.includeHidden = m_scope.listFilter() == CollectionFetchScope::NoFilter;
    options.mimeTypes = m_scope.contentMimeTypes();
    options.detail = m_scope.listDetail();
    CollectionList found;
    const Internal::Status status = runInTransaction(Session::Read, [this, &options, &found](Session &session) {
        CollectionStore store(session);
        for (const Collection &base : std::as_const(m_bases)) {
            if (m_type == Base) {
                // A collection asked for by ID is returned even when listings hide it.
                if (const std::optional<Collection> collection = store.fetch(base.id())) {
                    // A base that is not found adds nothing and does not end the loop: for the IDs
                    // 5 and 9 with 9 absent, the result holds just 5. Callers that need every ID
                    // have to compare.
                    found.append(*collection);
                }
            } else if (store.fetch(base.id())) {
                // The base is looked up first, so nothing is listed below one that does not exist.
                // The base itself is not added. Appending a list adds its elements, so several
                // bases end up in one flat list in the order they were given.
                found.append(m_type == FirstLevel ? store.children(base.id(), options) : store.descendants(base.id(), options));
            }
        }
    });
    // After a failure collections() stays empty, even if some bases had been read before it.
    if (status.isOk()) {
        m_collections = found;
    }
    finish(status);
}

CollectionCreateJob::CollectionCreateJob(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_collection(collection)
{
}

CollectionCreateJob::~CollectionCreateJob() = default;

Collection CollectionCreateJob::collection() const
{
    return m_collection;
}

void CollectionCreateJob::doStart()
{
    // Stays empty if the transaction ends before create() has returned, which is why it is tested
    // before it is dereferenced below.
    std::optional<Collection> created;
    const Internal::Status status = runInTransaction(Session::Write, [this, &created](Session &session) {
        created = CollectionStore(session).create(m_collection);
    });
    if (status.isOk() && created) {
        // Replaces the collection passed in with the one the store returned. After a failure
        // collection() still gives the former, so check for an error before using its ID.
        m_collection = *created;
    }
    finish(status);
}

CollectionModifyJob::CollectionModifyJob(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_collection(collection)
{
}

CollectionModifyJob::~CollectionModifyJob() = default;

Collection CollectionModifyJob::collection() const
{
    // Until the job has succeeded this is the collection as passed in, with the caller's changes
    // on it; afterwards it is what the store returned.
    return m_collection;
}

void CollectionModifyJob::doStart()
{
    std::optional<Collection> modified;
    const Internal::Status status = runInTransaction(Session::Write, [this, &modified](Session &session) {
        // The job's copy brings its change record along. Later edits to the caller's collection
        // detach from that copy and do not reach the job.
        modified = CollectionStore(session).modify(m_collection);
    });
    if (status.isOk() && modified) {
        m_collection = *modified;
    }
    finish(status);
}

CollectionDeleteJob::CollectionDeleteJob(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_collection(collection)
{
}

CollectionDeleteJob::~CollectionDeleteJob() = default;

void CollectionDeleteJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        // Only the ID counts here, so a collection made from a bare ID is enough.
        CollectionStore(session).remove(m_collection.id());
    }));
}

CollectionCopyJob::CollectionCopyJob(const Collection &source, const Collection &destination, QObject *parent)
    : Job(parent)
    , m_source(source)
    , m_destination(destination)
{
}

CollectionCopyJob::~CollectionCopyJob() = default;

void CollectionCopyJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        // Both ends go by ID; other values set on either collection are not passed on. The whole
        // copy runs in one write transaction.
        CollectionStore(session).copy(m_source.id(), m_destination.id());
    }));
}

CollectionMoveJob::CollectionMoveJob(const Collection &source, const Collection &destination, QObject *parent)
    : Job(parent)
    , m_source(source)
    , m_destination(destination)
{
}

CollectionMoveJob::~CollectionMoveJob() = default;

void CollectionMoveJob::doStart()
{
    finish(runInTransaction(Session::Write, [this](Session &session) {
        // The new parent comes from the destination argument, not from a parent set on the source,
        // which is not looked at.
        CollectionStore(session).move(m_source.id(), m_destination.id());
    }));
}

CollectionStatisticsJob::CollectionStatisticsJob(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_collection(collection)
{
}

CollectionStatisticsJob::~CollectionStatisticsJob() = default;

CollectionStatistics CollectionStatisticsJob::statistics() const
{
    return m_statistics;
}

void CollectionStatisticsJob::doStart()
{
    std::optional<CollectionStatistics> statistics;
    const Internal::Status status = runInTransaction(Session::Read, [this, &statistics](Session &session) {
        statistics = CollectionStore(session).statistics(m_collection.id());
    });
    // On failure statistics() keeps returning a default-constructed value, so the job's error
    // tells that apart from a real result.
    if (status.isOk() && statistics) {
        m_statistics = *statistics;
    }
    finish(status);
}

}
