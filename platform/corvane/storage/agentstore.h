#pragma once

#include "../agentinstance.h"

namespace Corvane::Internal {

class Session;
class SqlQuery;

// The agents table.
class AgentStore
{
public:
    explicit AgentStore(Session &session);

    // The identifier of the resource that owns every top-level collection.
    static QString localResourceIdentifier();

    // Records the local resource, online and ready. Part of setting up a new store.
    void addLocalResource();
    // All agents, by identifier.
    AgentInstance::List all();
    // The agent with `identifier`, or an invalid instance.
    AgentInstance find(const QString &identifier);
    // Stores the online state, status and status message of `agent`.
    void save(const AgentInstance &agent);

private:
    // Runs `query` (selecting the agent columns) and returns its rows.
    AgentInstance::List read(SqlQuery &query);

    Session &m_session;
};

}
