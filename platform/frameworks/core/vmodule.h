#pragma once

#include <QFunctionPointer>
#include <QString>

// Modules: libraries that a program loads when it first needs them rather than at its start,
// because they bring large dependencies along that many runs never use.
namespace VModule {

// Returns the function `symbol` of the module built as `builtFileName`, loading the module on
// the first call. An installation puts the module in the suite's folder of modules beside the
// program's libraries ("<program folder>/../lib/corvane"), which is looked at first; in the
// build tree it is found where it was built. Null when it cannot be loaded there or lacks the
// function.
QFunctionPointer resolve(const QString &builtFileName, const char *symbol);

}
