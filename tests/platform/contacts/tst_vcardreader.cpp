/*
 * Feeds vCard bytes to readVCards() and compares what comes out with a readable list of lines. The
 * table covers line ends, folding, parameters, escapes, encodings and damaged data; describe()
 * turns the cards of each row into the form the row is written in. A separate test builds a card
 * of several megabytes and looks at its properties by name, since such data does not fit a table.
 */
#include <vcardreader.h>

#include <QTest>

using namespace VContacts;
using namespace Qt::StringLiterals;

namespace {
// Returns each property of each card as "[GROUP.]NAME[;PARAM=v1,v2...]=<text>", and the
// cards' versions, so that a row can state what was read in one list.
QStringList describe(const QList<VCard> &cards)
{
    QStringList lines;
    for (const VCard &card : cards) {
        // The version is part of the card's own line: the rows expect no VERSION entry among the
        // properties, and nothing after "version=" when the card names none.
        lines.append(u"card "_s + (card.delimited ? u"delimited"_s : u"loose"_s) + u" version="_s + card.version);
        for (const VCardProperty &property : card.properties) {
            QString line = property.group.isEmpty() ? property.name : property.group + u'.' + property.name;
            for (const auto &[name, values] : property.parameters) {
                line += u';' + name + u'=' + values.join(u',');
            }
            lines.append(line + u'=' + property.text());
        }
    }
    return lines;
}
}

class VCardReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("3.0 with CRLF") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alice Doe\r\nEMAIL;TYPE=INTERNET:alice@example.org\r\nEND:VCARD\r\n")
                                       << QStringList{u"card delimited version=3.0"_s, u"FN=Alice Doe"_s, u"EMAIL;TYPE=INTERNET=alice@example.org"_s};
        QTest::newRow("4.0 with LF") << QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:Bob\nEMAIL;PREF=1;TYPE=work:bob@example.org\nEND:VCARD\n")
                                     << QStringList{u"card delimited version=4.0"_s, u"FN=Bob"_s, u"EMAIL;PREF=1;TYPE=work=bob@example.org"_s};
        QTest::newRow("no line end at the end") << QByteArray("BEGIN:VCARD\nFN:Bob\nEND:VCARD")
                                                << QStringList{u"card delimited version="_s, u"FN=Bob"_s};
        // A fold is the line break plus one blank. The second space before "two" is therefore
        // content and stays, while the tab before "three" belongs to the fold and goes.
        QTest::newRow("folded with space and tab")
            << QByteArray("BEGIN:VCARD\r\nNOTE:one\r\n  two\r\n\tthree\r\nEND:VCARD\r\n") << QStringList{u"card delimited version="_s, u"NOTE=one twothree"_s};
        // The fold splits the word TYPE, so lines have to be joined before parameters are taken
        // apart.
        QTest::newRow("folded inside a parameter")
            << QByteArray("BEGIN:VCARD\r\nEMAIL;TY\r\n PE=home:c@example.org\r\nEND:VCARD\r\n")
            << QStringList{u"card delimited version="_s, u"EMAIL;TYPE=home=c@example.org"_s};
        // Property and parameter names come out in upper case, but the value "Home" keeps its
        // spelling.
        QTest::newRow("names and parameter names in any case")
            << QByteArray("begin:vcard\nfn:Carol\nemail;type=Home:c@example.org\nend:vcard\n")
            << QStringList{u"card delimited version="_s, u"FN=Carol"_s, u"EMAIL;TYPE=Home=c@example.org"_s};
        QTest::newRow("group prefix") << QByteArray("BEGIN:VCARD\nitem1.EMAIL:d@example.org\nEND:VCARD\n")
                                      << QStringList{u"card delimited version="_s, u"ITEM1.EMAIL=d@example.org"_s};
        // Inside quotes a colon does not start the value and a semicolon does not start a
        // parameter. The quotes themselves are dropped.
        QTest::newRow("quoted parameter with colon, semicolon and comma")
            << QByteArray("BEGIN:VCARD\nEMAIL;X-NOTE=\"a:b;c,d\";TYPE=\"work,home\":e@example.org\nEND:VCARD\n")
            << QStringList{u"card delimited version="_s, u"EMAIL;X-NOTE=a:b;c,d;TYPE=work,home=e@example.org"_s};
        QTest::newRow("parameter list") << QByteArray("BEGIN:VCARD\nEMAIL;TYPE=work,pref:f@example.org\nEND:VCARD\n")
                                        << QStringList{u"card delimited version="_s, u"EMAIL;TYPE=work,pref=f@example.org"_s};
        // Each bare word becomes a TYPE parameter of its own, unlike the row above, where one TYPE
        // holds two values.
        QTest::newRow("2.1 bare type words") << QByteArray("BEGIN:VCARD\nVERSION:2.1\nEMAIL;INTERNET;PREF:g@example.org\nEND:VCARD\n")
                                             << QStringList{u"card delimited version=2.1"_s, u"EMAIL;TYPE=INTERNET;TYPE=PREF=g@example.org"_s};
        // Both \n and \N become a line break and a doubled backslash becomes one. The single
        // backslash at the end of the line has nothing to escape and stays.
        QTest::newRow("text escapes") << QByteArray("BEGIN:VCARD\nNOTE:a\\, b\\; c\\nd\\Ne\\\\f\\\nEND:VCARD\n")
                                      << QStringList{u"card delimited version="_s, u"NOTE=a, b; c\nd\ne\\f\\"_s};
        QTest::newRow("colon in the value") << QByteArray("BEGIN:VCARD\nURL:http://example.org:80/\nEND:VCARD\n")
                                            << QStringList{u"card delimited version="_s, u"URL=http://example.org:80/"_s};
        // A "=" at the line end continues the value: it goes together with the line break, while
        // the space before it stays. The bytes C3 and BC are one UTF-8 letter, so the charset can
        // only be applied after the escapes are decoded.
        QTest::newRow("quoted-printable with soft line breaks")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=BCrgen =\r\nM=C3=BCller\r\nEND:VCARD\r\n")
            << QStringList{u"card delimited version=2.1"_s, u"FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8=Jürgen Müller"_s};
        // The bare word is listed under TYPE and still switches decoding on. E9 is "é" in Latin-1
        // and 3D is "=". The last "=" asks for a further line, but END:VCARD must not be drawn
        // into the value.
        QTest::newRow("quoted-printable as a bare word, Latin-1")
            << QByteArray("BEGIN:VCARD\nFN;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Ren=E9 =3D x=\nEND:VCARD\n")
            << QStringList{u"card delimited version="_s, u"FN;TYPE=QUOTED-PRINTABLE;CHARSET=ISO-8859-1=René = x"_s};
        // Neither "=%" nor the final "=4" is followed by two hexadecimal digits, so both stay as
        // written.
        QTest::newRow("quoted-printable with a broken escape")
            << QByteArray("BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:100=%=4\nEND:VCARD\n")
            << QStringList{u"card delimited version="_s, u"NOTE;ENCODING=QUOTED-PRINTABLE=100=%=4"_s};
        QTest::newRow("UTF-8 by default") << QByteArray("BEGIN:VCARD\nFN:Zoë Ångström\nEND:VCARD\n")
                                          << QStringList{u"card delimited version="_s, u"FN=Zoë Ångström"_s};
        QTest::newRow("two cards") << QByteArray("BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n")
                                   << QStringList{u"card delimited version="_s, u"FN=A"_s, u"card delimited version="_s, u"FN=B"_s};
        // Properties outside any BEGIN are not lost: they are gathered in a card marked as loose.
        QTest::newRow("lines without BEGIN") << QByteArray("EMAIL:h@example.org\n")
                                             << QStringList{u"card loose version="_s, u"EMAIL=h@example.org"_s};
        QTest::newRow("lines that are not content lines are skipped")
            << QByteArray("BEGIN:VCARD\nno colon here\n:no name\n\nFN:Dan\nEND:VCARD\n") << QStringList{u"card delimited version="_s, u"FN=Dan"_s};
        QTest::newRow("empty") << QByteArray() << QStringList();

        // Damaged data: what can be read is read.
        QTest::newRow("truncated in a card") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eve\r\nEMAIL:eve@exa")
                                             << QStringList{u"card delimited version=3.0"_s, u"FN=Eve"_s, u"EMAIL=eve@exa"_s};
        QTest::newRow("truncated in quoted-printable")
            << QByteArray("BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE:abc=\n") << QStringList{u"card delimited version="_s, u"FN;ENCODING=QUOTED-PRINTABLE=abc"_s};
        // The quote is never closed, so the colon after "a" is still part of the parameter. The
        // line has no value and is dropped, while FN before it stays.
        QTest::newRow("truncated in a parameter quote") << QByteArray("BEGIN:VCARD\nFN:Fay\nEMAIL;X=\"a:b")
                                                        << QStringList{u"card delimited version="_s, u"FN=Fay"_s};
        // The junk lines before BEGIN hold no colon and make no loose card. C3 opens a two-byte
        // UTF-8 sequence that "(" cannot continue, so it turns into one replacement character; the
        // zero byte is kept.
        QTest::newRow("binary") << QByteArrayLiteral("\x00\xff\xfe\x80\n\x1b[31m\nBEGIN:VCARD\nFN:G\xc3\x28\x00x\nEND:VCARD\n\x00")
                                << QStringList{u"card delimited version="_s, u"FN=G\ufffd("_s + QChar(0) + u'x'};
    }

    void read()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(readVCards(data)), expected);
    }

    // A very long line (a photo, say) is read whole and does not disturb the lines after it.
    void veryLongLine()
    {
        const QByteArray photo(8 * 1024 * 1024, 'A');
        QByteArray data = "BEGIN:VCARD\r\nPHOTO;ENCODING=b:" + photo + "\r\n";
        // Folded at 75 characters, as writers do.
        QByteArray folded = "NOTE:";
        // Each turn adds ten digits, a line break and the blank of the next fold. The last blank
        // comes before the "x" added below, so the unfolded note is 200000 digits and one "x".
        for (int i = 0; i < 20000; ++i) {
            folded += "0123456789\r\n ";
        }
        data += folded + "x\r\nEMAIL:long@example.org\r\nEND:VCARD\r\n";

        const QList<VCard> cards = readVCards(data);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().propertiesNamed(u"PHOTO"_s).first().rawValue.size(), photo.size());
        // The explicit QString gives both sides of QCOMPARE the same type, even where "+" yields a
        // QStringBuilder.
        QCOMPARE(cards.first().propertiesNamed(u"NOTE"_s).first().text(), QString(u"0123456789"_s.repeated(20000) + u'x'));
        QCOMPARE(cards.first().propertiesNamed(u"EMAIL"_s).first().text(), u"long@example.org"_s);
    }
};

QTEST_GUILESS_MAIN(VCardReaderTest)
#include "tst_vcardreader.moc"
