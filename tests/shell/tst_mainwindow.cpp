// The shell's window: which plugins it loads and in what order, the switch actions and the
// "New" menu, selection at start-up, reloading after the plugin settings changed, closing,
// and the state it keeps across a restart.
//
// The window runs real test plugins from the test plugin folder (see plugins/): Alpha (weight
// 300), Beta (100), Hidden (50, no side-bar entry), Gamma (200, off by default), Preload
// (400, off by default, asks to be selected at start) and three plugins of interface versions
// the shell does not speak. Settings live in memory for the whole process (the shell reads
// them once), so every test starts from the defaults.

#include "messageboxtesting.h"
#include "programstubs.h"
#include "urlcatcher.h"
#include "velmorareleasedate.h"
#include "webenginetesting.h"

#include <broadcaststatus.h>
#include <introductionbox.h>
#include <introductionwebengineview.h>
#include <mainwindow.h>
#include <needupdateversionutils.h>
#include <needupdateversionwidget.h>
#include <plugin.h>
#include <vaboutdata.h>
#include <prefs.h>
#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vpart.h>
#include <vpartmanager.h>
#include <vsharedconfig.h>
#include <vsqueezedtextlabel.h>
#include <vtoolbar.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Velmora::MainWindow;
using Velmora::Prefs;

namespace {

const auto alphaId = u"velmoratest_alpha"_s;
const auto betaId = u"velmoratest_beta"_s;
const auto gammaId = u"velmoratest_gamma"_s;
const auto hiddenId = u"velmoratest_hidden"_s;
const auto preloadId = u"velmoratest_preload"_s;

const char noPluginFoldersVariable[] = "VELMORATEST_NO_PLUGIN_FOLDERS";

VConfigGroup pluginSettings()
{
    return Prefs::self()->config()->group(u"Plugins"_s);
}

// Sets the Enabled entry of each "identifier=true|false" item.
void setEnabled(const QStringList &entries)
{
    VConfigGroup group = pluginSettings();
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(u'=');
        group.writeEntry(parts.at(0) + u"Enabled"_s, parts.at(1) == u"true");
    }
}

QStringList identifiers(const QList<VelmoraInterface::Plugin *> &plugins)
{
    QStringList result;
    for (const VelmoraInterface::Plugin *plugin : plugins) {
        result.append(plugin->identifier());
    }
    return result;
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        result.append(action->text());
    }
    return result;
}

QSplitter *splitter(const MainWindow &window)
{
    return window.centralWidget()->findChild<QSplitter *>(QString(), Qt::FindDirectChildrenOnly);
}

QStackedWidget *partsStack(const MainWindow &window)
{
    return splitter(window)->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// The object name of the view in front ("velmoratest_beta_view"), or "introduction" for page 0.
QString frontView(const MainWindow &window)
{
    const QStackedWidget *stack = partsStack(window);
    return stack->currentIndex() == 0 ? u"introduction"_s : stack->currentWidget()->objectName();
}

VelmoraInterface::Plugin *plugin(const MainWindow &window, const QString &identifier)
{
    for (VelmoraInterface::Plugin *candidate : window.pluginList()) {
        if (candidate->identifier() == identifier) {
            return candidate;
        }
    }
    return nullptr;
}

// Returns how often the plugin counted `hook`, or -1 when the plugin is not loaded: a test
// then fails on the count instead of crashing on the missing plugin.
int hookCount(const MainWindow &window, const QString &identifier, const char *hook)
{
    const VelmoraInterface::Plugin *found = plugin(window, identifier);
    return found ? found->property(hook).toInt() : -1;
}

VActionMenu *newMenu(const MainWindow &window)
{
    return qobject_cast<VActionMenu *>(window.actionCollection()->action(u"action_new"_s));
}

QString statusText(const MainWindow &window)
{
    return window.statusBar()->currentMessage();
}

QStringList menuBarTitles(const MainWindow &window)
{
    return texts(window.menuBar()->actions());
}

// Answers the next modal box with OK and returns its text through `text`.
void acceptNextMessageBox(QString *text)
{
    QTimer::singleShot(0, qApp, [text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        }
    });
}

// The window with the protected parts a desktop session and the tests reach.
class TestWindow : public MainWindow
{
public:
    using MainWindow::readProperties;
    using MainWindow::saveProperties;
    using MainWindow::slotOpenUrl;
};

QAction *showMenuBarAction(const MainWindow &window)
{
    return window.actionCollection()->action(u"options_show_menubar"_s);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        WebEngineTesting::prepareEnvironment();
        qputenv("XDG_DATA_DIRS", SHELL_DATA_DIR);
        VAboutData::setApplicationData(VAboutData(u"velmoratest"_s, u"Velmora Test"_s, u"6.1.0"_s,
                                                  u"The shell's window under test"_s, VAboutData::License::GPL));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stopsWithoutPluginFolders();
    void loadsEnabledPluginsOfTheSupportedVersion_data();
    void loadsEnabledPluginsOfTheSupportedVersion();
    void givesSideBarPluginsSwitchActions();
    void numbersSwitchShortcutsByWeight_data();
    void numbersSwitchShortcutsByWeight();
    void offersEveryPluginsNewActions();
    void disablesNewWithoutPlugins();
    void pluginsChangedUnloadsAndLoads();
    void updateConfigSkipsUnloadedPreloadPlugins();
    void selectsActivePluginAtStart_data();
    void selectsActivePluginAtStart();
    void selectsPreloadPluginsBeforeActivePlugin();
    void initialModuleSelectsFirstMatchByWeight_data();
    void initialModuleSelectsFirstMatchByWeight();
    void initialModuleIsAppliedOnce();
    void selectionMergesThePartAndUpdatesTheWindow();
    void newFallsBackToAnotherPluginsAction();
    void selectionRemembersFocusPerPlugin();
    void standalonePluginIsOnlyRaised();
    void failingPartDisablesThePlugin();
    void partWidgetIsStackedOnce();
    void closingAsksThePlugins_data();
    void closingAsksThePlugins();
    void quitClosesDespiteAVeto();
    void sessionSavesAndRestoresEnabledPlugins();
    void firstStartOpensAtAUsableSize();
    void closingSavesStateAndReopeningRestoresIt();
    void remembersTheLastVersionSeen_data();
    void remembersTheLastVersionSeen();
    void sideBarHidesAndShows();
    void sideBarHiddenFromTheSidePane();
    void splitterDragShowsTheHiddenMessage();
    void menuBarFollowsItsSetting();
    void fullScreenCornerButton();
    void statusMessagesReachTheLabel();
    void sessionBusSelectsPlugins();
    void sessionBusCallReturnsBeforeTheErrorBox();
    void menuBarFollowsTheSettingAcrossPlugins_data();
    void menuBarFollowsTheSettingAcrossPlugins();
    void execLinksReachTheirLaunchers_data();
    void execLinksReachTheirLaunchers();
    void switchLinkBringsThePluginBack();
    void webLinksOpenInTheDesktopsApplication_data();
    void webLinksOpenInTheDesktopsApplication();
    void introductionViewIsMadeWhenFirstShown();
    void obsoleteBannerFollowsTheBuildsReleaseDate();
    void newVersionCheckNamesADownloadLocation();
    void windowHasItsIcon();

private:
    std::unique_ptr<TestWindow> m_window;
    QTemporaryDir m_home;
};

void TestMainWindow::initTestCase()
{
    // Qt's own plugins stay in reach: the SVG icon engine draws the shell's icons.
    QCoreApplication::setLibraryPaths({QStringLiteral(TEST_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});
}

void TestMainWindow::init()
{
    Prefs::self()->setDefaults();
    pluginSettings().deleteGroup();
    for (const char *property : {"velmoratest.failingParts", "velmoratest.refuseClose", "velmoratest.standalone"}) {
        qApp->setProperty(property, QVariant());
    }
}

void TestMainWindow::cleanup()
{
    if (m_window) {
        m_window->close();
    }
    m_window.reset();
    // Removed plugins are deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindow::stopsWithoutPluginFolders()
{
    // The window stops the program, so it runs in a child process: this test once more,
    // with no plugin folder to read.
    if (qEnvironmentVariableIsSet(noPluginFoldersVariable)) {
        QCoreApplication::setLibraryPaths({m_home.filePath(u"no-such-folder"_s)});
        TestWindow window;
        QFAIL("The window started without a plugin folder.");
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(noPluginFoldersVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    // Qt Test writes the fatal message with its log, on standard output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"stopsWithoutPluginFolders"_s});
    QVERIFY(child.waitForFinished(30000));

    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(child.readAll().contains("VSycoca unavailable. Velmora will be unable to find plugins."));
}

void TestMainWindow::loadsEnabledPluginsOfTheSupportedVersion_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("loaded");

    QTest::newRow("defaults of the metadata") << QStringList() << QStringList{hiddenId, betaId, alphaId};
    QTest::newRow("enabled by the settings") << QStringList{gammaId + u"=true"_s} << QStringList{hiddenId, betaId, gammaId, alphaId};
    QTest::newRow("disabled by the settings") << QStringList{alphaId + u"=false"_s, hiddenId + u"=false"_s} << QStringList{betaId};
    QTest::newRow("other versions stay out when enabled")
        << QStringList{u"velmoratest_version10=true"_s, u"velmoratest_version12=true"_s, u"velmoratest_noversion=true"_s}
        << QStringList{hiddenId, betaId, alphaId};
    QTest::newRow("everything enabled") << QStringList{gammaId + u"=true"_s, preloadId + u"=true"_s}
                                        << QStringList{hiddenId, betaId, gammaId, alphaId, preloadId};
}

void TestMainWindow::loadsEnabledPluginsOfTheSupportedVersion()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, loaded);
    setEnabled(settings);

    m_window = std::make_unique<TestWindow>();

    QCOMPARE(identifiers(m_window->pluginList()), loaded);
    // What is not loaded is not offered as disabled either.
    QCOMPARE(m_window->findChildren<VelmoraInterface::Plugin *>().size(), loaded.size());
}

void TestMainWindow::givesSideBarPluginsSwitchActions()
{
    m_window = std::make_unique<TestWindow>();

    QVERIFY(!m_window->actionCollection()->action(hiddenId));
    QAction *betaAction = m_window->actionCollection()->action(betaId);
    QVERIFY(betaAction);
    QVERIFY(betaAction->isCheckable());
    QCOMPARE(betaAction->text(), u"Beta"_s);
    QCOMPARE(betaAction->whatsThis(), u"Switch to plugin Beta"_s);
    QCOMPARE(betaAction->data().value<VelmoraInterface::Plugin *>(), plugin(*m_window, betaId));

    // The navigator toolbar holds the switch actions, highest weight first.
    QCOMPARE(texts(m_window->actionList(u"navigator_actionlist"_s)), (QStringList{u"Alpha"_s, u"Beta"_s}));
    VToolBar *navigator = m_window->toolBar(u"navigatorToolBar"_s);
    QVERIFY(navigator);
    QVERIFY(navigator->isHidden());
    QCOMPARE(texts(navigator->actions()), (QStringList{u"Alpha"_s, u"Beta"_s}));

    // Triggering a switch action selects its plugin through the side pane.
    m_window->actionCollection()->action(alphaId)->trigger();
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);
    QVERIFY(m_window->actionCollection()->action(alphaId)->isChecked());
    QVERIFY(!betaAction->isChecked());
}

void TestMainWindow::numbersSwitchShortcutsByWeight_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("shortcuts");

    QTest::newRow("two side-bar plugins") << QStringList() << QStringList{betaId + u"=Ctrl+1"_s, alphaId + u"=Ctrl+2"_s};
    QTest::newRow("three side-bar plugins") << QStringList{gammaId + u"=true"_s}
                                            << QStringList{betaId + u"=Ctrl+1"_s, gammaId + u"=Ctrl+2"_s, alphaId + u"=Ctrl+3"_s};
}

void TestMainWindow::numbersSwitchShortcutsByWeight()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, shortcuts);
    setEnabled(settings);

    m_window = std::make_unique<TestWindow>();

    for (const QString &expected : shortcuts) {
        const QStringList parts = expected.split(u'=');
        const QAction *action = m_window->actionCollection()->action(parts.at(0));
        QVERIFY2(action, qPrintable(parts.at(0)));
        const QKeySequence shortcut(parts.at(1));
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(VActionCollection::defaultShortcuts(action), QList<QKeySequence>{shortcut});
        QCOMPARE(action->property("_k_DefaultShortcut").value<QList<QKeySequence>>(), QList<QKeySequence>{shortcut});
    }
}

void TestMainWindow::offersEveryPluginsNewActions()
{
    m_window = std::make_unique<TestWindow>();

    VActionMenu *menu = newMenu(*m_window);
    QVERIFY(menu);
    QVERIFY(menu->isEnabled());
    // In weight order, the side-bar-less plugin's action included.
    QCOMPARE(texts(menu->menu()->actions()), (QStringList{u"New Hidden"_s, u"New Beta"_s, u"New Alpha"_s}));
    QCOMPARE(menu->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
}

void TestMainWindow::disablesNewWithoutPlugins()
{
    setEnabled({alphaId + u"=false"_s, betaId + u"=false"_s, hiddenId + u"=false"_s});

    m_window = std::make_unique<TestWindow>();

    QVERIFY(m_window->pluginList().isEmpty());
    QVERIFY(!newMenu(*m_window)->isEnabled());
    QCOMPARE(frontView(*m_window), u"introduction"_s);
    // Triggering New with no plugin does nothing.
    newMenu(*m_window)->trigger();
}

void TestMainWindow::pluginsChangedUnloadsAndLoads()
{
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(alphaId);
    QPointer<VelmoraInterface::Plugin> alphaPlugin = plugin(*m_window, alphaId);
    QPointer<QAction> alphaAction = m_window->actionCollection()->action(alphaId);

    setEnabled({alphaId + u"=false"_s, gammaId + u"=true"_s});
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "pluginsChanged"));

    QCOMPARE(identifiers(m_window->pluginList()), (QStringList{hiddenId, betaId, gammaId}));
    // The plugins that stayed were only asked to read their settings again.
    QCOMPARE(hookCount(*m_window, betaId, "reloadCount"), 1);
    QCOMPARE(hookCount(*m_window, hiddenId, "reloadCount"), 1);
    QCOMPARE(hookCount(*m_window, gammaId, "reloadCount"), 0);
    // The unloaded plugin left everywhere; the first side-bar plugin took its place.
    QVERIFY(!alphaAction);
    QVERIFY(!m_window->actionCollection()->action(alphaId));
    QCOMPARE(texts(m_window->actionList(u"navigator_actionlist"_s)), (QStringList{u"Gamma"_s, u"Beta"_s}));
    QCOMPARE(texts(newMenu(*m_window)->menu()->actions()), (QStringList{u"New Hidden"_s, u"New Beta"_s}));
    QCOMPARE(m_window->windowTitle(), u"Beta - Velmora"_s);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QVERIFY(!menuBarTitles(*m_window).contains(alphaId));
    QVERIFY(alphaPlugin);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alphaPlugin);

    // Running it again with nothing changed loads nothing twice.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "pluginsChanged"));
    QCOMPARE(identifiers(m_window->pluginList()), (QStringList{hiddenId, betaId, gammaId}));
    QCOMPARE(hookCount(*m_window, gammaId, "reloadCount"), 1);
    QCOMPARE(m_window->findChildren<VelmoraInterface::Plugin *>().size(), 3);
}

void TestMainWindow::updateConfigSkipsUnloadedPreloadPlugins()
{
    setEnabled({preloadId + u"=true"_s});
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(betaId);
    QPointer<VelmoraInterface::Plugin> preload = plugin(*m_window, preloadId);

    setEnabled({preloadId + u"=false"_s});
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "pluginsChanged"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!preload);

    // Applying the settings again selects the remaining preload plugins (none) and the
    // active plugin; the unloaded one is not touched.
    m_window->updateConfig();

    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(Prefs::activePlugin(), betaId);
}

void TestMainWindow::selectsActivePluginAtStart_data()
{
    QTest::addColumn<QString>("activePlugin");
    QTest::addColumn<QString>("front");

    QTest::newRow("a loaded plugin") << alphaId << QString(alphaId + u"_view"_s);
    QTest::newRow("no loaded plugin") << u"velmora_summaryplugin"_s << u"introduction"_s;
    QTest::newRow("only part of an identifier") << u"velmoratest"_s << u"introduction"_s;
}

void TestMainWindow::selectsActivePluginAtStart()
{
    QFETCH(QString, activePlugin);
    QFETCH(QString, front);
    Prefs::setActivePlugin(activePlugin);

    m_window = std::make_unique<TestWindow>();

    QCOMPARE(frontView(*m_window), front);
}

void TestMainWindow::selectsPreloadPluginsBeforeActivePlugin()
{
    setEnabled({preloadId + u"=true"_s});
    Prefs::setActivePlugin(betaId);

    m_window = std::make_unique<TestWindow>();

    // The preload plugin's part was made, then the active plugin came to the front.
    QCOMPARE(hookCount(*m_window, preloadId, "aboutToSelectCount"), 1);
    QVERIFY(m_window->findChild<QWidget *>(preloadId + u"_view"_s));
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
}

void TestMainWindow::initialModuleSelectsFirstMatchByWeight_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("front");

    // "t_" is in every identifier; Beta weighs least of those in the side bar.
    QTest::newRow("part of several identifiers") << u"t_"_s << QString(betaId + u"_view"_s);
    QTest::newRow("part of one identifier") << u"lpha"_s << QString(alphaId + u"_view"_s);
    QTest::newRow("case matters") << u"ALPHA"_s << u"introduction"_s;
    QTest::newRow("empty") << QString() << u"introduction"_s;
}

void TestMainWindow::initialModuleSelectsFirstMatchByWeight()
{
    QFETCH(QString, module);
    QFETCH(QString, front);
    setEnabled({hiddenId + u"=false"_s});

    m_window = std::make_unique<TestWindow>();
    m_window->setInitialActivePluginModule(module);

    QCOMPARE(frontView(*m_window), front);
}

void TestMainWindow::initialModuleIsAppliedOnce()
{
    m_window = std::make_unique<TestWindow>();
    m_window->setInitialActivePluginModule(u"alpha"_s);
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);

    m_window->selectPlugin(betaId);
    m_window->setInitialActivePluginModule(u"alpha"_s);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);

    // Plugins loaded again later select the module again.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "activateInitialPluginModule"));
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);
}

void TestMainWindow::selectionMergesThePartAndUpdatesTheWindow()
{
    m_window = std::make_unique<TestWindow>();
    QCOMPARE(frontView(*m_window), u"introduction"_s);

    m_window->selectPlugin(betaId);

    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(m_window->windowTitle(), u"Beta - Velmora"_s);
    QVERIFY(menuBarTitles(*m_window).contains(betaId));
    QCOMPARE(hookCount(*m_window, betaId, "aboutToSelectCount"), 1);
    QCOMPARE(hookCount(*m_window, betaId, "shortcutsUpdatedCount"), 1);
    QCOMPARE(newMenu(*m_window)->text(), u"New Beta"_s);
    QCOMPARE(newMenu(*m_window)->whatsThis(), u"New Beta help"_s);
    auto *manager = m_window->findChild<VParts::PartManager *>();
    QVERIFY(manager);
    QCOMPARE(manager->activePart(), plugin(*m_window, betaId)->part());

    m_window->selectPlugin(alphaId);
    QVERIFY(menuBarTitles(*m_window).contains(alphaId));
    QVERIFY(!menuBarTitles(*m_window).contains(betaId));
    QVERIFY(m_window->actionCollection()->action(alphaId)->isChecked());
    QVERIFY(!m_window->actionCollection()->action(betaId)->isChecked());

    // Names of no loaded plugin change nothing.
    m_window->selectPlugin(u"velmoratest_nothing"_s);
    m_window->selectPlugin(static_cast<VelmoraInterface::Plugin *>(nullptr));
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);
}

void TestMainWindow::newFallsBackToAnotherPluginsAction()
{
    setEnabled({gammaId + u"=true"_s});
    m_window = std::make_unique<TestWindow>();

    m_window->selectPlugin(gammaId);

    // Gamma has no New action: the first plugin by weight that has one lends its action.
    QCOMPARE(newMenu(*m_window)->text(), u"New Hidden"_s);
    newMenu(*m_window)->trigger();
    QCOMPARE(hookCount(*m_window, hiddenId, "newTriggeredCount"), 1);
    QCOMPARE(hookCount(*m_window, gammaId, "newTriggeredCount"), 0);

    m_window->selectPlugin(alphaId);
    newMenu(*m_window)->trigger();
    QCOMPARE(hookCount(*m_window, alphaId, "newTriggeredCount"), 1);
}

void TestMainWindow::selectionRemembersFocusPerPlugin()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    m_window->selectPlugin(alphaId);
    auto *second = m_window->findChild<QWidget *>(alphaId + u"_view"_s)->findChild<QLineEdit *>(u"second"_s);
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);

    m_window->selectPlugin(betaId);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->findChild<QWidget *>(betaId + u"_view"_s));

    m_window->selectPlugin(alphaId);
    QTRY_COMPARE(QApplication::focusWidget(), second);

    // Selecting the current plugin again leaves the focus where it is.
    auto *first = m_window->findChild<QWidget *>(alphaId + u"_view"_s)->findChild<QLineEdit *>(u"first"_s);
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);
    m_window->selectPlugin(alphaId);
    QTRY_COMPARE(QApplication::focusWidget(), first);
}

void TestMainWindow::standalonePluginIsOnlyRaised()
{
    qApp->setProperty("velmoratest.standalone", QStringList{alphaId});
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(betaId);

    m_window->selectPlugin(alphaId);

    QCOMPARE(hookCount(*m_window, alphaId, "raiseCount"), 1);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(statusText(*m_window), u"Application is running standalone. Foregrounding..."_s);
    QVERIFY(!m_window->findChild<QWidget *>(alphaId + u"_view"_s));
}

void TestMainWindow::failingPartDisablesThePlugin()
{
    qApp->setProperty("velmoratest.failingParts", QStringList{alphaId});
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(betaId);

    QString shown;
    acceptNextMessageBox(&shown);
    m_window->selectPlugin(alphaId);

    QCOMPARE(shown, u"Cannot load part for Alpha.\nThe test part of velmoratest_alpha was refused."_s);
    QVERIFY(plugin(*m_window, alphaId)->disabled());
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(m_window->windowTitle(), u"Beta - Velmora"_s);
    QVERIFY(m_window->actionCollection()->action(betaId)->isChecked());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMainWindow::partWidgetIsStackedOnce()
{
    m_window = std::make_unique<TestWindow>();
    QStackedWidget *stack = partsStack(*m_window);
    QCOMPARE(stack->count(), 1);

    m_window->selectPlugin(betaId);
    m_window->selectPlugin(alphaId);
    m_window->selectPlugin(betaId);

    QCOMPARE(stack->count(), 3);
    QCOMPARE(m_window->findChild<VParts::PartManager *>()->parts().size(), 2);
    // Reporting a part again changes nothing.
    VelmoraInterface::Plugin *betaPlugin = plugin(*m_window, betaId);
    m_window->partLoaded(betaPlugin, betaPlugin->part());
    QCOMPARE(stack->count(), 3);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
}

void TestMainWindow::closingAsksThePlugins_data()
{
    QTest::addColumn<QStringList>("refusing");
    QTest::addColumn<QStringList>("standalone");
    QTest::addColumn<bool>("closes");

    QTest::newRow("all agree") << QStringList() << QStringList() << true;
    QTest::newRow("one refuses") << QStringList{alphaId} << QStringList() << false;
    QTest::newRow("a side-bar-less plugin refuses") << QStringList{hiddenId} << QStringList() << false;
    QTest::newRow("a standalone plugin is not asked") << QStringList{alphaId} << QStringList{alphaId} << true;
}

void TestMainWindow::closingAsksThePlugins()
{
    QFETCH(QStringList, refusing);
    QFETCH(QStringList, standalone);
    QFETCH(bool, closes);
    qApp->setProperty("velmoratest.refuseClose", refusing);
    qApp->setProperty("velmoratest.standalone", standalone);
    m_window = std::make_unique<TestWindow>();
    m_window->show();

    QCOMPARE(m_window->close(), closes);
    QCOMPARE(m_window->isVisible(), !closes);
}

void TestMainWindow::quitClosesDespiteAVeto()
{
    qApp->setProperty("velmoratest.refuseClose", QStringList{betaId});
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(!m_window->close());

    m_window->actionCollection()->action(u"file_quit"_s)->trigger();

    QVERIFY(!m_window->isVisible());
}

void TestMainWindow::sessionSavesAndRestoresEnabledPlugins()
{
    qApp->setProperty("velmoratest.standalone", QStringList{betaId});
    m_window = std::make_unique<TestWindow>();
    const QTemporaryDir folder;
    VConfig session(folder.filePath(u"session"_s));
    VConfigGroup group = session.group(u"Session"_s);

    m_window->saveProperties(group);

    // In discovery order, each loaded plugin saved its share.
    QCOMPARE(group.readEntry(u"ActivePlugins"_s, QStringList()), (QStringList{alphaId, betaId, hiddenId}));
    for (const QString &identifier : {alphaId, betaId, hiddenId}) {
        QCOMPARE(plugin(*m_window, identifier)->property("savedSession").toString(), u"Session"_s);
        QVERIFY(group.readEntry(identifier + u"Saved"_s, false));
    }

    // Restoring reaches the listed plugins that are embedded.
    group.writeEntry(u"ActivePlugins"_s, QStringList{alphaId, betaId});
    m_window->readProperties(group);
    QCOMPARE(plugin(*m_window, alphaId)->property("restoredSession").toString(), u"Session"_s);
    QVERIFY(!plugin(*m_window, betaId)->property("restoredSession").isValid());
    QVERIFY(!plugin(*m_window, hiddenId)->property("restoredSession").isValid());
}

void TestMainWindow::firstStartOpensAtAUsableSize()
{
    VSharedConfig::openConfig()->deleteGroup(u"MainWindow"_s);

    m_window = std::make_unique<TestWindow>();

    QCOMPARE(m_window->size(), QSize(1024, 720).boundedTo(m_window->screen()->availableSize()));
}

void TestMainWindow::closingSavesStateAndReopeningRestoresIt()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    m_window->resize(900, 640);
    m_window->selectPlugin(alphaId);
    m_window->toolBar()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_window->showHideSideBar(false);
    QVERIFY(m_window->close());
    m_window.reset();

    const QString configFolder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    VConfig shellSettings(configFolder + u"/velmorarc"_s);
    const VConfigGroup view = shellSettings.group(u"View"_s);
    QCOMPARE(view.readEntry(u"ActivePlugin"_s, QString()), alphaId);
    QCOMPARE(view.readEntry(u"SideBarOpen"_s, true), false);
    QCOMPARE(view.readEntry(u"SidePaneSplitter"_s, QList<int>()).value(0, -1), 0);
    VConfig layout(configFolder + u"/velmoratestrc"_s);
    QCOMPARE(layout.group(u"MainWindow"_s).readEntry(u"Width"_s, 0), 900);
    QVERIFY(layout.group(u"MainWindow"_s + alphaId).hasKey(u"State"_s));

    m_window = std::make_unique<TestWindow>();
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);
    QCOMPARE(m_window->size(), QSize(900, 640));
    QCOMPARE(m_window->toolBar()->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(splitter(*m_window)->sizes().value(0, -1), 0);
    QVERIFY(!m_window->actionCollection()->action(u"hide_show_sidebar"_s)->isChecked());
}

void TestMainWindow::remembersTheLastVersionSeen_data()
{
    QTest::addColumn<QString>("lastVersionSeen");
    QTest::addColumn<int>("selections");

    QTest::newRow("first start") << QString() << 1;
    QTest::newRow("an older version") << u"5.0.0"_s << 1;
    // The same version again: the active plugin is selected once more after start-up.
    QTest::newRow("this version") << u"6.1.0"_s << 2;
}

void TestMainWindow::remembersTheLastVersionSeen()
{
    QFETCH(QString, lastVersionSeen);
    QFETCH(int, selections);
    Prefs::setLastVersionSeen(lastVersionSeen);
    Prefs::setActivePlugin(betaId);

    m_window = std::make_unique<TestWindow>();

    QCOMPARE(hookCount(*m_window, betaId, "aboutToSelectCount"), selections);
    QCOMPARE(Prefs::lastVersionSeen(), u"6.1.0"_s);
}

void TestMainWindow::sideBarHidesAndShows()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QSplitter *sideBar = splitter(*m_window);
    QAction *toggle = m_window->actionCollection()->action(u"hide_show_sidebar"_s);
    QCOMPARE(toggle->shortcut(), QKeySequence(Qt::Key_F9));
    QVERIFY(toggle->isChecked());
    const int openWidth = sideBar->sizes().at(0);
    QVERIFY(openWidth > 0);

    toggle->trigger();
    QCOMPARE(sideBar->sizes().at(0), 0);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!Prefs::sideBarOpen());
    QCOMPARE(statusText(*m_window), u"Sidebar is hidden. Show the sidebar again using the F9 key."_s);

    toggle->trigger();
    QCOMPARE(sideBar->sizes().at(0), openWidth);
    QVERIFY(toggle->isChecked());
    QVERIFY(Prefs::sideBarOpen());
    QCOMPARE(statusText(*m_window), QString());
}

void TestMainWindow::sideBarHiddenFromTheSidePane()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QAction *hideSideBar = nullptr;
    for (QAction *action : m_window->findChildren<QAction *>()) {
        if (action->text() == u"Hide Sidebar") {
            hideSideBar = action;
        }
    }
    QVERIFY(hideSideBar);

    hideSideBar->trigger();

    QCOMPARE(splitter(*m_window)->sizes().at(0), 0);
    QVERIFY(!m_window->actionCollection()->action(u"hide_show_sidebar"_s)->isChecked());
}

void TestMainWindow::splitterDragShowsTheHiddenMessage()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QSplitter *sideBar = splitter(*m_window);

    Q_EMIT sideBar->splitterMoved(0, 1);
    QCOMPARE(statusText(*m_window), u"Sidebar is hidden. Show the sidebar again using the F9 key."_s);
    Q_EMIT sideBar->splitterMoved(80, 1);
    QCOMPARE(statusText(*m_window), QString());
}

void TestMainWindow::menuBarFollowsItsSetting()
{
    Prefs::setShowMenuBar(false);
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QAction *toggle = m_window->actionCollection()->action(u"options_show_menubar"_s);

    // Hidden at start without asking.
    QVERIFY(m_window->menuBar()->isHidden());
    QVERIFY(!toggle->isChecked());

    toggle->trigger();
    QVERIFY(!m_window->menuBar()->isHidden());
    QVERIFY(Prefs::showMenuBar());

    // With the main toolbar in sight there is no warning box.
    QVERIFY(m_window->toolBar()->isVisible());
    toggle->trigger();
    QVERIFY(m_window->menuBar()->isHidden());
    QVERIFY(!Prefs::showMenuBar());
    QVERIFY(!QApplication::activeModalWidget());

    // Without it the user is told how to get the menu bar back.
    toggle->trigger();
    m_window->toolBar()->hide();
    QString shown;
    acceptNextMessageBox(&shown);
    toggle->trigger();
    QCOMPARE(shown, u"<qt>This will hide the menu bar completely. You can show it again by typing %1.</qt>"_s.arg(toggle->shortcut().toString(QKeySequence::NativeText)));
    QVERIFY(m_window->menuBar()->isHidden());
}

void TestMainWindow::fullScreenCornerButton()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QAction *fullScreen = m_window->actionCollection()->action(u"fullscreen"_s);

    fullScreen->trigger();
    QVERIFY(m_window->windowState() & Qt::WindowFullScreen);
    auto *corner = qobject_cast<QToolButton *>(m_window->menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(corner);
    QCOMPARE(corner->defaultAction(), fullScreen);

    fullScreen->trigger();
    QVERIFY(!(m_window->windowState() & Qt::WindowFullScreen));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window->menuBar()->cornerWidget(Qt::TopRightCorner));
}

void TestMainWindow::statusMessagesReachTheLabel()
{
    m_window = std::make_unique<TestWindow>();
    auto *label = m_window->statusBar()->findChild<VSqueezedTextLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QString());

    Trellum::BroadcastStatus::instance()->setStatusMsg(u"Fetching mail"_s);

    QCOMPARE(label->text(), u"Fetching mail"_s);
}

void TestMainWindow::sessionBusSelectsPlugins()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QSKIP("This test runs with a session bus of its own (dbus-run-session).");
    }
    m_window = std::make_unique<TestWindow>();
    QDBusInterface shell(bus.baseService(), u"/VelmoraInterface"_s, u"org.zuq.velmora.VelmoraInterface"_s, bus);
    QVERIFY(shell.isValid());

    // The selection follows the reply, from the event loop.
    QVERIFY(shell.call(u"selectPlugin"_s, alphaId).type() == QDBusMessage::ReplyMessage);
    QTRY_COMPARE(frontView(*m_window), alphaId + u"_view"_s);
    QVERIFY(shell.call(u"selectPlugin"_s, u"velmoratest_nothing"_s).type() == QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);

    // Only the scriptable slot is offered.
    QDBusInterface introspection(bus.baseService(), u"/VelmoraInterface"_s, u"org.freedesktop.DBus.Introspectable"_s, bus);
    const QDBusReply<QString> xml = introspection.call(u"Introspect"_s);
    QVERIFY(xml.isValid());
    QVERIFY(xml.value().contains(u"<method name=\"selectPlugin\">"_s));
    QVERIFY(!xml.value().contains(u"updateConfig"_s));
    QVERIFY(!xml.value().contains(u"slotQuit"_s));
}

void TestMainWindow::sessionBusCallReturnsBeforeTheErrorBox()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QSKIP("This test runs with a session bus of its own (dbus-run-session).");
    }
    qApp->setProperty("velmoratest.failingParts", QStringList{alphaId});
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(betaId);
    QDBusInterface shell(bus.baseService(), u"/VelmoraInterface"_s, u"org.zuq.velmora.VelmoraInterface"_s, bus);
    QString shown;
    MessageBoxTesting::answerNextBox(&shown);

    QVERIFY(shell.call(u"selectPlugin"_s, alphaId).type() == QDBusMessage::ReplyMessage);

    // The caller had its answer before the box was up.
    QCOMPARE(shown, QString());
    QTRY_COMPARE(shown, u"Cannot load part for Alpha.\nThe test part of velmoratest_alpha was refused."_s);
    QVERIFY(plugin(*m_window, alphaId)->disabled());
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
}

void TestMainWindow::menuBarFollowsTheSettingAcrossPlugins_data()
{
    QTest::addColumn<bool>("showMenuBar");
    QTest::addColumn<QString>("savedWithAlpha");

    QTest::newRow("shown, Alpha last saw it hidden") << true << u"Disabled"_s;
    QTest::newRow("hidden, Alpha last saw it shown") << false << u"Enabled"_s;
}

void TestMainWindow::menuBarFollowsTheSettingAcrossPlugins()
{
    QFETCH(bool, showMenuBar);
    QFETCH(QString, savedWithAlpha);
    // Alpha's layout as an earlier run left it, with the menu bar as it was then.
    VConfigGroup alphaLayout = VSharedConfig::openConfig()->group(u"MainWindow"_s + alphaId);
    alphaLayout.writeEntry(u"MenuBar"_s, savedWithAlpha);
    Prefs::setShowMenuBar(showMenuBar);
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    m_window->selectPlugin(betaId);

    m_window->selectPlugin(alphaId);

    QCOMPARE(!m_window->menuBar()->isHidden(), showMenuBar);
    QCOMPARE(showMenuBarAction(*m_window)->isChecked(), showMenuBar);
    QCOMPARE(Prefs::showMenuBar(), showMenuBar);

    // Toggled while Alpha is in front, the menu bar stays so with Beta.
    showMenuBarAction(*m_window)->trigger();
    m_window->selectPlugin(betaId);
    QCOMPARE(!m_window->menuBar()->isHidden(), !showMenuBar);
    QCOMPARE(showMenuBarAction(*m_window)->isChecked(), !showMenuBar);
    VSharedConfig::openConfig()->deleteGroup(alphaLayout.name());
}

void TestMainWindow::execLinksReachTheirLaunchers_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("stillOpen");

    const QStringList both{u"enrolla"_s, u"vhelpcenter"_s};
    const QString notFound = u"The program \"%1\" could not be found. Is it installed?"_s;
    QTest::newRow("the manual") << u"exec:/help?org.zuq.velmora"_s << both << u"vhelpcenter"_s
                                << QStringList{u"help:/org.zuq.velmora/index.html"_s} << QString() << true;
    QTest::newRow("another application's manual") << u"exec:/help?org.zuq.notes"_s << both << u"vhelpcenter"_s
                                                   << QStringList{u"help:/org.zuq.notes/index.html"_s} << QString() << true;
    QTest::newRow("help without an application") << u"exec:/help"_s << both << u"vhelpcenter"_s
                                                 << QStringList{u"help:/org.zuq.velmora/index.html"_s} << QString() << true;
    QTest::newRow("no help centre") << u"exec:/help"_s << QStringList() << QString() << QStringList() << notFound.arg(u"vhelpcenter"_s)
                                    << true;
    // The account set-up takes over from the window once it runs.
    QTest::newRow("account set-up") << u"exec:/enrolla"_s << both << u"enrolla"_s << QStringList() << QString() << false;
    // The window goes in any case, after the box saying why the program did not start.
    QTest::newRow("no account set-up") << u"exec:/enrolla"_s << QStringList() << QString() << QStringList() << notFound.arg(u"enrolla"_s)
                                       << false;
    QTest::newRow("an unknown link") << u"exec:/shutdown"_s << both << QString() << QStringList() << QString() << true;
    QTest::newRow("case matters") << u"exec:/Help"_s << both << QString() << QStringList() << QString() << true;
}

void TestMainWindow::execLinksReachTheirLaunchers()
{
    QFETCH(QString, link);
    QFETCH(QStringList, installed);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(bool, stillOpen);
    ProgramStubs stubs;
    for (const QString &name : installed) {
        QVERIFY(stubs.add(name));
    }
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QString shown;
    if (!error.isEmpty()) {
        MessageBoxTesting::answerNextBox(&shown);
    }

    // As the introduction page hands its links over.
    Q_EMIT m_window->findChild<Velmora::IntroductionBox *>()->openUrl(QUrl(link));

    if (!program.isEmpty()) {
        QTRY_VERIFY(stubs.wasStarted(program));
        QCOMPARE(stubs.arguments(program), arguments);
    }
    QTRY_COMPARE(shown, error);
    QTRY_COMPARE(m_window->isVisible(), stillOpen);
    for (const QString &name : installed) {
        QVERIFY2(name == program || !stubs.wasStarted(name), qPrintable(name));
    }
}

void TestMainWindow::switchLinkBringsThePluginBack()
{
    m_window = std::make_unique<TestWindow>();
    m_window->slotOpenUrl(QUrl(u"exec:/switch"_s));
    QCOMPARE(frontView(*m_window), u"introduction"_s);

    m_window->selectPlugin(betaId);
    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();
    QCOMPARE(frontView(*m_window), u"introduction"_s);
    m_window->slotOpenUrl(QUrl(u"exec:/switch"_s));

    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
}

void TestMainWindow::webLinksOpenInTheDesktopsApplication_data()
{
    QTest::addColumn<bool>("browserInstalled");
    QTest::addColumn<QString>("error");

    QTest::newRow("a browser") << true << QString();
    // The offscreen platform opens nothing by itself.
    QTest::newRow("no browser") << false << u"No application could be found to open https://apps.zuq.org/velmora/."_s;
}

void TestMainWindow::webLinksOpenInTheDesktopsApplication()
{
    QFETCH(bool, browserInstalled);
    QFETCH(QString, error);
    const QUrl site(u"https://apps.zuq.org/velmora/"_s);
    UrlCatcher browser;
    if (browserInstalled) {
        QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    } else {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not support"_s));
    }
    m_window = std::make_unique<TestWindow>();
    QString shown;
    if (!error.isEmpty()) {
        MessageBoxTesting::answerNextBox(&shown);
    }

    m_window->slotOpenUrl(site);

    QTRY_COMPARE(shown, error);
    QCOMPARE(browser.opened, browserInstalled ? QList<QUrl>{site} : QList<QUrl>());
    QDesktopServices::unsetUrlHandler(u"https"_s);
}

void TestMainWindow::introductionViewIsMadeWhenFirstShown()
{
    Prefs::setActivePlugin(betaId);
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A start with a plugin in front does not start the web engine.
    QVERIFY(!m_window->findChild<Velmora::IntroductionWebEngineView *>());

    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();

    auto *view = m_window->findChild<Velmora::IntroductionWebEngineView *>();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // It shows the introduction page that was painted before it existed.
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), u"Velmora"_s, 20000);
    // And its links reach the window.
    ProgramStubs stubs;
    QVERIFY(stubs.add(u"vhelpcenter"_s));
    Q_EMIT view->openUrl(QUrl(u"exec:/help?org.zuq.velmora"_s));
    QTRY_VERIFY(stubs.wasStarted(u"vhelpcenter"_s));
}

void TestMainWindow::obsoleteBannerFollowsTheBuildsReleaseDate()
{
    Trellum::NeedUpdateVersionUtils::setCheckVersion(true);
    const auto status = Trellum::NeedUpdateVersionUtils::obsoleteVersionStatus(QStringLiteral(VELMORA_RELEASE_DATE), QDate::currentDate());
    QVERIFY2(status != Trellum::NeedUpdateVersionUtils::ObsoleteVersion::Unknown, VELMORA_RELEASE_DATE);

    m_window = std::make_unique<TestWindow>();

    // A build is obsolete by its own age, not by a date written into the code.
    const auto *banner = m_window->findChild<Trellum::NeedUpdateVersionWidget *>();
    QCOMPARE(banner != nullptr, status != Trellum::NeedUpdateVersionUtils::ObsoleteVersion::NotObsoleteYet);
}

void TestMainWindow::newVersionCheckNamesADownloadLocation()
{
    m_window = std::make_unique<TestWindow>();

    m_window->actionCollection()->action(u"verify_check_version"_s)->trigger();

    // The banner may send the user here on any system the window runs on.
    auto *dialog = m_window->findChild<QDialog *>();
    QVERIFY(dialog);
    const QString message = dialog->findChild<QLabel *>(u"message"_s)->text();
    QVERIFY2(message.contains(u"<a href=\"https://apps.zuq.org/velmora/download/"_s), qPrintable(message));
    dialog->close();
}

void TestMainWindow::windowHasItsIcon()
{
    m_window = std::make_unique<TestWindow>();

    // The shell's own, which the icon theme finds whatever the desktop's theme is.
    QCOMPARE(m_window->windowIcon().name(), u"velmora"_s);
    QVERIFY(!m_window->windowIcon().isNull());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
