/*
 * Resolves a collection argument in up to two steps, each a subjob. The constructor tries to read
 * a collection straight from the argument; start() then fetches that one, or first has a resolver
 * find the collection of a path. slotResult() drives the chain: the resolver's result leads to a
 * fetch, and the first collection fetched becomes the final m_collection.
 */
#include "collectionresolvejob.h"

#include "entityarguments.h"
#include "hackedcollectionpathresolver.h"

#include <collectionjobs.h>
#include <vlocalizedstring.h>

CollectionResolveJob::CollectionResolveJob(const QString &argument, QObject *parent)
    : VCompositeJob(parent)
    , m_argument(argument)
{
    setAutoDelete(false);
    QString parsed = argument;
    // The slash is cut only from the copy that is parsed: "/a/b/" becomes "/a/b", while a lone "/"
    // has size 1 and stays whole.
    if (parsed.size() > 1 && parsed.endsWith(Corvane::CollectionPathResolver::pathDelimiter())) {
        m_endedWithSlash = true;
        parsed.chop(1);
    }
    m_collection = collectionFromArgument(parsed);
}

CollectionResolveJob::~CollectionResolveJob() = default;

bool CollectionResolveJob::syntaxValid()
{
    if (m_collection.isValid() || m_argument.startsWith(Corvane::CollectionPathResolver::pathDelimiter())) {
        return true;
    }
    // The error is stored in the job, so a caller can ask before start() or run the job and read
    // the same text from its result.
    setError(Corvane::Job::UserError);
    setErrorText(i18nc("@info:shell", "Unknown Corvane collection format '%1'", m_argument));
    return false;
}

Corvane::Collection CollectionResolveJob::collection() const
{
    return m_collection;
}

bool CollectionResolveJob::endedWithSlash() const
{
    return m_endedWithSlash;
}

QString CollectionResolveJob::displayName() const
{
    if (m_collection == Corvane::Collection::root()) {
        return i18nc("@info:shell 1=collection ID", "%1 (root)", m_collection.id());
    }
    return i18nc("@info:shell 1=collection ID, 2=collection name", "%1 (\"%2\")", m_collection.id(), m_collection.name());
}

void CollectionResolveJob::start()
{
    if (!syntaxValid()) {
        emitResult();
        return;
    }
    if (m_collection.isValid()) {
        fetchResolved();
        return;
    }
    auto *resolver = new HackedCollectionPathResolver(m_argument, this);
    addSubjob(resolver);
    resolver->start();
}

void CollectionResolveJob::fetchResolved()
{
    if (m_collection == Corvane::Collection::root()) {
        emitResult();
        return;
    }
    auto *fetchJob = new Corvane::CollectionFetchJob(m_collection, Corvane::CollectionFetchJob::Base, this);
    fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    addSubjob(fetchJob);
}

void CollectionResolveJob::slotResult(VJob *job)
{
    if (job->error() == NoError) {
        if (auto *fetchJob = qobject_cast<Corvane::CollectionFetchJob *>(job)) {
            const Corvane::CollectionList collections = fetchJob->collections();
            // An empty listing leaves m_collection as it was parsed or resolved.
            if (!collections.isEmpty()) {
                m_collection = collections.first();
            }
        } else if (auto *resolver = qobject_cast<Corvane::CollectionPathResolver *>(job)) {
            m_collection = Corvane::Collection(resolver->collection());
            // Unless the collection is the root, this adds the fetch before the base class handles
            // the resolver's result, so hasSubjobs() holds below and the job goes on.
            fetchResolved();
        }
    }
    const bool failedNow = job->error() != NoError && error() == NoError;
    VCompositeJob::slotResult(job);
    if (!hasSubjobs() && !failedNow) {
        emitResult();
    }
}
