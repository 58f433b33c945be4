/*
 * Checks how the agent manager reports and records the state of the one resource a new store
 * holds, reaching it only through AgentManager::self(). Each test function, and each data row of
 * one, runs between init() and cleanup(), so it starts on a store of its own and no online state
 * leaks into the next. Changes are made through an AgentInstance and then read back through a
 * newly requested one, because a handle might merely remember what it was told.
 */
#include "storetestsupport.h"

#include <agentmanager.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {
const QString localResource = u"corvane_local_resource_0"_s;
}

class AgentManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
    }
    void cleanup()
    {
        // Without this reset the assignment in init() would construct the next store before
        // destroying the previous one.
        m_store.reset();
    }

    void newStoreHasTheLocalResource()
    {
        const AgentInstance::List agents = AgentManager::self()->instances();
        QCOMPARE(agents.size(), 1);
        const AgentInstance agent = agents.first();
        QVERIFY(agent.isValid());
        QCOMPARE(agent.identifier(), localResource);
        QCOMPARE(agent.name(), u"Local Folders"_s);
        QVERIFY(!agent.type().isEmpty());
        QVERIFY(agent.isOnline());
        QCOMPARE(agent.status(), AgentInstance::Idle);
        QCOMPARE(agent.statusMessage(), u"Ready"_s);
        QCOMPARE(AgentManager::self()->instance(localResource), agent);
    }

    void unknownIdentifierGivesAnInvalidInstance()
    {
        const AgentInstance agent = AgentManager::self()->instance(u"no_such_agent"_s);
        QVERIFY(!agent.isValid());
        QVERIFY(agent.identifier().isEmpty());
    }

    void onlineStateIsRecorded_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("offline") << false << u"Offline"_s;
        QTest::newRow("back online") << true << u"Ready"_s;
    }

    void onlineStateIsRecorded()
    {
        QFETCH(bool, online);
        QFETCH(QString, message);
        AgentInstance agent = AgentManager::self()->instance(localResource);
        // The opposite state goes first so that the second call is a real change in both rows. A
        // new resource is already online, so for "back online" a single setIsOnline(true) would
        // prove nothing.
        agent.setIsOnline(!online);
        agent.setIsOnline(online);
        QCOMPARE(agent.isOnline(), online);
        QCOMPARE(agent.statusMessage(), message);
        // Read back from the store, also after reopening it, as another process would.
        Internal::Store::reset();
        const AgentInstance stored = AgentManager::self()->instance(localResource);
        QCOMPARE(stored.isOnline(), online);
        QCOMPARE(stored.statusMessage(), message);
    }

    void restartComesBackInItsOnlineState()
    {
        AgentInstance agent = AgentManager::self()->instance(localResource);
        agent.setIsOnline(false);
        // Restarting while offline must not bring the agent back online.
        agent.restart();
        QCOMPARE(AgentManager::self()->instance(localResource).statusMessage(), u"Offline"_s);
        agent.setIsOnline(true);
        agent.restart();
        const AgentInstance stored = AgentManager::self()->instance(localResource);
        QCOMPARE(stored.statusMessage(), u"Ready"_s);
        QCOMPARE(stored.status(), AgentInstance::Idle);
    }

    void invalidInstanceChangesNothing()
    {
        AgentInstance none;
        // Calls on a default-constructed instance have no effect, and the existing resource stays
        // online.
        none.setIsOnline(false);
        none.restart();
        QVERIFY(!none.isValid());
        QVERIFY(AgentManager::self()->instance(localResource).isOnline());
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(AgentManagerTest)
#include "tst_agentmanager.moc"
