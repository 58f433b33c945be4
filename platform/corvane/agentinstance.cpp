/*
 * Reports the recorded state of an agent and changes it through the store. Going online or offline
 * and restarting both end in record(), which saves a changed copy in a write transaction and takes
 * it over into this object only once that has succeeded. Other copies of the same instance keep
 * their old values.
 */
#include "agentinstance.h"

#include "storage/agentstore.h"
#include "storage/session.h"
#include "storage/storagedebug.h"

#include <vlocalizedstring.h>

namespace Corvane {

AgentInstance::AgentInstance() = default;

QString AgentInstance::identifier() const
{
    return m_identifier;
}

QString AgentInstance::name() const
{
    return m_name;
}

QString AgentInstance::type() const
{
    return m_type;
}

AgentInstance::Status AgentInstance::status() const
{
    return m_status;
}

QString AgentInstance::statusMessage() const
{
    return m_statusMessage;
}

bool AgentInstance::isOnline() const
{
    return m_online;
}

bool AgentInstance::isValid() const
{
    return !m_identifier.isEmpty();
}

void AgentInstance::setIsOnline(bool online)
{
    // The status becomes Idle either way, so an earlier Broken or NotConfigured is overwritten.
    record(online, Idle, online ? i18nc("@info:status", "Ready") : i18nc("@info:status", "Offline"));
}

void AgentInstance::restart()
{
    // The local resource keeps no state outside the store, so it is back as soon as the
    // restart is recorded; the intermediate state is still stored for observers.
    record(m_online, Running, i18nc("@info:status", "Restarting..."));
    // Runs in a second transaction: if only this one fails, the agent stays recorded as Running.
    setIsOnline(m_online);
}

void AgentInstance::record(bool online, Status status, const QString &message)
{
    if (!isValid()) {
        return;
    }
    AgentInstance changed = *this;
    changed.m_online = online;
    changed.m_status = status;
    changed.m_statusMessage = message;
    const Internal::Status outcome = Internal::runInTransaction(Internal::Session::Write, [&changed](Internal::Session &session) {
        Internal::AgentStore(session).save(changed);
    });
    // Callers get no result; a failure shows only in the debug log and in the unchanged fields.
    if (!outcome.isOk()) {
        qCDebug(CORVANE_STORAGE) << "cannot record the state of agent" << m_identifier << outcome.text();
        return;
    }
    *this = changed;
}

// Compares identifiers alone, so copies with different states are equal, as are two invalid
// instances.
bool AgentInstance::operator==(const AgentInstance &other) const
{
    return m_identifier == other.m_identifier;
}

}
