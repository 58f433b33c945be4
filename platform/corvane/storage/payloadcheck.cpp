/*
 * Compares an item's payload size with one limit for the whole process, which setLimit() replaces,
 * and records a larger payload in the session as a user error.
 */
#include "payloadcheck.h"

#include "../item.h"
#include "../job.h"
#include "../payloadlimit.h"
#include "session.h"

#include <vlocalizedstring.h>

namespace Corvane::Internal::PayloadCheck {

namespace {

qint64 &limit()
{
    static qint64 bytes = maximumPayloadSize;
    return bytes;
}

}

bool fits(Session &session, const Item &item)
{
    // A payload of exactly the limit still fits; an item without one passes.
    if (!item.hasPayload() || item.payloadData().size() <= limit()) {
        return true;
    }
    return session.fail(Job::UserError,
                        i18n("A payload of %1 bytes is too large for the store, which takes at most %2 bytes for one item",
                             qint64(item.payloadData().size()),
                             limit()));
}

void setLimit(qint64 bytes)
{
    limit() = bytes;
}

}
