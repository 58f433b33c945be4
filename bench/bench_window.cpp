// How long the shell's window with the example plugins takes from its start to its first
// painted frame, in processor time, and how much memory it holds by then, against a bare
// QMainWindow with a menu bar doing the same. The window brings its first plugin to the
// front, so its introduction page (and the web engine behind it) is not shown.
//
// Then how long a user waits for the introduction page who opens it 3 s after the start: the
// time from the start until the page is drawn, against a bare window that ends 3 s after its
// start. The page appears within 1 s of the click when the ratio stays under 4/3.
//
// Both run on an X display, this program's or, when it has none, a virtual one: the
// benchmark then runs itself under xvfb-run, and under dbus-run-session when there is no
// session bus, which a desktop program finds at its start.

#include "benchmark.h"
#include "workspace.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// When the user opens the introduction page, counted from the start of the program.
constexpr int introductionOpenedAfterMs = 3000;

// Starts this program again with the display and the session bus it lacks; returns only
// when that cannot be done.
int runAgainWithDesktop(int argc, char **argv)
{
    std::vector<const char *> command;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        command.insert(command.end(), {"dbus-run-session", "--"});
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        command.insert(command.end(), {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"});
    }
    command.insert(command.end(), argv, argv + argc);
    command.push_back(nullptr);
    ::execvp(command.front(), const_cast<char *const *>(command.data()));
    std::fprintf(stderr, "cannot run %s: %s (scripts/dev installs it)\n", command.front(), std::strerror(errno));
    return 1;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return runAgainWithDesktop(argc, argv);
    }
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());

    Bench::Workspace workspace;
    for (const char *variable : {"DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"}) {
        if (qEnvironmentVariableIsSet(variable)) {
            workspace.setEnvironment(QLatin1String(variable), qEnvironmentVariable(variable));
        }
    }
    workspace.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Where the shell finds the example plugins, as in scripts/dev demo; its data is in the
    // build's share folder, which it finds by itself.
    workspace.setEnvironment(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(EXAMPLE_PLUGIN_PATH));
    // The web engine refuses to start as root inside its sandbox (as in scripts/dev demo).
    if (::geteuid() == 0) {
        workspace.setEnvironment(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    const QStringList environment = workspace.environment();

    Bench::Measurement measurement{
        QStringLiteral("window to first paint"),
        QStringLiteral("4 plugins, CPU"),
        {QStringLiteral(VELMORA_BINARY), {QStringLiteral("--quit-after-first-paint")}, environment},
        {QStringLiteral(BAREWINDOW_BINARY), {}, environment},
        {3, 0, 2},
    };
    measurement.until = Bench::Until::FirstOutput;
    measurement.timing = Bench::Timing::Processor;
    benchmark.measure(measurement);

    const QString opened = QString::number(introductionOpenedAfterMs);
    Bench::Measurement introduction{
        QStringLiteral("introduction page opened at 3 s"),
        QStringLiteral("4 plugins, elapsed"),
        {QStringLiteral(VELMORA_BINARY), {QStringLiteral("--quit-after-introduction"), opened}, environment},
        {QStringLiteral(BAREWINDOW_BINARY), {opened}, environment},
        {4.0 / 3.0, 0, 0},
    };
    introduction.until = Bench::Until::FirstOutput;
    benchmark.measure(introduction);
    return benchmark.exitCode();
}
