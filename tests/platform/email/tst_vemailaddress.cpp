/*
 * Checks which strings VEmailAddress::isValidSimpleAddress() accepts as one bare address and which
 * it refuses. Qt Test pairs simpleAddress_data() with simpleAddress() by the _data suffix, fills
 * the table first and then runs the check once per row. Rows share no state, so one can be added
 * or moved without touching the others, and a failure is reported under its row's name. Accepted
 * forms come first and refused ones after, except that the accepted 64-character local part sits
 * beside the refused 65-character one to show both sides of the limit.
 */
#include <vemailaddress.h>

#include <QString>
#include <QTest>

using namespace Qt::StringLiterals;

class VEmailAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void simpleAddress_data()
    {
        // The values streamed into a row must follow this column order and these exact types;
        // QFETCH then finds them by column name.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");

        QTest::newRow("plain") << u"alice@example.org"_s << true;
        QTest::newRow("upper case") << u"Alice@Example.ORG"_s << true;
        QTest::newRow("dots and plus") << u"first.last+tag@mail.example.co.uk"_s << true;
        QTest::newRow("special atom characters") << u"!#$%&'*+/=?^_`{|}~-@example.org"_s << true;
        QTest::newRow("single label domain") << u"root@localhost"_s << true;
        QTest::newRow("hyphen inside a label") << u"a@my-host.example"_s << true;
        QTest::newRow("quoted local part") << u"\"john doe\"@example.org"_s << true;
        // Without the C++ escapes this reads "a@b\"c"@example.org: the first @ and the escaped
        // quote lie inside the quotes, so only the last @ separates the two parts.
        QTest::newRow("quoted local part with @ and escape") << u"\"a@b\\\"c\"@example.org"_s << true;
        QTest::newRow("IPv4 literal") << u"a@[192.0.2.1]"_s << true;
        QTest::newRow("IPv6 literal") << u"a@[IPv6:2001:db8::1]"_s << true;
        // The previous row's address written out: its :: stands for the five zero groups between
        // db8 and 1, which makes eight.
        QTest::newRow("full IPv6 literal") << u"a@[IPv6:2001:db8:0:0:0:0:0:1]"_s << true;
        QTest::newRow("internationalised") << u"jörg@bücher.example"_s << true;

        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no at") << u"alice.example.org"_s << false;
        QTest::newRow("nothing before at") << u"@example.org"_s << false;
        QTest::newRow("nothing after at") << u"alice@"_s << false;
        QTest::newRow("two ats") << u"a@b@example.org"_s << false;
        QTest::newRow("display name") << u"Alice <alice@example.org>"_s << false;
        QTest::newRow("angle brackets") << u"<alice@example.org>"_s << false;
        QTest::newRow("comment") << u"alice@example.org (Alice)"_s << false;
        QTest::newRow("leading blank") << u" alice@example.org"_s << false;
        QTest::newRow("trailing blank") << u"alice@example.org "_s << false;
        QTest::newRow("space inside") << u"ali ce@example.org"_s << false;
        QTest::newRow("leading dot") << u".alice@example.org"_s << false;
        QTest::newRow("trailing dot in local part") << u"alice.@example.org"_s << false;
        QTest::newRow("two dots") << u"al..ice@example.org"_s << false;
        QTest::newRow("dot at the end of the domain") << u"alice@example.org."_s << false;
        QTest::newRow("empty label") << u"alice@example..org"_s << false;
        QTest::newRow("label starting with a hyphen") << u"alice@-example.org"_s << false;
        QTest::newRow("label ending with a hyphen") << u"alice@example-.org"_s << false;
        QTest::newRow("underscore in the domain") << u"alice@ex_ample.org"_s << false;
        QTest::newRow("comma") << u"a@example.org,b@example.org"_s << false;
        QTest::newRow("unterminated quote") << u"\"alice@example.org"_s << false;
        // An IPv4 part is one byte, so 255 is the highest value and 256 is just past it.
        QTest::newRow("bad IPv4 literal") << u"a@[192.0.2.256]"_s << false;
        QTest::newRow("IPv4 literal with three parts") << u"a@[192.0.2]"_s << false;
        QTest::newRow("IPv6 without its tag") << u"a@[2001:db8::1]"_s << false;
        QTest::newRow("IPv6 with two gaps") << u"a@[IPv6:1::2::3]"_s << false;
        // Nine groups, one more than the eight 16-bit groups of an IPv6 address.
        QTest::newRow("IPv6 with too many groups") << u"a@[IPv6:1:2:3:4:5:6:7:8:9]"_s << false;
        QTest::newRow("local part too long") << QString(65, u'a') + u"@example.org"_s << false;
        QTest::newRow("local part of 64") << QString(64, u'a') + u"@example.org"_s << true;
        // 64 characters, one more than DNS allows in a label.
        QTest::newRow("label too long") << u"a@"_s + QString(64, u'b') + u".org"_s << false;
        // The compiler turns \t into a tab, so the string is "al", a tab, then "ice".
        QTest::newRow("control character") << u"al\tice@example.org"_s << false;
        QTest::newRow("a word") << u"Friends"_s << false;
        QTest::newRow("an item ID") << u"42"_s << false;
        QTest::newRow("an item URL") << u"corvane://?item=42"_s << false;
    }

    void simpleAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(VEmailAddress::isValidSimpleAddress(address), valid);
    }
};

QTEST_GUILESS_MAIN(VEmailAddressTest)
#include "tst_vemailaddress.moc"
