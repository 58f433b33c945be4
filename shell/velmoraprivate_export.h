/*
 * Exports marked symbols while the library is built and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(VELMORAPRIVATE_BUILDING)
#define VELMORAPRIVATE_EXPORT Q_DECL_EXPORT
#else
#define VELMORAPRIVATE_EXPORT Q_DECL_IMPORT
#endif
