#pragma once

#include "vjob.h"

#include <QList>

// A job made of sub-jobs that it runs and watches.
//
// The default handling of a finished sub-job: the first failure is copied into this job
// (code and text) and ends it; every finished sub-job is removed from the list. Subclasses
// that chain sub-jobs override slotResult, call the base and start the next one.
class VCompositeJob : public VJob
{
    Q_OBJECT
public:
    explicit VCompositeJob(QObject *parent = nullptr);
    ~VCompositeJob() override;

protected:
    // Makes `job` a sub-job: this job becomes its parent and receives its result.
    // Returns false for a null job or one that is already a sub-job.
    virtual bool addSubjob(VJob *job);
    // Stops watching `job`. Returns false when it was not a sub-job.
    virtual bool removeSubjob(VJob *job);
    bool hasSubjobs() const;
    const QList<VJob *> &subjobs() const;

protected Q_SLOTS:
    virtual void slotResult(VJob *job);

private:
    QList<VJob *> m_subjobs;
};
