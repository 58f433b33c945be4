/*
 * Runs the jobs that create, fetch, change, move, copy and delete collections, and compares their
 * results with what later fetches read from the store. Each data row gets a new store from init().
 * A test usually builds a small tree, hands a job to runJob(), which returns whether it succeeded,
 * and then reads the error or the results from the job. Some tests go below the jobs: one fills
 * the store through a write session, and others look into its tables, or damage them on purpose,
 * through an Inspector.
 */
#include "storetestsupport.h"

#include <attribute.h>
#include <collectionjobs.h>
#include <itemjobs.h>
#include <collectionpathresolver.h>
#include <storage/collectionstore.h>
#include <storage/session.h>

#include <QSignalSpy>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class CollectionJobsTest : public QObject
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
        // Destroys the store before init() constructs the next one; the assignment there alone
        // would do it the other way round.
        m_store.reset();
    }

    // Constructing a job only queues its start, so spies connected afterwards still see every
    // signal. Nothing calls start() here: result.wait() runs the event loop, for at most 5000 ms,
    // and the queued start happens within it.
    void jobStartsOnceFromTheEventLoop()
    {
        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::Base);
        QSignalSpy aboutToStart(job, &Job::aboutToStart);
        QSignalSpy result(job, &VJob::result);
        QCOMPARE(aboutToStart.count(), 0);
        QVERIFY(result.wait(5000));
        QCOMPARE(aboutToStart.count(), 1);
        QCOMPARE(result.count(), 1);
        QCOMPARE(job->collections().size(), 1);
    }

    void startingByHandDoesNotStartTwice()
    {
        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::Base);
        QSignalSpy aboutToStart(job, &Job::aboutToStart);
        QSignalSpy result(job, &VJob::result);
        // The result has been emitted once when these two calls return, with no event loop in
        // between, so a job started by hand does its work inside start(). The extra call adds
        // neither a second aboutToStart nor a second result.
        job->start();
        job->start();
        QCOMPARE(result.count(), 1);
        // The start the job queued for itself finds it done.
        QTest::qWait(0);
        QCOMPARE(aboutToStart.count(), 1);
        QCOMPARE(result.count(), 1);
    }

    void createGivesDefaultsOfTheStore()
    {
        const Collection top = makeCollection(u"Mail"_s);
        QVERIFY(top.isValid());
        QCOMPARE(top.name(), u"Mail"_s);
        QCOMPARE(top.parentCollection().id(), Collection::root().id());
        QCOMPARE(top.resource(), u"corvane_local_resource_0"_s);
        QCOMPARE(top.contentMimeTypes(), Internal::CollectionStore::defaultContentMimeTypes());
        // Sub-collections are accepted only where this type is among the content types, so
        // creating Inbox below this collection depends on it.
        QVERIFY(top.contentMimeTypes().contains(Collection::mimeType()));
        QCOMPARE(top.rights(), Collection::Rights(Collection::AllRights));
        QVERIFY(!top.remoteId().isEmpty());

        Collection child;
        child.setName(u"Inbox"_s);
        child.setParentCollection(top);
        // A list given by the caller is stored as it is, without the collection type being added.
        child.setContentMimeTypes({u"message/rfc822"_s});
        auto *job = new CollectionCreateJob(child);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        const Collection created = job->collection();
        // The child was given neither a resource nor a remote ID. The resource matches that of its
        // parent, and the remote ID is a new one of its own.
        QCOMPARE(created.resource(), top.resource());
        QCOMPARE(created.contentMimeTypes(), QStringList{u"message/rfc822"_s});
        QVERIFY(created.remoteId() != top.remoteId());
    }

    // A collection created without content types has to take items of any type. The made-up type
    // rules out a fixed list of known ones.
    void createdCollectionAcceptsItemsOfAnyType()
    {
        const Collection folder = makeCollection(u"Files"_s);
        for (const QString &type : {u"text/plain"_s, u"image/png"_s, u"application/x-never-heard-of"_s}) {
            QVERIFY2(makeItem(folder, "x", type).isValid(), qPrintable(type));
        }
    }

    void refusedCreation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("underRoot");
        QTest::addColumn<int>("expectedError");
        QTest::addColumn<QString>("expectedText");

        // Each scenario starts with a top-level "Existing" holding items only ("Leaf").
        QTest::newRow("sibling with the same name") << u"Existing"_s << true << int(Job::Unknown) << u"A collection named 'Existing' already exists in collection 0"_s;
        // A name that is wrong in itself gives UserError. Refusals that depend on what the store
        // holds, as with the existing sibling and the leaf parent, give Unknown.
        QTest::newRow("empty name") << QString() << true << int(Job::UserError) << u"A collection needs a name"_s;
        // As '/' separates the names in a path, a collection called a/b could not be told from b
        // below a.
        QTest::newRow("name with the path delimiter") << u"a/b"_s << true << int(Job::UserError) << u"The collection name 'a/b' contains '/'"_s;
        QTest::newRow("parent that holds no collections") << u"Child"_s << false << int(Job::Unknown) << u"cannot hold sub-collections"_s;
    }

    void refusedCreation()
    {
        QFETCH(QString, name);
        QFETCH(bool, underRoot);
        QFETCH(int, expectedError);
        QFETCH(QString, expectedText);

        QVERIFY(makeCollection(u"Existing"_s).isValid());
        Collection leaf;
        leaf.setName(u"Leaf"_s);
        leaf.setParentCollection(Collection::root());
        // Leaving out Collection::mimeType() is what makes Leaf refuse sub-collections.
        leaf.setContentMimeTypes({u"text/plain"_s});
        auto *leafJob = new CollectionCreateJob(leaf);
        QVERIFY(runJob(leafJob));

        Collection wanted;
        wanted.setName(name);
        wanted.setParentCollection(underRoot ? Collection::root() : leafJob->collection());
        auto *job = new CollectionCreateJob(wanted);
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), expectedError);
        QVERIFY2(job->errorString().contains(expectedText), qPrintable(job->errorString()));
        // Existing and Leaf are the two; the refused collection left nothing behind. A recursive
        // listing does not include the collection it starts from.
        QCOMPARE(fetchCollections(Collection::root(), CollectionFetchJob::Recursive).size(), 2);
    }

    void missingCollectionFailsWithItsId_data()
    {
        QTest::addColumn<int>("operation");
        for (int operation = 0; operation < 7; ++operation) {
            // The names are indexed by operation and must stay in the order of the switch in the
            // test function. Operation 6, "create below", has no case of its own there and is
            // handled by default.
            static const char *const names[] = {"fetch base", "fetch first level", "fetch recursive", "modify", "delete", "statistics", "create below"};
            QTest::newRow(names[operation]) << operation;
        }
    }

    void missingCollectionFailsWithItsId()
    {
        QFETCH(int, operation);
        // Nothing has been created in this store yet, so the ID 42 refers to no collection.
        const Collection missing(42);
        Collection below;
        below.setName(u"Child"_s);
        below.setParentCollection(missing);
        // The modify job writes only what the caller changed, so it gets a real change to attempt.
        Collection renamed = missing;
        renamed.setName(u"Renamed"_s);

        Job *job = nullptr;
        switch (operation) {
        case 0:
            job = new CollectionFetchJob(missing, CollectionFetchJob::Base);
            break;
        case 1:
            job = new CollectionFetchJob(missing, CollectionFetchJob::FirstLevel);
            break;
        case 2:
            job = new CollectionFetchJob(missing, CollectionFetchJob::Recursive);
            break;
        case 3:
            job = new CollectionModifyJob(renamed);
            break;
        case 4:
            job = new CollectionDeleteJob(missing);
            break;
        case 5:
            job = new CollectionStatisticsJob(missing);
            break;
        default:
            job = new CollectionCreateJob(below);
            break;
        }
        QVERIFY(!runJob(job));
        // All seven operations must report the same code and text. For "create below" the ID in
        // the text is that of the missing parent, since the new collection has none yet.
        QCOMPARE(job->error(), 103);
        QCOMPARE(job->errorString(), u"No collection with ID 42"_s);
    }

    void fetchDepths()
    {
        const Collection a = makeCollection(u"A"_s);
        const Collection a1 = makeCollection(u"A1"_s, a);
        makeCollection(u"A1x"_s, a1);
        makeCollection(u"B"_s);
        // A2 is created last and A1x before B, so creation order (A, A1, A1x, B, A2) differs from
        // the order by level that the recursive listing must give (A, B, A1, A2, A1x).
        makeCollection(u"A2"_s, a);

        QCOMPARE(namesOf(fetchCollections(a, CollectionFetchJob::Base)), QStringList{u"A"_s});
        QCOMPARE(namesOf(fetchCollections(a, CollectionFetchJob::FirstLevel)), (QStringList{u"A1"_s, u"A2"_s}));
        // Parents before children, whatever order they were created in.
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::Recursive)), (QStringList{u"A"_s, u"B"_s, u"A1"_s, u"A2"_s, u"A1x"_s}));

        // A fetch by a list of IDs follows the order of that list, even where this puts A1 before
        // its parent A.
        auto *byIds = new CollectionFetchJob(QList<Collection::Id>{a1.id(), a.id()});
        QVERIFY(runJob(byIds));
        QCOMPARE(namesOf(byIds->collections()), (QStringList{u"A1"_s, u"A"_s}));
        QCOMPARE(byIds->collections().first().parentCollection().id(), a.id());
    }

    void listFilterOfHiddenCollections_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("expected");

        // Tree: Visible, Secret (hidden) with Inside below it.
        QTest::newRow("first level, display") << int(CollectionFetchJob::FirstLevel) << int(CollectionFetchScope::Display) << QStringList{u"Visible"_s};
        QTest::newRow("first level, no filter") << int(CollectionFetchJob::FirstLevel) << int(CollectionFetchScope::NoFilter) << QStringList{u"Visible"_s, u"Secret"_s};
        // Inside has no hidden attribute of its own. It is left out because its parent is, so
        // filtering collections one by one would not be enough.
        QTest::newRow("recursive, display leaves out the hidden subtree") << int(CollectionFetchJob::Recursive) << int(CollectionFetchScope::Display) << QStringList{u"Visible"_s};
        QTest::newRow("recursive, no filter") << int(CollectionFetchJob::Recursive) << int(CollectionFetchScope::NoFilter) << QStringList{u"Visible"_s, u"Secret"_s, u"Inside"_s};
    }

    void listFilterOfHiddenCollections()
    {
        QFETCH(int, type);
        QFETCH(int, filter);
        QFETCH(QStringList, expected);

        makeCollection(u"Visible"_s);
        Collection secret;
        secret.setName(u"Secret"_s);
        secret.setParentCollection(Collection::root());
        secret.addAttribute(new EntityHiddenAttribute);
        auto *job = new CollectionCreateJob(secret);
        QVERIFY(runJob(job));
        makeCollection(u"Inside"_s, job->collection());

        // The data columns hold plain integers, which are turned back into the enumerators here.
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::Type(type), CollectionFetchScope::ListFilter(filter))), expected);
        // Asked for by ID, a hidden collection is always there.
        const CollectionList base = fetchCollections(job->collection(), CollectionFetchJob::Base);
        QCOMPARE(namesOf(base), QStringList{u"Secret"_s});
        // The cast succeeds only if the attribute came back from the store as its own class and
        // not as a RawAttribute.
        QVERIFY(dynamic_cast<const EntityHiddenAttribute *>(base.first().attribute("HIDDEN")));
    }

    void contentTypeFilterOfListings()
    {
        Collection mail;
        mail.setName(u"Mail"_s);
        mail.setParentCollection(Collection::root());
        mail.setContentMimeTypes({Collection::mimeType(), u"message/rfc822"_s});
        QVERIFY(runJob(new CollectionCreateJob(mail)));
        Collection folders;
        folders.setName(u"Folders"_s);
        folders.setParentCollection(Collection::root());
        folders.setContentMimeTypes({Collection::mimeType()});
        QVERIFY(runJob(new CollectionCreateJob(folders)));
        makeCollection(u"Anything"_s);

        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
        job->fetchScope().setContentMimeTypes({u"message/rfc822"_s});
        QVERIFY(runJob(job));
        // Mail lists the wanted type, and Anything passes with its default content types, which
        // take items of any type. Folders holds nothing but sub-collections and is left out.
        QCOMPARE(namesOf(job->collections()), (QStringList{u"Mail"_s, u"Anything"_s}));
    }

    // Listings may leave out the content types and attributes of their collections, or all
    // but the ID, parent and name; a collection fetched by its ID always has everything.
    void listingsInLessDetail_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("first level") << int(CollectionFetchJob::FirstLevel);
        QTest::newRow("recursive") << int(CollectionFetchJob::Recursive);
        QTest::newRow("by ID") << int(CollectionFetchJob::Base);
    }

    void listingsInLessDetail()
    {
        QFETCH(int, type);
        Collection marked;
        marked.setName(u"Marked"_s);
        marked.setParentCollection(Collection::root());
        marked.addAttribute(new RawAttribute("COLOR", "red"));
        // Rights other than the default are needed so that the comparisons below can tell fetched
        // rights from left-out ones.
        marked.setRights(Collection::CanCreateItem | Collection::CanChangeItem);
        auto *created = new CollectionCreateJob(marked);
        QVERIFY(runJob(created));
        const Collection stored = fetchCollections(created->collection(), CollectionFetchJob::Base).value(0);
        // These three checks are preconditions for the loop. If a stored value were equal to that
        // of an empty collection, a field that was left out could not be told from one that was
        // fetched.
        QVERIFY(!stored.remoteId().isEmpty());
        QVERIFY(!stored.resource().isEmpty());
        QVERIFY(stored.rights() != Collection().rights());

        for (const auto detail : {CollectionFetchScope::Complete, CollectionFetchScope::Row, CollectionFetchScope::Names}) {
            const bool byId = type == int(CollectionFetchJob::Base);
            // Each detail level drops more than the one before. A first-level listing with Row
            // gives complete = false and row = true: COLOR and the content types are missing, but
            // remote ID, resource and rights are there. With Names both are false, and by ID both
            // are true whatever the detail.
            const bool complete = detail == CollectionFetchScope::Complete || byId;
            const bool row = detail != CollectionFetchScope::Names || byId;
            auto *job = new CollectionFetchJob(byId ? created->collection() : Collection::root(), CollectionFetchJob::Type(type));
            job->fetchScope().setListDetail(detail);
            QVERIFY(runJob(job));
            QCOMPARE(namesOf(job->collections()), QStringList{u"Marked"_s});
            const Collection fetched = job->collections().constFirst();
            QCOMPARE(fetched.id(), stored.id());
            QCOMPARE(fetched.parentCollection().id(), Collection::root().id());
            QCOMPARE(fetched.contentMimeTypes(), complete ? stored.contentMimeTypes() : QStringList());
            QCOMPARE(fetched.hasAttribute("COLOR"), complete);
            QCOMPARE(fetched.remoteId(), row ? stored.remoteId() : QString());
            QCOMPARE(fetched.resource(), row ? stored.resource() : QString());
            // Rights that were left out read like those of a default-constructed collection, so a
            // caller must not take the rights in a Names listing for the stored ones.
            QCOMPARE(fetched.rights(), row ? stored.rights() : Collection().rights());
        }
    }

    void attributesKeepTheirOrderAndKind()
    {
        Collection collection;
        collection.setName(u"Attributed"_s);
        collection.setParentCollection(Collection::root());
        // The attributes are added in an order that is not alphabetical. A store that sorted them
        // would return ALPHA, HIDDEN, ZETA and fail the comparison below.
        collection.addAttribute(new RawAttribute("ZETA", "last letter"));
        collection.addAttribute(new EntityHiddenAttribute);
        // The eight bytes are a zero, six letters and 0xff. Without the length the value would end
        // at the leading zero and be empty.
        collection.addAttribute(new RawAttribute("ALPHA", QByteArray("\0binary\xff", 8)));
        auto *create = new CollectionCreateJob(collection);
        QVERIFY(runJob(create));

        Collection stored = fetchCollections(create->collection(), CollectionFetchJob::Base).value(0);
        QList<QByteArray> types;
        for (const Attribute *attribute : stored.attributes()) {
            types.append(attribute->type());
        }
        QCOMPARE(types, (QList<QByteArray>{"ZETA", "HIDDEN", "ALPHA"}));
        QCOMPARE(stored.attribute("ALPHA")->serialized(), QByteArray("\0binary\xff", 8));

        stored.removeAttribute("ZETA");
        // Adding a type that is already present replaces it, so after the removal of ZETA two
        // attributes remain, HIDDEN and ALPHA.
        stored.addAttribute(new RawAttribute("ALPHA", "replaced"));
        QVERIFY(runJob(new CollectionModifyJob(stored)));
        const Collection modified = fetchCollections(stored, CollectionFetchJob::Base).value(0);
        QCOMPARE(modified.attributes().size(), 2);
        QVERIFY(!modified.hasAttribute("ZETA"));
        QCOMPARE(modified.attribute("ALPHA")->serialized(), QByteArray("replaced"));
    }

    void modifyWritesTheCollection()
    {
        Collection collection = makeCollection(u"Old"_s);
        collection.setName(u"New"_s);
        collection.setRemoteId(u"my-remote-id"_s);
        collection.setContentMimeTypes({u"text/calendar"_s});
        collection.setRights(Collection::CanCreateItem | Collection::CanChangeItem);
        auto *job = new CollectionModifyJob(collection);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        QCOMPARE(job->collection().name(), u"New"_s);

        // The job's own collection might only echo what was passed in, so the stored state is
        // fetched separately.
        const Collection stored = fetchCollections(collection, CollectionFetchJob::Base).value(0);
        QCOMPARE(stored.name(), u"New"_s);
        QCOMPARE(stored.remoteId(), u"my-remote-id"_s);
        QCOMPARE(stored.contentMimeTypes(), QStringList{u"text/calendar"_s});
        QCOMPARE(stored.rights(), Collection::CanCreateItem | Collection::CanChangeItem);
    }

    // Two programs may hold copies of the same collection, so a modify job must write just the
    // fields its caller touched and leave the others as they are stored. The rows differ in the
    // copy that is changed: one made from the bare ID, which knows nothing else, or one fetched
    // before OTHER was added.
    void modifyWritesOnlyWhatTheCallerChanged_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<int>("expectedRights");
        QTest::addColumn<QList<QByteArray>>("expectedAttributes");

        // Stored: "Original", rights CanCreateItem, attributes ZETA and ALPHA. Meanwhile
        // another program added OTHER, after the copies below were made.
        const int storedRights = int(Collection::CanCreateItem);
        QTest::newRow("rename a collection made from its ID") << 0 << u"Renamed"_s << storedRights << QList<QByteArray>{"ZETA", "ALPHA", "OTHER"};
        QTest::newRow("rename a copy fetched before the other change") << 1 << u"Renamed"_s << storedRights << QList<QByteArray>{"ZETA", "ALPHA", "OTHER"};
        // The collection made from its ID holds no ZETA. The removal must still be remembered as a
        // change and reach the store.
        QTest::newRow("remove one attribute by ID") << 2 << u"Original"_s << storedRights << QList<QByteArray>{"ALPHA", "OTHER"};
        // A replaced attribute keeps its place in the order, so ALPHA stays second and only its
        // value differs.
        QTest::newRow("replace one attribute of a stale copy") << 3 << u"Original"_s << storedRights << QList<QByteArray>{"ZETA", "ALPHA", "OTHER"};
        // NEW comes after OTHER although the caller's copy never saw OTHER.
        QTest::newRow("add one attribute by ID") << 4 << u"Original"_s << storedRights << QList<QByteArray>{"ZETA", "ALPHA", "OTHER", "NEW"};
        QTest::newRow("change the rights only") << 5 << u"Original"_s << int(Collection::AllRights) << QList<QByteArray>{"ZETA", "ALPHA", "OTHER"};
    }

    void modifyWritesOnlyWhatTheCallerChanged()
    {
        QFETCH(int, change);
        QFETCH(QString, expectedName);
        QFETCH(int, expectedRights);
        QFETCH(QList<QByteArray>, expectedAttributes);

        Collection original;
        original.setName(u"Original"_s);
        original.setParentCollection(Collection::root());
        original.addAttribute(new RawAttribute("ZETA", "z"));
        original.addAttribute(new RawAttribute("ALPHA", "a"));
        auto *create = new CollectionCreateJob(original);
        QVERIFY(runJob(create));
        Collection stale = fetchCollections(create->collection(), CollectionFetchJob::Base).value(0);
        // Narrowing the rights first gives the last row something to change, from CanCreateItem to
        // AllRights.
        stale.setRights(Collection::CanCreateItem);
        QVERIFY(runJob(new CollectionModifyJob(stale)));
        // Fetched again so that this copy mirrors the store and the edit made by the data row is
        // the only change to it.
        stale = fetchCollections(stale, CollectionFetchJob::Base).value(0);
        // Only the ID is set here. Writing this collection as a whole would wipe the stored name
        // and attributes.
        Collection byId(stale.id());

        // This copy plays the other program. It is saved after stale and byId were made, so
        // neither of them knows about OTHER.
        Collection other = fetchCollections(stale, CollectionFetchJob::Base).value(0);
        other.addAttribute(new RawAttribute("OTHER", "another program's"));
        QVERIFY(runJob(new CollectionModifyJob(other)));

        QByteArray expectedAlpha = "a";
        Collection changed;
        switch (change) {
        case 0:
            changed = byId;
            changed.setName(u"Renamed"_s);
            break;
        case 1:
            changed = stale;
            changed.setName(u"Renamed"_s);
            break;
        case 2:
            changed = byId;
            changed.removeAttribute("ZETA");
            break;
        case 3:
            changed = stale;
            changed.addAttribute(new RawAttribute("ALPHA", "replaced"));
            expectedAlpha = "replaced";
            break;
        case 4:
            changed = byId;
            changed.addAttribute(new RawAttribute("NEW", "n"));
            break;
        default:
            changed = byId;
            changed.setRights(Collection::AllRights);
            break;
        }
        auto *modify = new CollectionModifyJob(changed);
        QVERIFY2(runJob(modify), qPrintable(modify->errorString()));

        const Collection stored = fetchCollections(stale, CollectionFetchJob::Base).value(0);
        QCOMPARE(stored.name(), expectedName);
        QCOMPARE(int(stored.rights()), expectedRights);
        // No row touches the remote ID or the content types. A copy made from the ID has none to
        // offer, so writing them regardless would show up here.
        QCOMPARE(stored.remoteId(), stale.remoteId());
        QCOMPARE(stored.contentMimeTypes(), stale.contentMimeTypes());
        QList<QByteArray> types;
        for (const Attribute *attribute : stored.attributes()) {
            types.append(attribute->type());
        }
        QCOMPARE(types, expectedAttributes);
        QCOMPARE(stored.attribute("ALPHA")->serialized(), expectedAlpha);
        QCOMPARE(stored.attribute("OTHER")->serialized(), QByteArray("another program's"));
    }

    void refusedModification_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("takeSiblingsRemoteId");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("rename to a sibling's name") << u"Sibling"_s << false << u"A collection named 'Sibling' already exists in collection 0"_s;
        QTest::newRow("empty name") << QString() << false << u"A collection needs a name"_s;
        // The name stays Mine, so the remote ID is the only thing that can clash. It has to be
        // unique within a resource.
        QTest::newRow("remote ID of another collection") << u"Mine"_s << true << u"already exists in resource 'corvane_local_resource_0'"_s;
    }

    void refusedModification()
    {
        QFETCH(QString, name);
        QFETCH(bool, takeSiblingsRemoteId);
        QFETCH(QString, expectedText);

        const Collection sibling = makeCollection(u"Sibling"_s);
        Collection mine = makeCollection(u"Mine"_s);
        mine.setName(name);
        if (takeSiblingsRemoteId) {
            mine.setRemoteId(sibling.remoteId());
        }
        auto *job = new CollectionModifyJob(mine);
        QVERIFY(!runJob(job));
        QVERIFY2(job->errorString().contains(expectedText), qPrintable(job->errorString()));
        // setName() altered only the caller's copy; after the refusal the store still has both old
        // names.
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel)), (QStringList{u"Sibling"_s, u"Mine"_s}));
    }

    // The search for a sibling of the same name must not find the collection that is being saved.
    void renameToItsOwnNameIsAllowed()
    {
        const Collection same = makeCollection(u"Same"_s);
        QVERIFY(runJob(new CollectionModifyJob(same)));
    }

    void deleteRemovesTheSubtreeWithItsItems()
    {
        const Collection top = makeCollection(u"Top"_s);
        const Collection middle = makeCollection(u"Middle"_s, top);
        const Collection bottom = makeCollection(u"Bottom"_s, middle);
        const Collection kept = makeCollection(u"Kept"_s);
        // One item lies at the bottom of the doomed subtree and one outside it, to show that the
        // deletion reaches far enough and no further.
        const Item deepItem = makeItem(bottom, "deep");
        const Item keptItem = makeItem(kept, "kept");

        QVERIFY(runJob(new CollectionDeleteJob(top)));
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::Recursive)), QStringList{u"Kept"_s});
        // Each level is asked for by ID, because a listing from the root would also miss
        // collections that were merely cut off from the tree.
        for (const Collection &gone : {top, middle, bottom}) {
            auto *fetch = new CollectionFetchJob(gone, CollectionFetchJob::Base);
            QVERIFY(!runJob(fetch));
            QCOMPARE(fetch->error(), 103);
        }
        auto *itemFetch = new ItemFetchJob(deepItem);
        QVERIFY(!runJob(itemFetch));
        QCOMPARE(itemFetch->errorString(), u"No item with ID %1"_s.arg(deepItem.id()));
        QVERIFY(fetchItem(keptItem.id()).isValid());
    }

    void deleteTakesATreeOfAnyDepth()
    {
        // Deeper than SQLite lets cascading deletions nest.
        constexpr int depth = 1100;
        Collection::Id top = -1;
        Collection::Id bottom = -1;
        {
            // One write session creates the whole chain and commits it once, instead of running a
            // job for each of the 1100 levels. The braces end the session before the jobs below
            // use the store.
            Internal::Session session(Internal::Session::Write);
            Internal::CollectionStore store(session);
            Collection parent = Collection::root();
            for (int level = 0; level < depth; ++level) {
                Collection collection;
                collection.setName(u"Level %1"_s.arg(level));
                collection.setParentCollection(parent);
                // A failed creation becomes an invalid collection, which the next check reports
                // together with the session's status.
                parent = store.create(collection).value_or(Collection());
                QVERIFY2(parent.isValid(), qPrintable(session.status().text()));
                // Only the first round sets top: it starts at -1, and from then on it holds a real
                // ID that later rounds leave alone.
                top = top < 0 ? parent.id() : top;
            }
            bottom = parent.id();
            QVERIFY(session.commit());
        }
        const Item deepItem = makeItem(Collection(bottom), "at the bottom");
        const Collection kept = makeCollection(u"Kept"_s);
        const Item keptItem = makeItem(kept, "kept");

        auto *job = new CollectionDeleteJob(Collection(top));
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::Recursive)), QStringList{u"Kept"_s});
        QVERIFY(!fetchItem(deepItem.id()).isValid());
        QVERIFY(fetchItem(keptItem.id()).isValid());
        const Inspector inspector(m_store->location());
        // The two rows are the root, which is stored like any other collection, and Kept. Counting
        // in the tables also finds leftovers that no listing from the root would reach.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM collections"_s).toInt(), 2);
        // Three content types belong to the root and Kept together, so the deleted levels left no
        // rows behind.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM collection_mime_types"_s).toInt(), 3);
        // The remaining payload is that of keptItem; the one at the bottom of the chain went with
        // its item.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM payloads"_s).toInt(), 1);
    }

    void walksUpADamagedTreeEndWithAnError_data()
    {
        QTest::addColumn<int>("walk");
        QTest::newRow("path of a collection") << 0;
        QTest::newRow("move below it") << 1;
        QTest::newRow("ancestors of an item") << 2;
    }

    // A walk from a collection up to the root ends only if no collection is its own ancestor. Each
    // row starts such a walk inside a loop, and the job has to fail with an error instead of
    // running for ever.
    void walksUpADamagedTreeEndWithAnError()
    {
        QFETCH(int, walk);
        // Damaged by hand: Upper and Lower each lie below the other.
        const Collection upper = makeCollection(u"Upper"_s);
        const Collection lower = makeCollection(u"Lower"_s, upper);
        const Item item = makeItem(lower, "in the loop");
        const Collection outside = makeCollection(u"Outside"_s);
        {
            const Inspector inspector(m_store->location());
            // Lower already lies below Upper, so this closes the loop. It takes SQL to do so, as a
            // move job refuses to put a collection below itself.
            QVERIFY(inspector.exec(u"UPDATE collections SET parent_id = %1 WHERE id = %2"_s.arg(lower.id()).arg(upper.id())));
        }

        Job *job = nullptr;
        if (walk == 0) {
            job = new CollectionPathResolver(lower);
        } else if (walk == 1) {
            // Outside itself is undamaged; it is the destination whose ancestors lead into the
            // loop.
            job = new CollectionMoveJob(outside, lower);
        } else {
            auto *fetch = new ItemFetchJob(item);
            // Without this request the item would be fetched with no need to walk up its
            // ancestors.
            fetch->fetchScope().setAncestorRetrieval(ItemFetchScope::All);
            job = fetch;
        }
        QVERIFY(!runJob(job));
        // Only the start and the end of the text are compared, so it does not matter which
        // collection of the loop the error names.
        QVERIFY2(job->errorString().startsWith(u"The collection tree of the store is damaged: collection "_s), qPrintable(job->errorString()));
        QVERIFY2(job->errorString().endsWith(u" is among its own ancestors"_s), qPrintable(job->errorString()));

        // The damaged part can still be deleted.
        QVERIFY(runJob(new CollectionDeleteJob(lower)));
        // Upper no longer hangs below the root, so this listing shows that the undamaged part was
        // spared. That the deletion came to an end is shown by the check before it.
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::Recursive)), QStringList{u"Outside"_s});
    }

    void rootCannotBeChanged_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("delete") << 0 << u"The root collection cannot be deleted"_s;
        QTest::newRow("modify") << 1 << u"The root collection cannot be changed"_s;
        QTest::newRow("move") << 2 << u"The root collection cannot be moved"_s;
        QTest::newRow("copy") << 3 << u"The root collection cannot be copied"_s;
    }

    void rootCannotBeChanged()
    {
        QFETCH(int, operation);
        QFETCH(QString, expectedText);
        const Collection target = makeCollection(u"Target"_s);
        Collection root = Collection::root();
        // The new name gives the modify job a change to refuse; the other three operations ignore
        // it.
        root.setName(u"Renamed"_s);
        // The casts are needed because the branches of a conditional expression must have a common
        // type, and pointers to different job classes do not convert to each other.
        Job *job = operation == 0 ? static_cast<Job *>(new CollectionDeleteJob(root))
            : operation == 1      ? static_cast<Job *>(new CollectionModifyJob(root))
            : operation == 2      ? static_cast<Job *>(new CollectionMoveJob(root, target))
                                  : static_cast<Job *>(new CollectionCopyJob(root, target));
        QVERIFY(!runJob(job));
        QCOMPARE(job->errorString(), expectedText);
    }

    void copyDuplicatesTheSubtree()
    {
        const Collection source = makeCollection(u"Source"_s);
        const Collection child = makeCollection(u"Child"_s, source);
        Collection hidden;
        hidden.setName(u"Hidden"_s);
        hidden.setParentCollection(source);
        hidden.addAttribute(new EntityHiddenAttribute);
        QVERIFY(runJob(new CollectionCreateJob(hidden)));
        const Item item = makeItem(child, "payload", u"text/plain"_s, {MessageSeenFlag});
        const Collection destination = makeCollection(u"Destination"_s);

        QVERIFY(runJob(new CollectionCopyJob(source, destination)));

        // With the display filter the copy of Hidden would be missing from this listing.
        const CollectionList copied = fetchCollections(destination, CollectionFetchJob::Recursive, CollectionFetchScope::NoFilter);
        QCOMPARE(namesOf(copied), (QStringList{u"Source"_s, u"Child"_s, u"Hidden"_s}));
        // The positions follow from the order checked above: 0 is Source, 1 is Child and 2 is
        // Hidden.
        QVERIFY(copied.at(2).hasAttribute("HIDDEN"));
        for (const Collection &copy : copied) {
            // Destination was the last collection created before the copy, so a higher ID means a
            // new collection.
            QVERIFY(copy.id() > destination.id());
            // Remote IDs are unique within a resource, so the copies cannot take over those of
            // their originals.
            QVERIFY(copy.remoteId() != source.remoteId() && copy.remoteId() != child.remoteId());
        }
        auto *items = new ItemFetchJob(copied.at(1));
        items->fetchScope().fetchFullPayload();
        QVERIFY(runJob(items));
        QCOMPARE(items->items().size(), 1);
        const Item copy = items->items().first();
        QVERIFY(copy.id() != item.id());
        QVERIFY(copy.remoteId() != item.remoteId());
        QCOMPARE(copy.payloadData(), QByteArray("payload"));
        QVERIFY(copy.hasFlag(MessageSeenFlag));
        // The original is untouched.
        QCOMPARE(namesOf(fetchCollections(source, CollectionFetchJob::FirstLevel, CollectionFetchScope::NoFilter)), (QStringList{u"Child"_s, u"Hidden"_s}));
        QVERIFY(fetchItem(item.id()).isValid());
    }

    void copyTakesATreeOfAnyDepth()
    {
        // Deeper than a walk that recursed once per level could go.
        constexpr int depth = 17000;
        const Collection top = makeCollection(u"Top"_s);
        // The chain hangs below Top, and the last collection of it is returned so that an item can
        // be put at the very bottom.
        const Collection bottom = makeChain(top, depth, u"Level"_s);
        QVERIFY(bottom.isValid());
        const Item deepItem = makeItem(bottom, "at the bottom");
        const Collection destination = makeCollection(u"Destination"_s);

        auto *job = new CollectionCopyJob(top, destination);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        const CollectionList copied = fetchCollections(destination, CollectionFetchJob::Recursive, CollectionFetchScope::NoFilter);
        // The copy of Top comes on top of the 17000 levels, which makes 17001 collections.
        QCOMPARE(copied.size(), depth + 1);
        // Parents before children: each copy lies below the one before.
        for (qsizetype level = 1; level < copied.size(); ++level) {
            // The loop starts at 1 because the first copy has Destination as its parent, which is
            // not part of the listing.
            QCOMPARE(copied.at(level).parentCollection().id(), copied.at(level - 1).id());
        }
        auto *items = new ItemFetchJob(copied.last());
        items->fetchScope().fetchFullPayload();
        QVERIFY(runJob(items));
        QCOMPARE(items->items().size(), 1);
        QVERIFY(items->items().first().id() != deepItem.id());
        QCOMPARE(items->items().first().payloadData(), QByteArray("at the bottom"));
        QCOMPARE(miscountedCollections(m_store->location()), QStringList());
    }

    void copiesSharePayloadsUntilChanged()
    {
        const Collection source = makeCollection(u"Source"_s);
        const Item original = makeItem(source, "shared");
        const Collection destination = makeCollection(u"Destination"_s);
        const Inspector inspector(m_store->location());
        // Describes the payload table as text: for each payload the number of items that hold it,
        // a colon and the data, sorted by the data. The left join keeps payloads without any item,
        // so one that was left behind would appear with the count 0 instead of going unnoticed.
        const auto payloads = [&inspector] {
            // The payloads are texts here; as bytes they would not join into text.
            return inspector
                .value(u"SELECT %1 FROM (SELECT COUNT(i.id) AS holders, p.data FROM payloads p LEFT JOIN items i ON i.payload_id = p.id GROUP BY p.id ORDER BY p.data) c"_s
                           .arg(inspector.joined(inspector.isPostgreSql() ? u"holders || ':' || convert_from(data, 'UTF8')"_s : u"holders || ':' || data"_s, u" "_s)))
                .toString();
        };

        QVERIFY(runJob(new CollectionCopyJob(source, destination)));
        QVERIFY(runJob(new ItemCopyJob(ItemList{original}, source)));
        // One payload row serves three items: the original, its copy in Destination, and the
        // second copy that the item job placed in Source itself.
        QCOMPARE(payloads(), u"3:shared"_s);

        auto *copies = new RecursiveItemFetchJob(destination, {});
        QVERIFY(runJob(copies));
        QCOMPARE(copies->items().size(), 1);
        // The listing only supplies the ID; the item is fetched by it before its payload is
        // changed.
        Item copy = fetchItem(copies->items().first().id());
        copy.setPayloadFromData("changed");
        QVERIFY(runJob(new ItemModifyJob(copy)));
        // The changed copy now has a payload of its own, and the shared one went from three
        // holders to two, so the original still reads "shared".
        QCOMPARE(payloads(), u"1:changed 2:shared"_s);
        QCOMPARE(fetchItem(original.id()).payloadData(), QByteArray("shared"));

        QVERIFY(runJob(new CollectionDeleteJob(source)));
        // Source held both remaining items that used "shared", and the payload disappears with the
        // last of them.
        QCOMPARE(payloads(), u"1:changed"_s);
        QVERIFY(runJob(new ItemDeleteJob(copy)));
        // The last item is gone and its payload with it, so there is nothing left to join.
        QCOMPARE(payloads(), QString());
    }

    void refusedCopyAndMove_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("expectedText");

        // Tree: Source (with Inner), and Target holding a collection named "Source".
        for (const bool move : {false, true}) {
            const QString verb = move ? u"moved"_s : u"copied"_s;
            const QByteArray prefix = move ? "move " : "copy ";
            // The temporary byte array lives until the end of the statement, which is long enough
            // because newRow() copies the name.
            QTest::newRow(QByteArray(prefix + "into itself").constData()) << move << u"Source"_s << u"cannot be %1 into itself or one of its sub-collections"_s.arg(verb);
            QTest::newRow(QByteArray(prefix + "below itself").constData()) << move << u"Inner"_s << u"cannot be %1 into itself or one of its sub-collections"_s.arg(verb);
            // The text stops before the collection's ID, which is not known until the test has
            // built its tree.
            QTest::newRow(QByteArray(prefix + "onto a name clash").constData()) << move << u"Target"_s << u"A collection named 'Source' already exists in collection"_s;
        }
    }

    void refusedCopyAndMove()
    {
        QFETCH(bool, move);
        QFETCH(QString, destination);
        QFETCH(QString, expectedText);

        QHash<QString, Collection> tree;
        tree.insert(u"Source"_s, makeCollection(u"Source"_s));
        tree.insert(u"Inner"_s, makeCollection(u"Inner"_s, tree.value(u"Source"_s)));
        tree.insert(u"Target"_s, makeCollection(u"Target"_s));
        // This second Source is not put into the hash, where it would replace the first one under
        // the same key and the test would move or copy the wrong collection.
        makeCollection(u"Source"_s, tree.value(u"Target"_s));
        const CollectionList before = fetchCollections(Collection::root(), CollectionFetchJob::Recursive);

        Job *job = move ? static_cast<Job *>(new CollectionMoveJob(tree.value(u"Source"_s), tree.value(destination)))
                        : static_cast<Job *>(new CollectionCopyJob(tree.value(u"Source"_s), tree.value(destination)));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::Unknown));
        QVERIFY2(job->errorString().contains(expectedText), qPrintable(job->errorString()));
        const CollectionList after = fetchCollections(Collection::root(), CollectionFetchJob::Recursive);
        QCOMPARE(after, before);
        // Collections compare equal by ID alone, so the names have to be compared separately.
        QCOMPARE(namesOf(after), namesOf(before));
    }

    void moveReparentsTheSubtree()
    {
        const Collection moved = makeCollection(u"Moved"_s);
        const Collection inner = makeCollection(u"Inner"_s, moved);
        const Item item = makeItem(inner, "stays with its collection");
        const Collection target = makeCollection(u"Target"_s);

        QVERIFY(runJob(new CollectionMoveJob(moved, target)));
        const CollectionList below = fetchCollections(target, CollectionFetchJob::Recursive);
        QCOMPARE(namesOf(below), (QStringList{u"Moved"_s, u"Inner"_s}));
        // Unlike a copy, a move keeps the IDs. Inner and its item need no change, as they refer to
        // a parent that is still the same.
        QCOMPARE(below.first().id(), moved.id());
        QCOMPARE(fetchItem(item.id()).parentCollection().id(), inner.id());
        // Moving to where it already is changes nothing and is no clash with itself.
        QVERIFY(runJob(new CollectionMoveJob(moved, target)));
    }

    void statisticsCountItemsUnreadAndSize()
    {
        const Collection folder = makeCollection(u"Counted"_s);
        const Collection sub = makeCollection(u"Sub"_s, folder);
        makeItem(folder, "12345", u"text/plain"_s, {MessageSeenFlag});
        makeItem(folder, "123", u"text/plain"_s, {"\\FLAGGED"});
        makeItem(folder, QByteArray(), u"text/plain"_s);
        makeItem(sub, "not counted: sub-collections have their own statistics");

        auto *job = new CollectionStatisticsJob(folder);
        QVERIFY(runJob(job));
        // Three items lie directly in the folder. Only the first is marked as seen, which leaves
        // two unread, since another flag does not count as read. The sizes add up to 5 + 3 + 0 = 8
        // bytes.
        QCOMPARE(job->statistics().count(), 3);
        QCOMPARE(job->statistics().unreadCount(), 2);
        QCOMPARE(job->statistics().size(), 8);

        // A collection without items must report zeros and not fail.
        auto *empty = new CollectionStatisticsJob(makeCollection(u"Empty"_s));
        QVERIFY(runJob(empty));
        QCOMPARE(empty->statistics().count(), 0);
        QCOMPARE(empty->statistics().unreadCount(), 0);
        QCOMPARE(empty->statistics().size(), 0);
    }

    void collectionIdsAreNeverReused()
    {
        const Collection first = makeCollection(u"First"_s);
        const Collection second = makeCollection(u"Second"_s, first);
        QCOMPARE(second.id(), first.id() + 1);
        QVERIFY(runJob(new CollectionDeleteJob(first)));
        const Collection third = makeCollection(u"First"_s);
        // If First has the ID n and Second n + 1, both are free after the deletion, yet the next
        // collection gets n + 2. An old ID that a caller still holds therefore cannot come to mean
        // another collection.
        QCOMPARE(third.id(), second.id() + 1);

        // Closing and reopening the store keeps the sequence where it was.
        Internal::Store::reset();
        // Continuing the example, the reopened store hands out n + 3, so the sequence cannot live
        // in memory alone.
        QCOMPARE(makeCollection(u"Fourth"_s).id(), third.id() + 1);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(CollectionJobsTest)
#include "tst_collectionjobs.moc"
