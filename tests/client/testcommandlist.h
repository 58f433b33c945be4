#pragma once

#include <QString>

// The command list of the test build as "help" prints it. In the shell the shell itself is
// left out and an empty line closes the list.
inline QString testBuildCommandList(bool inShell)
{
    QString list = QStringLiteral(
        "\n"
        "Available commands are:\n"
        "  alive     Show how many of these commands exist\n"
        "  finish    Finish with a given status\n"
        "  guard     Run a guarded destructive operation\n"
        "  noop      Do nothing\n"
        "  noopx     Do nothing either\n"
        "  repeat    Repeat texts\n"
        "  report    Report a message at every level\n"
        "  savepath  Show a saved-state file path\n");
    if (inShell) {
        return list + QLatin1Char('\n');
    }
    return list + QLatin1String("  shell     Enter commands in an interactive shell\n");
}
