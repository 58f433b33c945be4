/*
 * Runs the item jobs against a new store for each test and checks what they store, return and
 * refuse. init() makes the store and one folder; a test then typically writes through one job and
 * reads back through another, so that the stored state is compared and not just the writing job's
 * own answer. Small helpers reduce results to ID lists, which lets one comparison cover both the
 * selection and the order of items. Refusals are checked by their text, and in several tests by a
 * further fetch showing that the store was left as it was.
 */
#include "storetestsupport.h"

#include <attribute.h>
#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// Holds two addresses in different forms: one with a TYPE parameter and capital letters, one
// behind the group prefix "item1.". The search tests look up both, so the index has to read either
// form.
const QByteArray aliceCard =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Alice Example\r\n"
    "EMAIL;TYPE=work:Alice@Example.org\r\n"
    "item1.EMAIL:alice.private@example.net\r\n"
    "END:VCARD\r\n";

// Gives a default-constructed Tag if the job fails; nothing is checked here, so a failure shows
// only in the caller's comparisons.
Tag makeTag(const QString &name)
{
    auto *job = new TagCreateJob(Tag(name));
    return job->exec() ? job->tag() : Tag();
}

// Keeps the order of the list and any duplicates, so comparing the result also tests the order of
// delivery.
QList<Item::Id> idsOf(const ItemList &items)
{
    QList<Item::Id> ids;
    for (const Item &item : items) {
        ids.append(item.id());
    }
    return ids;
}

QList<Item::Id> contactsWith(const QString &address)
{
    auto *job = new ContactSearchJob;
    job->setQuery(ContactSearchJob::Email, address, ContactSearchJob::ExactMatch);
    // A failed search gives {-1}, which cannot be confused with the empty list of a search without
    // matches. Tests that expect no contact therefore still fail when the search itself breaks.
    return job->exec() ? idsOf(job->items()) : QList<Item::Id>{-1};
}

}

class ItemJobsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
        // Belongs to the store just made. The folder of the previous test is overwritten, as its
        // ID means nothing in this store.
        m_folder = makeCollection(u"Folder"_s);
        QVERIFY(m_folder.isValid());
    }
    void cleanup()
    {
        m_store.reset();
    }

    void createStoresEverything()
    {
        const Tag tag = makeTag(u"important"_s);
        // The length is needed because the data begins with a NUL, where a C string would end. The
        // 24 bytes are four escaped ones, 19 characters of text and the literal's own closing NUL,
        // so there is a zero byte at both ends.
        const QByteArray binary("\0\x01\xfe\xff payload with a NUL", 24);
        Item item(u"application/octet-stream"_s);
        item.setPayloadFromData(binary);
        item.setFlags({MessageSeenFlag, "\\FLAGGED"});
        item.setTags({tag});
        item.setRemoteId(u"ignored: the store names its items"_s);
        auto *job = new ItemCreateJob(item, m_folder);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        const Item created = job->item();
        QVERIFY(created.isValid());
        QCOMPARE(created.revision(), 0);
        QCOMPARE(created.modificationTime().timeSpec(), Qt::UTC);
        QVERIFY(!created.remoteId().isEmpty());
        QVERIFY(created.remoteId() != item.remoteId());
        QCOMPARE(created.size(), binary.size());

        // Reads the item again by ID alone. What the create job reported, such as the remote ID
        // and the time, must agree with what the store now returns.
        const Item stored = fetchItem(created.id());
        QCOMPARE(stored.payloadData(), binary);
        QCOMPARE(stored.size(), binary.size());
        QCOMPARE(stored.mimeType(), u"application/octet-stream"_s);
        QCOMPARE(stored.flags(), (Item::Flags{MessageSeenFlag, "\\FLAGGED"}));
        QCOMPARE(stored.tags(), TagList{tag});
        QCOMPARE(stored.tags().first().name(), u"important"_s);
        QCOMPARE(stored.remoteId(), created.remoteId());
        QCOMPARE(stored.modificationTime(), created.modificationTime());
        QCOMPARE(stored.parentCollection().id(), m_folder.id());
    }

    // One job stores a batch in one transaction: each item must still get its own payload,
    // flags, tags and index entries, and the IDs follow the list's order.
    void createOfManyItemsAtOnce()
    {
        const Tag tag = makeTag(u"batch"_s);
        ItemList items;
        // The conditions below overlap differently from one index to the next, so a value stored
        // with the wrong neighbour is noticed: 0 has a payload and the flag, 1 only a payload, 2
        // only the flag, 3 and 5 a payload and the tag, 4 all three.
        for (int index = 0; index < 6; ++index) {
            Item item(index == 4 ? u"text/directory"_s : u"text/plain"_s);
            if (index != 2) {
                item.setPayloadFromData(index == 4 ? aliceCard : "payload " + QByteArray::number(index));
            }
            if (index % 2 == 0) {
                item.setFlags({MessageSeenFlag});
            }
            if (index >= 3) {
                item.setTags({tag});
            }
            items.append(item);
        }
        auto *job = new ItemCreateJob(items, m_folder);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        const ItemList created = job->items();
        QCOMPARE(created.size(), items.size());
        QSet<QString> remoteIds;
        for (int index = 0; index < created.size(); ++index) {
            // The batch must get consecutive IDs: with a first ID of 10, the six items have 10 to
            // 15 in list order.
            QCOMPARE(created.at(index).id(), created.first().id() + index);
            remoteIds.insert(created.at(index).remoteId());
            const Item stored = fetchItem(created.at(index).id());
            QCOMPARE(stored.payloadData(), items.at(index).payloadData());
            QCOMPARE(stored.size(), qint64(items.at(index).payloadData().size()));
            // Tells a missing payload from an empty one. The two comparisons above cannot, since
            // item 2 gives empty data and size 0 either way.
            QCOMPARE(stored.hasPayload(), index != 2);
            QCOMPARE(stored.flags(), items.at(index).flags());
            QCOMPARE(stored.tags(), items.at(index).tags());
            QCOMPARE(stored.mimeType(), items.at(index).mimeType());
        }
        // The set drops duplicates, so it is smaller than the list if two items share a remote ID.
        QCOMPARE(remoteIds.size(), created.size());
        QCOMPARE(contactsWith(u"alice@example.org"_s), QList<Item::Id>{created.at(4).id()});
        auto *statistics = new CollectionStatisticsJob(m_folder);
        QVERIFY(runJob(statistics));
        QCOMPARE(statistics->statistics().count(), 6);
        // Items 0, 2 and 4 carry the seen flag, which leaves 1, 3 and 5 unread.
        QCOMPARE(statistics->statistics().unreadCount(), 3);
        // The IDs taken for the batch are all used: the next item follows the last.
        QCOMPARE(makeItem(m_folder, "after").id(), created.last().id() + 1);
    }

    void fetchScopeDecidesWhatIsLoaded_data()
    {
        QTest::addColumn<bool>("payload");
        QTest::addColumn<bool>("modificationTime");
        QTest::addColumn<bool>("tags");
        // The enum travels through the data table as an int and is cast back where the scope is
        // set.
        QTest::addColumn<int>("ancestors");

        QTest::newRow("defaults") << false << true << false << int(ItemFetchScope::None);
        QTest::newRow("everything, direct parent") << true << true << true << int(ItemFetchScope::Parent);
        QTest::newRow("no time, all ancestors") << false << false << false << int(ItemFetchScope::All);
    }

    void fetchScopeDecidesWhatIsLoaded()
    {
        QFETCH(bool, payload);
        QFETCH(bool, modificationTime);
        QFETCH(bool, tags);
        QFETCH(int, ancestors);

        // Two named levels are needed to tell the ancestor settings apart: the name "Inner"
        // appears with Parent and with All, the name "Folder" with All alone.
        const Collection inner = makeCollection(u"Inner"_s, m_folder);
        Item item(u"text/plain"_s);
        item.setPayloadFromData("hello");
        item.setTags({makeTag(u"t"_s)});
        auto *create = new ItemCreateJob(item, inner);
        QVERIFY(runJob(create));

        auto *job = new ItemFetchJob(create->item());
        job->fetchScope().fetchFullPayload(payload);
        job->fetchScope().setFetchModificationTime(modificationTime);
        job->fetchScope().setFetchTags(tags);
        job->fetchScope().setAncestorRetrieval(ItemFetchScope::AncestorRetrieval(ancestors));
        QVERIFY(runJob(job));
        QCOMPARE(job->items().size(), 1);
        const Item fetched = job->items().first();
        QCOMPARE(fetched.hasPayload(), payload);
        QCOMPARE(fetched.payloadData(), payload ? QByteArray("hello") : QByteArray());
        // The size is known without the payload: "hello" counts 5 bytes even in the rows that do
        // not load it.
        QCOMPARE(fetched.size(), 5);
        QCOMPARE(fetched.modificationTime().isValid(), modificationTime);
        QCOMPARE(fetched.tags().size(), tags ? 1 : 0);
        const Collection parent = fetched.parentCollection();
        // The parent's ID comes with every setting; only its name depends on the ancestor
        // retrieval.
        QCOMPARE(parent.id(), inner.id());
        QCOMPARE(parent.name(), ancestors == ItemFetchScope::None ? QString() : u"Inner"_s);
        const Collection grandParent = parent.parentCollection();
        QCOMPARE(grandParent.name(), ancestors == ItemFetchScope::All ? u"Folder"_s : QString());
        if (ancestors == ItemFetchScope::All) {
            QCOMPARE(grandParent.parentCollection().id(), Collection::root().id());
        }
    }

    // Without details a fetch gives each item's ID and collection alone, for every way of
    // selecting items.
    void fetchOfIdsAlone()
    {
        Item item(u"text/plain"_s);
        item.setPayloadFromData("hello");
        auto *create = new ItemCreateJob(item, m_folder);
        QVERIFY(runJob(create));
        const QList<ItemFetchJob *> jobs{new ItemFetchJob(create->item()), new ItemFetchJob(m_folder)};
        for (ItemFetchJob *job : jobs) {
            job->fetchScope().setFetchDetails(false);
            job->fetchScope().setFetchModificationTime(false);
            QVERIFY(runJob(job));
            QCOMPARE(job->items().size(), 1);
            const Item fetched = job->items().first();
            QCOMPARE(fetched.id(), create->item().id());
            QCOMPARE(fetched.parentCollection().id(), m_folder.id());
            QCOMPARE(fetched.mimeType(), QString());
            // Zero means "not fetched" here, as the stored payload has 5 bytes. Code that reads
            // sizes must not use a scope without details.
            QCOMPARE(fetched.size(), 0);
        }
    }

    void fetchOfAListReturnsWhatExists()
    {
        const Item first = makeItem(m_folder, "1");
        const Item second = makeItem(m_folder, "2");
        // The unknown ID 999 is skipped without an error, unlike a fetch of a single missing item,
        // which fails. The later item is asked for first, so the result must follow the request
        // and not the order of IDs.
        auto *job = new ItemFetchJob(QList<Item::Id>{second.id(), 999, first.id()});
        QVERIFY(runJob(job));
        QCOMPARE(idsOf(job->items()), (QList<Item::Id>{second.id(), first.id()}));
    }

    void fetchOfACollectionListsItsItems()
    {
        const Item a = makeItem(m_folder, "a");
        const Item b = makeItem(m_folder, "b");
        // An item in another collection shows that the listing is confined to the folder asked
        // for.
        makeItem(makeCollection(u"Elsewhere"_s), "not listed");
        auto *job = new ItemFetchJob(m_folder);
        QVERIFY(runJob(job));
        QCOMPARE(idsOf(job->items()), (QList<Item::Id>{a.id(), b.id()}));
    }

    void batchesReachReceiversOutsideTheReadTransaction()
    {
        // Doubled by copies until a fetch takes several batches.
        QList<Item::Id> expected{makeItem(m_folder, "first").id()};
        // Each pass copies the whole folder into itself, so the count goes 1, 2, 4 and so on. 2048
        // is still below the limit, so the loop ends at 4096 after twelve passes, with the IDs in
        // the order in which a fetch lists them.
        while (expected.size() < 2500) {
            QVERIFY(runJob(new ItemCopyJob(expected, m_folder)));
            auto *all = new ItemFetchJob(m_folder);
            QVERIFY(runJob(all));
            expected = idsOf(all->items());
        }
        const Collection elsewhere = makeCollection(u"Elsewhere"_s);

        auto *fetch = new ItemFetchJob(m_folder);
        fetch->setDeliveryOptions(ItemFetchJob::EmitItemsInBatches);
        QList<Item::Id> received;
        int batches = 0;
        QStringList receiverErrors;
        connect(fetch, &ItemFetchJob::itemsReceived, this, [&](const ItemList &batch) {
            ++batches;
            received += idsOf(batch);
            // A receiver may read and write the store while the fetch goes on.
            auto *create = new ItemCreateJob(Item(u"text/plain"_s), elsewhere);
            // Errors are collected and compared after the run, because QVERIFY in a lambda would
            // leave only the lambda and let the test go on.
            if (!create->exec()) {
                receiverErrors.append(create->errorString());
            }
        });
        QVERIFY(runJob(fetch));
        QVERIFY(batches > 1);
        QCOMPARE(receiverErrors, QStringList());
        // The joined batches must equal the full list: nothing lost, repeated or reordered,
        // although the store was written to between them.
        QCOMPARE(received, expected);
        auto *created = new ItemFetchJob(elsewhere);
        QVERIFY(runJob(created));
        // Each batch created one item, so the count proves that the receiver's writes were really
        // stored.
        QCOMPARE(created->items().size(), batches);
    }

    void missingItemFailsWithItsId_data()
    {
        QTest::addColumn<int>("operation");
        // A name's position is the operation number used by the test, so this list and the chain
        // of conditions there must keep the same order. A sixth name would need a higher loop
        // bound and a branch of its own, or it would end up in the final one, the move.
        static const char *const names[] = {"fetch", "modify", "delete", "copy", "move"};
        for (int operation = 0; operation < 5; ++operation) {
            QTest::newRow(names[operation]) << operation;
        }
    }

    void missingItemFailsWithItsId()
    {
        QFETCH(int, operation);
        Item missing(7);
        // Gives the modification the revision of a newly created item, so that the expected
        // refusal concerns the missing item and not its revision.
        missing.setRevision(0);
        const ItemList list{missing};
        // The job classes are different types, and the conditional operator needs a common one,
        // hence the cast to Job in each branch.
        Job *job = operation == 0 ? static_cast<Job *>(new ItemFetchJob(missing))
            : operation == 1      ? static_cast<Job *>(new ItemModifyJob(missing))
            : operation == 2      ? static_cast<Job *>(new ItemDeleteJob(missing))
            : operation == 3      ? static_cast<Job *>(new ItemCopyJob(list, m_folder))
                                  : static_cast<Job *>(new ItemMoveJob(list, m_folder));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), 103);
        // One text serves all five operations, so callers see the same message however they came
        // upon the missing item.
        QCOMPARE(job->errorString(), u"No item with ID 7"_s);
    }

    void missingCollectionFailsWithItsId_data()
    {
        QTest::addColumn<int>("operation");
        static const char *const names[] = {"fetch", "recursive fetch", "create", "copy", "move"};
        for (int operation = 0; operation < 5; ++operation) {
            QTest::newRow(names[operation]) << operation;
        }
    }

    void missingCollectionFailsWithItsId()
    {
        QFETCH(int, operation);
        const Collection missing(42);
        // The item really exists, so for copying and moving the missing target is the only thing
        // left to complain about.
        const ItemList items{makeItem(m_folder, "x")};
        Job *job = operation == 0 ? static_cast<Job *>(new ItemFetchJob(missing))
            : operation == 1      ? static_cast<Job *>(new RecursiveItemFetchJob(missing, {}))
            : operation == 2      ? static_cast<Job *>(new ItemCreateJob(Item(u"text/plain"_s), missing))
            : operation == 3      ? static_cast<Job *>(new ItemCopyJob(items, missing))
                                  : static_cast<Job *>(new ItemMoveJob(items, missing));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), 103);
        QCOMPARE(job->errorString(), u"No collection with ID 42"_s);
    }

    void createIsRefused_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<bool>("withUnknownTag");
        QTest::addColumn<QString>("expectedText");

        // The target only takes calendar entries.
        QTest::newRow("no MIME type") << QString() << false << u"An item needs a MIME type"_s;
        QTest::newRow("type the collection does not take") << u"text/plain"_s << false << u"does not accept items of type 'text/plain'"_s;
        QTest::newRow("tag that does not exist") << u"text/calendar"_s << true << u"No tag with ID 99"_s;
    }

    void createIsRefused()
    {
        QFETCH(QString, mimeType);
        QFETCH(bool, withUnknownTag);
        QFETCH(QString, expectedText);

        Collection calendar;
        calendar.setName(u"Calendar"_s);
        calendar.setParentCollection(Collection::root());
        calendar.setContentMimeTypes({u"text/calendar"_s});
        auto *createCollection = new CollectionCreateJob(calendar);
        QVERIFY(runJob(createCollection));

        Item item(mimeType);
        if (withUnknownTag) {
            // Names a tag by ID only; no tag is created in this test, so the reference leads
            // nowhere.
            item.setTags({Tag(99)});
        }
        // Taken after the calendar collection was created, because collections draw on the same ID
        // sequence. Between here and the final check only refused jobs run, so the next ID must be
        // exactly one higher.
        const Item::Id last = makeItem(m_folder, "last").id();
        // Alone, and amid items that could be stored: a list is stored whole or not at all.
        Item good(u"text/calendar"_s);
        good.setPayloadFromData("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        // In the second list two good items precede the bad one, so whatever was done for them
        // must be undone or never begun.
        for (const ItemList &items : {ItemList{item}, ItemList{good, good, item, good}}) {
            auto *job = new ItemCreateJob(items, createCollection->collection());
            QVERIFY(!runJob(job));
            // Only a part of the message is compared, since the expected texts may be fragments of
            // a longer sentence.
            QVERIFY2(job->errorString().contains(expectedText), qPrintable(job->errorString()));
            auto *fetch = new ItemFetchJob(createCollection->collection());
            QVERIFY(runJob(fetch));
            QVERIFY(fetch->items().isEmpty());
        }
        // No ID was used up.
        QCOMPARE(makeItem(createCollection->collection(), "next", u"text/calendar"_s).id(), last + 1);
    }

    void modifyBumpsRevisionAndTime()
    {
        const Item created = makeItem(m_folder, "first");
        // Fetched first because a change is judged by the revision it was based on; this copy
        // carries revision 0.
        Item item = fetchItem(created.id());
        item.setPayloadFromData("second, longer");
        item.setFlag(MessageSeenFlag);
        auto *job = new ItemModifyJob(item);
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        QCOMPARE(job->item().revision(), 1);
        // Equal times are allowed, as the two writes may fall within one tick of the clock.
        QVERIFY(job->item().modificationTime() >= created.modificationTime());
        QCOMPARE(job->item().modificationTime().timeSpec(), Qt::UTC);

        const Item stored = fetchItem(created.id());
        QCOMPARE(stored.revision(), 1);
        QCOMPARE(stored.payloadData(), QByteArray("second, longer"));
        // The size follows the new payload: "second, longer" has 14 characters where "first" had
        // 5.
        QCOMPARE(stored.size(), 14);
        QVERIFY(stored.hasFlag(MessageSeenFlag));
        QCOMPARE(stored.remoteId(), created.remoteId());
    }

    void modifyBasedOnAStaleRevisionIsRefused()
    {
        const Item created = makeItem(m_folder, "original");
        // Both copies are read at revision 0. Storing one raises the item to revision 1, so the
        // other is then based on a state that no longer exists.
        Item mine = fetchItem(created.id());
        Item theirs = fetchItem(created.id());
        theirs.setPayloadFromData("theirs");
        QVERIFY(runJob(new ItemModifyJob(theirs)));

        mine.setPayloadFromData("mine");
        auto *job = new ItemModifyJob(mine);
        QVERIFY(!runJob(job));
        // A code of its own lets callers tell this conflict from a missing item, which gives 103,
        // and fetch the item again before retrying.
        QCOMPARE(job->error(), int(Job::ConcurrentModification));
        QCOMPARE(job->errorString(), u"Item %1 was changed by someone else: it is at revision 1, the change was based on revision 0"_s.arg(created.id()));
        QCOMPARE(fetchItem(created.id()).payloadData(), QByteArray("theirs"));
    }

    void modifyKeepsTagsThatWereNotFetched()
    {
        const Tag tag = makeTag(u"kept"_s);
        Item item(u"text/plain"_s);
        item.setTags({tag});
        auto *create = new ItemCreateJob(item, m_folder);
        QVERIFY(runJob(create));

        // The scope is left at its defaults, which do not load tags. The item's tag list is
        // therefore empty without saying that the item has no tags, and a modification must keep
        // the two cases apart.
        auto *fetch = new ItemFetchJob(create->item());
        QVERIFY(runJob(fetch));
        Item withoutTags = fetch->items().first();
        withoutTags.setPayloadFromData("changed");
        QVERIFY(runJob(new ItemModifyJob(withoutTags)));
        QCOMPARE(fetchItem(create->item().id()).tags(), TagList{tag});

        Item cleared = fetchItem(create->item().id());
        // Setting an empty list is a change like any other: it removes the tags, whereas a list
        // that was never set leaves them alone.
        cleared.setTags({});
        QVERIFY(runJob(new ItemModifyJob(cleared)));
        QVERIFY(fetchItem(create->item().id()).tags().isEmpty());
    }

    void modifyKeepsFlagsThatWereNotFetched()
    {
        const Item::Flags flags{MessageSeenFlag, QByteArrayLiteral("\\FLAGGED")};
        Item item(u"message/rfc822"_s);
        item.setFlags(flags);
        auto *create = new ItemCreateJob(item, m_folder);
        QVERIFY(runJob(create));
        // Yields -1 if the job fails, which matches no expected count. QVERIFY cannot be used
        // here, since it expands to a plain return and this lambda has a value to return.
        const auto unreadCount = [this] {
            auto *statistics = new CollectionStatisticsJob(m_folder);
            return runJob(statistics) ? statistics->statistics().unreadCount() : -1;
        };
        QCOMPARE(unreadCount(), 0);

        auto *fetch = new ItemFetchJob(create->item());
        // Flags are loaded unless switched off, so this is how the test gets an item whose flags
        // are unknown.
        fetch->fetchScope().setFetchFlags(false);
        QVERIFY(runJob(fetch));
        Item withoutFlags = fetch->items().first();
        QVERIFY(withoutFlags.flags().isEmpty());
        withoutFlags.setPayloadFromData("changed");
        QVERIFY(runJob(new ItemModifyJob(withoutFlags)));
        QCOMPARE(fetchItem(create->item().id()).flags(), flags);
        // Had the payload change written the empty flag set, the item would have lost its seen
        // flag and the count would be 1.
        QCOMPARE(unreadCount(), 0);

        Item cleared = fetchItem(create->item().id());
        cleared.setFlags({});
        QVERIFY(runJob(new ItemModifyJob(cleared)));
        QVERIFY(fetchItem(create->item().id()).flags().isEmpty());
        // Clearing the flags on purpose does remove the seen flag, and the folder's statistics
        // must follow from 0 to 1.
        QCOMPARE(unreadCount(), 1);
    }

    void deleteRemovesOnlyTheItems()
    {
        const Item gone = makeItem(m_folder, "gone");
        const Item alsoGone = makeItem(m_folder, "also gone");
        const Item kept = makeItem(m_folder, "kept");
        QVERIFY(runJob(new ItemDeleteJob(ItemList{gone, alsoGone})));
        auto *fetch = new ItemFetchJob(m_folder);
        QVERIFY(runJob(fetch));
        QCOMPARE(idsOf(fetch->items()), QList<Item::Id>{kept.id()});
    }

    void deleteOfAListIsWholeOrNothing()
    {
        const Item existing = makeItem(m_folder, "stays");
        // The existing item comes first in the list, and it must survive although the failure
        // concerns the one after it.
        auto *job = new ItemDeleteJob(ItemList{existing, Item(12345)});
        QVERIFY(!runJob(job));
        QCOMPARE(job->errorString(), u"No item with ID 12345"_s);
        QVERIFY(fetchItem(existing.id()).isValid());
    }

    void copyMakesNewItemsWithEverything()
    {
        const Tag tag = makeTag(u"copied"_s);
        Item item(u"text/directory"_s);
        item.setPayloadFromData(aliceCard);
        item.setFlags({MessageSeenFlag});
        item.setTags({tag});
        auto *create = new ItemCreateJob(item, m_folder);
        QVERIFY(runJob(create));
        const Collection target = makeCollection(u"Target"_s);

        QVERIFY(runJob(new ItemCopyJob(ItemList{create->item()}, target)));
        auto *fetch = new ItemFetchJob(target);
        fetch->fetchScope().fetchFullPayload();
        // Tags have to be asked for, or the comparison below would find none even if they had been
        // copied.
        fetch->fetchScope().setFetchTags(true);
        QVERIFY(runJob(fetch));
        QCOMPARE(fetch->items().size(), 1);
        const Item copy = fetch->items().first();
        QVERIFY(copy.id() > create->item().id());
        QVERIFY(copy.remoteId() != create->item().remoteId());
        QCOMPARE(copy.mimeType(), u"text/directory"_s);
        QCOMPARE(copy.payloadData(), aliceCard);
        QCOMPARE(copy.flags(), Item::Flags{MessageSeenFlag});
        QCOMPARE(copy.tags(), TagList{tag});
        // The copy starts its own history at revision 0, just like a newly created item.
        QCOMPARE(copy.revision(), 0);
        // The copy is a contact of its own.
        QCOMPARE(contactsWith(u"alice@example.org"_s), (QList<Item::Id>{create->item().id(), copy.id()}));
    }

    // Copies of many items at once: each its own ID, in the order given (an item given twice
    // is copied twice), and each a remote ID of its own in the store's UUID form.
    void copyOfManyItemsAtOnce()
    {
        ItemList items;
        for (int n = 0; n < 300; ++n) {
            items.append(makeItem(m_folder, QByteArray::number(n)));
        }
        // Makes 301 entries, the last being the first item again, so one source must yield two
        // copies with separate IDs.
        items.append(items.first());
        const Collection target = makeCollection(u"Target"_s);
        QVERIFY(runJob(new ItemCopyJob(items, target)));

        auto *fetch = new ItemFetchJob(target);
        fetch->fetchScope().fetchFullPayload();
        QVERIFY(runJob(fetch));
        const ItemList copies = fetch->items();
        QCOMPARE(copies.size(), items.size());
        // Accepts lower-case UUIDs without braces. The 4 that opens the third group is the version
        // number of random UUIDs, and 8, 9, a or b at the start of the fourth is their variant.
        static const QRegularExpression uuid(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
        QSet<QString> remoteIds;
        for (qsizetype n = 0; n < copies.size(); ++n) {
            // The target was the last thing to be given an ID, and items share that sequence, so
            // copy 0 gets the target's ID plus 1 and copy 300 gets it plus 301.
            QCOMPARE(copies.at(n).id(), target.id() + 1 + n);
            QCOMPARE(copies.at(n).payloadData(), fetchItem(items.at(n).id()).payloadData());
            QVERIFY2(uuid.match(copies.at(n).remoteId()).hasMatch(), qPrintable(copies.at(n).remoteId()));
            remoteIds.insert(copies.at(n).remoteId());
        }
        QCOMPARE(remoteIds.size(), copies.size());
        // Items made by the create job have remote IDs of the same form as copies, so the two
        // cannot be told apart by it.
        QVERIFY(uuid.match(items.first().remoteId()).hasMatch());
    }

    void moveChangesTheCollectionOnly()
    {
        const Item item = makeItem(m_folder, "moving");
        const Collection target = makeCollection(u"Target"_s);
        QVERIFY(runJob(new ItemMoveJob(ItemList{item}, target)));
        const Item moved = fetchItem(item.id());
        QCOMPARE(moved.parentCollection().id(), target.id());
        // A moved item keeps its ID and its remote ID, in contrast to a copy, which gets new ones.
        QCOMPARE(moved.remoteId(), item.remoteId());
        QCOMPARE(moved.payloadData(), QByteArray("moving"));
    }

    void recursiveFetchWalksTheSubtree()
    {
        const Collection inner = makeCollection(u"Inner"_s, m_folder);
        const Collection deepest = makeCollection(u"Deepest"_s, inner);
        const Item top = makeItem(m_folder, "t", u"text/plain"_s);
        const Item middle = makeItem(inner, "m", u"message/rfc822"_s);
        const Item bottom = makeItem(deepest, "b", u"text/plain"_s);
        makeItem(makeCollection(u"Outside"_s), "o");

        // An empty list of MIME types means no restriction, not that nothing matches.
        auto *all = new RecursiveItemFetchJob(m_folder, {});
        QVERIFY(runJob(all));
        // The start folder's own items are included and come first, followed by those of each
        // deeper level.
        QCOMPARE(idsOf(all->items()), (QList<Item::Id>{top.id(), middle.id(), bottom.id()}));

        auto *plain = new RecursiveItemFetchJob(m_folder, {u"text/plain"_s});
        plain->fetchScope().fetchFullPayload();
        QVERIFY(runJob(plain));
        // The filter applies to items and not to the walk: Inner has no matching item, yet the one
        // in Deepest below it is still found.
        QCOMPARE(idsOf(plain->items()), (QList<Item::Id>{top.id(), bottom.id()}));
        QCOMPARE(plain->items().last().payloadData(), QByteArray("b"));
    }

    void recursiveFetchHandsOutTheTreeAndItsItems()
    {
        const Collection inner = makeCollection(u"Inner"_s, m_folder);
        Collection hidden = makeCollection(u"Hidden"_s, inner);
        // Hiding a collection does not keep it out of a recursive fetch: it appears in the tree
        // below, and so does its item among those received.
        hidden.addAttribute(new EntityHiddenAttribute);
        auto *hide = new CollectionModifyJob(hidden);
        QVERIFY(runJob(hide));
        const Item top = makeItem(m_folder, "t");
        const Item secret = makeItem(hidden, "s");
        makeItem(makeCollection(u"Outside"_s), "o");

        auto *fetch = new RecursiveItemFetchJob(m_folder, {});
        fetch->setDeliveryOptions(ItemFetchJob::EmitItemsInBatches);
        fetch->fetchScope().fetchFullPayload();
        QStringList collections;
        ItemList received;
        QString nestedError;
        // The tree must arrive before the first batch, so that a receiver can place every item in
        // a collection it already knows.
        connect(fetch, &RecursiveItemFetchJob::collectionsReceived, this, [&](const CollectionList &tree) {
            collections = namesOf(tree);
        });
        // Unlike the receivers of a plain ItemFetchJob, those of a recursive fetch cannot use the
        // store meanwhile. The nested job must fail at once with an explanation and not wait for a
        // fetch that is itself waiting for this receiver to return.
        connect(fetch, &RecursiveItemFetchJob::itemsReceived, this, [&](const ItemList &batch) {
            QVERIFY2(!collections.isEmpty(), "items came before the collections");
            received += batch;
            // The snapshot is still being read: another job cannot start, and says why.
            auto *nested = new ItemDeleteJob(top);
            if (!nested->exec()) {
                nestedError = nested->errorString();
            }
        });
        QVERIFY(runJob(fetch));
        // The start folder is part of the tree, and parents come before their children.
        QCOMPARE(collections, (QStringList{u"Folder"_s, u"Inner"_s, u"Hidden"_s}));
        QCOMPARE(idsOf(received), (QList<Item::Id>{top.id(), secret.id()}));
        QCOMPARE(received.last().payloadData(), QByteArray("s"));
        // Items handed out in batches are not kept by the job as well, so callers must collect
        // them from the signal.
        QVERIFY(fetch->items().isEmpty());
        QCOMPARE(nestedError, u"Another job is handing out what it reads from the store: no job can start before it has ended"_s);
        // The refused deletion must have had no effect, neither at once nor after the fetch ended.
        QVERIFY(fetchItem(top.id()).isValid());
    }

    void contactSearchUsesTheEmailIndex()
    {
        Item alice(u"text/directory"_s);
        alice.setPayloadFromData(aliceCard);
        auto *create = new ItemCreateJob(alice, m_folder);
        QVERIFY(runJob(create));
        const Item::Id aliceId = create->item().id();
        // Not a contact type: its text is never searched.
        makeItem(m_folder, "EMAIL:alice@example.org\r\n", u"text/plain"_s);

        QCOMPARE(contactsWith(u"alice@example.org"_s), QList<Item::Id>{aliceId});
        QCOMPARE(contactsWith(u"ALICE@EXAMPLE.ORG"_s), QList<Item::Id>{aliceId});
        QCOMPARE(contactsWith(u"alice.private@example.net"_s), QList<Item::Id>{aliceId});
        // An exact match needs the whole address, so its beginning finds nothing. Only the case of
        // letters is ignored, as the query in capitals shows.
        QCOMPARE(contactsWith(u"alice@example"_s), QList<Item::Id>{});

        // A changed card is indexed again; a deleted one leaves the index.
        Item changed = fetchItem(aliceId);
        changed.setPayloadFromData("BEGIN:VCARD\r\nEMAIL:alice@new.example\r\nEND:VCARD\r\n");
        QVERIFY(runJob(new ItemModifyJob(changed)));
        QCOMPARE(contactsWith(u"alice@example.org"_s), QList<Item::Id>{});
        QCOMPARE(contactsWith(u"alice@new.example"_s), QList<Item::Id>{aliceId});
        auto *search = new ContactSearchJob;
        // Passes no match mode, so the default is used. The items found carry their payload
        // without a fetch scope being set.
        search->setQuery(ContactSearchJob::Email, u"alice@new.example"_s);
        QVERIFY(runJob(search));
        QVERIFY(search->items().first().payloadData().contains("alice@new.example"));

        QVERIFY(runJob(new ItemDeleteJob(Item(aliceId))));
        QCOMPARE(contactsWith(u"alice@new.example"_s), QList<Item::Id>{});
    }

    void itemIdsAreNeverReused()
    {
        const Item first = makeItem(m_folder, "1");
        const Item second = makeItem(m_folder, "2");
        QCOMPARE(second.id(), first.id() + 1);
        QVERIFY(runJob(new ItemDeleteJob(second)));
        QCOMPARE(makeItem(m_folder, "3").id(), second.id() + 1);
        QVERIFY(runJob(new CollectionDeleteJob(m_folder)));
        // Collections take their IDs from the same sequence.
        const Collection again = makeCollection(u"Again"_s);
        // Neither deletion frees a number. If the first item has ID 10, the second has 11 and the
        // third 12, although 11 was free by then; the new collection gets 13 and its item 14.
        QCOMPARE(again.id(), second.id() + 2);
        QCOMPARE(makeItem(again, "4").id(), second.id() + 3);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
    // The default place for a test's items. It is replaced together with the store, so its ID must
    // not be carried from one test to another.
    Collection m_folder;
};

QTEST_GUILESS_MAIN(ItemJobsTest)
#include "tst_itemjobs.moc"
