/*
 * Turns the plugin metadata found by the plugin lookup into live plugin objects and keeps them
 * until they are disabled or the host goes. discover() fills the metadata list that loadEnabled()
 * and unloadDisabled() walk, so it has to run first; before it, both find nothing to do. Settings
 * decide which entries become plugins, and signals announce each arrival and each single
 * unloading. Once loading is done, the preload list is a subset of the weight-sorted plugin list.
 */
#include "pluginhost.h"

#include "prefs.h"
#include "velmora_debug.h"

#include <core.h>
#include <plugin.h>
#include <vconfiggroup.h>
#include <vpart.h>
#include <vpluginfactory.h>
#include <vsycoca.h>

#include <QJsonObject>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Velmora {

// Set during static initialisation, so another source file's static initialiser must not read it:
// the order between the two is unspecified.
const QString PluginHost::pluginNamespace = u"pim6/velmora"_s;

PluginHost::PluginHost(VelmoraInterface::Core *core, QObject *parent)
    : QObject(parent)
    , m_core(core)
{
}

PluginHost::~PluginHost()
{
    // Both lists are emptied before the deletion, so that a plugin's destructor asking the host
    // meets no plugin that is already gone.
    m_preload.clear();
    const QList<VelmoraInterface::Plugin *> plugins = std::exchange(m_plugins, {});
    qDeleteAll(plugins);
}

qsizetype PluginHost::discover()
{
    if (!VSycoca::isAvailable()) {
        qCDebug(VELMORA_LOG) << "Trying to create vsycoca...";
        VSycoca::self()->ensureCacheValid();
        if (!VSycoca::isAvailable()) {
            qFatal("VSycoca unavailable. Velmora will be unable to find plugins.");
        }
    }
    m_metaData = VPluginMetaData::findPlugins(pluginNamespace, [](const VPluginMetaData &metaData) {
        // A missing or non-integer entry counts as 0 and is refused, and so is a version written
        // as the string "11".
        return metaData.rawData().value(u"X-ZUQ-VelmoraPluginVersion"_s).toInt(0) == supportedPluginVersion;
    });
    return m_metaData.size();
}

QList<VPluginMetaData> PluginHost::metaData() const
{
    return m_metaData;
}

bool PluginHost::isEnabled(const VPluginMetaData &metaData)
{
    // A plugin with the id "notes" is switched by the entry "notesEnabled".
    return Prefs::self()->config()->group(u"Plugins"_s).readEntry(metaData.pluginId() + u"Enabled"_s, metaData.isEnabledByDefault());
}

QList<VelmoraInterface::Plugin *> PluginHost::loadEnabled()
{
    QList<VelmoraInterface::Plugin *> loaded;
    for (const VPluginMetaData &metaData : std::as_const(m_metaData)) {
        if (!isEnabled(metaData)) {
            continue;
        }
        if (VelmoraInterface::Plugin *present = plugin(metaData.pluginId())) {
            present->reloadConfig();
            continue;
        }
        if (VelmoraInterface::Plugin *created = create(metaData)) {
            loaded.append(created);
        }
    }
    // Sorted only now because the weight is asked of the created object. Weights 300, 100, 200 are
    // reported as 100, 200, 300; equal weights keep discovery order.
    std::stable_sort(loaded.begin(), loaded.end(), weightLessThan);
    for (VelmoraInterface::Plugin *plugin : std::as_const(loaded)) {
        // Listed before the signal, so that a receiver can already find the plugin by its
        // identifier. Later plugins of the same batch are not listed yet.
        m_plugins.append(plugin);
        Q_EMIT pluginLoaded(plugin);
    }
    // New plugins were appended behind the older ones: 100, 300 plus a new 200 becomes 100, 200,
    // 300 only here, after the signals.
    std::stable_sort(m_plugins.begin(), m_plugins.end(), weightLessThan);
    return loaded;
}

VelmoraInterface::Plugin *PluginHost::create(const VPluginMetaData &metaData)
{
    qCDebug(VELMORA_LOG) << "Loading Plugin:" << metaData.name();
    const auto result = VPluginFactory::instantiatePlugin<VelmoraInterface::Plugin>(metaData, m_core);
    if (!result) {
        qCWarning(VELMORA_LOG) << "Error loading plugin" << metaData.fileName() << result.errorText;
        return nullptr;
    }
    VelmoraInterface::Plugin *plugin = result.plugin;
    // loadEnabled() and unload() find the plugin by this identifier, so it has to equal the
    // metadata's id.
    plugin->setIdentifier(metaData.pluginId());
    plugin->setTitle(metaData.name());
    plugin->setIcon(metaData.iconName());

    const QString libraryName = metaData.value(u"X-ZUQ-VelmoraPartLibraryName"_s);
    const QJsonObject rawData = metaData.rawData();
    if (rawData.value(u"X-ZUQ-VelmoraPartLoadOnStart"_s).toBool(false)) {
        m_preload.append(plugin);
    }
    plugin->setShowInSideBar(rawData.value(u"X-ZUQ-VelmoraPluginHasPart"_s).toBool(true));
    qCDebug(VELMORA_LOG) << "LIBNAMEPART:" << libraryName;
    plugin->setPartLibraryName(libraryName.toUtf8());
    plugin->setExecutableName(metaData.value(u"X-ZUQ-VelmoraPartExecutableName"_s));
    return plugin;
}

void PluginHost::unloadDisabled()
{
    for (const VPluginMetaData &metaData : std::as_const(m_metaData)) {
        if (!isEnabled(metaData)) {
            // For a disabled plugin that was not loaded this merely logs and returns false. The
            // loop stays valid because unloading leaves the metadata list alone.
            unload(metaData.pluginId());
        }
    }
}

bool PluginHost::unload(const QString &identifier)
{
    VelmoraInterface::Plugin *found = plugin(identifier);
    if (!found) {
        qCDebug(VELMORA_LOG) << "Plugin not found" << identifier;
        return false;
    }
    Q_EMIT aboutToUnload(found);
    // Dropped at once although deletion waits, so a loadEnabled() in between creates a new plugin
    // instead of finding the dying one.
    m_plugins.removeOne(found);
    // The preload plugins are selected again whenever the settings are applied, which must
    // not meet a deleted one.
    m_preload.removeOne(found);
    found->deleteLater();
    return true;
}

QList<VelmoraInterface::Plugin *> PluginHost::plugins() const
{
    return m_plugins;
}

VelmoraInterface::Plugin *PluginHost::plugin(const QString &identifier) const
{
    const auto found = std::find_if(m_plugins.cbegin(), m_plugins.cend(), [&identifier](const VelmoraInterface::Plugin *candidate) {
        return candidate->identifier() == identifier;
    });
    return found == m_plugins.cend() ? nullptr : *found;
}

QList<VelmoraInterface::Plugin *> PluginHost::preloadPlugins() const
{
    return m_preload;
}

VParts::Part *PluginHost::part(VelmoraInterface::Plugin *plugin, QString *error)
{
    VParts::Part *part = plugin->part();
    if (!part) {
        // The plugin stays loaded and listed. On success `error` is left untouched, so callers
        // should test the returned pointer.
        plugin->setDisabled(true);
        if (error) {
            *error = plugin->core()->lastErrorMessage();
        }
    }
    return part;
}

bool PluginHost::weightLessThan(const VelmoraInterface::Plugin *left, const VelmoraInterface::Plugin *right)
{
    return left->sortWeight() < right->sortWeight();
}

}
