// Dispatch of the command word: help, abbreviations, unknown and ambiguous words, top-level
// options and the exit status of every way a run can end.

#include "builtpath.h"
#include "clientharness.h"
#include "testcommandlist.h"

#include <QTest>

namespace {
// Runs the client with different command lines and checks which command answers, on which stream
// and with which exit status. Most tests use a test binary that has extra commands such as repeat,
// noop and finish, whose behaviour the rows can steer; the last test uses the product binary to
// show that repeat is absent there. No store is seeded, as what matters is the handling of words
// and options. The list kept here is the expected command overview, which goes to stdout for help
// and to stderr after an unknown command.
const QString commandList = testBuildCommandList(false);
}

// The slots ending in _data fill the tables for the slots of the same name, which run once per
// row; the other two are single tests.
class DispatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandWord_data();
    void commandWord();
    void helpOfNamedCommands_data();
    void helpOfNamedCommands();
    void topLevelOptions();
    void exitStatus_data();
    void exitStatus();
    void productRegistersTheShell();
};

// A command word may be shortened to a prefix of at least two letters that fits a single command.
// The rows go through the ways this can fail, which end with status 1 here, and the special case
// of help.
void DispatchTest::commandWord_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("no command") << QStringList() << 1 << QString()
                                << QStringLiteral("corvaneclient (error): No command specified (try 'corvaneclient --help')\n");
    // repeat writes the texts to stdout and its closing note to stderr, so a row can tell that the
    // command really ran and that the streams are kept apart.
    QTest::newRow("full name") << QStringList{QStringLiteral("repeat"), QStringLiteral("x")} << 0 << QStringLiteral("x\n")
                               << QStringLiteral("** All repeated\n");
    // "repe" is the shortest prefix that singles out repeat, since "rep" also fits report.
    QTest::newRow("abbreviation") << QStringList{QStringLiteral("repe"), QStringLiteral("x")} << 0 << QStringLiteral("x\n")
                                  << QStringLiteral("** All repeated\n");
    // Status 2 and the guard's message show that the word was matched to a command, which then
    // refused to run. An unknown word would give status 1 and the command list.
    QTest::newRow("two letters") << QStringList{QStringLiteral("gu")} << 2 << QString()
                                 << QStringLiteral("corvaneclient (error): Dangerous or destructive operations are not allowed\n"
                                                   "corvaneclient (error): Set CORVANECLIENT_DANGEROUS=\"enabled\" in environment\n");
    // "g" begins the same command as "gu" above, but a single letter is too short to be accepted.
    QTest::newRow("one letter matches nothing")
        << QStringList{QStringLiteral("g")} << 1 << QString() << QStringLiteral("corvaneclient (error): Unknown command 'g'\n") + commandList;
    // Several matches give just the possible names, without the whole command list.
    QTest::newRow("ambiguous") << QStringList{QStringLiteral("rep"), QStringLiteral("x")} << 1 << QString()
                               << QStringLiteral("corvaneclient (error): Ambiguous command 'rep', possibilities are 'repeat'/'report'\n");
    // "noop" is a complete name but also a prefix of noopx, and a full match gets no priority.
    // With both registered, noop cannot be reached by its own name.
    QTest::newRow("exact name is not preferred")
        << QStringList{QStringLiteral("noop")} << 1 << QString()
        << QStringLiteral("corvaneclient (error): Ambiguous command 'noop', possibilities are 'noop'/'noopx'\n");
    QTest::newRow("longer name of a pair") << QStringList{QStringLiteral("noopx")} << 0 << QStringLiteral("noopx ran\n") << QString();
    QTest::newRow("matching is case-sensitive")
        << QStringList{QStringLiteral("Repeat"), QStringLiteral("x")} << 1 << QString()
        << QStringLiteral("corvaneclient (error): Unknown command 'Repeat'\n") + commandList;
    QTest::newRow("unknown") << QStringList{QStringLiteral("frobnicate")} << 1 << QString()
                             << QStringLiteral("corvaneclient (error): Unknown command 'frobnicate'\n") + commandList;
    QTest::newRow("help alone") << QStringList{QStringLiteral("help")} << 0 << commandList << QString();
    // Names after help must be written in full. A wrong one is just a warning, so the status stays
    // 0 and stdout stays empty.
    QTest::newRow("help does not abbreviate")
        << QStringList{QStringLiteral("help"), QStringLiteral("rep")} << 0 << QString()
        << QStringLiteral("corvaneclient (warning): Unknown command 'rep'\n");
    // help must be typed in full as well, so "hel" is treated like any unknown word.
    QTest::newRow("help is not abbreviated") << QStringList{QStringLiteral("hel")} << 1 << QString()
                                             << QStringLiteral("corvaneclient (error): Unknown command 'hel'\n") + commandList;
    // The option stands before the command word, so it is refused before repeat can run. The next
    // row puts it after the word and expects the same message and status.
    QTest::newRow("unknown option before the command")
        << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("repeat"), QStringLiteral("x")} << 1 << QString()
        << QStringLiteral("corvaneclient (error): Unknown option 'frobnicate'.\n");
    QTest::newRow("unknown option after the command")
        << QStringList{QStringLiteral("repeat"), QStringLiteral("--frobnicate"), QStringLiteral("x")} << 1 << QString()
        << QStringLiteral("corvaneclient (error): Unknown option 'frobnicate'.\n");
}

// Compares stderr before stdout and status, since QCOMPARE stops at the first mismatch and the
// error text says most about what went wrong.
void DispatchTest::commandWord()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    QVERIFY(harness.isValid());
    const ClientRun run = harness.run(arguments);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.status, status);
}

// Both rows end with the help of repeat, so the expected stdout is fixed in the test itself and
// the table holds just the arguments and stderr.
void DispatchTest::helpOfNamedCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");

    QTest::newRow("one name") << QStringList{QStringLiteral("help"), QStringLiteral("repeat")} << QString();
    // The unknown name is skipped with a warning and the next one is still handled; the status
    // remains 0.
    QTest::newRow("unknown name first") << QStringList{QStringLiteral("help"), QStringLiteral("frobnicate"), QStringLiteral("repeat")}
                                        << QStringLiteral("corvaneclient (warning): Unknown command 'frobnicate'\n");
}

void DispatchTest::helpOfNamedCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errText(), err);
    QVERIFY2(run.outText().startsWith(QLatin1String("Usage: corvaneclient repeat [options] text...\n")), qPrintable(run.outText()));
    QVERIFY(run.outText().contains(QLatin1String("Texts to repeat")));
    // Help only: nothing was repeated.
    QVERIFY(!run.errText().contains(QLatin1String("All repeated")));
}

// Covers options given without a command word and then, as a contrast, --help placed after one.
void DispatchTest::topLevelOptions()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));

    const ClientRun help = harness.run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QCOMPARE(help.errText(), QString());
    const QStringList lines = help.outText().split(QLatin1Char('\n'));
    // value() returns an empty string for a line that is not there, so a short output fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(lines.value(0), QStringLiteral("Usage: corvaneclient [options] command [options] [args]"));
    QCOMPARE(lines.value(1), QStringLiteral("A command-line/shell client for Corvane"));
    QVERIFY(help.outText().contains(QLatin1String("  command        Command to execute\n")));
    QVERIFY(help.outText().contains(QLatin1String("  options        Options for command\n")));
    QVERIFY(help.outText().contains(QLatin1String("  args           Arguments for command\n")));
    // The blank line before the closing hints is part of the check, and nothing may follow them.
    QVERIFY(help.outText().endsWith(QLatin1String("\n\nSee 'corvaneclient help' for available commands.\n"
                                                  "See 'corvaneclient help command' for information on a specific command.\n")));

    const ClientRun version = harness.run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The version is written out in full, so this line has to change whenever the client's version
    // does.
    QCOMPARE(version.outText(), QStringLiteral("corvaneclient 24.11.70\n"));
    QCOMPARE(version.errText(), QString());

    // Options after the command word belong to the command, even the top-level ones.
    const ClientRun commandHelp = harness.run({QStringLiteral("repeat"), QStringLiteral("--help")});
    QCOMPARE(commandHelp.status, 0);
    // The usage line names repeat; the top-level help would continue with "[options] command" at
    // this point.
    QVERIFY(commandHelp.outText().startsWith(QLatin1String("Usage: corvaneclient repeat")));
}

// The finish command ends a run in the way its arguments ask for. The rows expect 0 for success, 1
// for bad usage or a fatal error, and 2 for a command that failed.
void DispatchTest::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    const QString boom = QStringLiteral("corvaneclient (error): boom\n");
    // Puts the command word in front, so finish({"ok"}) becomes the argument list "finish", "ok".
    const auto finish = [](std::initializer_list<const char *> words) {
        QStringList arguments{QStringLiteral("finish")};
        for (const char *word : words) {
            arguments.append(QLatin1String(word));
        }
        return arguments;
    };
    QTest::newRow("ok") << finish({"ok"}) << 0 << QString();
    // "keep" names no result, so the status depends on the errors reported before: 0 without any,
    // and 2 in the next row after one.
    QTest::newRow("keep without errors") << finish({"keep"}) << 0 << QString();
    QTest::newRow("keep after an error") << finish({"keep", "--error", "boom"}) << 2 << boom;
    // An explicit result overrides the reported error: the message is still printed, but the
    // status is 0.
    QTest::newRow("explicit ok after an error") << finish({"ok", "--error", "boom"}) << 0 << boom;
    QTest::newRow("failed without a report") << finish({"failed"}) << 2 << QString();
    // The same error reported twice is printed twice, and the status stays 2 because it is not a
    // count of errors.
    QTest::newRow("failed after errors") << finish({"failed", "--error", "boom", "--error", "boom"}) << 2 << boom + boom;
    // Bad usage found while preparing gives status 1, and the message gains a pointer to the
    // command's help. A plain failure at the same stage, in the next row, gives 2.
    QTest::newRow("prepare reports bad usage")
        << finish({"ok", "--prepare", "badusage"}) << 1
        << QStringLiteral("corvaneclient (error): Bad usage asked for, see 'corvaneclient help finish'\n");
    QTest::newRow("prepare fails") << finish({"ok", "--prepare", "failed"}) << 2
                                   << QStringLiteral("corvaneclient (error): Preparing failed\n");
    // The "ok" must have no effect here, because the fatal error ends the run before the command
    // gets that far.
    QTest::newRow("fatal while preparing ends at once")
        << finish({"ok", "--prepare", "fatal"}) << 1 << QStringLiteral("corvaneclient (error): Fatal while preparing\n");
    QTest::newRow("fatal while running") << finish({"none", "--fatal", "boom"}) << 1 << boom;
    // The fatal error alone would give 1, as the row above shows. The failure that ends the run
    // after it replaces that with 2.
    QTest::newRow("the last request to end sets the status") << finish({"failed", "--fatal", "boom"}) << 2 << boom;
    QTest::newRow("help of a command") << finish({"--help"}) << 0 << QString();
    QTest::newRow("help as first argument") << finish({"help"}) << 0 << QString();
}

void DispatchTest::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run(arguments);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.status, status);
    // contains() compares whole arguments, so the text of an --error option would count as a
    // request for help only if it were exactly "help".
    const bool helpAsked = arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("help"));
    // Comparing the two booleans checks both directions: the usage text must appear when help was
    // asked for and must not appear otherwise.
    QCOMPARE(run.outText().startsWith(QLatin1String("Usage: corvaneclient finish")), helpAsked);
    // Without a request for help stdout has to be empty, as finish reports on stderr. With one,
    // the start of the text is enough.
    if (!helpAsked) {
        QCOMPARE(run.outText(), QString());
    }
}

// Uses the product binary, so a test command that slipped into it would be noticed here.
void DispatchTest::productRegistersTheShell()
{
    // The product is built without the test commands.
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const ClientRun run = harness.run({QStringLiteral("help")});
    QCOMPARE(run.status, 0);
    // The line break and the two spaces tie the match to the start of a list entry, so "shell"
    // inside a description does not count.
    QVERIFY(run.outText().contains(QLatin1String("\n  shell")));
    QVERIFY(!run.outText().contains(QLatin1String("repeat")));

    const ClientRun unknown = harness.run({QStringLiteral("repeat"), QStringLiteral("x")});
    QCOMPARE(unknown.status, 1);
    // Compares just the start, because the product's own command list follows and is not the one
    // held in commandList.
    QVERIFY(unknown.errText().startsWith(QLatin1String("corvaneclient (error): Unknown command 'repeat'\n")));
}

// Generates main() for a test without a GUI; the moc file below is needed because the Q_OBJECT
// class lives in this source file.
QTEST_GUILESS_MAIN(DispatchTest)
#include "tst_dispatch.moc"
