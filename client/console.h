#pragma once

#include <QByteArrayView>
#include <QString>

class QTextStream;

// The process's standard streams as text streams in the local 8-bit encoding. Everything the
// program writes goes through these, so that nothing is reordered between buffers.
namespace Console {
// Shared by every reader: a second stream on standard input would buffer lines away from the first.
QTextStream &in();
QTextStream &out();
QTextStream &err();

// Writes `bytes` to standard output exactly as they are, after what out() holds.
void writeRaw(QByteArrayView bytes);
// Writes out what out() holds. Returns the system's reason when something written to standard
// output did not all arrive, or an empty string when everything did.
QString outputFailure();
}
