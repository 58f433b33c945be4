// The reporting levels as they reach standard error.

#include "builtpath.h"
#include "clientharness.h"

#include <QTest>

// Passes each row's message to the report command of the client's test binary and compares the
// whole of standard error with the expected text, level after level in a fixed order. Standard
// output must stay empty, so a level that wrote there would fail the test.
class ReporterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levels_data();
    void levels();
};

// In each row the shown text equals the message: nothing is escaped, converted or rendered on the
// way.
void ReporterTest::levels_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one line") << QStringLiteral("No items specified") << QStringLiteral("No items specified");
    // Only the first line of a multi-line message carries the prefix.
    QTest::newRow("several lines") << QStringLiteral("first\nsecond") << QStringLiteral("first\nsecond");
    QTest::newRow("non-ASCII") << QStringLiteral("Überweisung “März”") << QStringLiteral("Überweisung “März”");
    // Markup in a message given at run time is the user's text, not ours to render.
    QTest::newRow("markup stays") << QStringLiteral("a<nl/>b") << QStringLiteral("a<nl/>b");
}

void ReporterTest::levels()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run({QStringLiteral("report"), message});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.outText(), QString());
    // A single arg() call replaces every %1, so one message fills all the levels. With
    // "first\nsecond" the error part becomes "corvaneclient (error): first", followed by a bare
    // "second". The closing instructions contain no %1 and are the same for each row.
    const QString expected = QStringLiteral("corvaneclient (error): %1\n"
                                            "corvaneclient (warning): %1\n"
                                            "corvaneclient (notice): %1\n"
                                            "corvaneclient (success): %1\n"
                                            "corvaneclient (info): %1\n"
                                            "** %1\n"
                                            "\n%1\n"
                                            "\nQuit all running PIM applications and stop the Corvane server, then\n"
                                            "execute the command:\n"
                                            "  corvaneclient folders --restore\n"
                                            "to implement the changes.\n")
                                 .arg(shown);
    QCOMPARE(run.errText(), expected);
}

QTEST_GUILESS_MAIN(ReporterTest)
#include "tst_reporter.moc"
