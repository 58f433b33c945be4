/*
 * Syncs the store that openInstance() gives; without one it succeeds.
 */
#include "storesync.h"

#include "storage/store.h"

namespace Corvane {

bool syncStore(QString *errorText)
{
    Internal::Store *store = Internal::Store::openInstance();
    return !store || store->syncCommitted(errorText);
}

}
