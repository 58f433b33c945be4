// The show command end to end: mails shown as header block and decoded main body part, other
// payloads as text, the raw option giving every stored byte, several items in a row and the
// failures of single arguments.

#include "builtpath.h"
#include "clientharness.h"
#include "storefixture.h"

#include <itemjobs.h>

#include <QMap>
#include <QTest>

namespace {

// A mail whose quoted-printable body is in ISO-8859-1, with a soft line break.
const QByteArray quotedPrintableHead = "From: Anna Berg <anna@example.org>\n"
                                       "To: Ben Kowalski <ben@example.org>\n"
                                       "Subject: =?ISO-8859-1?Q?Gr=FC=DFe?=\n"
                                       "MIME-Version: 1.0\n"
                                       "Content-Type: text/plain; charset=ISO-8859-1\n"
                                       "Content-Transfer-Encoding: quoted-printable\n";
// The head ends with a line break, so the added one makes the empty line that separates header and
// body. Decoding turns =FC into ü, joins "wi=" and "rd" to "wird", and makes =3D a plain equals
// sign.
const QByteArray quotedPrintableMail = quotedPrintableHead
    + "\n"
      "Gr=FC=DFe aus K=F6ln, diese Zeile ist f=FCr eine einzige Zeile zu lang und wi=\n"
      "rd umgebrochen. Caf=E9 =3D Kaffee.\n";
// Expected output has no empty line between header and body. The header keeps its encoded Subject
// as stored, while the body comes out as UTF-8 whatever charset the mail names.
const QByteArray quotedPrintableShown = quotedPrintableHead
    + "Grüße aus Köln, diese Zeile ist für eine einzige Zeile zu lang und wird umgebrochen. Café = Kaffee.\n";

// A mail whose base64 body is in windows-1252, with characters ISO-8859-1 does not have.
const QByteArray base64Head = "From: Anna Berg <anna@example.org>\n"
                              "Subject: Preise\n"
                              "MIME-Version: 1.0\n"
                              "Content-Type: text/plain; charset=windows-1252\n"
                              "Content-Transfer-Encoding: base64\n";
// The literal is split after \x84 because a hex escape takes in every hex digit that follows, and
// the A of "Anführung" is one. After \xfc the next letter is h, which is no hex digit, so no split
// is needed there.
const QByteArray base64Body = "Preis: 10 \x80, \x84"
                              "Anf\xfchrung\x93 \x96 fertig.\n";
// The body's own final line break is inside the base64 text, so it survives decoding; the one
// appended here merely ends the encoded line and does not show up in base64Shown.
const QByteArray base64Mail = base64Head + "\n" + base64Body.toBase64() + "\n";
const QByteArray base64Shown = base64Head + "Preis: 10 €, „Anführung“ – fertig.\n";

// The plain alternative is shown although the HTML one comes first.
const QByteArray alternativeHead = "From: Anna Berg <anna@example.org>\n"
                                   "Subject: Alternatives\n"
                                   "MIME-Version: 1.0\n"
                                   "Content-Type: multipart/alternative; boundary=\"b1\"\n";
// The line break right before a boundary belongs to the boundary. The empty line before the
// closing --b1-- therefore leaves the plain part with exactly one line break of its own, the one
// alternativeShown ends with.
const QByteArray alternativeMail = alternativeHead
    + "\n"
      "--b1\n"
      "Content-Type: text/html; charset=UTF-8\n"
      "\n"
      "<p>HTML version</p>\n"
      "--b1\n"
      "Content-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: quoted-printable\n"
      "\n"
      "Plain version =E2=9C=93\n"
      "\n"
      "--b1--\n";
// The header shown is the mail's outer one; the Content-Type and encoding lines of the chosen part
// are not expected in the output.
const QByteArray alternativeShown = alternativeHead + "Plain version ✓\n";

// Kept apart from the body because this head alone is the expected standard output for a mail
// without a text part.
const QByteArray pictureHead = "From: Anna Berg <anna@example.org>\n"
                               "Subject: Picture only\n"
                               "MIME-Version: 1.0\n"
                               "Content-Type: image/png\n"
                               "Content-Transfer-Encoding: base64\n";
const QByteArray pictureMail = pictureHead + "\niVBORw0KGgo=\n";

// As some mail servers write it: a Content-Type without a subtype, which a reader takes as
// text/plain in US-ASCII.
const QByteArray noSubtypeHead = "From: Anna Berg <anna@example.org>\n"
                                 "Subject: Server notice\n"
                                 "MIME-Version: 1.0\n"
                                 "Content-Type: text\n";
const QByteArray noSubtypeMail = noSubtypeHead + "\nYour mailbox is almost full.\n";
const QByteArray noSubtypeShown = noSubtypeHead + "Your mailbox is almost full.\n";

// Stored with CRLF line ends and an unencoded ISO-8859-1 body: only the raw form keeps
// these bytes as they are.
const QByteArray eightBitHead = "Subject: Raw\r\n"
                                "Content-Type: text/plain; charset=ISO-8859-1\r\n"
                                "Content-Transfer-Encoding: 8bit\r\n";
// Under 8bit encoding "=3D" is ordinary text, so it must stay as it is, unlike in the
// quoted-printable mail above, where it becomes an equals sign.
const QByteArray eightBitMail = eightBitHead + "\r\nCaf\xe9 =3D Kaffee\r\n";
// The single byte \xe9 becomes the two UTF-8 bytes of é, while the CRLF line ends are expected
// unchanged in header and body alike.
const QByteArray eightBitShown = eightBitHead + "Café =3D Kaffee\r\n";

// The first line has no colon and so is no header field; the text is expected back unchanged.
const QByteArray notAMail = "just some words\nwithout any header\n";

const QByteArray contact = "BEGIN:VCARD\r\n"
                           "VERSION:3.0\r\n"
                           "FN:Jörg Müller\r\n"
                           "EMAIL:joerg@example.org\r\n"
                           "END:VCARD\r\n";

// Zero bytes, bytes that are no UTF-8, and a zero byte at the very end.
const QByteArray binary = QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\xff\xfe\x80\r\n\x1a\0", 30);
// Everything before the first zero byte of the binary payload: four letters and \x24, five bytes
// in all.
const QByteArray binaryAsText = "RIFF\x24";

// Shared by the rows that ask for ID 999999, which must stay above the IDs the store gives the few
// items of initTestCase.
const QByteArray itemNotFound = "corvaneclient (error): No item with ID 999999\n";

}

// Qt Test runs initTestCase once before anything else, then calls show once for each row of
// show_data. The rows may run in any selection, since they share one store and none of them
// changes it.
class ShowCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void help();
    void show_data();
    void show();

private:
    QString id(const char *key) const;

    ClientHarness m_harness{builtPath(CORVANECLIENT_BINARY)};
    // Items as stored, under short names of the test's own. The IDs are known only after storing,
    // so the rows look them up here instead of writing numbers down.
    QMap<QByteArray, Corvane::Item> m_items;
};

// Fills the store in this process, before the client is run as a command. A failed check here
// makes Qt Test skip the other test functions, so they never run on a half-filled store.
void ShowCommandTest::initTestCase()
{
    QVERIFY(m_harness.isValid());
    // Showing changes nothing, so every case reads the same store.
    m_harness.useStoreInThisProcess();
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"));
    const Corvane::Collection other = StoreFixture::createCollection(QStringLiteral("Other"));
    const QString mailType = QStringLiteral("message/rfc822");
    m_items.insert("quoted-printable", StoreFixture::createItem(mail, mailType, quotedPrintableMail));
    m_items.insert("base64", StoreFixture::createItem(mail, mailType, base64Mail));
    m_items.insert("alternative", StoreFixture::createItem(mail, mailType, alternativeMail));
    m_items.insert("picture", StoreFixture::createItem(mail, mailType, pictureMail));
    m_items.insert("no-subtype", StoreFixture::createItem(mail, mailType, noSubtypeMail));
    m_items.insert("eight-bit", StoreFixture::createItem(mail, mailType, eightBitMail));
    // Typed as a mail, but without a header block that could make it one.
    m_items.insert("not-a-mail", StoreFixture::createItem(mail, mailType, notAMail));
    m_items.insert("contact", StoreFixture::createItem(other, QStringLiteral("text/directory"), contact));
    m_items.insert("binary", StoreFixture::createItem(other, QStringLiteral("application/octet-stream"), binary));

    // An item that never had a payload set.
    auto *job = new Corvane::ItemCreateJob(Corvane::Item(QStringLiteral("application/octet-stream")), other);
    // The job has to run first: the item read from it below is the stored one, whose ID the "no
    // payload" rows need.
    QVERIFY2(job->exec(), qPrintable(job->errorString()));
    m_items.insert("no-payload", job->item());
    // std::as_const keeps the loop from detaching the implicitly shared map. The check covers what
    // the fixture returned too, so a payload that could not be stored is noticed here and not as a
    // puzzling row failure.
    for (const Corvane::Item &item : std::as_const(m_items)) {
        QVERIFY(item.isValid());
    }
}

// Gives the ID as the decimal text a user would type. An unknown key yields the ID of a
// default-constructed item and no error, so a new row must use a key that initTestCase inserted.
QString ShowCommandTest::id(const char *key) const
{
    return QString::number(m_items.value(key).id());
}

// Besides the texts that must appear, this checks that two options are not offered for show:
// --dryrun and --collection.
void ShowCommandTest::help()
{
    const ClientRun run = m_harness.run({QStringLiteral("show"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient show item...\n")), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("-r, --raw")));
    QVERIFY(help.contains(QLatin1String("Use raw payload (disables quoted-printable decoding)")));
    QVERIFY(help.contains(QLatin1String("The items to show")));
    QVERIFY(!help.contains(QLatin1String("--dryrun")));
    QVERIFY(!help.contains(QLatin1String("--collection")));
}

// The column types and names must match the QFETCH lines in show. The rows fix the exit status
// rule: bad syntax beside a valid item leaves 0, an unknown ID or an item without payload gives 2,
// and naming no item gives 1.
void ShowCommandTest::show_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");

    const QString raw = QStringLiteral("--raw");

    // Mails: the header block as stored, then the decoded main body part.
    QTest::newRow("quoted-printable ISO-8859-1") << QStringList{id("quoted-printable")} << quotedPrintableShown << QByteArray() << 0;
    QTest::newRow("base64 windows-1252") << QStringList{id("base64")} << base64Shown << QByteArray() << 0;
    QTest::newRow("plain alternative preferred") << QStringList{id("alternative")} << alternativeShown << QByteArray() << 0;
    QTest::newRow("8bit with CRLF") << QStringList{id("eight-bit")} << eightBitShown << QByteArray() << 0;
    QTest::newRow("content type without a subtype") << QStringList{id("no-subtype")} << noSubtypeShown << QByteArray() << 0;
    QTest::newRow("mail type that is no mail, as text") << QStringList{id("not-a-mail")} << notAMail << QByteArray() << 0;
    // The header is still printed and the status stays 0, because a mail without text is worth a
    // warning but is no failure.
    QTest::newRow("no text part") << QStringList{id("picture")} << pictureHead
                                  << QByteArray("corvaneclient (warning): Item has no main body part\n") << 0;

    // Other payloads as text, up to a zero byte.
    QTest::newRow("contact") << QStringList{id("contact")} << contact << QByteArray() << 0;
    QTest::newRow("binary as text stops at zero byte") << QStringList{id("binary")} << binaryAsText << QByteArray() << 0;
    QTest::newRow("item URL") << QStringList{QStringLiteral("corvane://?item=") + id("contact")} << contact << QByteArray() << 0;

    // Raw: every stored byte.
    QTest::newRow("raw binary keeps zero bytes") << QStringList{raw, id("binary")} << binary << QByteArray() << 0;
    QTest::newRow("raw short option") << QStringList{QStringLiteral("-r"), id("binary")} << binary << QByteArray() << 0;
    QTest::newRow("raw quoted-printable mail") << QStringList{raw, id("quoted-printable")} << quotedPrintableMail << QByteArray() << 0;
    QTest::newRow("raw 8bit mail") << QStringList{raw, id("eight-bit")} << eightBitMail << QByteArray() << 0;
    QTest::newRow("raw mail without text part") << QStringList{raw, id("picture")} << pictureMail << QByteArray() << 0;

    // Several items: one line break between payloads, none after the last.
    QTest::newRow("two items") << QStringList{id("quoted-printable"), id("contact")} << quotedPrintableShown + "\n" + contact << QByteArray() << 0;
    // The separator is added in raw mode as well, so the output of several raw items is not simply
    // their bytes joined together.
    QTest::newRow("two raw items") << QStringList{raw, id("binary"), id("eight-bit")} << binary + "\n" + eightBitMail << QByteArray() << 0;
    // Repeated arguments are not folded into one; the payload is expected once per mention.
    QTest::newRow("same item twice") << QStringList{id("contact"), id("contact")} << contact + "\n" + contact << QByteArray() << 0;

    // Failures of single arguments; the others are still shown.
    QTest::newRow("invalid syntax among valid items")
        << QStringList{id("contact"), QStringLiteral("/Mail"), QStringLiteral("corvane://?collection=1"), id("binary")}
        << contact + "\n" + binaryAsText
        << QByteArray("corvaneclient (error): Invalid item syntax '/Mail'\n"
                      "corvaneclient (error): Invalid item syntax 'corvane://?collection=1'\n")
        << 0;
    // The line break after a payload depends on a further argument following, not on that argument
    // being shown. Here it stays at the end of the output although 'inbox' prints nothing, while
    // in the row above two bad arguments between two payloads add no further breaks.
    QTest::newRow("invalid syntax last") << QStringList{id("contact"), QStringLiteral("inbox")} << contact + "\n"
                                         << QByteArray("corvaneclient (error): Invalid item syntax 'inbox'\n") << 0;
    QTest::newRow("unknown ID") << QStringList{QStringLiteral("999999")} << QByteArray() << itemNotFound << 2;
    QTest::newRow("unknown ID by URL") << QStringList{QStringLiteral("corvane://?item=999999")} << QByteArray() << itemNotFound << 2;
    // The valid item is still shown, without a leading line break since nothing was printed before
    // it, but the earlier failure decides the status.
    QTest::newRow("unknown ID before a valid item") << QStringList{QStringLiteral("999999"), id("contact")} << contact << itemNotFound << 2;
    QTest::newRow("no payload") << QStringList{id("no-payload")} << QByteArray()
                                << QByteArray("corvaneclient (error): Item '" + id("no-payload").toUtf8() + "' has no payload\n") << 2;
    // An item without a payload is an error in raw mode too, not an empty output, and it leaves no
    // separator before the next payload.
    QTest::newRow("no payload raw, then a valid item")
        << QStringList{raw, id("no-payload"), id("binary")} << binary
        << QByteArray("corvaneclient (error): Item '" + id("no-payload").toUtf8() + "' has no payload\n") << 2;

    QTest::newRow("no argument") << QStringList() << QByteArray()
                                 << QByteArray("corvaneclient (error): No items specified, see 'corvaneclient help show'\n") << 1;
    // An option does not count as an item, so this must end just like the call without arguments.
    QTest::newRow("only the raw option") << QStringList{raw} << QByteArray()
                                         << QByteArray("corvaneclient (error): No items specified, see 'corvaneclient help show'\n") << 1;
}

void ShowCommandTest::show()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);

    const ClientRun run = m_harness.run(QStringList{QStringLiteral("show")} + arguments);
    // Compared byte for byte, since payloads hold zero bytes and bytes that are no UTF-8. A failed
    // QCOMPARE leaves the function, so a wrong output hides the later comparisons of errors and
    // status.
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
}

QTEST_GUILESS_MAIN(ShowCommandTest)
#include "tst_showcommand.moc"
