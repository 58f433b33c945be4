// The velmora executable on an X display with a window manager (xvfb-run and openbox), as a
// user meets it there: what a second start does to the window of the first, seen through the
// window manager's own records and driven by xdotool.

#include "velmoraprocess.h"
#include "windowsystemtesting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;
using WindowSystemTesting::wmState;
using WindowSystemTesting::xdotool;

class TestVelmoraWindowSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void laterStartBringsBackAMinimisedWindow();

private:
    WindowSystemTesting::WindowManager m_windowManager;
};

void TestVelmoraWindowSystem::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !QDBusConnection::sessionBus().isConnected()) {
        QSKIP("This test runs on an X display and a session bus of its own (xvfb-run, dbus-run-session).");
    }
    QVERIFY2(m_windowManager.start(), "openbox did not start");
}

void TestVelmoraWindowSystem::laterStartBringsBackAMinimisedWindow()
{
    const QTemporaryDir home;
    QProcess running;
    VelmoraProcess::start(running, home, {}, u"xcb"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(u"org.zuq.velmora"_s), 30000);
    // The window, by its title: the program has windows of its own for drawing, too. Once it
    // is on the screen, the introduction page's web engine gets ready, and the window system's
    // window is made anew for it: the one to minimise is the one that stays.
    const auto findWindow = [] {
        return xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u" - Velmora$"_s}).section(u'\n', 0, 0);
    };
    QString window;
    QString previous;
    QTRY_VERIFY_WITH_TIMEOUT((previous = std::exchange(window, findWindow()), QTest::qWait(1000), !window.isEmpty() && window == previous
                              && window == findWindow()),
                             60000);
    QVERIFY(!xdotool({u"windowminimize"_s, window}).isNull());
    QTRY_COMPARE(wmState(window), u"Iconic"_s);

    QCOMPARE(VelmoraProcess::run(home, {u"--module"_s, u"notes"_s}, nullptr, u"xcb"_s), 0);

    // Back on the screen, in front and with the keyboard.
    QTRY_COMPARE_WITH_TIMEOUT(wmState(window), u"Normal"_s, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(xdotool({u"getactivewindow"_s}), window, 10000);

    running.terminate();
    QVERIFY(running.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TestVelmoraWindowSystem)
#include "tst_velmorawindowsystem.moc"
