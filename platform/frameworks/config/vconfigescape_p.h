#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// How names and values are written in a configuration file line. A value is kept in memory
// as the escaped text of its line, so that it can be decoded as whatever type a reader asks
// for (a list, a string, bytes) and copied between groups without losing its structure.
//
// Escapes: \\ \n \t \r, \s for a space (used at the edges, which the parser trims), \xHH for
// a byte, and a backslash before one of , ; = [ ] $ # for that character. A backslash before
// anything else stands for itself.
namespace VConfigInternal {

// Strips spaces and tabs (only those: other white space is content) from both ends.
QStringView trimBlanks(QStringView text);

// Returns true when the character at `position` follows an odd number of backslashes.
bool isEscaped(QStringView text, qsizetype position);

// Returns the bytes that escaped `text` stands for (UTF-8 for everything not escaped).
QByteArray unescape(QStringView text);
QString unescapeToString(QStringView text);

// Returns the items of an escaped list value: split at every unescaped comma, each item
// unescaped. An empty value is the empty list.
QStringList unescapeList(QStringView text);

QString escapeValue(const QString &value);
QString escapeBytes(const QByteArray &value);
// Commas inside items are escaped so that items may hold any text. A list of one empty item
// cannot be told from the empty list.
QString escapeList(const QStringList &items);

// Keys also escape "=", a leading "#" or "[" (which would make the line a comment or a group
// header) and "[" before "$" (which would read as an option marker such as "[$i]").
QString escapeKey(const QString &key);
// Group names also escape "]" and a leading "$" (which would read as an option marker).
QString escapeGroupName(const QString &name);

}
