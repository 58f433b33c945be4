// The harness counts what a program itself uses: a program that touches a known amount of
// memory shows that peak and no more, however much the benchmark program holds itself, and
// one that touches nothing shows next to nothing.

#include <childrun.h>

#include <QTest>

class ChildRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsTheProgramsOwnPeak_data()
    {
        QTest::addColumn<int>("mebibytes");
        QTest::newRow("nothing") << 0;
        QTest::newRow("16 MiB") << 16;
        QTest::newRow("128 MiB") << 128;
    }

    void countsTheProgramsOwnPeak()
    {
        QFETCH(int, mebibytes);
        // The test holds much more than the program, as a benchmark program does.
        QByteArray held(96 * 1024 * 1024, 'x');
        const Bench::ChildRun run = Bench::runChild({QStringLiteral(PEAK_PROGRAM), {QString::number(mebibytes)}, {}}, Bench::Until::Exit);
        QVERIFY2(run.succeeded, qPrintable(run.failure));
        const qint64 mebibyte = 1024 * 1024;
        QVERIFY2(run.peakBytes >= mebibytes * mebibyte, qPrintable(QString::number(run.peakBytes)));
        QVERIFY2(run.peakBytes < mebibytes * mebibyte + 4 * mebibyte, qPrintable(QString::number(run.peakBytes)));
        QVERIFY(run.seconds > 0);
        QCOMPARE(held.at(held.size() - 1), 'x');
    }

    void failuresSayHow()
    {
        const Bench::ChildRun failed = Bench::runChild({QStringLiteral("/bin/false"), {}, {}}, Bench::Until::Exit);
        QVERIFY(!failed.succeeded);
        QVERIFY2(failed.failure.contains(QLatin1String("exited with status 1")), qPrintable(failed.failure));
        const Bench::ChildRun missing = Bench::runChild({QStringLiteral("/nonexistent/program"), {}, {}}, Bench::Until::Exit);
        QVERIFY(!missing.succeeded);
        QVERIFY2(missing.failure.contains(QLatin1String("cannot start /nonexistent/program")), qPrintable(missing.failure));
    }
};

QTEST_GUILESS_MAIN(ChildRunTest)
#include "tst_childrun.moc"
