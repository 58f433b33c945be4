#pragma once

#include <payloadlimit.h>

#include <QByteArray>

#include <optional>

class QFile;
class QString;

// Files whose bytes are to become an item's payload: never read beyond what the store takes,
// so that a device that never ends or a file that keeps growing costs no more memory than
// the largest payload.
namespace PayloadFile {

// Returns whether `size` bytes are more than an item can hold.
bool isTooLarge(qint64 size, qint64 limit = Corvane::maximumPayloadSize);

// Returns the message that the file `fileName` is too large for an item.
QString tooLargeMessage(const QString &fileName, qint64 limit = Corvane::maximumPayloadSize);

// Returns the bytes of `file` (open for reading) from its current position to its end.
// Returns nothing, with `error` set to a message that names the file, when the file holds
// more than `limit` bytes (checked before anything is read, and again while reading) or
// cannot be read.
std::optional<QByteArray> read(QFile &file, QString *error, qint64 limit = Corvane::maximumPayloadSize);

}
