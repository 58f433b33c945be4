/*
 * Checks contactEmails(), which pulls the e-mail addresses out of raw vCard bytes, and
 * isContactMimeType(), which tells contacts from other content. Each function ending in _data
 * fills a table, and Qt Test runs the slot named without that ending once for each row. The tests
 * share no state, so rows can be added or moved freely.
 */
#include <storage/vcardemails.h>

#include <QTest>

using namespace Corvane::Internal;
using namespace Qt::StringLiterals;

class VCardEmailsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addresses_data()
    {
        QTest::addColumn<QByteArray>("vcard");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("plain") << QByteArray("BEGIN:VCARD\r\nEMAIL:a@example.org\r\nEND:VCARD\r\n") << QStringList{u"a@example.org"_s};
        // Property name and address both differ in case from the usual form: the name matches all
        // the same, and the address comes back in lower case. The line also ends in a bare line
        // feed.
        QTest::newRow("parameters and case") << QByteArray("email;TYPE=work,pref:Bob@Example.ORG\n") << QStringList{u"bob@example.org"_s};
        QTest::newRow("group prefix") << QByteArray("item2.EMAIL:c@example.org\r\n") << QStringList{u"c@example.org"_s};
        // Unfolding drops the line break and the blank after it, so "addr" and "ess" join to
        // "address".
        QTest::newRow("folded line") << QByteArray("EMAIL:very.long.addr\r\n ess@example.org\r\n") << QStringList{u"very.long.address@example.org"_s};
        QTest::newRow("colon in a quoted parameter") << QByteArray("EMAIL;X-NOTE=\"a:b\":d@example.org\r\n") << QStringList{u"d@example.org"_s};
        QTest::newRow("several, duplicates once") << QByteArray("EMAIL:e@x.org\r\nEMAIL;TYPE=home:f@x.org\r\nEMAIL:E@X.org\r\n") << QStringList{u"e@x.org"_s, u"f@x.org"_s};
        QTest::newRow("other properties are not addresses") << QByteArray("FN:g@example.org\r\nX-EMAIL:h@example.org\r\nNOTE:EMAIL:i@example.org\r\n") << QStringList{};
        QTest::newRow("empty value") << QByteArray("EMAIL:\r\n") << QStringList{};
        // What the contact shows, the index holds: the same reader reads both.
        QTest::newRow("quoted-printable") << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nEMAIL;INTERNET;ENCODING=QUOTED-PRINTABLE:j=40exa=\r\nmple.org\r\nEND:VCARD\r\n")
                                          << QStringList{u"j@example.org"_s};
        QTest::newRow("4.0 with PREF") << QByteArray("BEGIN:VCARD\nVERSION:4.0\nEMAIL;PREF=2:k@x.org\nEMAIL;PREF=1:l@x.org\nEND:VCARD\n")
                                       << QStringList{u"k@x.org"_s, u"l@x.org"_s};
        QTest::newRow("surrounding blanks") << QByteArray("EMAIL: m@x.org \n") << QStringList{u"m@x.org"_s};
        QTest::newRow("two cards") << QByteArray("BEGIN:VCARD\nEMAIL:n@x.org\nEND:VCARD\nBEGIN:VCARD\nEMAIL:o@x.org\nEND:VCARD\n")
                                   << QStringList{u"n@x.org"_s, u"o@x.org"_s};
        QTest::newRow("truncated") << QByteArray("BEGIN:VCARD\r\nEMAIL:p@x.org\r\nEMAIL:q@x") << QStringList{u"p@x.org"_s, u"q@x"_s};
        // QByteArrayLiteral takes the length from the literal. A QByteArray built from the plain
        // pointer would end at the first zero byte and be empty here.
        QTest::newRow("binary") << QByteArrayLiteral("\x00\xff\nEMAIL:r@x.org\n\x89PNG\x00") << QStringList{u"r@x.org"_s};
    }

    void addresses()
    {
        QFETCH(QByteArray, vcard);
        QFETCH(QStringList, expected);
        QCOMPARE(contactEmails(vcard), expected);
    }

    void contactTypes_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<bool>("contact");
        QTest::newRow("text/directory") << u"text/directory"_s << true;
        QTest::newRow("text/vcard") << u"text/vcard"_s << true;
        QTest::newRow("mail") << u"message/rfc822"_s << false;
        QTest::newRow("contact group") << u"application/x-vnd.zuq.contactgroup"_s << false;
    }

    void contactTypes()
    {
        QFETCH(QString, mimeType);
        QFETCH(bool, contact);
        QCOMPARE(isContactMimeType(mimeType), contact);
    }
};

QTEST_GUILESS_MAIN(VCardEmailsTest)
#include "tst_vcardemails.moc"
