// A command that ends with status 0 has made its writes survive a power loss: the store
// commits without waiting for the disk, and syncs once before the command ends, also while
// another program has the store open (then the command's closing of the store writes
// nothing back). A command that only reads makes no sync at all.
#include "builtpath.h"
#include "clientharness.h"
#include "storefixture.h"
#include "storetestsupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class DurableWritesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (TestStore::onPostgreSql()) {
            QSKIP("A PostgreSQL store's writes reach the disk in its server, whose syncs no trace of the client shows");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) {
            QSKIP("strace is needed to count the syncs of a run");
        }
    }

    void syncs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("writes");
        QTest::newRow("create") << QStringList{QStringLiteral("create"), QStringLiteral("/New")} << QByteArray() << true;
        QTest::newRow("create in the shell") << QStringList{QStringLiteral("shell")} << QByteArray("create /New\n") << true;
        QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("/")} << QByteArray() << false;
        QTest::newRow("info") << QStringList{QStringLiteral("info"), QStringLiteral("/Existing")} << QByteArray() << false;
    }

    void syncs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(bool, writes);
        ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
        QVERIFY(harness.isValid());
        harness.useStoreInThisProcess();
        QVERIFY(StoreFixture::createCollection(QStringLiteral("Existing")).isValid());
        // Another program keeps the store open meanwhile.
        const Inspector otherProgram(harness.storeLocation());
        QCOMPARE(otherProgram.value(QStringLiteral("SELECT COUNT(*) FROM collections")).toInt(), 2);

        QTemporaryDir traceFolder;
        QVERIFY(traceFolder.isValid());
        const QString trace = traceFolder.filePath(QStringLiteral("trace"));
        // LeakSanitizer cannot look at a traced process (in a build with the sanitizers); the
        // other tests look for the leaks of these commands.
        harness.setEnvironment(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        harness.setLauncher({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=fsync,fdatasync"),
                             QStringLiteral("-o"), trace});
        const ClientRun run = harness.run(arguments, input);
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.status, 0);

        QFile traced(trace);
        QVERIFY(traced.open(QIODevice::ReadOnly));
        int syncs = 0;
        while (!traced.atEnd()) {
            const QByteArray line = traced.readLine();
            // A call another thread interrupts is traced twice; its second half says so.
            if ((line.contains("fsync(") || line.contains("fdatasync(")) && !line.contains("resumed")) {
                ++syncs;
            }
        }
        if (writes) {
            QVERIFY2(syncs >= 1, "a write was reported done before it reached the disk");
            QCOMPARE(otherProgram.value(QStringLiteral("SELECT COUNT(*) FROM collections")).toInt(), 3);
        } else {
            QCOMPARE(syncs, 0);
        }
    }
};

QTEST_GUILESS_MAIN(DurableWritesTest)
#include "tst_durablewrites.moc"
