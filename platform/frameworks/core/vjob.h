#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class VJobUiDelegate;

// An asynchronous operation with exactly one outcome.
//
// A job is started (by its owner, or by itself once control returns to the event loop),
// does its work driven by the event loop and ends by emitting `result` once. `error()` is
// NoError on success; `errorString()` then tells a user what went wrong. Unless auto-delete
// is switched off, a job deletes itself after emitting its result.
class VJob : public QObject
{
    Q_OBJECT
public:
    enum {
        NoError = 0,
        KilledJobError = 1,
        // Subclasses number their own error codes from here.
        UserDefinedError = 100,
    };

    explicit VJob(QObject *parent = nullptr);
    ~VJob() override;

    int error() const;
    QString errorText() const;
    // Returns a human-readable description of the error, empty on success.
    virtual QString errorString() const;

    bool isAutoDelete() const;
    void setAutoDelete(bool autoDelete);

    bool isFinished() const;

    // Gives the job a delegate that shows its user what the job does; the job takes it over
    // (a previous one is deleted). See VJobUiDelegate for when it shows an error.
    void setUiDelegate(VJobUiDelegate *delegate);
    VJobUiDelegate *uiDelegate() const;

    // Starts the job and runs a nested event loop until its result is emitted. Returns true
    // when the job succeeded. An auto-deleting job is deleted once control returns to the
    // event loop, so the caller may still read its results right after exec() returns.
    bool exec();

public Q_SLOTS:
    virtual void start() = 0;

Q_SIGNALS:
    // Emitted once, when the job has ended, right before `result`.
    void finished(VJob *job);
    // Emitted once with the outcome of the job.
    void result(VJob *job);

protected:
    void setError(int errorCode);
    void setErrorText(const QString &errorText);
    // Ends the job: has the UI delegate show an error (unless the job was killed, which the
    // user asked for), emits `finished` and `result`, then schedules deletion if
    // auto-deleting. Calling it again after the first time does nothing.
    void emitResult();

private:
    int m_error = NoError;
    QString m_errorText;
    bool m_autoDelete = true;
    bool m_finished = false;
    QPointer<VJobUiDelegate> m_uiDelegate;
};
