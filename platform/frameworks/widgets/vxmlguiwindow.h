#pragma once

#include "vxmlguiclient.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class QTimer;
class VActionMenu;
class VConfigGroup;
class VToolBar;
class VXmlGuiFactory;

// A main window whose menu bar and toolbars are built from its own GUI description (it is an
// XML-GUI client itself), those of its child clients and, through createGUI, one more client
// such as an embedded part.
//
// Window settings live in a configuration group: the state of the toolbars (visibility, area,
// position, icon size, button style), whether the menu bar is shown and, for automatic saving,
// the window's size and place on the screen.
class VXmlGuiWindow : public QMainWindow, public VXmlGuiClient
{
    Q_OBJECT

public:
    explicit VXmlGuiWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~VXmlGuiWindow() override;

    VXmlGuiFactory *guiFactory() const;

    // Returns the toolbar named `name` that the GUI description made, or null.
    VToolBar *toolBar(const QString &name = QStringLiteral("mainToolBar")) const;
    QList<VToolBar *> toolBars() const;

    // With the standard toolbar menu, the description's settings menu gets, at its merge point
    // "StandardToolBarMenuHandler" (or at its end), a "Toolbars Shown" submenu with a toggle
    // for each toolbar.
    void setStandardToolBarMenuEnabled(bool enabled);
    bool isStandardToolBarMenuEnabled() const;

    // Applies what `group` holds of the window settings; what it does not hold stays as it is.
    void applyMainWindowSettings(const VConfigGroup &group);
    // Writes the toolbars' state and the menu bar's visibility into `group` (not the size,
    // which is the window's own and not a per-view layout; see setAutoSaveSettings).
    void saveMainWindowSettings(VConfigGroup &group);

    // From now on the window settings are saved into `group` (of the application's default
    // configuration for the name) whenever the window closes and shortly after its size or a
    // toolbar changes, together with the window's size and place when `saveWindowSize` is true. The file
    // is written each time. Nothing is applied here: call applyMainWindowSettings for that.
    void setAutoSaveSettings(const QString &groupName = QStringLiteral("MainWindow"), bool saveWindowSize = true);
    void setAutoSaveSettings(const VConfigGroup &group, bool saveWindowSize = true);
    void resetAutoSaveSettings();
    bool autoSaveSettings() const;
    // Returns the automatic-saving group, or nothing when automatic saving is off.
    std::optional<VConfigGroup> autoSaveGroup() const;

protected:
    // Rebuilds the GUI: the window's own description and its child clients, merged with
    // `mergedClient`'s; the client merged by the previous call is taken out first. Null leaves
    // the window's own GUI only.
    void createGUI(VXmlGuiClient *mergedClient);

    // Asked when the window is about to close; false keeps it open. By default true.
    virtual bool queryClose();
    // Session management: the window's state is written into and read back from the session's
    // group. By default nothing is kept.
    virtual void saveProperties(VConfigGroup &group);
    virtual void readProperties(const VConfigGroup &group);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void saveAutoSaveSettings();
    void updateToolBarMenu();
    void watchToolBars();

    std::unique_ptr<VXmlGuiFactory> m_factory;
    std::unique_ptr<VXmlGuiClient> m_toolBarMenuClient;
    VXmlGuiClient *m_mergedClient = nullptr;
    std::unique_ptr<VConfigGroup> m_autoSaveGroup;
    bool m_autoSaveWindowSize = true;
    QTimer *m_autoSaveTimer;
};
