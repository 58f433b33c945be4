// The command base as a user meets it through a command: help texts, usage errors, the shared
// options, the argument queue, the destructive-operation guard and the save location.

#include "builtpath.h"
#include "clientharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Runs the test build of the client through ClientHarness and compares its standard output, error
// output and exit status. Slots ending in _data supply the rows for the slot of the same name
// without that ending. The expected statuses are 0 for success, 1 for a usage error and 2 for a
// command that ran and failed.
class AbstractCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpText();
    void helpWithoutOptions_data();
    void helpWithoutOptions();
    void usageErrors_data();
    void usageErrors();
    void sharedOptions_data();
    void sharedOptions();
    void queue_data();
    void queue();
    void longQueue();
    void dangerGuard_data();
    void dangerGuard();
    void saveLocation();
    void saveLocationIsAFile();
    void saveLocationCannotBeCreated();
};

// Uses "repeat" because it defines the shared options as well as an argument. The text is checked
// in pieces, so the layout of the option list may change without breaking the test.
void AbstractCommandTest::helpText()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run({QStringLiteral("repeat"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    // Requested help belongs on standard output, so the error output must stay empty.
    QCOMPARE(run.errText(), QString());
    const QString help = run.outText();
    // The parser's generic "[options]" after the program name is gone; the command's own
    // placeholder stands after the command name.
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient repeat [options] text...\n")), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("-c, --collection")));
    QVERIFY(help.contains(QLatin1String("Assume that a collection is specified")));
    QVERIFY(help.contains(QLatin1String("-i, --item")));
    QVERIFY(help.contains(QLatin1String("Assume that an item is specified")));
    QVERIFY(help.contains(QLatin1String("-n, --dryrun")));
    QVERIFY(help.contains(QLatin1String("Run without making any actual changes")));
    QVERIFY(help.contains(QLatin1String("The name of the command")));
    // The help option itself stays out of the help text.
    QVERIFY(!help.contains(QLatin1String("Give help for the specified command")));
    QVERIFY(help.endsWith(QLatin1String("\n")));

    // "-h" and the first argument "help" give the same text.
    QCOMPARE(harness.run({QStringLiteral("repeat"), QStringLiteral("-h")}).outText(), help);
    // Comparing with the first text instead of a literal proves that the forms agree, whatever the
    // exact wording is.
    QCOMPARE(harness.run({QStringLiteral("repeat"), QStringLiteral("help")}).outText(), help);
    QCOMPARE(harness.run({QStringLiteral("help"), QStringLiteral("repeat")}).outText(), help);
    // Only the first argument counts as a request for help.
    const ClientRun notHelp = harness.run({QStringLiteral("repeat"), QStringLiteral("x"), QStringLiteral("help")});
    // In second place "help" is an ordinary text, so the command runs and repeats both words.
    QCOMPARE(notHelp.outText(), QStringLiteral("x\nhelp\n"));
}

// Gives whole help texts, so spacing counts. "message" has seven letters and "report" six, so
// "report" is followed by one blank of padding and the two blanks between the columns.
void AbstractCommandTest::helpWithoutOptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("help");

    // No options: no "[options]" in the usage line, no "Options:" heading, and the column of
    // names as wide as the longest argument name.
    QTest::newRow("an argument") << QStringLiteral("report")
                                 << QStringLiteral("Usage: corvaneclient report message\n"
                                                   "\n"
                                                   "Arguments:\n"
                                                   "  report   The name of the command\n"
                                                   "  message  Message to report\n"
                                                   "\n");
    // With no argument of its own the command still lists its name, and the column is as wide as
    // "guard".
    QTest::newRow("nothing but the name") << QStringLiteral("guard")
                                          << QStringLiteral("Usage: corvaneclient guard\n"
                                                            "\n"
                                                            "Arguments:\n"
                                                            "  guard  The name of the command\n"
                                                            "\n");
}

void AbstractCommandTest::helpWithoutOptions()
{
    QFETCH(QString, name);
    QFETCH(QString, help);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    // Both ways of asking have to give the same text for each row.
    for (const QStringList &arguments : {QStringList{QStringLiteral("help"), name}, QStringList{name, QStringLiteral("--help")}}) {
        const ClientRun run = harness.run(arguments);
        QCOMPARE(run.outText(), help);
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.status, 0);
    }
}

// Each row fails before the command starts, hence status 1 in all of them.
void AbstractCommandTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("missing argument") << QStringList{QStringLiteral("repeat")} << 1
                                      << QStringLiteral("corvaneclient (error): Missing text argument, see 'corvaneclient help repeat'\n");
    // The text "x" is present, so the missing argument cannot be the cause of the failure.
    QTest::newRow("both collection and item")
        << QStringList{QStringLiteral("repeat"), QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("x")} << 1
        << QStringLiteral("corvaneclient (error): Cannot specify as both an item and a collection\n");
    // --collection is a switch without a value, so "=3" is rejected by the parser itself. The
    // expected output is the parser's message alone, with neither a help text nor a pointer to it.
    QTest::newRow("parse error is not followed by help")
        << QStringList{QStringLiteral("repeat"), QStringLiteral("--collection=3"), QStringLiteral("x")} << 1
        << QStringLiteral("corvaneclient (error): Unexpected value after '--collection'.\n");
}

void AbstractCommandTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run(arguments);
    QCOMPARE(run.errText(), err);
    // Empty output shows that no text was repeated and that no help was printed in place of the
    // error.
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
}

void AbstractCommandTest::sharedOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("flags");

    // Short and long option names are mixed across the rows, so both spellings are covered.
    QTest::newRow("dry run") << QStringList{QStringLiteral("-n")} << QStringLiteral("dryrun=1 collection=0 item=0\n");
    QTest::newRow("collection") << QStringList{QStringLiteral("--collection")} << QStringLiteral("dryrun=0 collection=1 item=0\n");
    QTest::newRow("item and dry run") << QStringList{QStringLiteral("-i"), QStringLiteral("--dryrun")}
                                      << QStringLiteral("dryrun=1 collection=0 item=1\n");
    // Without options the command leaves out its flags line, so the expected flags are empty and
    // the whole output is "x" on a line.
    QTest::newRow("none") << QStringList() << QString();
}

void AbstractCommandTest::sharedOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, flags);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    // The options stand between the command name and the text. The single text "x" satisfies the
    // required argument and follows the flags line in the output.
    const ClientRun run = harness.run(QStringList{QStringLiteral("repeat")} + options + QStringList{QStringLiteral("x")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.outText(), flags + QStringLiteral("x\n"));
}

void AbstractCommandTest::queue_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The closing message is expected on the error output, which keeps standard output down to the
    // texts themselves.
    QTest::newRow("in order") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 0
                              << QStringLiteral("a\nb\nc\n") << QStringLiteral("** All repeated\n");
    // The error shows in the final status, yet "b" after it is still written and the closing
    // message still appears.
    QTest::newRow("an error does not stop the queue")
        << QStringList{QStringLiteral("a"), QStringLiteral("fail"), QStringLiteral("b")} << 2 << QStringLiteral("a\nb\n")
        << QStringLiteral("corvaneclient (error): Cannot repeat 'fail'\n** All repeated\n");
    // Two failing steps give two error lines. The closing message follows even though no text was
    // written.
    QTest::newRow("only errors") << QStringList{QStringLiteral("fail"), QStringLiteral("fail")} << 2 << QString()
                                 << QStringLiteral("corvaneclient (error): Cannot repeat 'fail'\n"
                                                   "corvaneclient (error): Cannot repeat 'fail'\n"
                                                   "** All repeated\n");
}

// Both outputs are captured separately, so the rows fix the order within each of them but not the
// order between the two.
void AbstractCommandTest::queue()
{
    QFETCH(QStringList, texts);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run(QStringList{QStringLiteral("repeat")} + texts);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.status, status);
}

void AbstractCommandTest::longQueue()
{
    // Each step is entered from the event loop; a recursive walk would exhaust the stack.
    QStringList texts;
    // The numbers 0 to 49999 come to 238,890 characters as arguments of a single run. A much
    // larger count may exceed the system's limit for a command line.
    for (int i = 0; i < 50000; ++i) {
        texts.append(QString::number(i));
    }
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run(QStringList{QStringLiteral("repeat")} + texts);
    QCOMPARE(run.status, 0);
    // Each number is different, so a step that is lost, doubled or out of order shows up. The
    // closing newline is added because join() only puts separators between the texts.
    QCOMPARE(run.outText(), texts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// The separate "set" column tells a variable that is not set from one set to an empty value. Just
// the exact word "enabled" allows the operation.
void AbstractCommandTest::dangerGuard_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("unset") << false << QString() << false;
    QTest::newRow("empty") << true << QString() << false;
    QTest::newRow("enabled") << true << QStringLiteral("enabled") << true;
    QTest::newRow("capital E") << true << QStringLiteral("Enabled") << false;
    QTest::newRow("upper case") << true << QStringLiteral("ENABLED") << false;
    // The value is compared without trimming, so one blank at the end is enough for a refusal.
    QTest::newRow("trailing blank") << true << QStringLiteral("enabled ") << false;
    QTest::newRow("yes") << true << QStringLiteral("1") << false;
}

void AbstractCommandTest::dangerGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(bool, allowed);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    // For the "unset" row the test leaves the variable alone instead of setting it to an empty
    // string.
    if (set) {
        harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), value);
    }
    const ClientRun run = harness.run({QStringLiteral("guard")});
    if (allowed) {
        QCOMPARE(run.outText(), QStringLiteral("allowed\n"));
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.status, 0);
    } else {
        // Standard output must be empty, which shows that the command stopped before the line
        // "allowed".
        QCOMPARE(run.outText(), QString());
        QCOMPARE(run.errText(),
                 QStringLiteral("corvaneclient (error): Dangerous or destructive operations are not allowed\n"
                                "corvaneclient (error): Set CORVANECLIENT_DANGEROUS=\"enabled\" in environment\n"));
        QCOMPARE(run.status, 2);
    }
}

// Both runs share one harness and so one data folder. The run without --create has to come first,
// because afterwards the directory exists and the check that looking up leaves it alone would
// fail.
void AbstractCommandTest::saveLocation()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const QString directory = harness.dataHome() + QLatin1String("/corvaneclient");

    const ClientRun lookOnly = harness.run({QStringLiteral("savepath"), QStringLiteral("savedtags.dat")});
    QCOMPARE(lookOnly.status, 0);
    QCOMPARE(lookOnly.outText(), directory + QLatin1String("/savedtags.dat\n"));
    QVERIFY2(!QFileInfo::exists(directory), "looking up the path must not create the directory");

    const ClientRun create = harness.run({QStringLiteral("savepath"), QStringLiteral("--create"), QStringLiteral("savedtags.dat")});
    QCOMPARE(create.status, 0);
    QCOMPARE(create.outText(), directory + QLatin1String("/savedtags.dat\n"));
    QCOMPARE(create.errText(), QString());
    // The path printed is the same with and without --create, so the directory itself has to be
    // checked for the difference.
    QVERIFY(QFileInfo(directory).isDir());
}

void AbstractCommandTest::saveLocationIsAFile()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const QString location = harness.dataHome() + QLatin1String("/corvaneclient");
    // Puts an empty file where the save directory would go. Opening a file for writing does not
    // create parent folders, so the data folder has to exist already.
    QFile file(location);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The conflict has to be reported whether or not creation was asked for, since neither a
    // lookup nor a creation can give a usable path here.
    for (const bool create : {false, true}) {
        QStringList arguments{QStringLiteral("savepath"), QStringLiteral("savedtags.dat")};
        if (create) {
            arguments.append(QStringLiteral("--create"));
        }
        const ClientRun run = harness.run(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.outText(), QString());
        QCOMPARE(run.errText(), QStringLiteral("corvaneclient (error): Save location '%1' exists but is not a directory\n").arg(location));
        // Checked after each run, so that neither form may replace the file with a directory.
        QVERIFY(QFileInfo(location).isFile());
    }
}

void AbstractCommandTest::saveLocationCannotBeCreated()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    // A data folder below a regular file cannot exist, even for a privileged user.
    const QString blocker = harness.home() + QLatin1String("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the data folder for the run below, so the expected message is built from the
    // blocker's path and not from dataHome().
    harness.setEnvironment(QStringLiteral("XDG_DATA_HOME"), blocker + QLatin1String("/data"));

    const ClientRun run = harness.run({QStringLiteral("savepath"), QStringLiteral("--create"), QStringLiteral("savedtags.dat")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.outText(), QString());
    // The message names the full directory that was to be created, two levels below the blocking
    // file, and differs from the one for a file at the save location itself.
    QCOMPARE(run.errText(), QStringLiteral("corvaneclient (error): Cannot create save directory '%1/data/corvaneclient'\n").arg(blocker));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(AbstractCommandTest)
#include "tst_abstractcommand.moc"
