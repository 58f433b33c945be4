#include "commandreference.h"
#include "commandrunner.h"
#include "processflags.h"
#include "reporter.h"
#include "console.h"

#include <longworknotifier.h>
#include <vaboutdata.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {
VAboutData clientAboutData()
{
    VAboutData aboutData(QStringLiteral("corvaneclient"),
                         i18nc("@title program name", "Corvane Client"),
                         QStringLiteral("24.11.70"),
                         i18nc("@info:shell short description", "A command-line/shell client for Corvane"),
                         VAboutData::License::GPL);
    aboutData.setBugAddress(QStringLiteral("corvaneclient-bugs@corvane.org"));
    aboutData.addAuthor(QStringLiteral("Ilse Marrow"), i18nc("@info:credit", "Original author"), QStringLiteral("ilse.marrow@corvane.org"));
    aboutData.addAuthor(QStringLiteral("Tobin Quell"), i18nc("@info:credit", "Storage commands"), QStringLiteral("tobin.quell@corvane.org"));
    aboutData.addAuthor(QStringLiteral("Ada Verhoek"), i18nc("@info:credit", "Maintenance commands"), QStringLiteral("ada.verhoek@corvane.org"));
    return aboutData;
}
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The command-line parser's own texts (the usage line, its headings and errors) in the
    // user's language too.
    VLocalizedString::installApplicationCatalogues();
    const VAboutData aboutData = clientAboutData();
    VAboutData::setApplicationData(aboutData);

    QCommandLineParser parser;
    parser.setApplicationDescription(aboutData.shortDescription());
    // Everything after the command word belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), i18nc("@info:shell", "Command to execute"), QString());
    parser.addPositionalArgument(QStringLiteral("options"), i18nc("@info:shell", "Options for command"), i18nc("@info:shell", "[options]"));
    parser.addPositionalArgument(QStringLiteral("args"), i18nc("@info:shell", "Arguments for command"), i18nc("@info:shell", "[args]"));
    // Hidden options for tools, not for readers: the build writes the manual page with the
    // first, the bash completion asks the other two for the words it offers.
    const QCommandLineOption manualPageOption(QStringLiteral("manual-page"));
    const QCommandLineOption completionCommandsOption(QStringLiteral("completion-commands"));
    const QCommandLineOption completionOptionsOption(QStringLiteral("completion-options"), QString(), QStringLiteral("command"));
    for (QCommandLineOption option : {manualPageOption, completionCommandsOption, completionOptionsOption}) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(QCoreApplication::arguments())) {
        Reporter::fatal(parser.errorText());
    }
    const QString helpEpilogue = i18nc("@info:shell",
                                       "See '%1 help' for available commands.\nSee '%1 help command' for information on a specific command.",
                                       QCoreApplication::applicationName());
    if (parser.isSet(QStringLiteral("help"))) {
        Console::out() << parser.helpText() << Qt::endl << helpEpilogue << Qt::endl;
        return CommandRunner::finalStatus(0);
    }
    if (parser.isSet(manualPageOption)) {
        Console::out() << CommandReference::manualPage(parser.helpText(), helpEpilogue);
        return CommandRunner::finalStatus(0);
    }
    if (parser.isSet(completionCommandsOption)) {
        Console::out() << CommandReference::commandNames();
        return CommandRunner::finalStatus(0);
    }
    if (parser.isSet(completionOptionsOption)) {
        const QString words = CommandReference::optionWords(parser.value(completionOptionsOption));
        Console::out() << words;
        return CommandRunner::finalStatus(words.isEmpty() ? 1 : 0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        // As the parser's own showVersion() prints it, but through the checked output.
        Console::out() << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return CommandRunner::finalStatus(0);
    }

    // A store upgrade that the first command after an upgrade of the program runs, whatever
    // it was asked to do, is told about as the command's own progress.
    Corvane::setLongWorkNotifier([](const QString &text) {
        Reporter::progress(text);
    });
    const QStringList arguments = parser.positionalArguments();
    CommandRunner runner(arguments);
    if (runner.launch()) {
        ProcessFlags::eventLoopRunning = true;
        return CommandRunner::finalStatus(QCoreApplication::exec());
    }
    return CommandRunner::finalStatus(runner.exitCode());
}
