// The plugin metadata reader: plugin files found in the library paths, which anyone may put
// there, are read without being loaded.

#include "fuzzsupport.h"

#include <vpluginmetadata.h>

#include <QDir>

using namespace Qt::StringLiterals;

namespace {
const QString pluginNamespace = u"fuzzplugins"_s;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    QDir(FuzzSupport::temporaryFolder()).mkpath(pluginNamespace);
    QCoreApplication::setLibraryPaths({FuzzSupport::temporaryFolder()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A new name for each input: Qt keeps what it read of a library file by its name for as
    // long as anything refers to it.
    static quint64 inputNumber = 0;
    const QString fileName = FuzzSupport::temporaryFolder() + u'/' + pluginNamespace + u"/libplugin%1.so"_s.arg(inputNumber++);
    FuzzSupport::writeFile(fileName, FuzzSupport::bytes(data, size));
    const QList<VPluginMetaData> plugins = VPluginMetaData::findPlugins(pluginNamespace);
    for (const VPluginMetaData &plugin : plugins) {
        FuzzSupport::require(plugin.isValid(), "a plugin found is valid");
        plugin.pluginId();
        plugin.name();
        plugin.description();
        plugin.iconName();
        plugin.isEnabledByDefault();
        plugin.value(u"X-Velmora-Weight"_s);
        plugin.rawData();
    }
    QFile::remove(fileName);
    return 0;
}
