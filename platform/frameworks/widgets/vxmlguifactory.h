#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class VToolBar;
class VXmlGuiClient;

namespace VXmlGuiInternal {
struct Container;
}

// Builds the menu bar and toolbars of one main window from the GUI descriptions of its
// clients, merged in the order the clients were added (see VXmlGuiClient for the format).
//
// Adding or removing a client, or changing a client's description or action lists, rebuilds
// the containers' contents from the descriptions of the clients present, so removing a
// client takes away exactly what it brought. Menus and toolbars that stay keep their
// widgets, so a toolbar keeps its place; those no client describes any more are deleted.
// A new toolbar is put in the area its position="..." names (top by default) and starts
// hidden when hidden="true". Actions named in a description but missing from the client's
// collection are left out without complaint.
//
// Each client's actions are also added to the window, so their shortcuts work wherever the
// actions are shown.
class VXmlGuiFactory : public QObject
{
    Q_OBJECT

public:
    explicit VXmlGuiFactory(QMainWindow *window, QObject *parent = nullptr);
    // Detaches the clients without touching the window's widgets.
    ~VXmlGuiFactory() override;

    // Adds `client` and its child clients after the clients present; one already added is
    // left where it is.
    void addClient(VXmlGuiClient *client);
    // Removes `client` and its child clients.
    void removeClient(VXmlGuiClient *client);
    QList<VXmlGuiClient *> clients() const;

    // Returns the toolbars built now, in the order they were created.
    QList<VToolBar *> toolBars() const;

Q_SIGNALS:
    // Emitted after every rebuild of the menus and toolbars.
    void guiRebuilt();

private:
    friend class VXmlGuiClient;

    void attach(VXmlGuiClient *client);
    void detach(VXmlGuiClient *client);
    void refresh();

    QList<QAction *> buildEntries(const VXmlGuiInternal::Container &container, QWidget *widget, const QString &key);
    QMenu *buildMenu(const VXmlGuiInternal::Container &container, QWidget *parentWidget, const QString &key);
    void buildToolBar(const VXmlGuiInternal::Container &container);
    void removeStaleContainers();

    QMainWindow *m_window;
    QList<VXmlGuiClient *> m_clients;
    QHash<QString, QPointer<QMenu>> m_menus;
    QList<QPointer<VToolBar>> m_toolBars;
    // The keys of the containers described in the rebuild under way.
    QSet<QString> m_liveKeys;
};
