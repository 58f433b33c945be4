#pragma once

#include "agentinstance.h"

namespace Corvane {

// The agents recorded in the store.
class AgentManager
{
public:
    static AgentManager *self();

    // All agents, by identifier. Empty when the store cannot be opened.
    AgentInstance::List instances() const;
    // The agent with `identifier`, or an invalid instance when there is none.
    AgentInstance instance(const QString &identifier) const;

private:
    AgentManager() = default;
};

}
