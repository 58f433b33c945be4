/*
 * Converts names and values between their plain form and the escaped form they have in a
 * configuration file. On the way out, the escape functions pass characters through
 * appendEscapedChar, adding the escapes their own context needs, and text that the parser will
 * trim ends in protectEdges. On the way in, blanks are trimmed and separators found while the text
 * is still escaped, and unescape runs last; in the other order an escaped comma or "=" would look
 * like a real separator.
 */
#include "vconfigescape_p.h"

namespace VConfigInternal {

namespace {

// Narrower than QChar::isSpace(): a carriage return or a no-break space at the edge of a value is
// content and survives trimming.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Returns -1 for anything but a hex digit, so unescape() tests both digits before combining them.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The characters that a backslash turns into themselves.
bool isEscapedPunctuation(char c)
{
    return c == '\\' || c == ',' || c == ';' || c == '=' || c == '[' || c == ']' || c == '$' || c == '#';
}

// Writes exactly two digits, so `byte` must be below 0x100: 0x1b becomes \x1b.
void appendHexEscape(QString &out, uint byte)
{
    static const char digits[] = "0123456789abcdef";
    out += QLatin1String("\\x");
    out += QLatin1Char(digits[(byte >> 4) & 0xf]);
    out += QLatin1Char(digits[byte & 0xf]);
}

// Appends `c` escaped as every kind of text needs it: the line structure (line breaks),
// the escape character itself and the other control characters, which editors mangle.
void appendEscapedChar(QString &out, QChar c)
{
    switch (c.unicode()) {
    case '\\':
        out += QLatin1String("\\\\");
        return;
    case '\n':
        out += QLatin1String("\\n");
        return;
    case '\t':
        out += QLatin1String("\\t");
        return;
    case '\r':
        out += QLatin1String("\\r");
        return;
    default:
        // These codes are a single byte in UTF-8, so the byte that unescape() makes from \xHH is
        // the same character again.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            appendHexEscape(out, c.unicode());
        } else {
            out += c;
        }
    }
}

// The parser trims spaces around keys and values, so spaces at either edge are written as \s.
QString protectEdges(const QString &escaped)
{
    const QString space = QStringLiteral("\\s");
    qsizetype leading = 0;
    while (leading < escaped.size() && escaped.at(leading) == QLatin1Char(' ')) {
        ++leading;
    }
    qsizetype trailing = 0;
    // Stopping at the leading run keeps text of spaces alone from being counted twice: two spaces
    // give leading 2, trailing 0 and "\s\s".
    while (trailing < escaped.size() - leading && escaped.at(escaped.size() - 1 - trailing) == QLatin1Char(' ')) {
        ++trailing;
    }
    if (leading == 0 && trailing == 0) {
        return escaped;
    }
    return space.repeated(leading) + escaped.mid(leading, escaped.size() - leading - trailing) + space.repeated(trailing);
}

QString escapeListItem(const QString &item)
{
    QString out;
    out.reserve(item.size());
    for (const QChar c : item) {
        if (c == QLatin1Char(',')) {
            out += QLatin1String("\\,");
        } else {
            appendEscapedChar(out, c);
        }
    }
    return out;
}

} // namespace

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// Backslashes pair up from the left, so only an odd run before `position` escapes it: in "\\[" the
// two form one literal backslash and the bracket counts as unescaped.
bool isEscaped(QStringView text, qsizetype position)
{
    qsizetype backslashes = 0;
    while (position - backslashes > 0 && text.at(position - backslashes - 1) == QLatin1Char('\\')) {
        ++backslashes;
    }
    return backslashes % 2 == 1;
}

QByteArray unescape(QStringView text)
{
    // Every escape is ASCII and no byte of a multi-byte UTF-8 sequence is, so working on the
    // UTF-8 bytes lets \xHH produce bytes that join with their neighbours.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A backslash at the very end has nothing to escape and stands for itself.
        if (c != '\\' || i + 1 == in.size()) {
            out += c;
            continue;
        }
        const char next = in.at(i + 1);
        if (next == 'n' || next == 't' || next == 'r' || next == 's') {
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : ' ';
            ++i;
        } else if (next == 'x' && i + 3 < in.size() && hexDigit(in.at(i + 2)) >= 0 && hexDigit(in.at(i + 3)) >= 0) {
            out += char(hexDigit(in.at(i + 2)) * 16 + hexDigit(in.at(i + 3)));
            i += 3;
        } else if (isEscapedPunctuation(next)) {
            out += next;
            ++i;
        } else {
            // An unknown or incomplete escape stays as written: only the backslash is copied here,
            // and the next round copies what follows, so "\q" and "\x4" come out unchanged.
            out += c;
        }
    }
    return out;
}

// Bytes that do not form valid UTF-8 become replacement characters here; binary values need
// unescape() itself.
QString unescapeToString(QStringView text)
{
    return QString::fromUtf8(unescape(text));
}

// Empty text is a list without items; otherwise there is one item more than there are unescaped
// commas, so "a," gives "a" and an empty string, and "a\,b,c" gives "a,b" and "c".
QStringList unescapeList(QStringView text)
{
    QStringList items;
    if (text.isEmpty()) {
        return items;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (text.at(i) == QLatin1Char(',')) {
            items.append(unescapeToString(text.sliced(start, i - start)));
            start = i + 1;
        }
    }
    items.append(unescapeToString(text.sliced(start)));
    return items;
}

QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        appendEscapedChar(out, c);
    }
    return protectEdges(out);
}

QString escapeBytes(const QByteArray &value)
{
    // Bytes need not be UTF-8 (saved window layouts are binary), so everything outside
    // printable ASCII is written as \xHH.
    QString out;
    out.reserve(value.size());
    for (const char byte : value) {
        const uchar b = uchar(byte);
        if (b >= 0x80) {
            appendHexEscape(out, b);
        } else {
            appendEscapedChar(out, QLatin1Char(byte));
        }
    }
    return protectEdges(out);
}

QString escapeList(const QStringList &items)
{
    QStringList escaped;
    escaped.reserve(items.size());
    for (const QString &item : items) {
        escaped.append(escapeListItem(item));
    }
    // Only the outer edges are protected, as unescapeList() does not trim around commas: the items
    // " a" and " b" become "\sa, b".
    return protectEdges(escaped.join(QLatin1Char(',')));
}

QString escapeKey(const QString &key)
{
    QString out;
    out.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        // Left bare, "[$" could be taken for the start of an option: the key "a[$i]" is written
        // "a\[$i]", which parseEntry() keeps as part of the name. A "#" or "[" matters only in
        // first place, where it would make the line a comment or a header.
        const bool startsOption = c == QLatin1Char('[') && i + 1 < key.size() && key.at(i + 1) == QLatin1Char('$');
        if (c == QLatin1Char('=') || startsOption || (i == 0 && (c == QLatin1Char('#') || c == QLatin1Char('[')))) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            appendEscapedChar(out, c);
        }
    }
    return protectEdges(out);
}

// Inside a header only "]" ends a name and only a leading "$" marks an option, so "[" can stay
// bare. Edge spaces need no \s, because parseHeader() does not trim between the brackets.
QString escapeGroupName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char(']') || (i == 0 && c == QLatin1Char('$'))) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            appendEscapedChar(out, c);
        }
    }
    return out;
}

}
