#pragma once

// What the client writes about a saved list that it cannot use whole, with "{saved}" standing
// for the list's path (ExpectedText fills it in).

#include "commandwords.h"

#include <QString>

namespace DamagedList {

inline const char notText[] = "it is not UTF-8 text";
inline const char notAnEntry[] = "it is not an entry of the list";
inline const char idOutOfRange[] = "its ID is out of range";
inline const char brokenEncoding[] = "its percent-encoding is broken";

// The error for the line `number` of the list, which cannot be read for `reason`.
inline QString line(int number, const char *reason)
{
    return errorLine(QStringLiteral("Line %1 of '{saved}' cannot be read: %2").arg(number).arg(QLatin1String(reason)));
}

inline QString empty()
{
    return errorLine(QStringLiteral("The saved list '{saved}' is empty"));
}

// The error for the lines that cannot be read beyond those named.
inline QString more(int count)
{
    return errorLine(QStringLiteral("%1 more lines of '{saved}' cannot be read").arg(count));
}

}
