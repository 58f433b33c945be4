// A main window built from its own GUI description, with a part's GUI merged in and out, the
// standard toolbar menu, and its settings saved to and applied from a configuration group.

#include "xmlguitestsupport.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vpart.h>
#include <vpartsmainwindow.h>
#include <vtoolbar.h>
#include <vxmlguifactory.h>

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Exercises building, merging and saving a main window's GUI by comparing compact text dumps of
// its menus and toolbars with expected strings. Window sets this description in its constructor,
// but menus and toolbars appear only once createGUI() runs, which also merges a TestPart or, given
// null, takes the previous one out. The Merge elements decide where contributions land, and in
// these dumps "|" stands for a separator. The settings tests write with one window and check with
// a second, fresh one. They share only the temporary folder that init() replaces.
const QString windowDescription = gui(
    u"<MenuBar>"
    "<Menu name='file' noMerge='1'><text>&amp;File</text><Merge/><Separator/><Action name='file_quit'/><Merge/></Menu>"
    "<Merge/>"
    "<Menu name='settings' noMerge='1'><text>&amp;Settings</text><Merge name='StandardToolBarMenuHandler'/>"
    "<Action name='options_show_menubar'/><Merge/></Menu>"
    "</MenuBar>"
    "<ToolBar name='mainToolBar' noMerge='1'><text>Main Toolbar</text><Action name='action_new'/><Merge/></ToolBar>"
    "<Merge/>"
    "<ToolBar name='navigatorToolBar' hidden='true' position='left'><text>Navigator</text><ActionList name='navigator_actionlist'/></ToolBar>"_s);

// A window with the actions its description names.
class Window : public VParts::MainWindow
{
public:
    Window()
    {
        // These are the actions that windowDescription refers to by name; they are registered
        // before the description is set. A further action in the description needs an entry here
        // as well.
        for (const QString &name : {u"file_quit"_s, u"options_show_menubar"_s, u"action_new"_s}) {
            actionCollection()->addAction(name, new QAction(name));
        }
        setXML(windowDescription);
    }

    QString menuBarContents() const
    {
        return describe(menuBar());
    }

    // Public so that a test can change the answer between two calls of close(), as
    // refusedCloseSavesNothing() does.
    bool queryCloseAnswer = true;

protected:
    bool queryClose() override
    {
        return queryCloseAnswer;
    }
};

// A part contributing to the file menu, a menu of its own and a toolbar.
class TestPart : public VParts::Part
{
public:
    // The prefix keeps two parts apart: every %1 is replaced by it, so "a" gives the actions
    // a_print, a_edit and a_sync, the menu amenu and the toolbar aToolBar. The file menu and
    // mainToolBar keep the window's own names, which makes their content merge into the window's
    // containers instead of creating new ones.
    explicit TestPart(const QString &prefix)
    {
        setComponentName(prefix);
        for (const QString &suffix : {u"_print"_s, u"_edit"_s, u"_sync"_s}) {
            actionCollection()->addAction(prefix + suffix, new QAction(prefix + suffix));
        }
        setXML(gui(u"<MenuBar><Menu name='file'><Action name='%1_print'/></Menu><Menu name='%1menu'><Action name='%1_edit'/></Menu>"
                   "</MenuBar><ToolBar name='mainToolBar'><Action name='%1_sync'/></ToolBar>"
                   "<ToolBar name='%1ToolBar' position='bottom'><Action name='%1_edit'/></ToolBar>"_s.arg(prefix)));
    }
};

// Names come in the order toolBars() returns them, so comparisons with this list check the order
// too.
QStringList toolBarNames(const VXmlGuiWindow &window)
{
    QStringList names;
    for (const VToolBar *toolBar : window.toolBars()) {
        names.append(toolBar->objectName());
    }
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to supply the rows of the test it is named after.
class TestVXmlGuiWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void ownDescriptionIsSet();
    void createGUISequences_data();
    void createGUISequences();
    void childClientsStayAcrossParts();
    void groupsAndNamedMergePoints();
    void toolBarsByName();
    void standardToolBarMenu();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void autoSaveOnClose_data();
    void autoSaveOnClose();
    void refusedCloseSavesNothing();
    void autoSaveToDefaultConfiguration();

private:
    // Holds the current test's folder. Replacing the pointer deletes the previous QTemporaryDir,
    // which removes its folder from disk.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestVXmlGuiWindow::initTestCase()
{
    // The default configuration file takes its name from this: autoSaveToDefaultConfiguration()
    // expects tst_vxmlguiwindowrc.
    QCoreApplication::setApplicationName(u"tst_vxmlguiwindow"_s);
}

// Each test gets folders of its own, so no test sees the machine's files or another test's.
void TestVXmlGuiWindow::init()
{
    // Qt Test calls init() before each data row as well, so the rows of settingsRoundTrip() do not
    // find a windowrc left by the row before.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_home->filePath(u"home"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(u"config"_s)));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_home->filePath(u"state"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(u"data"_s)));
}

void TestVXmlGuiWindow::ownDescriptionIsSet()
{
    Window window;
    window.createGUI(nullptr);
    QCOMPARE(window.menuBarContents(), u"file[| file_quit] settings[options_show_menubar]"_s);

    // Setting a new description on a window that is already built takes effect at once, without
    // another createGUI(). The old menus and both toolbars go, and the window stays registered
    // with the factory exactly once.
    QVERIFY(window.setXML(gui(u"<MenuBar><Menu name='help'><Action name='file_quit'/></Menu></MenuBar>"_s)));

    QCOMPARE(window.menuBarContents(), u"help[file_quit]"_s);
    QCOMPARE(window.guiFactory()->clients(), QList<VXmlGuiClient *>{&window});
    QCOMPARE(toolBarNames(window), QStringList());
}

// The three columns run in parallel: entry i of menuBars and toolBars is the state expected after
// entry i of steps, so all three lists in a row need the same length.
void TestVXmlGuiWindow::createGUISequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("menuBars");
    QTest::addColumn<QStringList>("toolBars");

    const QString alone = u"file[| file_quit] settings[options_show_menubar]"_s;
    // a_print goes to the first Merge of the file menu, ahead of the separator, and not to the one
    // after file_quit. The new menu amenu lands at the Merge between file and settings.
    const QString withA = u"file[a_print | file_quit] amenu[a_edit] settings[options_show_menubar]"_s;
    const QString withB = u"file[b_print | file_quit] bmenu[b_edit] settings[options_show_menubar]"_s;
    const QString toolBarsAlone = u"mainToolBar:action_new navigatorToolBar:"_s;
    // a_sync follows action_new because the main toolbar's Merge comes after it. The navigator
    // shows nothing after its colon, since its action list is never filled here. The part's own
    // toolbar is listed last.
    const QString toolBarsA = u"mainToolBar:action_new,a_sync navigatorToolBar: aToolBar:a_edit"_s;
    const QString toolBarsB = u"mainToolBar:action_new,b_sync navigatorToolBar: bToolBar:b_edit"_s;

    QTest::newRow("no part") << QStringList{u"-"_s} << QStringList{alone} << QStringList{toolBarsAlone};
    QTest::newRow("part, then none") << QStringList{u"a"_s, u"-"_s} << QStringList{withA, alone} << QStringList{toolBarsA, toolBarsAlone};
    // Going straight from one part to the other checks that nothing of "a" is left beside "b", and
    // that "a" can be merged again after having been removed.
    QTest::newRow("switching parts") << QStringList{u"a"_s, u"b"_s, u"a"_s} << QStringList{withA, withB, withA}
                                     << QStringList{toolBarsA, toolBarsB, toolBarsA};
    QTest::newRow("same part again") << QStringList{u"a"_s, u"a"_s} << QStringList{withA, withA} << QStringList{toolBarsA, toolBarsA};
    QTest::newRow("none twice") << QStringList{u"-"_s, u"-"_s} << QStringList{alone, alone} << QStringList{toolBarsAlone, toolBarsAlone};
}

// Each step merges part "a", part "b" or no part ("-"); after each the menu bar and the
// toolbars ("name:action,action") show the window's GUI with that part's only.
void TestVXmlGuiWindow::createGUISequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, menuBars);
    QFETCH(QStringList, toolBars);

    Window window;
    TestPart a(u"a"_s);
    TestPart b(u"b"_s);
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const QString step = steps.at(index);
        window.createGUI(step == u"a" ? &a : step == u"b" ? &b : nullptr);

        QCOMPARE(window.menuBarContents(), menuBars.at(index));
        QStringList shown;
        for (const VToolBar *toolBar : window.toolBars()) {
            // describe() separates actions with spaces, and so does the join below between
            // toolbars. Turning the inner ones into commas keeps the two levels apart, as in
            // "mainToolBar:action_new,a_sync navigatorToolBar:".
            shown.append(toolBar->objectName() + u':' + describe(toolBar).replace(u' ', u','));
        }
        QCOMPARE(shown.join(u' '), toolBars.at(index));
    }
}

void TestVXmlGuiWindow::childClientsStayAcrossParts()
{
    Window window;
    TestClient plugin(gui(u"<MenuBar><Menu name='file'><Action name='plugin_new'/></Menu></MenuBar>"_s), {u"plugin_new"_s});
    // The plugin is a child of the window and not of a part, so it is inserted once and has to
    // survive each createGUI() below. Its entry comes ahead of the part's at the same merge point:
    // "plugin_new a_print".
    window.insertChildClient(&plugin);
    window.createGUI(nullptr);
    QCOMPARE(window.menuBarContents(), u"file[plugin_new | file_quit] settings[options_show_menubar]"_s);

    TestPart a(u"a"_s);
    window.createGUI(&a);
    QCOMPARE(window.menuBarContents(), u"file[plugin_new a_print | file_quit] amenu[a_edit] settings[options_show_menubar]"_s);
    window.createGUI(nullptr);
    QCOMPARE(window.menuBarContents(), u"file[plugin_new | file_quit] settings[options_show_menubar]"_s);

    // Removing the child updates the built menu bar directly; no createGUI() follows before the
    // check.
    window.removeChildClient(&plugin);
    QCOMPARE(window.menuBarContents(), u"file[| file_quit] settings[options_show_menubar]"_s);
}

// A settings menu as an application shell describes it: the toolbar menu at its named merge
// point, an entry placed in a group defined further down (so it stays where it is), an action
// nobody defines, and a plugin's entries at the unnamed merge point and in the group.
void TestVXmlGuiWindow::groupsAndNamedMergePoints()
{
    Window window;
    // switch_application_language is left out on purpose: the description names it, and the
    // expected menu simply lacks it.
    for (const QString &name : {u"colorscheme_menu"_s, u"options_configure_keybinding"_s, u"options_configure_toolbars"_s,
                                u"settings_configure_velmora"_s, u"help_introduction"_s}) {
        window.actionCollection()->addAction(name, new QAction(name));
    }
    // Replaces the constructor's description before anything is built. The new one has no
    // toolbars, which is why options_show_toolbar is expected with empty brackets.
    QVERIFY(window.setXML(gui(
        u"<MenuBar><Menu name='settings' noMerge='1'><text>&amp;Settings</text><Merge name='StandardToolBarMenuHandler'/>"
        "<Action name='options_show_menubar' group='settings_configure'/><Merge/><Separator/><Action name='colorscheme_menu'/>"
        "<Separator/><Action name='switch_application_language' group='settings_configure'/>"
        "<Action name='options_configure_keybinding'/><Action name='options_configure_toolbars'/>"
        "<DefineGroup name='settings_configure'/><Action name='settings_configure_velmora'/></Menu>"
        "<Menu name='help'><text>&amp;Help</text><Action name='help_introduction' append='help_whats_this_merge'/><Separator/></Menu>"
        "</MenuBar>"_s)));
    window.setStandardToolBarMenuEnabled(true);
    // plugin_configure belongs at the DefineGroup, between options_configure_toolbars and
    // settings_configure_velmora, while plugin_option has no group and goes to the unnamed Merge
    // after options_show_menubar.
    TestClient plugin(gui(u"<MenuBar><Menu name='settings'><Action name='plugin_configure' group='settings_configure'/>"
                          "<Action name='plugin_option'/></Menu></MenuBar>"_s),
                      {u"plugin_configure"_s, u"plugin_option"_s});
    window.insertChildClient(&plugin);

    window.createGUI(nullptr);

    QCOMPARE(window.menuBarContents(),
             u"settings[options_show_toolbar[] options_show_menubar plugin_option | colorscheme_menu | options_configure_keybinding "
             "options_configure_toolbars plugin_configure settings_configure_velmora] help[help_introduction |]"_s);
}

void TestVXmlGuiWindow::toolBarsByName()
{
    Window window;
    // Before createGUI() there is no toolbar to return, so even the default lookup gives null.
    QCOMPARE(window.toolBar(), nullptr);
    window.createGUI(nullptr);

    VToolBar *navigator = window.toolBar(u"navigatorToolBar"_s);
    QVERIFY(navigator);
    // The window is never shown in this test, so isVisible() would be false for every toolbar.
    // isHidden() tells whether this one was hidden explicitly.
    QVERIFY(navigator->isHidden());
    QCOMPARE(window.toolBarArea(navigator), Qt::LeftToolBarArea);
    QCOMPARE(window.toolBar()->windowTitle(), u"Main Toolbar"_s);
    // An unknown name gives null and must not create a toolbar; the list of names checked next
    // still has just the two described ones.
    QCOMPARE(window.toolBar(u"nothing"_s), nullptr);
    QCOMPARE(toolBarNames(window), (QStringList{u"mainToolBar"_s, u"navigatorToolBar"_s}));

    QAction switchA(u"A"_s);
    switchA.setObjectName(u"switch_a"_s);
    // Fills the ActionList placeholder of the description, which is empty until a list is plugged
    // under the same name.
    window.plugActionList(u"navigator_actionlist"_s, {&switchA});
    QCOMPARE(describe(navigator), u"switch_a"_s);
}

void TestVXmlGuiWindow::standardToolBarMenu()
{
    Window window;
    window.setStandardToolBarMenuEnabled(true);
    QVERIFY(window.isStandardToolBarMenuEnabled());
    // The toolbar menu is not reported among the window's child clients, although it adds to the
    // GUI.
    QVERIFY(window.childClients().isEmpty());
    window.createGUI(nullptr);
    // The toggles show what is on screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *settings = window.menuBar()->findChild<QMenu *>(u"settings"_s);
    QVERIFY(settings);
    QCOMPARE(describe(settings), u"options_show_toolbar[Main Toolbar Navigator] options_show_menubar"_s);
    // The named merge point is the first item of the settings menu, so the toolbar menu is its
    // first action. The pointer is used again after later createGUI() calls, so the test relies on
    // this action staying alive while parts come and go.
    QAction *toolBarMenuAction = settings->actions().constFirst();
    QCOMPARE(toolBarMenuAction->text(), u"Toolbars Shown"_s);

    // Reads the menu anew on each call, because the toggles change with the merged part. A "+"
    // marks a checked toggle and a "-" an unchecked one.
    auto toggleTexts = [&] {
        QStringList texts;
        for (const QAction *action : toolBarMenuAction->menu()->actions()) {
            texts.append(action->text() + (action->isChecked() ? u"+"_s : u"-"_s));
        }
        return texts;
    };
    QCOMPARE(toggleTexts(), (QStringList{u"Main Toolbar+"_s, u"Navigator-"_s}));

    TestPart a(u"a"_s);
    window.createGUI(&a);
    // The part's toolbar has no text element, so its toggle falls back to the toolbar's name.
    QCOMPARE(toggleTexts(), (QStringList{u"Main Toolbar+"_s, u"Navigator-"_s, u"aToolBar+"_s}));
    window.createGUI(nullptr);
    QCOMPARE(toggleTexts(), (QStringList{u"Main Toolbar+"_s, u"Navigator-"_s}));

    // The toggles act on the toolbars.
    toolBarMenuAction->menu()->actions().at(1)->trigger();
    QVERIFY(!window.toolBar(u"navigatorToolBar"_s)->isHidden());

    // Switching the menu off takes it out of the existing settings menu immediately, leaving the
    // window's own entry.
    window.setStandardToolBarMenuEnabled(false);
    QCOMPARE(describe(settings), u"options_show_menubar"_s);
}

void TestVXmlGuiWindow::settingsRoundTrip_data()
{
    QTest::addColumn<bool>("navigatorShown");
    QTest::addColumn<Qt::ToolBarArea>("mainArea");
    QTest::addColumn<bool>("menuBarShown");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<Qt::ToolButtonStyle>("style");

    QTest::newRow("as described") << false << Qt::TopToolBarArea << true << 22 << Qt::ToolButtonTextBesideIcon;
    QTest::newRow("navigator shown, menu bar hidden") << true << Qt::TopToolBarArea << false << 22 << Qt::ToolButtonIconOnly;
    QTest::newRow("main toolbar at the bottom") << false << Qt::BottomToolBarArea << true << 32 << Qt::ToolButtonTextUnderIcon;
    // "All hidden" covers the navigator and the menu bar. The main toolbar is not hidden in any
    // row; only its area, icon size and button style vary.
    QTest::newRow("main toolbar on the right, all hidden") << false << Qt::RightToolBarArea << false << 16 << Qt::ToolButtonTextOnly;
}

void TestVXmlGuiWindow::settingsRoundTrip()
{
    QFETCH(bool, navigatorShown);
    QFETCH(Qt::ToolBarArea, mainArea);
    QFETCH(bool, menuBarShown);
    QFETCH(int, iconSize);
    QFETCH(Qt::ToolButtonStyle, style);
    const QString file = m_home->filePath(u"windowrc"_s);

    {
        // The inner scope destroys the first window and its VConfig, so the second window can get
        // the values only from the file.
        Window window;
        window.createGUI(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.toolBar(u"navigatorToolBar"_s)->setVisible(navigatorShown);
        // Adding a toolbar the window already has moves it to the given area; no second one is
        // created.
        window.addToolBar(mainArea, window.toolBar());
        window.menuBar()->setVisible(menuBarShown);
        window.toolBar()->setIconSize(QSize(iconSize, iconSize));
        window.toolBar()->setToolButtonStyle(style);
        VConfig config(file);
        VConfigGroup group = config.group(u"MainWindow"_s);
        window.saveMainWindowSettings(group);
        // Writes the group to disk, where the separate VConfig below reads it.
        QVERIFY(config.sync());
    }

    Window window;
    window.createGUI(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VConfig config(file);
    // The new window starts out as described, with the navigator hidden and the main toolbar at
    // the top, so the rows that differ from this pass only if the saved values are really applied.
    window.applyMainWindowSettings(config.group(u"MainWindow"_s));

    QCOMPARE(!window.toolBar(u"navigatorToolBar"_s)->isHidden(), navigatorShown);
    // No row moves the navigator, so it has to stay on the left even when the main toolbar is
    // restored to another area.
    QCOMPARE(window.toolBarArea(window.toolBar(u"navigatorToolBar"_s)), Qt::LeftToolBarArea);
    QCOMPARE(window.toolBarArea(window.toolBar()), mainArea);
    QCOMPARE(!window.menuBar()->isHidden(), menuBarShown);
    QCOMPARE(window.toolBar()->iconSize(), QSize(iconSize, iconSize));
    QCOMPARE(window.toolBar()->toolButtonStyle(), style);
}

void TestVXmlGuiWindow::autoSaveOnClose_data()
{
    QTest::addColumn<bool>("saveWindowSize");

    QTest::newRow("with the size") << true;
    QTest::newRow("without the size") << false;
}

void TestVXmlGuiWindow::autoSaveOnClose()
{
    QFETCH(bool, saveWindowSize);
    const QString file = m_home->filePath(u"autorc"_s);
    const QSize size(640, 480);

    {
        // Declared before the window so that it is destroyed after it, as the window keeps using a
        // group of this configuration until it closes.
        VConfig config(file);
        Window window;
        window.createGUI(nullptr);
        window.setAutoSaveSettings(config.group(u"MainWindow"_s), saveWindowSize);
        QVERIFY(window.autoSaveSettings());
        QCOMPARE(window.autoSaveGroup()->name(), u"MainWindow"_s);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(size);
        window.menuBar()->hide();
        // No events are processed between the resize and this check, so a delayed save has had no
        // chance to run. The file that exists after close() therefore comes from closing.
        QVERIFY(!QFile::exists(file));

        QVERIFY(window.close());
        QVERIFY(QFile::exists(file));
    }

    VConfig config(file);
    const VConfigGroup group = config.group(u"MainWindow"_s);
    QCOMPARE(group.hasKey(u"Width"_s), saveWindowSize);
    Window window;
    window.createGUI(nullptr);
    // A starting size different from the saved one makes both rows telling: with the size saved
    // the window goes to 640x480, without it 300x200 has to remain. The hidden menu bar is
    // restored either way.
    window.resize(300, 200);
    window.applyMainWindowSettings(group);
    QCOMPARE(window.size(), saveWindowSize ? size : QSize(300, 200));
    QVERIFY(window.menuBar()->isHidden());
}

void TestVXmlGuiWindow::refusedCloseSavesNothing()
{
    const QString file = m_home->filePath(u"refusedrc"_s);
    VConfig config(file);
    Window window;
    window.createGUI(nullptr);
    window.setAutoSaveSettings(config.group(u"MainWindow"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Makes queryClose() refuse, so close() returns false, the window stays open and nothing is
    // written.
    window.queryCloseAnswer = false;

    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(file));

    // Drops the group, so the close that is allowed below has nowhere to save to and the file
    // still does not appear.
    window.resetAutoSaveSettings();
    QVERIFY(!window.autoSaveSettings());
    QVERIFY(!window.autoSaveGroup());
    window.queryCloseAnswer = true;
    QVERIFY(window.close());
    QVERIFY(!QFile::exists(file));
}

// By group name, the settings go to the application's own configuration file; a resize
// alone is saved shortly after, without closing.
void TestVXmlGuiWindow::autoSaveToDefaultConfiguration()
{
    Window window;
    window.createGUI(nullptr);
    window.setAutoSaveSettings();
    QCOMPARE(window.autoSaveGroup()->name(), u"MainWindow"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.resize(500, 400);

    // The folder is the XDG_CONFIG_HOME set in init(), and the file name is the application name
    // followed by "rc".
    const QString file = m_home->filePath(u"config/tst_vxmlguiwindowrc"_s);
    // The save comes with a delay, so this keeps processing events and checking until the file
    // exists or the time limit is reached. A plain QVERIFY would look too early.
    QTRY_VERIFY(QFile::exists(file));
    VConfig config(file);
    // The default of 0 differs from the expected size, so a missing key fails the comparison.
    QCOMPARE(config.group(u"MainWindow"_s).readEntry(u"Width"_s, 0), 500);
    QCOMPARE(config.group(u"MainWindow"_s).readEntry(u"Height"_s, 0), 400);
}

// Supplies main() with an application object and runs the slots. The moc file included after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestVXmlGuiWindow)
#include "tst_vxmlguiwindow.moc"
