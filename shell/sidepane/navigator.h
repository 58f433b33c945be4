#pragma once

#include "velmoraprivate_export.h"

// Complete, so that the signals' argument type is the one their receivers register.
#include <plugin.h>

#include <QList>
#include <QListView>

class QAction;

namespace VelmoraInterface {
class Core;
}

namespace Velmora {

class Model;
class SidePaneBase;

// The list of plugins inside the side pane. Its context menu switches between icons, text or
// both and between three icon sizes, and hides the side bar; the choices are kept in the
// settings. Entries take drops on behalf of their plugins.
class VELMORAPRIVATE_EXPORT Navigator : public QListView
{
    Q_OBJECT

public:
    explicit Navigator(SidePaneBase *parent = nullptr);
    ~Navigator() override;

    // The window whose side bar "Hide Sidebar" hides: a Velmora::MainWindow, or null when the
    // pane does not sit in one. The window is reached through its invokable
    // showHideSideBar(bool), since its class is built on top of the side pane.
    void setMainWindow(VelmoraInterface::Core *mainWindow);

    // Shows the plugins among the given ones that want a side-pane entry. The current entry
    // stays current when its plugin is still among them.
    void updatePlugins(const QList<VelmoraInterface::Plugin *> &plugins);
    // Makes the entry of the plugin with the given identifier current; an identifier without
    // entry changes nothing.
    void showCurrentPlugin(const QString &pluginIdentifier);

    int iconSize() const;
    bool showIcons() const;
    bool showText() const;

    // Wide enough for the widest entry and a vertical scroll bar.
    QSize sizeHint() const override;

Q_SIGNALS:
    // An enabled entry became current, or the current one was clicked or chosen with Enter
    // or Space: its plugin's view may be hidden behind the introduction page.
    void pluginActivated(VelmoraInterface::Plugin *plugin);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void slotCurrentChanged(const QModelIndex &current);
    void slotActionTriggered(QAction *action);
    void slotHideSideBarTriggered();
    void updateNavigatorSize();

private:
    QAction *createAction(const QString &text, const QString &helpText, const QString &whatsThis, bool checked);
    void fixPaneWidth();
    VelmoraInterface::Plugin *pluginAt(const QModelIndex &proxyIndex) const;
    void activateCurrent();

    VelmoraInterface::Core *m_mainWindow = nullptr;
    Model *const m_model;

    int m_iconSize;
    bool m_showIcons;
    bool m_showText;
    // Whether the entry under the last mouse press was current already.
    bool m_pressedOnCurrent = false;

    QAction *m_showIconsAction = nullptr;
    QAction *m_showTextAction = nullptr;
    QAction *m_showBothAction = nullptr;
    QAction *m_bigIconsAction = nullptr;
    QAction *m_normalIconsAction = nullptr;
    QAction *m_smallIconsAction = nullptr;
    QAction *m_hideSideBarAction = nullptr;
};

} // namespace Velmora
