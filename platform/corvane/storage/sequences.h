#pragma once

#include <QString>

namespace Corvane::Internal {

// The names of the ID sequences, one per kind of entity.
namespace Sequences {
inline QString collection()
{
    return QStringLiteral("collection_ids");
}
inline QString item()
{
    return QStringLiteral("item_ids");
}
inline QString tag()
{
    return QStringLiteral("tag_ids");
}
}

}
