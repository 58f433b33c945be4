#pragma once

#include <QByteArray>
#include <QString>

// The directory a dump writes into, written without ever following a symbolic link found
// inside it: a link placed there (as a directory of the tree, or at a file or its ".partial"
// file) could otherwise make the dump write anywhere the user may write. The destination
// itself is taken by its canonical path, which has no links.
namespace DumpDestination {

// Returns whether `directory`, a path below the canonical destination `root`, is a
// directory with no symbolic link on the way to it from `root`.
bool hasDirectory(const QString &root, const QString &directory);

// Makes `directory`, a path below the canonical destination `root`, and every missing
// directory above it. Returns an empty string on success, otherwise the message that names
// the directory that could not be made and why (a symbolic link is in its place, say).
QString makeDirectory(const QString &root, const QString &directory);

// Writes `bytes` as the file `fileName`, a path below the canonical destination `root`,
// replacing whatever is there (a file, or a symbolic link, never what it points to). No
// cut-off file is ever left under the name, whether the disk is full or the dump is killed
// meanwhile: the bytes go to a file beside it that takes the name only when complete.
// Returns an empty string on success, otherwise why it failed.
QString writeFile(const QString &root, const QString &fileName, const QByteArray &bytes);

}
