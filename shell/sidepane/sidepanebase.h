#pragma once

#include "velmoraprivate_export.h"

// Complete, so that the signals' argument type is the one their receivers register.
#include <plugin.h>

#include <QWidget>

namespace VelmoraInterface {
class Core;
}

namespace Velmora {

// The column at the left of the main window that lists the plugins. The window fills it with
// updatePlugins(), tells it which plugin is current with showCurrentPlugin(), and selects the
// plugin that pluginSelected() names.
class VELMORAPRIVATE_EXPORT SidePaneBase : public QWidget
{
    Q_OBJECT

public:
    SidePaneBase(VelmoraInterface::Core *core, QWidget *parent);
    ~SidePaneBase() override;

    // Makes the entry of the plugin whose identifier is given the current one; an identifier
    // that names no entry changes nothing.
    virtual void showCurrentPlugin(const QString &pluginIdentifier) = 0;

    VelmoraInterface::Core *core() const;

Q_SIGNALS:
    // The user chose a plugin in the pane.
    void pluginSelected(VelmoraInterface::Plugin *plugin);

public Q_SLOTS:
    // Rebuilds the entries from the core's loaded plugins.
    virtual void updatePlugins() = 0;

private:
    VelmoraInterface::Core *const m_core;
};

} // namespace Velmora
