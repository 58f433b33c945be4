/*
 * Checks the item value class by itself, without a store: its URL form, payload, flags, copying
 * and equality.
 */
#include <item.h>

#include <QTest>

using namespace Corvane;
using namespace Qt::StringLiterals;

class ItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urlRoundTrip_data()
    {
        QTest::addColumn<Item::Id>("id");
        QTest::newRow("zero") << Item::Id(0);
        QTest::newRow("ordinary") << Item::Id(7);
        // Does not fit in 32 bits, so an ID narrowed on its way through the URL text would come
        // back changed.
        QTest::newRow("beyond 32 bits") << Item::Id(9000000000);
    }

    void urlRoundTrip()
    {
        QFETCH(Item::Id, id);
        const QUrl url = Item(id).url();
        QCOMPARE(url.toString(), u"corvane://?item=%1"_s.arg(id));
        QCOMPARE(Item::fromUrl(url).id(), id);
        // The same number in a collection's URL must not be taken for an item.
        QVERIFY(!Item::fromUrl(Collection(id).url()).isValid());
    }

    void payloadSetsTheSize()
    {
        Item item(u"application/octet-stream"_s);
        QVERIFY(!item.hasPayload());
        QCOMPARE(item.size(), 0);
        // The explicit length keeps the leading NUL; read as a C string, the literal would be
        // empty.
        const QByteArray binary("\0\xff\x01", 3);
        item.setPayloadFromData(binary);
        QVERIFY(item.hasPayload());
        QCOMPARE(item.payloadData(), binary);
        QCOMPARE(item.size(), 3);
        QCOMPARE(item.mimeType(), u"application/octet-stream"_s);
    }

    void flags()
    {
        Item item(1);
        item.setFlag(MessageSeenFlag);
        item.setFlag("\\FLAGGED");
        QVERIFY(item.hasFlag(MessageSeenFlag));
        item.clearFlag(MessageSeenFlag);
        QCOMPARE(item.flags(), Item::Flags{"\\FLAGGED"});
    }

    void valueSemantics()
    {
        Item original(5);
        original.setPayloadFromData("original");
        Item copy = original;
        copy.setPayloadFromData("changed");
        QCOMPARE(original.payloadData(), QByteArray("original"));
        // Equality goes by ID and not by content: the payloads differ here, yet the two items are
        // equal.
        QCOMPARE(copy, original);
        QVERIFY(Item(6) != original);
        QVERIFY(!Item().isValid());
        QCOMPARE(Item().revision(), -1);
    }
};

QTEST_GUILESS_MAIN(ItemTest)
#include "tst_item.moc"
