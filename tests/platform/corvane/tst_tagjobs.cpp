/*
 * Runs the tag jobs against a store that is built before each test run and dropped after it, so
 * the first tag created gets ID 1. Tests set up tags through createTag(), act with one job and
 * then read the result back with a fresh fetch, usually through allTags(). Much of it concerns the
 * ID sequence: which ID comes next after hints, jumps, deletions and a store reset.
 */
#include "storetestsupport.h"

#include <itemjobs.h>
#include <tagjobs.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// Sets the hint as the tag's ID before the create job runs. A failed job gives a default Tag with
// ID -1, so callers that compare the returned ID notice the failure.
Tag createTag(const QString &name, Tag::Id hint = -1)
{
    Tag tag(name);
    tag.setId(hint);
    auto *job = new TagCreateJob(tag);
    return job->exec() ? job->tag() : Tag();
}

// Flattens tags to "ID name", such as "1 first", so that one comparison covers IDs, names, order
// and count.
QStringList tagTexts(const TagList &tags)
{
    QStringList texts;
    for (const Tag &tag : tags) {
        texts.append(QStringLiteral("%1 %2").arg(tag.id()).arg(tag.name()));
    }
    return texts;
}

// A failed fetch gives a single tag with ID -99, because an empty list would look like an empty
// store.
TagList allTags()
{
    auto *job = new TagFetchJob;
    return job->exec() ? job->tags() : TagList{Tag(-99)};
}

}

class TagJobsTest : public QObject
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
        // Without this, the assignment in init() would build the next store while the old one
        // still exists.
        m_store.reset();
    }

    void createTakesTheNextIdWhateverTheHint_data()
    {
        QTest::addColumn<Tag::Id>("hint");
        QTest::newRow("no hint") << Tag::Id(-1);
        QTest::newRow("hint far ahead") << Tag::Id(500);
        // Tag 1 is already there when the hint is used, yet the new tag must simply become 2.
        QTest::newRow("hint of an existing tag") << Tag::Id(1);
    }

    void createTakesTheNextIdWhateverTheHint()
    {
        QFETCH(Tag::Id, hint);
        const Tag first = createTag(u"first"_s);
        QCOMPARE(first.id(), 1);
        const Tag second = createTag(u"second"_s, hint);
        QCOMPARE(second.id(), 2);
        QCOMPARE(second.name(), u"second"_s);
    }

    void createWithIdMovesTheSequenceThere_data()
    {
        QTest::addColumn<Tag::Id>("wanted");
        QTest::addColumn<QString>("skippedPrefix");
        QTest::addColumn<QStringList>("tags");
        // Tag 1 exists: the sequence is at 2.
        QTest::newRow("the next ID") << Tag::Id(2) << QString() << QStringList{u"1 first"_s, u"2 wanted"_s};
        QTest::newRow("far ahead") << Tag::Id(1000000) << QString() << QStringList{u"1 first"_s, u"1000000 wanted"_s};
        QTest::newRow("beyond 32 bits") << Tag::Id(5000000000) << QString() << QStringList{u"1 first"_s, u"5000000000 wanted"_s};
        // The sequence goes from 2 to 5, so 2, 3 and 4 are passed over and each is stored under
        // the prefix followed by its own ID.
        QTest::newRow("skipped IDs kept") << Tag::Id(5) << u"kept-"_s
                                          << QStringList{u"1 first"_s, u"2 kept-2"_s, u"3 kept-3"_s, u"4 kept-4"_s, u"5 wanted"_s};
        // With the sequence already at 2, no ID is passed over and the prefix must leave no trace.
        QTest::newRow("nothing skipped to keep") << Tag::Id(2) << u"kept-"_s << QStringList{u"1 first"_s, u"2 wanted"_s};
    }

    // However far ahead the wanted ID lies, one job gets there, and the IDs it passed are
    // never handed out afterwards.
    void createWithIdMovesTheSequenceThere()
    {
        QFETCH(Tag::Id, wanted);
        QFETCH(QString, skippedPrefix);
        QFETCH(QStringList, tags);
        createTag(u"first"_s);
        Tag tag(u"wanted"_s);
        tag.setId(wanted);
        auto *job = new TagCreateWithIdJob(tag);
        // Rows without a prefix leave the job at its default, where passed IDs produce no tags.
        if (!skippedPrefix.isEmpty()) {
            job->setSkippedIdsKept(skippedPrefix);
        }
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        QCOMPARE(job->tag().id(), wanted);
        QCOMPARE(job->tag().name(), u"wanted"_s);
        QCOMPARE(tagTexts(allTags()), tags);
        QCOMPARE(createTag(u"after"_s).id(), wanted + 1);
    }

    // A wanted ID that the sequence has passed changes nothing, not even the sequence.
    void createWithIdBehindTheSequence()
    {
        createTag(u"first"_s);
        // Tag 2 is created and deleted again, so no tag holds that ID although the sequence stands
        // at 3.
        QVERIFY(runJob(new TagDeleteJob(createTag(u"second"_s))));
        Tag tag(u"late"_s);
        tag.setId(2);
        auto *job = new TagCreateWithIdJob(tag);
        job->setSkippedIdsKept(u"kept-"_s);
        // The job itself succeeds; that the ID was out of reach shows only in the invalid tag and
        // in nextId().
        QVERIFY2(runJob(job), qPrintable(job->errorString()));
        QVERIFY(!job->tag().isValid());
        QCOMPARE(job->nextId(), 3);
        QCOMPARE(tagTexts(allTags()), QStringList{u"1 first"_s});
        QCOMPARE(createTag(u"after"_s).id(), 3);
    }

    void fetchListsTagsByIdWithNames()
    {
        // Created in reverse alphabetical order, so a list sorted by name would fail.
        createTag(u"b"_s);
        createTag(u"a"_s);
        const TagList tags = allTags();
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags.at(0).id(), 1);
        QCOMPARE(tags.at(0).name(), u"b"_s);
        QCOMPARE(tags.at(1).name(), u"a"_s);
    }

    void tagIdsAreNeverReused()
    {
        createTag(u"one"_s);
        const Tag two = createTag(u"two"_s);
        auto *remove = new TagDeleteJob(two);
        QVERIFY(runJob(remove));
        QCOMPARE(remove->tags().size(), 1);
        QCOMPARE(remove->tags().first().name(), u"two"_s);
        // The deleted tag had the highest ID, so counting on from the largest remaining one would
        // hand out 2 again.
        QCOMPARE(createTag(u"three"_s).id(), 3);
        // The sequence has to survive the reset: the next tag is 4.
        Internal::Store::reset();
        QCOMPARE(createTag(u"four"_s).id(), 4);
    }

    void modifyRenames()
    {
        Tag tag = createTag(u"old"_s);
        tag.setName(u"new"_s);
        QVERIFY(runJob(new TagModifyJob(tag)));
        QCOMPARE(allTags().first().name(), u"new"_s);
    }

    void deleteUnlinksItems()
    {
        const Tag tag = createTag(u"linked"_s);
        Item item(u"text/plain"_s);
        item.setTags({tag});
        auto *create = new ItemCreateJob(item, makeCollection(u"Folder"_s));
        QVERIFY(runJob(create));
        QVERIFY(runJob(new TagDeleteJob(tag)));
        // The item is fetched anew, since the local copy would still carry the tag.
        QVERIFY(fetchItem(create->item().id()).tags().isEmpty());
    }

    void refused_data()
    {
        // Selects the job that refused() builds: 0 and 3 modify, 1 deletes, 2 creates, 4 creates
        // with an ID.
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("expectedError");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("modify missing") << 0 << 103 << u"No tag with ID 42"_s;
        QTest::newRow("delete missing") << 1 << 103 << u"No tag with ID 42"_s;
        QTest::newRow("create without name") << 2 << int(Job::UserError) << u"A tag needs a name"_s;
        QTest::newRow("rename to nothing") << 3 << int(Job::UserError) << u"A tag needs a name"_s;
        QTest::newRow("create with an ID without name") << 4 << int(Job::UserError) << u"A tag needs a name"_s;
    }

    void refused()
    {
        QFETCH(int, operation);
        QFETCH(int, expectedError);
        QFETCH(QString, expectedText);
        const Tag existing = createTag(u"existing"_s);
        Tag missing(42);
        missing.setName(u"whatever"_s);
        // Keeps the ID of the existing tag, so the empty name is the only reason left to refuse.
        Tag unnamed = existing;
        unnamed.setName(QString());
        Tag unnamedAtAnId(5);
        // Only the selected job is constructed. The casts give the branches of the conditional a
        // common type.
        Job *job = operation == 0 ? static_cast<Job *>(new TagModifyJob(missing))
            : operation == 1      ? static_cast<Job *>(new TagDeleteJob(missing))
            : operation == 2      ? static_cast<Job *>(new TagCreateJob(Tag(QString())))
            : operation == 3      ? static_cast<Job *>(new TagModifyJob(unnamed))
                                  : static_cast<Job *>(new TagCreateWithIdJob(unnamedAtAnId));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), expectedError);
        QCOMPARE(job->errorString(), expectedText);
        QCOMPARE(allTags().size(), 1);
        // The size alone would also match the one-tag list allTags() returns on failure; the name
        // rules that out and shows that the rename did not go through.
        QCOMPARE(allTags().first().name(), u"existing"_s);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(TagJobsTest)
#include "tst_tagjobs.moc"
