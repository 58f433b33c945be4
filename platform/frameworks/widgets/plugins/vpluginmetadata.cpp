#include "vpluginmetadata.h"

#include <vlocalizedstring.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>
#include <QSet>

namespace {

// Qt wraps the plugin's own JSON file in an object of its own; our keys sit under this one.
const QLatin1String pluginJsonKey("MetaData");

} // namespace

VPluginMetaData::VPluginMetaData(const QString &fileName, const QJsonObject &metaData)
    : m_fileName(fileName)
    , m_metaData(metaData)
{
}

QList<VPluginMetaData> VPluginMetaData::findPlugins(const QString &pluginNamespace,
                                                    const Filter &filter)
{
    QList<VPluginMetaData> found;
    QSet<QString> seenIds;
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    for (const QString &libraryPath : libraryPaths) {
        const QDir folder(libraryPath + QLatin1Char('/') + pluginNamespace);
        // QDir sorts by name, so the order does not depend on how the file system lists.
        const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            // Cheap test first: a README or data file beside the plugins is never opened.
            if (!QLibrary::isLibrary(file.fileName())) {
                continue;
            }
            // metaData() reads the plugin's metadata section from the file; it does not load
            // the library. A library that is no Qt plugin has none.
            const QJsonObject qtMetaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (qtMetaData.isEmpty()) {
                continue;
            }
            const VPluginMetaData entry(file.absoluteFilePath(),
                                        qtMetaData.value(pluginJsonKey).toObject());
            // Filtering before the duplicate check: a stale copy that the caller would reject
            // (say, one built for an older interface) must not hide a usable one further on.
            if (filter && !filter(entry)) {
                continue;
            }
            if (seenIds.contains(entry.pluginId())) {
                continue;
            }
            seenIds.insert(entry.pluginId());
            found.append(entry);
        }
    }
    return found;
}

bool VPluginMetaData::isValid() const
{
    return !m_fileName.isEmpty();
}

QString VPluginMetaData::pluginId() const
{
    const QString id = value(QStringLiteral("Id"));
    if (!id.isEmpty() || !isValid()) {
        return id;
    }
    return QFileInfo(m_fileName).completeBaseName();
}

QString VPluginMetaData::name() const
{
    return localizedValue(QStringLiteral("Name"));
}

QString VPluginMetaData::description() const
{
    return localizedValue(QStringLiteral("Description"));
}

QString VPluginMetaData::iconName() const
{
    return value(QStringLiteral("Icon"));
}

QString VPluginMetaData::fileName() const
{
    return m_fileName;
}

bool VPluginMetaData::isEnabledByDefault() const
{
    return m_metaData.value(QLatin1String("EnabledByDefault")).toBool(false);
}

QString VPluginMetaData::value(const QString &key, const QString &defaultValue) const
{
    const QJsonValue stored = m_metaData.value(key);
    return stored.isString() ? stored.toString() : defaultValue;
}

QString VPluginMetaData::localizedValue(const QString &key) const
{
    for (const QString &language : VLocalizedString::languages()) {
        const QString translated = value(key + u'[' + language + u']');
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return value(key);
}

QJsonObject VPluginMetaData::rawData() const
{
    return m_metaData;
}
