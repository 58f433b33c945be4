/*
 * Checks how the options of a benchmark program are read from its arguments. The rows of each
 * _data function hold argument lists, which the test function of the same name passes to
 * Options::parse. Accepted lists are compared by the resulting fields, refused ones by the exact
 * error text, so rewording a message means changing its row too.
 */
#include "options.h"

#include <QTest>

class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOptions_data();
    void readsOptions();
    void refusesBadOptions_data();
    void refusesBadOptions();
};

void TestOptions::readsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("header");

    QTest::newRow("defaults") << QStringList{} << false << false << 5 << true;
    QTest::newRow("large") << QStringList{QStringLiteral("--large")} << true << false << 5 << true;
    // Here --quick alone brings the rounds down from the default 5 to 1.
    QTest::newRow("quick runs one round") << QStringList{QStringLiteral("--quick")} << false << true << 1 << true;
    // Rounds given explicitly win over the single round of --quick.
    QTest::newRow("quick with rounds given") << QStringList{QStringLiteral("--quick"), QStringLiteral("--rounds"), QStringLiteral("3")} << false << true << 3
                                             << true;
    // The same with the options the other way round and the value joined by "=": a parser that set
    // the rounds to 1 on meeting --quick would give 1 here, not 2.
    QTest::newRow("rounds before quick") << QStringList{QStringLiteral("--rounds=2"), QStringLiteral("--quick")} << false << true << 2 << true;
    QTest::newRow("no header") << QStringList{QStringLiteral("--no-header"), QStringLiteral("--large")} << true << false << 5 << false;
}

void TestOptions::readsOptions()
{
    QFETCH(QStringList, arguments);
    QString error;
    // The program's name takes the first place, as in argv, so the rows list only what follows it.
    const std::optional<Bench::Options> options = Bench::Options::parse(QStringList{QStringLiteral("bench_test")} + arguments, &error);
    // Must come before the fields are read: on failure QVERIFY2 leaves the function, so an empty
    // optional is never dereferenced.
    QVERIFY2(options, qPrintable(error));
    QTEST(options->large, "large");
    QTEST(options->quick, "quick");
    QTEST(options->rounds, "rounds");
    QTEST(options->header, "header");
}

void TestOptions::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList{QStringLiteral("--huge")} << QStringLiteral("Unknown option 'huge'.");
    QTest::newRow("positional argument") << QStringList{QStringLiteral("1M")} << QStringLiteral("Unexpected argument '1M'");
    QTest::newRow("large and quick") << QStringList{QStringLiteral("--large"), QStringLiteral("--quick")}
                                     << QStringLiteral("--large and --quick exclude each other");
    QTest::newRow("rounds not a number") << QStringList{QStringLiteral("--rounds"), QStringLiteral("many")}
                                         << QStringLiteral("--rounds needs a whole number of at least 1, not 'many'");
    // A valid number, but below the lower bound of 1, so this row tests the range rather than the
    // conversion.
    QTest::newRow("no rounds") << QStringList{QStringLiteral("--rounds"), QStringLiteral("0")}
                               << QStringLiteral("--rounds needs a whole number of at least 1, not '0'");
    QTest::newRow("rounds without value") << QStringList{QStringLiteral("--rounds")} << QStringLiteral("Missing value after '--rounds'.");
}

void TestOptions::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QString error;
    const std::optional<Bench::Options> options = Bench::Options::parse(QStringList{QStringLiteral("bench_test")} + arguments, &error);
    QVERIFY(!options);
    // The expected text is not fetched beforehand, since QFETCH would declare a second variable
    // called error.
    QTEST(error, "error");
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
