#pragma once

#include "velmoraprivate_export.h"

#include <core.h>

#include <QDBusContext>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantHash>

#include <functional>

class QAction;
class QSplitter;
class QStackedWidget;
class QUrl;
class VActionMenu;
class VConfigGroup;
class VSqueezedTextLabel;
class VToolBar;

namespace Trellum {
class VerifyNewVersionWidget;
}

namespace VParts {
class PartManager;
}

namespace Velmora {

class IntroductionBox;
class PluginHost;
class SidePaneBase;

// The shell's one window: the loaded suite plugins in a side pane on the left and, on the
// right, a stack holding the introduction page and the part of each plugin that was
// selected. The selected plugin's menus and toolbars are merged into the window's own.
//
// The window registers itself on the session bus at "/VelmoraInterface", where other
// programs can select a plugin by its identifier. A caller there gets its reply at once; the
// selection follows from the event loop, so that no caller waits on a box it raises.
class VELMORAPRIVATE_EXPORT MainWindow : public VelmoraInterface::Core, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zuq.velmora.VelmoraInterface")

public:
    // Builds the window, loads the enabled plugins and selects the first one; the window is
    // not shown.
    MainWindow();
    // Saves the window and shell settings, then deletes the plugins.
    ~MainWindow() override;

    // Selects, now and whenever plugins are reloaded, the first loaded plugin whose
    // identifier contains `module`; repeating the current name does nothing.
    void setInitialActivePluginModule(const QString &module);

    QList<VelmoraInterface::Plugin *> pluginList() const override;
    void partLoaded(VelmoraInterface::Plugin *plugin, VParts::Part *part) override;

    // True orders a plugin before another one with a higher weight.
    static bool pluginWeightLessThan(const VelmoraInterface::Plugin *left, const VelmoraInterface::Plugin *right);
    // True orders a switch action before another one whose plugin has a lower weight.
    static bool pluginActionWeightLessThan(const QAction *left, const QAction *right);

    // Shows (true) or hides the side bar, remembering its width for the next showing.
    Q_INVOKABLE void showHideSideBar(bool show);

public Q_SLOTS:
    void selectPlugin(VelmoraInterface::Plugin *plugin) override;
    Q_SCRIPTABLE void selectPlugin(const QString &pluginName) override;
    void slotActionTriggered(QAction *action, const QString &identifier);
    // Saves the settings and applies them again.
    void updateConfig();

protected Q_SLOTS:
    void initGUI();
    void initObject();
    void activateInitialPluginModule();
    // Closes the window without asking the plugins.
    void slotQuit();
    void slotActivePartChanged(VParts::Part *part);
    void slotNewClicked();
    void slotShowStatusMsg(const QString &message);
    void slotShowIntroduction();
    // Opens the configuration dialog, made on first use and kept while the window lives.
    void slotPreferences();
    // Merges the part again and applies the window settings after the toolbars were edited.
    void slotNewToolbarConfig();
    // Follows a link of the introduction page: "exec:/switch" brings the current plugin's view
    // back, "exec:/enrolla" starts the account set-up program and then quits the window (which
    // stays when the program could not be started), "exec:/help" (with an application id as
    // query, or Velmora's) opens a handbook; a URL of another scheme opens in the application
    // the desktop associates with it. What cannot be started is reported in an error box.
    void slotOpenUrl(const QUrl &url);

protected:
    bool event(QEvent *event) override;
    bool queryClose() override;
    void saveProperties(VConfigGroup &config) override;
    void readProperties(const VConfigGroup &config) override;

private Q_SLOTS:
    // Unloads the plugins that were disabled and loads those that were enabled since.
    // Components that change the plugin settings call it by name.
    void pluginsChanged();
    void slotShowHideSideBar();
    void slotSplitterMoved(int pos, int index);
    // Lets the user change the shortcuts of the window's and the current part's actions.
    void configureShortcuts();
    // Lets the user change the toolbars of the window and the current part.
    void configureToolbars();
    void slotSwitchApplicationLanguage();

private:
    void initWidgets();
    void initAboutScreen();
    void paintAboutScreen(const QString &templateName, const QVariantHash &pageData);
    static QVariantHash introductionData();
    void setupActions();
    void setupHelpActions();
    // Opens the handbook of `application` (an application id): in the help centre when it is
    // installed, else the local handbook shipped with the program in the web browser or, when
    // there is none, on the window's page 0. Never an error box: a missing handbook is said in
    // the status bar.
    void openHandbook(const QString &application);
    void showHandbookPage(const QUrl &page);
    void slotReportBug();
    void slotAboutVelmora();
    void slotAboutPlugin();
    void updateAboutPluginAction();
    void setupAppearanceActions();
    void loadPlugins();
    void addPlugin(VelmoraInterface::Plugin *plugin);
    void forgetPlugin(VelmoraInterface::Plugin *plugin);
    bool removePlugin(const QString &name);
    void unloadDisabledPlugins();
    // After plugins went: the first plugin with a side-pane entry takes the current one's place.
    void selectFirstPluginIfNone();
    VelmoraInterface::Plugin *pluginFromName(const QString &name) const;
    void updateShortcuts();
    void updateNewAction(VelmoraInterface::Plugin *plugin);
    QAction *firstNewAction(VelmoraInterface::Plugin *preferred) const;
    void rememberFocus();
    void plugSwitchActions();
    void saveSettings();
    void loadSettings();
    QString showHideSideBarMessage(bool hidden) const;
    void slotToggleMenubar(bool suppressWarning);
    void slotFullScreen(bool on);
    VToolBar *findToolBar(const char *name) const;
    // Runs an editor of the window's GUI (shortcuts, toolbars), which lists what the current
    // plugin brings: a plugin asked for meanwhile is selected once the editor has closed.
    void runGuiEditor(const std::function<void()> &editor);

    QSplitter *m_splitter = nullptr;
    VActionMenu *m_newActions = nullptr;
    SidePaneBase *m_sidePane = nullptr;
    QStackedWidget *m_partsStack = nullptr;
    VelmoraInterface::Plugin *m_currentPlugin = nullptr;
    VelmoraInterface::Plugin *m_pluginBeingSelected = nullptr;
    bool m_guiEditorOpen = false;
    QPointer<VelmoraInterface::Plugin> m_selectionAfterEditor;
    VParts::PartManager *m_partManager = nullptr;
    PluginHost *m_pluginHost = nullptr;
    QList<QAction *> m_pluginActions;
    IntroductionBox *m_introductionBox = nullptr;
    VSqueezedTextLabel *m_statusLabel = nullptr;
    QString m_initialActiveModule;
    QHash<QString, QPointer<QWidget>> m_focusWidgets;
    QHash<VelmoraInterface::Plugin *, QAction *> m_pluginActionMap;
    bool m_reallyClose = false;
    bool m_introductionPreloadScheduled = false;
    // Whether page 0 shows the handbook rather than the introduction.
    bool m_handbookShown = false;
    int m_sideBarWidth = 10;
    QAction *m_showHideSideBarAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    QAction *m_showMenuBarAction = nullptr;
    QAction *m_aboutPluginAction = nullptr;
    Trellum::VerifyNewVersionWidget *m_verifyNewVersion = nullptr;
};

} // namespace Velmora
