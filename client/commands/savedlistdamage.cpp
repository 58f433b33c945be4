/*
 * Turns the damage found in a saved list into messages for the user. An empty list gets a single
 * message; otherwise the first unreadable lines are named with their number and reason, and the
 * rest are only counted. A list without damage yields no messages, so it is for the caller to find
 * out first whether the list is whole.
 */
#include "savedlistdamage.h"

#include <vlocalizedstring.h>

namespace SavedListDamage {

namespace {

// Enough to see what is wrong; a binary file has more lines than anyone reads.
constexpr qsizetype linesNamed = 10;

QString reason(SavedLists::Problem problem)
{
    switch (problem) {
    case SavedLists::Problem::NotText:
        return i18nc("@info:shell reason a line of a saved list cannot be read", "it is not UTF-8 text");
    case SavedLists::Problem::NotAnEntry:
        return i18nc("@info:shell reason a line of a saved list cannot be read", "it is not an entry of the list");
    case SavedLists::Problem::IdOutOfRange:
        return i18nc("@info:shell reason a line of a saved list cannot be read", "its ID is out of range");
    case SavedLists::Problem::BrokenEncoding:
        return i18nc("@info:shell reason a line of a saved list cannot be read", "its percent-encoding is broken");
    case SavedLists::Problem::ReadFailed:
        return i18nc("@info:shell reason a line of a saved list cannot be read", "the file cannot be read from there on");
    }
    // Reached only for a value that is none of the enumerators: each of them returns from its
    // case.
    return QString();
}

}

QStringList messages(const QString &path, bool empty, const QList<SavedLists::UnreadableLine> &unreadableLines)
{
    if (empty) {
        return {i18nc("@info:shell", "The saved list '%1' is empty", path)};
    }
    QStringList messages;
    // first() must not be asked for more lines than there are, hence the minimum. With 3
    // unreadable lines all 3 are named; with 14 the first 10 are, and the message below counts 4
    // more.
    for (const SavedLists::UnreadableLine &line : unreadableLines.first(std::min(linesNamed, unreadableLines.size()))) {
        messages.append(i18nc("@info:shell %1 is a line number, %3 the reason", "Line %1 of '%2' cannot be read: %3", line.number, path, reason(line.problem)));
    }
    if (unreadableLines.size() > linesNamed) {
        messages.append(i18ncp("@info:shell", "%1 more line of '%2' cannot be read", "%1 more lines of '%2' cannot be read", unreadableLines.size() - linesNamed, path));
    }
    return messages;
}

}
