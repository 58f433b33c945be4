/*
 * Exports the backend's factory under an unmangled name, for lookup at run time.
 */
#include "postgresqlbackend.h"

extern "C" Q_DECL_EXPORT Corvane::Internal::SqlBackend *corvaneCreatePostgresqlBackend(const Corvane::Internal::StoreLocation &location,
                                                                                    std::chrono::milliseconds busyTimeout)
{
    return new Corvane::Internal::PostgresqlBackend(location, busyTimeout);
}

// A symbol looked up by name carries no type, so a mismatch must stop the build here.
static_assert(std::is_same_v<decltype(&corvaneCreatePostgresqlBackend), Corvane::Internal::PostgresqlBackendFactory>);
