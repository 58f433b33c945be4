#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A help text as QCommandLineParser::helpText() lays it out, taken apart again: for programs
// that pass their own help on to tools (a manual page, shell completion), so that those say
// exactly what the help says. The headings are matched in the language Qt writes them in.
struct VCommandLineHelp {
    // One line of the lists of options or arguments, its wrapped description joined again.
    struct Entry {
        // As the help shows them: "-b, --base <directory>", or an argument's name.
        QString names;
        QString description;

        // Returns the option's names with their dashes ("-b", "--base").
        QStringList optionWords() const;
        // Returns the name of the option's value ("directory"); empty when it takes none.
        QString valueName() const;
    };

    // What the usage line says after the program's name.
    QString synopsis;
    // The lines between the usage line and the first list, joined by line breaks.
    QString description;
    QList<Entry> options;
    QList<Entry> arguments;

    // Returns `helpText` taken apart; `program` is the name the usage line starts with (the
    // program's first argument, as Qt writes it there).
    static VCommandLineHelp parse(const QString &helpText, const QString &program);
};
