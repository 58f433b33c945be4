/*
 * Resolves a collection to its path through one resolver subjob, whose result slotResult() copies
 * into m_path before this job ends.
 */
#include "collectionpathjob.h"

#include "hackedcollectionpathresolver.h"

#include <vlocalizedstring.h>

CollectionPathJob::CollectionPathJob(const Corvane::Collection &collection, QObject *parent)
    : VCompositeJob(parent)
    , m_collection(collection)
{
    setAutoDelete(false);
}

CollectionPathJob::~CollectionPathJob() = default;

QString CollectionPathJob::path() const
{
    return m_path;
}

QString CollectionPathJob::displayPath() const
{
    return i18nc("@info:shell 1=collection ID, 2=collection path", "%1 (\"/%2\")", m_collection.id(), m_path);
}

void CollectionPathJob::start()
{
    // An invalid collection ends the job at once and without an error, so success alone does not
    // prove that there is a path.
    if (!m_collection.isValid()) {
        emitResult();
        return;
    }
    auto *resolver = new HackedCollectionPathResolver(m_collection, this);
    addSubjob(resolver);
    resolver->start();
}

void CollectionPathJob::slotResult(VJob *job)
{
    if (job->error() == NoError) {
        m_path = static_cast<Corvane::CollectionPathResolver *>(job)->path();
    }
    // Worked out before the base class handles the result, because it asks whether this job was
    // still free of errors when the subjob failed.
    const bool failedNow = job->error() != NoError && error() == NoError;
    VCompositeJob::slotResult(job);
    if (!hasSubjobs() && !failedNow) {
        emitResult();
    }
}
