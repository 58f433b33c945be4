#include "console.h"

#include <QStringConverter>
#include <QTextStream>

#include <cstdio>

namespace {
QTextStream &streamOn(FILE *file)
{
    auto *stream = new QTextStream(file);
    stream->setEncoding(QStringConverter::System);
    return *stream;
}
}

// The streams are never destroyed: std::exit() may run while static objects are being torn
// down. Results are flushed when the program ends its run (and before diagnostics), not per
// line; diagnostics are flushed as they are written.
QTextStream &Console::in()
{
    static QTextStream &stream = streamOn(stdin);
    return stream;
}

QTextStream &Console::out()
{
    static QTextStream &stream = streamOn(stdout);
    return stream;
}

QTextStream &Console::err()
{
    static QTextStream &stream = streamOn(stderr);
    return stream;
}
