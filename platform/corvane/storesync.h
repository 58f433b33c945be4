#pragma once

#include <QString>

namespace Corvane {

// Makes everything this process has written to the store so far survive a power loss, with
// one sync of the store (none when nothing was written since the last call). Jobs commit
// without waiting for the disk, so that a program writing many items waits for it once: a
// program calls this before it tells its user that its writes succeeded. Returns false with
// `errorText` set when the store could not sync.
bool syncStore(QString *errorText);

}
