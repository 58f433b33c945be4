#pragma once

#include "abstractcommand.h"

#include <agentinstance.h>

#include <QStringList>

// `agents`: lists the store's agents, and shows, restarts or switches online or offline the
// ones named by their identifiers. It talks to the agent manager only and runs no jobs.
class AgentsCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit AgentsCommand(QObject *parent = nullptr);
    ~AgentsCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    enum Mode {
        ListMode = 0,
        SetStateMode,
        GetStateMode,
        InfoMode,
        RestartMode,
    };

    void printTable(const Corvane::AgentInstance::List &agents) const;
    void printInfo(const Corvane::AgentInstance::List &agents) const;

    Mode m_mode = ListMode;
    // The state setstate asks for.
    bool m_online = false;
    QStringList m_identifiers;
};
