#pragma once

class QString;

// Diagnostics on standard error, in a fixed form that names the program and the level, so
// that standard output stays clean for results. Each call writes whole lines and flushes.
namespace Reporter {
// "<application> (<level>): <message>"
void error(const QString &message);
void warning(const QString &message);
void notice(const QString &message);
void success(const QString &message);
void info(const QString &message);
// "** <message>"
void progress(const QString &message);
// An empty line, then the message: advice the user has to act on.
void instruction(const QString &message);
// Reports `message` as an error, then ends the program with status 1: at once when the event
// loop has not started yet, otherwise by asking the event loop to end with code 1 and returning.
// In the interactive shell it only reports: the shell goes on with the next line.
void fatal(const QString &message);
}
