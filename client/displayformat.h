#pragma once

#include <QtGlobal>

class QDateTime;
class QString;

// How the commands show sizes and times, so that every table and block reads alike.
namespace DisplayFormat {
// Returns `bytes` in the system locale's data-size form with IEC units and 2 decimals.
QString dataSize(qint64 bytes);
// Returns `time` as UTC clock time in Qt's text date form followed by " UTC".
QString time(const QDateTime &time);
}
