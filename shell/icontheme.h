#pragma once

#include "velmoraprivate_export.h"

#include <QString>
#include <QStringList>

namespace Velmora::IconTheme {

// Returns the icon theme the window shows its icons from: `desktopTheme`, the theme the
// desktop session chose, when there is one; otherwise the first freedesktop theme the shell
// falls back on that is installed in one of `searchPaths`; otherwise "hicolor", the theme
// every theme builds on, where the shell and its plugins put their own icons. Qt names
// "hicolor" or nothing when no desktop session chose a theme.
VELMORAPRIVATE_EXPORT QString chosenTheme(const QString &desktopTheme, const QStringList &searchPaths);

// Makes the application use the chosen theme (from Qt's current theme and search paths).
VELMORAPRIVATE_EXPORT void useChosenTheme();

}
