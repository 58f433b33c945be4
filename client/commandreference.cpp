/*
 * Turns the help texts of the registered commands into a manual page and word lists. commandHelp()
 * makes a short-lived command, has it lay out its help and takes that text apart; manualPage() and
 * optionWords() build on the parts, while commandNames() needs only the registry. No command is
 * started on the way.
 */
#include "commandreference.h"

#include "abstractcommand.h"
#include "commandregistry.h"

#include <vcommandlinehelp.h>
#include <vmanualpage.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <memory>

namespace {

// Returns the help of the command `name`, taken apart.
VCommandLineHelp commandHelp(const QString &name)
{
    // `name` must be registered: for any other, value() gives an entry with an empty factory, and
    // calling that throws. The command has no parent, so the unique_ptr alone owns it.
    const std::unique_ptr<AbstractCommand> command(CommandRegistry::self().entries().value(name).factory(nullptr));
    return VCommandLineHelp::parse(command->helpText(), QCoreApplication::arguments().constFirst());
}

}

namespace CommandReference {

QString manualPage(const QString &topLevelHelp, const QString &helpEpilogue)
{
    const QString program = QCoreApplication::applicationName();
    const VCommandLineHelp help = VCommandLineHelp::parse(topLevelHelp, QCoreApplication::arguments().constFirst());
    VManualPage page(program, 1, program + QLatin1Char(' ') + QCoreApplication::applicationVersion(), help.description);
    page.addProgramSections(program, help, helpEpilogue);

    page.addSection(QStringLiteral("Commands"));
    const QMap<QString, CommandEntry> &entries = CommandRegistry::self().entries();
    // The map is sorted by name, which gives the subsections their order.
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry) {
        const VCommandLineHelp command = commandHelp(entry.key());
        page.addSubsection(entry.key());
        page.addParagraph(entry->description.toString(VLocalizedString::TermText));
        page.addSynopsis(program, command.synopsis);
        page.addEntries(command.options, QCommandLineParser::tr("Options:"));
        // The first argument names the command itself, for the usage line alone.
        page.addEntries(command.arguments.mid(1), QCommandLineParser::tr("Arguments:"));
    }
    return page.text();
}

QString commandNames()
{
    QString names;
    for (const QString &name : CommandRegistry::self().entries().keys()) {
        names += name + QLatin1Char('\n');
    }
    return names;
}

QString optionWords(const QString &word)
{
    const QStringList matches = CommandRegistry::self().matches(word);
    // An ambiguous word counts as no match: if "add" and "address" were both registered, "add"
    // would select two names and give no options.
    if (matches.size() != 1) {
        return QString();
    }
    QString words;
    for (const VCommandLineHelp::Entry &option : commandHelp(matches.constFirst()).options) {
        const QString value = option.valueName();
        for (const QString &name : option.optionWords()) {
            // An option with the names -b and --base and the value "directory" gives two lines,
            // "-b directory" and "--base directory".
            words += name + (value.isEmpty() ? QString() : QLatin1Char(' ') + value) + QLatin1Char('\n');
        }
    }
    return words;
}

}
