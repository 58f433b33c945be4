/*
 * Reads a help text line by line, with two pieces of state deciding what a line means:
 * `inDescription`, set by the usage line, and `list`, set by a heading to the list that entries go
 * to. parse() keeps an entry's names as one string; optionWords() and valueName() take that string
 * apart on demand.
 */
#include "vcommandlinehelp.h"

#include <QCommandLineParser>

namespace {

// The indent of each entry of the lists; deeper lines continue the entry's description.
const QLatin1String entryIndent("  ");
// What separates an entry's names from its description: the names never hold two spaces.
const QLatin1String columnGap("  ");

// Returns the text that the usage line starts with before the program's name.
QString usagePrefix()
{
    // Filling the placeholder with nothing leaves the bare prefix, "Usage: " in English, in
    // whatever language Qt's translation supplies.
    return QCommandLineParser::tr("Usage: %1").arg(QString());
}

}

QStringList VCommandLineHelp::Entry::optionWords() const
{
    // Qt joins the names with ", " and puts the value name after the last one.
    QString words = names;
    // "-b, --base <directory>" is cut to "-b, --base" before the split, so the value name does not
    // end up in the last word.
    const qsizetype value = words.indexOf(QLatin1String(" <"));
    if (value >= 0) {
        words.truncate(value);
    }
    return words.split(QLatin1String(", "), Qt::SkipEmptyParts);
}

QString VCommandLineHelp::Entry::valueName() const
{
    const qsizetype open = names.indexOf(QLatin1String(" <"));
    if (open < 0 || !names.endsWith(QLatin1Char('>'))) {
        return QString();
    }
    // The 3 covers " <" and ">". For "-b, --base <directory>" the size is 22 and `open` is 10, so
    // 9 characters from position 12 are taken: "directory".
    return names.mid(open + 2, names.size() - open - 3);
}

VCommandLineHelp VCommandLineHelp::parse(const QString &helpText, const QString &program)
{
    VCommandLineHelp help;
    const QString optionsHeading = QCommandLineParser::tr("Options:");
    const QString argumentsHeading = QCommandLineParser::tr("Arguments:");
    // Null outside the lists; otherwise it points into `help`.
    QList<Entry> *list = nullptr;
    bool inDescription = false;
    QStringList description;

    for (const QString &line : helpText.split(QLatin1Char('\n'))) {
        if (line.startsWith(usagePrefix()) && help.synopsis.isEmpty() && list == nullptr) {
            QString synopsis = line.mid(usagePrefix().size());
            if (synopsis.startsWith(program)) {
                synopsis.remove(0, program.size());
            }
            help.synopsis = synopsis.trimmed();
            inDescription = true;
        } else if (line == optionsHeading) {
            list = &help.options;
            inDescription = false;
        } else if (line == argumentsHeading) {
            list = &help.arguments;
            inDescription = false;
        } else if (inDescription) {
            if (line.isEmpty()) {
                inDescription = false;
            } else {
                description.append(line);
            }
        } else if (list != nullptr && line.startsWith(entryIndent) && line.size() > entryIndent.size()) {
            // Exactly two leading spaces begin an entry; a third marks a continuation line.
            if (line.at(entryIndent.size()) != QLatin1Char(' ')) {
                // In "  -v, --verbose  Says more" the search starts at 2 and finds the gap at 15,
                // so the names are the 13 characters between. Without a gap the whole rest is
                // names, and the description can still come from the lines below.
                const qsizetype gap = line.indexOf(columnGap, entryIndent.size());
                Entry entry;
                entry.names = line.mid(entryIndent.size(), gap < 0 ? -1 : gap - entryIndent.size());
                entry.description = gap < 0 ? QString() : line.mid(gap).trimmed();
                list->append(entry);
            } else if (!list->isEmpty()) {
                QString &text = list->last().description;
                text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
            }
        } else if (line.isEmpty()) {
            // An empty line closes the list, so indented text after it is not taken for entries
            // until another heading.
            list = nullptr;
        }
    }
    help.description = description.join(QLatin1Char('\n'));
    return help;
}
