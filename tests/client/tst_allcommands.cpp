// Every command of the product, found through its own list: a new command cannot forget its
// help, its description or the refusal of unknown options.

#include "builtpath.h"
#include "clientharness.h"

#include <QRegularExpression>
#include <QTest>

// Takes the command names from the client's own help list and puts each through the same checks.
// The list is read once in initTestCase(), which Qt Test runs before the data function turns the
// stored names into rows. For each name, both ways of asking for help must give the same text, and
// an unknown option must be refused with status 1.
class AllCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyCommand_data();
    void everyCommand();

private:
    QStringList m_names;
};

void AllCommandsTest::initTestCase()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const ClientRun run = harness.run({QStringLiteral("help")});
    QCOMPARE(run.status, 0);
    // Matches two spaces, a name, more spaces and a description. A name without a description does
    // not match, which makes the line count below fail.
    static const QRegularExpression row(QStringLiteral("^  (\\S+) +(\\S.*)$"));
    for (const QString &line : run.outText().split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch()) {
            m_names.append(match.captured(1));
        }
    }
    // Guards against a changed list layout, where no name would match and no row would be made.
    QVERIFY(m_names.contains(QLatin1String("shell")));
    // Every listed line is a command with a description.
    QCOMPARE(run.outText().count(QLatin1Char('\n')), m_names.size() + 2);
}

void AllCommandsTest::everyCommand_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : std::as_const(m_names)) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void AllCommandsTest::everyCommand()
{
    QFETCH(QString, name);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));

    const ClientRun help = harness.run({QStringLiteral("help"), name});
    QCOMPARE(help.status, 0);
    QCOMPARE(help.errText(), QString());
    QVERIFY2(help.outText().startsWith(QLatin1String("Usage: corvaneclient ") + name), qPrintable(help.outText()));

    const ClientRun ownHelp = harness.run({name, QStringLiteral("--help")});
    QCOMPARE(ownHelp.status, 0);
    QCOMPARE(ownHelp.outText(), help.outText());

    const ClientRun unknown = harness.run({name, QStringLiteral("--no-such-option")});
    QCOMPARE(unknown.status, 1);
    QCOMPARE(unknown.outText(), QString());
    // The message names the option without its leading dashes.
    QCOMPARE(unknown.errText(), QStringLiteral("corvaneclient (error): Unknown option 'no-such-option'.\n"));
}

QTEST_GUILESS_MAIN(AllCommandsTest)
#include "tst_allcommands.moc"
