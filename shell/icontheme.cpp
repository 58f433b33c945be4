/*
 * Settles which icon theme the application uses: the desktop's own, else a fallback found on disk,
 * else the base theme. useChosenTheme() feeds the choice from QIcon's current state and sets the
 * result only when it differs.
 */
#include "icontheme.h"

#include <QFileInfo>
#include <QIcon>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Velmora::IconTheme {

namespace {

const auto baseTheme = u"hicolor"_s;
// Debian's default freedesktop theme (the package adwaita-icon-theme): it has the standard
// action icons that the window and its plugins name.
const QStringList fallbackThemes{u"Adwaita"_s};

bool isInstalled(const QString &theme, const QStringList &searchPaths)
{
    return std::any_of(searchPaths.cbegin(), searchPaths.cend(), [&theme](const QString &path) {
        // A theme counts as installed once one search path holds its index.theme; a folder of
        // loose icons does not.
        return QFileInfo::exists(path + u'/' + theme + u"/index.theme"_s);
    });
}

}

QString chosenTheme(const QString &desktopTheme, const QStringList &searchPaths)
{
    if (!desktopTheme.isEmpty() && desktopTheme != baseTheme) {
        return desktopTheme;
    }
    for (const QString &theme : fallbackThemes) {
        if (isInstalled(theme, searchPaths)) {
            return theme;
        }
    }
    return baseTheme;
}

void useChosenTheme()
{
    const QString theme = chosenTheme(QIcon::themeName(), QIcon::themeSearchPaths());
    if (theme != QIcon::themeName()) {
        QIcon::setThemeName(theme);
    }
}

}
