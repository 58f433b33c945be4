/*
 * Keeps the sub-job list and the result connections in step: addSubjob() makes both,
 * removeSubjob() undoes both. A sub-job that succeeds is only removed, even when it is the last,
 * so ending this job after success is left to the subclass.
 */
#include "vcompositejob.h"

VCompositeJob::VCompositeJob(QObject *parent)
    : VJob(parent)
{
}

VCompositeJob::~VCompositeJob() = default;

bool VCompositeJob::addSubjob(VJob *job)
{
    if (!job || m_subjobs.contains(job)) {
        return false;
    }
    job->setParent(this);
    m_subjobs.append(job);
    connect(job, &VJob::result, this, &VCompositeJob::slotResult);
    return true;
}

bool VCompositeJob::removeSubjob(VJob *job)
{
    if (!m_subjobs.removeOne(job)) {
        return false;
    }
    // The parent set by addSubjob() stays, so the job is still owned by this one.
    disconnect(job, &VJob::result, this, &VCompositeJob::slotResult);
    return true;
}

bool VCompositeJob::hasSubjobs() const
{
    return !m_subjobs.isEmpty();
}

const QList<VJob *> &VCompositeJob::subjobs() const
{
    return m_subjobs;
}

void VCompositeJob::slotResult(VJob *job)
{
    // Once an error is set, later failures are only removed, which keeps the first error.
    if (job->error() != NoError && error() == NoError) {
        setError(job->error());
        // errorString() rather than errorText(): a sub-job may describe its error by
        // overriding errorString() without storing a text.
        setErrorText(job->errorString());
        removeSubjob(job);
        emitResult();
        return;
    }
    removeSubjob(job);
}
