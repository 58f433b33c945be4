/*
 * Flushes a QSaveFile before committing it; a failed flush skips the rename.
 */
#include "vsavefile.h"

#include <QSaveFile>

namespace VSaveFile {

bool commit(QSaveFile &file)
{
    return file.flush() && file.commit();
}

}
