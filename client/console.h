#pragma once

class QTextStream;

// The process's standard streams as text streams in the local 8-bit encoding. Everything the
// program writes goes through these two, so that nothing is reordered between buffers.
namespace Console {
QTextStream &out();
QTextStream &err();
}
