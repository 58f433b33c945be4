/*
 * Lists agents, shows their state or details, restarts them or switches them online and offline,
 * one kind of action per run. prepare() turns the command line into a mode, a list of identifiers
 * and, for a state change, the wanted state; start() relies on these and must come after it.
 * start() resolves the identifiers through the agent manager, acts or prints, and ends by emitting
 * finished(). Output goes through two printers, a table shared by the list and state modes and a
 * block of lines per agent for the details.
 */
#include "agentscommand.h"

#include "commandregistry.h"
#include "console.h"

#include <agentmanager.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>

namespace {
// Nothing reads this variable: it exists so that its initialisation registers the command when the
// program's static objects are set up.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("agents"), vli18nc("info:shell", "Manage Corvane agents"), &makeCommand<AgentsCommand>);

const QLatin1String listOption("list");
const QLatin1String setStateOption("setstate");
const QLatin1String getStateOption("getstate");
const QLatin1String infoOption("info");
const QLatin1String restartOption("restart");

// Returns true when `value` abbreviates `word` to at least two letters, letter case
// significant: "on" and "off" are told apart, "o" is not.
bool abbreviates(const QString &value, QLatin1String word)
{
    // The value has to be a prefix of the word: "onl" matches "online", but "onlinee" and "On" do
    // not. Two letters suffice because "on" and "of" already differ.
    return value.size() >= 2 && word.startsWith(value);
}
}

AgentsCommand::AgentsCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

AgentsCommand::~AgentsCommand() = default;

QString AgentsCommand::name() const
{
    return QStringLiteral("agents");
}

void AgentsCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("l"), listOption}, i18nc("@info:shell", "List all agents")));
    // The third argument makes this option take a value, the state. The other modes are plain
    // flags, and the agents they apply to are positional arguments.
    parser.addOption(QCommandLineOption({QStringLiteral("s"), setStateOption},
                                        i18nc("@info:shell", "Set state \"online\" or \"offline\" for specified agents"),
                                        i18nc("@info:shell", "state")));
    parser.addOption(QCommandLineOption({QStringLiteral("g"), getStateOption}, i18nc("@info:shell", "Get state for the specified agent")));
    parser.addOption(QCommandLineOption({QStringLiteral("i"), infoOption}, i18nc("@info:shell", "Show information about the specified agent")));
    parser.addOption(QCommandLineOption({QStringLiteral("r"), restartOption}, i18nc("@info:shell", "Restart the specified agent")));
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("agents"), i18nc("@info:shell", "Agents to operate on"), i18nc("@info:shell", "[agents...]"));
}

AbstractCommand::Error AgentsCommand::prepare(QCommandLineParser &parser)
{
    m_identifiers = parser.positionalArguments();
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    // Listing is settled before the arguments are checked, as it needs no identifiers. It also
    // wins over any other mode given with it, and start() ignores identifiers in this mode.
    if (parser.isSet(listOption)) {
        m_mode = ListMode;
        return Ok;
    }
    if (!requireArgs(m_identifiers, 1, i18nc("@info:shell", "No agents or options specified"))) {
        return BadUsage;
    }

    // The first mode given in this order counts; the others are ignored.
    const std::pair<QLatin1String, Mode> modes[] = {
        {infoOption, InfoMode},
        {restartOption, RestartMode},
        {getStateOption, GetStateMode},
        {setStateOption, SetStateMode},
    };
    // The search follows the order of the table, not of the command line: with both -r and -i
    // given, InfoMode is chosen and nothing is restarted.
    const auto given = std::find_if(std::begin(modes), std::end(modes), [&parser](const auto &mode) {
        return parser.isSet(mode.first);
    });
    if (given == std::end(modes)) {
        reportUsageError(i18nc("@info:shell", "No option specified"));
        return BadUsage;
    }
    m_mode = given->second;

    if (m_mode == SetStateMode) {
        const QString state = parser.value(setStateOption);
        if (abbreviates(state, QLatin1String("online"))) {
            m_online = true;
        } else if (abbreviates(state, QLatin1String("offline"))) {
            m_online = false;
        } else {
            // Reached by an empty or one-letter state too, since neither abbreviates a word.
            // Rejecting it here means that start() finds `m_online` set from a valid state.
            reportUsageError(i18nc("@info:shell", "Invalid state '%1'", state));
            return BadUsage;
        }
    }
    return Ok;
}

void AgentsCommand::start()
{
    const Corvane::AgentManager *manager = Corvane::AgentManager::self();
    if (m_mode == ListMode) {
        Corvane::AgentInstance::List agents = manager->instances();
        // Sorted by identifier so that the listing does not depend on the order in which the
        // manager returns the agents.
        std::sort(agents.begin(), agents.end(), [](const Corvane::AgentInstance &a, const Corvane::AgentInstance &b) {
            return a.identifier() < b.identifier();
        });
        printTable(agents);
        Q_EMIT finished(Ok);
        return;
    }

    // Every identifier is checked before any agent is shown or touched.
    Corvane::AgentInstance::List agents;
    // One unknown identifier ends the run as Failed: restarting `a` and `b` when `b` does not
    // exist leaves `a` running untouched. Agents keep the order of the command line, and one named
    // twice is kept twice.
    for (const QString &identifier : std::as_const(m_identifiers)) {
        const Corvane::AgentInstance agent = manager->instance(identifier);
        if (!agent.isValid()) {
            Q_EMIT error(i18nc("@info:shell", "No agent exists with the identifier '%1'", identifier));
            Q_EMIT finished(Failed);
            return;
        }
        agents.append(agent);
    }

    switch (m_mode) {
    // Listing has already returned above; the case is here so that the switch covers that mode as
    // well.
    case ListMode:
    case GetStateMode:
        printTable(agents);
        break;
    case InfoMode:
        printInfo(agents);
        break;
    case RestartMode:
        // A dry run still gets this far, so unknown identifiers are reported as in a real run;
        // only the call that changes the agent is left out.
        if (!dryRun) {
            for (Corvane::AgentInstance &agent : agents) {
                agent.restart();
            }
        }
        break;
    case SetStateMode:
        if (!dryRun) {
            for (Corvane::AgentInstance &agent : agents) {
                agent.setIsOnline(m_online);
            }
        }
        break;
    }
    Q_EMIT finished(Ok);
}

// The status messages start in the column where "Status" ends up, right after the longest
// identifier and a fixed gap.
void AgentsCommand::printTable(const Corvane::AgentInstance::List &agents) const
{
    // Stays 0 without agents, in which case only the header line is printed.
    qsizetype width = 0;
    for (const Corvane::AgentInstance &agent : agents) {
        width = std::max(width, agent.identifier().size());
    }
    QTextStream &out = Console::out();
    // "Name" takes 4 columns and "Status" is padded on the left to width + 20, so its 6 letters
    // start at column 4 + width + 14 = width + 18, the width each identifier is padded to below.
    // With a longest identifier of 10 characters, both start after 28 columns. The two numbers
    // must change together.
    out << QLatin1String("Name") << QStringLiteral("Status").rightJustified(width + 20) << '\n';
    for (const Corvane::AgentInstance &agent : agents) {
        out << agent.identifier().leftJustified(width + 18) << agent.statusMessage() << '\n';
    }
}

void AgentsCommand::printInfo(const Corvane::AgentInstance::List &agents) const
{
    QTextStream &out = Console::out();
    bool first = true;
    for (const Corvane::AgentInstance &agent : agents) {
        // Puts the blank line between agents, so there is none before the first or after the last.
        if (!first) {
            out << '\n';
        }
        first = false;
        // The three labels are padded to 9 characters inside the translated text so that the
        // values line up; a new label needs the same width.
        out << i18nc("@info:shell", "ID:      ") << agent.identifier() << '\n';
        out << i18nc("@info:shell", "Name:    ") << agent.name() << '\n';
        out << i18nc("@info:shell", "Status:  ") << agent.statusMessage() << '\n';
    }
}
