#pragma once

#include <vcompositejob.h>

namespace Corvane {

namespace Internal {
class Status;
}

// The base of all storage jobs. A job starts by itself once control returns to the event
// loop (or at once through exec()), does its work against the store and emits `result` once.
//
// Every write job is one transaction: it happens whole or not at all.
class Job : public VCompositeJob
{
    Q_OBJECT
public:
    enum Error {
        // Generic failure, among them an entity that does not exist.
        Unknown = UserDefinedError + 3,
        // A modification based on a stale revision.
        ConcurrentModification = UserDefinedError + 4,
        // The store could not be opened or a statement failed.
        ConnectionFailed = UserDefinedError + 5,
        // Arguments that cannot be valid (unparsable identifiers and the like).
        UserError = UserDefinedError + 42,
    };

    explicit Job(QObject *parent = nullptr);
    ~Job() override;

    // Starting twice has no effect: a job runs once.
    void start() final;

Q_SIGNALS:
    // Emitted by the job itself right before it starts its work, so that a caller connected
    // directly can still change how it runs.
    void aboutToStart(Corvane::Job *job);

protected:
    // Does the job's work. Ends by calling emitResult(), now or later; sub-jobs added with
    // addSubjob() start by themselves.
    virtual void doStart() = 0;
    // Fails the job with `code` and `text` and emits its result.
    void fail(int code, const QString &text);
    // Ends the job with the outcome of its work against the store.
    void finish(const Internal::Status &status);

private:
    bool m_started = false;
};

}
