#include "vsharedconfig.h"

#include "vconfiglocation_p.h"

#include <QHash>

VSharedConfig::VSharedConfig(const QString &fileName, OpenFlags mode, Location location)
    : VConfig(fileName, mode, location)
{
}

VSharedConfig::Ptr VSharedConfig::openConfig(const QString &fileName, OpenFlags mode, Location location)
{
    // Per thread, because a VConfig is not meant to be used from two threads at once. The
    // cache holds no ownership: a file nobody holds any more is closed (and synced).
    thread_local QHash<QString, std::weak_ptr<VSharedConfig>> openFiles;

    const QString name = fileName.isEmpty() ? VConfigInternal::applicationFileName(location) : fileName;
    const QString path = VConfigInternal::resolveFilePath(name, location);
    if (Ptr open = openFiles.value(path).lock()) {
        return open;
    }
    Ptr opened(new VSharedConfig(name, mode, location));
    openFiles.insert(path, opened);
    return opened;
}

VSharedConfig::Ptr VSharedConfig::openStateConfig(const QString &fileName)
{
    return openConfig(fileName, FullConfig, Location::State);
}
