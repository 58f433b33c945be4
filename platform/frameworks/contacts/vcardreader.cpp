#include "vcardreader.h"

#include <QStringDecoder>

namespace VContacts {

namespace {

// Returns the logical lines of `data`: split at LF (a CR before it dropped), folded lines
// joined. A quoted-printable value that ends in "=" goes on in the next physical line, which
// is not indented; those are joined when the property is read (see readProperty()).
QList<QByteArray> unfoldedLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) {
            end = data.size();
        }
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        start = end + 1;
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t'))) {
            lines.last().append(QByteArrayView(line).sliced(1));
        } else {
            lines.append(line);
        }
    }
    return lines;
}

// The position of the first `separator` in `line` from `from` on that is not inside double
// quotes, or -1.
qsizetype unquotedIndex(const QByteArray &line, char separator, qsizetype from = 0)
{
    bool quoted = false;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line.at(i) == '"') {
            quoted = !quoted;
        } else if (line.at(i) == separator && !quoted) {
            return i;
        }
    }
    return -1;
}

// Splits at unquoted `separator`s and removes the quotes around whole pieces.
QList<QByteArray> splitUnquoted(const QByteArray &text, char separator)
{
    QList<QByteArray> pieces;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = unquotedIndex(text, separator, start);
        QByteArray piece = text.mid(start, end < 0 ? -1 : end - start);
        if (piece.size() >= 2 && piece.startsWith('"') && piece.endsWith('"')) {
            piece = piece.mid(1, piece.size() - 2);
        }
        pieces.append(piece);
        if (end < 0) {
            return pieces;
        }
        start = end + 1;
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Decodes quoted-printable; an "=" not followed by two hex digits stays as it is.
QByteArray decodeQuotedPrintable(const QByteArray &encoded)
{
    QByteArray decoded;
    decoded.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '=' && i + 2 < encoded.size() && hexDigit(encoded.at(i + 1)) >= 0 && hexDigit(encoded.at(i + 2)) >= 0) {
            decoded.append(char(hexDigit(encoded.at(i + 1)) * 16 + hexDigit(encoded.at(i + 2))));
            i += 2;
        } else {
            decoded.append(c);
        }
    }
    return decoded;
}

// Text in `charset`, UTF-8 when it names none or one Qt does not know.
QString decodeText(const QByteArray &bytes, const QString &charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid()) {
            return decoder.decode(bytes);
        }
    }
    return QString::fromUtf8(bytes);
}

QString firstOr(const QStringList &values, const QString &fallback = QString())
{
    return values.isEmpty() ? fallback : values.first();
}

bool isEndLine(const QByteArray &line)
{
    return line.trimmed().compare("END:VCARD", Qt::CaseInsensitive) == 0;
}

// Reads the content line `lines[index]` into `property`, taking further lines for the soft
// line breaks of a quoted-printable value; `index` is left on the last line used. Returns
// false when the line is not a content line.
bool readProperty(const QList<QByteArray> &lines, qsizetype &index, VCardProperty &property)
{
    const QByteArray &line = lines.at(index);
    const qsizetype colon = unquotedIndex(line, ':');
    if (colon <= 0) {
        return false;
    }
    const QList<QByteArray> head = splitUnquoted(line.left(colon), ';');
    const QByteArray qualifiedName = head.first().trimmed();
    const qsizetype dot = qualifiedName.lastIndexOf('.');
    property.group = QString::fromUtf8(qualifiedName.left(dot < 0 ? 0 : dot)).toUpper();
    property.name = QString::fromUtf8(qualifiedName.mid(dot + 1)).toUpper();
    if (property.name.isEmpty()) {
        return false;
    }
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray &parameter = head.at(i);
        const qsizetype equals = unquotedIndex(parameter, '=');
        QString parameterName = QStringLiteral("TYPE");
        QByteArray values = parameter;
        if (equals >= 0) {
            parameterName = QString::fromUtf8(parameter.left(equals).trimmed()).toUpper();
            values = parameter.mid(equals + 1);
        }
        QStringList list;
        for (const QByteArray &value : splitUnquoted(values, ',')) {
            list.append(QString::fromUtf8(value));
        }
        property.parameters.append({parameterName, list});
    }

    QByteArray value = line.mid(colon + 1);
    const QString encoding = firstOr(property.parameterValues(QStringLiteral("ENCODING")));
    const bool quotedPrintable = encoding.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0
        || property.hasType(QStringLiteral("QUOTED-PRINTABLE"));
    if (quotedPrintable) {
        // A trailing "=" is a soft line break. A card cut short, or a writer that breaks the
        // last line, must not make the card's end part of the value.
        while (value.endsWith('=')) {
            value.chop(1);
            if (index + 1 == lines.size() || isEndLine(lines.at(index + 1))) {
                break;
            }
            value.append(lines.at(++index));
        }
        value = decodeQuotedPrintable(value);
    }
    property.rawValue = decodeText(value, firstOr(property.parameterValues(QStringLiteral("CHARSET"))));
    return true;
}

bool isDelimiter(const VCardProperty &property, QLatin1String name)
{
    return property.name == name && property.rawValue.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

}

QStringList VCardProperty::parameterValues(const QString &parameterName) const
{
    QStringList values;
    for (const auto &[parameter, list] : parameters) {
        if (parameter.compare(parameterName, Qt::CaseInsensitive) == 0) {
            for (const QString &value : list) {
                // A quoted list ("work,home") is a list too.
                values.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
            }
        }
    }
    return values;
}

bool VCardProperty::hasType(const QString &type) const
{
    return parameterValues(QStringLiteral("TYPE")).contains(type, Qt::CaseInsensitive);
}

QString VCardProperty::text() const
{
    QString text;
    text.reserve(rawValue.size());
    for (qsizetype i = 0; i < rawValue.size(); ++i) {
        const QChar c = rawValue.at(i);
        if (c != QLatin1Char('\\') || i + 1 == rawValue.size()) {
            text.append(c);
            continue;
        }
        const QChar escaped = rawValue.at(++i);
        text.append(escaped == QLatin1Char('n') || escaped == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : escaped);
    }
    return text;
}

QList<VCardProperty> VCard::propertiesNamed(const QString &name) const
{
    QList<VCardProperty> found;
    for (const VCardProperty &property : properties) {
        if (property.name.compare(name, Qt::CaseInsensitive) == 0) {
            found.append(property);
        }
    }
    return found;
}

QList<VCard> readVCards(const QByteArray &data)
{
    QList<VCard> cards;
    // The card being read, if any.
    bool open = false;
    const QList<QByteArray> lines = unfoldedLines(data);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        VCardProperty property;
        if (!readProperty(lines, index, property)) {
            continue;
        }
        if (isDelimiter(property, QLatin1String("BEGIN"))) {
            cards.append(VCard());
            cards.last().delimited = true;
            open = true;
            continue;
        }
        if (isDelimiter(property, QLatin1String("END"))) {
            open = false;
            continue;
        }
        if (!open) {
            cards.append(VCard());
            open = true;
        }
        if (property.name == QLatin1String("VERSION")) {
            cards.last().version = property.rawValue.trimmed();
        } else {
            cards.last().properties.append(property);
        }
    }
    return cards;
}

}
