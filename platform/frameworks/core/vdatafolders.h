#pragma once

#include <QString>

// Where a program finds the data it ships (GUI description files, colour schemes, themes,
// catalogues, MIME definitions): in "<program folder>/../share", beside the libraries in
// "../lib". An installed program has its data there under any prefix, and a program of the
// build tree has the build's own "share" folder, laid out as an installed one.
//
// Every program that links this library puts that folder before the generic data folders of
// XDG_DATA_DIRS when its application object is made, so that QStandardPaths, and with it
// QMimeDatabase, finds the program's own data first (after the user's own, XDG_DATA_HOME),
// with no environment set by hand.
namespace VDataFolders {

// Returns `dataDirs` (a value of XDG_DATA_DIRS; empty meaning its default) with `folder`
// first. A folder that is listed already keeps its place; a folder that does not exist
// leaves the list as it is.
QString withFolderFirst(const QString &dataDirs, const QString &folder);

// "<program folder>/../share", cleaned.
QString programDataFolder();

}
