#include "displayformat.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

QString DisplayFormat::dataSize(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

QString DisplayFormat::time(const QDateTime &time)
{
    // Qt's text date form, spelt out: Qt::TextDate names the zone of a UTC time itself
    // ("... GMT"), which would put two zone names on the line.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd MMM d HH:mm:ss yyyy")) + QLatin1String(" UTC");
}
