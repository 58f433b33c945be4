// The shell's window: which plugins it loads and in what order, the switch actions and the
// "New" menu, selection at start-up, reloading after the plugin settings changed, closing,
// the state it keeps across a restart, and its own actions with what the settings menu offers:
// the shortcut and toolbar editors, colour schemes and the language.
//
// The window runs real test plugins from the test plugin folder (see plugins/): Alpha (weight
// 300), Beta (100), Hidden (50, no side-bar entry), Gamma (200, off by default), Preload
// (400, off by default, asks to be selected at start) and three plugins of interface versions
// the shell does not speak. Alpha has the configuration modules "General" (weight 10) and
// "Advanced" (20), Gamma the module "Overview", Beta a module namespace with none; the shell's
// own module "vcm_velmora" is a test module as well (see modules/). Settings live in memory
// for the whole process (the shell reads them once), so every test starts from the defaults.

#include "builtpath.h"
#include "messageboxtesting.h"
#include "programstubs.h"
#include "settingstesting.h"
#include "testplugins.h"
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
#include <aboutdialog.h>
#include <bugreportdialog.h>
#include <settings/velmoraconfiguredialog.h>
#include <vdialogsize.h>
#include <sidepane/navigator.h>
#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vapplicationlanguage.h>
#include <vcolorschememanager.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vedittoolbar.h>
#include <vpart.h>
#include <vpartmanager.h>
#include <vsharedconfig.h>
#include <vshortcutsdialog.h>
#include <vsqueezedtextlabel.h>
#include <vswitchlanguagedialog.h>
#include <vtoolbar.h>

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWhatsThis>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Velmora::MainWindow;
using Velmora::Prefs;

namespace {

using namespace TestPlugins;

const char noPluginFoldersVariable[] = "VELMORATEST_NO_PLUGIN_FOLDERS";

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

// Runs `steps` on the modal dialog of type Dialog that the next event loop shows; a different
// or no modal widget fails the test and is closed, so that the test does not hang on it.
template<typename Dialog>
void whenModal(const std::function<void(Dialog *)> &steps)
{
    QTimer::singleShot(0, qApp, [steps] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget()) {
                other->close();
            }
            QFAIL("The expected dialog is not shown.");
        }
        steps(dialog);
    });
}

// The object names of `actions` without separators.
QStringList names(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (!action->isSeparator()) {
            result.append(action->objectName());
        }
    }
    return result;
}

// Whether `list` holds the items of `wanted` in their order, maybe with others between them.
bool holdsInOrder(const QStringList &list, const QStringList &wanted)
{
    qsizetype next = 0;
    for (const QString &item : list) {
        if (next < wanted.size() && item == wanted.at(next)) {
            ++next;
        }
    }
    return next == wanted.size();
}

QMenu *menuBarMenu(const MainWindow &window, const QString &name)
{
    for (const QAction *action : window.menuBar()->actions()) {
        if (action->menu() && action->menu()->objectName() == name) {
            return action->menu();
        }
    }
    return nullptr;
}

// Selects the line of the action shown as `text` in the shortcut editor and types `key` for it.
void typeShortcut(VShortcutsDialog *dialog, const QString &text, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    auto *tree = dialog->findChild<QTreeWidget *>(u"shortcutsTree"_s);
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(found.size() == 1, qPrintable(text));
    tree->setCurrentItem(found.constFirst());
    QTest::keyClick(dialog->findChild<QKeySequenceEdit *>(u"primaryEdit"_s), key, modifiers);
}

void clickDialogButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>()->button(which)->click();
}

// Makes a small icon theme below `folder`, holding a plain square for each of `iconNames`, the
// theme icons are looked up in: without a theme, no icon has a name to check.
bool useTestIconTheme(const QString &folder, const QStringList &iconNames)
{
    const QString theme = folder + u"/velmoratest"_s;
    if (!QDir().mkpath(theme + u"/actions"_s)) {
        return false;
    }
    QFile index(theme + u"/index.theme"_s);
    if (!index.open(QIODevice::WriteOnly)
        || index.write("[Icon Theme]\nName=Velmora Test\nDirectories=actions\n\n[actions]\nSize=16\nType=Fixed\n") < 0) {
        return false;
    }
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::darkCyan);
    for (const QString &name : iconNames) {
        if (!square.save(theme + u"/actions/"_s + name + u".png"_s)) {
            return false;
        }
    }
    QIcon::setThemeSearchPaths({folder});
    QIcon::setThemeName(u"velmoratest"_s);
    return true;
}

// Where the user's own copy of the window's GUI description goes.
QString userGuiDescription()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/vxmlgui5/velmora/velmoraui.rc"_s;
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
        qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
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
    void pluginToolbarActionsFollowTheCurrentPlugin();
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
    void configureOpensOneDialogForEveryComponent();
    void appliedShellSettingsReachTheWindow_data();
    void appliedShellSettingsReachTheWindow();
    void offersEveryActionOfItsOwn_data();
    void offersEveryActionOfItsOwn();
    void settingsAndHelpMenusHoldTheirEntries();
    void editedShortcutsSurviveARestart();
    void clashingShortcutIsRefused();
    void switchWaitsForTheGuiEditors_data();
    void switchWaitsForTheGuiEditors();
    void editedToolbarSurvivesARestart();
    void colourSchemeAppliesAndIsRemembered();
    void introductionPageTakesTheSchemesColours();
    void languageChoiceIsStored();
    void sessionBusCallReturnsBeforeTheErrorBox();
    void menuBarFollowsTheSettingAcrossPlugins_data();
    void menuBarFollowsTheSettingAcrossPlugins();
    void execLinksReachTheirLaunchers_data();
    void execLinksReachTheirLaunchers();
    void switchLinkBringsThePluginBack();
    void handbookWithoutAHelpCentre_data();
    void handbookWithoutAHelpCentre();
    void whatsThisOnShiftF1();
    void aboutVelmoraListsTheComponents();
    void aboutThePluginInFront();
    void reportBugFillsInTheAddress_data();
    void reportBugFillsInTheAddress();
    void newVersionCheckSaysWhatItKnows();
    void selectingTheCurrentPluginLeavesTheIntroduction_data();
    void selectingTheCurrentPluginLeavesTheIntroduction();
    void sidePaneHighlightsOneEntryAfterAViewModeChange();
    void sidePaneTakesTheKeyboard();
    void webLinksOpenInTheDesktopsApplication_data();
    void webLinksOpenInTheDesktopsApplication();
    void introductionPageIsReadyBeforeItIsShown();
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
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});
    QVERIFY(useTestIconTheme(m_home.filePath(u"icons"_s),
                             {u"application-exit"_s, u"velmora"_s, u"zoom-fit-width"_s, u"view-fullscreen"_s, u"preferences-desktop-color"_s,
                              u"show-menu"_s, u"configure-shortcuts"_s, u"configure-toolbars"_s, u"preferences-desktop-locale"_s}));
}

void TestMainWindow::init()
{
    Prefs::self()->setDefaults();
    pluginSettings().deleteGroup();
    for (const char *property : {"velmoratest.failingParts", "velmoratest.refuseClose", "velmoratest.standalone"}) {
        qApp->setProperty(property, QVariant());
    }
    // What the user chose in the settings dialogs during an earlier test goes too.
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    for (const QString &group : {u"Shortcuts"_s, u"Locale"_s}) {
        config->deleteGroup(group);
    }
    config->sync();
    VColorSchemeManager::instance()->activateScheme(QString());
    QFile::remove(userGuiDescription());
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

void TestMainWindow::pluginToolbarActionsFollowTheCurrentPlugin()
{
    m_window = std::make_unique<TestWindow>();
    // Beta's plugin, not its part, puts "Sync Beta" in the main toolbar.
    m_window->selectPlugin(betaId);
    QCOMPARE(texts(m_window->toolBar()->actions()), (QStringList{u"New Beta"_s, u"Sync Beta"_s}));

    m_window->selectPlugin(alphaId);
    QCOMPARE(texts(m_window->toolBar()->actions()), QStringList{u"New Alpha"_s});
    // Its shortcuts still work, as the action stays with the window.
    QVERIFY(m_window->actions().contains(plugin(*m_window, betaId)->actionCollection()->action(u"action_sync"_s)));

    m_window->selectPlugin(betaId);
    QCOMPARE(texts(m_window->toolBar()->actions()), (QStringList{u"New Beta"_s, u"Sync Beta"_s}));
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

void TestMainWindow::configureOpensOneDialogForEveryComponent()
{
    using namespace SettingsTesting;
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    const QTemporaryDir folder;
    VConfig session(folder.filePath(u"session"_s));
    VConfigGroup before = session.group(u"Before"_s);
    m_window->saveProperties(before);
    QAction *configure = m_window->actionCollection()->action(u"settings_configure_velmora"_s);
    QVERIFY(configure);
    QCOMPARE(configure->text(), u"Configure Velmora..."_s);
    QCOMPARE(configure->statusTip(), u"Configure Velmora"_s);
    QCOMPARE(configure->toolTip(), u"Configure Velmora"_s);
    QCOMPARE(configure->whatsThis(), u"You will be presented with a dialog where you can configure Velmora."_s);

    configure->trigger();

    auto *dialog = m_window->findChild<Velmora::VelmoraConfigureDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), m_window.get());
    // The shell's page, then the components by weight, disabled Gamma included; Beta has no
    // modules, Hidden and Preload declare none.
    QCOMPARE(pageNames(*dialog), (QStringList{u"Velmora"_s, u"Beta"_s, u"Gamma"_s, u"Alpha"_s}));
    QCOMPARE(pageNames(*dialog, page(*dialog, u"Alpha"_s)), (QStringList{u"General"_s, u"Advanced"_s}));
    QCOMPARE(pageNames(*dialog, page(*dialog, u"Gamma"_s)), QStringList{u"Overview"_s});
    QCOMPARE(pageNames(*dialog, page(*dialog, u"Beta"_s)), QStringList());
    QCOMPARE(dialog->currentPage()->name(), u"Velmora"_s);

    // Ordering the pages leaves the order of the window's plugins alone.
    VConfigGroup after = session.group(u"After"_s);
    m_window->saveProperties(after);
    QCOMPARE(after.readEntry(u"ActivePlugins"_s, QStringList()), before.readEntry(u"ActivePlugins"_s, QStringList()));

    // Once made, the dialog is shown again, with its pages as they were.
    dialog->close();
    configure->trigger();
    QCOMPARE(m_window->findChildren<Velmora::VelmoraConfigureDialog *>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(pageNames(*dialog), (QStringList{u"Velmora"_s, u"Beta"_s, u"Gamma"_s, u"Alpha"_s}));
}

void TestMainWindow::appliedShellSettingsReachTheWindow_data()
{
    QTest::addColumn<QString>("moduleId");
    QTest::addColumn<bool>("applied");

    QTest::newRow("the shell's module") << u"vcm_velmora"_s << true;
    QTest::newRow("a plugin's module") << u"velmoratest_alpha_general"_s << false;
}

void TestMainWindow::appliedShellSettingsReachTheWindow()
{
    using namespace SettingsTesting;
    QFETCH(QString, moduleId);
    QFETCH(bool, applied);
    Prefs::setActivePlugin(betaId);
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    m_window->actionCollection()->action(u"settings_configure_velmora"_s)->trigger();
    auto *dialog = m_window->findChild<Velmora::VelmoraConfigureDialog *>();
    dialog->setCurrentPage(page(*dialog, moduleId == u"vcm_velmora" ? u"Velmora"_s : u"General"_s));
    const int selections = hookCount(*m_window, betaId, "aboutToSelectCount");
    // What the shell's module would have stored: the side bar hidden.
    Prefs::setSideBarOpen(false);
    QVERIFY(splitter(*m_window)->sizes().at(0) > 0);

    module(*dialog, moduleId)->setNeedsSave(true);
    dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();

    QCOMPARE(module(*dialog, moduleId)->property("saveCount").toInt(), 1);
    // The window applied its settings again: the side bar went, the active plugin was selected.
    QCOMPARE(splitter(*m_window)->sizes().at(0) == 0, applied);
    QCOMPARE(hookCount(*m_window, betaId, "aboutToSelectCount"), selections + (applied ? 1 : 0));
}

void TestMainWindow::offersEveryActionOfItsOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QKeySequence>("shortcut");
    // Null: the help text is not the window's to give.
    QTest::addColumn<QString>("statusTip");

    QTest::newRow("quit") << u"file_quit"_s << u"&Quit"_s << u"application-exit"_s << QKeySequence(Qt::CTRL | Qt::Key_Q)
                          << u"Quit application"_s;
    QTest::newRow("new") << u"action_new"_s << u"New"_s << QString() << QKeySequence(QKeySequence::New) << QString();
    QTest::newRow("introduction") << u"help_introduction"_s << u"&Velmora Introduction"_s << u"velmora"_s << QKeySequence()
                                  << u"Show the Velmora Introduction page"_s;
    QTest::newRow("side bar") << u"hide_show_sidebar"_s << u"Show Sidebar"_s << u"zoom-fit-width"_s << QKeySequence(Qt::Key_F9)
                              << u"Hide/Show the component sidebar"_s;
    QTest::newRow("full screen") << u"fullscreen"_s << u"F&ull Screen Mode"_s << u"view-fullscreen"_s << QKeySequence(Qt::Key_F11)
                                 << u"Display the window in full screen"_s;
    QTest::newRow("colour scheme") << u"colorscheme_menu"_s << u"&Color Scheme"_s << u"preferences-desktop-color"_s << QKeySequence()
                                   << u"Choose the colours of the application"_s;
    QTest::newRow("menu bar") << u"options_show_menubar"_s << u"Show &Menubar"_s << u"show-menu"_s << QKeySequence(Qt::CTRL | Qt::Key_M)
                              << u"Show or hide the menubar"_s;
    QTest::newRow("new version") << u"verify_check_version"_s << u"Check for New Version..."_s << QString() << QKeySequence() << QString();
    QTest::newRow("shortcuts") << u"options_configure_keybinding"_s << u"Configure Keyboard S&hortcuts..."_s << u"configure-shortcuts"_s
                               << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma)
                               << u"Configure the application's keyboard shortcut assignments"_s;
    QTest::newRow("toolbars") << u"options_configure_toolbars"_s << u"Configure Tool&bars..."_s << u"configure-toolbars"_s << QKeySequence()
                              << u"Configure which items appear in the toolbars"_s;
    QTest::newRow("language") << u"switch_application_language"_s << u"Configure &Language..."_s << u"preferences-desktop-locale"_s
                              << QKeySequence() << u"Change the application's language"_s;
}

void TestMainWindow::offersEveryActionOfItsOwn()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, iconName);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, statusTip);
    m_window = std::make_unique<TestWindow>();

    const QAction *action = m_window->actionCollection()->action(name);

    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->icon().name(), iconName);
    QCOMPARE(action->shortcut(), shortcut);
    if (!statusTip.isNull()) {
        QCOMPARE(action->statusTip(), statusTip);
        QVERIFY(!action->whatsThis().isEmpty());
    }
}

void TestMainWindow::settingsAndHelpMenusHoldTheirEntries()
{
    m_window = std::make_unique<TestWindow>();
    const QMenu *settings = menuBarMenu(*m_window, u"settings"_s);
    const QMenu *help = menuBarMenu(*m_window, u"help"_s);
    QVERIFY(settings);
    QVERIFY(help);

    const QStringList settingsEntries = names(settings->actions());
    QVERIFY2(holdsInOrder(settingsEntries,
                          {u"options_show_toolbar"_s, u"options_show_menubar"_s, u"colorscheme_menu"_s, u"switch_application_language"_s,
                           u"options_configure_keybinding"_s, u"options_configure_toolbars"_s, u"settings_configure_velmora"_s}),
             qPrintable(settingsEntries.join(u' ')));
    const QStringList helpEntries = names(help->actions());
    QVERIFY2(holdsInOrder(helpEntries,
                          {u"help_contents"_s, u"help_whats_this"_s, u"help_introduction"_s, u"help_report_bug"_s, u"verify_check_version"_s,
                           u"help_about_app"_s, u"help_about_plugin"_s}),
             qPrintable(helpEntries.join(u' ')));
    for (const QAction *action : settings->actions() + help->actions()) {
        QVERIFY2(action->isSeparator() || !action->text().isEmpty(), qPrintable(action->objectName()));
    }
    // Each scheme the shell ships is offered.
    const auto *schemes = qobject_cast<VActionMenu *>(m_window->actionCollection()->action(u"colorscheme_menu"_s));
    QCOMPARE(texts(schemes->menu()->actions()),
             (QStringList{u"Default"_s, QString(), u"High Contrast"_s, u"Velmora Dark"_s, u"Velmora Light"_s}));
}

void TestMainWindow::editedShortcutsSurviveARestart()
{
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(alphaId);
    const int updatesBefore = hookCount(*m_window, alphaId, "shortcutsUpdatedCount");

    // The window's own action, a plugin's switch action and an action of the part.
    whenModal<VShortcutsDialog>([](VShortcutsDialog *dialog) {
        typeShortcut(dialog, u"Show Sidebar"_s, Qt::Key_F8);
        typeShortcut(dialog, u"Beta"_s, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        typeShortcut(dialog, alphaId, Qt::Key_F7);
        clickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    m_window->actionCollection()->action(u"options_configure_keybinding"_s)->trigger();

    const QKeySequence ctrlAltB(Qt::CTRL | Qt::ALT | Qt::Key_B);
    QCOMPARE(m_window->actionCollection()->action(u"hide_show_sidebar"_s)->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(m_window->actionCollection()->action(betaId)->shortcut(), ctrlAltB);
    QCOMPARE(plugin(*m_window, alphaId)->part()->actionCollection()->action(alphaId + u"_action"_s)->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(hookCount(*m_window, alphaId, "shortcutsUpdatedCount"), updatesBefore + 1);
    // The status message about the side bar names the new key.
    m_window->actionCollection()->action(u"hide_show_sidebar"_s)->trigger();
    QCOMPARE(statusText(*m_window), u"Sidebar is hidden. Show the sidebar again using the F8 key."_s);
    m_window.reset();

    VConfig saved(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u"/velmoratestrc"_s);
    QVERIFY(saved.group(u"Shortcuts"_s).group(u"velmora"_s).hasKey(u"hide_show_sidebar"_s));

    m_window = std::make_unique<TestWindow>();
    QCOMPARE(m_window->actionCollection()->action(u"hide_show_sidebar"_s)->shortcut(), QKeySequence(Qt::Key_F8));
    // The switch actions are numbered again at start; the user's choice stays.
    QCOMPARE(m_window->actionCollection()->action(betaId)->shortcut(), ctrlAltB);
    QCOMPARE(m_window->actionCollection()->action(alphaId)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
    m_window->selectPlugin(alphaId);
    QCOMPARE(plugin(*m_window, alphaId)->part()->actionCollection()->action(alphaId + u"_action"_s)->shortcut(), QKeySequence(Qt::Key_F7));
}

void TestMainWindow::clashingShortcutIsRefused()
{
    m_window = std::make_unique<TestWindow>();
    QString shown;

    whenModal<VShortcutsDialog>([&shown](VShortcutsDialog *dialog) {
        typeShortcut(dialog, u"Show Sidebar"_s, Qt::Key_F11);
        clickDialogButton(dialog, QDialogButtonBox::Ok);
        // Refused: the dialog stays and says why.
        shown = dialog->findChild<QLabel *>(u"conflictLabel"_s)->text();
        clickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    m_window->actionCollection()->action(u"options_configure_keybinding"_s)->trigger();

    QCOMPARE(shown, u"F11 is already the shortcut of \"Full Screen Mode\". Choose another shortcut, or first give \"Full Screen Mode\" a "
                    "different one."_s);
    QCOMPARE(m_window->actionCollection()->action(u"hide_show_sidebar"_s)->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(m_window->actionCollection()->action(u"fullscreen"_s)->shortcut(), QKeySequence(Qt::Key_F11));
}

void TestMainWindow::switchWaitsForTheGuiEditors_data()
{
    QTest::addColumn<QString>("editor");

    QTest::newRow("shortcuts") << u"options_configure_keybinding"_s;
    QTest::newRow("toolbars") << u"options_configure_toolbars"_s;
}

void TestMainWindow::switchWaitsForTheGuiEditors()
{
    QFETCH(QString, editor);
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(alphaId);
    QString frontWhileOpen;

    QTimer::singleShot(0, qApp, [this, &frontWhileOpen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // As a second start of the program asks for another plugin.
        m_window->setInitialActivePluginModule(u"beta"_s);
        frontWhileOpen = frontView(*m_window);
        dialog->reject();
    });
    m_window->actionCollection()->action(editor)->trigger();

    // The editor listed Alpha's actions to the end; Beta came once it had closed.
    QCOMPARE(frontWhileOpen, alphaId + u"_view"_s);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(m_window->windowTitle(), u"Beta - Velmora"_s);
}

void TestMainWindow::editedToolbarSurvivesARestart()
{
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(alphaId);
    QCOMPARE(names(m_window->toolBar()->actions()), QStringList{u"action_new"_s});

    // The side bar's toggle goes onto the main toolbar, in front of New.
    whenModal<VEditToolBar>([](VEditToolBar *editor) {
        auto *available = editor->findChild<QListWidget *>(u"availableList"_s);
        auto *current = editor->findChild<QListWidget *>(u"currentList"_s);
        QCOMPARE(editor->findChild<QComboBox *>(u"toolBarCombo"_s)->currentText(), u"Main Toolbar"_s);
        available->setCurrentItem(available->findItems(u"Show Sidebar"_s, Qt::MatchExactly).value(0));
        editor->findChild<QToolButton *>(u"insertButton"_s)->click();
        current->setCurrentItem(current->findItems(u"Show Sidebar"_s, Qt::MatchExactly).value(0));
        editor->findChild<QToolButton *>(u"upButton"_s)->click();
        clickDialogButton(editor, QDialogButtonBox::Ok);
    });
    m_window->actionCollection()->action(u"options_configure_toolbars"_s)->trigger();

    const QStringList edited{u"hide_show_sidebar"_s, u"action_new"_s};
    QCOMPARE(names(m_window->toolBar()->actions()), edited);
    // The part's GUI and the switch actions are back in place.
    QVERIFY(menuBarTitles(*m_window).contains(alphaId));
    QCOMPARE(texts(m_window->toolBar(u"navigatorToolBar"_s)->actions()), (QStringList{u"Alpha"_s, u"Beta"_s}));
    QVERIFY(QFile::exists(userGuiDescription()));
    m_window.reset();

    m_window = std::make_unique<TestWindow>();
    QCOMPARE(names(m_window->toolBar()->actions()), edited);
    QCOMPARE(texts(m_window->toolBar(u"navigatorToolBar"_s)->actions()), (QStringList{u"Alpha"_s, u"Beta"_s}));
}

void TestMainWindow::colourSchemeAppliesAndIsRemembered()
{
    const QColor platformWindow = QApplication::palette().color(QPalette::Window);
    m_window = std::make_unique<TestWindow>();
    const auto *schemes = qobject_cast<VActionMenu *>(m_window->actionCollection()->action(u"colorscheme_menu"_s));
    QAction *dark = schemes->menu()->actions().value(3);
    QCOMPARE(dark->text(), u"Velmora Dark"_s);

    dark->trigger();

    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x24, 0x28, 0x2e));
    VConfig saved(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u"/velmoratestrc"_s);
    QCOMPARE(saved.group(u"UiSettings"_s).readEntry(u"ColorScheme"_s, QString()), u"velmoradark"_s);
    m_window.reset();

    m_window = std::make_unique<TestWindow>();
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0x24, 0x28, 0x2e));
    const auto *again = qobject_cast<VActionMenu *>(m_window->actionCollection()->action(u"colorscheme_menu"_s));
    QVERIFY(again->menu()->actions().value(3)->isChecked());
    QVERIFY(!again->menu()->actions().value(0)->isChecked());

    again->menu()->actions().value(0)->trigger();
    QCOMPARE(QApplication::palette().color(QPalette::Window), platformWindow);
}

void TestMainWindow::introductionPageTakesTheSchemesColours()
{
    m_window = std::make_unique<TestWindow>();
    const auto *box = m_window->findChild<Velmora::IntroductionBox *>();

    VColorSchemeManager::instance()->activateScheme(u"velmoradark"_s);

    // The dark scheme's window, text and selection colours, whatever the desktop prefers.
    for (const QString &colour : {u"#24282e"_s, u"#e3e6ea"_s, u"#2a6fb0"_s}) {
        QVERIFY2(box->html().contains(colour), qPrintable(colour));
    }
}

void TestMainWindow::languageChoiceIsStored()
{
    m_window = std::make_unique<TestWindow>();

    whenModal<VSwitchLanguageDialog>([](VSwitchLanguageDialog *dialog) {
        auto *languages = dialog->findChild<QComboBox *>(u"languageCombo"_s);
        languages->setCurrentIndex(languages->findData(VApplicationLanguage::sourceLanguage()));
        clickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    m_window->actionCollection()->action(u"switch_application_language"_s)->trigger();

    VConfig saved(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u"/velmoratestrc"_s);
    QCOMPARE(saved.group(u"Locale"_s).readEntry(u"Language"_s, QString()), u"en_US"_s);
    QCOMPARE(VApplicationLanguage::storedLanguage(), u"en_US"_s);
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
    // The handbook shipped with the program takes over, with no box (see handbookWithoutAHelpCentre).
    QTest::newRow("no help centre") << u"exec:/help"_s << QStringList() << QString() << QStringList() << QString() << true;
    // The account set-up takes over from the window once it runs.
    QTest::newRow("account set-up") << u"exec:/enrolla"_s << both << u"enrolla"_s << QStringList() << QString() << false;
    // A set-up that did not start leaves the window, after the box saying why.
    QTest::newRow("no account set-up") << u"exec:/enrolla"_s << QStringList() << QString() << QStringList() << notFound.arg(u"enrolla"_s)
                                       << true;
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

void TestMainWindow::selectingTheCurrentPluginLeavesTheIntroduction_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("its switch action") << u"action"_s;
    QTest::newRow("a click on its side-pane entry") << u"click"_s;
    QTest::newRow("Enter on its side-pane entry") << u"enter"_s;
}

void TestMainWindow::selectingTheCurrentPluginLeavesTheIntroduction()
{
    QFETCH(QString, how);
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->selectPlugin(betaId);
    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();
    QCOMPARE(frontView(*m_window), u"introduction"_s);

    auto *navigator = m_window->findChild<Velmora::Navigator *>();
    const QModelIndex betaEntry = navigator->currentIndex();
    QCOMPARE(betaEntry.data(Qt::UserRole).toString(), betaId);
    if (how == u"action") {
        m_window->actionCollection()->action(betaId)->trigger();
    } else if (how == u"click") {
        QTest::mouseClick(navigator->viewport(), Qt::LeftButton, {}, navigator->visualRect(betaEntry).center());
    } else {
        navigator->setFocus();
        QTest::keyClick(navigator, Qt::Key_Return);
    }

    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
    QCOMPARE(m_window->windowTitle(), u"Beta - Velmora"_s);
}

// The side pane's right-click menu lays its entries out anew; afterwards the next plugin
// selected is the only one drawn highlighted.
void TestMainWindow::sidePaneHighlightsOneEntryAfterAViewModeChange()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->selectPlugin(betaId);
    auto *navigator = m_window->findChild<Velmora::Navigator *>();
    const auto highlighted = [navigator] {
        const QImage drawn = navigator->viewport()->grab().toImage();
        const QColor highlight = navigator->palette().color(QPalette::Active, QPalette::Highlight);
        QStringList entries;
        for (int row = 0; row < navigator->model()->rowCount(); ++row) {
            const QModelIndex index = navigator->model()->index(row, 0);
            const QRect rect = navigator->visualRect(index).intersected(drawn.rect());
            int pixels = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    pixels += drawn.pixelColor(x, y) == highlight;
                }
            }
            if (pixels > rect.width() * rect.height() / 4) {
                entries.append(index.data(Qt::UserRole).toString());
            }
        }
        return entries;
    };
    QTRY_COMPARE(highlighted(), QStringList{betaId});

    const QPoint onAlpha = navigator->visualRect(navigator->model()->index(navigator->model()->rowCount() - 1, 0)).center();
    QTest::mousePress(navigator->viewport(), Qt::RightButton, {}, onAlpha);
    QTest::mouseRelease(navigator->viewport(), Qt::RightButton, {}, onAlpha);
    navigator->actions().at(0)->trigger();
    QTRY_COMPARE(highlighted(), QStringList{navigator->currentIndex().data(Qt::UserRole).toString()});

    m_window->selectPlugin(alphaId);
    QTRY_COMPARE(highlighted(), QStringList{alphaId});
    m_window->selectPlugin(betaId);
    QTRY_COMPARE(highlighted(), QStringList{betaId});
}

void TestMainWindow::handbookWithoutAHelpCentre_data()
{
    QTest::addColumn<bool>("browserInstalled");

    QTest::newRow("in the web browser") << true;
    QTest::newRow("on the window's page, without a browser") << false;
}

void TestMainWindow::handbookWithoutAHelpCentre()
{
    QFETCH(bool, browserInstalled);
    const QString handbook = builtPath(SHELL_DATA_DIR) + u"/help/org.zuq.velmora/index.html"_s;
    UrlCatcher browser;
    if (browserInstalled) {
        QDesktopServices::setUrlHandler(u"file"_s, &browser, "open");
    }
    m_window = std::make_unique<TestWindow>();
    m_window->selectPlugin(betaId);
    QAction *help = m_window->actionCollection()->action(u"help_contents"_s);
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    // A box would fail the test: nothing answers it.
    QTimer::singleShot(0, qApp, [] {
        QVERIFY(!QApplication::activeModalWidget());
    });

    help->trigger();

    if (browserInstalled) {
        QCOMPARE(browser.opened, QList<QUrl>{QUrl::fromLocalFile(handbook)});
        QCOMPARE(frontView(*m_window), betaId + u"_view"_s);
        QDesktopServices::unsetUrlHandler(u"file"_s);
    } else {
        QCOMPARE(frontView(*m_window), u"introduction"_s);
        QVERIFY(m_window->findChild<Velmora::IntroductionBox *>()->html().contains(u"<title>The Velmora Handbook</title>"_s));
        // The introduction comes back through its action.
        m_window->actionCollection()->action(u"help_introduction"_s)->trigger();
        QVERIFY(m_window->findChild<Velmora::IntroductionBox *>()->html().contains(u"<title>Velmora</title>"_s));
    }
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::whatsThisOnShiftF1()
{
    m_window = std::make_unique<TestWindow>();
    QAction *whatsThis = m_window->actionCollection()->action(u"help_whats_this"_s);
    QCOMPARE(whatsThis->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));

    whatsThis->trigger();

    QVERIFY(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
}

void TestMainWindow::aboutVelmoraListsTheComponents()
{
    m_window = std::make_unique<TestWindow>();

    m_window->actionCollection()->action(u"help_about_app"_s)->trigger();

    auto *dialog = m_window->findChild<Velmora::AboutDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u"About Velmora Test"_s);
    QVERIFY(dialog->findChild<QLabel *>(u"summary"_s)->text().contains(u"Version 6.1.0"_s));
    QVERIFY(dialog->findChild<QLabel *>(u"credits"_s)->text().contains(u"GNU General Public License"_s));
    const auto *components = dialog->findChild<QTreeWidget *>(u"components"_s);
    QStringList names;
    for (int row = 0; row < components->topLevelItemCount(); ++row) {
        names.append(components->topLevelItem(row)->text(0));
    }
    QCOMPARE(names, (QStringList{u"Qt"_s, u"Hidden"_s, u"Beta"_s, u"Alpha"_s}));
    QCOMPARE(components->topLevelItem(0)->text(1), QString::fromLatin1(qVersion()));
    QVERIFY(dialog->width() >= VDialogSize::titleWidth(dialog));
    dialog->close();
}

void TestMainWindow::aboutThePluginInFront()
{
    m_window = std::make_unique<TestWindow>();
    QAction *about = m_window->actionCollection()->action(u"help_about_plugin"_s);
    QVERIFY(!about->isEnabled());

    m_window->selectPlugin(alphaId);
    QVERIFY(about->isEnabled());
    QCOMPARE(about->text(), u"About Alpha"_s);
    about->trigger();

    auto *dialog = m_window->findChild<Velmora::AboutDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"About Alpha"_s);
    QVERIFY(dialog->findChild<QLabel *>(u"summary"_s)->text().contains(u"The first test plugin"_s));
    // A component lists no components.
    QVERIFY(!dialog->findChild<QTreeWidget *>(u"components"_s));
    dialog->close();
}

void TestMainWindow::reportBugFillsInTheAddress_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("programInstalled");

    QTest::newRow("the tracker") << QString() << u"https"_s << true;
    QTest::newRow("a mail address from the settings") << u"bugs@example.org"_s << u"mailto"_s << true;
    QTest::newRow("nothing to open it with") << u"bugs@example.org"_s << u"mailto"_s << false;
}

void TestMainWindow::reportBugFillsInTheAddress()
{
    QFETCH(QString, configured);
    QFETCH(QString, scheme);
    QFETCH(bool, programInstalled);
    VConfigGroup help = Prefs::self()->config()->group(u"Help"_s);
    if (!configured.isEmpty()) {
        help.writeEntry(u"BugAddress"_s, configured);
    }
    UrlCatcher program;
    if (programInstalled) {
        QDesktopServices::setUrlHandler(scheme, &program, "open");
    }
    m_window = std::make_unique<TestWindow>();

    m_window->actionCollection()->action(u"help_report_bug"_s)->trigger();
    auto *dialog = m_window->findChild<Velmora::BugReportDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QPlainTextEdit *>(u"details"_s)->toPlainText().startsWith(u"Velmora Test 6.1.0\nComponents: Hidden, Beta, Alpha"_s));
    dialog->findChild<QPushButton *>(u"report"_s)->click();

    if (programInstalled) {
        QCOMPARE(program.opened.size(), 1);
        const QUrl opened = program.opened.constFirst();
        QCOMPARE(opened.scheme(), scheme);
        QVERIFY2(opened.toString(QUrl::FullyDecoded).contains(u"Velmora Test 6.1.0"_s), qPrintable(opened.toString()));
        QDesktopServices::unsetUrlHandler(scheme);
    } else {
        // The address stays in sight, with a word on why nothing opened.
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(u"outcome"_s)->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(u"address"_s)->text().contains(configured));
        dialog->close();
    }
    help.deleteGroup();
}

void TestMainWindow::newVersionCheckSaysWhatItKnows()
{
    m_window = std::make_unique<TestWindow>();

    m_window->actionCollection()->action(u"verify_check_version"_s)->trigger();

    auto *dialog = m_window->findChild<QDialog *>();
    QVERIFY(dialog);
    const QString message = dialog->findChild<QLabel *>(u"message"_s)->text();
    const QDate built = QDate::fromString(QStringLiteral(VELMORA_RELEASE_DATE), u"yyyy.MM.dd"_s);
    QVERIFY2(message.contains(u"This is Velmora Test 6.1.0, built on %1."_s.arg(QLocale().toString(built, QLocale::LongFormat))), qPrintable(message));
    QVERIFY2(message.contains(u"It cannot check online whether a newer version exists."_s), qPrintable(message));
    // Wide enough for its title in a title bar.
    QVERIFY(dialog->width() >= VDialogSize::titleWidth(dialog));
    dialog->close();
}

void TestMainWindow::sidePaneTakesTheKeyboard()
{
    m_window = std::make_unique<TestWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->selectPlugin(betaId);
    auto *navigator = m_window->findChild<Velmora::Navigator *>();

    // Tab from the part's view reaches the side pane.
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != navigator; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), navigator);

    // The arrows go from plugin to plugin.
    QTest::keyClick(navigator, Qt::Key_Down);
    QCOMPARE(frontView(*m_window), alphaId + u"_view"_s);
    QTest::keyClick(navigator, Qt::Key_Up);
    QCOMPARE(frontView(*m_window), betaId + u"_view"_s);

    // Enter brings the current one back from the introduction page.
    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();
    navigator->setFocus(Qt::TabFocusReason);
    QTest::keyClick(navigator, Qt::Key_Return);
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

void TestMainWindow::introductionPageIsReadyBeforeItIsShown()
{
    Prefs::setActivePlugin(betaId);
    m_window = std::make_unique<TestWindow>();
    // The start itself does not start the web engine.
    QVERIFY(!m_window->findChild<Velmora::IntroductionWebEngineView *>());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // Once the window is on the screen, the page is made and loaded behind the plugin's view.
    Velmora::IntroductionWebEngineView *view = nullptr;
    QTRY_VERIFY((view = m_window->findChild<Velmora::IntroductionWebEngineView *>()));
    auto *box = m_window->findChild<Velmora::IntroductionBox *>();
    QTRY_VERIFY_WITH_TIMEOUT(box->isPageLoaded(), 20000);
    QCOMPARE(view->title(), u"Velmora"_s);
    QVERIFY(!view->isVisible());
    QSignalSpy shown(box, &Velmora::IntroductionBox::pageShown);

    m_window->actionCollection()->action(u"help_introduction"_s)->trigger();

    // Shown as it is, with nothing left to load.
    QVERIFY(view->isVisible());
    QCOMPARE(shown.count(), 1);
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
