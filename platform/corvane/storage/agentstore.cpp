/*
 * Reads and writes the agents table through the session it is given. Both lookups append their own
 * ending to one shared SELECT and hand it to read(), which builds instances by column position.
 * Writing is split: addLocalResource() inserts a full row, while save() updates just the three
 * columns that describe the current state.
 */
#include "agentstore.h"

#include "session.h"

#include <vlocalizedstring.h>

namespace Corvane::Internal {

namespace {

// read() takes these columns by index, from 0 for identifier to 5 for status_message, so a change
// to their order must be made there too.
const QString selectAgents = QStringLiteral("SELECT identifier, name, type, online, status, status_message FROM agents");

}

AgentStore::AgentStore(Session &session)
    : m_session(session)
{
}

QString AgentStore::localResourceIdentifier()
{
    return QStringLiteral("corvane_local_resource_0");
}

void AgentStore::addLocalResource()
{
    SqlQuery(m_session, QStringLiteral("INSERT INTO agents (identifier, name, type, online, status, status_message) VALUES (?, ?, ?, ?, ?, ?)"))
        .bind(localResourceIdentifier())
        .bind(i18n("Local Folders"))
        .bind(QStringLiteral("corvane_local_resource"))
        .bind(1)
        .bind(int(AgentInstance::Idle))
        .bind(i18nc("@info:status", "Ready"))
        .exec();
}

AgentInstance::List AgentStore::all()
{
    SqlQuery query(m_session, selectAgents + QStringLiteral(" ORDER BY identifier"));
    return read(query);
}

AgentInstance AgentStore::find(const QString &identifier)
{
    SqlQuery query(m_session, selectAgents + QStringLiteral(" WHERE identifier = ?"));
    query.bind(identifier);
    const AgentInstance::List agents = read(query);
    return agents.isEmpty() ? AgentInstance() : agents.first();
}

// A query that fails gives the same empty list as one without rows; find() turns either into a
// default-built instance.
AgentInstance::List AgentStore::read(SqlQuery &query)
{
    AgentInstance::List agents;
    if (!query.exec()) {
        return agents;
    }
    while (query.next()) {
        AgentInstance agent;
        agent.m_identifier = query.value(0).toString();
        agent.m_name = query.value(1).toString();
        agent.m_type = query.value(2).toString();
        agent.m_online = query.value(3).toInt() != 0;
        agent.m_status = AgentInstance::Status(query.value(4).toInt());
        agent.m_statusMessage = query.value(5).toString();
        agents.append(agent);
    }
    return agents;
}

// An identifier without a row matches nothing, so no agent is added; name and type stay as stored.
void AgentStore::save(const AgentInstance &agent)
{
    SqlQuery(m_session, QStringLiteral("UPDATE agents SET online = ?, status = ?, status_message = ? WHERE identifier = ?"))
        .bind(agent.m_online ? 1 : 0)
        .bind(int(agent.m_status))
        .bind(agent.m_statusMessage)
        .bind(agent.m_identifier)
        .exec();
}

}
