#include "vxmlguifactory.h"

#include "vactioncollection.h"
#include "vtoolbar.h"
#include "vxmlguiclient.h"
#include "vxmlguimerge_p.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using VXmlGuiInternal::Container;
using VXmlGuiInternal::ContainerKind;
using VXmlGuiInternal::Entry;

namespace {

Qt::ToolBarArea toolBarArea(const QString &position)
{
    if (position == u"bottom") {
        return Qt::BottomToolBarArea;
    }
    if (position == u"left") {
        return Qt::LeftToolBarArea;
    }
    if (position == u"right") {
        return Qt::RightToolBarArea;
    }
    return Qt::TopToolBarArea;
}

// Returns the separators `widget` made for itself, which a rebuild may reuse.
QList<QAction *> ownSeparators(const QWidget *widget)
{
    QList<QAction *> separators;
    for (QAction *action : widget->actions()) {
        if (action->isSeparator() && action->parent() == widget) {
            separators.append(action);
        }
    }
    return separators;
}

// Gives `widget` exactly `actions`, in order, and deletes the separators of its own it no
// longer shows. An unchanged list leaves the widget alone, so that toolbar buttons survive.
void setActions(QWidget *widget, const QList<QAction *> &actions)
{
    const QList<QAction *> current = widget->actions();
    // Not QList's operator==: of two empty lists it may pass a null data pointer to memcmp,
    // which is undefined even for no bytes.
    if (std::ranges::equal(current, actions)) {
        return;
    }
    for (QAction *action : current) {
        widget->removeAction(action);
    }
    widget->addActions(actions);
    for (QAction *separator : current) {
        if (separator->isSeparator() && separator->parent() == widget && !actions.contains(separator)) {
            delete separator;
        }
    }
}

// Takes the widget out of the window at once and deletes it once control is back in the
// event loop: a rebuild may run from a slot of one of its own actions.
void discard(QWidget *widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

VXmlGuiFactory::VXmlGuiFactory(QMainWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

VXmlGuiFactory::~VXmlGuiFactory()
{
    for (VXmlGuiClient *client : std::as_const(m_clients)) {
        client->m_factory = nullptr;
        client->actionCollection()->removeAssociatedWidget(m_window);
    }
}

void VXmlGuiFactory::addClient(VXmlGuiClient *client)
{
    if (!client || m_clients.contains(client)) {
        return;
    }
    attach(client);
    refresh();
}

void VXmlGuiFactory::removeClient(VXmlGuiClient *client)
{
    if (!client || !m_clients.contains(client)) {
        return;
    }
    detach(client);
    refresh();
}

QList<VXmlGuiClient *> VXmlGuiFactory::clients() const
{
    return m_clients;
}

QList<VToolBar *> VXmlGuiFactory::toolBars() const
{
    QList<VToolBar *> toolBars;
    for (const QPointer<VToolBar> &toolBar : m_toolBars) {
        if (toolBar) {
            toolBars.append(toolBar);
        }
    }
    return toolBars;
}

void VXmlGuiFactory::attach(VXmlGuiClient *client)
{
    m_clients.append(client);
    client->m_factory = this;
    // The user's shortcuts come with the client, whenever it joins.
    client->actionCollection()->readSettings();
    client->actionCollection()->addAssociatedWidget(m_window);
    for (VXmlGuiClient *child : client->childClients()) {
        if (!m_clients.contains(child)) {
            attach(child);
        }
    }
}

void VXmlGuiFactory::detach(VXmlGuiClient *client)
{
    for (VXmlGuiClient *child : client->childClients()) {
        if (m_clients.contains(child)) {
            detach(child);
        }
    }
    m_clients.removeOne(client);
    client->m_factory = nullptr;
    client->actionCollection()->removeAssociatedWidget(m_window);
}

void VXmlGuiFactory::refresh()
{
    const Container root = VXmlGuiInternal::merge(QList<const VXmlGuiClient *>(m_clients.cbegin(), m_clients.cend()));
    m_liveKeys.clear();
    QList<QAction *> menuBarActions;
    for (const Entry &entry : root.entries) {
        if (entry.kind != Entry::Kind::Container) {
            continue;
        }
        if (entry.container->kind == ContainerKind::MenuBar) {
            menuBarActions += buildEntries(*entry.container, m_window->menuBar(), QStringLiteral("menubar"));
        } else if (entry.container->kind == ContainerKind::ToolBar) {
            buildToolBar(*entry.container);
        }
    }
    setActions(m_window->menuBar(), menuBarActions);
    removeStaleContainers();
    Q_EMIT guiRebuilt();
}

// Returns the actions for the entries of `container`, built into `widget`: separators are
// the widget's own (reused from its last build where possible), submenus are built first.
QList<QAction *> VXmlGuiFactory::buildEntries(const Container &container, QWidget *widget, const QString &key)
{
    QList<QAction *> spareSeparators = ownSeparators(widget);
    QList<QAction *> actions;
    for (const Entry &entry : container.entries) {
        switch (entry.kind) {
        case Entry::Kind::Action:
            if (QAction *action = entry.client->actionCollection()->action(entry.name)) {
                actions.append(action);
            }
            break;
        case Entry::Kind::Separator:
            // A menu bar shows menus only.
            if (container.kind != ContainerKind::MenuBar) {
                QAction *separator = spareSeparators.isEmpty() ? new QAction(widget) : spareSeparators.takeFirst();
                separator->setSeparator(true);
                actions.append(separator);
            }
            break;
        case Entry::Kind::ActionList:
            actions += entry.client->actionList(entry.name);
            break;
        case Entry::Kind::Container:
            if (entry.container->kind == ContainerKind::Menu) {
                const QString menuKey = key + u'/' + entry.container->name;
                actions.append(buildMenu(*entry.container, widget, menuKey)->menuAction());
            }
            break;
        case Entry::Kind::MergePoint:
        case Entry::Kind::Group:
            break;
        }
    }
    return actions;
}

QMenu *VXmlGuiFactory::buildMenu(const Container &container, QWidget *parentWidget, const QString &key)
{
    m_liveKeys.insert(key);
    QMenu *menu = m_menus.value(key);
    if (!menu) {
        menu = new QMenu(parentWidget);
        menu->setObjectName(container.name);
        m_menus.insert(key, menu);
    }
    menu->setTitle(container.text.isEmpty() ? container.name : container.text);
    menu->setIcon(container.iconName.isEmpty() ? QIcon() : QIcon::fromTheme(container.iconName));
    setActions(menu, buildEntries(container, menu, key));
    return menu;
}

void VXmlGuiFactory::buildToolBar(const Container &container)
{
    const QString key = QStringLiteral("toolbar:") + container.name;
    m_liveKeys.insert(key);
    VToolBar *toolBar = nullptr;
    for (const QPointer<VToolBar> &existing : std::as_const(m_toolBars)) {
        if (existing && existing->objectName() == container.name) {
            toolBar = existing;
        }
    }
    if (!toolBar) {
        // Placement and visibility come from the description only when the toolbar is made;
        // afterwards they are the user's (and the window settings').
        toolBar = new VToolBar(container.name, m_window);
        m_window->addToolBar(toolBarArea(container.position), toolBar);
        // Said outright, so that a toolbar added to a window on screen shows at once rather
        // than when the layout gets round to it.
        toolBar->setVisible(!container.hidden);
        m_toolBars.append(toolBar);
    }
    toolBar->setWindowTitle(container.text.isEmpty() ? container.name : container.text);
    setActions(toolBar, buildEntries(container, toolBar, key));
}

void VXmlGuiFactory::removeStaleContainers()
{
    for (auto it = m_menus.begin(); it != m_menus.end();) {
        if (m_liveKeys.contains(it.key())) {
            ++it;
            continue;
        }
        if (QMenu *menu = it.value()) {
            discard(menu);
        }
        it = m_menus.erase(it);
    }
    for (auto it = m_toolBars.begin(); it != m_toolBars.end();) {
        VToolBar *toolBar = *it;
        if (toolBar && m_liveKeys.contains(QStringLiteral("toolbar:") + toolBar->objectName())) {
            ++it;
            continue;
        }
        if (toolBar) {
            m_window->removeToolBar(toolBar);
            discard(toolBar);
        }
        it = m_toolBars.erase(it);
    }
}
