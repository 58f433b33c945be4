#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// Returns the absolute path of a file of the build or the sources that the build passed as a
// path relative to the running program's folder (see cmake/BuiltPaths.cmake). Works before
// the application object exists, as in a test's initMain().
inline QString builtPath(const char *relativeToProgram)
{
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(programFolder + QLatin1Char('/') + QString::fromUtf8(relativeToProgram));
}
