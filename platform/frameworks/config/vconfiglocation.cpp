#include "vconfiglocation_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace VConfigInternal {

namespace {

// Qt 6.4 knows no generic state location, so the XDG rule is applied here: the variable when
// it holds an absolute path, else the default below the home folder.
QString stateFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(fromEnvironment)) {
        return fromEnvironment;
    }
    return QDir::homePath() + QLatin1String("/.local/state");
}

QString folder(VConfig::Location location)
{
    switch (location) {
    case VConfig::Location::State:
        return stateFolder();
    case VConfig::Location::Config:
        break;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

QString applicationFileName(VConfig::Location location)
{
    const QLatin1String suffix = location == VConfig::Location::State ? QLatin1String("staterc") : QLatin1String("rc");
    return QCoreApplication::applicationName() + suffix;
}

QString resolveFilePath(const QString &name, VConfig::Location location)
{
    return QDir::cleanPath(QDir(folder(location)).absoluteFilePath(name));
}

}
