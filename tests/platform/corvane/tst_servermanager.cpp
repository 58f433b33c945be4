/*
 * Checks how ServerManager reports, registers and stops a server, with the plain programs `sleep`
 * and `true` in the server's place. Each test starts on a throw-away store of its own.
 * Registration hands over nothing but a process ID, and the tests then compare what state() says
 * with what became of that process.
 */
#include "storetestsupport.h"

#include <servermanager.h>

#include <QProcess>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class ServerManagerTest : public QObject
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
        m_store.reset();
    }

    void embeddedStoreRunsNoServer()
    {
        QCOMPARE(ServerManager::state(), ServerManager::NotRunning);
        QCOMPARE(int(ServerManager::NotRunning), 0);
        QVERIFY(!ServerManager::stop());
    }

    void registeredServerIsFollowedAndStopped()
    {
        QProcess server;
        server.start(u"sleep"_s, {u"60"_s});
        QVERIFY(server.waitForStarted());
        QVERIFY(ServerManager::registerServer(server.processId()));
        QVERIFY(ServerManager::registrationFile().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));
        QCOMPARE(ServerManager::state(), ServerManager::Running);

        QVERIFY(ServerManager::stop());
        // Polled, because a true result from stop() is not taken to mean that the process has
        // already gone. The 60 seconds of `sleep` far exceed both waits, so it cannot end by
        // itself in time.
        QTRY_COMPARE_WITH_TIMEOUT(ServerManager::state(), ServerManager::NotRunning, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.state(), QProcess::NotRunning, 5000);
        // Ended by the signal, not by running out its time.
        QCOMPARE(server.exitStatus(), QProcess::CrashExit);
        QVERIFY(!ServerManager::stop());
    }

    void registrationOfAnEndedProcessMeansNotRunning()
    {
        QProcess ended;
        ended.start(u"true"_s, QStringList());
        QVERIFY(ended.waitForStarted());
        const qint64 pid = ended.processId();
        // The process must be over before it is registered, or state() could still find it
        // running.
        QVERIFY(ended.waitForFinished());
        QVERIFY(ServerManager::registerServer(pid));
        QCOMPARE(ServerManager::state(), ServerManager::NotRunning);
        ServerManager::unregisterServer();
        QVERIFY(!QFile::exists(ServerManager::registrationFile()));
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(ServerManagerTest)
#include "tst_servermanager.moc"
