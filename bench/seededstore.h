#pragma once

#include "storeshape.h"

#include <QString>

namespace Bench {

// Returns the XDG data folder of a store seeded with `shape`, from the cache of seeded
// stores in the build folder (bench-data/), seeding it there first when the cache has none
// (with the seedstore program, which tells its progress on standard error). The cache is
// keyed by the shape, the store's schema version and the seeding's own version, so a store
// is seeded again whenever any of them changes. Returns an empty string with `error` set
// when seeding failed.
QString seededDataHome(const StoreShape &shape, QString *error);

// Replaces the store in the data folder `dataHome` by a copy of the seeded store in
// `seededDataHome`, for work that changes its store. Returns false with `error` set.
bool copyStore(const QString &seededDataHome, const QString &dataHome, QString *error);

}
