/*
 * Prepends the program's own data folder to XDG_DATA_DIRS in the process environment, which child
 * processes normally inherit.
 */
#include "vdatafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace VDataFolders {

QString withFolderFirst(const QString &dataDirs, const QString &folder)
{
    // What an unset or empty variable means: the freedesktop base-directory default.
    const QString listed = dataDirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : dataDirs;
    const QString cleaned = QDir::cleanPath(folder);
    if (!QFileInfo(cleaned).isDir()) {
        return dataDirs;
    }
    // Both sides are cleaned, so "/opt/app/share/" matches "/opt/app/share". Only the text is
    // compared; symbolic links are not resolved.
    for (const QString &entry : listed.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::cleanPath(entry) == cleaned) {
            return dataDirs;
        }
    }
    // Uses `listed` so that an empty variable keeps the defaults:
    // "/opt/app/share:/usr/local/share:/usr/share".
    return cleaned + u':' + listed;
}

QString programDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
}

}

namespace {

void addProgramDataFolder()
{
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    const QString updated = VDataFolders::withFolderFirst(dataDirs, VDataFolders::programDataFolder());
    if (updated != dataDirs) {
        qputenv("XDG_DATA_DIRS", QFile::encodeName(updated));
    }
}

}

// Qt calls this while constructing the application object, which applicationDirPath() needs.
Q_COREAPP_STARTUP_FUNCTION(addProgramDataFolder)
