#include "storetestsupport.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/schema.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// A connection of its own to the store file, to look at it the way another program would.
class Inspector
{
public:
    explicit Inspector(const QString &fileName)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection());
        database.setDatabaseName(fileName);
        database.open();
    }
    ~Inspector()
    {
        QSqlDatabase::removeDatabase(connection());
    }

    QVariant value(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection()));
        if (!query.exec(statement) || !query.next()) {
            return QVariant();
        }
        return query.value(0);
    }

    bool exec(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection()));
        return query.exec(statement);
    }

private:
    static QString connection()
    {
        return u"inspector"_s;
    }
};

QProcess *startWriter(const QStringList &arguments, QObject *parent)
{
    auto *process = new QProcess(parent);
    process->setProgram(QStringLiteral(STOREWRITER));
    process->setArguments(arguments);
    process->start();
    return process;
}

}

class StoreTest : public QObject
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

    void firstUseCreatesTheStore()
    {
        QVERIFY(!QFile::exists(m_store->storeFile()));
        const CollectionList root = fetchCollections(Collection::root(), CollectionFetchJob::Base);
        QVERIFY(QFile::exists(m_store->storeFile()));
        QCOMPARE(root.size(), 1);
        QCOMPARE(root.first().id(), 0);
        QCOMPARE(root.first().name(), QString());
        QCOMPARE(root.first().contentMimeTypes(), QStringList{Collection::mimeType()});
        QVERIFY(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel).isEmpty());

        const Inspector inspector(m_store->storeFile());
        QCOMPARE(inspector.value(u"SELECT version FROM schema_version"_s).toInt(), Internal::Schema::currentVersion());
        QCOMPARE(inspector.value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM agents"_s).toInt(), 1);
    }

    void reopeningKeepsEverything()
    {
        const Collection kept = makeCollection(u"Kept"_s);
        const Item item = makeItem(kept, "still here");
        Internal::Store::reset();
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel)), QStringList{u"Kept"_s});
        QCOMPARE(fetchItem(item.id()).payloadData(), QByteArray("still here"));
        const Inspector inspector(m_store->storeFile());
        // Set up once: reopening ran no migration twice.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM schema_version"_s).toInt(), 1);
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM collections WHERE id = 0"_s).toInt(), 1);
    }

    void storeOfANewerVersionIsRefused()
    {
        makeCollection(u"Anything"_s);
        Internal::Store::reset();
        {
            const Inspector inspector(m_store->storeFile());
            QVERIFY(inspector.exec(u"UPDATE schema_version SET version = 99"_s));
        }
        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::ConnectionFailed));
        QVERIFY2(job->errorString().contains(u"schema version 99"_s), qPrintable(job->errorString()));
        QVERIFY2(job->errorString().contains(m_store->storeFile()), qPrintable(job->errorString()));
    }

    void twoProcessesWriteAtOnce()
    {
        const Collection shared = makeCollection(u"Shared"_s);
        constexpr int perWriter = 40;
        QProcess *first = startWriter({u"write"_s, u"first"_s, QString::number(shared.id()), QString::number(perWriter)}, this);
        QProcess *second = startWriter({u"write"_s, u"second"_s, QString::number(shared.id()), QString::number(perWriter)}, this);
        for (QProcess *writer : {first, second}) {
            QVERIFY(writer->waitForFinished(30000));
            QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0, writer->readAllStandardError().constData());
        }

        auto *items = new ItemFetchJob(shared);
        items->fetchScope().fetchFullPayload();
        QVERIFY(runJob(items));
        QSet<QByteArray> payloads;
        QSet<Item::Id> ids;
        for (const Item &item : items->items()) {
            payloads.insert(item.payloadData());
            ids.insert(item.id());
        }
        QSet<QString> collectionNames;
        for (const QString &name : namesOf(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel))) {
            collectionNames.insert(name);
        }
        for (int n = 0; n < perWriter; ++n) {
            for (const QString &tag : {u"first"_s, u"second"_s}) {
                const QString name = tag + u"-"_s + QString::number(n);
                QVERIFY2(payloads.contains(name.toUtf8()), qPrintable(name));
                QVERIFY2(collectionNames.contains(name), qPrintable(name));
            }
        }
        QCOMPARE(ids.size(), 2 * perWriter);
        QCOMPARE(collectionNames.size(), 2 * perWriter + 1);
    }

    void writerKilledInsideATransactionLeavesNoTrace()
    {
        const Collection target = makeCollection(u"Target"_s);
        const Item before = makeItem(target, "committed before");
        QProcess *writer = startWriter({u"hold"_s, QString::number(target.id()), u"200"_s}, this);
        QVERIFY(writer->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(writer->canReadLine() || writer->state() != QProcess::Running, 30000);
        QCOMPARE(writer->readLine().trimmed(), QByteArray("inside"));
        writer->kill();
        QVERIFY(writer->waitForFinished());

        auto *items = new ItemFetchJob(target);
        QVERIFY(runJob(items));
        QCOMPARE(items->items().size(), 1);
        QCOMPARE(items->items().first().id(), before.id());

        // Still a sound store that takes new writes, also for a program opening it afresh.
        Internal::Store::reset();
        const Item after = makeItem(target, "committed after");
        QVERIFY(after.isValid());
        QVERIFY(after.id() > before.id());
        const Inspector inspector(m_store->storeFile());
        QCOMPARE(inspector.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM item_payloads"_s).toInt(), 2);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
