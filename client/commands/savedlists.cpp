#include "savedlists.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace SavedLists {

namespace {

const QLatin1String fieldSeparator("  ");

// Returns `bytes` as text, or nothing when they are not UTF-8, also when they end inside a
// character. A byte order mark is kept as the character it is: only the one at the start of a
// list is no part of its first line.
std::optional<QString> utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// Reads the lines of `device` into a list's contents: `take` (contents, line, encoded) adds
// the entry of one line that is not blank, given whether the list encodes names, or returns
// why it cannot.
template<typename Entries, typename Take>
Contents<Entries> readLines(QIODevice *device, Take take)
{
    Contents<Entries> contents;
    bool encoded = false;
    qint64 number = 0;
    while (!device->atEnd()) {
        QByteArray bytes = device->readLine();
        ++number;
        // Every line has a byte, so nothing read before the end is a failure of the device.
        if (bytes.isEmpty() && !device->atEnd()) {
            contents.unreadableLines.append({number, Problem::ReadFailed});
            break;
        }
        if (bytes.endsWith('\n')) {
            bytes.chop(1);
        }
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        // Editors may start a UTF-8 file with a byte order mark.
        if (number == 1 && bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
        }
        const std::optional<QString> text = utf8Text(bytes);
        std::optional<Problem> problem;
        if (!text) {
            problem = Problem::NotText;
        } else if (number == 1 && *text == QLatin1String(formatLine)) {
            encoded = true;
        } else if (!text->trimmed().isEmpty()) {
            problem = take(contents, *text, encoded);
        }
        if (problem) {
            contents.unreadableLines.append({number, *problem});
        }
    }
    contents.empty = number == 0;
    return contents;
}

// Returns the percent-decoded `encoded`, or nothing when a "%" is not followed by two hex
// digits: such a field was not written by a backup, and Qt's decoder would turn it into
// made-up bytes.
std::optional<QByteArray> percentDecoded(QStringView encoded)
{
    static const QRegularExpression malformedEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (malformedEscape.match(encoded).hasMatch()) {
        return std::nullopt;
    }
    return QByteArray::fromPercentEncoding(encoded.toUtf8());
}

// Returns a name as the list holds it: `field` itself in a list written before names were
// encoded, decoded in one written since; nothing when it cannot be decoded.
std::optional<QString> decodedName(QStringView field, bool encoded)
{
    if (!encoded) {
        return field.toString();
    }
    const std::optional<QByteArray> bytes = percentDecoded(field);
    return bytes ? utf8Text(*bytes) : std::nullopt;
}

// Returns `digits` as a collection ID, which the store keeps as a signed 64-bit number, or
// nothing when they do not fit one.
std::optional<quint64> collectionId(QStringView digits)
{
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    return ok ? std::optional<quint64>(quint64(id)) : std::nullopt;
}

bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return character.unicode() <= 0xff;
    });
}

bool keptAsWritten(char32_t character, bool atAnEnd)
{
    if (character == U' ') {
        return !atAnEnd;
    }
    return character != U'%' && QChar::isPrint(character) && !QChar::isSpace(character);
}

}

QString encodeName(const QString &name)
{
    QString encoded;
    encoded.reserve(name.size());
    const QStringView whole(name);
    for (qsizetype n = 0; n < whole.size();) {
        // A character is one UTF-16 unit or a surrogate pair; a lone surrogate stands for the
        // replacement character, as in any conversion of the name.
        qsizetype length = 1;
        char32_t character = whole.at(n).unicode();
        if (whole.at(n).isHighSurrogate() && n + 1 < whole.size() && whole.at(n + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(whole.at(n), whole.at(n + 1));
            length = 2;
        } else if (whole.at(n).isSurrogate()) {
            character = QChar::ReplacementCharacter;
        }
        const QStringView text = character == QChar::ReplacementCharacter && whole.at(n).isSurrogate() ? QStringView(u"\uFFFD") : whole.mid(n, length);
        // Every character that is not kept is outside the unreserved characters of URLs,
        // which Qt's encoder leaves alone.
        if (keptAsWritten(character, n == 0 || n + length == whole.size())) {
            encoded += text;
        } else {
            encoded += QString::fromLatin1(text.toUtf8().toPercentEncoding());
        }
        n += length;
    }
    return encoded;
}

QString folderLine(qint64 id, const QString &path)
{
    // An ID longer than its column is kept whole; the separator always follows.
    return QString::number(id).leftJustified(15) + fieldSeparator + encodeName(path);
}

Contents<Folders> readFolders(QIODevice *device)
{
    static const QRegularExpression lineExpression(QStringLiteral("^(\\d+)\\s+(.+)$"));
    return readLines<Folders>(device, [](Contents<Folders> &contents, const QString &line, bool encoded) -> std::optional<Problem> {
        // Not trimmed before names were encoded: a path may end in blanks. An encoded one
        // never does.
        const QRegularExpressionMatch match = lineExpression.match(encoded ? line.trimmed() : line);
        if (!match.hasMatch()) {
            return Problem::NotAnEntry;
        }
        const std::optional<quint64> id = collectionId(match.capturedView(1));
        if (!id) {
            return Problem::IdOutOfRange;
        }
        const std::optional<QString> path = decodedName(match.capturedView(2), encoded);
        if (!path) {
            return Problem::BrokenEncoding;
        }
        contents.entries.insert(*id, *path);
        return std::nullopt;
    });
}

Contents<Attributes> readAttributes(QIODevice *device)
{
    static const QRegularExpression lineExpression(QStringLiteral("^(\\d+)\\s+(\\S+)\\s+(.+)$"));
    // A value that was empty when it was saved leaves nothing but the padding after the type;
    // without the padding the line was cut short.
    static const QRegularExpression emptyValueExpression(QStringLiteral("^\\s*(\\d+)\\s+(\\S+)\\s+$"));
    return readLines<Attributes>(device, [](Contents<Attributes> &contents, const QString &line, bool) -> std::optional<Problem> {
        QRegularExpressionMatch match = lineExpression.match(line.trimmed());
        if (!match.hasMatch()) {
            match = emptyValueExpression.match(line);
        }
        const QStringView type = match.capturedView(2);
        const bool isPath = type == QLatin1String(Attributes::pathType);
        if (!match.hasMatch() || (isPath && !match.hasCaptured(3)) || !isLatin1(type)) {
            return Problem::NotAnEntry;
        }
        const std::optional<quint64> id = collectionId(match.capturedView(1));
        if (!id) {
            return Problem::IdOutOfRange;
        }
        const std::optional<QByteArray> value = percentDecoded(match.capturedView(3));
        if (!value) {
            return Problem::BrokenEncoding;
        }
        if (!isPath) {
            contents.entries.values.insert({*id, type.toLatin1()}, *value);
            return std::nullopt;
        }
        const std::optional<QString> path = utf8Text(*value);
        if (!path) {
            return Problem::BrokenEncoding;
        }
        contents.entries.paths.insert(*id, *path);
        return std::nullopt;
    });
}

QString tagLine(qint64 id, const QString &url, const QString &name)
{
    // The name runs to the end of the line: no padding after it.
    return QString::number(id).leftJustified(8) + fieldSeparator + url.leftJustified(20) + fieldSeparator + encodeName(name);
}

Contents<Tags> readTags(QIODevice *device)
{
    static const QRegularExpression lineExpression(QStringLiteral("^(\\d+)\\s+(\\S+)\\s+(.+)$"));
    return readLines<Tags>(device, [](Contents<Tags> &contents, const QString &line, bool encoded) -> std::optional<Problem> {
        const QRegularExpressionMatch match = lineExpression.match(line.trimmed());
        if (!match.hasMatch()) {
            return Problem::NotAnEntry;
        }
        // Tag IDs start at 1, and the command takes them as 32-bit numbers.
        bool ok = false;
        const quint32 id = match.capturedView(1).toUInt(&ok);
        if (!ok || id == 0) {
            return Problem::IdOutOfRange;
        }
        const std::optional<QString> name = decodedName(match.capturedView(3), encoded);
        if (!name) {
            return Problem::BrokenEncoding;
        }
        contents.entries.insert(id, *name);
        return std::nullopt;
    });
}

}
