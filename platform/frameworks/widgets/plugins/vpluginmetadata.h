#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

// The description of one plugin, read from the JSON metadata that a Qt plugin carries.
//
// Plugins live in `<library path>/<namespace>/` for each of Qt's library paths
// (QCoreApplication::libraryPaths(), which includes the folders of QT_PLUGIN_PATH). Reading
// the metadata never loads the plugin's library: a broken plugin can still be listed, and
// listing many plugins costs no library loads. VPluginFactory creates a plugin's objects.
//
// The keys of the metadata object that this class interprets are "Id", "Name", "Description"
// (each of these two also as "Name[de]" and so on, in a language of its own), "Icon" and
// "EnabledByDefault"; every other key is the caller's, read with value() or rawData().
class VPluginMetaData
{
public:
    using Filter = std::function<bool(const VPluginMetaData &)>;

    // An invalid entry with no file and no metadata.
    VPluginMetaData() = default;

    // Returns the plugins of a namespace, in discovery order: library paths in Qt's order,
    // and within each folder the files sorted by name. Files that are not Qt plugins with
    // metadata are skipped. Entries the filter rejects are dropped first; of the remaining
    // entries with the same plugin id, only the first is kept.
    static QList<VPluginMetaData> findPlugins(const QString &pluginNamespace,
                                              const Filter &filter = {});

    // True for entries read from a plugin file.
    bool isValid() const;

    // The "Id" string, or the file's base name when the metadata gives none.
    QString pluginId() const;
    // The "Name" string, in the user's language when the metadata has one ("Name[de]"); empty
    // when absent.
    QString name() const;
    // The "Description" string, a sentence saying what the plugin does, in the user's language
    // as the name is; empty when absent.
    QString description() const;
    // The "Icon" string, an icon-theme name; empty when absent.
    QString iconName() const;
    // The absolute path of the plugin's library.
    QString fileName() const;
    // The boolean "EnabledByDefault"; false when absent or not a boolean.
    bool isEnabledByDefault() const;

    // Returns the string stored under key, or defaultValue when the key is absent or does not
    // hold a string.
    QString value(const QString &key, const QString &defaultValue = QString()) const;

    // The whole metadata object, for keys of other types.
    QJsonObject rawData() const;

private:
    VPluginMetaData(const QString &fileName, const QJsonObject &metaData);

    // Returns value(key + "[language]") for the first of the default locale's languages that
    // has one, or value(key).
    QString localizedValue(const QString &key) const;

    QString m_fileName;
    QJsonObject m_metaData;
};
