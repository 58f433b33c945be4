#pragma once

#include <QString>
#include <QStringList>

// Where a program finds the plugins installed with it: in the plugin folder of its own
// installation, at the same place relative to the program's folder as under the prefix it
// was built for ("../lib/<triplet>/qt6/plugins" where Qt is laid out as on Debian), so that
// an installation under any prefix finds its own plugins with no QT_PLUGIN_PATH set.
//
// Every program that links this library adds that folder to Qt's library paths when its
// application object is made: after the folders of QT_PLUGIN_PATH, which a user sets on
// purpose, and before Qt's own plugin folder, so that the plugins of the program's own
// installation win over other copies installed with Qt.
namespace VPluginFolders {

// Returns `libraryPaths` with `folder` inserted before `qtPluginFolder`, or at the end when
// that is not among them. A folder that is listed already, or that does not exist, leaves the
// list as it is.
QStringList withProgramFolder(const QStringList &libraryPaths, const QString &folder, const QString &qtPluginFolder);

// The installed plugin folder relative to the program's folder, made absolute and cleaned.
QString programPluginFolder();

}
