/*
 * Runs the shell's one window and takes command lines from two sources. The process's own goes
 * through start(), which creates the window, and then apply(). A later start sends its own over
 * D-Bus with handOver(); it arrives in commandLine(), which queues it for apply() in the running
 * process. apply() parses both with ShellCommandLine and acts on the window, leaving slower work
 * to timers. m_window is null before start() and again after the window is deleted, and apply()
 * does nothing then.
 */
#include "shellinstance.h"

#include "firstpaint.h"

#include <introductionbox.h>
#include <mainwindow.h>
#include <plugin.h>
#include <vactioncollection.h>
#include <prefs.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// claimServiceName() and handOver() share the service name, and interfaceName has to match the
// "D-Bus Interface" class info in the header, or the call finds no method.
const auto serviceName = u"org.zuq.velmora"_s;
const auto objectPath = u"/Application"_s;
const auto interfaceName = u"org.zuq.velmora.Application"_s;

// Time for the plugins to load and the first part to paint before --screenshot grabs the window.
constexpr auto screenshotDelay = 1500ms;

QCommandLineOption hiddenOption(const QString &name, const QString &description, const QString &valueName = QString())
{
    QCommandLineOption option(name, description, valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

ShellCommandLine::ShellCommandLine()
    : module(u"module"_s, QCoreApplication::translate("main", "Start with the given component"), u"name"_s)
    , screenshot(hiddenOption(u"screenshot"_s, QCoreApplication::translate("main", "Save a picture of the window to <file>, then quit."), u"file"_s))
    , manualPage(hiddenOption(u"manual-page"_s, QCoreApplication::translate("main", "Print the manual page, then quit.")))
    , quitAfterFirstPaint(hiddenOption(u"quit-after-first-paint"_s,
                                       QCoreApplication::translate("main", "Print \"first paint\" once the window is drawn, then quit at once.")))
    , quitAfterIntroduction(hiddenOption(u"quit-after-introduction"_s,
                                         QCoreApplication::translate("main", "Open the introduction page <milliseconds> after the start; print "
                                                                             "\"introduction shown\" once it is drawn, then quit at once."),
                                         u"milliseconds"_s))
    , listPlugins(hiddenOption(u"list-plugins"_s,
                               QCoreApplication::translate("main", "Print the identifier and the name of each plugin loaded, one a line, then quit.")))
{
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QCommandLineOption &option : {module, screenshot, manualPage, quitAfterFirstPaint, quitAfterIntroduction, listPlugins}) {
        parser.addOption(option);
    }
}

ShellInstance::ShellInstance()
{
    // Before the name is taken: a later start may call as soon as it is.
    QDBusConnection::sessionBus().registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
}

ShellInstance::~ShellInstance() = default;

bool ShellInstance::claimServiceName()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus no later start could find this one, so it runs as if it held the name. With a
    // bus, false means the registration failed, and main() hands over instead.
    return !bus.isConnected() || bus.registerService(serviceName);
}

bool ShellInstance::handOver(const QStringList &arguments, QString *error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, u"commandLine"_s);
    call << arguments << QDir::currentPath();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    // call() blocks for the reply, which confirms only that the slot has queued the work, not that
    // the work is done.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        *error = reply.errorMessage();
        return false;
    }
    return true;
}

void ShellInstance::start(const QStringList &arguments)
{
    // Deleted on close: its destructor saves the window and shell settings.
    m_window = new Velmora::MainWindow;
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->show();
    apply(arguments, QDir::currentPath(), Start::First);
}

int ShellInstance::exitCode(int loopStatus) const
{
    // A failed picture turns a normal loop status of 0 into 1, so a script can tell.
    return m_screenshotFailed ? 1 : loopStatus;
}

void ShellInstance::commandLine(const QStringList &arguments, const QString &workingDirectory)
{
    // The lambda holds copies, as the references may not outlive the D-Bus call.
    QMetaObject::invokeMethod(
        this,
        [this, arguments, workingDirectory] {
            apply(arguments, workingDirectory, Start::Later);
        },
        Qt::QueuedConnection);
}

void ShellInstance::apply(const QStringList &arguments, const QString &workingDirectory, Start start)
{
    // A window that is closing takes no more work.
    if (!m_window) {
        return;
    }
    ShellCommandLine commandLine;
    // A later start checked its command line before handing it over.
    if (!commandLine.parser.parse(arguments)) {
        // Only this command line is dropped: parse() returns false on a mistake, where process()
        // would end the running shell.
        qWarning("velmora: ignoring a command line handed over: %s", qPrintable(commandLine.parser.errorText()));
        return;
    }
    const QCommandLineParser &parser = commandLine.parser;
    // The module option outranks the preferred start-up plugin, which applies only to the first
    // start and only when it is switched on and not empty.
    if (parser.isSet(commandLine.module)) {
        if (start == Start::Later) {
            // The user asks for the component now, even when it is the one asked for before.
            m_window->setInitialActivePluginModule(QString());
        }
        m_window->setInitialActivePluginModule(parser.value(commandLine.module));
    } else if (start == Start::First && Velmora::Prefs::forceStartupPlugin() && !Velmora::Prefs::forcedStartupPlugin().isEmpty()) {
        m_window->setInitialActivePluginModule(Velmora::Prefs::forcedStartupPlugin());
    }
    if (start == Start::Later) {
        // A minimised window comes back as it was before, maximised or not.
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    if (parser.isSet(commandLine.screenshot)) {
        // A relative name counts from the folder of the start that gave it: "shot.png" from "/tmp"
        // becomes "/tmp/shot.png". An absolute one keeps its folder.
        const QString fileName = QDir(workingDirectory).absoluteFilePath(parser.value(commandLine.screenshot));
        // m_window is the timer's context, so deleting the window first cancels the call, and
        // takeScreenshot() does not meet a null pointer.
        QTimer::singleShot(screenshotDelay, m_window, [this, fileName] {
            takeScreenshot(fileName);
        });
    }
    // This option and the two below count on the first start only, as they end the process that
    // carries them out, which for a later start would be the shell already in use.
    if (start == Start::First && parser.isSet(commandLine.quitAfterFirstPaint)) {
        quitAfterFirstPaint(m_window);
    }
    if (start == Start::First && parser.isSet(commandLine.listPlugins)) {
        // From the event loop: the window has loaded its plugins and shown itself by then.
        QTimer::singleShot(0, m_window, [this] {
            listPluginsAndQuit();
        });
    }
    if (start == Start::First && parser.isSet(commandLine.quitAfterIntroduction)) {
        // toInt() gives 0 for text that is not a number, which opens the page on the next turn of
        // the event loop.
        QTimer::singleShot(parser.value(commandLine.quitAfterIntroduction).toInt(), m_window, [this] {
            openIntroductionAndQuit();
        });
    }
}

void ShellInstance::openIntroductionAndQuit()
{
    auto *introduction = m_window->findChild<Velmora::IntroductionBox *>();
    // Connected before the action is triggered, so that a page shown at once is not missed.
    connect(introduction, &Velmora::IntroductionBox::pageShown, this, [] {
        quitWithLine("introduction shown");
    });
    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();
}

void ShellInstance::listPluginsAndQuit()
{
    QTextStream out(stdout);
    const QList<VelmoraInterface::Plugin *> plugins = m_window->pluginList();
    for (const VelmoraInterface::Plugin *plugin : plugins) {
        out << plugin->identifier() << u'\t' << plugin->title() << u'\n';
    }
    out.flush();
    // Closing, unlike quitWithLine(), lets the window's destructor run and save the settings.
    m_window->close();
}

void ShellInstance::takeScreenshot(const QString &fileName)
{
    if (!m_window->grab().save(fileName)) {
        qWarning("velmora: cannot save the screenshot to %s", qPrintable(fileName));
        m_screenshotFailed = true;
    }
    m_window->close();
}
