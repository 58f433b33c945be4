#pragma once

#include "theme.h"

#include <QObject>
#include <QString>

class VActionCollection;

namespace Themara {

// Finds page themes of one kind. A theme is a folder "<path>/<theme name>/" in a generic
// data folder ($XDG_DATA_HOME, then each of $XDG_DATA_DIRS) that holds the description file;
// the first such folder wins, so a user's copy replaces the one installed.
class ThemeManager : public QObject
{
    Q_OBJECT

public:
    // `themeType`, `actionCollection` and `configFileName` would name, offer and remember a
    // user's choice of theme; there is no such choice here, so they are accepted and not used.
    ThemeManager(const QString &themeType,
                 const QString &defaultDesktopFileName,
                 VActionCollection *actionCollection = nullptr,
                 const QString &path = QString(),
                 const QString &configFileName = QString(),
                 QObject *parent = nullptr);

    // Returns the theme in the folder `name`, invalid when there is none.
    Theme theme(const QString &name) const;

private:
    QString m_descriptionFileName;
    QString m_path;
};

}
