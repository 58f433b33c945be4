// The Velmora desktop shell: one main window hosting the suite's plugins. A second start
// hands its command line to the shell already running and exits.
#include "shellinstance.h"

#include <vaboutdata.h>
#include <vapplicationlanguage.h>
#include <vmanualpage.h>

#include <QApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The user's language is stored under the application's name; it takes over before any
    // text is translated, the application's own names and credits included.
    QCoreApplication::setApplicationName(u"velmora"_s);
    VApplicationLanguage::applyStoredLanguage({QByteArrayLiteral("velmora_examples")});
    VAboutData aboutData(u"velmora"_s,
                         QCoreApplication::translate("main", "Velmora"),
                         u"6.0.0"_s,
                         QCoreApplication::translate("main", "The suite's applications in one window"),
                         VAboutData::License::GPL);
    aboutData.setHomepage(u"https://apps.zuq.org/velmora/"_s);
    aboutData.setBugAddress(u"https://apps.zuq.org/velmora/bugs/"_s);
    aboutData.addAuthor(u"The Velmora developers"_s, QCoreApplication::translate("main", "Design and development"), u"velmora@zuq.org"_s);
    VAboutData::setApplicationData(aboutData);
    QApplication::setApplicationDisplayName(aboutData.displayName());
    // The desktop file and the AppStream metadata are named after the shell's identifier.
    QGuiApplication::setDesktopFileName(u"org.zuq.velmora"_s);

    // Help, version and mistakes in the options are answered here, whether or not the shell
    // runs already.
    ShellCommandLine commandLine;
    commandLine.parser.setApplicationDescription(aboutData.shortDescription());
    commandLine.parser.process(app);
    if (commandLine.parser.isSet(commandLine.manualPage)) {
        VManualPage page(aboutData.componentName(), 1, aboutData.componentName() + u' ' + aboutData.version(), aboutData.shortDescription());
        page.addProgramSections(aboutData.componentName(), VCommandLineHelp::parse(commandLine.parser.helpText(), QCoreApplication::arguments().constFirst()));
        std::fputs(page.text().toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }

    ShellInstance shell;
    if (!shell.claimServiceName()) {
        QString error;
        if (!ShellInstance::handOver(QCoreApplication::arguments(), &error)) {
            std::fprintf(stderr, "velmora: the running Velmora did not answer: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    shell.start(QCoreApplication::arguments());
    return shell.exitCode(app.exec());
}
