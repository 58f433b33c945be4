/*
 * Checks Collection as a plain value, without a store: its URL form, its identity, and how it
 * holds attributes and its parent. Identity rests on the ID alone, so two collections with equal
 * IDs are equal whatever else they contain. The ID -1 marks an invalid collection, while 0 is the
 * valid root.
 */
#include <attribute.h>
#include <collection.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class CollectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urlRoundTrip_data()
    {
        QTest::addColumn<Collection::Id>("id");
        QTest::newRow("root") << Collection::Id(0);
        QTest::newRow("ordinary") << Collection::Id(42);
        // Guards against narrowing: cut to 32 bits, 5000000000 would come back as 705032704.
        QTest::newRow("beyond 32 bits") << Collection::Id(5000000000);
    }

    void urlRoundTrip()
    {
        QFETCH(Collection::Id, id);
        const QUrl url = Collection(id).url();
        QCOMPARE(url.scheme(), u"corvane"_s);
        QCOMPARE(url.toString(), u"corvane://?collection=%1"_s.arg(id));
        QCOMPARE(Collection::fromUrl(url).id(), id);
    }

    void fromUrlRefusesOtherUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("another scheme") << u"http://?collection=5"_s;
        QTest::newRow("an item URL") << u"corvane://?item=5"_s;
        QTest::newRow("not a number") << u"corvane://?collection=five"_s;
        // The text parses as a number, yet it is refused, so the result has the ID -1 and not -5.
        QTest::newRow("negative") << u"corvane://?collection=-5"_s;
        QTest::newRow("empty") << QString();
    }

    void fromUrlRefusesOtherUrls()
    {
        QFETCH(QString, url);
        const Collection collection = Collection::fromUrl(QUrl(url));
        QVERIFY(!collection.isValid());
        QCOMPARE(collection.id(), -1);
    }

    void identityIsTheId()
    {
        Collection named(7);
        named.setName(u"Seven"_s);
        QCOMPARE(named, Collection(7));
        QVERIFY(Collection(6) < named);
        QVERIFY(Collection(8) != named);
        QVERIFY(!Collection().isValid());
        QVERIFY(Collection::root().isValid());
        QCOMPARE(Collection::root().id(), 0);
    }

    void addAttributeReplacesOneOfTheSameType()
    {
        Collection collection(1);
        collection.addAttribute(new RawAttribute("FIRST", "1"));
        collection.addAttribute(new RawAttribute("SECOND", "2"));
        // The new FIRST takes the place of the old one rather than going to the end, so the order
        // stays FIRST, SECOND.
        collection.addAttribute(new RawAttribute("FIRST", "one"));
        QCOMPARE(collection.attributes().size(), 2);
        QCOMPARE(collection.attributes().first()->type(), QByteArray("FIRST"));
        QCOMPARE(collection.attribute("FIRST")->serialized(), QByteArray("one"));
        collection.removeAttribute("FIRST");
        QVERIFY(!collection.hasAttribute("FIRST"));
        QVERIFY(collection.hasAttribute("SECOND"));
        QCOMPARE(collection.attribute("MISSING"), nullptr);
    }

    void copiesOwnTheirAttributes()
    {
        Collection original(1);
        original.addAttribute(new RawAttribute("SHARED", "value"));
        Collection copy = original;
        // Removing from the copy must not free or alter the attribute that the original still
        // holds.
        copy.removeAttribute("SHARED");
        copy.addAttribute(new RawAttribute("OWN", "x"));
        QVERIFY(original.hasAttribute("SHARED"));
        QCOMPARE(original.attribute("SHARED")->serialized(), QByteArray("value"));
        QVERIFY(!original.hasAttribute("OWN"));
        QVERIFY(original.attribute("SHARED") != copy.attribute("OWN"));
    }

    void parentIsKeptAsGiven()
    {
        Collection parent(3);
        parent.setName(u"Parent"_s);
        Collection child(4);
        child.setParentCollection(parent);
        QCOMPARE(child.parentCollection().id(), 3);
        // The parent is kept as a whole, with its name, and not only as an ID. A collection that
        // was given none has a parent with the ID -1.
        QCOMPARE(child.parentCollection().name(), u"Parent"_s);
        QCOMPARE(Collection(9).parentCollection().id(), -1);
    }
};

QTEST_GUILESS_MAIN(CollectionTest)
#include "tst_collection.moc"
