// The interactive shell fed through a pipe.

#include "builtpath.h"
#include "clientharness.h"
#include "testcommandlist.h"

#include <QTest>

namespace {
// Drives the client's "shell" command from tables of typed input and compares standard output,
// standard error and the exit status exactly. lines_data() supplies sessions to lines(), which
// runs them in the test binary, while the help tests compare usage texts inside and outside the
// shell. The strings here and repeatedLines() build the expected texts and long inputs, so a
// change to a message or to the nesting limit has to be made in them too. Runs share no state, as
// each test function creates its own harness.
const QString shellCommandList = testBuildCommandList(true);
const QString invalidCommand = QStringLiteral("corvaneclient (error): Invalid command\n");
const QString tooManyShells = QStringLiteral("corvaneclient (error): Too many nested shells (at most 32)\n");

// The line break is added before repeating, so every copy ends its own line: ("quit", 2) gives
// "quit\nquit\n". Results can therefore be joined with + and further lines.
QByteArray repeatedLines(const char *line, int count)
{
    return QByteArray(line).append('\n').repeated(count);
}
}

class CommandShellTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot ending in _data first and then runs its partner once per row;
    // helpOfACommand() has no table and runs once.
    void lines_data();
    void lines();
    void helpOfACommand();
    void helpOfTheShell_data();
    void helpOfTheShell();
};

void CommandShellTest::lines_data()
{
    // Column names and types must match the QFETCH calls in lines(). The two streams are captured
    // apart, so a row fixes the order of lines within each stream but not between them.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("no input") << QByteArray() << QString() << QString();
    QTest::newRow("blank lines") << QByteArray("\n   \n\t\n") << QString() << QString();
    // Quotes group words and are stripped: the second line has the two arguments "b c" and "d",
    // each printed on its own line. The progress line comes once per command, hence two for three
    // printed texts.
    QTest::newRow("commands in turn") << QByteArray("repeat a\nrepeat 'b c' \"d\"\n") << QStringLiteral("a\nb c\nd\n")
                                      << QStringLiteral("** All repeated\n** All repeated\n");
    QTest::newRow("last line without a line break") << QByteArray("repeat a\nrepeat last") << QStringLiteral("a\nlast\n")
                                                    << QStringLiteral("** All repeated\n** All repeated\n");
    // Just one "noopx ran" is expected, since nothing after quit is read as a command.
    QTest::newRow("quit") << QByteArray("noopx\nquit\nnoopx\n") << QStringLiteral("noopx ran\n") << QString();
    QTest::newRow("exit") << QByteArray("exit\nnoopx\n") << QString() << QString();
    // Extra words after quit are ignored without an error; were the line refused instead, the
    // following noopx would run and print.
    QTest::newRow("quit with arguments") << QByteArray("quit now\nnoopx\n") << QString() << QString();
    // The word that ends the shell is matched by case, so "Quit" goes to the command lookup, fails
    // there, and the shell reads on.
    QTest::newRow("Quit is a command word") << QByteArray("Quit\nnoopx\n") << QStringLiteral("noopx ran\n")
                                            << QStringLiteral("corvaneclient (error): Unknown command 'Quit'\n");
    // An open quote does not run on into the next line: the broken line is dropped whole and noopx
    // is still read as a command.
    QTest::newRow("unbalanced quote") << QByteArray("repeat 'a\nnoopx\n") << QStringLiteral("noopx ran\n") << invalidCommand;
    // The line is refused as a whole. Standard output stays empty because not even the part before
    // the pipe, "repeat a", is run.
    QTest::newRow("pipe") << QByteArray("repeat a | cat\n") << QString() << invalidCommand;
    QTest::newRow("substitution") << QByteArray("repeat $(ls)\n") << QString() << invalidCommand;
    QTest::newRow("glob") << QByteArray("repeat *\n") << QString() << invalidCommand;
    QTest::newRow("quoted meta characters") << QByteArray("repeat 'a | b' \"*\"\n") << QStringLiteral("a | b\n*\n")
                                            << QStringLiteral("** All repeated\n");
    // "repe" fits repeat alone, whereas "rep" in the next row also fits report and is refused as
    // ambiguous.
    QTest::newRow("abbreviation") << QByteArray("repe x\n") << QStringLiteral("x\n") << QStringLiteral("** All repeated\n");
    QTest::newRow("ambiguity does not end the shell")
        << QByteArray("rep\nnoopx\n") << QStringLiteral("noopx ran\n")
        << QStringLiteral("corvaneclient (error): Ambiguous command 'rep', possibilities are 'repeat'/'report'\n");
    QTest::newRow("unknown word lists nothing")
        << QByteArray("frobnicate\n") << QString() << QStringLiteral("corvaneclient (error): Unknown command 'frobnicate'\n");
    QTest::newRow("help lists all but the shell") << QByteArray("help\n") << shellCommandList << QString();
    // An unknown name given to help is a warning, while an unknown command word is an error.
    QTest::newRow("help with an unknown name")
        << QByteArray("help frobnicate\nnoopx\n") << QStringLiteral("noopx ran\n")
        << QStringLiteral("corvaneclient (warning): Unknown command 'frobnicate'\n");
    QTest::newRow("usage error names help without the program")
        << QByteArray("repeat\nnoopx\n") << QStringLiteral("noopx ran\n")
        << QStringLiteral("corvaneclient (error): Missing text argument, see 'help repeat'\n");
    QTest::newRow("errors do not end the shell")
        << QByteArray("finish failed --error boom\nrepeat x\n") << QStringLiteral("x\n")
        << QStringLiteral("corvaneclient (error): boom\n** All repeated\n");
    QTest::newRow("a parse error does not end the shell")
        << QByteArray("repeat --frobnicate\nrepeat y\n") << QStringLiteral("y\n")
        << QStringLiteral("corvaneclient (error): Unknown option 'frobnicate'.\n** All repeated\n");
    QTest::newRow("a refused operation does not end the shell")
        << QByteArray("guard\nnoopx\n") << QStringLiteral("noopx ran\n")
        << QStringLiteral("corvaneclient (error): Dangerous or destructive operations are not allowed\n"
                          "corvaneclient (error): Set CORVANECLIENT_DANGEROUS=\"enabled\" in environment\n");
    // The first quit ends just the inner shell. The outer one must still go on after the unknown
    // word, as an interactive shell does, and run noopx.
    QTest::newRow("a nested shell hands back an interactive shell")
        << QByteArray("shell\nquit\nfrobnicate\nnoopx\n") << QStringLiteral("noopx ran\n")
        << QStringLiteral("corvaneclient (error): Unknown command 'frobnicate'\n");

    // "alive" counts the objects of its own command: one, when each line's command is gone
    // before the next line is read.
    QTest::newRow("each command ends with its line") << repeatedLines("alive", 1000) << QStringLiteral("1\n").repeated(1000) << QString();
    // If the three refused commands were still alive, the last line would print 4 instead of 1.
    QTest::newRow("a command refused while parsing ends with its line")
        << repeatedLines("alive --frobnicate", 3) + "alive\n" << QStringLiteral("1\n")
        << QStringLiteral("corvaneclient (error): Unknown option 'frobnicate'.\n").repeated(3);
    // Two counts come from inside the nested shell and one from the outer shell after quit; each
    // must be 1, so neither level keeps finished commands.
    QTest::newRow("each command of a nested shell ends with its line")
        << QByteArray("shell\nalive\nalive\nquit\nalive\n") << QStringLiteral("1\n1\n1\n") << QString();

    // Up to 32 shells run one inside another; the line that would start a 33rd is refused and
    // the innermost shell reads on. Each "quit" then leaves one level.
    QTest::newRow("32 nested shells")
        << repeatedLines("shell", 31) + "noopx\nshell\n" + repeatedLines("quit", 31) + "noopx\nquit\nnoopx\n"
        << QStringLiteral("noopx ran\nnoopx ran\n") << tooManyShells;
    // The harness starts the first shell itself, so 31 typed lines reach the limit of 32 and the
    // other 8000 - 31 = 7969 are refused. The input ends without any quit, which must close all
    // levels with status 0.
    QTest::newRow("thousands of nested shells") << repeatedLines("shell", 8000) + "noopx\n" << QStringLiteral("noopx ran\n")
                                                << tooManyShells.repeated(8000 - 31);
}

void CommandShellTest::lines()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun run = harness.run({QStringLiteral("shell")}, input);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    // Whatever the commands typed in it did, the shell itself succeeds.
    QCOMPARE(run.status, 0);
}

void CommandShellTest::helpOfACommand()
{
    ClientHarness harness(builtPath(CORVANECLIENT_TEST_BINARY));
    const ClientRun shell = harness.run({QStringLiteral("shell")}, QByteArray("help repeat\nrepeat --help\n"));
    QCOMPARE(shell.status, 0);
    const ClientRun outside = harness.run({QStringLiteral("help"), QStringLiteral("repeat")});
    QVERIFY2(shell.outText().startsWith(QLatin1String("Usage: repeat [options] text...\n")), qPrintable(shell.outText()));
    // Apart from the program name, the help is the one given outside the shell, twice.
    QString expected = outside.outText();
    // Removes each occurrence together with its leading space, turning "Usage: corvaneclient
    // repeat" into "Usage: repeat" without leaving a double space.
    expected.remove(QStringLiteral(" corvaneclient"));
    QCOMPARE(shell.outText(), expected + expected);
}

void CommandShellTest::helpOfTheShell_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");

    const QString help = QStringLiteral(
        "Usage: corvaneclient shell\n"
        "\n"
        "Arguments:\n"
        "  shell  The name of the command\n"
        "\n");
    QTest::newRow("help shell") << QStringList{QStringLiteral("help"), QStringLiteral("shell")} << QByteArray() << help;
    QTest::newRow("shell --help") << QStringList{QStringLiteral("shell"), QStringLiteral("--help")} << QByteArray() << help;
    // remove() changes the string in place, so it works on a copy; the constant help is also used
    // by the rows above.
    QTest::newRow("help shell in the shell") << QStringList{QStringLiteral("shell")} << QByteArray("help shell\n")
                                             << QString(help).remove(QStringLiteral(" corvaneclient"));
}

// The shell has no options of its own.
void CommandShellTest::helpOfTheShell()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run(arguments, input);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
}

// Creates an application object without a GUI. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CommandShellTest)
#include "tst_commandshell.moc"
