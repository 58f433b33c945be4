#include "vxmlguiwindow.h"

#include "vactioncollection.h"
#include "vactionmenu.h"
#include "vtoolbar.h"
#include "vxmlguifactory.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace {

const QString stateKey = QStringLiteral("State");
const QString menuBarKey = QStringLiteral("MenuBar");
const QString widthKey = QStringLiteral("Width");
const QString heightKey = QStringLiteral("Height");
const QString xKey = QStringLiteral("X");
const QString yKey = QStringLiteral("Y");
const QString toolButtonStyleKey = QStringLiteral("ToolButtonStyle");
const QString iconSizeKey = QStringLiteral("IconSize");

// Each toolbar's own look is kept in a group named after it, so that toolbars that are not
// there at the moment keep theirs.
QString toolBarGroupName(const VToolBar *toolBar)
{
    return QStringLiteral("Toolbar ") + toolBar->objectName();
}

// The settings menu entry listing the toolbars, as a client of its own so that it merges into
// whichever settings menu the window's description has.
class ToolBarMenuClient : public VXmlGuiClient
{
public:
    ToolBarMenuClient()
        : m_menu(new VActionMenu(QCoreApplication::translate("VXmlGuiWindow", "Toolbars Shown"), nullptr))
    {
        actionCollection()->addAction(QStringLiteral("options_show_toolbar"), m_menu);
        setXML(QStringLiteral("<gui><MenuBar><Menu name=\"settings\"><text>%1</text>"
                              "<Action name=\"options_show_toolbar\" append=\"StandardToolBarMenuHandler\"/>"
                              "</Menu></MenuBar></gui>")
                   .arg(QCoreApplication::translate("VXmlGuiWindow", "&Settings").toHtmlEscaped()));
    }

    void showToolBars(const QList<VToolBar *> &toolBars)
    {
        m_menu->menu()->clear();
        for (VToolBar *toolBar : toolBars) {
            m_menu->addAction(toolBar->toggleViewAction());
        }
        m_menu->setEnabled(!toolBars.isEmpty());
    }

private:
    VActionMenu *m_menu;
};

// Returns the state file that keeps the session `sessionId`'s windows.
VSharedConfig::Ptr sessionConfig(const QString &sessionId)
{
    return VSharedConfig::openStateConfig(QStringLiteral("session/") + QCoreApplication::applicationName() + u'_' + sessionId);
}

} // namespace

VXmlGuiWindow::VXmlGuiWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_factory(std::make_unique<VXmlGuiFactory>(this))
    , m_autoSaveTimer(new QTimer(this))
{
    // Several changes in a row (a drag, a resize) make one save.
    m_autoSaveTimer->setSingleShot(true);
    m_autoSaveTimer->setInterval(500);
    connect(m_autoSaveTimer, &QTimer::timeout, this, &VXmlGuiWindow::saveAutoSaveSettings);
    connect(m_factory.get(), &VXmlGuiFactory::guiRebuilt, this, [this] {
        updateToolBarMenu();
        watchToolBars();
    });

    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager &manager) {
        const VSharedConfig::Ptr config = sessionConfig(manager.sessionId());
        VConfigGroup group = config->group(objectName().isEmpty() ? QStringLiteral("MainWindow") : objectName());
        group.deleteGroup();
        saveProperties(group);
        config->sync();
    });
    if (qApp->isSessionRestored()) {
        // Only once the derived window is complete can its own readProperties run.
        QTimer::singleShot(0, this, [this] {
            const VSharedConfig::Ptr config = sessionConfig(qApp->sessionId());
            readProperties(config->group(objectName().isEmpty() ? QStringLiteral("MainWindow") : objectName()));
        });
    }
}

VXmlGuiWindow::~VXmlGuiWindow()
{
    // The factory goes first, so that the clients destroyed after it (this window's own
    // client part, plugins among the children) find no factory to rebuild.
    m_factory.reset();
}

VXmlGuiFactory *VXmlGuiWindow::guiFactory() const
{
    return m_factory.get();
}

VToolBar *VXmlGuiWindow::toolBar(const QString &name) const
{
    for (VToolBar *toolBar : m_factory->toolBars()) {
        if (toolBar->objectName() == name) {
            return toolBar;
        }
    }
    return nullptr;
}

QList<VToolBar *> VXmlGuiWindow::toolBars() const
{
    return m_factory->toolBars();
}

void VXmlGuiWindow::setStandardToolBarMenuEnabled(bool enabled)
{
    if (enabled == isStandardToolBarMenuEnabled()) {
        return;
    }
    // The menu's client is the window's private helper, not one of its child clients: it
    // follows the window's own GUI into the factory.
    if (enabled) {
        m_toolBarMenuClient = std::make_unique<ToolBarMenuClient>();
        if (m_factory->clients().contains(this)) {
            m_factory->addClient(m_toolBarMenuClient.get());
        }
        updateToolBarMenu();
    } else {
        m_factory->removeClient(m_toolBarMenuClient.get());
        m_toolBarMenuClient.reset();
    }
}

bool VXmlGuiWindow::isStandardToolBarMenuEnabled() const
{
    return m_toolBarMenuClient != nullptr;
}

void VXmlGuiWindow::createGUI(VXmlGuiClient *mergedClient)
{
    // A merged client that was destroyed meanwhile has already left the factory.
    if (m_mergedClient && m_factory->clients().contains(m_mergedClient)) {
        m_factory->removeClient(m_mergedClient);
    }
    m_mergedClient = mergedClient;
    m_factory->addClient(this);
    if (m_toolBarMenuClient) {
        m_factory->addClient(m_toolBarMenuClient.get());
    }
    if (mergedClient) {
        m_factory->addClient(mergedClient);
    }
}

void VXmlGuiWindow::applyMainWindowSettings(const VConfigGroup &group)
{
    const int width = group.readEntry(widthKey, -1);
    const int height = group.readEntry(heightKey, -1);
    if (width > 0 && height > 0) {
        resize(width, height);
    }
    // A place on no screen any more (a screen that went, another arrangement) is left to the
    // window system; so is any place where it decides itself (Wayland ignores it).
    if (group.hasKey(xKey) && group.hasKey(yKey)) {
        const QPoint position(group.readEntry(xKey, 0), group.readEntry(yKey, 0));
        if (QGuiApplication::screenAt(position)) {
            move(position);
        }
    }
    if (group.hasKey(menuBarKey)) {
        menuBar()->setVisible(group.readEntry(menuBarKey, QString()) != u"Disabled");
    }
    const QMetaEnum styles = QMetaEnum::fromType<Qt::ToolButtonStyle>();
    for (VToolBar *toolBar : toolBars()) {
        const VConfigGroup toolBarGroup = group.group(toolBarGroupName(toolBar));
        bool known = false;
        const int style = styles.keyToValue(toolBarGroup.readEntry(toolButtonStyleKey, QString()).toLatin1().constData(), &known);
        if (known) {
            toolBar->setToolButtonStyle(Qt::ToolButtonStyle(style));
        }
        const int iconSize = toolBarGroup.readEntry(iconSizeKey, 0);
        if (iconSize > 0) {
            toolBar->setIconSize(QSize(iconSize, iconSize));
        }
    }
    if (group.hasKey(stateKey)) {
        restoreState(QByteArray::fromBase64(group.readEntry(stateKey, QByteArray())));
    }
}

void VXmlGuiWindow::saveMainWindowSettings(VConfigGroup &group)
{
    // Base64 keeps the binary state on one line of the text file.
    group.writeEntry(stateKey, saveState().toBase64());
    group.writeEntry(menuBarKey, menuBar()->isHidden() ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
    const QMetaEnum styles = QMetaEnum::fromType<Qt::ToolButtonStyle>();
    for (VToolBar *toolBar : toolBars()) {
        VConfigGroup toolBarGroup = group.group(toolBarGroupName(toolBar));
        toolBarGroup.writeEntry(toolButtonStyleKey, QString::fromLatin1(styles.valueToKey(toolBar->toolButtonStyle())));
        toolBarGroup.writeEntry(iconSizeKey, toolBar->iconSize().width());
    }
}

void VXmlGuiWindow::setAutoSaveSettings(const QString &groupName, bool saveWindowSize)
{
    setAutoSaveSettings(VSharedConfig::openConfig()->group(groupName), saveWindowSize);
}

void VXmlGuiWindow::setAutoSaveSettings(const VConfigGroup &group, bool saveWindowSize)
{
    m_autoSaveGroup = std::make_unique<VConfigGroup>(group);
    m_autoSaveWindowSize = saveWindowSize;
}

void VXmlGuiWindow::resetAutoSaveSettings()
{
    m_autoSaveGroup.reset();
    m_autoSaveTimer->stop();
}

bool VXmlGuiWindow::autoSaveSettings() const
{
    return m_autoSaveGroup != nullptr;
}

std::optional<VConfigGroup> VXmlGuiWindow::autoSaveGroup() const
{
    if (!m_autoSaveGroup) {
        return std::nullopt;
    }
    return *m_autoSaveGroup;
}

bool VXmlGuiWindow::queryClose()
{
    return true;
}

void VXmlGuiWindow::saveProperties(VConfigGroup &)
{
}

void VXmlGuiWindow::readProperties(const VConfigGroup &)
{
}

void VXmlGuiWindow::closeEvent(QCloseEvent *event)
{
    if (!queryClose()) {
        event->ignore();
        return;
    }
    saveAutoSaveSettings();
    QMainWindow::closeEvent(event);
}

void VXmlGuiWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_autoSaveGroup) {
        m_autoSaveTimer->start();
    }
}

void VXmlGuiWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (m_autoSaveGroup) {
        m_autoSaveTimer->start();
    }
}

void VXmlGuiWindow::saveAutoSaveSettings()
{
    m_autoSaveTimer->stop();
    if (!m_autoSaveGroup) {
        return;
    }
    saveMainWindowSettings(*m_autoSaveGroup);
    if (m_autoSaveWindowSize) {
        m_autoSaveGroup->writeEntry(widthKey, width());
        m_autoSaveGroup->writeEntry(heightKey, height());
        m_autoSaveGroup->writeEntry(xKey, x());
        m_autoSaveGroup->writeEntry(yKey, y());
    }
    m_autoSaveGroup->config()->sync();
}

void VXmlGuiWindow::updateToolBarMenu()
{
    if (m_toolBarMenuClient) {
        static_cast<ToolBarMenuClient *>(m_toolBarMenuClient.get())->showToolBars(toolBars());
    }
}

void VXmlGuiWindow::watchToolBars()
{
    for (VToolBar *toolBar : toolBars()) {
        const auto startTimer = qOverload<>(&QTimer::start);
        connect(toolBar, &QToolBar::visibilityChanged, m_autoSaveTimer, startTimer, Qt::UniqueConnection);
        connect(toolBar, &QToolBar::topLevelChanged, m_autoSaveTimer, startTimer, Qt::UniqueConnection);
        connect(toolBar, &QToolBar::iconSizeChanged, m_autoSaveTimer, startTimer, Qt::UniqueConnection);
        connect(toolBar, &QToolBar::toolButtonStyleChanged, m_autoSaveTimer, startTimer, Qt::UniqueConnection);
    }
}
