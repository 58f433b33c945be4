// The window as the window system and a user's mouse meet it: on an X display with a window
// manager (xvfb-run and openbox), the input sent through the X server with xdotool, the
// window's own state checked in the process.
//
// The window runs the test plugins (see plugins/) and starts with Beta, so that the
// introduction page and its web engine stay out of it.

#include "builtpath.h"
#include "settingstesting.h"
#include "testplugins.h"
#include "windowsystemtesting.h"

#include <introductionbox.h>
#include <mainwindow.h>
#include <prefs.h>
#include <vactioncollection.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace TestPlugins;
using Velmora::MainWindow;
using Velmora::Prefs;
using WindowSystemTesting::xdotool;

namespace {

QSplitter *splitter(const MainWindow &window)
{
    return window.centralWidget()->findChild<QSplitter *>(QString(), Qt::FindDirectChildrenOnly);
}

QString windowId(const QWidget &window)
{
    return QString::number(window.winId());
}

// Drags with the first mouse button from `from` to `to`, both global positions, in steps.
bool drag(const QPoint &from, const QPoint &to)
{
    QStringList steps;
    const QPoint middle = (from + to) / 2;
    for (const auto &[command, point] : {std::pair{u"mousedown"_s, from}, std::pair{QString(), middle}, std::pair{u"mouseup"_s, to}}) {
        steps << u"mousemove"_s << QString::number(point.x()) << QString::number(point.y()) << u"sleep"_s << u"0.1"_s;
        if (!command.isEmpty()) {
            steps << command << u"1"_s << u"sleep"_s << u"0.1"_s;
        }
    }
    return !xdotool(steps).isNull();
}

}

class TestMainWindowSystem : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        SettingsTesting::prepareEnvironment();
        qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sideBarDraggedShutStaysShut();
    void windowComesBackWhereItWas();
    void sidePaneWidthIsKept();

private:
    // A window shown and exposed on the display.
    void openWindow();

    WindowSystemTesting::WindowManager m_windowManager;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowSystem::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb") {
        QSKIP("This test runs on an X display (xvfb-run).");
    }
    QVERIFY2(m_windowManager.start(), "openbox did not start");
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});
}

void TestMainWindowSystem::init()
{
    Prefs::self()->setDefaults();
    pluginSettings().deleteGroup();
    Prefs::setActivePlugin(betaId);
    VSharedConfig::openConfig()->deleteGroup(u"MainWindow"_s);
}

void TestMainWindowSystem::cleanup()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindowSystem::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The introduction page gets ready once the window is on the screen, which keeps the
    // window busy for a moment: the input comes after it.
    auto *introduction = m_window->findChild<Velmora::IntroductionBox *>();
    QTRY_VERIFY_WITH_TIMEOUT(introduction->isPageLoaded(), 30000);
}

void TestMainWindowSystem::sideBarDraggedShutStaysShut()
{
    openWindow();
    QSplitter *sideBar = splitter(*m_window);
    QAction *toggle = m_window->actionCollection()->action(u"hide_show_sidebar"_s);
    QVERIFY(toggle->isChecked());
    QWidget *handle = sideBar->handle(1);
    const QPoint grip = handle->mapToGlobal(handle->rect().center());

    // To the left edge of the screen: past the window, the pane cannot get any narrower.
    QVERIFY(drag(grip, QPoint(1, grip.y())));

    QTRY_COMPARE(sideBar->sizes().value(0, -1), 0);
    QTRY_VERIFY(!toggle->isChecked());
    QCOMPARE(m_window->statusBar()->currentMessage(), u"Sidebar is hidden. Show the sidebar again using the F9 key."_s);

    // The next start opens with the side bar shut, and F9 opens it.
    m_window.reset();
    openWindow();
    sideBar = splitter(*m_window);
    toggle = m_window->actionCollection()->action(u"hide_show_sidebar"_s);
    QCOMPARE(sideBar->sizes().value(0, -1), 0);
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(sideBar->sizes().value(0) > 0);
}

void TestMainWindowSystem::windowComesBackWhereItWas()
{
    openWindow();
    const QPoint before = m_window->pos();
    const QPoint wanted = before + QPoint(60, 40);

    QVERIFY(!xdotool({u"windowmove"_s, u"--sync"_s, windowId(*m_window), QString::number(wanted.x()), QString::number(wanted.y())}).isNull());
    QTRY_VERIFY(m_window->pos() != before);
    const QPoint moved = m_window->pos();
    const QSize size = m_window->size();
    m_window->close();
    m_window.reset();

    openWindow();
    QTRY_COMPARE(m_window->pos(), moved);
    QCOMPARE(m_window->size(), size);
}

void TestMainWindowSystem::sidePaneWidthIsKept()
{
    openWindow();
    QSplitter *sideBar = splitter(*m_window);
    const int before = sideBar->sizes().value(0);
    QWidget *handle = sideBar->handle(1);
    const QPoint grip = handle->mapToGlobal(handle->rect().center());

    QVERIFY(drag(grip, grip + QPoint(60, 0)));

    QTRY_COMPARE(sideBar->sizes().value(0), before + 60);
    m_window.reset();
    openWindow();
    QCOMPARE(splitter(*m_window)->sizes().value(0), before + 60);
    // Growing the window gives the room to the plugin's view.
    m_window->resize(m_window->size() + QSize(100, 0));
    QTRY_COMPARE(splitter(*m_window)->sizes().value(0), before + 60);
}

QTEST_MAIN(TestMainWindowSystem)
#include "tst_mainwindowsystem.moc"
