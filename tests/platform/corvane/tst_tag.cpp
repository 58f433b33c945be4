/*
 * Checks how tags behave as plain values, with no store involved: an ID must survive the trip
 * through its URL, and equality follows the ID once there is one.
 */
#include <item.h>
#include <tag.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class TagTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urlRoundTrip_data()
    {
        QTest::addColumn<Tag::Id>("id");
        QTest::newRow("first") << Tag::Id(1);
        // Needs more than 32 bits, so a narrowed ID would fail here.
        QTest::newRow("large") << Tag::Id(123456789012);
    }

    void urlRoundTrip()
    {
        QFETCH(Tag::Id, id);
        const QUrl url = Tag(id).url();
        QCOMPARE(url.toString(), u"corvane://?tag=%1"_s.arg(id));
        QCOMPARE(Tag::fromUrl(url).id(), id);
        // An item URL carrying the same number must not be read as a tag.
        QVERIFY(!Tag::fromUrl(Item(id).url()).isValid());
    }

    void identity()
    {
        Tag named(3);
        named.setName(u"three"_s);
        QCOMPARE(named, Tag(3));
        QVERIFY(Tag(4) != named);
        // Tags not stored yet are told apart by name.
        QVERIFY(Tag(u"a"_s) != Tag(u"b"_s));
        QCOMPARE(Tag(u"a"_s), Tag(u"a"_s));
        QCOMPARE(Tag().id(), -1);
        QVERIFY(!Tag(u"unset"_s).isValid());
    }
};

QTEST_GUILESS_MAIN(TagTest)
#include "tst_tag.moc"
