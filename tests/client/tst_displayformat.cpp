#include "displayformat.h"

#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// The listing's own formatting must give Qt's text exactly: the output of every long
// listing depends on it.
class TestDisplayFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sizesReadAsQtWritesThem();
    void timesReadAsQtWritesThem_data();
    void timesReadAsQtWritesThem();
    void timesOfManyDaysReadAsQtWritesThem();
};

namespace {

QString qtSize(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

QString qtTime(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), u"ddd MMM d HH:mm:ss yyyy"_s) + u" UTC"_s;
}

}

void TestDisplayFormat::initTestCase()
{
    QCOMPARE(QLocale::system().language(), QLocale::C);
}

void TestDisplayFormat::sizesReadAsQtWritesThem()
{
    QList<qint64> sizes;
    // Every size up to a little over 1 MiB (each rounding of the KiB range, both changes of unit).
    for (qint64 bytes = 0; bytes <= 1024 * 1024 + 4096; ++bytes) {
        sizes.append(bytes);
    }
    // Around each further change of unit, and the extremes.
    for (int power = 3; power <= 6; ++power) {
        const qint64 unit = qint64(1) << (10 * power);
        for (qint64 offset = -1024; offset <= 1024; ++offset) {
            sizes.append(unit + offset);
        }
    }
    sizes << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max() - 1;
    for (const qint64 bytes : {qint64(-1), qint64(-1023), qint64(-1024), qint64(-1536), qint64(-5000000)}) {
        sizes.append(bytes);
    }
    QRandomGenerator random(22);
    for (int i = 0; i < 100000; ++i) {
        sizes.append(qint64(random.generate64() >> (random.bounded(64))));
    }

    for (const qint64 bytes : std::as_const(sizes)) {
        const QString expected = qtSize(bytes);
        const QString actual = DisplayFormat::dataSize(bytes);
        if (actual != expected) {
            QFAIL(qPrintable(u"%1 bytes: \"%2\", Qt writes \"%3\""_s.arg(bytes).arg(actual, expected)));
        }
    }
}

void TestDisplayFormat::timesReadAsQtWritesThem_data()
{
    QTest::addColumn<QDateTime>("time");

    const auto utc = [](int year, int month, int day, int hour, int minute, int second, int msec) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
    };
    QTest::newRow("the epoch") << utc(1970, 1, 1, 0, 0, 0, 0);
    QTest::newRow("a millisecond before the epoch") << utc(1969, 12, 31, 23, 59, 59, 999);
    QTest::newRow("a leap day") << utc(2024, 2, 29, 12, 34, 56, 789);
    QTest::newRow("the leap day of a 400th year") << utc(2000, 2, 29, 1, 2, 3, 0);
    QTest::newRow("a century that is not a leap year") << utc(2100, 3, 1, 0, 0, 0, 0);
    QTest::newRow("a single-digit day") << utc(2026, 12, 1, 9, 5, 7, 0);
    QTest::newRow("the first year of four digits") << utc(1000, 1, 1, 0, 0, 0, 0);
    QTest::newRow("the last year of four digits") << utc(9999, 12, 31, 23, 59, 59, 999);
    QTest::newRow("a year of three digits") << utc(999, 12, 31, 23, 59, 59, 0);
    QTest::newRow("a year of five digits") << utc(10000, 1, 1, 0, 0, 0, 0);
    QTest::newRow("a year before the common era") << utc(-44, 3, 15, 12, 0, 0, 0);
    QTest::newRow("in another zone") << QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3600);
    QTest::newRow("local time") << QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::LocalTime);
    QTest::newRow("invalid") << QDateTime();
}

void TestDisplayFormat::timesReadAsQtWritesThem()
{
    QFETCH(QDateTime, time);
    QCOMPARE(DisplayFormat::time(time), qtTime(time));
}

void TestDisplayFormat::timesOfManyDaysReadAsQtWritesThem()
{
    // A time of every 13th day from 1000 to 9999 and of every day from 1968 to 2104, at a
    // different time of day each.
    const auto startOf = [](int year) {
        return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() / 86400000;
    };
    QList<qint64> days;
    for (qint64 day = startOf(1000); day < startOf(10000); day += 13) {
        days.append(day);
    }
    for (qint64 day = startOf(1968); day < startOf(2105); ++day) {
        days.append(day);
    }
    QRandomGenerator random(24);
    for (const qint64 day : std::as_const(days)) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(day * 86400000 + random.bounded(86400000), Qt::UTC);
        const QString expected = qtTime(time);
        const QString actual = DisplayFormat::time(time);
        if (actual != expected) {
            QFAIL(qPrintable(u"\"%1\", Qt writes \"%2\""_s.arg(actual, expected)));
        }
    }
}

int main(int argc, char *argv[])
{
    // Sizes are formatted in the system locale's way; the C locale's is the one made here
    // (the locale that the client's tests and benchmarks run in).
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication app(argc, argv);
    TestDisplayFormat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displayformat.moc"
