#include "vcompositejob.h"
#include "vjob.h"
#include "vjobuidelegate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    int error = VJob::NoError;
    QString text;
    // The job names its error by overriding errorString() and stores no text, as jobs whose
    // message is built from their own state do.
    bool describesItself = false;
};

using Outcomes = QList<Outcome>;

QString selfDescription(int error)
{
    return u"Collection %1 vanished while it was being read"_s.arg(error);
}

// A job with a chosen outcome. Once started it ends from the event loop, as a job waiting
// for I/O does; a test may also end it directly with finish().
class OutcomeJob : public VJob
{
    Q_OBJECT
public:
    explicit OutcomeJob(const Outcome &outcome, QObject *parent = nullptr)
        : VJob(parent)
        , m_outcome(outcome)
    {
    }

    void start() override
    {
        ++startCount;
        QTimer::singleShot(0, this, &OutcomeJob::finish);
    }

    void finish()
    {
        setError(m_outcome.error);
        if (!m_outcome.describesItself) {
            setErrorText(m_outcome.text);
        }
        emitResult();
    }

    QString errorString() const override
    {
        if (m_outcome.describesItself && error() != NoError) {
            return selfDescription(error());
        }
        return VJob::errorString();
    }

    using VJob::emitResult;

    int startCount = 0;

private:
    Outcome m_outcome;
};

// Ends inside start(), as a job with nothing to wait for may do.
class SynchronousJob : public OutcomeJob
{
    Q_OBJECT
public:
    using OutcomeJob::OutcomeJob;

    void start() override
    {
        ++startCount;
        finish();
    }
};

// A composite with the default sub-job handling, its protected interface opened for the test.
class Composite : public VCompositeJob
{
    Q_OBJECT
public:
    using VCompositeJob::VCompositeJob;

    void start() override
    {
    }

    int deliveredResults = 0;

    using VCompositeJob::addSubjob;
    using VCompositeJob::hasSubjobs;
    using VCompositeJob::removeSubjob;
    using VCompositeJob::subjobs;

protected:
    void slotResult(VJob *job) override
    {
        ++deliveredResults;
        VCompositeJob::slotResult(job);
    }
};

// Notes whether it was asked to show the error, and whether the job had reported its
// result by then.
class RecordingDelegate : public VJobUiDelegate
{
    Q_OBJECT
public:
    using VJobUiDelegate::VJobUiDelegate;

    void showErrorMessage() override
    {
        ++shownCount;
        resultWasOut = job() && job()->property("resultOut").toBool();
    }

    int shownCount = 0;
    bool resultWasOut = false;
};

void deletePostedDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestVJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emitsOneResultAfterFinished_data();
    void emitsOneResultAfterFinished();
    void describesItsError_data();
    void describesItsError();
    void fallsBackToGenericErrorString();
    void execWaitsInNestedLoop_data();
    void execWaitsInNestedLoop();
    void deletesItselfOnlyWhenAutoDeleting_data();
    void deletesItselfOnlyWhenAutoDeleting();
    void uiDelegateShowsErrorsItHandles_data();
    void uiDelegateShowsErrorsItHandles();
    void uiDelegateBelongsToItsJob();

    void compositeTakesFirstFailure_data();
    void compositeTakesFirstFailure();
    void compositeAddsOnlyNewSubjobs();
    void compositeIgnoresRemovedSubjob();
};

void TestVJob::emitsOneResultAfterFinished_data()
{
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("success") << Outcome{};
    QTest::newRow("failure with text") << Outcome{VJob::UserDefinedError + 1, u"No collection with ID 42"_s};
    QTest::newRow("failure without text") << Outcome{VJob::UserDefinedError + 2, QString()};
}

// Callers act on `result` exactly once: a second emission would run their continuation
// twice, and `result` before `finished` would let them see a job that is not done yet.
void TestVJob::emitsOneResultAfterFinished()
{
    QFETCH(Outcome, outcome);

    QObject owner;
    auto *job = new OutcomeJob(outcome, &owner);
    job->setAutoDelete(false);
    QStringList signalOrder;
    connect(job, &VJob::finished, this, [&signalOrder, job](VJob *sender) {
        signalOrder << (sender == job ? u"finished"_s : u"finished from another job"_s);
    });
    connect(job, &VJob::result, this, [&signalOrder, job](VJob *sender) {
        signalOrder << (sender == job ? u"result"_s : u"result from another job"_s);
    });
    QSignalSpy resultSpy(job, &VJob::result);

    job->start();
    QVERIFY(!job->isFinished());
    QVERIFY(resultSpy.wait(5000));
    QVERIFY(job->isFinished());
    QCOMPARE(job->error(), outcome.error);

    job->emitResult();
    QTest::qWait(0);
    QCOMPARE(resultSpy.count(), 1);
    QCOMPARE(signalOrder, (QStringList{u"finished"_s, u"result"_s}));
}

void TestVJob::describesItsError_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("errorString");

    QTest::newRow("success") << Outcome{} << QString();
    QTest::newRow("success with a left-over text") << Outcome{VJob::NoError, u"stale"_s} << QString();
    QTest::newRow("failure with text") << Outcome{VJob::UserDefinedError, u"Disk full"_s} << u"Disk full"_s;
    QTest::newRow("killed with text") << Outcome{VJob::KilledJobError, u"Stopped by the user"_s}
                                      << u"Stopped by the user"_s;
}

// errorString() is what a user is shown: empty exactly when the job succeeded, the job's
// own text when it set one.
void TestVJob::describesItsError()
{
    QFETCH(Outcome, outcome);
    QFETCH(QString, errorString);

    QObject owner;
    auto *job = new OutcomeJob(outcome, &owner);
    job->setAutoDelete(false);
    job->finish();
    QCOMPARE(job->errorText(), outcome.text);
    QCOMPARE(job->errorString(), errorString);
}

// A failed job without a text still tells the user that something failed, and which
// failure: a fallback that hid the code would make different failures look alike.
void TestVJob::fallsBackToGenericErrorString()
{
    const QList<int> codes{VJob::KilledJobError, 2, VJob::UserDefinedError, VJob::UserDefinedError + 17};
    QStringList fallbacks;
    for (const int code : codes) {
        OutcomeJob job(Outcome{code, QString()});
        job.setAutoDelete(false);
        job.finish();
        QCOMPARE(job.errorText(), QString());
        const QString fallback = job.errorString();
        QVERIFY2(!fallback.isEmpty(), qPrintable(u"error %1"_s.arg(code)));
        QVERIFY2(!fallbacks.contains(fallback), qPrintable(fallback));
        fallbacks << fallback;
    }
}

void TestVJob::execWaitsInNestedLoop_data()
{
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<int>("error");

    QTest::newRow("ends later, succeeds") << false << int(VJob::NoError);
    QTest::newRow("ends later, fails") << false << VJob::UserDefinedError + 3;
    QTest::newRow("ends in start, succeeds") << true << int(VJob::NoError);
    QTest::newRow("ends in start, fails") << true << VJob::UserDefinedError + 4;
}

// exec() returns the outcome only once the job has ended, which for a job waiting on the
// event loop means exec() ran one itself; a job that ended inside start() must not leave
// exec() waiting for a result that has already gone by.
void TestVJob::execWaitsInNestedLoop()
{
    QFETCH(bool, synchronous);
    QFETCH(int, error);

    QObject owner;
    const Outcome outcome{error, QString()};
    OutcomeJob *job = synchronous ? new SynchronousJob(outcome, &owner) : new OutcomeJob(outcome, &owner);
    job->setAutoDelete(false);
    QSignalSpy resultSpy(job, &VJob::result);

    QCOMPARE(job->exec(), error == VJob::NoError);
    QVERIFY(job->isFinished());
    QCOMPARE(job->error(), error);
    QCOMPARE(job->startCount, 1);
    QCOMPARE(resultSpy.count(), 1);
}

void TestVJob::deletesItselfOnlyWhenAutoDeleting_data()
{
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<bool>("useExec");
    QTest::addColumn<int>("error");

    for (const bool autoDelete : {true, false}) {
        for (const bool useExec : {true, false}) {
            for (const int error : {int(VJob::NoError), int(VJob::UserDefinedError)}) {
                QTest::addRow("%s, %s, %s", autoDelete ? "auto-delete" : "kept", useExec ? "exec" : "start",
                              error == VJob::NoError ? "success" : "failure")
                    << autoDelete << useExec << error;
            }
        }
    }
}

// An auto-deleting job is still readable by whoever handles its result and is gone once
// control is back in the event loop; a job with auto-delete off lives on.
void TestVJob::deletesItselfOnlyWhenAutoDeleting()
{
    QFETCH(bool, autoDelete);
    QFETCH(bool, useExec);
    QFETCH(int, error);

    QObject owner;
    QPointer<OutcomeJob> job = new OutcomeJob(Outcome{error, QString()}, &owner);
    if (!autoDelete) {
        job->setAutoDelete(false);
    }
    QCOMPARE(job->isAutoDelete(), autoDelete);

    int errorSeenByHandler = -1;
    connect(job, &VJob::result, this, [&errorSeenByHandler](VJob *finished) {
        errorSeenByHandler = finished->error();
    });

    if (useExec) {
        QCOMPARE(job->exec(), error == VJob::NoError);
        // exec() promises its caller the finished job right after it returns.
        QVERIFY(job);
        QCOMPARE(job->error(), error);
        QCOMPARE(job->isAutoDelete(), autoDelete);
    } else {
        QSignalSpy resultSpy(job.data(), &VJob::result);
        job->start();
        QVERIFY(resultSpy.wait(5000));
    }
    QCOMPARE(errorSeenByHandler, error);

    deletePostedDeletions();
    QCOMPARE(job.isNull(), autoDelete);
}

void TestVJob::uiDelegateShowsErrorsItHandles_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("autoHandling");
    QTest::addColumn<int>("shown");

    QTest::newRow("an error, handled") << Outcome{VJob::UserDefinedError, u"Disk full"_s} << true << 1;
    QTest::newRow("an error, left to the owner") << Outcome{VJob::UserDefinedError, u"Disk full"_s} << false << 0;
    QTest::newRow("success") << Outcome{} << true << 0;
    // The user asked for it; telling them would be noise.
    QTest::newRow("killed") << Outcome{VJob::KilledJobError, QString()} << true << 0;
}

void TestVJob::uiDelegateShowsErrorsItHandles()
{
    QFETCH(Outcome, outcome);
    QFETCH(bool, autoHandling);
    QFETCH(int, shown);
    OutcomeJob job(outcome);
    job.setAutoDelete(false);
    auto *delegate = new RecordingDelegate(autoHandling ? VJobUiDelegate::AutoHandlingEnabled : VJobUiDelegate::AutoHandlingDisabled);
    job.setUiDelegate(delegate);
    QCOMPARE(delegate->isAutoErrorHandlingEnabled(), autoHandling);
    connect(&job, &VJob::result, &job, [&job] {
        job.setProperty("resultOut", true);
    });

    job.exec();

    QCOMPARE(delegate->shownCount, shown);
    // A caller waiting for the result finds the user told already.
    QVERIFY(!delegate->resultWasOut);
}

void TestVJob::uiDelegateBelongsToItsJob()
{
    QPointer<RecordingDelegate> first = new RecordingDelegate;
    QPointer<RecordingDelegate> second = new RecordingDelegate;
    {
        OutcomeJob job(Outcome{});
        job.setUiDelegate(first);
        QCOMPARE(job.uiDelegate(), first.data());
        QCOMPARE(first->job(), &job);

        // A new delegate replaces the old one, which goes.
        job.setUiDelegate(second);
        QVERIFY(!first);
        QCOMPARE(job.uiDelegate(), second.data());
    }
    QVERIFY(!second);
}

void TestVJob::compositeTakesFirstFailure_data()
{
    QTest::addColumn<Outcomes>("subjobOutcomes");
    // Index of the sub-job whose failure ends the composite, or -1 when none fails.
    QTest::addColumn<int>("decisive");

    const Outcome success;
    const Outcome diskFull{VJob::UserDefinedError + 1, u"Disk full"_s};
    const Outcome noSuchCollection{VJob::UserDefinedError + 2, u"No collection with ID 42"_s};
    const Outcome silent{VJob::UserDefinedError + 3, QString()};
    const Outcome described{VJob::UserDefinedError + 4, QString(), true};

    QTest::newRow("all succeed") << Outcomes{success, success, success} << -1;
    QTest::newRow("only failure") << Outcomes{diskFull} << 0;
    QTest::newRow("failure after successes") << Outcomes{success, success, noSuchCollection} << 2;
    QTest::newRow("success after failure") << Outcomes{diskFull, success} << 0;
    QTest::newRow("later failure does not overwrite") << Outcomes{noSuchCollection, diskFull, silent} << 0;
    QTest::newRow("failure without text") << Outcomes{success, silent, diskFull} << 1;
    QTest::newRow("failure described by errorString") << Outcomes{described, diskFull} << 0;
}

// The composite reports its first failing sub-job as its own outcome, in the words the
// sub-job would have shown, and ends right then; finished sub-jobs leave the list whatever
// their outcome, and successes alone do not end the composite.
void TestVJob::compositeTakesFirstFailure()
{
    QFETCH(Outcomes, subjobOutcomes);
    QFETCH(int, decisive);

    QObject owner;
    auto *composite = new Composite(&owner);
    composite->setAutoDelete(false);
    QSignalSpy compositeResultSpy(composite, &VJob::result);

    QList<OutcomeJob *> subjobs;
    QStringList subjobErrorStrings;
    for (const Outcome &outcome : std::as_const(subjobOutcomes)) {
        auto *subjob = new OutcomeJob(outcome, &owner);
        // Connected before addSubjob so that it runs before the composite sees the result.
        connect(subjob, &VJob::result, this, [&subjobErrorStrings](VJob *finished) {
            subjobErrorStrings << finished->errorString();
        });
        QVERIFY(composite->addSubjob(subjob));
        subjobs << subjob;
    }

    for (qsizetype i = 0; i < subjobs.size(); ++i) {
        subjobs.at(i)->finish();
        QVERIFY(!composite->subjobs().contains(subjobs.at(i)));
        const bool ended = decisive >= 0 && i >= decisive;
        QCOMPARE(compositeResultSpy.count(), ended ? 1 : 0);
        QCOMPARE(composite->isFinished(), ended);
    }
    QVERIFY(!composite->hasSubjobs());

    if (decisive < 0) {
        QCOMPARE(composite->error(), int(VJob::NoError));
        QCOMPARE(composite->errorString(), QString());
    } else {
        QCOMPARE(composite->error(), subjobOutcomes.at(decisive).error);
        QVERIFY(!subjobErrorStrings.at(decisive).isEmpty());
        QCOMPARE(composite->errorString(), subjobErrorStrings.at(decisive));
    }
}

// A sub-job belongs to its composite, so that deleting the composite takes running
// sub-jobs with it; adding one twice would deliver its result twice.
void TestVJob::compositeAddsOnlyNewSubjobs()
{
    QObject owner;
    QObject formerParent;
    auto *composite = new Composite(&owner);
    composite->setAutoDelete(false);
    auto *first = new OutcomeJob(Outcome{}, &formerParent);
    auto *second = new OutcomeJob(Outcome{}, &formerParent);

    QVERIFY(!composite->addSubjob(nullptr));
    QVERIFY(!composite->hasSubjobs());

    QVERIFY(composite->addSubjob(first));
    QCOMPARE(first->parent(), composite);
    QVERIFY(!formerParent.children().contains(first));
    QVERIFY(composite->addSubjob(second));
    QCOMPARE(second->parent(), composite);
    QVERIFY(!composite->addSubjob(first));
    QCOMPARE(composite->subjobs(), (QList<VJob *>{first, second}));

    // A refused duplicate must not have been connected a second time.
    first->finish();
    QCOMPARE(composite->deliveredResults, 1);
    QCOMPARE(composite->subjobs(), QList<VJob *>{second});
}

// After removeSubjob the composite no longer hears from the job, so its failure cannot end
// the composite and it does not come back into the list.
void TestVJob::compositeIgnoresRemovedSubjob()
{
    QObject owner;
    auto *composite = new Composite(&owner);
    composite->setAutoDelete(false);
    QSignalSpy compositeResultSpy(composite, &VJob::result);
    auto *removed = new OutcomeJob(Outcome{VJob::UserDefinedError, u"Disk full"_s}, &owner);
    auto *kept = new OutcomeJob(Outcome{}, &owner);
    OutcomeJob stranger(Outcome{});

    QVERIFY(composite->addSubjob(removed));
    QVERIFY(composite->addSubjob(kept));
    QVERIFY(composite->removeSubjob(removed));
    QVERIFY(!composite->removeSubjob(removed));
    QVERIFY(!composite->removeSubjob(&stranger));
    QCOMPARE(composite->subjobs(), QList<VJob *>{kept});

    removed->finish();
    QCOMPARE(compositeResultSpy.count(), 0);
    QCOMPARE(composite->error(), int(VJob::NoError));
    QCOMPARE(composite->subjobs(), QList<VJob *>{kept});

    kept->finish();
    QVERIFY(!composite->hasSubjobs());
    QCOMPARE(compositeResultSpy.count(), 0);
}

QTEST_GUILESS_MAIN(TestVJob)
#include "tst_vjob.moc"
