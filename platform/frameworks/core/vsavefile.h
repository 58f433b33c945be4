#pragma once

class QSaveFile;

namespace VSaveFile {

// Writes out what `file` still buffers, then puts it in place of its target; returns whether
// both worked. QSaveFile::commit() alone renames the file even when its buffered end cannot be
// written out (a full disk), leaving a cut-off file under the target's name.
bool commit(QSaveFile &file);

}
