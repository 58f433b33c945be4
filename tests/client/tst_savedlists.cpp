// The readers of the saved lists and what their writers share with them: names encoded so that
// any name comes back, lists written before names were encoded read as they were then, and every
// line that cannot be read named by its number.

#include <savedlists.h>

#include <QBuffer>
#include <QTest>

using SavedLists::Problem;

namespace {

const QByteArray formatLine = QByteArray(SavedLists::formatLine) + '\n';

// Reads `bytes` as a command reads its list: a text-mode device.
template<typename Read>
auto readFrom(QByteArray bytes, Read read)
{
    // QBuffer works on the array it is pointed at, so the by-value parameter keeps the bytes alive
    // until the reader has returned its result.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return read(&buffer);
}

// The unreadable lines as "<number> <problem>".
QStringList described(const QList<SavedLists::UnreadableLine> &lines)
{
    QStringList texts;
    for (const SavedLists::UnreadableLine &line : lines) {
        // The last text is the fallback for whatever the tests before it do not match, so a new
        // kind of problem would show up as "read failed" until it gets a branch of its own.
        const char *problem = line.problem == Problem::NotText ? "not text"
            : line.problem == Problem::NotAnEntry              ? "not an entry"
            : line.problem == Problem::IdOutOfRange            ? "ID out of range"
            : line.problem == Problem::BrokenEncoding          ? "broken encoding"
                                                               : "read failed";
        texts.append(QStringLiteral("%1 %2").arg(line.number).arg(QLatin1String(problem)));
    }
    return texts;
}

// A file whose bytes cannot be read past `readable`, as on a failing disk.
class FailingFile : public QIODevice
{
public:
    FailingFile(const QByteArray &bytes, qint64 readable)
        : m_bytes(bytes)
        , m_readable(readable)
    {
        // The device opens itself, so a test can hand it straight to a reader.
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override
    {
        // The full length is reported even though reading stops earlier, so the size gives no hint
        // of the failure.
        return m_bytes.size();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A read that crosses the limit comes back short, and only the next one, starting at the
        // limit, returns -1 for an error. The limit must not exceed the length of the bytes, since
        // it alone bounds the copy.
        if (pos() >= m_readable) {
            return -1;
        }
        const qint64 size = std::min(maxSize, m_readable - pos());
        std::copy_n(m_bytes.constData() + pos(), size, data);
        return size;
    }
    qint64 writeData(const char *, qint64) override
    {
        return -1;
    }

private:
    QByteArray m_bytes;
    qint64 m_readable;
};

// A template because each reader returns its own type of entries. The entries are not compared
// here, only the damage and whether the file was empty.
template<typename Entries>
void compareDamage(const SavedLists::Contents<Entries> &contents, const QStringList &lines, bool empty)
{
    QCOMPARE(described(contents.unreadableLines), lines);
    QCOMPARE(contents.empty, empty);
}

}

class SavedListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodeName_data();
    void encodeName();
    void namesComeBack_data();
    void namesComeBack();
    void listsWrittenBeforeKeepTheirNames();
    void unreadableLines_data();
    void unreadableLines();
    void failingFile();
};

void SavedListsTest::encodeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << QStringLiteral("Sent Items") << QStringLiteral("Sent Items");
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Grüße 😀") << QStringLiteral("Grüße 😀");
    // Left as it is, the line break would end the entry, and the rest would read as a second one
    // with ID 7.
    QTest::newRow("line break") << QStringLiteral("x\n7  /Mail/Inbox") << QStringLiteral("x%0A7  /Mail/Inbox");
    // The percent sign has to be encoded itself, or text in a name that looks like an escape would
    // be decoded on reading.
    QTest::newRow("percent sign") << QStringLiteral("100%") << QStringLiteral("100%25");
    // Only the outer spaces are encoded; the inner one stays readable.
    QTest::newRow("spaces at the ends") << QStringLiteral(" a b ") << QStringLiteral("%20a b%20");
    QTest::newRow("one space") << QStringLiteral(" ") << QStringLiteral("%20");
    QTest::newRow("control characters") << QStringLiteral("a\tb\rc\x01") << QStringLiteral("a%09b%0Dc%01");
    // Each character is escaped by its UTF-8 bytes, wherever it stands: U+00A0 is C2 A0 and
    // becomes %C2%A0.
    QTest::newRow("other white space") << QStringLiteral("a\u00a0b\u2028c\u0085") << QStringLiteral("a%C2%A0b%E2%80%A8c%C2%85");
    QTest::newRow("byte order mark") << QStringLiteral("\ufeffa") << QStringLiteral("%EF%BB%BFa");
    QTest::newRow("empty") << QString() << QString();
}

void SavedListsTest::encodeName()
{
    QFETCH(QString, name);
    QFETCH(QString, encoded);
    QCOMPARE(SavedLists::encodeName(name), encoded);
}

void SavedListsTest::namesComeBack_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : {QStringLiteral("x\n7  /Mail/Inbox"), QStringLiteral("  two  spaces  "), QStringLiteral("%41 stays %41"),
                                QStringLiteral("tab\tcr\rlf\n"), QStringLiteral("\u2029\ufeff\u00a0"), QStringLiteral("Küche & Bad")}) {
        // Row labels are plain C strings, so line breaks and letters beyond ASCII are
        // percent-encoded: "x\n7" is labelled x%0A7.
        QTest::newRow(qPrintable(QString::fromLatin1(name.toUtf8().toPercentEncoding()))) << name;
    }
}

// A name of any characters goes through a folder list and a tag list unchanged.
void SavedListsTest::namesComeBack()
{
    QFETCH(QString, name);
    const QString path = QLatin1Char('/') + name;
    // The format line is needed for decoding: "%41" is written as "%2541" and would come back like
    // that without it. The slash puts the name's first characters inside the path, while the tag
    // line below has them at the start of its last field.
    const auto folders = readFrom(formatLine + SavedLists::folderLine(42, path).toUtf8() + '\n', SavedLists::readFolders);
    QVERIFY(folders.isWhole());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(folders.entries, (SavedLists::Folders{{42, path}}));

    const auto tags = readFrom(formatLine + SavedLists::tagLine(7, QStringLiteral("corvane://?tag=7"), name).toUtf8() + '\n', SavedLists::readTags);
    QVERIFY(tags.isWhole());
    QCOMPARE(tags.entries, (SavedLists::Tags{{7, name}}));
}

void SavedListsTest::listsWrittenBeforeKeepTheirNames()
{
    // With no format line, "%25" and "%0A" stay three characters each and the trailing space
    // belongs to the name, while the run of spaces after the ID only separates the columns.
    const auto folders = readFrom("4                /Mail/50%25 off \n5  /Mail/%0A\n", SavedLists::readFolders);
    QVERIFY(folders.isWhole());
    QCOMPARE(folders.entries, (SavedLists::Folders{{4, QStringLiteral("/Mail/50%25 off ")}, {5, QStringLiteral("/Mail/%0A")}}));

    const auto tags = readFrom("3         corvane://?tag=3      50%25 off\n", SavedLists::readTags);
    QVERIFY(tags.isWhole());
    QCOMPARE(tags.entries, (SavedLists::Tags{{3, QStringLiteral("50%25 off")}}));
}

void SavedListsTest::unreadableLines_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("empty");

        const QString folders = QStringLiteral("folders");
    const QString attributes = QStringLiteral("attributes");
    const QString tags = QStringLiteral("tags");
    // These cases must come out alike for the three readers. Only a file without a single byte
    // counts as empty; one with just a format line or blank lines does not.
    for (const QString &list : {folders, attributes, tags}) {
        QTest::addRow("%s: empty", qPrintable(list)) << list << QByteArray() << QStringList() << true;
        QTest::addRow("%s: only the format line", qPrintable(list)) << list << formatLine << QStringList() << false;
        QTest::addRow("%s: not UTF-8", qPrintable(list)) << list << QByteArray("\xff\xfe\n") << QStringList{QStringLiteral("1 not text")} << false;
        // The byte C3 begins a two-byte character, and the line break after it cannot complete
        // one.
        QTest::addRow("%s: cut inside a character", qPrintable(list)) << list << formatLine + "1  /K\xc3\n" << QStringList{QStringLiteral("2 not text")} << false;
        QTest::addRow("%s: only blank lines", qPrintable(list)) << list << QByteArray("\n \n\t\n") << QStringList() << false;
    }
    QTest::newRow("folders: line numbers count the format line") << folders << formatLine + "1  /a\nnothing\n\n2\n" << QStringList{QStringLiteral("3 not an entry"), QStringLiteral("5 not an entry")}
                                                                  << false;
    // The first ID is the largest signed 64-bit number, 2^63 - 1; the second is one more.
    QTest::newRow("folders: IDs of the store") << folders << QByteArray("9223372036854775807  /a\n9223372036854775808  /b\n")
                                               << QStringList{QStringLiteral("2 ID out of range")} << false;
    // "%4" lacks a hex digit, and "%C3" decodes to half a character. "%41" is a plain A and
    // passes.
    QTest::newRow("folders: escapes") << folders << formatLine + "1  /%4\n2  /%C3\n3  /%41\n" << QStringList{QStringLiteral("2 broken encoding"), QStringLiteral("3 broken encoding")}
                                      << false;
    // The second line has separating spaces after the name and passes with an empty value; the
    // third ends right at the name.
    QTest::newRow("attributes: empty value and cut-off line") << attributes << QByteArray("1  =  /a\n1  empty   \n1  cut\n")
                                                              << QStringList{QStringLiteral("3 not an entry")} << false;
    // The first ID is 2^32 - 1 and passes; one more is too large, and 0 is too small.
    QTest::newRow("tags: IDs of 32 bits from 1") << tags << QByteArray("4294967295  u  a\n4294967296  u  b\n0  u  c\n")
                                                 << QStringList{QStringLiteral("2 ID out of range"), QStringLiteral("3 ID out of range")} << false;
}

void SavedListsTest::unreadableLines()
{
    QFETCH(QString, list);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QFETCH(bool, empty);
    if (list == QLatin1String("folders")) {
        compareDamage(readFrom(content, SavedLists::readFolders), lines, empty);
    } else if (list == QLatin1String("attributes")) {
        compareDamage(readFrom(content, SavedLists::readAttributes), lines, empty);
    } else {
        compareDamage(readFrom(content, SavedLists::readTags), lines, empty);
    }
}

// A file that fails part way is not a list cut short there: the reader says so, and stops.
void SavedListsTest::failingFile()
{
    const QByteArray bytes = formatLine + "1  /a\n2  /b\n3  /c\n";
    FailingFile file(bytes, formatLine.size() + 6);
    const auto folders = SavedLists::readFolders(&file);
    QCOMPARE(described(folders.unreadableLines), QStringList{QStringLiteral("3 read failed")});
    QCOMPARE(folders.entries, (SavedLists::Folders{{1, QStringLiteral("/a")}}));
}

QTEST_GUILESS_MAIN(SavedListsTest)
#include "tst_savedlists.moc"
