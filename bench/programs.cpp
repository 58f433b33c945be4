/*
 * Names the executables to run and builds ready commands for two of them. The built programs'
 * paths are fixed at compile time through macros, while the sqlite3 shell is searched for on each
 * call.
 */
#include "programs.h"

#include <QStandardPaths>

namespace Bench {

namespace Programs {

QString corvaneClient()
{
    return QStringLiteral(CORVANECLIENT_BINARY);
}

QString seedStore()
{
    return QStringLiteral(SEEDSTORE_BINARY);
}

QString minimalQuery()
{
    return QStringLiteral(MINIMALQUERY_BINARY);
}

QString xmlStreamCopy()
{
    return QStringLiteral(XMLSTREAMCOPY_BINARY);
}

QString sqliteShell()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

QString sqliteMissing()
{
    return QStringLiteral("the sqlite3 shell is not installed; scripts/dev installs it");
}

}

Command clientCommand(const Workspace &workspace, const QStringList &arguments)
{
    return Command{Programs::corvaneClient(), arguments, workspace.environment()};
}

Command sqliteCommand(const Workspace &workspace, const QString &statements)
{
    // The program is empty when the shell is not installed, so check sqliteShell() before running
    // this command.
    return Command{Programs::sqliteShell(), {QStringLiteral("-batch"), QStringLiteral("-bail"), workspace.storeFile(), statements}, workspace.environment()};
}

}
