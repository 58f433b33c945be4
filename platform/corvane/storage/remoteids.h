#pragma once

#include <QUuid>

namespace Corvane::Internal {

// Returns a new remote ID. Random UUIDs are unique within any resource without a look at
// the existing ones; the unique indexes on (resource, remote ID) still guard the rule.
// Set-based statements make the same kind in SQL (SqlBackend::newRemoteIdExpression()).
inline QString newRemoteId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}
