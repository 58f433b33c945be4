#include "console.h"

#include <QIODevice>
#include <QStringConverter>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Standard output, written straight to its file descriptor so that every failure is seen with
// the system's reason: a full disk, a closed descriptor. After the first failure nothing more
// is written, so that what did arrive is a beginning of the output and never has a hole, and
// what is written is dropped as if it had gone out: held back, it would cost memory without
// bound, and the failure is reported when the run ends.
class StandardOutput : public QIODevice
{
public:
    StandardOutput()
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override
    {
        return true;
    }

    QString failure() const
    {
        return m_failure;
    }

protected:
    qint64 readData(char *, qint64) override
    {
        return -1;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 written = 0;
        while (written < size && m_failure.isEmpty()) {
            const ssize_t result = ::write(STDOUT_FILENO, data + written, size_t(size - written));
            if (result < 0 && errno == EINTR) {
                continue;
            }
            if (result <= 0) {
                m_failure = QString::fromLocal8Bit(std::strerror(result < 0 ? errno : EIO));
            } else {
                written += result;
            }
        }
        return size;
    }

private:
    QString m_failure;
};

StandardOutput &standardOutput()
{
    static StandardOutput &device = *new StandardOutput;
    return device;
}

QTextStream &encodingStream(QTextStream *stream)
{
    stream->setEncoding(QStringConverter::System);
    return *stream;
}

}

// The streams are never destroyed: std::exit() may run while static objects are being torn
// down. Results are flushed when the program ends its run (and before diagnostics), not per
// line; diagnostics are flushed as they are written.
QTextStream &Console::in()
{
    static QTextStream &stream = encodingStream(new QTextStream(stdin));
    return stream;
}

QTextStream &Console::out()
{
    static QTextStream &stream = encodingStream(new QTextStream(&standardOutput()));
    return stream;
}

QTextStream &Console::err()
{
    static QTextStream &stream = encodingStream(new QTextStream(stderr));
    return stream;
}

void Console::writeRaw(QByteArrayView bytes)
{
    out().flush();
    standardOutput().write(bytes.data(), bytes.size());
}

QString Console::outputFailure()
{
    out().flush();
    return standardOutput().failure();
}
