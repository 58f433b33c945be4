/*
 * Pins down the figures and the wording of the benchmark report: the median, the labels for counts
 * and durations, and the targets. Each test function takes its rows from the _data function of the
 * same name, and QTEST compares a result with the column it names. Targets are tested twice, once
 * with a memory limit in bytes and once with a limit relative to the reference's peak.
 */
#include "report.h"

#include <QTest>

class TestReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void median_data();
    void median();
    void countLabel_data();
    void countLabel();
    void durationLabel_data();
    void durationLabel();
    void target_data();
    void target();
    void targetRelativeToReferencePeak_data();
    void targetRelativeToReferencePeak();
};

void TestReport::median_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("median");

    // An empty list gives 0 and must not lead to reading a middle element.
    QTest::newRow("none") << QList<double>{} << 0.0;
    QTest::newRow("one") << QList<double>{3} << 3.0;
    // Sorted this is 1, 5, 9; taking the middle of the list as given would return 1.
    QTest::newRow("odd count, unsorted") << QList<double>{9, 1, 5} << 5.0;
    // Sorted this is 1, 3, 4, 10, so the result is (3 + 4) / 2 = 3.5.
    QTest::newRow("even count takes the mean of the middle two") << QList<double>{4, 1, 3, 10} << 3.5;
    // Sorted this is 2, 2, 2, 3, 1000: the middle stays 2, while the mean would be 201.8.
    QTest::newRow("an outlier does not move it") << QList<double>{2, 2, 1000, 2, 3} << 2.0;
}

void TestReport::median()
{
    QFETCH(QList<double>, values);
    QTEST(Bench::median(values), "median");
}

void TestReport::countLabel_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("label");

    QTest::newRow("small") << qint64(20) << QStringLiteral("20");
    // The largest count shown without a unit; the next row is the first with one.
    QTest::newRow("below a thousand") << qint64(999) << QStringLiteral("999");
    QTest::newRow("thousand") << qint64(1000) << QStringLiteral("1k");
    QTest::newRow("ten thousand") << qint64(10000) << QStringLiteral("10k");
    // A decimal appears only where it is needed: 1500 becomes 1.5k, but 1000 is 1k and not 1.0k.
    QTest::newRow("not whole") << qint64(1500) << QStringLiteral("1.5k");
    QTest::newRow("hundred thousand") << qint64(100000) << QStringLiteral("100k");
    QTest::newRow("million") << qint64(1000000) << QStringLiteral("1M");
    QTest::newRow("millions") << qint64(2500000) << QStringLiteral("2.5M");
}

void TestReport::countLabel()
{
    QFETCH(qint64, count);
    QTEST(Bench::countLabel(count), "label");
}

void TestReport::durationLabel_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("label");

    QTest::newRow("microseconds") << 0.00083 << QStringLiteral("830 us");
    // 12.43 ms is cut to one decimal, while the seconds below keep two and the microseconds above
    // none.
    QTest::newRow("milliseconds") << 0.01243 << QStringLiteral("12.4 ms");
    QTest::newRow("seconds") << 3.214 << QStringLiteral("3.21 s");
}

void TestReport::durationLabel()
{
    QFETCH(double, seconds);
    QTEST(Bench::durationLabel(seconds), "label");
}

void TestReport::target_data()
{
    QTest::addColumn<double>("maxRatio");
    QTest::addColumn<qint64>("maxPeakBytes");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<qint64>("peakBytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("met");

    // Typed as qint64 so that the products below match their columns: QTestData checks the type of
    // each value streamed in, which is also why the zeros are written qint64(0).
    constexpr qint64 megabyte = 1024 * 1024;
    // A byte limit of 0 means none: a peak of 500 MB passes, and the text leaves memory out.
    QTest::newRow("ratio within") << 2.0 << qint64(0) << 1.9 << 500 * megabyte << QStringLiteral("<= 2x") << true;
    // The limit itself still meets the target, for time here and for memory at 64 MB below.
    QTest::newRow("ratio at the target") << 1.2 << qint64(0) << 1.2 << megabyte << QStringLiteral("<= 1.2x") << true;
    QTest::newRow("ratio above") << 1.5 << qint64(0) << 1.51 << megabyte << QStringLiteral("<= 1.5x") << false;
    QTest::newRow("memory within") << 2.0 << 64 * megabyte << 1.0 << 64 * megabyte << QStringLiteral("<= 2x, <= 64 MB") << true;
    QTest::newRow("memory above") << 2.0 << 64 * megabyte << 1.0 << 65 * megabyte << QStringLiteral("<= 2x, <= 64 MB") << false;
}

void TestReport::target()
{
    QFETCH(double, maxRatio);
    QFETCH(qint64, maxPeakBytes);
    QFETCH(double, ratio);
    QFETCH(qint64, peakBytes);
    // maxPeakRatio stays 0, so isMet needs no reference peak here.
    const Bench::Target target{maxRatio, maxPeakBytes};
    QTEST(target.text(), "text");
    QTEST(target.isMet(ratio, peakBytes), "met");
}

void TestReport::targetRelativeToReferencePeak_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<qint64>("peakBytes");
    QTest::addColumn<qint64>("referencePeakBytes");
    QTest::addColumn<bool>("met");

    constexpr qint64 megabyte = 1024 * 1024;
    QTest::newRow("both within") << 2.9 << 50 * megabyte << 28 * megabyte << true;
    // 56 MB is exactly twice the reference's 28 MB and still passes; the next row is 1 MB over.
    QTest::newRow("memory at the target") << 1.0 << 56 * megabyte << 28 * megabyte << true;
    QTest::newRow("memory above") << 1.0 << 57 * megabyte << 28 * megabyte << false;
    QTest::newRow("time above") << 3.1 << 28 * megabyte << 28 * megabyte << false;
    // Nothing to hold the peak against.
    QTest::newRow("no reference peak") << 1.0 << 28 * megabyte << qint64(0) << false;
}

void TestReport::targetRelativeToReferencePeak()
{
    QFETCH(double, ratio);
    QFETCH(qint64, peakBytes);
    QFETCH(qint64, referencePeakBytes);
    // Three times the reference's time, no limit in bytes, and twice its peak memory. Both limits
    // must hold, and a reference peak of 0 fails the target even with a ratio of 1.
    const Bench::Target target{3, 0, 2};
    QCOMPARE(target.text(), QStringLiteral("<= 3x, mem <= 2x"));
    QTEST(target.isMet(ratio, peakBytes, referencePeakBytes), "met");
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
