/*
 * Looks a theme up by its folder name: it goes through the generic data folders in order, takes
 * the first one that holds the description file, and reads the theme's name from there. Nothing is
 * cached, so a theme installed later is found by the next call.
 */
#include "thememanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using namespace Themara;

ThemeManager::ThemeManager(const QString &themeType,
                           const QString &defaultDesktopFileName,
                           VActionCollection *actionCollection,
                           const QString &path,
                           const QString &configFileName,
                           QObject *parent)
    : QObject(parent)
    , m_descriptionFileName(defaultDesktopFileName)
    , m_path(path)
{
    Q_UNUSED(themeType)
    Q_UNUSED(actionCollection)
    Q_UNUSED(configFileName)
}

Theme ThemeManager::theme(const QString &name) const
{
    // A name is one folder; anything else could reach outside the theme folders.
    if (name.isEmpty() || name == "."_L1 || name == ".."_L1 || name.contains(QLatin1Char('/')) || m_descriptionFileName.isEmpty()) {
        return Theme();
    }
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dataFolder : dataFolders) {
        // With the data folder "/usr/share", the path "a/themes" and the name "default" this gives
        // "/usr/share/a/themes/default". cleanPath() also folds the double slash that an empty
        // path leaves.
        const QString folder = QDir::cleanPath(dataFolder + QLatin1Char('/') + m_path + QLatin1Char('/') + name);
        const QString descriptionFile = folder + QLatin1Char('/') + m_descriptionFileName;
        if (!QFileInfo(descriptionFile).isFile()) {
            continue;
        }
        VConfig description(descriptionFile, VConfig::SimpleConfig);
        return Theme(folder, description.group(u"Theme"_s).readEntry(u"Name"_s, name));
    }
    return Theme();
}
