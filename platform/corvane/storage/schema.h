#pragma once

#include "status.h"

namespace Corvane::Internal {

class Store;

// The tables of the store and their versioned migrations.
class Schema
{
public:
    // The version the code works with; one migration leads to each version from 1 on.
    static int currentVersion();
    // Succeeds for a store and for an empty database, which becomes one; refuses a database
    // that holds other tables (another program's), without changing anything.
    static Status checkIsStore(Store &store);
    // Brings the store's schema to the current version: a fresh store gets every migration,
    // an older one the missing ones, each run once, all in one write transaction. Fails
    // for a store written by a newer version of this library.
    static Status upgrade(Store &store);
};

}
