// The Velmora desktop shell: one main window hosting the suite's plugins.
#include <mainwindow.h>
#include <prefs.h>
#include <vaboutdata.h>
#include <vapplicationlanguage.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Time for the plugins to load and the first part to paint before --screenshot grabs the window.
constexpr auto screenshotDelay = 1500ms;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const VAboutData aboutData(u"velmora"_s,
                               QCoreApplication::translate("main", "Velmora"),
                               u"6.0.0"_s,
                               QCoreApplication::translate("main", "The suite's applications in one window"),
                               VAboutData::License::GPL);
    VAboutData::setApplicationData(aboutData);
    // The user's language is stored under the application's name, so it can only be read now;
    // it takes over before the window translates any text.
    VApplicationLanguage::applyStoredLanguage();
    QApplication::setApplicationDisplayName(aboutData.displayName());

    QCommandLineParser parser;
    parser.setApplicationDescription(aboutData.shortDescription());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption moduleOption(u"module"_s, QCoreApplication::translate("main", "Start with the given component"), u"name"_s);
    parser.addOption(moduleOption);
    // For machines without a screen, where the window can only be looked at as a picture.
    QCommandLineOption screenshotOption(u"screenshot"_s,
                                        QCoreApplication::translate("main", "Save a picture of the window to <file>, then quit."),
                                        u"file"_s);
    screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(screenshotOption);
    parser.process(app);

    // Deleted on close: its destructor saves the window and shell settings.
    auto *window = new Velmora::MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (parser.isSet(moduleOption)) {
        window->setInitialActivePluginModule(parser.value(moduleOption));
    } else if (Velmora::Prefs::forceStartupPlugin() && !Velmora::Prefs::forcedStartupPlugin().isEmpty()) {
        window->setInitialActivePluginModule(Velmora::Prefs::forcedStartupPlugin());
    }

    bool screenshotFailed = false;
    if (parser.isSet(screenshotOption)) {
        const QString fileName = parser.value(screenshotOption);
        QTimer::singleShot(screenshotDelay, window, [window, fileName, &screenshotFailed] {
            if (!window->grab().save(fileName)) {
                qWarning("velmora: cannot save the screenshot to %s", qPrintable(fileName));
                screenshotFailed = true;
            }
            window->close();
        });
    }
    const int status = app.exec();
    return screenshotFailed ? 1 : status;
}
