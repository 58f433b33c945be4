/*
 * Widens collection listings from inside the base resolver's own job handling: addSubjob()
 * attaches a handler to a storage job, which changes the fetch scope once that job announces its
 * start.
 */
#include "hackedcollectionpathresolver.h"

#include <collectionjobs.h>

HackedCollectionPathResolver::HackedCollectionPathResolver(const QString &path, QObject *parent)
    : Corvane::CollectionPathResolver(path, parent)
{
}

HackedCollectionPathResolver::HackedCollectionPathResolver(const Corvane::Collection &collection, QObject *parent)
    : Corvane::CollectionPathResolver(collection, parent)
{
}

bool HackedCollectionPathResolver::addSubjob(VJob *job)
{
    if (auto *storageJob = qobject_cast<Corvane::Job *>(job)) {
        // Direct: the scope must be changed before the fetch runs, not after.
        connect(
            storageJob,
            &Corvane::Job::aboutToStart,
            this,
            [](Corvane::Job *startingJob) {
                if (auto *fetchJob = qobject_cast<Corvane::CollectionFetchJob *>(startingJob)) {
                    fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
                }
            },
            Qt::DirectConnection);
    }
    // Handed over only after connecting, so the handler is in place however soon the job starts.
    // Jobs that fail the cast pass through unchanged.
    return Corvane::CollectionPathResolver::addSubjob(job);
}
