#pragma once

#include "vconfig.h"

namespace VConfigInternal {

// Returns the name of the application's own file in `location`.
QString applicationFileName(VConfig::Location location);

// Returns the absolute, clean path of the file `name` (not empty) in `location`.
QString resolveFilePath(const QString &name, VConfig::Location location);

}
