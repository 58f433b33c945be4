#include "vpluginfactory.h"

#include <QPluginLoader>

#include <cstring>

VPluginFactory::VPluginFactory(QObject *parent)
    : QObject(parent)
{
}

VPluginFactory::~VPluginFactory() = default;

bool VPluginFactory::providesInterface(const QMetaObject &metaObject, const char *iface)
{
    for (const QMetaObject *meta = &metaObject; meta; meta = meta->superClass()) {
        if (std::strcmp(meta->className(), iface) == 0) {
            return true;
        }
    }
    return false;
}

VPluginFactory *VPluginFactory::loadFactory(const VPluginMetaData &metaData, QString *errorText)
{
    if (!metaData.isValid()) {
        *errorText = tr("No plugin library given: the plugin metadata is empty.");
        return nullptr;
    }
    // Loaders of the same file share the library and its root object, and destroying a
    // loader does not unload, so the objects a factory created stay valid.
    QPluginLoader loader(metaData.fileName());
    QObject *root = loader.instance();
    if (!root) {
        // Qt's own text does not always name the file (not for a missing one, for example).
        *errorText = tr("Cannot load the plugin %1: %2")
                         .arg(metaData.fileName(), loader.errorString());
        return nullptr;
    }
    auto *factory = qobject_cast<VPluginFactory *>(root);
    if (!factory) {
        *errorText = tr("The plugin %1 has no plugin factory as its root object.")
                         .arg(metaData.fileName());
        return nullptr;
    }
    factory->m_metaData = metaData;
    return factory;
}

VPluginMetaData VPluginFactory::metaData() const
{
    return m_metaData;
}

QString VPluginFactory::noObjectText(const VPluginMetaData &metaData, const char *iface)
{
    return tr("The plugin %1 does not provide an object of type %2.")
        .arg(metaData.fileName(), QLatin1String(iface));
}
