#pragma once

#include "velmoraprivate_export.h"

// Complete, so that the signals' argument type is the one their receivers register.
#include <plugin.h>
#include <vpluginmetadata.h>

#include <QList>
#include <QObject>
#include <QString>

class VConfigGroup;

namespace VParts {
class Part;
}

namespace Velmora {

// The lifecycle of the suite's plugins, apart from any window: which plugins exist (the
// metadata of the interface version the shell speaks), which of them the settings enable,
// loading and unloading them, and creating the part of each. The window shows what this
// reports: it adds a loaded plugin to its side pane, menus and actions and takes it out again
// when told that it goes.
//
// Plugins are created with the core as their parent, as the plugin factory requires; the host
// deletes them when it is destroyed or unloads them, so the core must outlive the host.
class VELMORAPRIVATE_EXPORT PluginHost : public QObject
{
    Q_OBJECT

public:
    // The namespace the plugins are looked for in, and the one interface version they must
    // declare.
    static const QString pluginNamespace;
    static constexpr int supportedPluginVersion = 11;

    explicit PluginHost(VelmoraInterface::Core *core, QObject *parent = nullptr);
    // Deletes the plugins still loaded, without reporting their unloading.
    ~PluginHost() override;

    // Looks for the plugins once more and returns how many offer the supported version;
    // the loaded plugins stay loaded.
    qsizetype discover();
    // The discovered plugins, in discovery order.
    QList<VPluginMetaData> metaData() const;

    // Whether the settings enable the plugin: its "<id>Enabled" entry in group "Plugins" of the
    // shell's settings, by default what its metadata says.
    static bool isEnabled(const VPluginMetaData &metaData);

    // Loads each enabled plugin that is not loaded yet and asks those already loaded to read
    // their settings again. Reports each new plugin with pluginLoaded, lowest weight first,
    // and returns them in that order. A plugin that cannot be created is skipped with a
    // warning in the log.
    QList<VelmoraInterface::Plugin *> loadEnabled();
    // Unloads every loaded plugin that the settings disable now.
    void unloadDisabled();
    // Reports the loaded plugin `identifier` with aboutToUnload, forgets it and deletes it from
    // the event loop, so that it can still be asked about meanwhile. Returns false when no
    // plugin of that identifier is loaded.
    bool unload(const QString &identifier);

    // The loaded plugins, lowest weight first.
    QList<VelmoraInterface::Plugin *> plugins() const;
    // The loaded plugin of the identifier, or null.
    VelmoraInterface::Plugin *plugin(const QString &identifier) const;
    // The loaded plugins whose metadata asks that their part be made at start, in loading order.
    QList<VelmoraInterface::Plugin *> preloadPlugins() const;

    // Returns the plugin's part, creating it on first use. A part that cannot be created
    // disables the plugin (its side-pane entry greys out) and gives null, with the reason in
    // `error` when given.
    static VParts::Part *part(VelmoraInterface::Plugin *plugin, QString *error = nullptr);

    // True orders a plugin before another one with a higher weight.
    static bool weightLessThan(const VelmoraInterface::Plugin *left, const VelmoraInterface::Plugin *right);

Q_SIGNALS:
    // A plugin was created and set up from its metadata.
    void pluginLoaded(VelmoraInterface::Plugin *plugin);
    // A plugin is about to be forgotten; it still exists and is still listed.
    void aboutToUnload(VelmoraInterface::Plugin *plugin);

private:
    VelmoraInterface::Plugin *create(const VPluginMetaData &metaData);

    VelmoraInterface::Core *const m_core;
    QList<VPluginMetaData> m_metaData;
    QList<VelmoraInterface::Plugin *> m_plugins;
    QList<VelmoraInterface::Plugin *> m_preload;
};

}
