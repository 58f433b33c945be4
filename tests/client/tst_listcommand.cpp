// The list command end to end on a small tree: plain and detailed tables, the options that
// choose sub-collections or items, recursive listings with relative paths, the root, the
// informational lines and the failures with their statuses.

#include "builtpath.h"
#include "clientharness.h"
#include "expectedtext.h"
#include "memorylimit.h"
#include "storefixture.h"
#include "storetestsupport.h"

#include <collectionjobs.h>
#include <storage/itemstore.h>
#include <storage/session.h>

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <QTest>

#include <memory>

using ExpectedText::dataSize;
using ExpectedText::fillIn;

namespace {
// Shared by seed() and the expected tables, so the stored name and the text looked for cannot
// drift apart. At 45 characters it shows that a name is printed whole.
const QString longName = QStringLiteral("A collection name much longer than any column");
// Also 45 characters, against the 20 that the detailed item table gives to a MIME type.
const QString longMimeType = QStringLiteral("application/x-corvane-much-longer-than-twenty");
}

// The first two data-driven tests share one store that initTestCase() fills, while the remaining
// tests each build a harness. Expected texts are templates: a marker such as {Top} stands for an
// ID known only once the store exists, and listing() replaces it from m_values just before
// comparing.
class ListCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listing_data();
    void listing();
    void failures_data();
    void failures();
    // With stores of their own.
    void manyItemsInIdOrder();
    // Qt Test runs slots in declaration order, so the cases on the shared store are finished
    // before this slot and its neighbours call useStoreInThisProcess() on harnesses of their own.
    void recursiveListingDuringMoves();
    void deepTreeInBoundedMemory_data();
    void deepTreeInBoundedMemory();

private:
    // Has to run after useStoreInThisProcess(), because it creates the tree from this process and
    // not through the client.
    void seed();
    void addItem(const QString &key, const Corvane::Collection &collection, const QString &mimeType, const QByteArray &payload);

    // list only reads, so one store serves every case.
    std::unique_ptr<ClientHarness> m_harness;
    // Maps the keys used in markers to their text. A collection key gives its ID; an item key
    // gives its ID too, and with ".size" or ".time" added, those columns. The number in a marker
    // such as {Beta:8} is the column width and is not part of the key.
    QHash<QString, QString> m_values;
};

void ListCommandTest::initTestCase()
{
    // If a check here or in seed() fails, Qt Test counts initTestCase() as failed and runs none of
    // the test functions, so no case is compared against a half-built tree.
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->useStoreInThisProcess();
    seed();
}

// Builds, by creation (and so ID) order, which differs from both name and tree order:
//
//   /Top              note mail
//   /Top/Beta
//   /Top/Beta/Deep
//   /Top/Alpha
//   /Folders          sub-collections only
//   /Folders/Inner
//   /Folders/Secret   hidden from default listings
//   /Empty
//   /Wide             odd (a long MIME type and a size wider than its column)
//   /Wide/<longName>
void ListCommandTest::seed()
{
    using Corvane::Collection;
    // Creates one collection and files its ID under the key, then returns it so that it can serve
    // as a parent. The key is separate from the name because some names, such as longName, are
    // awkward inside a marker.
    const auto collection = [this](const QString &key, const QString &name, const Collection &parent, const QStringList &types = {}) {
        const Collection created = StoreFixture::createCollection(name, parent, types);
        m_values.insert(key, QString::number(created.id()));
        return created;
    };
    // The order of these calls is part of the expected output: Beta comes before Alpha so that a
    // listing sorted by name would fail. A collection added here also changes the counts and rows
    // expected for its parent and for the root.
    const Collection top = collection(QStringLiteral("Top"), QStringLiteral("Top"), Collection::root());
    const Collection beta = collection(QStringLiteral("Beta"), QStringLiteral("Beta"), top);
    collection(QStringLiteral("Deep"), QStringLiteral("Deep"), beta);
    collection(QStringLiteral("Alpha"), QStringLiteral("Alpha"), top);
    // Accepting nothing but collections is what makes the client answer "cannot contain items" for
    // this one, where Empty, created without a type list, gets "has no items".
    const Collection folders = collection(QStringLiteral("Folders"), QStringLiteral("Folders"), Collection::root(), {Collection::mimeType()});
    collection(QStringLiteral("Inner"), QStringLiteral("Inner"), folders);

    // Built by hand because the hidden attribute has to be on the collection when it is created,
    // and the helper above takes only a name, a parent and types.
    Collection secret;
    secret.setName(QStringLiteral("Secret"));
    secret.setParentCollection(folders);
    secret.addAttribute(new Corvane::EntityHiddenAttribute);
    auto *createSecret = new Corvane::CollectionCreateJob(secret);
    QVERIFY2(createSecret->exec(), qPrintable(createSecret->errorString()));
    // The ID is taken from the job's result, since the local object was filled in without one.
    m_values.insert(QStringLiteral("Secret"), QString::number(createSecret->collection().id()));

    collection(QStringLiteral("Empty"), QStringLiteral("Empty"), Collection::root());
    const Collection wide = collection(QStringLiteral("Wide"), QStringLiteral("Wide"), Collection::root());
    collection(QStringLiteral("Long"), longName, wide);

    addItem(QStringLiteral("note"), top, QStringLiteral("text/plain"), QByteArrayLiteral("hello world\n"));
    addItem(QStringLiteral("mail"), top, QStringLiteral("message/rfc822"), QByteArray(1234, 'm'));
    // One byte short of 1 MiB, 1048575 bytes, chosen for the length of its displayed size and not
    // for the amount of data.
    addItem(QStringLiteral("odd"), wide, longMimeType, QByteArray(1024 * 1024 - 1, 'o'));
    // Guards the "long values" row of listing_data(): if the size text ever fitted into ten
    // characters, that row would still pass but no longer show a size pushing the next column.
    QVERIFY2(m_values.value(QStringLiteral("odd.size")).size() > 10, "the odd item's size has to be wider than its column");
}

// Records the item's ID, and its size and modification time as the store gives them and as
// the client shows them.
void ListCommandTest::addItem(const QString &key, const Corvane::Collection &collection, const QString &mimeType, const QByteArray &payload)
{
    // The new item is found again by its payload, so payloads have to differ within a collection.
    // With two equal ones, each match would overwrite the values before it, and the key would
    // describe whichever item came last.
    StoreFixture::createItem(collection, mimeType, payload);
    for (const Corvane::Item &item : StoreFixture::itemsIn(collection)) {
        if (item.payloadData() == payload) {
            m_values.insert(key, QString::number(item.id()));
            // Size and time are read back from the stored item instead of being computed from the
            // payload, so the expected rows follow what the store reports.
            m_values.insert(key + QLatin1String(".size"), dataSize(item.size()));
            m_values.insert(key + QLatin1String(".time"), ExpectedText::modificationTime(item.modificationTime()));
        }
    }
    // Catches an item that was not found. Without it the marker would have no value, and the
    // mistake would surface later as a puzzling difference in a listing.
    QVERIFY(m_values.contains(key));
}

// The texts below are building blocks that the rows combine. Sub-collections come before items, so
// a plain listing expects topCollections + topItems, while an option that selects one kind expects
// one block alone.
void ListCommandTest::listing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");

    const QString topCollections = QStringLiteral("Collection {Top} (\"Top\") has 2 sub-collections:\n"
                                                  "  Beta\n"
                                                  "  Alpha\n");
    const QString topItems = QStringLiteral("Collection {Top} (\"Top\") has 2 items:\n"
                                            "  {note}\n"
                                            "  {mail}\n");
    // Deep was created between Beta and Alpha, so ID order puts it between them. Paths start below
    // the listed collection: "Beta/Deep", without "/Top" in front.
    const QString topRecursive = QStringLiteral("Collection {Top} (\"Top\") has 3 recursive sub-collections:\n"
                                                "  Beta\n"
                                                "  Beta/Deep\n"
                                                "  Alpha\n");
    // The ten are the whole tree of seed(): four under the root, three below Top, two below
    // Folders and one below Wide. The count and the rows have to change together with seed().
    const QString rootRecursive = QStringLiteral("Collection 0 (root) has 10 recursive sub-collections:\n"
                                                 "  Top\n"
                                                 "  Top/Beta\n"
                                                 "  Top/Beta/Deep\n"
                                                 "  Top/Alpha\n"
                                                 "  Folders\n"
                                                 "  Folders/Inner\n"
                                                 "  Folders/Secret\n"
                                                 "  Empty\n"
                                                 "  Wide\n"
                                                 "  Wide/")
        + longName + QLatin1Char('\n');
    // Without rows there is a single line with no count and no colon, and the same line serves
    // recursive and detailed listings.
    const QString emptyCollections = QStringLiteral("Collection {Empty} (\"Empty\") has no sub-collections\n");
    const QString emptyItems = QStringLiteral("Collection {Empty} (\"Empty\") has no items\n");
    const QString foldersNoItems = QStringLiteral("Collection {Folders} (\"Folders\") cannot contain items\n");

    QTest::newRow("sub-collections then items") << QStringList{QStringLiteral("list"), QStringLiteral("/Top")} << topCollections + topItems;
    QTest::newRow("by ID") << QStringList{QStringLiteral("list"), QStringLiteral("{Top}")} << topCollections + topItems;
    QTest::newRow("by URL") << QStringList{QStringLiteral("list"), QStringLiteral("corvane://?collection={Top}")} << topCollections + topItems;
    QTest::newRow("path with a trailing slash") << QStringList{QStringLiteral("list"), QStringLiteral("/Top/")} << topCollections + topItems;
    QTest::newRow("abbreviated command") << QStringList{QStringLiteral("li"), QStringLiteral("/Top")} << topCollections + topItems;
    // If the second path were read, the lines for Empty would follow those for Top.
    QTest::newRow("further arguments are ignored")
        << QStringList{QStringLiteral("list"), QStringLiteral("/Top"), QStringLiteral("/Empty")} << topCollections + topItems;
    QTest::newRow("collections only") << QStringList{QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("/Top")} << topCollections;
    QTest::newRow("items only") << QStringList{QStringLiteral("list"), QStringLiteral("--items"), QStringLiteral("/Top")} << topItems;
    QTest::newRow("both options") << QStringList{QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("/Top")}
                                  << topCollections + topItems;
    QTest::newRow("recursive, relative paths in ID order")
        << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/Top")} << topRecursive;
    // Covers the long option names as well as the singular "sub-collection" for a count of one.
    // The path is relative to Beta, hence "Deep" and not "Beta/Deep".
    QTest::newRow("recursive one level down")
        << QStringList{QStringLiteral("list"), QStringLiteral("--recursive"), QStringLiteral("--collections"), QStringLiteral("/Top/Beta")}
        << QStringLiteral("Collection {Beta} (\"Beta\") has 1 recursive sub-collection:\n"
                          "  Deep\n");
    QTest::newRow("recursive without descendants")
        << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/Empty")} << emptyCollections;
    QTest::newRow("root as slash, recursive") << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/")}
                                              << rootRecursive;
    QTest::newRow("root as 0, recursive") << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("0")}
                                          << rootRecursive;
    // Only the four direct children are listed here, against ten when recursive. The root has no
    // name in quotes and ends with the line for collections that cannot hold items.
    QTest::newRow("root") << QStringList{QStringLiteral("list"), QStringLiteral("/")}
                          << QStringLiteral("Collection 0 (root) has 4 sub-collections:\n"
                                            "  Top\n"
                                            "  Folders\n"
                                            "  Empty\n"
                                            "  Wide\n"
                                            "Collection 0 (root) cannot contain items\n");
    // Secret carries the hidden attribute and is still expected, both in the count and as a row.
    QTest::newRow("sub-collections only, hidden ones too")
        << QStringList{QStringLiteral("list"), QStringLiteral("/Folders")}
        << QStringLiteral("Collection {Folders} (\"Folders\") has 2 sub-collections:\n"
                          "  Inner\n"
                          "  Secret\n")
            + foldersNoItems;
    QTest::newRow("items only where none can be") << QStringList{QStringLiteral("list"), QStringLiteral("-i"), QStringLiteral("/Folders")}
                                                  << foldersNoItems;
    QTest::newRow("empty") << QStringList{QStringLiteral("list"), QStringLiteral("/Empty")} << emptyCollections + emptyItems;
    QTest::newRow("empty, collections only") << QStringList{QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("/Empty")}
                                             << emptyCollections;
    QTest::newRow("empty, items only") << QStringList{QStringLiteral("list"), QStringLiteral("-i"), QStringLiteral("/Empty")} << emptyItems;

    // Each column is padded to its width and followed by two spaces: "ID" plus eight spaces makes
    // 8 + 2. In the item header the MIME type takes 20 + 2 and the size 10 + 2. The last column is
    // not padded but keeps its two spaces, which is why rows end in blanks.
    const QString collectionHeader = QStringLiteral("  ID        Name  \n");
    const QString itemHeader = QStringLiteral("  ID        MIME type             Size        Modification Time  \n");
    QTest::newRow("details") << QStringList{QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("/Top")}
                             << QStringLiteral("Collection {Top} (\"Top\") has 2 sub-collections:\n") + collectionHeader
            + QStringLiteral("  {Beta:8}  Beta  \n"
                             "  {Alpha:8}  Alpha  \n"
                             "Collection {Top} (\"Top\") has 2 items:\n")
            + itemHeader
            + QStringLiteral("  {note:8}  text/plain            {note.size:10}  {note.time}  \n"
                             "  {mail:8}  message/rfc822        {mail.size:10}  {mail.time}  \n");
    QTest::newRow("details, recursive")
        << QStringList{QStringLiteral("list"), QStringLiteral("--details"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/Top")}
        << QStringLiteral("Collection {Top} (\"Top\") has 3 recursive sub-collections:\n") + collectionHeader
            + QStringLiteral("  {Beta:8}  Beta  \n"
                             "  {Deep:8}  Beta/Deep  \n"
                             "  {Alpha:8}  Alpha  \n");
    // A value wider than its column is neither cut nor wrapped; it is followed by the usual two
    // spaces and the rest of the row moves right. {odd.size} therefore needs no width, as its text
    // is already longer than ten characters.
    QTest::newRow("details, long values push the columns")
        << QStringList{QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("/Wide")}
        << QStringLiteral("Collection {Wide} (\"Wide\") has 1 sub-collection:\n") + collectionHeader + QStringLiteral("  {Long:8}  ") + longName
            + QStringLiteral("  \n"
                             "Collection {Wide} (\"Wide\") has 1 item:\n")
            + itemHeader + QStringLiteral("  {odd:8}  ") + longMimeType + QStringLiteral("  {odd.size}  {odd.time}  \n");
    // With -l the column header appears only above rows, so an empty collection gives the same two
    // lines as without it.
    QTest::newRow("details of nothing")
        << QStringList{QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("/Empty")} << emptyCollections + emptyItems;
}

// Markers are filled in both the arguments and the expected text, so "{Top}" reaches the client as
// a number. Standard error is compared first because QCOMPARE leaves at the first mismatch, and
// the client's own message explains a failure better than missing output does.
void ListCommandTest::listing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);

    const ClientRun run = m_harness->run(fillIn(arguments, m_values));
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.outText(), fillIn(out, m_values));
    QCOMPARE(run.status, 0);
}

// Status 1 goes with command lines that are refused as written, and status 2 with well-formed
// references to a collection that does not exist. The arguments hold no markers, since failures()
// passes them on unchanged.
void ListCommandTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    const QString recursiveRefused = QStringLiteral("corvaneclient (error): Recursive list can only be used for collections\n");
    QTest::newRow("missing argument") << QStringList{QStringLiteral("list")} << 1
                                      << QStringLiteral("corvaneclient (error): Missing collection argument, see 'corvaneclient help list'\n");
    // A plain list shows both kinds, so -R alone would include items and is refused. It needs -c,
    // and adding -i to that is refused again.
    QTest::newRow("recursive alone") << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("/Top")} << 1 << recursiveRefused;
    QTest::newRow("recursive with items")
        << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-i"), QStringLiteral("/Top")} << 1 << recursiveRefused;
    QTest::newRow("recursive with both")
        << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("/Top")} << 1
        << recursiveRefused;
    // A bare name is neither a path, which starts with a slash, nor an ID nor a URL, so it is
    // rejected although a collection called Top exists.
    QTest::newRow("invalid argument")
        << QStringList{QStringLiteral("list"), QStringLiteral("Top")} << 1
        << QStringLiteral("corvaneclient (error): Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'\n");
    QTest::newRow("URL of another scheme")
        << QStringList{QStringLiteral("list"), QStringLiteral("http://example.org/")} << 1
        << QStringLiteral("corvaneclient (error): Invalid collection/item argument 'http://example.org/', "
                          "Unknown Corvane collection format 'http://example.org/'\n");
    // Has to stay far above the IDs that seed() uses up, or the case would find a collection.
    QTest::newRow("unknown ID") << QStringList{QStringLiteral("list"), QStringLiteral("999999")} << 2
                                << QStringLiteral("corvaneclient (error): No collection with ID 999999\n");
    QTest::newRow("unknown path") << QStringList{QStringLiteral("list"), QStringLiteral("/Nowhere")} << 2
                                  << QStringLiteral("corvaneclient (error): No collection with the path '/Nowhere'\n");
    // The message repeats the whole path, not just the part that could not be found.
    QTest::newRow("unknown path below a collection")
        << QStringList{QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("/Top/Beta/Nowhere")} << 2
        << QStringLiteral("corvaneclient (error): No collection with the path '/Top/Beta/Nowhere'\n");
}

// Also checks that standard output stays empty, so a failing command must not print part of a
// listing first.
void ListCommandTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);

    const ClientRun run = m_harness->run(arguments);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
}

// Thousands of items, created alternately with items of another collection so that their
// IDs have gaps, come whole and in ID order, listed as they are read in batches.
void ListCommandTest::manyItemsInIdOrder()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection many = StoreFixture::createCollection(QStringLiteral("Many"));
    const Corvane::Collection other = StoreFixture::createCollection(QStringLiteral("Other"));
    constexpr int count = 3500;
    // Entry 0 is the heading and entry n + 1 the row for item n; both comparisons below rely on
    // this offset.
    QStringList expected{QStringLiteral("Collection %1 (\"Many\") has %2 items:").arg(many.id()).arg(count)};
    {
        // One write session covers all 7000 items. It is committed and destroyed at the end of
        // this block, before the client is started to read them.
        Corvane::Internal::Session session(Corvane::Internal::Session::Write);
        Corvane::Internal::ItemStore store(session);
        for (int n = 0; n < count; ++n) {
            // Every third item, beginning with n = 0, gets the other MIME type, so rows grouped by
            // type would not match the expected ID order.
            Corvane::Item item(n % 3 ? QStringLiteral("text/plain") : QStringLiteral("message/rfc822"));
            item.setPayloadFromData(QByteArray::number(n));
            const std::optional<Corvane::Item> created = store.create(item, many.id());
            // The second create() makes the gap: it takes an ID between this item and the next one
            // in Many. If either fails, the test returns before the commit.
            QVERIFY2(created && store.create(item, other.id()), qPrintable(session.status().text()));
            expected.append(QStringLiteral("  ") + QString::number(created->id()));
        }
        QVERIFY(session.commit());
    }

    const ClientRun plain = harness.run({QStringLiteral("list"), QStringLiteral("-i"), QStringLiteral("/Many")});
    QCOMPARE(plain.errText(), QString());
    QCOMPARE(plain.status, 0);
    const QStringList lines = plain.outText().split(QLatin1Char('\n'));
    // The heading, 3500 rows and the empty string that split() leaves after the final newline make
    // 3502.
    QCOMPARE(lines.size(), count + 2);
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines.first(lines.size() - 1), expected);

    const ClientRun detailed = harness.run({QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("/Many")});
    QCOMPARE(detailed.status, 0);
    const QStringList rows = detailed.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Again 3502, but made up differently: empty parts are skipped here, and the second line is
    // the column header.
    QCOMPARE(rows.size(), count + 2);
    for (int n = 0; n < count; ++n) {
        // Rows start after two header lines and expected entries after one, so item 0 compares
        // rows.at(2) with expected.at(1). Only the beginning with the ID is checked, as the other
        // columns follow it on the same line.
        QVERIFY2(rows.at(n + 2).startsWith(expected.at(n + 1)), qPrintable(rows.at(n + 2)));
    }
}

// Each recursive listing reads the tree once, so a subtree that another process moves in
// and out meanwhile is either wholly in a listing or wholly out of it, never half or with
// paths from outside the listed collection.
void ListCommandTest::recursiveListingDuringMoves()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection listed = StoreFixture::createCollection(QStringLiteral("Listed"));
    const Corvane::Collection stay = StoreFixture::createCollection(QStringLiteral("Stay"), listed);
    StoreFixture::createCollection(QStringLiteral("Inner"), stay);
    StoreFixture::createCollection(QStringLiteral("Outside"));
    // Created after Stay and Inner, so in ID order its branch comes last, and the two expected
    // texts differ only in the count and the final three rows.
    const Corvane::Collection moving = StoreFixture::createCollection(QStringLiteral("Moving"), listed);
    const Corvane::Collection deeper = StoreFixture::createCollection(QStringLiteral("Deeper"), moving);
    StoreFixture::createCollection(QStringLiteral("Deepest"), deeper);

    // arg() replaces the lowest-numbered marker, so this call fills %1 and leaves %2 for the two
    // lines below: header.arg(2) reads "has 2 recursive sub-collections".
    const QString header = QStringLiteral("Collection %1 (\"Listed\") has %2 recursive sub-collections:\n").arg(listed.id());
    const QString without = header.arg(2) + QStringLiteral("  Stay\n  Stay/Inner\n");
    const QString with = header.arg(5) + QStringLiteral("  Stay\n  Stay/Inner\n  Moving\n  Moving/Deeper\n  Moving/Deeper/Deepest\n");

    QByteArray moves;
    // Each round moves the subtree out and back again, so the next round finds it where it expects
    // it. The 600 commands are the input of a single shell process.
    for (int n = 0; n < 300; ++n) {
        moves += "move /Listed/Moving /Outside\nmove /Outside/Moving /Listed\n";
    }
    // Set only while the mover is started and removed again before the listings, which run without
    // it.
    harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    const std::unique_ptr<QProcess> mover = harness.start({QStringLiteral("shell")}, moves);
    harness.unsetEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"));

    int listings = 0;
    QSet<QString> seen;
    // Goes on until the mover has ended and at least ten listings were made, so a mover that
    // finishes early still leaves something to check.
    while (mover->state() != QProcess::NotRunning || listings < 10) {
        const ClientRun run = harness.run({QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/Listed")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errText(), QString());
        QVERIFY2(run.outText() == with || run.outText() == without, qPrintable(run.outText()));
        seen.insert(run.outText());
        ++listings;
        // QProcess notices the end of its process only in an event loop or in one of its wait
        // functions. This call returns at once but lets state() change; the loop depends on that
        // to end.
        mover->waitForFinished(0);
    }
    // waitForFinished() returns false for a process that has already ended, so the state has to be
    // tested first.
    QVERIFY(mover->state() == QProcess::NotRunning || mover->waitForFinished(60000));
    QCOMPARE(mover->exitCode(), 0);
    QVERIFY2(!mover->readAllStandardError().contains("error"), "every move succeeded");
    // Reported and not checked, because timing decides whether the listings catch both states.
    qInfo("%d listings during the moves, %lld of the two states seen", listings, qint64(seen.size()));
}

void ListCommandTest::deepTreeInBoundedMemory_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Where the deepest collection's path ends up: on standard output, or in a file of the
    // client's data folder.
    QTest::addColumn<QString>("output");
    // An empty output name means that the paths are expected on standard output.
    QTest::newRow("list -R") << QStringList{QStringLiteral("list"), QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("/Deep")} << QString();
    QTest::newRow("folders --backup") << QStringList{QStringLiteral("folders"), QStringLiteral("--backup")} << QStringLiteral("corvaneclient/savedfolders.dat");
}

// The paths of a chain of ten thousand collections hold fifty million names together: a
// command that kept them all would need hundreds of megabytes where the tree takes a few.
void ListCommandTest::deepTreeInBoundedMemory()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection top = StoreFixture::createCollection(QStringLiteral("Deep"));
    // A path at level k has k names and 2k - 1 characters, so all of them come to 10000 * 10000 =
    // 100 million characters. As QStrings with two bytes each that is 200 MB, more than the 160
    // MiB allowed below.
    constexpr int depth = 10000;
    const Corvane::Collection deepest = makeChain(top, depth, QStringLiteral("c"));
    QVERIFY(deepest.isValid());
    QTemporaryDir outputFolder;
    QVERIFY(outputFolder.isValid());
    const QString outputFile = output.isEmpty() ? outputFolder.filePath(QStringLiteral("out")) : harness.dataHome() + QLatin1Char('/') + output;
    // Standard output goes to the file in both cases, so the test process need not hold a listing
    // of about 100 MB. The backup case then reads the saved file instead of this one.
    harness.setStandardOutputFile(outputFolder.filePath(QStringLiteral("out")));

    ClientRun run;
    {
        // Lives only as long as the client run; building the chain before it and reading the file
        // after it are outside its scope.
        const MemoryLimit memory(160 * 1024 * 1024);
        QVERIFY(memory.isValid());
        run = harness.run(arguments);
    }
    QCOMPARE(run.status, 0);
    QFile file(outputFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray last;
    qsizetype lines = 0;
    // Reads line by line and keeps only the latest one, as the file is far larger than its longest
    // line of about 20000 characters.
    while (!file.atEnd()) {
        last = file.readLine();
        ++lines;
    }
    // The list output has a heading and one line for each of the 10000 collections, 10001 in all,
    // so a listing cut short fails here.
    QVERIFY2(lines > depth, qPrintable(QString::number(lines)));
    // Removes the slash after the last name: a depth of 3 would give "c/c/c".
    const QByteArray chain = QByteArray("c/").repeated(depth).chopped(1);
    // The list command prints paths relative to /Deep, so the line ends with the bare chain, while
    // the backup holds the full path. Only the last 60 characters go into the failure message.
    QVERIFY2(last.trimmed().endsWith(output.isEmpty() ? chain : QByteArray("/Deep/" + chain)), last.right(60).constData());
    if (!output.isEmpty()) {
        // Ties the last saved line to the deepest collection by its ID, which the path alone does
        // not show.
        QVERIFY2(last.startsWith(QByteArray(QByteArray::number(deepest.id()) + ' ')), last.left(60).constData());
    }
}

// The guiless variant creates a QCoreApplication, so the test runs without a display. The moc
// output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(ListCommandTest)
#include "tst_listcommand.moc"
