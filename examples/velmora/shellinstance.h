#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Velmora {
class MainWindow;
}

// The options of velmora's command line. A start that finds the shell running hands its
// command line over, and the running shell reads it with the same options.
class ShellCommandLine
{
public:
    ShellCommandLine();

    QCommandLineParser parser;
    const QCommandLineOption module;
    // For machines without a screen, where the window can only be looked at as a picture.
    const QCommandLineOption screenshot;
    // For the build, which writes the manual page with it.
    const QCommandLineOption manualPage;
    // For the start-up benchmark.
    const QCommandLineOption quitAfterFirstPaint;
    // For the benchmark of the introduction page: opens it the given milliseconds after the
    // start and quits once it is on the screen.
    const QCommandLineOption quitAfterIntroduction;
    // For checks of an installation: which plugins the window found and loaded.
    const QCommandLineOption listPlugins;
};

// The running shell: the suite's one window. It holds the well-known name "org.zuq.velmora" on
// the session bus, where a later start finds it, hands over its command line and exits, as
// users expect of a suite shown in one window. The window's own interface is on the bus under
// the same name ("/VelmoraInterface").
class ShellInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zuq.velmora.Application")

public:
    // Puts this object on the session bus at "/Application" (there is no window yet).
    ShellInstance();
    ~ShellInstance() override;

    // Takes the well-known name. Returns false when another instance holds it; without a
    // session bus the shell runs on its own and this returns true.
    bool claimServiceName();
    // Hands `arguments` (the program's, its name first) over to the instance holding the
    // name, to be carried out in the current folder. Returns false, with `error` set, when
    // that instance could not be reached.
    static bool handOver(const QStringList &arguments, QString *error);

    // Builds and shows the window and carries out the process's own command line.
    void start(const QStringList &arguments);
    // The exit status of the process, once its event loop ended with `loopStatus`.
    int exitCode(int loopStatus) const;

public Q_SLOTS:
    // The command line of a later start, made in `workingDirectory`. Returns at once; the
    // window comes to the front and carries it out from the event loop, so the starting
    // program does not wait on what the window shows.
    Q_SCRIPTABLE void commandLine(const QStringList &arguments, const QString &workingDirectory);

private:
    enum class Start {
        First,
        Later,
    };
    void apply(const QStringList &arguments, const QString &workingDirectory, Start start);
    void takeScreenshot(const QString &fileName);
    void openIntroductionAndQuit();
    void listPluginsAndQuit();

    QPointer<Velmora::MainWindow> m_window;
    bool m_screenshotFailed = false;
};
