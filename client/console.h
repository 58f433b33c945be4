#pragma once

class QTextStream;

// The process's standard streams as text streams in the local 8-bit encoding. Everything the
// program writes goes through these two, so that nothing is reordered between buffers.
namespace Console {
// Shared by every reader: a second stream on standard input would buffer lines away from the first.
QTextStream &in();
QTextStream &out();
QTextStream &err();
}
