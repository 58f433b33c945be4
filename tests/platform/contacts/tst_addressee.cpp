/*
 * Checks how vCard data becomes an Addressee and which of its addresses counts as preferred. Each
 * row of fromVCard_data() pairs raw bytes with the expected outcome, and fromVCard() parses them
 * and compares name, addresses and preferred address when a contact came out. The rows cover the
 * ways vCard versions mark a preference, text encodings, damaged cards and data that is no card at
 * all. insertEmail() checks the same rules on a contact built by hand.
 */
#include <addressee.h>

#include <QTest>

using namespace VContacts;
using namespace Qt::StringLiterals;

class AddresseeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromVCard_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isContact");
        QTest::addColumn<QString>("formattedName");
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QString>("preferred");

        QTest::newRow("3.0, first is preferred without a mark")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alice Doe\r\nEMAIL:a@example.org\r\nEMAIL:b@example.org\r\nEND:VCARD\r\n") << true
            << u"Alice Doe"_s << QStringList{u"a@example.org"_s, u"b@example.org"_s} << u"a@example.org"_s;
        // The mark may be one entry in a list of types. It changes the preferred address but not
        // the order of the list.
        QTest::newRow("3.0 TYPE=PREF") << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:A\nEMAIL:a@example.org\nEMAIL;TYPE=INTERNET,PREF:b@example.org\nEND:VCARD\n")
                                       << true << u"A"_s << QStringList{u"a@example.org"_s, u"b@example.org"_s} << u"b@example.org"_s;
        // A card without FN is still a contact; its name is just empty.
        QTest::newRow("2.1 bare PREF") << QByteArray("BEGIN:VCARD\nVERSION:2.1\nEMAIL;INTERNET:a@example.org\nEMAIL;INTERNET;PREF:b@example.org\nEND:VCARD\n")
                                       << true << QString() << QStringList{u"a@example.org"_s, u"b@example.org"_s} << u"b@example.org"_s;
        // Of 50, 2 and 7 the smallest number wins, so b is preferred although it is neither first
        // nor last.
        QTest::newRow("4.0 lowest PREF") << QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:B\nEMAIL;PREF=50:a@example.org\nEMAIL;PREF=2:b@example.org\n"
                                                       "EMAIL;PREF=7:c@example.org\nEND:VCARD\n")
                                         << true << u"B"_s << QStringList{u"a@example.org"_s, u"b@example.org"_s, u"c@example.org"_s}
                                         << u"b@example.org"_s;
        QTest::newRow("4.0 invalid PREF is no preference") << QByteArray("BEGIN:VCARD\nVERSION:4.0\nEMAIL:a@example.org\nEMAIL;PREF=x:b@example.org\nEND:VCARD\n")
                                                           << true << QString() << QStringList{u"a@example.org"_s, u"b@example.org"_s}
                                                           << u"a@example.org"_s;
        QTest::newRow("escaped name, duplicates and blanks")
            << QByteArray("BEGIN:VCARD\nFN:Doe\\, Jane\nEMAIL: j@example.org \nEMAIL:J@Example.org\nEMAIL:\nEND:VCARD\n") << true << u"Doe, Jane"_s
            << QStringList{u"j@example.org"_s} << u"j@example.org"_s;
        // =C3=B6 stands for two bytes that together form one UTF-8 character, so the bytes must be
        // joined before the charset is applied.
        QTest::newRow("quoted-printable name") << QByteArray("BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=B6rg\nEND:VCARD\n") << true
                                               << u"Jörg"_s << QStringList() << QString();
        QTest::newRow("first card of two") << QByteArray("BEGIN:VCARD\nFN:One\nEND:VCARD\nBEGIN:VCARD\nFN:Two\nEND:VCARD\n") << true << u"One"_s
                                           << QStringList() << QString();
        // Neither END nor a final line break is required: the unfinished last line still counts as
        // an address.
        QTest::newRow("truncated card") << QByteArray("BEGIN:VCARD\nFN:Cut\nEMAIL:cut@exam") << true << u"Cut"_s << QStringList{u"cut@exam"_s}
                                        << u"cut@exam"_s;
        QTest::newRow("plain text") << QByteArray("hello world\n") << false << QString() << QStringList() << QString();
        // A valid content line is not enough; without BEGIN there is no contact.
        QTest::newRow("content lines without BEGIN") << QByteArray("FN:Loose\n") << false << QString() << QStringList() << QString();
        // The literal macro keeps the zero bytes inside; building the array from a plain C string
        // would stop at the first one.
        QTest::newRow("binary") << QByteArrayLiteral("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR") << false << QString() << QStringList() << QString();
        QTest::newRow("empty") << QByteArray() << false << QString() << QStringList() << QString();
    }

    void fromVCard()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isContact);
        QFETCH(QString, formattedName);
        QFETCH(QStringList, emails);
        QFETCH(QString, preferred);

        const std::optional<Addressee> addressee = Addressee::fromVCard(data);
        QCOMPARE(addressee.has_value(), isContact);
        // Where no contact is expected, the optional is empty and must not be dereferenced.
        if (addressee) {
            QCOMPARE(addressee->formattedName(), formattedName);
            QCOMPARE(addressee->emails(), emails);
            QCOMPARE(addressee->preferredEmail(), preferred);
        }
    }

    void insertEmail()
    {
        Addressee addressee;
        QCOMPARE(addressee.preferredEmail(), QString());
        addressee.insertEmail(u"a@example.org"_s);
        addressee.insertEmail(u"b@example.org"_s, true);
        addressee.insertEmail(u"A@example.org"_s);
        QCOMPARE(addressee.emails(), (QStringList{u"a@example.org"_s, u"b@example.org"_s}));
        QCOMPARE(addressee.preferredEmail(), u"b@example.org"_s);
    }
};

QTEST_GUILESS_MAIN(AddresseeTest)
#include "tst_addressee.moc"
