#pragma once

#include <QStringList>

// Shell-style handling of command lines.
namespace VShell {

enum Option {
    NoOptions = 0,
    // Refuse command lines that a POSIX shell would not take as plain words: pipes,
    // redirections, command separators, substitutions, globbing and comments.
    AbortOnMeta = 1,
};
Q_DECLARE_FLAGS(Options, Option)

enum Errors {
    NoError = 0,
    // An unterminated quote or a backslash at the end of the line.
    BadQuoting,
    // A meta character outside quotes (or one that expands inside double quotes) under AbortOnMeta.
    FoundMeta,
};

// Splits `command` into words as a POSIX shell does: blanks separate words; single quotes
// keep everything literally; double quotes keep everything but a backslash before $, `, ",
// \ or a line break; an unquoted backslash keeps the next character (a backslash-newline
// pair disappears). On error, returns an empty list and sets `*error` if given.
QStringList splitArgs(const QString &command, Options flags = NoOptions, Errors *error = nullptr);

}

Q_DECLARE_OPERATORS_FOR_FLAGS(VShell::Options)
