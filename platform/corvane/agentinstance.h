#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace Corvane {

namespace Internal {
class AgentStore;
}

// A background agent of the store (a resource that owns collections, or another agent), as
// recorded in the store, a value type. AgentManager hands them out.
class AgentInstance
{
public:
    enum Status {
        Idle = 0,
        Running,
        Broken,
        NotConfigured,
    };
    using List = QList<AgentInstance>;

    // An invalid instance, standing for no agent.
    AgentInstance();

    QString identifier() const;
    QString name() const;
    // The kind of agent, shared by all instances of it.
    QString type() const;
    Status status() const;
    // What the agent is doing, for users ("Ready", "Offline", ...).
    QString statusMessage() const;
    bool isOnline() const;
    bool isValid() const;

    // Switches the agent online ("Ready") or offline ("Offline") and records that in the
    // store. Does nothing for an invalid instance.
    void setIsOnline(bool online);
    // Restarts the agent: recorded as "Restarting..." and then, as the agent comes back,
    // with the status its online state gives. Does nothing for an invalid instance.
    void restart();

    bool operator==(const AgentInstance &other) const;

private:
    friend class Internal::AgentStore;
    // Records `status` and `message` in the store and, once stored, in this instance.
    void record(bool online, Status status, const QString &message);

    QString m_identifier;
    QString m_name;
    QString m_type;
    Status m_status = Idle;
    QString m_statusMessage;
    bool m_online = false;
};

}

Q_DECLARE_METATYPE(Corvane::AgentInstance)
