#include "payloadfile.h"

#include <vlocalizedstring.h>

#include <QFile>

#include <algorithm>

namespace {
// Read at a time: small enough to stop soon past the limit, large enough to cost few calls.
constexpr qint64 chunkSize = 1024 * 1024;
}

bool PayloadFile::isTooLarge(qint64 size, qint64 limit)
{
    return size > limit;
}

QString PayloadFile::tooLargeMessage(const QString &fileName, qint64 limit)
{
    return i18nc("@info:shell", "File ‘%1’ is too large for the store, which takes at most %2 bytes for one item", fileName, limit);
}

std::optional<QByteArray> PayloadFile::read(QFile &file, QString *error, qint64 limit)
{
    // A regular file tells its size; anything else (a pipe, a device) says 0 and is only found
    // out by reading.
    const qint64 expected = file.isSequential() ? 0 : file.size() - file.pos();
    if (isTooLarge(expected, limit)) {
        *error = tooLargeMessage(file.fileName(), limit);
        return std::nullopt;
    }
    QByteArray bytes;
    // With room for the read that finds the end, so that a large file is never copied.
    bytes.reserve(expected + chunkSize);
    for (;;) {
        // One byte past the limit is enough to know that it is too large.
        const qint64 wanted = std::min(chunkSize, limit + 1 - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + wanted);
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0) {
            *error = i18nc("@info:shell", "File ‘%1’ cannot be read", file.fileName());
            return std::nullopt;
        }
        bytes.resize(before + got);
        if (isTooLarge(bytes.size(), limit)) {
            *error = tooLargeMessage(file.fileName(), limit);
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
    }
}
