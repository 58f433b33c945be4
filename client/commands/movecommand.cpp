/*
 * Runs the steps of CopyCommand as a move, which the true passed to its constructor selects, but
 * only after start() has found that dangerous operations are allowed.
 */
#include "movecommand.h"

#include "commandregistry.h"

#include <vlocalizedstring.h>

namespace {
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("move"),
                                                         vli18nc("info:shell", "Move collections or items into a new collection"),
                                                         &makeCommand<MoveCommand>);
}

MoveCommand::MoveCommand(QObject *parent)
    : CopyCommand(true, parent)
{
}

MoveCommand::~MoveCommand() = default;

QString MoveCommand::name() const
{
    return QStringLiteral("move");
}

void MoveCommand::start()
{
    // A dry run needs the permission too: the user is rehearsing a destructive command.
    if (!dangerousAllowed()) {
        // Returning here keeps CopyCommand::start() from running, so no step is begun.
        Q_EMIT finished(Failed);
        return;
    }
    CopyCommand::start();
}
