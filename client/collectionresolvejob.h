#pragma once

#include <collection.h>
#include <vcompositejob.h>

// Turns a collection argument (ID, "/", storage URL or absolute path) into the complete
// collection: a path costs a resolution and a fetch, an ID or URL one fetch, the root none.
// Not deleted automatically; its owner deletes it.
class CollectionResolveJob : public VCompositeJob
{
    Q_OBJECT
public:
    CollectionResolveJob(const QString &argument, QObject *parent);
    ~CollectionResolveJob() override;

    // Returns true when the argument has one of the accepted forms; otherwise sets the job's
    // error to say so and returns false.
    bool syntaxValid();
    // The resolved collection, valid after a successful result.
    Corvane::Collection collection() const;
    // Whether the argument ended with a "/" (a lone "/" does not count).
    bool endedWithSlash() const;
    QString displayName() const;

public Q_SLOTS:
    void start() override;

protected Q_SLOTS:
    void slotResult(VJob *job) override;

private:
    void fetchResolved();

    QString m_argument;
    Corvane::Collection m_collection;
    bool m_endedWithSlash = false;
};
