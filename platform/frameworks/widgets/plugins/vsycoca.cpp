/*
 * Remembers whether any of Qt's library paths is a folder that can be listed. The first self()
 * call constructs the one instance, which takes the answer; isAvailable() returns that answer
 * until ensureCacheValid() runs again.
 */
#include "vsycoca.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

VSycoca::VSycoca()
{
    ensureCacheValid();
}

VSycoca *VSycoca::self()
{
    static VSycoca cache;
    return &cache;
}

bool VSycoca::isAvailable()
{
    return self()->m_available;
}

bool VSycoca::ensureCacheValid()
{
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    m_available = std::any_of(libraryPaths.cbegin(), libraryPaths.cend(), [](const QString &path) {
        const QFileInfo info(path);
        // Listing a folder needs both read and search permission.
        return info.isDir() && info.isReadable() && info.isExecutable();
    });
    return m_available;
}
