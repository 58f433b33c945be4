/*
 * Tests the XML exchange format in both directions: XmlDocument reads hand-made files, and
 * XmlWriteJob exports collections from a store, whose file is then read back. The fieldsOf()
 * overloads turn collections, items and tags into plain values that QCOMPARE can compare, and the
 * toString() specialisations print them when a comparison fails. Each test starts with a fresh
 * throw-away store from init(), while one temporary folder serves them all, so file names come
 * from a counter. Tests of failing exports list the folder before and after to show that nothing
 * was left behind.
 */
#include "builtpath.h"
#include "storetestsupport.h"

#include <tagjobs.h>
#include <xmldocument.h>
#include <xmlwritejob.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include <unistd.h>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// A collection's fields that the exchange format carries, in a form QCOMPARE can show.
struct CollectionFields {
    QString name;
    QString remoteId;
    QStringList contentMimeTypes;
    // Type and serialized value of each attribute, in the order the collection gives them.
    // Equality depends on that order.
    QList<std::pair<QByteArray, QByteArray>> attributes;
    // Empty for a collection at the top level of a file.
    QString parentRemoteId;

    // Compares member by member. QCOMPARE needs it, for single values and for lists of them.
    bool operator==(const CollectionFields &) const = default;
};

// Reduces the parent to its remote ID, because collections read from a file have no valid store ID
// to compare by.
CollectionFields fieldsOf(const Collection &collection)
{
    CollectionFields fields{collection.name(), collection.remoteId(), collection.contentMimeTypes(), {}, collection.parentCollection().remoteId()};
    const QList<const Attribute *> attributes = collection.attributes();
    for (const Attribute *attribute : attributes) {
        fields.attributes.append({attribute->type(), attribute->serialized()});
    }
    return fields;
}

// Keeps the order of the list, so comparing two results also checks the order of the collections.
QList<CollectionFields> fieldsOf(const CollectionList &collections)
{
    QList<CollectionFields> result;
    for (const Collection &collection : collections) {
        result.append(fieldsOf(collection));
    }
    return result;
}

// An item's fields that the exchange format carries.
struct ItemFields {
    QString mimeType;
    QString remoteId;
    // Sorted by fieldsOf(), so expected values have to be written in byte order too.
    QList<QByteArray> flags;
    // Tells an item with an empty payload from one without any. The bytes alone cannot, since
    // QByteArray compares null and empty as equal.
    bool hasPayload = false;
    QByteArray payload;
    // "<ID> <name>" each, by ID.
    QStringList tags;

    bool operator==(const ItemFields &) const = default;
};

QStringList fieldsOf(const TagList &tags)
{
    QStringList result;
    for (const Tag &tag : tags) {
        result.append(QString::number(tag.id()) + u' ' + tag.name());
    }
    // Sorted as text, "10 a" would come before "2 b", so the part before the first space is
    // compared as a number. Spaces within a name do no harm, because section 0 ends at the first
    // one.
    std::sort(result.begin(), result.end(), [](const QString &first, const QString &second) {
        return first.section(u' ', 0, 0).toLongLong() < second.section(u' ', 0, 0).toLongLong();
    });
    return result;
}

ItemFields fieldsOf(const Item &item)
{
    QList<QByteArray> flags(item.flags().cbegin(), item.flags().cend());
    // The file and the store may give the flags in different orders, and sorting makes them
    // comparable. "$IMPORTANT" comes before "\SEEN" because the dollar sign is 0x24 and the
    // backslash 0x5C.
    std::sort(flags.begin(), flags.end());
    return ItemFields{item.mimeType(), item.remoteId(), flags, item.hasPayload(), item.payloadData(), fieldsOf(item.tags())};
}

// Order is kept here as well, so tests that compare lists of items also fix the order in which
// items() gives them.
QList<ItemFields> fieldsOf(const ItemList &items)
{
    QList<ItemFields> result;
    for (const Item &item : items) {
        result.append(fieldsOf(item));
    }
    return result;
}

// Gives the 256 bytes from 0x00 to 0xFF in rising order. As 256 is 85 times 3 plus 1, their base64
// text ends in two padding characters.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.append(char(value));
    }
    return bytes;
}

// Returns `collection` as stored after writing its changes, or an invalid one (with a warning
// saying why) when the store refused them.
Collection storeChanges(const Collection &collection)
{
    auto job = new CollectionModifyJob(collection);
    if (!job->exec()) {
        qWarning() << "Cannot change the collection" << collection.name() << job->errorString();
        return Collection();
    }
    return job->collection();
}

// Runs an export of `collection` to `fileName`. Returns the job's error text, empty on success.
QString exportCollection(const Collection &collection, const QString &fileName)
{
    auto job = new XmlWriteJob(collection, fileName);
    // An empty text stands for success, so tests compare the result with QString() and a failure
    // shows its reason in the test log.
    return job->exec() ? QString() : job->errorString();
}

// Returns the names in `folder`, so that a test can see that a failed export left nothing.
QStringList entriesOf(const QString &folder)
{
    // Hidden entries are listed because a temporary file may begin with a dot, and System entries
    // because they take in dangling symbolic links on Unix. Sorting by name makes two listings
    // comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A small tree with one of everything the format carries: two content types, an attribute
// with bytes that are not text, items with and without payload, flags and tags, names with XML
// markup and non-ASCII letters, and three levels of nesting.
const QByteArray handWrittenFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<corvane-exchange version="1">
  <collection name="Mail" remote-id="mail">
    <content-type name="inode/directory"/>
    <content-type name="message/rfc822"/>
    <attribute type="COLOR">AP+A</attribute>
    <item mime-type="message/rfc822" remote-id="m1" tags="2:todo 5:Caf%C3%A9%20%26%20more%3A%0A">
      <flag name="\SEEN"/>
      <flag name="$IMPORTANT"/>
      <payload>SGVsbG8=</payload>
    </item>
    <item mime-type="text/plain" remote-id="m2"/>
    <collection name="Inbox &amp; &lt;more&gt;" remote-id="inbox">
      <collection name="Ünïcödé 日本" remote-id="tiefer">
        <item mime-type="text/plain" remote-id="leer">
          <payload></payload>
        </item>
      </collection>
    </collection>
    <collection name="Sent" remote-id="sent"/>
  </collection>
</corvane-exchange>
)"_ba;

}

// These stand outside the unnamed namespace because the macro specialises a template of the global
// namespace.
Q_DECLARE_METATYPE(CollectionFields)
Q_DECLARE_METATYPE(ItemFields)

namespace QTest {
// Qt Test picks this specialisation by type when a QCOMPARE fails, also for an element of a list.
// It has to be in namespace QTest and ahead of the first comparison that uses it. Qt Test frees
// the returned text with delete[], which is why it comes from qstrdup().
template<>
char *toString(const CollectionFields &fields)
{
    QStringList attributes;
    for (const auto &[type, value] : fields.attributes) {
        // Values are shown in hex as they need not be text: the three bytes of the sample file's
        // attribute appear as COLOR=00ff80.
        attributes.append(QString::fromUtf8(type) + u'=' + QString::fromLatin1(value.toHex()));
    }
    // All the texts go into one call of arg(), which replaces the markers in a single pass. With
    // chained calls, a "%2" inside a collection's name would be taken for a marker.
    return qstrdup(u"{name %1, remote ID %2, types %3, attributes %4, parent %5}"_s
                       .arg(fields.name, fields.remoteId, fields.contentMimeTypes.join(u','), attributes.join(u','), fields.parentRemoteId)
                       .toUtf8()
                       .constData());
}

// Prints at most the first 64 payload bytes, as up to 128 hex digits, so two payloads that differ
// only after that look alike in the log. An item without payload shows "none", while an empty
// payload shows nothing in that place. Flags are in hex because they may hold bytes that are not
// text.
template<>
char *toString(const ItemFields &fields)
{
    QStringList flags;
    for (const QByteArray &flag : fields.flags) {
        flags.append(QString::fromLatin1(flag.toHex()));
    }
    return qstrdup(u"{MIME type %1, remote ID %2, flags %3, payload %4, tags %5}"_s
                       .arg(fields.mimeType,
                            fields.remoteId,
                            flags.join(u','),
                            fields.hasPayload ? QString::fromLatin1(fields.payload.left(64).toHex()) : u"none"_s,
                            fields.tags.join(u','))
                       .toUtf8()
                       .constData());
}
}

// Qt Test runs the private slots in the order of their declaration. init() and cleanup() surround
// each test, and each row of a test with a table, so no test sees the store of another. A QVERIFY
// or QCOMPARE that fails leaves only the function it stands in, and cleanup() still runs after it.
class XmlExchangeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Reading files.
    void readsEveryFieldOfTheFile();
    // A slot ending in _data only fills the table. The slot named without the ending runs once for
    // each row and picks up the values with QFETCH, by column name.
    void findsCollectionsByRemoteId_data();
    void findsCollectionsByRemoteId();
    void givesItemsWithOrWithoutPayload_data();
    void givesItemsWithOrWithoutPayload();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
    void namesAMissingFile();
    void readsDeepNesting();
    void readsPayloadsWhereTheyLie_data();
    void readsPayloadsWhereTheyLie();
    void readsPayloadsAcrossManyBlocks();
    void readsPayloadsFromTheFileItChecked();
    void noticesAFileChangedInPlace();

    // Exporting from the store and reading back.
    void roundTripsPayloads_data();
    void roundTripsPayloads();
    void roundTripsTexts_data();
    void roundTripsTexts();
    void roundTripsTags();
    void roundTripsTheTree();
    void exportsALeafCollection();
    void failsForAnUnknownCollection();
    void failsForAnUnwritableLocation_data();
    void failsForAnUnwritableLocation();
    void refusesTextsXmlCannotCarry_data();
    void refusesTextsXmlCannotCarry();
    void replacesAnExistingFile();
    void exportsOneSnapshotWhileItemsMove();

private:
    // Returns the name of a new file in the test's folder holding `content`.
    QString writeFixture(const QByteArray &content);
    // Returns the name of a file in the test's folder that does not exist yet.
    QString newFileName();

    // Holds the files of nearly all tests and is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Empty between tests. The optional lets the store be destroyed and built again within the one
    // test object that Qt Test uses for all slots.
    std::optional<ThrowAwayStore> m_store;
};

void XmlExchangeTest::initTestCase()
{
    // Without the folder no fixture can be written. A failure in this function keeps Qt Test from
    // running the test functions.
    QVERIFY(m_dir.isValid());
}

void XmlExchangeTest::init()
{
    // emplace() constructs the store in place, so its type need be neither copyable nor movable.
    m_store.emplace();
    QVERIFY(m_store->isValid());
}

void XmlExchangeTest::cleanup()
{
    // Destroys the store at once, after a failed test too, so that the next one begins with none.
    m_store.reset();
}

QString XmlExchangeTest::newFileName()
{
    // Static, so the count runs on through all tests and rows and no name is given out twice:
    // file-1.xml, file-2.xml and so on. The file itself is not created here.
    static int counter = 0;
    return m_dir.filePath(u"file-%1.xml"_s.arg(++counter));
}

QString XmlExchangeTest::writeFixture(const QByteArray &content)
{
    const QString fileName = newFileName();
    QFile file(fileName);
    // QVERIFY cannot be used in a function that returns a value, because its failure branch
    // returns without one. qFatal() ends the whole program instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("Cannot write the fixture %s", qPrintable(fileName));
    }
    // The local QFile is flushed and closed on the way out, before the caller can open the name
    // for reading.
    return fileName;
}

// Compares the sample file with values worked out by hand, so a mistake shared by exporter and
// reader cannot hide here as it could in a round trip.
void XmlExchangeTest::readsEveryFieldOfTheFile()
{
    const XmlDocument document(writeFixture(handWrittenFile));
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    QCOMPARE(document.lastError(), QString());

    // Parents come first, and a subtree is finished before the next sibling begins, hence Sent
    // after the collection nested two levels down. The attribute's text AP+A is base64 for the
    // bytes 00 FF 80, and the _ba literal keeps the leading zero byte.
    const QList<CollectionFields> expected{
        {u"Mail"_s, u"mail"_s, {u"inode/directory"_s, u"message/rfc822"_s}, {{"COLOR", "\x00\xff\x80"_ba}}, QString()},
        {u"Inbox & <more>"_s, u"inbox"_s, {}, {}, u"mail"_s},
        {u"Ünïcödé 日本"_s, u"tiefer"_s, {}, {}, u"inbox"_s},
        {u"Sent"_s, u"sent"_s, {}, {}, u"mail"_s},
    };
    QCOMPARE(fieldsOf(document.collections()), expected);
    // Read from a file, collections are in no store.
    for (const Collection &collection : document.collections()) {
        QVERIFY(!collection.isValid());
    }
}

void XmlExchangeTest::findsCollectionsByRemoteId_data()
{
    QTest::addColumn<QString>("remoteId");
    QTest::addColumn<QString>("name");

    QTest::newRow("top level") << u"mail"_s << u"Mail"_s;
    QTest::newRow("nested twice") << u"tiefer"_s << u"Ünïcödé 日本"_s;
    QTest::newRow("last") << u"sent"_s << u"Sent"_s;
    // An empty name marks a remote ID that must find nothing.
    QTest::newRow("unknown") << u"drafts"_s << QString();
    // This differs from a real remote ID only in case, so the lookup has to respect case as well
    // as ignore names.
    QTest::newRow("a name is no remote ID") << u"Mail"_s << QString();
}

void XmlExchangeTest::findsCollectionsByRemoteId()
{
    QFETCH(QString, remoteId);
    QFETCH(QString, name);

    const XmlDocument document(writeFixture(handWrittenFile));
    const Collection collection = document.collectionByRemoteId(remoteId);
    QCOMPARE(collection.name(), name);
    // For an unknown remote ID the lookup gives a collection with empty fields. It must not echo
    // the ID that was asked for, which would look like a find.
    QCOMPARE(collection.remoteId(), name.isEmpty() ? QString() : remoteId);
}

void XmlExchangeTest::givesItemsWithOrWithoutPayload_data()
{
    QTest::addColumn<QString>("collectionRemoteId");
    QTest::addColumn<bool>("includePayload");
    QTest::addColumn<QList<ItemFields>>("expected");

    // In the file, tags are pairs of ID and percent-encoded name. In
    // 5:Caf%C3%A9%20%26%20more%3A%0A the escapes stand for é, a space, an ampersand, a space, a
    // colon and a line feed. The flags are in the sorted order of fieldsOf(), not in that of the
    // file.
    const ItemFields seen{u"message/rfc822"_s, u"m1"_s, {"$IMPORTANT", "\\SEEN"}, true, "Hello", {u"2 todo"_s, u"5 Café & more:\n"_s}};
    const ItemFields plain{u"text/plain"_s, u"m2"_s, {}, false, {}, {}};
    // An empty payload element is a payload of no bytes, unlike the item m2, which has no such
    // element.
    const ItemFields empty{u"text/plain"_s, u"leer"_s, {}, true, {}, {}};
    // Takes its argument by value, so the originals stay unchanged for the other rows. Everything
    // apart from the payload must still come back.
    const auto withoutPayload = [](ItemFields fields) {
        fields.hasPayload = false;
        fields.payload.clear();
        return fields;
    };

    QTest::newRow("with payload") << u"mail"_s << true << QList<ItemFields>{seen, plain};
    QTest::newRow("without payload") << u"mail"_s << false << QList<ItemFields>{withoutPayload(seen), plain};
    QTest::newRow("empty payload") << u"tiefer"_s << true << QList<ItemFields>{empty};
    QTest::newRow("empty payload left out") << u"tiefer"_s << false << QList<ItemFields>{withoutPayload(empty)};
    // The only item below inbox belongs to the collection nested in it.
    QTest::newRow("a parent's items are not its child's") << u"inbox"_s << true << QList<ItemFields>{};
    QTest::newRow("unknown collection") << u"drafts"_s << true << QList<ItemFields>{};
}

void XmlExchangeTest::givesItemsWithOrWithoutPayload()
{
    QFETCH(QString, collectionRemoteId);
    QFETCH(bool, includePayload);
    QFETCH(QList<ItemFields>, expected);

    const XmlDocument document(writeFixture(handWrittenFile));
    Collection collection;
    // The collection passed to items() carries nothing but a remote ID, which must be enough to
    // find the one in the file.
    collection.setRemoteId(collectionRemoteId);
    QCOMPARE(fieldsOf(document.items(collection, includePayload)), expected);
}

// Each row gives a file to refuse, the place the error must name and a part of its reason. Columns
// count characters from 1 and point just past what was read last: the root's start tag with
// version 2 is 30 characters long, so that error stands at column 31.
void XmlExchangeTest::refusesMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("why");

    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvane-exchange version=\"1\">\n";

    // Cut off inside an item, as a copy interrupted by a full disk leaves it.
    QTest::newRow("truncated") << header + "<collection name=\"a\" remote-id=\"a\">\n<item mime-type=\"text/plain\">\n<payl"
                               << u"line 5, column 6"_s << u"Premature end of document"_s;
    QTest::newRow("empty file") << QByteArray() << u"line 1, column 1"_s << u"Premature end of document"_s;
    QTest::newRow("not XML") << "From: someone\n"_ba << u"line 1, column 2"_s << u"Start tag expected"_s;
    // Some other program's XML, well-formed but not ours.
    QTest::newRow("wrong root element") << "<?xml version=\"1.0\"?>\n<addressbook version=\"1\">\n</addressbook>\n"_ba
                                        << u"line 2, column 26"_s << u"The root element is <addressbook>"_s;
    QTest::newRow("version from the future") << "<corvane-exchange version=\"2\">\n</corvane-exchange>\n"_ba << u"line 1, column 31"_s
                                             << u"format version 2"_s;
    QTest::newRow("no version") << "<corvane-exchange>\n</corvane-exchange>\n"_ba << u"line 1, column 19"_s
                                << u"lacks its attribute \"version\""_s;
    // '*' is no base64 digit: a hand edit or a damaged file.
    QTest::newRow("payload not base64") << header + "<collection>\n<item>\n<payload>SGV*sbG8=</payload>\n"
                                        << u"line 5, column 29"_s << u"The payload of item '' is not valid base64"_s;
    // Padding may only end the text, and here more digits follow it.
    QTest::newRow("payload padded inside") << header + "<collection>\n<item>\n<payload>QUJD=QUJD</payload>\n"
                                           << u"line 5, column 29"_s << u"The payload of item '' is not valid base64"_s;
    // Text without any padding is accepted, as SGVsbA giving "Hell" in
    // readsPayloadsWhereTheyLie_data() shows. Padding that is present must fill the text up to a
    // multiple of four, and QUJDQ= has six characters.
    QTest::newRow("payload padded to no multiple of four") << header + "<collection>\n<item>\n<payload>QUJDQ=</payload>\n"
                                                           << u"line 5, column 26"_s << u"The payload of item '' is not valid base64"_s;
    // Two padding characters are the most base64 can have, since the last group needs two digits
    // to make even one byte.
    QTest::newRow("payload padded thrice") << header + "<collection>\n<item>\n<payload>QQ===</payload>\n"
                                           << u"line 5, column 25"_s << u"The payload of item '' is not valid base64"_s;
    // Markup that is no text, where a payload's text is: the file cannot be read as one.
    QTest::newRow("element inside a payload") << header + "<collection>\n<item>\n<payload>QUJD<b/>QUJD</payload>\n"
                                              << u"line 5, column 18"_s << u"Expected character data."_s;
    QTest::newRow("document type inside a payload")
        << header + "<collection>\n<item>\n<payload>QUJD<!DOCTYPE corvane-exchange [<!ENTITY e \"x\">]>QUJD</payload>\n"
        << u"line 5, column 59"_s << u"Expected character data."_s;
    // Columns count characters and not bytes: 24 for the start tag, 1 for the letter Ä, which
    // takes two bytes in the file, and 12 for the end tag make 37, so the error stands at column
    // 38.
    QTest::newRow("attribute value not base64")
        << header + "<collection>\n<attribute type=\"COLOR\">Ä</attribute>\n" << u"line 4, column 38"_s
        << u"The value of the attribute COLOR is not valid base64"_s;
    QTest::newRow("attribute without type") << header + "<collection>\n<attribute>AAAA</attribute>\n" << u"line 4, column 12"_s
                                            << u"<attribute> lacks its attribute \"type\""_s;
    QTest::newRow("flag without name") << header + "<collection>\n<item>\n<flag/>\n" << u"line 5, column 8"_s
                                       << u"<flag> lacks its attribute \"name\""_s;
    // Two collections with one remote ID could not be told apart by a reader.
    const QByteArray item = header + "<collection remote-id=\"c\">\n<item remote-id=\"i\" tags=\"";
    const QString unreadableTags = u"The tags of item 'i' cannot be read"_s;
    QTest::newRow("tag without a name") << item + "7\"/>\n" << u"line 4, column 31"_s << unreadableTags;
    QTest::newRow("tag with an empty name") << item + "7:\"/>\n" << u"line 4, column 32"_s << unreadableTags;
    QTest::newRow("tag ID not a number") << item + "x:a\"/>\n" << u"line 4, column 33"_s << unreadableTags;
    // Zero reads as a number but is refused as an ID.
    QTest::newRow("tag ID zero") << item + "0:a\"/>\n" << u"line 4, column 33"_s << unreadableTags;
    // The largest signed 64-bit number has 19 digits, this one has 20.
    QTest::newRow("tag ID beyond 64 bits") << item + "99999999999999999999:a\"/>\n" << u"line 4, column 52"_s << unreadableTags;
    // A space separates one tag from the next, so this reads as "1:a" and "b:c", and the second
    // has no number for its ID.
    QTest::newRow("tag name not percent-encoded") << item + "1:a b:c\"/>\n" << u"line 4, column 37"_s << unreadableTags;
    // An escape needs two hex digits after the percent sign.
    QTest::newRow("tag name with a broken escape") << item + "1:a%4\"/>\n" << u"line 4, column 35"_s << unreadableTags;
    // The escape itself is well formed, but the byte FF occurs nowhere in UTF-8.
    QTest::newRow("tag name not UTF-8") << item + "1:%FF\"/>\n" << u"line 4, column 35"_s << unreadableTags;
    // collectionByRemoteId() and items() look collections up by this ID alone, so the second one
    // could never be reached.
    QTest::newRow("remote ID twice") << header + "<collection remote-id=\"x\"/>\n<collection remote-id=\"x\"/>\n"
                                     << u"line 4, column 28"_s << u"A second collection has the remote ID 'x'"_s;
    QTest::newRow("unknown element") << header + "<collection>\n<folder/>\n" << u"line 4, column 10"_s
                                     << u"The element <folder> is not expected here"_s;
    QTest::newRow("item outside any collection") << header + "<item/>\n" << u"line 3, column 8"_s
                                                 << u"The element <item> is not expected here"_s;
    QTest::newRow("content after the root element") << header + "</corvane-exchange>\n<collection/>\n" << u"line 4, column 14"_s
                                                    << u"Extra content at end of document"_s;
    // Where payloads lie is counted in bytes of UTF-8.
    QTest::newRow("another encoding") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<corvane-exchange version=\"1\"/>\n"_ba
                                      << u"line 1, column 44"_s << u"The file is in the encoding ISO-8859-1; exchange files are in UTF-8"_s;
    // The byte order mark at the start lets the XML reader recognise UTF-16 without a declaration.
    // The text is readable XML, then, but a payload is located in the bytes of the file, where its
    // start tag does not appear as UTF-8.
    const QString utf16 = u"\ufeff<corvane-exchange version=\"1\"><collection><item><payload>QQ==</payload></item></collection></corvane-exchange>"_s;
    // Each UTF-16 unit is written as two bytes in the machine's own order, and the mark is written
    // in that order too. The start tags up to and including the payload's take 57 characters, so
    // the error stands at column 58.
    QTest::newRow("UTF-16 undeclared")
        << QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
        << u"line 1, column 58"_s << u"The payload of item '' cannot be found in the file, which is not UTF-8 throughout"_s;
}

void XmlExchangeTest::refusesMalformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, where);
    QFETCH(QString, why);

    const QString fileName = writeFixture(content);
    const XmlDocument document(fileName);
    QVERIFY(!document.isValid());
    const QString error = document.lastError();
    QVERIFY2(error.startsWith(fileName + u", "_s + where + u": "_s), qPrintable(error));
    QVERIFY2(error.contains(why), qPrintable(error));
    // Nothing of a broken file is handed out, so that no caller imports half of it.
    QCOMPARE(document.collections().size(), 0);
}

void XmlExchangeTest::namesAMissingFile()
{
    // Built from the folder directly and never written, so opening it must fail. The error then
    // has to carry both the name and the system's reason.
    const QString fileName = m_dir.filePath(u"never-written.xml"_s);
    const XmlDocument document(fileName);
    QVERIFY(!document.isValid());
    QVERIFY2(document.lastError().contains(fileName), qPrintable(document.lastError()));
    QVERIFY2(document.lastError().contains(u"No such file"_s), qPrintable(document.lastError()));
    QCOMPARE(document.collections().size(), 0);
}

void XmlExchangeTest::readsDeepNesting()
{
    // Deeper than a reader that recursed per level could go on a thread's default stack.
    constexpr int depth = 200000;
    QByteArray content = "<corvane-exchange version=\"1\">";
    // Opens 200000 collections, each inside the one before, with their depth from 0 to 199999 as
    // remote ID.
    for (int level = 0; level < depth; ++level) {
        content += "<collection remote-id=\"" + QByteArray::number(level) + "\">";
    }
    // The end tags are all alike, so one repeated text closes every level.
    content += QByteArray("</collection>").repeated(depth) + "</corvane-exchange>";

    const XmlDocument document(writeFixture(content));
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    const CollectionList collections = document.collections();
    QCOMPARE(collections.size(), depth);
    // The innermost collection is listed last. Its remote ID is 199999, so its parent's must be
    // 199998.
    QCOMPARE(collections.constLast().parentCollection().remoteId(), QString::number(depth - 2));
}

void XmlExchangeTest::readsPayloadsWhereTheyLie_data()
{
    QTest::addColumn<QByteArray>("content");
    // The payloads of the items of collection "c", in the file's order; a null one for an
    // item without.
    QTest::addColumn<QList<QByteArray>>("payloads");

    // Wraps a collection in the root element, with whatever has to come before the root. The
    // spelled-out return type makes sure that a QByteArray leaves the lambda, whatever type the
    // concatenation has.
    const auto file = [](const QByteArray &prologue, const QByteArray &collection) -> QByteArray {
        return prologue + "<corvane-exchange version=\"1\">" + collection + "</corvane-exchange>\n";
    };
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Payloads are found by their place in bytes, while the XML reader counts in UTF-16
    // units: every kind of character before a payload moves one against the other.
    QTest::newRow("two-, three- and four-byte characters before")
        << file(declaration,
                "<collection name=\"Ä 日本 😀😀\" remote-id=\"c\"><item mime-type=\"x/ä\" remote-id=\"😀\"><flag name=\"日\"/>"
                "<payload>SGVsbG8=</payload></item>"
                "<item mime-type=\"x/y\" remote-id=\"ö\"><payload>V29ybGQ=</payload></item></collection>")
        << QList<QByteArray>{"Hello", "World"};
    // The mark is three bytes in the file but no part of the document's text, so it shifts every
    // payload by three bytes.
    QTest::newRow("a byte order mark") << file("\xef\xbb\xbf" + declaration, "<collection remote-id=\"c\"><item><payload>SGVsbG8=</payload></item></collection>")
                                       << QList<QByteArray>{"Hello"};
    QTest::newRow("no declaration") << file(QByteArray(), "<collection remote-id=\"c\"><item><payload>SGVsbG8=</payload></item></collection>")
                                    << QList<QByteArray>{"Hello"};
    // As the reader gives them, references, character data and comments within a payload.
    QTest::newRow("payloads written in other ways")
        << file(declaration,
                "<collection remote-id=\"c\">"
                "<item><payload>SGV<![CDATA[sbG]]>&#56;&#x3d;</payload></item>"
                "<item><payload>SGVs<!-- a comment with </payload> in it -->bG8=</payload ></item>"
                "<item><payload note=\"ä\">SGVsbG8=</payload>\n</item>"
                "</collection>")
        << QList<QByteArray>{"Hello", "Hello", "Hello"};
    // Plain base64 right up to the end tag, as writers leave it, is checked apart from the
    // XML reader; a payload's start tag where it is no element at all changes nothing.
    QTest::newRow("plain, with and without padding")
        << file(declaration,
                "<collection remote-id=\"c\"><item><payload>SGVsbG8=</payload></item><item><payload>SGVsbA==</payload></item>"
                "<item><payload>SGVsbG8h</payload></item><item><payload>SGVsbA</payload></item></collection>")
        << QList<QByteArray>{"Hello", "Hell", "Hello!", "Hell"};
    // QUJD would decode to "ABC". It follows a payload start tag once in a comment and once in the
    // collection's name, so a payload located by simply searching for the tag text could come out
    // wrong.
    QTest::newRow("a start tag of a payload in a comment and in character data")
        << file(declaration,
                "<!-- <payload>QUJD</payload> --><collection remote-id=\"c\" name=\"&lt;payload>QUJD\">"
                "<item><payload><![CDATA[SGVs]]>bG8=</payload></item><item><payload>V29ybGQ=</payload></item></collection>")
        << QList<QByteArray>{"Hello", "World"};
    // Plain payloads are decoded a megabyte of text at a time; one that turns out not to be
    // plain in a later part is read as XML after all.
    QByteArray longPayload;
    // Dividing 1600001 bytes into groups of three leaves two over, so the base64 text has 2133336
    // characters, the last of them padding. That is more than two megabytes, so the text needs a
    // third part. The values repeat only every 253 bytes, which makes a lost or doubled part show
    // up.
    for (int index = 0; index < 1600001; ++index) {
        longPayload.append(char(index * 13 % 253));
    }
    // In the second item below, chopped(1) removes just the padding character and the reference
    // &#61; puts it back, so only the last part is not plain. The third item has 300 blanks before
    // the end tag's closing bracket, which XML allows.
    const QByteArray longText = longPayload.toBase64();
    QTest::newRow("plain and longer than a part, a reference in the last part, a long end tag")
        << file(declaration,
                "<collection remote-id=\"c\"><item><payload>" + longText + "</payload></item>"
                "<item><payload>" + longText.chopped(1) + "&#61;</payload></item>"
                "<item><payload>" + longText + "</payload" + QByteArray(300, ' ') + "></item></collection>")
        << QList<QByteArray>{longPayload, longPayload, longPayload};
    // The empty literals make arrays that are empty but not null, while QByteArray() is null and
    // marks the item without payload. Both ways of writing an empty element count as a payload.
    QTest::newRow("empty, absent and empty again")
        << file(declaration,
                "<collection remote-id=\"c\"><item><payload/></item><item/><item><payload></payload></item>"
                "<item><payload>QQ==</payload></item></collection>")
        << QList<QByteArray>{"", QByteArray(), "", "A"};
}

// Reads each payload twice, once with the whole list and once alone by its position, and expects
// the same from both.
void XmlExchangeTest::readsPayloadsWhereTheyLie()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, payloads);

    const XmlDocument document(writeFixture(content));
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    const Collection collection = document.collectionByRemoteId(u"c"_s);
    const ItemList items = document.items(collection, true);
    QCOMPARE(items.size(), payloads.size());
    for (qsizetype position = 0; position < payloads.size(); ++position) {
        // Comparing the bytes cannot tell null from empty, so the presence of a payload is checked
        // on its own.
        QCOMPARE(items.at(position).hasPayload(), !payloads.at(position).isNull());
        QCOMPARE(items.at(position).payloadData(), payloads.at(position));
        // The position counts all items of the collection, including those without a payload.
        const std::optional<Item> item = document.item(collection, position);
        QVERIFY(item);
        QCOMPARE(item->hasPayload(), !payloads.at(position).isNull());
        QCOMPARE(item->payloadData(), payloads.at(position));
    }
    // One past the end and a negative position both give no item. Asking for them must not make
    // the document invalid, which the last check confirms.
    QVERIFY(!document.item(collection, payloads.size()));
    QVERIFY(!document.item(collection, -1));
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
}

// Far more than the reader takes in at once, with characters of every length between the
// payloads, and payloads of every length.
void XmlExchangeTest::readsPayloadsAcrossManyBlocks()
{
    QByteArray content = "<corvane-exchange version=\"1\"><collection remote-id=\"c\">";
    QList<QByteArray> payloads;
    // Payload lengths run from 0 to 699 and then start over, so every form of base64 padding
    // occurs, and the items 0, 700 and 1400 have an empty payload.
    for (int number = 0; number < 2000; ++number) {
        // The bytes start out undefined, and the loop below sets every one of them.
        QByteArray payload(number % 700, Qt::Uninitialized);
        for (qsizetype index = 0; index < payload.size(); ++index) {
            payload[index] = char((number * 31 + index * 7) % 256);
        }
        payloads.append(payload);
        // What stands before a payload shifts bytes against UTF-16 units by changing amounts: ä日😀
        // takes nine bytes but four units, and the flag's name adds up to two more emoji of four
        // bytes and two units each.
        content += "<item remote-id=\"" + QByteArray::number(number) + QByteArray(number % 5, 'a') + "ä日😀\"><flag name=\""
            + QByteArray("😀").repeated(number % 3) + "\"/><payload>" + payload.toBase64() + "</payload></item>\n";
    }
    content += "</collection></corvane-exchange>";

    const XmlDocument document(writeFixture(content));
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    const Collection collection = document.collectionByRemoteId(u"c"_s);
    // Backwards, so that no payload is read where the one before it ended.
    for (qsizetype position = payloads.size() - 1; position >= 0; --position) {
        // value() throws when there is no item, so a missing one cannot pass unnoticed.
        QCOMPARE(document.item(collection, position).value().payloadData(), payloads.at(position));
    }
}

// The file stays open with the document: another file put in its place later does not
// change what the document gives.
void XmlExchangeTest::readsPayloadsFromTheFileItChecked()
{
    const QString fileName = writeFixture(handWrittenFile);
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));

    // The substitute has the same length as the original text and so lies at the same bytes. If
    // the document opened the file by name again, it would give "ABCDE" without noticing a thing.
    const QString otherName = writeFixture(QByteArray(handWrittenFile).replace("SGVsbG8=", "QUJDREU="));
    // QFile::rename() does not overwrite, so the name has to be free first. On Unix the removed
    // file lives on for as long as someone has it open.
    QVERIFY(QFile::remove(fileName));
    QVERIFY(QFile::rename(otherName, fileName));
    QCOMPARE(document.item(document.collectionByRemoteId(u"mail"_s), 0).value().payloadData(), "Hello"_ba);
    QVERIFY(document.isValid());
}

// A file written over in place after it was read no longer holds its payloads where they
// were: the document says so and hands out no bytes from elsewhere.
void XmlExchangeTest::noticesAFileChangedInPlace()
{
    const QString fileName = writeFixture(handWrittenFile);
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));

    QFile file(fileName);
    // ReadWrite opens the existing file without emptying it, so it is the very file the document
    // has read that changes.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Two more blanks in each item's start tag move the first payload by two bytes, while the text
    // stays well-formed XML. It is longer than the old content, so nothing of that remains at the
    // end.
    const QByteArray shifted = QByteArray(handWrittenFile).replace("<item", "<item  ");
    QVERIFY(file.write(shifted) == shifted.size());
    file.close();

    const std::optional<Item> item = document.item(document.collectionByRemoteId(u"mail"_s), 0);
    // The item still comes back, but without its payload. isValid() was true before item() was
    // called and is false after it, so a caller has to ask again once payloads have been read.
    QVERIFY(item && !item->hasPayload());
    QVERIFY(!document.isValid());
    QVERIFY2(document.lastError().startsWith(fileName + u" has changed since it was read"_s), qPrintable(document.lastError()));
}

void XmlExchangeTest::roundTripsPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");

    QByteArray large;
    // The pattern repeats every 251 bytes. As 251 is an odd prime, neighbouring pieces of a
    // power-of-two size differ, and a lost or swapped piece would show.
    for (int index = 0; index < 200001; ++index) {
        large.append(char(index * 7 % 251));
    }

    QTest::newRow("all byte values") << allByteValues();
    QTest::newRow("zero bytes") << QByteArray(1000, '\0');
    QTest::newRow("invalid UTF-8") << "\xc3\x28 \xff\xfe \xed\xa0\x80 \xf8\x88\x80\x80\x80"_ba;
    // Written as plain text, this would end the payload early or have its line end changed. As
    // base64 it contains nothing that XML acts on.
    QTest::newRow("XML markup") << "<item>&amp;]]><!-- -->\r\n</item>"_ba;
    QTest::newRow("line ends") << "\r\n\r\r\n\n"_ba;
    // An empty payload must still be written as a payload, because the test asks for hasPayload()
    // afterwards.
    QTest::newRow("empty") << QByteArray();
    // Written in several pieces, not a multiple of three bytes long.
    QTest::newRow("larger than one written piece") << large;
}

void XmlExchangeTest::roundTripsPayloads()
{
    QFETCH(QByteArray, payload);

    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    QVERIFY(makeItem(top, payload, u"application/octet-stream"_s).isValid());

    const QString fileName = newFileName();
    QCOMPARE(exportCollection(top, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    // The exported collection is the top level of its file and so comes first in collections().
    const ItemList items = document.items(document.collections().constFirst(), true);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.constFirst().payloadData(), payload);
    // Without this check, an empty payload could be missing from the file and the comparison above
    // would still hold.
    QVERIFY(items.constFirst().hasPayload());
}

void XmlExchangeTest::roundTripsTexts_data()
{
    QTest::addColumn<QString>("name");
    // The test puts "collection " and "item " in front, so one text serves both remote IDs and
    // they stay distinct.
    QTest::addColumn<QString>("remoteId");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<Item::Flags>("flags");
    QTest::addColumn<QByteArray>("attributeType");
    QTest::addColumn<QByteArray>("attributeValue");

    QTest::newRow("plain") << u"Inbox"_s << u"plain"_s << u"message/rfc822"_s << Item::Flags{"\\SEEN"} << "COLOR"_ba
                           << "#ff0000"_ba;
    QTest::newRow("non-ASCII") << u"Ärger mit Ünïcödé, 日本語, 😀"_s << u"ürsprung-日本-😀"_s << u"text/plain"_s
                               << Item::Flags{"gelesen-ä", "$Label1"} << "NOTIZ-ß"_ba << "Grüße 日本"_ba;
    // The name holds all five characters that XML reserves. Its "&amp;" is meant literally and
    // must come back as five characters, not as a single ampersand.
    QTest::newRow("XML markup") << u"<a href=\"x\">&amp; ]]> 'quoted'"_s << u"<rid attr='1'>&lt;"_s << u"text/x-<odd>"_s
                                << Item::Flags{"<&>", "\"'"} << "A&B"_ba << "<value/>"_ba;
    // Element text would turn the carriage return into a line feed.
    QTest::newRow("white space") << u" tab\there,\nline\r\nend "_s << u" \r\n "_s << u"text/plain"_s
                                 << Item::Flags{" spaced flag "} << "TYPE"_ba << " \t\r\n "_ba;
    // Bytes like these could not be written as text. They survive because the file carries
    // attribute values as base64.
    QTest::newRow("binary attribute value") << u"Binary"_s << u"binary"_s << u"application/octet-stream"_s << Item::Flags{}
                                            << "BLOB"_ba << allByteValues();
    QTest::newRow("empty attribute value") << u"Empty"_s << u"empty"_s << u"application/octet-stream"_s << Item::Flags{}
                                           << "MARK"_ba << QByteArray();
}

void XmlExchangeTest::roundTripsTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, remoteId);
    QFETCH(QString, mimeType);
    QFETCH(Item::Flags, flags);
    QFETCH(QByteArray, attributeType);
    QFETCH(QByteArray, attributeValue);

    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    Collection collection = makeCollection(name, top);
    QVERIFY(collection.isValid());
    collection.setRemoteId(u"collection "_s + remoteId);
    collection.addAttribute(new RawAttribute(attributeType, attributeValue));
    // From here on this is the collection as the store has it, and the expected content types
    // below are taken from it.
    collection = storeChanges(collection);
    QVERIFY(collection.isValid());
    Item item = makeItem(collection, "payload", mimeType, flags);
    QVERIFY(item.isValid());
    // The remote ID is set on the local item only. The export reads from the store, so the modify
    // job has to succeed before it.
    item.setRemoteId(u"item "_s + remoteId);
    auto itemJob = new ItemModifyJob(item);
    QVERIFY2(itemJob->exec(), qPrintable(itemJob->errorString()));

    const QString fileName = newFileName();
    // The parent is exported rather than the collection itself, so that the nested collection
    // comes back with its parent's remote ID as well.
    QCOMPARE(exportCollection(top, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));

    const Collection read = document.collectionByRemoteId(u"collection "_s + remoteId);
    const CollectionFields expected{name, u"collection "_s + remoteId, collection.contentMimeTypes(), {{attributeType, attributeValue}}, top.remoteId()};
    QCOMPARE(fieldsOf(read), expected);
    const ItemFields expectedItem{mimeType, u"item "_s + remoteId, fieldsOf(item).flags, true, "payload", {}};
    QCOMPARE(fieldsOf(document.items(read, true)), QList<ItemFields>{expectedItem});
}

// Names of any characters come back, each tag with the ID it has in the store, and an item
// without tags has none.
void XmlExchangeTest::roundTripsTags()
{
    // Space, colon and percent sign have a meaning of their own in the file's list of tags, and
    // the last name contains a control character that XML cannot hold even as a reference. All of
    // them get through because tag names are percent-encoded. In a collection's name such a
    // character makes the export fail, as refusesTextsXmlCannotCarry() shows.
    const QStringList names{u"plain"_s,
                            u"two words"_s,
                            u"colon:and%percent"_s,
                            u"Grüße 日本 😀"_s,
                            u"<markup attr=\"x\"> & 'quotes'"_s,
                            u"line\nbreak\ttab\r\x01control"_s};
    TagList tags;
    for (const QString &name : names) {
        auto job = new TagCreateJob(Tag(name));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        // The tag is taken from the job because that one has the ID given by the store, which the
        // comparison below needs.
        tags.append(job->tag());
    }
    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    Item tagged(u"text/plain"_s);
    tagged.setPayloadFromData("tagged");
    // Given out of order: the file keeps them by ID.
    tagged.setTags(TagList(tags.crbegin(), tags.crend()));
    auto createJob = new ItemCreateJob(tagged, top);
    QVERIFY2(createJob->exec(), qPrintable(createJob->errorString()));
    QVERIFY(makeItem(top, "untagged").isValid());

    const QString fileName = newFileName();
    QCOMPARE(exportCollection(top, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    // Payloads are left out here, and the tags must come back regardless.
    const ItemList items = document.items(document.collections().constFirst(), false);
    QCOMPARE(items.size(), 2);
    QCOMPARE(fieldsOf(items.at(0).tags()), fieldsOf(tags));
    QCOMPARE(fieldsOf(items.at(1).tags()), QStringList());
}

// Exports a tree four levels deep and checks parent, position and items of each collection that is
// read back.
void XmlExchangeTest::roundTripsTheTree()
{
    // top
    //  +- mail              two items
    //  |   +- archive       empty
    //  |   +- projects      one item
    //  |       +- 2024      one item
    //  +- hidden            left out of default listings, but part of the user's data
    //  +- empty
    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    const Collection mail = makeCollection(u"mail"_s, top);
    QVERIFY(mail.isValid());
    const Collection archive = makeCollection(u"archive"_s, mail);
    QVERIFY(archive.isValid());
    const Collection projects = makeCollection(u"projects"_s, mail);
    QVERIFY(projects.isValid());
    const Collection year = makeCollection(u"2024"_s, projects);
    QVERIFY(year.isValid());
    Collection hidden = makeCollection(u"hidden"_s, top);
    QVERIFY(hidden.isValid());
    // The attribute is on the local object only until storeChanges() writes it, so the collection
    // is not hidden in the store before that.
    hidden.addAttribute(new EntityHiddenAttribute);
    hidden = storeChanges(hidden);
    QVERIFY(hidden.isValid());
    const Collection empty = makeCollection(u"empty"_s, top);
    QVERIFY(empty.isValid());

    // Items in a braced list are created from left to right, so "first" exists before "second",
    // and the comparison of items below relies on that order. Collections not named here are
    // expected to have no items.
    const QHash<QString, ItemList> itemsByCollection{
        {mail.remoteId(), {makeItem(mail, "first", u"message/rfc822"_s, {"\\SEEN"}), makeItem(mail, "second", u"message/rfc822"_s, {"\\FLAGGED", "\\SEEN"})}},
        {projects.remoteId(), {makeItem(projects, "plan")}},
        {year.remoteId(), {makeItem(year, "report")}},
        {hidden.remoteId(), {makeItem(hidden, "secret")}},
    };
    // QVERIFY cannot stand inside the initialiser, so the items are checked once all of them have
    // been created.
    for (const ItemList &items : itemsByCollection) {
        for (const Item &item : items) {
            QVERIFY(item.isValid());
        }
    }

    const QString fileName = newFileName();
    QCOMPARE(exportCollection(top, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));

    // Each collection with its parent's remote ID; the exported one is the file's top level.
    const QHash<QString, QString> expectedParents{
        {top.remoteId(), QString()},
        {mail.remoteId(), top.remoteId()},
        {archive.remoteId(), mail.remoteId()},
        {projects.remoteId(), mail.remoteId()},
        {year.remoteId(), projects.remoteId()},
        {hidden.remoteId(), top.remoteId()},
        {empty.remoteId(), top.remoteId()},
    };
    const CollectionList collections = document.collections();
    // The reader refuses a remote ID that occurs twice. Equal counts and the check by contains()
    // below therefore mean that each expected collection is there exactly once.
    QCOMPARE(collections.size(), expectedParents.size());
    QSet<QString> seen;
    for (const Collection &collection : collections) {
        const QString remoteId = collection.remoteId();
        QVERIFY2(expectedParents.contains(remoteId), qPrintable(remoteId));
        QCOMPARE(collection.parentCollection().remoteId(), expectedParents.value(remoteId));
        // Parents come before their children, so that an importer can create them in order.
        QVERIFY2(expectedParents.value(remoteId).isEmpty() || seen.contains(expectedParents.value(remoteId)), qPrintable(remoteId));
        seen.insert(remoteId);

        QList<ItemFields> expectedItems;
        // value() gives an empty list for a remote ID without an entry, so top, archive and empty
        // must come back with no items.
        for (const Item &item : itemsByCollection.value(remoteId)) {
            expectedItems.append(fieldsOf(item));
        }
        QCOMPARE(fieldsOf(document.items(collection, true)), expectedItems);
    }
    QCOMPARE(document.collectionByRemoteId(year.remoteId()).name(), u"2024"_s);
    // Being exported is not enough: the file must also carry the attribute that marks the
    // collection as hidden.
    QVERIFY(document.collectionByRemoteId(hidden.remoteId()).hasAttribute("HIDDEN"));
}

void XmlExchangeTest::exportsALeafCollection()
{
    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    const Collection leaf = makeCollection(u"leaf"_s, top);
    QVERIFY(leaf.isValid());

    const QString fileName = newFileName();
    QCOMPARE(exportCollection(leaf, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    // The leaf has a parent in the store, but that parent is outside the export, so in the file
    // the leaf has none.
    const CollectionFields expected{u"leaf"_s, leaf.remoteId(), leaf.contentMimeTypes(), {}, QString()};
    QCOMPARE(fieldsOf(document.collections()), QList<CollectionFields>{expected});
    QCOMPARE(document.items(document.collections().constFirst(), true).size(), 0);
}

void XmlExchangeTest::failsForAnUnknownCollection()
{
    // An existing file must survive an export that fails before writing anything.
    const QByteArray previous = "<kept/>";
    const QString fileName = writeFixture(previous);
    // Taken after the fixture is written, so the two listings must not differ at all.
    const QStringList entriesBefore = entriesOf(m_dir.path());

    // This collection is only a number: the store was made anew for this test and has nothing
    // under that ID. The error has to name it.
    const QString error = exportCollection(Collection(987654), fileName);
    QVERIFY2(error.contains(u"987654"_s), qPrintable(error));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    QCOMPARE(entriesOf(m_dir.path()), entriesBefore);
}

void XmlExchangeTest::failsForAnUnwritableLocation_data()
{
    QTest::addColumn<QString>("relativeName");

    // The export must not create the folder to make room for its file, and the comparison of
    // listings would show it.
    QTest::newRow("folder missing") << u"missing-folder/export.xml"_s;
    QTest::newRow("parent is a file") << u"plain-file/export.xml"_s;
    // Here the surrounding folder can be written to, and only the final name is taken, so a
    // temporary file might well be created before the failure. It must be gone afterwards.
    QTest::newRow("target is a folder") << u"a-folder"_s;
}

void XmlExchangeTest::failsForAnUnwritableLocation()
{
    QFETCH(QString, relativeName);

    // Running as root may write anywhere, so the locations are unwritable by their shape.
    QTemporaryDir folder;
    // Each row gets a folder of its own, so the listing shows just the entries made below.
    QVERIFY(folder.isValid());
    QFile plainFile(folder.filePath(u"plain-file"_s));
    // Opening for writing creates the file, which is all that is needed: a path leading through a
    // plain file cannot exist.
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    QVERIFY(QDir(folder.path()).mkdir(u"a-folder"_s));
    const QStringList entriesBefore = entriesOf(folder.path());

    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    QVERIFY(makeItem(top, "content").isValid());

    const QString fileName = folder.filePath(relativeName);
    const QString error = exportCollection(top, fileName);
    QVERIFY2(error.startsWith(u"Cannot write %1: "_s.arg(fileName)), qPrintable(error));
    QCOMPARE(entriesOf(folder.path()), entriesBefore);
    // entriesOf() does not look into subfolders, so the folder used as a target is listed
    // separately.
    QCOMPARE(entriesOf(folder.filePath(u"a-folder"_s)), QStringList());
}

void XmlExchangeTest::refusesTextsXmlCannotCarry_data()
{
    QTest::addColumn<QString>("collectionName");
    QTest::addColumn<Item::Flags>("flags");
    QTest::addColumn<QString>("why");

    // The bell, U+0007, is not among the characters of XML 1.0 and may not be written as a
    // character reference either.
    QTest::newRow("control character in a collection name") << u"bell\a"_s << Item::Flags{} << u"the collection 'bell\a'"_s;
    // FF and FE never occur in UTF-8, so there is no text to write for this flag. The message has
    // to name the collection in which the item lies.
    QTest::newRow("flag that is not UTF-8") << u"flags"_s << Item::Flags{"\xff\xfe"} << u"of the collection 'flags'"_s;
    QTest::newRow("control character in a flag") << u"flags"_s << Item::Flags{"esc\x1b"} << u"of the collection 'flags'"_s;
}

void XmlExchangeTest::refusesTextsXmlCannotCarry()
{
    QFETCH(QString, collectionName);
    QFETCH(Item::Flags, flags);
    QFETCH(QString, why);

    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    const Collection collection = makeCollection(collectionName, top);
    QVERIFY(collection.isValid());
    // The store itself takes such names and flags. Only the export refuses them.
    QVERIFY(makeItem(collection, "content", u"text/plain"_s, flags).isValid());

    // Failing after writing has begun must still leave the old file and no partial one.
    const QByteArray previous = "<kept/>";
    const QString fileName = writeFixture(previous);
    const QStringList entriesBefore = entriesOf(m_dir.path());

    const QString error = exportCollection(top, fileName);
    QVERIFY2(error.contains(why) && error.contains(u"XML cannot carry"_s), qPrintable(error));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    QCOMPARE(entriesOf(m_dir.path()), entriesBefore);
}

void XmlExchangeTest::replacesAnExistingFile()
{
    const Collection top = makeCollection(u"top"_s);
    QVERIFY(top.isValid());
    QVERIFY(makeItem(top, "new content").isValid());

    const QByteArray previous = "<kept/>";
    const QString fileName = writeFixture(previous);
    // A second name for the old file stands for a reader that has it open. Replaced as a
    // whole, the old file stays complete under that name; written over in place, it would
    // change under the reader.
    const QString oldName = fileName + u".reader"_s;
    // A hard link makes both names lead to one file until one of them is given another.
    QCOMPARE(::link(QFile::encodeName(fileName).constData(), QFile::encodeName(oldName).constData()), 0);
    // The listing includes the second name, which has to remain.
    const QStringList entriesBefore = entriesOf(m_dir.path());

    QCOMPARE(exportCollection(top, fileName), QString());
    const XmlDocument document(fileName);
    QVERIFY2(document.isValid(), qPrintable(document.lastError()));
    QCOMPARE(document.collections().constFirst().remoteId(), top.remoteId());
    QCOMPARE(document.items(document.collections().constFirst(), true).constFirst().payloadData(), "new content"_ba);
    QFile oldFile(oldName);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    // Both names led to one file before the export. The old content here, next to the new content
    // read above, shows that the export put another file under the original name.
    QCOMPARE(oldFile.readAll(), previous);
    // No temporary file is left beside it.
    QCOMPARE(entriesOf(m_dir.path()), entriesBefore);
}

void XmlExchangeTest::exportsOneSnapshotWhileItemsMove()
{
    // Another program shuttles items between the first and the last collection of the file
    // while it is written again and again: an export that read collection by collection
    // would miss some (moved from a collection not yet written into one already written) or
    // write them twice (the other way round).
    const Collection top = makeCollection(u"top"_s);
    const Collection first = makeCollection(u"first"_s, top);
    QVERIFY(first.isValid());
    // Items enough that writing them takes a while.
    QCOMPARE(fillWithCopies(first, 256, QByteArray(512, 'x')).size(), 256);
    // The fillers lengthen the time between writing the first and the last collection, in which a
    // move could distort the result.
    for (int filler = 0; filler < 8; ++filler) {
        QCOMPARE(fillWithCopies(makeCollection(u"filler %1"_s.arg(filler), top), 128, QByteArray(512, 'x')).size(), 128);
    }
    const Collection last = makeCollection(u"last"_s, top);
    QVERIFY(last.isValid());
    // Gathers the remote IDs over all collections and sorts them, because an item may be found in
    // either of the two it moves between. They are kept in a list and not a set, so that an item
    // written twice shows as one too many.
    const auto remoteIdsIn = [](const XmlDocument &document) {
        QStringList remoteIds;
        for (const Collection &collection : document.collections()) {
            for (const Item &item : document.items(collection, false)) {
                remoteIds.append(item.remoteId());
            }
        }
        std::sort(remoteIds.begin(), remoteIds.end());
        return remoteIds;
    };
    // Exported while nothing moves yet, this gives the items that every later export has to hold.
    const QString before = newFileName();
    QCOMPARE(exportCollection(top, before), QString());
    const QStringList expected = remoteIdsIn(XmlDocument(before));
    // 256 items in the first collection and 128 in each of the eight fillers make 1280. The last
    // collection starts out empty.
    QCOMPARE(expected.size(), 256 + 8 * 128);

    QProcess mover;
    mover.start(builtPath(STOREWRITER), {u"shuttle"_s, QString::number(first.id()), QString::number(last.id()), u"3000"_s});
    QVERIFY(mover.waitForStarted());
    // Counts the exports made while the mover runs. waitForFinished(1) waits for a millisecond at
    // most, so nearly all of the time goes into exporting and reading.
    int exports = 0;
    // The process's state is only looked at while waiting for it.
    while (!mover.waitForFinished(1)) {
        const QString fileName = newFileName();
        QCOMPARE(exportCollection(top, fileName), QString());
        const XmlDocument document(fileName);
        QVERIFY2(document.isValid(), qPrintable(document.lastError()));
        QCOMPARE(remoteIdsIn(document), expected);
        // Keeps the folder from growing by a whole export in each round.
        QFile::remove(fileName);
        ++exports;
    }
    const QByteArray output = mover.readAllStandardOutput() + mover.readAllStandardError();
    // The output must read like "moves 42": mid(6) skips the word and the blank, and toInt() gives
    // 0 for text that is no number. Without a single move, the exports above would have proved
    // nothing.
    QVERIFY2(mover.exitCode() == 0 && output.startsWith("moves ") && output.mid(6).trimmed().toInt() > 0, output.constData());
    // For the same reason at least one export must have been made before the mover was done.
    QVERIFY(exports > 0);
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The .moc file is
// included after it because a class with Q_OBJECT that is defined in a source file needs its
// generated code in the same translation unit.
QTEST_GUILESS_MAIN(XmlExchangeTest)

#include "tst_xmlexchange.moc"
