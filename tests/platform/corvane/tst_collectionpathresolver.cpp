/*
 * Tests the job that turns a collection path into an ID and an ID back into a path, against a
 * store built afresh for each test. init() creates a small tree and records its IDs by name, and
 * the tests look the numbers up from there. Lookups that fail must end with error 103, a text
 * naming what was sought, and the ID -1. A subclass that lifts the list filter counts the fetches
 * and reaches below a hidden collection.
 */
#include "storetestsupport.h"

#include <attribute.h>
#include <collectionpathresolver.h>

#include <QSignalSpy>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// Sees every collection: each fetch it runs is switched to NoFilter just before it starts,
// as the command-line client does.
class UnfilteredPathResolver : public CollectionPathResolver
{
    Q_OBJECT
public:
    using CollectionPathResolver::CollectionPathResolver;

    int fetchesSeen = 0;

protected:
    // The connection is made before the base class gets the job, so it is in place however soon
    // that job starts.
    bool addSubjob(VJob *job) override
    {
        if (auto *storageJob = qobject_cast<Job *>(job)) {
            // Being direct, the connection runs the lambda inside the signal's emission. A queued
            // call would come only after control returned to the event loop, too late to change
            // the filter of this fetch.
            connect(
                storageJob,
                &Job::aboutToStart,
                this,
                [this](Job *starting) {
                    if (auto *fetch = qobject_cast<CollectionFetchJob *>(starting)) {
                        ++fetchesSeen;
                        fetch->fetchScope().setListFilter(CollectionFetchScope::NoFilter);
                    }
                },
                Qt::DirectConnection);
        }
        return CollectionPathResolver::addSubjob(job);
    }
};

}

class CollectionPathResolverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
        // /Mail/Inbox/Work, /Mail/Secret (hidden)/Deep, /Notes
        m_ids.insert(u"Mail"_s, makeCollection(u"Mail"_s).id());
        // Parents must be created before their children, because each child is attached through
        // the ID just recorded for its parent.
        m_ids.insert(u"Inbox"_s, makeCollection(u"Inbox"_s, Collection(m_ids.value(u"Mail"_s))).id());
        m_ids.insert(u"Work"_s, makeCollection(u"Work"_s, Collection(m_ids.value(u"Inbox"_s))).id());
        m_ids.insert(u"Notes"_s, makeCollection(u"Notes"_s).id());
        Collection secret;
        secret.setName(u"Secret"_s);
        secret.setParentCollection(Collection(m_ids.value(u"Mail"_s)));
        secret.addAttribute(new EntityHiddenAttribute);
        auto *job = new CollectionCreateJob(secret);
        QVERIFY(runJob(job));
        m_ids.insert(u"Secret"_s, job->collection().id());
        m_ids.insert(u"Deep"_s, makeCollection(u"Deep"_s, job->collection()).id());
    }
    void cleanup()
    {
        // Ends the old store before the next init() runs. The assignment there would otherwise
        // construct the new store while the old one still existed.
        m_store.reset();
    }

    void pathToId_data()
    {
        QTest::addColumn<QString>("path");
        // Holds a name and not an ID: Qt Test runs the data function before init(), so the IDs are
        // not known yet.
        QTest::addColumn<QString>("expectedCollection");
        QTest::addColumn<QString>("expectedPath");

        QTest::newRow("top level") << u"/Notes"_s << u"Notes"_s << u"Notes"_s;
        QTest::newRow("three levels") << u"/Mail/Inbox/Work"_s << u"Work"_s << u"Mail/Inbox/Work"_s;
        QTest::newRow("trailing delimiter") << u"/Mail/Inbox/"_s << u"Inbox"_s << u"Mail/Inbox"_s;
        // An empty name stands for the root, which has no entry in m_ids.
        QTest::newRow("root") << u"/"_s << QString() << QString();
    }

    void pathToId()
    {
        QFETCH(QString, path);
        QFETCH(QString, expectedCollection);
        QFETCH(QString, expectedPath);

        auto *resolver = new CollectionPathResolver(path);
        QVERIFY2(runJob(resolver), qPrintable(resolver->errorString()));
        QCOMPARE(resolver->collection(), expectedCollection.isEmpty() ? Collection::root().id() : m_ids.value(expectedCollection));
        QCOMPARE(resolver->path(), expectedPath);
    }

    void idToPath_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("expectedPath");
        QTest::newRow("top level") << u"Notes"_s << u"Notes"_s;
        QTest::newRow("three levels") << u"Work"_s << u"Mail/Inbox/Work"_s;
        // Going upwards, the plain resolver passes the hidden collection; going downwards it does
        // not, as hiddenCollectionNeedsNoFilter() shows.
        QTest::newRow("below a hidden collection") << u"Deep"_s << u"Mail/Secret/Deep"_s;
    }

    void idToPath()
    {
        QFETCH(QString, collection);
        QFETCH(QString, expectedPath);
        auto *resolver = new CollectionPathResolver(Collection(m_ids.value(collection)));
        QVERIFY2(runJob(resolver), qPrintable(resolver->errorString()));
        QCOMPARE(resolver->path(), expectedPath);
        QCOMPARE(resolver->collection(), m_ids.value(collection));
    }

    void eachLevelIsOneSubjobFetch()
    {
        auto *toId = new UnfilteredPathResolver(u"/Mail/Inbox/Work"_s);
        QVERIFY(runJob(toId));
        // Three names cost three fetches in either direction, so the root adds none.
        QCOMPARE(toId->fetchesSeen, 3);
        auto *toPath = new UnfilteredPathResolver(Collection(m_ids.value(u"Work"_s)));
        QVERIFY(runJob(toPath));
        QCOMPARE(toPath->fetchesSeen, 3);
    }

    void missingPathFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown top level") << u"/Nowhere"_s;
        // A known first part must not leave a partial result: collection() stays -1 and does not
        // become the ID of Mail.
        QTest::newRow("unknown below a known one") << u"/Mail/Outbox"_s;
        QTest::newRow("names are case-sensitive") << u"/mail"_s;
    }

    void missingPathFails()
    {
        QFETCH(QString, path);
        auto *resolver = new CollectionPathResolver(path);
        // Attached before the run, so that it catches a result signalled at any point, and shows
        // that a failure is reported exactly once.
        QSignalSpy result(resolver, &VJob::result);
        QVERIFY(!runJob(resolver));
        QCOMPARE(result.count(), 1);
        QCOMPARE(resolver->error(), 103);
        QCOMPARE(resolver->errorString(), u"No collection with the path '%1'"_s.arg(path));
        QCOMPARE(resolver->collection(), -1);
    }

    void hiddenCollectionNeedsNoFilter()
    {
        auto *plain = new CollectionPathResolver(u"/Mail/Secret/Deep"_s);
        QVERIFY(!runJob(plain));
        QCOMPARE(plain->error(), 103);
        QCOMPARE(plain->collection(), -1);

        auto *unfiltered = new UnfilteredPathResolver(u"/Mail/Secret/Deep"_s);
        QVERIFY2(runJob(unfiltered), qPrintable(unfiltered->errorString()));
        QCOMPARE(unfiltered->collection(), m_ids.value(u"Deep"_s));
    }

    void missingCollectionToPathFails()
    {
        auto *resolver = new CollectionPathResolver(Collection(4242));
        QVERIFY(!runJob(resolver));
        QCOMPARE(resolver->error(), 103);
        QCOMPARE(resolver->errorString(), u"No collection with ID 4242"_s);
        QCOMPARE(resolver->collection(), -1);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
    // Not cleared between tests: init() inserts the same six names each time, and each insert
    // replaces the ID from the previous store.
    QHash<QString, Collection::Id> m_ids;
};

QTEST_GUILESS_MAIN(CollectionPathResolverTest)
#include "tst_collectionpathresolver.moc"
