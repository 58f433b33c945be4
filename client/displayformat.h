#pragma once

#include <QtGlobal>

class QDateTime;
class QString;

// How the commands show sizes and times, so that every table and block reads alike.
//
// A long listing formats a size and a time per row; going through QLocale and QDateTime
// for each took more than half of its time. Both are therefore formatted here directly,
// with the same text as Qt's: sizes wherever the system locale is the C locale, times in
// the years 1000 to 9999. Other cases take Qt's way.
namespace DisplayFormat {
// Returns `bytes` in the system locale's data-size form with IEC units and 2 decimals.
QString dataSize(qint64 bytes);
// Returns `time` as UTC clock time in Qt's text date form followed by " UTC".
QString time(const QDateTime &time);
}
