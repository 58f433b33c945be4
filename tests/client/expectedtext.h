#pragma once

// Expected outputs written out as text, with placeholders for what only the store knows (IDs,
// remote IDs, times, sizes): "{key}" stands for the value of `key`, "{key:8}" for that value
// left-justified to 8 columns the way the client pads table cells (longer values stay whole).

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace ExpectedText {

inline QString fillIn(QString text, const QHash<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([\\w.]+)(?::(\\d+))?\\}"));
    qsizetype from = 0;
    QRegularExpressionMatch match;
    while ((match = placeholder.match(text, from)).hasMatch()) {
        const auto value = values.constFind(match.captured(1));
        if (value == values.cend()) {
            QTest::qFail(qPrintable(QLatin1String("no value for the placeholder ") + match.captured(0)), __FILE__, __LINE__);
            return text;
        }
        const QString filled = value->leftJustified(match.captured(2).toInt());
        text.replace(match.capturedStart(), match.capturedLength(), filled);
        // A value is never read as a placeholder itself.
        from = match.capturedStart() + filled.size();
    }
    return text;
}

// Returns `bytes` as the client shows a size in the C locale the harness runs it in. The
// system locale "C" groups thousands, which QLocale::c() by default does not.
inline QString dataSize(qint64 bytes)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

// Returns a stored modification time as the client shows it: the UTC clock time in Qt's
// text date form ("Tue Dec 1 09:05:03 2026"), then " UTC", with no other zone name.
inline QString modificationTime(const QDateTime &stored)
{
    return QLocale::c().toString(stored.toUTC(), QStringLiteral("ddd MMM d HH:mm:ss yyyy")) + QLatin1String(" UTC");
}

inline QStringList fillIn(const QStringList &texts, const QHash<QString, QString> &values)
{
    QStringList filled;
    for (const QString &text : texts) {
        filled.append(fillIn(text, values));
    }
    return filled;
}

}
