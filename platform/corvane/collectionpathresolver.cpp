#include "collectionpathresolver.h"

#include "collectionjobs.h"
#include "storage/collectionstore.h"

#include <vlocalizedstring.h>

#include <algorithm>

namespace Corvane {

CollectionPathResolver::CollectionPathResolver(const QString &path, QObject *parent)
    : Job(parent)
    , m_pathParts(path.split(pathDelimiter(), Qt::SkipEmptyParts))
    , m_path(m_pathParts.join(pathDelimiter()))
    , m_current(Collection::root())
{
}

CollectionPathResolver::CollectionPathResolver(const Collection &collection, QObject *parent)
    : Job(parent)
    , m_current(collection)
    , m_collection(collection.id())
    , m_toPath(true)
{
}

CollectionPathResolver::~CollectionPathResolver() = default;

Collection::Id CollectionPathResolver::collection() const
{
    return m_collection;
}

QString CollectionPathResolver::path() const
{
    return m_path;
}

QString CollectionPathResolver::pathDelimiter()
{
    return QStringLiteral("/");
}

void CollectionPathResolver::doStart()
{
    // The root is both ends of the walk: its path is empty, and an empty path names it.
    if (m_toPath ? m_current == Collection::root() : m_pathParts.isEmpty()) {
        m_collection = Collection::root().id();
        emitResult();
        return;
    }
    fetchNext();
}

void CollectionPathResolver::fetchNext()
{
    // Towards an ID: list the children of the collection reached so far and pick the next
    // name among them. Towards a path: fetch the collection reached so far to learn its
    // name and its parent. Each step is one sub-job, so that a subclass sees each fetch.
    auto *job = new CollectionFetchJob(m_current, m_toPath ? CollectionFetchJob::Base : CollectionFetchJob::FirstLevel, this);
    addSubjob(job);
}

void CollectionPathResolver::slotResult(VJob *job)
{
    const CollectionList fetched = static_cast<CollectionFetchJob *>(job)->collections();
    if (job->error() != NoError) {
        // Set before the base class passes the failure on, so that a result handler
        // already reads "none".
        m_collection = -1;
    }
    Job::slotResult(job);
    if (error() != NoError) {
        return;
    }
    if (m_toPath) {
        const Collection collection = fetched.value(0);
        m_passed.insert(collection.id());
        m_pathParts.prepend(collection.name());
        m_current = collection.parentCollection();
        if (m_current == Collection::root()) {
            m_path = m_pathParts.join(pathDelimiter());
            emitResult();
            return;
        }
        if (m_passed.contains(m_current.id())) {
            m_collection = -1;
            fail(Unknown, Internal::CollectionStore::cycleText(m_current.id()));
            return;
        }
        fetchNext();
        return;
    }
    const QString name = m_pathParts.first();
    const auto child = std::find_if(fetched.cbegin(), fetched.cend(), [&name](const Collection &candidate) {
        return candidate.name() == name;
    });
    if (child == fetched.cend()) {
        m_collection = -1;
        fail(Unknown, i18n("No collection with the path '%1'", pathDelimiter() + m_path));
        return;
    }
    m_pathParts.removeFirst();
    m_current = *child;
    if (m_pathParts.isEmpty()) {
        m_collection = m_current.id();
        emitResult();
        return;
    }
    fetchNext();
}

}
