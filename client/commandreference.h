#pragma once

#include <QString>

// What the program says about its own commands to tools rather than to readers, built from
// the help texts that `help` prints, so that the tools cannot say otherwise: the manual page,
// and the words that shell completion offers. main reaches them through hidden options.
namespace CommandReference {

// Returns the program's manual page in roff: `topLevelHelp` is the help of the program's own
// options and `helpEpilogue` what follows it, then one subsection per registered command
// with its description, usage, options and arguments.
QString manualPage(const QString &topLevelHelp, const QString &helpEpilogue);

// Returns the registered commands' names, one per line.
QString commandNames();

// Returns the options of the command that `word` selects, as the command line accepts it
// (its name or an unambiguous abbreviation): one name with its dashes per line, followed by
// a space and the value's name for an option that takes a value. Returns an empty string when
// `word` selects no single command.
QString optionWords(const QString &word);

}
