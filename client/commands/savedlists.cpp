#include "savedlists.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

#include <optional>

namespace SavedLists {

namespace {

// Whether a UTF-16 or UTF-32 byte order mark at the start of a list switches its decoding.
enum class ByteOrderMarks {
    Followed,
    Ignored,
};

// Calls `take` with each line of `device`, decoded as UTF-8 unless a followed byte order
// mark says otherwise.
template<typename Take>
void forEachLine(QIODevice *device, ByteOrderMarks marks, Take take)
{
    QTextStream stream(device);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(marks == ByteOrderMarks::Followed);
    QString line;
    while (stream.readLineInto(&line)) {
        take(line);
    }
}

// A line of three fields: a number, a word, and the rest of the line.
const QRegularExpression &threeFieldLine()
{
    static const QRegularExpression expression(QStringLiteral("^(\\d+)\\s+(\\S+)\\s+(.+)$"));
    return expression;
}

// Returns the percent-decoded `encoded`, or nothing when a "%" is not followed by two hex
// digits: such a field was not written by a backup, and Qt's decoder would turn it into
// made-up bytes.
std::optional<QByteArray> percentDecoded(const QByteArray &encoded)
{
    static const QRegularExpression malformedEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (malformedEscape.match(QLatin1String(encoded)).hasMatch()) {
        return std::nullopt;
    }
    return QByteArray::fromPercentEncoding(encoded);
}

}

QMap<quint64, QString> readFolders(QIODevice *device)
{
    static const QRegularExpression lineExpression(QStringLiteral("^(\\d+)\\s+(.+)$"));
    QMap<quint64, QString> paths;
    // Not trimmed: a path may end in blanks.
    forEachLine(device, ByteOrderMarks::Followed, [&](const QString &line) {
        const QRegularExpressionMatch match = lineExpression.match(line);
        if (match.hasMatch()) {
            paths.insert(match.capturedView(1).toULongLong(), match.captured(2));
        }
    });
    return paths;
}

Attributes readAttributes(QIODevice *device)
{
    Attributes attributes;
    forEachLine(device, ByteOrderMarks::Followed, [&](const QString &line) {
        const QRegularExpressionMatch match = threeFieldLine().match(line.trimmed());
        if (!match.hasMatch()) {
            return;
        }
        const quint64 id = match.capturedView(1).toULongLong();
        const QByteArray type = match.capturedView(2).toLatin1();
        const std::optional<QByteArray> value = percentDecoded(match.capturedView(3).toLatin1());
        if (!value) {
            return;
        }
        if (type == Attributes::pathType) {
            attributes.paths.insert(id, QString::fromUtf8(*value));
        } else {
            attributes.values.insert({id, type}, *value);
        }
    });
    return attributes;
}

QMap<quint32, QString> readTags(QIODevice *device)
{
    QMap<quint32, QString> names;
    // Written in UTF-8: bytes that look like another encoding's mark are damage, not a hint.
    forEachLine(device, ByteOrderMarks::Ignored, [&](const QString &line) {
        const QRegularExpressionMatch match = threeFieldLine().match(line.trimmed());
        if (match.hasMatch()) {
            bool ok = false;
            const quint32 id = match.capturedView(1).toUInt(&ok);
            names.insert(ok ? id : 0, match.captured(3));
        }
    });
    return names;
}

}
