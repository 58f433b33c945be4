#include "storetestsupport.h"

#include <itemjobs.h>
#include <tagjobs.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

Tag createTag(const QString &name, Tag::Id hint = -1)
{
    Tag tag(name);
    tag.setId(hint);
    auto *job = new TagCreateJob(tag);
    return job->exec() ? job->tag() : Tag();
}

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
        m_store.reset();
    }

    void createTakesTheNextIdWhateverTheHint_data()
    {
        QTest::addColumn<Tag::Id>("hint");
        QTest::newRow("no hint") << Tag::Id(-1);
        QTest::newRow("hint far ahead") << Tag::Id(500);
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

    void fetchListsTagsByIdWithNames()
    {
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
        QCOMPARE(createTag(u"three"_s).id(), 3);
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
        QVERIFY(fetchItem(create->item().id()).tags().isEmpty());
    }

    void refused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("expectedError");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("modify missing") << 0 << 103 << u"No tag with ID 42"_s;
        QTest::newRow("delete missing") << 1 << 103 << u"No tag with ID 42"_s;
        QTest::newRow("create without name") << 2 << int(Job::UserError) << u"A tag needs a name"_s;
        QTest::newRow("rename to nothing") << 3 << int(Job::UserError) << u"A tag needs a name"_s;
    }

    void refused()
    {
        QFETCH(int, operation);
        QFETCH(int, expectedError);
        QFETCH(QString, expectedText);
        const Tag existing = createTag(u"existing"_s);
        Tag missing(42);
        missing.setName(u"whatever"_s);
        Tag unnamed = existing;
        unnamed.setName(QString());
        Job *job = operation == 0 ? static_cast<Job *>(new TagModifyJob(missing))
            : operation == 1      ? static_cast<Job *>(new TagDeleteJob(missing))
            : operation == 2      ? static_cast<Job *>(new TagCreateJob(Tag(QString())))
                                  : static_cast<Job *>(new TagModifyJob(unnamed));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), expectedError);
        QCOMPARE(job->errorString(), expectedText);
        QCOMPARE(allTags().size(), 1);
        QCOMPARE(allTags().first().name(), u"existing"_s);
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(TagJobsTest)
#include "tst_tagjobs.moc"
