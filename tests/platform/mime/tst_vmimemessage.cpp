// Mail messages as stored: the header block and the text a mail reader would show.

#include <vmimemessage.h>

#include <QTest>

// Parses whole mail messages given as byte strings and checks which part is picked as the readable
// text, how that text is decoded, what an unreadable Content-Type turns into, and that the stored
// header bytes come back unchanged. Qt Test runs each test once per row of the _data function of
// the same name, and the test fetches the columns by name, so a column and its QFETCH must agree
// in name and type. Within a test the order is fixed: setContent, then parse, then the queries.
// Each row builds its own message, so no state passes between rows.
class VMimeMessageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mainBodyPart_data();
    void mainBodyPart();
    void malformedContentType_data();
    void malformedContentType();
    void headIsStoredBytes_data();
    void headIsStoredBytes();
};

void VMimeMessageTest::mainBodyPart_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("hasBody");
    QTest::addColumn<QByteArray>("mediaType");
    QTest::addColumn<QString>("text");

    // The blank line ends the header and is not part of the text, while the line feed after
    // "Hello" is.
    QTest::newRow("plain without content type") << QByteArray("Subject: hi\n\nHello\n") << true << QByteArray("text/plain")
                                                << QStringLiteral("Hello\n");
    // =FC, =DF and =F6 are single ISO-8859-1 bytes for ü, ß and ö. The "=" at the end of a line is
    // a soft break that vanishes with its line feed, so "K=F6ln=" and " und mehr" join to "Köln
    // und mehr".
    QTest::newRow("quoted-printable latin-1")
        << QByteArray("Subject: qp\nMIME-Version: 1.0\nContent-Type: text/plain; charset=ISO-8859-1\n"
                      "Content-Transfer-Encoding: quoted-printable\n\nGr=FC=DFe aus K=F6ln=\n und mehr\n")
        << true << QByteArray("text/plain") << QStringLiteral("Grüße aus Köln und mehr\n");
    // The bytes 0x80, 0x93 and 0x94 are the euro sign and curly quotes in windows-1252 but control
    // characters in ISO-8859-1, so this row fails if the two charsets are treated as one.
    QTest::newRow("base64 windows-1252")
        << QByteArray("Subject: b64\nMIME-Version: 1.0\nContent-Type: text/plain; charset=windows-1252\n"
                      "Content-Transfer-Encoding: base64\n\n")
               + QByteArray("\x80 5 \x93quoted\x94\n").toBase64() + "\n"
        << true << QByteArray("text/plain") << QStringLiteral("€ 5 “quoted”\n");
    // The HTML part comes first, so taking the first readable part would fail here. The expected
    // text has no line feed at its end because the one before a boundary line belongs to the
    // boundary.
    QTest::newRow("alternative prefers plain text")
        << QByteArray("Subject: alt\nMIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=XX\n\n"
                      "--XX\nContent-Type: text/html; charset=utf-8\n\n<p>html</p>\n"
                      "--XX\nContent-Type: text/plain; charset=utf-8\n\nplain\n--XX--\n")
        << true << QByteArray("text/plain") << QStringLiteral("plain");
    // With no plain part to prefer, the HTML is returned as it stands, tags included.
    QTest::newRow("alternative with html only")
        << QByteArray("Subject: alt\nMIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=XX\n\n"
                      "--XX\nContent-Type: text/html; charset=utf-8\n\n<p>html</p>\n--XX--\n")
        << true << QByteArray("text/html") << QStringLiteral("<p>html</p>");
    // The search has to descend into the inner multipart to find the text, and must not take the
    // attachment, although that is text/plain too.
    QTest::newRow("mixed with nested alternative and attachment")
        << QByteArray("Subject: mixed\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=OUT\n\n"
                      "--OUT\nContent-Type: multipart/alternative; boundary=IN\n\n"
                      "--IN\nContent-Type: text/html\n\n<b>x</b>\n--IN\nContent-Type: text/plain\n\nthe text\n--IN--\n"
                      "--OUT\nContent-Type: text/plain; name=a.txt\nContent-Disposition: attachment; filename=a.txt\n\nattached\n"
                      "--OUT--\n")
        << true << QByteArray("text/plain") << QStringLiteral("the text");
    // The attachment comes first and has the same media type as the body, so only its
    // Content-Disposition tells them apart.
    QTest::newRow("attachment before the text")
        << QByteArray("Subject: mixed\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=OUT\n\n"
                      "--OUT\nContent-Type: text/plain\nContent-Disposition: attachment; filename=a.txt\n\nattached\n"
                      "--OUT\nContent-Type: text/plain\n\nbody\n--OUT--\n")
        << true << QByteArray("text/plain") << QStringLiteral("body");
    // A part whose type is just "text" still counts as plain text and is chosen over the picture
    // beside it.
    QTest::newRow("part without a subtype")
        << QByteArray("Subject: mixed\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=OUT\n\n"
                      "--OUT\nContent-Type: text\n\nbody\n--OUT\nContent-Type: image/png\n\npicture\n--OUT--\n")
        << true << QByteArray("text/plain") << QStringLiteral("body");
    // Nothing here can be read as text, so a null part is expected. The last two columns are only
    // fillers, as the test skips them when there is no body.
    QTest::newRow("only a picture") << QByteArray("Subject: pic\nMIME-Version: 1.0\nContent-Type: image/png\n"
                                                  "Content-Transfer-Encoding: base64\n\niVBORw0KGgo=\n")
                                    << false << QByteArray() << QString();
}

void VMimeMessageTest::mainBodyPart()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, hasBody);
    QFETCH(QByteArray, mediaType);
    QFETCH(QString, text);

    VMime::Message parsed;
    parsed.setContent(message);
    QVERIFY(parsed.parse());
    VMime::Content *body = parsed.mainBodyPart();
    // This comparison comes before the part is used: a null pointer where a body was expected ends
    // the test here instead of being dereferenced below.
    QCOMPARE(body != nullptr, hasBody);
    if (body) {
        QCOMPARE(body->mediaType(), mediaType);
        QCOMPARE(body->decodedText(), text);
    }
}

void VMimeMessageTest::malformedContentType_data()
{
    // The header lines of the message, which has the body "Hello\n".
    QTest::addColumn<QByteArray>("headers");
    // The media type and text of the main body part: a Content-Type that cannot be read is
    // taken as text/plain in US-ASCII, as a mail without one.
    QTest::addColumn<QByteArray>("mediaType");
    QTest::addColumn<QString>("text");

    const QByteArray plain("text/plain");
    const QString hello = QStringLiteral("Hello\n");
    // Adds a row that expects the text "Hello\n" and, unless told otherwise, text/plain. The
    // headers must end with a line feed, since the test appends the blank separator line directly
    // after them.
    const auto row = [&](const char *name, const char *headers, const QByteArray &mediaType = QByteArray("text/plain")) {
        QTest::newRow(name) << QByteArray(headers) << mediaType << hello;
    };
    row("no subtype", "Content-Type: text\n");
    row("no subtype, with a charset", "Content-Type: text; charset=utf-8\n");
    row("empty subtype", "Content-Type: text/\n");
    row("no type", "Content-Type: /plain\n");
    row("empty value", "Content-Type:\n");
    row("blank value", "Content-Type:   \n");
    row("only a parameter", "Content-Type: charset=us-ascii\n");
    // Parameters nobody knows, and one without a value, must not spoil a type that is itself
    // valid.
    row("unknown parameters", "Content-Type: text/plain; format=flowed; x-mac-type=54455854; delsp\n");
    row("unterminated quote", "Content-Type: text/plain; charset=\"us-ascii\n");
    row("stray quote", "Content-Type: text/plain; charset=us-ascii\"\n");
    row("quoted type", "Content-Type: \"text/plain\"\n");
    row("no semicolon before a parameter", "Content-Type: text/plain charset=us-ascii\n");
    row("empty parameters", "Content-Type: text/plain;; ;charset=us-ascii;\n");
    row("empty charset", "Content-Type: text/plain; charset=\n");
    row("parameter without a value", "Content-Type: text/plain; charset\n");
    // Without a boundary the parts cannot be told apart, so the whole body is read as plain text.
    row("multipart without a boundary", "Content-Type: multipart/mixed\n");
    row("two lines, the first without a subtype", "Content-Type: text\nContent-Type: text/plain; charset=us-ascii\n");
    row("two lines, the second without a subtype", "Content-Type: text/plain; charset=us-ascii\nContent-Type: text\n");
    // Both lines are valid here and the result is text/plain, so a later line does not override
    // the first.
    row("two valid lines", "Content-Type: text/plain\nContent-Type: text/html\n");
}

void VMimeMessageTest::malformedContentType()
{
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, mediaType);
    QFETCH(QString, text);

    VMime::Message parsed;
    // The line feed before "Hello" makes the blank line that ends the header: "Content-Type:
    // text\n" is followed by "\nHello\n".
    parsed.setContent("From: a@example.org\nSubject: x\nMIME-Version: 1.0\n" + headers + "\nHello\n");
    QVERIFY(parsed.parse());
    VMime::Content *body = parsed.mainBodyPart();
    QVERIFY(body);
    QCOMPARE(body->mediaType(), mediaType);
    QCOMPARE(body->decodedText(), text);
}

void VMimeMessageTest::headIsStoredBytes_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("head");

    // The header block includes the line feed of its last line but not the blank line after it.
    QTest::newRow("line feeds") << QByteArray("From: a@example.org\nSubject: x\n\nbody\n")
                                << QByteArray("From: a@example.org\nSubject: x\n");
    QTest::newRow("carriage returns") << QByteArray("From: a@example.org\r\nSubject: x\r\n\r\nbody\r\n")
                                      << QByteArray("From: a@example.org\r\nSubject: x\r\n");
    // The head is raw: the encoded word is not decoded, the folded line is not joined and the
    // double space after "X-A:" stays.
    QTest::newRow("folded and encoded words stay") << QByteArray("Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\n  continued\nX-A:  b\n\nbody")
                                                   << QByteArray("Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\n  continued\nX-A:  b\n");
    // No blank line follows, so the header block is the whole message.
    QTest::newRow("no body") << QByteArray("Subject: only\n") << QByteArray("Subject: only\n");
}

void VMimeMessageTest::headIsStoredBytes()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, head);

    VMime::Message parsed;
    parsed.setContent(message);
    QVERIFY(parsed.parse());
    QCOMPARE(parsed.head(), head);
    // Parsing must not rewrite anything: the complete message, line endings included, comes back
    // as it was set.
    QCOMPARE(parsed.encodedContent(), message);
}

QTEST_GUILESS_MAIN(VMimeMessageTest)
#include "tst_vmimemessage.moc"
