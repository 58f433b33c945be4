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
    return time.toString(Qt::TextDate) + QLatin1String(" UTC");
}
