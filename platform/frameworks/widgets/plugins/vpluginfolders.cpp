/*
 * Puts the program's own plugin folder into Qt's library paths when the application object is
 * made. The start-up hook gathers the current list and Qt's plugin folder, withProgramFolder()
 * works out the new list, and the hook sets it only if it differs.
 */
#include "vpluginfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

// Folders compare by what they are, not by how they are written ("/usr/lib/../lib/").
QString canonical(const QString &folder)
{
    // The result is empty for a path that does not exist, which is why callers test for that
    // before comparing.
    return QFileInfo(folder).canonicalFilePath();
}

void addProgramPluginFolder()
{
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    const QStringList updated = VPluginFolders::withProgramFolder(libraryPaths, VPluginFolders::programPluginFolder(),
                                                                  QLibraryInfo::path(QLibraryInfo::PluginsPath));
    if (updated != libraryPaths) {
        QCoreApplication::setLibraryPaths(updated);
    }
}

} // namespace

namespace VPluginFolders {

QStringList withProgramFolder(const QStringList &libraryPaths, const QString &folder, const QString &qtPluginFolder)
{
    const QString added = canonical(folder);
    if (added.isEmpty() || !QFileInfo(added).isDir()) {
        return libraryPaths;
    }
    const QString qtFolder = canonical(qtPluginFolder);
    qsizetype position = libraryPaths.size();
    for (qsizetype index = 0; index < libraryPaths.size(); ++index) {
        const QString listed = canonical(libraryPaths.at(index));
        if (listed == added) {
            return libraryPaths;
        }
        // Only the first match sets the position, and the loop runs on because the folder may be
        // listed further along. With paths /a and /qt, the position drops from 2 to 1, giving /a,
        // the added folder, /qt.
        if (!qtFolder.isEmpty() && listed == qtFolder && position == libraryPaths.size()) {
            position = index;
        }
    }
    QStringList updated = libraryPaths;
    updated.insert(position, added);
    return updated;
}

QString programPluginFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" VPLUGINS_PROGRAM_PLUGIN_FOLDER));
}

}

Q_COREAPP_STARTUP_FUNCTION(addProgramPluginFolder)
