// The agents command end to end, on a store with agents besides its local resource: the
// table and info forms, the setstate value rules, restart, dry runs, and identifiers that
// name no agent (which stop the command before any agent is shown or touched).

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "storefixture.h"

#include <agentmanager.h>

#include <QTest>

namespace {
// Checks the agents command by running the built client as a separate process against a store that
// this test process shares. A data function lists argument lists with the output, error text, exit
// status and agent states expected from each. The test function then gives each row a new harness,
// adds two agents to the local one, confirms the starting states, runs the client and compares all
// four results. The states are read back through the agent manager, so a row catches a change the
// client made without printing it.
const char *const local = "corvane_local_resource_0";

// Adds the pointer to the command's help before the text becomes an error line. The rows that use
// it expect status 1, while those with an unknown identifier expect status 2 and carry no such
// pointer.
QString usageLine(const QString &message)
{
    return errorLine(message + QLatin1String(", see 'corvaneclient help agents'"));
}

// Besides the local resource ("Local Folders", online, "Ready"):
//   imap_resource_1    "Work mail"   offline  "Offline"
//   Birthdays          "Birthdays"   online   "Broken: no calendar"
void addAgents()
{
    StoreFixture::addAgent(QStringLiteral("imap_resource_1"), QStringLiteral("Work mail"), false, QStringLiteral("Offline"));
    StoreFixture::addAgent(QStringLiteral("Birthdays"), QStringLiteral("Birthdays"), true, QStringLiteral("Broken: no calendar"));
}

// Returns each agent as "<identifier> <online|offline> <status message>", by identifier.
QStringList agentStates()
{
    QStringList states;
    for (const Corvane::AgentInstance &agent : Corvane::AgentManager::self()->instances()) {
        states.append(agent.identifier() + (agent.isOnline() ? QLatin1String(" online ") : QLatin1String(" offline ")) + agent.statusMessage());
    }
    // Sorting makes the result independent of the order in which the manager lists its agents.
    // Upper case sorts before lower case, so Birthdays comes ahead of corvane_local_resource_0.
    states.sort();
    return states;
}

// Has to stay in the order agentStates() sorts into, since the lists are compared element by
// element. It is both the starting condition of each row and the expected end of those that change
// nothing.
const QStringList initialStates{QStringLiteral("Birthdays online Broken: no calendar"),
                                QStringLiteral("corvane_local_resource_0 online Ready"),
                                QStringLiteral("imap_resource_1 offline Offline")};
}

class AgentsCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void agents_data();
    void agents();
};

void AgentsCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("agents"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient agents [options] [agents...]\n")), qPrintable(help));
    for (const char *option : {"-l, --list", "-s, --setstate <state>", "-g, --getstate", "-i, --info", "-r, --restart", "-n, --dryrun"}) {
        // Passing the option as the message makes a failure name the entry that is missing from
        // the help.
        QVERIFY2(help.contains(QLatin1String(option)), option);
    }
}

// The values of each row must follow the order in which the columns are added, and the column
// names must match the QFETCH calls in agents().
void AgentsCommandTest::agents_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // The agents' states afterwards, as agentStates() gives them.
    QTest::addColumn<QStringList>("states");

    const QStringList unchanged = initialStates;

    // Sorted by identifier, upper case first; "Status" ends where the messages begin.
    const QString all = QStringLiteral(
        "Name                                      Status\n"
        "Birthdays                                 Broken: no calendar\n"
        "corvane_local_resource_0                  Ready\n"
        "imap_resource_1                           Offline\n");
    QTest::newRow("list") << words({"--list"}) << all << QString() << 0 << unchanged;
    // Without -l these arguments would fail twice over: "o" is refused as a state and "nobody"
    // names no agent. The full table and status 0 show that neither is looked at.
    QTest::newRow("list ignores everything else") << words({"-l", "-s", "o", "nobody"}) << all << QString() << 0 << unchanged;

    // Here the rows follow the arguments, so imap_resource_1 precedes Birthdays, unlike in the
    // sorted list. The status column also starts further left, because the longest identifier
    // shown has 15 characters instead of 24.
    QTest::newRow("getstate in argument order") << words({"-g", "imap_resource_1", "Birthdays"})
                                                << QStringLiteral(
                                                       "Name                             Status\n"
                                                       "imap_resource_1                  Offline\n"
                                                       "Birthdays                        Broken: no calendar\n")
                                                << QString() << 0 << unchanged;
    // An empty line separates the two blocks, and none follows the last one.
    QTest::newRow("info of two agents") << words({"--info", local, "imap_resource_1"})
                                        << QStringLiteral(
                                               "ID:      corvane_local_resource_0\n"
                                               "Name:    Local Folders\n"
                                               "Status:  Ready\n"
                                               "\n"
                                               "ID:      imap_resource_1\n"
                                               "Name:    Work mail\n"
                                               "Status:  Offline\n")
                                        << QString() << 0 << unchanged;
    // Info comes first among the modes; the others given with it are ignored.
    QTest::newRow("info wins over the other modes") << words({"-g", "-r", "-i", "Birthdays"})
                                                    << QStringLiteral("ID:      Birthdays\nName:    Birthdays\nStatus:  Broken: no calendar\n")
                                                    << QString() << 0 << unchanged;

    // The parameters are in the sorted order of agentStates(); swapping two of them would make a
    // row fail even if the agents were right. Inside the lambda, local is the parameter and hides
    // the constant of that name.
    const auto states = [](const char *birthdays, const char *local, const char *imap) {
        return QStringList{QString::fromUtf8(birthdays), QString::fromUtf8(local), QString::fromUtf8(imap)};
    };
    // Shortened values count as long as they fit one state alone. Going online also replaces the
    // message, from "Offline" to "Ready".
    for (const char *value : {"on", "onl", "online"}) {
        QTest::addRow("setstate %s", value) << words({"-s", value, "imap_resource_1"}) << QString() << QString() << 0
                                            << states("Birthdays online Broken: no calendar", "corvane_local_resource_0 online Ready",
                                                      "imap_resource_1 online Ready");
    }
    // Two agents are given, so this also shows that the state reaches each of them. The "Broken:
    // no calendar" message gives way to "Offline".
    for (const char *value : {"of", "off", "offline"}) {
        QTest::addRow("setstate %s", value) << words({"--setstate", value, local, "Birthdays"}) << QString() << QString() << 0
                                            << states("Birthdays offline Offline", "corvane_local_resource_0 offline Offline",
                                                      "imap_resource_1 offline Offline");
    }
    QTest::newRow("setstate dry run") << words({"-n", "-s", "off", local}) << QString() << QString() << 0 << unchanged;
    // "o" begins both online and offline, so it decides nothing. "ON", "Off" and "onlinE" fail on
    // case, "offlinex" runs past the full word, and the empty value is refused too.
    for (const char *value : {"o", "ON", "Off", "offlinex", "onlinE", ""}) {
        QTest::addRow("setstate '%s' refused", value) << words({"-s", value, local}) << QString()
                                                      << usageLine(QStringLiteral("Invalid state '%1'").arg(QString::fromUtf8(value))) << 1
                                                      << unchanged;
    }

    // The agent comes back with the status its online state gives.
    QTest::newRow("restart") << words({"-r", "Birthdays", "imap_resource_1"}) << QString() << QString() << 0
                             << states("Birthdays online Ready", "corvane_local_resource_0 online Ready", "imap_resource_1 offline Offline");
    // A real restart would turn the message of Birthdays into "Ready", as in the row above, so the
    // unchanged message shows that no restart took place.
    QTest::newRow("restart dry run") << words({"--dryrun", "--restart", "Birthdays"}) << QString() << QString() << 0 << unchanged;

    // An identifier that names no agent stops everything before any agent is shown or touched.
    const QString unknown = errorLine(QStringLiteral("No agent exists with the identifier 'nobody'"));
    // The known agent comes first, yet standard output stays empty: identifiers are resolved
    // before the table is started.
    QTest::newRow("getstate of a known and an unknown agent") << words({"-g", local, "nobody"}) << QString() << unknown << 2 << unchanged;
    QTest::newRow("info of an unknown agent") << words({"-i", "nobody"}) << QString() << unknown << 2 << unchanged;
    // The unknown name is last on purpose. If agents were switched one by one as they were looked
    // up, the first two would already be offline here.
    QTest::newRow("setstate with an unknown agent last") << words({"-s", "off", local, "Birthdays", "nobody"}) << QString() << unknown << 2
                                                         << unchanged;
    QTest::newRow("restart with an unknown agent") << words({"-r", "Birthdays", "nobody"}) << QString() << unknown << 2 << unchanged;
    // A dry run still checks the identifiers and fails with the same status as a real one.
    QTest::newRow("restart dry run with an unknown agent") << words({"-n", "-r", "nobody"}) << QString() << unknown << 2 << unchanged;
    QTest::newRow("identifiers are case-sensitive") << words({"-g", "birthdays"}) << QString()
                                                    << errorLine(QStringLiteral("No agent exists with the identifier 'birthdays'")) << 2
                                                    << unchanged;
    // Neither name exists, but the error stops at the first, so "none" is not mentioned.
    QTest::newRow("first unknown is named") << words({"-g", "nobody", "none"}) << QString() << unknown << 2 << unchanged;

    QTest::newRow("no agents or options") << QStringList() << QString() << usageLine(QStringLiteral("No agents or options specified")) << 1
                                          << unchanged;
    // The dry run flag does not count as an operation, so giving it alone is answered like giving
    // nothing. An agent without an option gets the other message, in the next row.
    QTest::newRow("dry run alone") << words({"-n"}) << QString() << usageLine(QStringLiteral("No agents or options specified")) << 1 << unchanged;
    QTest::newRow("no option") << words({local}) << QString() << usageLine(QStringLiteral("No option specified")) << 1 << unchanged;
}

void AgentsCommandTest::agents()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, states);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // Must come before addAgents(), so that the agents are created in the store the client will
    // open.
    harness.useStoreInThisProcess();
    addAgents();
    // Guards the rows that expect no change: with a wrong starting state their final comparison
    // would say nothing about the command.
    QCOMPARE(agentStates(), initialStates);

    const ClientRun run = harness.run(QStringList{QStringLiteral("agents")} + arguments);
    // The texts are compared before the status because a failed QCOMPARE leaves the function, and
    // the differing text explains more than a number.
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.status, status);
    QCOMPARE(agentStates(), states);
}

QTEST_GUILESS_MAIN(AgentsCommandTest)
#include "tst_agentscommand.moc"
