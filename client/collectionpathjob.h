#pragma once

#include <collection.h>
#include <vcompositejob.h>

// Finds the path of a collection for display, seeing collections that default listings leave
// out. Not deleted automatically; its owner deletes it.
class CollectionPathJob : public VCompositeJob
{
    Q_OBJECT
public:
    CollectionPathJob(const Corvane::Collection &collection, QObject *parent);
    ~CollectionPathJob() override;

    // The path without a leading "/"; empty until resolved and for an invalid collection.
    QString path() const;
    QString displayPath() const;

public Q_SLOTS:
    void start() override;

protected Q_SLOTS:
    void slotResult(VJob *job) override;

private:
    Corvane::Collection m_collection;
    QString m_path;
};
