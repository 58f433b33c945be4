/*
 * Passes each posted message straight on as a signal from one shared object.
 */
#include "broadcaststatus.h"

using namespace Trellum;

BroadcastStatus *BroadcastStatus::instance()
{
    static BroadcastStatus status;
    return &status;
}

void BroadcastStatus::setStatusMsg(const QString &message)
{
    Q_EMIT statusMsg(message);
}
