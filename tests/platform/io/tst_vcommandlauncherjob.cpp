// Starting programs: found on PATH or by path, their arguments passed on, and a program that
// is missing reported as such, to the job's owner and, through the dialog delegate, to the user.

#include "messageboxtesting.h"
#include "programstubs.h"

#include <vcommandlauncherjob.h>
#include <vdialogjobuidelegate.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// Tests that start a job build their own ProgramStubs first, so PATH holds one fresh folder and
// "enrolla" can be found by name only where the test has added it. Whether the real program is
// installed makes no difference.
class TestCommandLauncherJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsTheProgram_data();
    void startsTheProgram();
    void reportsWhatCannotStart_data();
    void reportsWhatCannotStart();
    void resultComesFromTheEventLoop();
    void dialogDelegateShowsTheError_data();
    void dialogDelegateShowsTheError();
};

void TestCommandLauncherJob::startsTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList();
    // The blank and the empty last argument would be lost if the arguments were joined and split
    // again. The stub notes three lines here, the third one empty, before its end mark.
    QTest::newRow("arguments kept whole") << QStringList{u"help:/org.zuq.velmora/index.html"_s, u"two words"_s, u""_s};
}

void TestCommandLauncherJob::startsTheProgram()
{
    QFETCH(QStringList, arguments);
    ProgramStubs stubs;
    QVERIFY(stubs.add(u"enrolla"_s));

    auto *job = new VIO::CommandLauncherJob(u"enrolla"_s, arguments);
    // Becomes null when the job is destroyed, which lets the end of the test check for that
    // without touching a dangling pointer.
    QPointer<VIO::CommandLauncherJob> guard(job);
    QVERIFY2(job->exec(), qPrintable(job->errorString()));

    // Read before the first QTRY_VERIFY, because that runs the event loop, where the job may
    // delete itself.
    QVERIFY(job->pid() > 0);
    // The stub is a separate process and may still be writing when exec() returns, so its notes
    // are polled for.
    QTRY_VERIFY(stubs.wasStarted(u"enrolla"_s));
    QCOMPARE(stubs.arguments(u"enrolla"_s), arguments);
    // It deletes itself, like every job.
    QTRY_VERIFY(!guard);
}

void TestCommandLauncherJob::reportsWhatCannotStart_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("not on PATH") << u"enrolla"_s << int(VIO::CommandLauncherJob::ProgramNotFoundError)
                                 << u"The program \"enrolla\" could not be found. Is it installed?"_s;
    QTest::newRow("no such path") << u"/nonexistent/enrolla"_s << int(VIO::CommandLauncherJob::ProgramNotFoundError)
                                  << u"The program \"/nonexistent/enrolla\" could not be found. Is it installed?"_s;
}

void TestCommandLauncherJob::reportsWhatCannotStart()
{
    QFETCH(QString, executable);
    QFETCH(int, error);
    QFETCH(QString, text);
    ProgramStubs stubs;

    VIO::CommandLauncherJob job(executable);
    // The job lives on the stack, so it must not delete itself; its error and pid are also read
    // after it has finished.
    job.setAutoDelete(false);

    QVERIFY(!job.exec());
    QCOMPARE(job.error(), error);
    QCOMPARE(job.errorString(), text);
    QCOMPARE(job.pid(), 0);
}

void TestCommandLauncherJob::resultComesFromTheEventLoop()
{
    ProgramStubs stubs;
    VIO::CommandLauncherJob job(u"enrolla"_s);
    job.setAutoDelete(false);
    QSignalSpy result(&job, &VJob::result);

    job.start();

    // Whoever started it can still connect to the result.
    QCOMPARE(result.count(), 0);
    // No stub was added, so the program is missing; the result signal must arrive for a failed
    // start too.
    QVERIFY(result.wait());
    QCOMPARE(result.count(), 1);
}

void TestCommandLauncherJob::dialogDelegateShowsTheError_data()
{
    QTest::addColumn<bool>("autoHandling");
    QTest::addColumn<QString>("shown");

    QTest::newRow("automatic error handling") << true << u"The program \"enrolla\" could not be found. Is it installed?"_s;
    // No box is expected, so `text` stays as constructed and compares equal to this null string.
    QTest::newRow("left to the owner") << false << QString();
}

void TestCommandLauncherJob::dialogDelegateShowsTheError()
{
    QFETCH(bool, autoHandling);
    QFETCH(QString, shown);
    ProgramStubs stubs;
    QWidget window;
    auto *job = new VIO::CommandLauncherJob(u"enrolla"_s);
    job->setUiDelegate(new VDialogJobUiDelegate(autoHandling ? VJobUiDelegate::AutoHandlingEnabled : VJobUiDelegate::AutoHandlingDisabled, &window));
    QCOMPARE(qobject_cast<VDialogJobUiDelegate *>(job->uiDelegate())->window(), &window);

    QString text;
    if (autoHandling) {
        // Armed before exec(), since the box blocks until it is answered from its own event loop.
        // Without a box the helper would keep re-arming itself with a pointer to the local `text`,
        // hence the condition.
        MessageBoxTesting::answerNextBox(&text);
    }
    QVERIFY(!job->exec());

    // Compared without waiting, so the box must have been shown and answered by the time exec()
    // returns.
    QCOMPARE(text, shown);
}

// Widgets and message boxes need a full QApplication.
QTEST_MAIN(TestCommandLauncherJob)
#include "tst_vcommandlauncherjob.moc"
