/*
 * Holds what the shell knows about one plugin and creates its part on demand. part() calls
 * createPart() only while there is no part, then either reports the new part to the window or
 * leaves the reason for the failure in the window's error text. Subclasses change the behaviour by
 * overriding createPart() and the hooks, whose bodies here are neutral defaults.
 */
#include "plugin.h"

#include <vlocalizedstring.h>
#include <vpart.h>
#include <vpluginmetadata.h>

#include <QAction>

namespace VelmoraInterface {

namespace {

const QString partNamespace = QStringLiteral("pim6/parts");

} // namespace

Plugin::Plugin(Core *core)
    : QObject(core)
    , m_core(core)
{
}

Plugin::~Plugin() = default;

Core *Plugin::core() const
{
    return m_core;
}

void Plugin::setIdentifier(const QString &identifier)
{
    m_identifier = identifier;
}

QString Plugin::identifier() const
{
    return m_identifier;
}

void Plugin::setTitle(const QString &title)
{
    m_title = title;
}

QString Plugin::title() const
{
    return m_title;
}

void Plugin::setIcon(const QString &icon)
{
    m_icon = icon;
}

QString Plugin::icon() const
{
    return m_icon;
}

void Plugin::setPartLibraryName(const QByteArray &name)
{
    m_partLibraryName = name;
}

QByteArray Plugin::partLibraryName() const
{
    return m_partLibraryName;
}

void Plugin::setExecutableName(const QString &name)
{
    m_executableName = name;
}

QString Plugin::executableName() const
{
    return m_executableName;
}

VParts::Part *Plugin::part()
{
    // The guarded pointer is null again once the part was deleted elsewhere; the next call then
    // creates and reports a new one.
    if (m_part) {
        return m_part;
    }
    const VPluginFactory::Result<VParts::Part> created = createPart();
    if (!created) {
        // A failure without a text of its own still gets a message, so a null result comes with a
        // reason. A later success does not clear it.
        core()->m_lastErrorMessage = created.errorText.isEmpty()
            ? i18nc("@info", "The plugin %1 did not create a part.", m_identifier)
            : created.errorText;
        return nullptr;
    }
    // Stored before the report, so that a call of part() from within partLoaded() returns this
    // part instead of creating a second one.
    m_part = created.plugin;
    core()->partLoaded(this, m_part);
    return m_part;
}

QList<QAction *> Plugin::newActions() const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : m_newActions) {
        // Null once the action was deleted. Its entry stays in m_newActions and is skipped on each
        // call.
        if (action) {
            actions.append(action);
        }
    }
    return actions;
}

void Plugin::insertNewAction(QAction *action)
{
    m_newActions.append(action);
}

bool Plugin::disabled() const
{
    return m_disabled;
}

void Plugin::setDisabled(bool disabled)
{
    m_disabled = disabled;
}

void Plugin::setShowInSideBar(bool show)
{
    m_showInSideBar = show;
}

void Plugin::aboutToSelect()
{
}

bool Plugin::runsStandalone() const
{
    return false;
}

void Plugin::raiseStandalone()
{
}

void Plugin::reloadConfig()
{
}

bool Plugin::showsInSideBar() const
{
    return m_showInSideBar;
}

bool Plugin::canClose() const
{
    return true;
}

int Plugin::sortWeight() const
{
    return 0;
}

bool Plugin::acceptsDrop(const QMimeData *) const
{
    return false;
}

void Plugin::handleDrop(QDropEvent *)
{
}

void Plugin::restoreSession(const VConfigGroup &)
{
}

void Plugin::saveSession(VConfigGroup &)
{
}

void Plugin::shortcutsUpdated()
{
}

VPluginFactory::Result<VParts::Part> Plugin::createPart()
{
    // Checked first, so that a plugin without a library name gets its own message instead of a
    // failed search for an empty id.
    if (m_partLibraryName.isEmpty()) {
        return {nullptr, i18nc("@info", "The plugin %1 names no part library.", m_identifier)};
    }
    const QString libraryName = QString::fromUtf8(m_partLibraryName);
    const QList<VPluginMetaData> found =
        VPluginMetaData::findPlugins(partNamespace, [&libraryName](const VPluginMetaData &entry) {
            return entry.pluginId() == libraryName;
        });
    if (found.isEmpty()) {
        return {nullptr,
                i18nc("@info", "The part library %1 was not found in the plugin folders (%2).", libraryName, partNamespace)};
    }
    // Several libraries may carry the same id; the first one found is used.
    return VPluginFactory::instantiatePlugin<VParts::Part>(found.first(), this);
}

} // namespace VelmoraInterface
