#pragma once

#include "childrun.h"
#include "workspace.h"

#include <QString>

namespace Bench {

// The programs the benchmarks run, by absolute path.
namespace Programs {
// The built corvaneclient.
QString corvaneClient();
// The built seeding program (see seedstore.cpp).
QString seedStore();
// The built minimal Qt program that runs one query on the store (see minimalquery.cpp).
QString minimalQuery();
// The plain streaming copy of the inbox through the exchange format's XML.
QString xmlStreamCopy();
// The sqlite3 shell on the system PATH, or an empty string when it is not installed.
QString sqliteShell();
// What to tell a user when sqliteShell() is not installed.
QString sqliteMissing();
}

// corvaneclient with `arguments`, in `workspace`.
Command clientCommand(const Workspace &workspace, const QStringList &arguments);
// The sqlite3 shell running `statements` on the store of `workspace`, stopping at the first
// that fails.
Command sqliteCommand(const Workspace &workspace, const QString &statements);

}
