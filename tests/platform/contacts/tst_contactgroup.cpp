/*
 * Checks that a contact group survives being written to bytes and read back, that entries are
 * removed by index, and that reading copes with odd or damaged input. One sample group feeds the
 * round trip, the removal test and the truncated row, so its entries are relied on by index and
 * count. The tolerant reading test flattens what was read into one string, so that a table row can
 * state its whole expectation at once.
 */
#include <contactgroup.h>

#include <QTest>

using namespace VContacts;
using namespace Qt::StringLiterals;

namespace {
// Contacts come with and without a preferred address, data entries with and without a name. The
// ampersand, the quotes and the non-ASCII letter make text that may need escaping or encoding take
// part in the round trip.
ContactGroup sampleGroup()
{
    ContactGroup group(u"Friends & \"family\""_s);
    group.append(ContactGroup::ContactGroupReference(u"17"_s));
    group.append(ContactGroup::ContactReference(u"42"_s));
    group.append(ContactGroup::ContactReference(u"43"_s, u"pref@example.org"_s));
    group.append(ContactGroup::Data(u"Zoë"_s, u"zoe@example.org"_s));
    group.append(ContactGroup::Data(QString(), u"anon@example.org"_s));
    return group;
}
}

class ContactGroupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip()
    {
        const ContactGroup group = sampleGroup();
        const std::optional<ContactGroup> read = ContactGroup::fromData(group.toData());
        // QVERIFY leaves the test when it fails, so the dereferences below never meet an empty
        // optional.
        QVERIFY(read);
        QCOMPARE(*read, group);
        QCOMPARE(read->name(), u"Friends & \"family\""_s);
        QCOMPARE(read->contactGroupReferenceCount(), 1);
        QCOMPARE(read->contactReferenceCount(), 2);
        QCOMPARE(read->contactReference(1).preferredEmail(), u"pref@example.org"_s);
        QCOMPARE(read->dataCount(), 2);
        QCOMPARE(read->data(0).name(), u"Zoë"_s);
    }

    void removal()
    {
        ContactGroup group = sampleGroup();
        group.removeContactReference(0);
        group.removeData(1);
        QCOMPARE(group.contactReferenceCount(), 1);
        // The second contact has moved down: with index 0 gone, uid 43 is found at 0 instead of 1.
        QCOMPARE(group.contactReference(0).uid(), u"43"_s);
        QCOMPARE(group.dataCount(), 1);
        QCOMPARE(group.data(0).email(), u"zoe@example.org"_s);
        QCOMPARE(*ContactGroup::fromData(group.toData()), group);
    }

    void tolerantReading_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isGroup");
        // "<name>|<groups>|<contacts as uid/email>|<data as name/email>"
        QTest::addColumn<QString>("expected");

        QTest::newRow("minimal") << QByteArray(R"({"kind":"contactgroup"})") << true << u"|||"_s;
        QTest::newRow("unknown members and a newer version")
            << QByteArray(R"({"kind":"contactgroup","version":9,"name":"N","colour":"red","contacts":[{"uid":"5","x":1}]})") << true << u"N||5/|"_s;
        QTest::newRow("entries that are not objects are skipped")
            << QByteArray(R"({"kind":"contactgroup","groups":["7",{"uid":"8"}],"data":[3,null,{"name":"A","email":"a@x.org"}]})") << true
            << u"|8||A/a@x.org"_s;
        // A contact whose uid is a number still counts as an entry, with both fields empty, hence
        // the lone slash. An object where the data array belongs gives no entries.
        QTest::newRow("members of the wrong type read as empty")
            << QByteArray(R"({"kind":"contactgroup","name":5,"contacts":[{"uid":12}],"data":{"name":"A"}})") << true << u"||/|"_s;
        QTest::newRow("another kind") << QByteArray(R"({"kind":"addressbook"})") << false << QString();
        QTest::newRow("no kind") << QByteArray(R"({"name":"x"})") << false << QString();
        QTest::newRow("an array") << QByteArray(R"([{"kind":"contactgroup"}])") << false << QString();
        // This tests a cut only while the sample's output is longer than 60 bytes; left() returns
        // shorter data whole.
        QTest::newRow("truncated") << sampleGroup().toData().left(60) << false << QString();
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n") << false << QString();
        // The literal macro keeps the leading zero byte; a QByteArray made from a plain char
        // pointer would end there and be empty.
        QTest::newRow("binary") << QByteArrayLiteral("\x00\xff{\"kind\":\"contactgroup\"}") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
    }

    void tolerantReading()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isGroup);
        QFETCH(QString, expected);

        const std::optional<ContactGroup> group = ContactGroup::fromData(data);
        QCOMPARE(group.has_value(), isGroup);
        if (!group) {
            return;
        }
        QStringList groups, contacts, entries;
        for (qsizetype i = 0; i < group->contactGroupReferenceCount(); ++i) {
            groups.append(group->contactGroupReference(i).uid());
        }
        for (qsizetype i = 0; i < group->contactReferenceCount(); ++i) {
            contacts.append(group->contactReference(i).uid() + u'/' + group->contactReference(i).preferredEmail());
        }
        for (qsizetype i = 0; i < group->dataCount(); ++i) {
            entries.append(group->data(i).name() + u'/' + group->data(i).email());
        }
        // A group named N with the single contact 5, no address and nothing else gives "N||5/|".
        QCOMPARE(QStringList({group->name(), groups.join(u','), contacts.join(u','), entries.join(u',')}).join(u'|'), expected);
    }

    void mimeType()
    {
        QCOMPARE(ContactGroup::mimeType(), u"application/x-vnd.zuq.contactgroup"_s);
    }
};

QTEST_GUILESS_MAIN(ContactGroupTest)
#include "tst_contactgroup.moc"
