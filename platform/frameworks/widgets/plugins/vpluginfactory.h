#pragma once

#include "vpluginmetadata.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantList>

// The interface id that plugin factories declare in Q_PLUGIN_METADATA.
#define VPluginFactory_iid "org.zuq.VPluginFactory"

// The root object of a plugin library: it creates the objects the library offers.
//
// A plugin library defines one subclass that overrides create() and declares
//     Q_PLUGIN_METADATA(IID VPluginFactory_iid FILE "metadata.json")
// The host never names that subclass; it calls instantiatePlugin<T>() with a metadata entry
// found by VPluginMetaData::findPlugins().
//
// The frameworks a plugin library shares with its host (this library, the interface classes
// on it) are shared libraries, so that each class exists once in the process: the plugin's
// objects are of the host's classes to qobject_cast, whatever the host exports.
class VPluginFactory : public QObject
{
    Q_OBJECT
public:
    // The outcome of instantiatePlugin(): the new object, or null and a text saying why.
    template<typename T>
    struct Result {
        T *plugin = nullptr;
        QString errorText;

        explicit operator bool() const { return plugin != nullptr; }
    };

    explicit VPluginFactory(QObject *parent = nullptr);
    ~VPluginFactory() override;

    // Returns a new object of the class named iface (or of a subclass of it) with the given
    // parent, built with args; returns null when the library offers no such object.
    virtual QObject *create(const char *iface, QObject *parent, const QVariantList &args) = 0;

    // Loads the plugin's library and creates its object of type T, with parent and args.
    // Fails with an error text when the library cannot be loaded, its root object is no
    // VPluginFactory, or it offers no T. The library stays loaded for the process's life.
    template<typename T>
    static Result<T> instantiatePlugin(const VPluginMetaData &metaData,
                                       QObject *parent = nullptr,
                                       const QVariantList &args = {})
    {
        Result<T> result;
        VPluginFactory *factory = loadFactory(metaData, &result.errorText);
        if (!factory) {
            return result;
        }
        const char *iface = T::staticMetaObject.className();
        QObject *object = factory->create(iface, parent, args);
        result.plugin = qobject_cast<T *>(object);
        if (!result.plugin) {
            // A factory that ignores iface may hand back something else; it is no use here.
            delete object;
            result.errorText = noObjectText(metaData, iface);
        }
        return result;
    }

protected:
    // True when metaObject describes the class named iface or one derived from it.
    static bool providesInterface(const QMetaObject &metaObject, const char *iface);

    // The metadata entry that the object create() is making was asked for by. Several
    // entries can name one library, so the factory learns it anew before each create().
    VPluginMetaData metaData() const;

private:
    static VPluginFactory *loadFactory(const VPluginMetaData &metaData, QString *errorText);
    static QString noObjectText(const VPluginMetaData &metaData, const char *iface);

    VPluginMetaData m_metaData;
};
