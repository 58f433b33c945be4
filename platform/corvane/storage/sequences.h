#pragma once

#include <QString>

namespace Corvane::Internal {

// The names of the ID sequences.
namespace Sequences {
// Collections and items share one sequence, so that a number names at most one of them:
// commands that accept either kind by ID can never pick the wrong one.
inline QString entity()
{
    return QStringLiteral("entity_ids");
}
inline QString tag()
{
    return QStringLiteral("tag_ids");
}
inline QString payload()
{
    return QStringLiteral("payload_ids");
}
}

}
