#include "agentmanager.h"

#include "storage/agentstore.h"
#include "storage/session.h"
#include "storage/storagedebug.h"

namespace Corvane {

AgentManager *AgentManager::self()
{
    // It holds no state of its own (every call reads the store), so one plain instance
    // for the process is all the singleton needs to be.
    static AgentManager manager;
    return &manager;
}

AgentInstance::List AgentManager::instances() const
{
    AgentInstance::List agents;
    const Internal::Status outcome = Internal::runInTransaction(Internal::Session::Read, [&agents](Internal::Session &session) {
        agents = Internal::AgentStore(session).all();
    });
    if (!outcome.isOk()) {
        qCDebug(CORVANE_STORAGE) << "cannot list agents:" << outcome.text();
    }
    return agents;
}

AgentInstance AgentManager::instance(const QString &identifier) const
{
    AgentInstance agent;
    const Internal::Status outcome = Internal::runInTransaction(Internal::Session::Read, [&agent, &identifier](Internal::Session &session) {
        agent = Internal::AgentStore(session).find(identifier);
    });
    if (!outcome.isOk()) {
        qCDebug(CORVANE_STORAGE) << "cannot read agent" << identifier << outcome.text();
    }
    return agent;
}

}
