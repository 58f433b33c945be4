#pragma once

// The test plugins this folder builds, as the plugin tests look them up.

#include "builtpath.h"

#include <vpluginmetadata.h>

#include <QCoreApplication>
#include <QString>

namespace BuiltPlugins {

inline const QString pluginNamespace = QStringLiteral(TEST_PLUGIN_NAMESPACE);

// Returns the metadata of the built test plugin `id`, searching only the test plugin folder
// (the caller restores the library paths), or an invalid entry when there is none.
inline VPluginMetaData builtEntry(const QString &id)
{
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH)});
    const QList<VPluginMetaData> all = VPluginMetaData::findPlugins(pluginNamespace);
    for (const VPluginMetaData &entry : all) {
        if (entry.pluginId() == id) {
            return entry;
        }
    }
    return {};
}

}
