// The info command end to end on a small tree: the collection and item blocks with their
// statistics, rights, flags and tags, the fallback from collection to item, several
// arguments in a row and the failures of single arguments.

#include "builtpath.h"
#include "clientharness.h"
#include "expectedtext.h"
#include "storefixture.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>

#include <QTest>

#include <memory>

using ExpectedText::dataSize;
using ExpectedText::fillIn;

namespace {
// The Parent value of a collection directly below the root. It needs no placeholder, since the
// root's ID is 0 in any store, while other parents are written like {Top} ("/Top") and filled in
// later.
const QString rootParent = QStringLiteral("0 (\"/\")");
// What info prints for Collection::AllRights. The order matters, as the output is compared as
// text: item rights, then collection rights, then link rights. A collection with a subset lists it
// in the same order, as Child does with "ChangeItem CreateColl UnlinkItem".
const QString allRights = QStringLiteral("ChangeItem CreateItem DeleteItem ChangeColl CreateColl DeleteColl LinkItem UnlinkItem");

// The block of a collection, with placeholders for what the store assigned to `key`.
QString collectionBlock(const QString &key, const QString &parent, const QString &path, const QString &rights, int count, int unread)
{
    // The part after the last slash, so "/Top/Child" gives "Child".
    const QString name = path.section(QLatin1Char('/'), -1);
    // Only the % markers are replaced here; the names in braces stay until fillIn() looks them up
    // in m_values. Each of the two literals numbers its markers from 1, so the key is %1 in the
    // first and %3 in the second: key "Top" with count 3 and unread 2 ends in "Count: 3", "Unread:
    // 2", "Size: {Top.size}". Empty rights leave the padding after "Rights:" in place, and the
    // comparison expects those trailing spaces.
    return QStringLiteral("ID:         {%1}\n"
                          "URL:        corvane://?collection={%1}\n"
                          "Parent:     %2\n"
                          "Type:       Collection\n"
                          "Name:       %3\n"
                          "Owner:      {%1.owner}\n"
                          "MIME:       {%1.mime}\n"
                          "Remote ID:  {%1.rid}\n"
                          "Path:       \"%4\"\n"
                          "Rights:     %5\n")
               .arg(key, parent, name, path, rights)
        + QStringLiteral("Count:      %1\n"
                         "Unread:     %2\n"
                         "Size:       {%3.size}\n")
              .arg(count)
              .arg(unread)
              .arg(key);
}

// The block of an item, with placeholders for what the store assigned to `key`.
QString itemBlock(const QString &key,
                  const QString &parent,
                  const QString &mimeType,
                  const QString &payload,
                  const QString &flags,
                  const QString &tags)
{
    // As in collectionBlock(), the markers restart in the second literal, where the key is %2. The
    // parent and tags passed in may hold placeholders themselves, such as {Child} or {work}; they
    // end up in the same text and are resolved by the same fillIn() call.
    return QStringLiteral("ID:         {%1}\n"
                          "URL:        corvane://?item={%1}\n"
                          "Parent:     %2\n"
                          "Type:       Item\n"
                          "MIME:       %3\n"
                          "Modified:   {%1.time}\n"
                          "Revision:   {%1.revision}\n"
                          "Remote ID:  {%1.rid}\n"
                          "Payload:    %4\n"
                          "Flags:      %5\n")
               .arg(key, parent, mimeType, payload, flags)
        + QStringLiteral("Tags:       %1\n"
                         "Size:       {%2.size}\n")
              .arg(tags, key);
}
}

// The store is filled once, and what it assigned (IDs, times, revisions, remote IDs) is read back
// into m_values under readable keys. The cases are written with those keys in braces, and
// arguments and expected output are filled in from the same map just before the client runs, so no
// case depends on particular ID numbers. A case that changed the store would make the recorded
// values stale for those after it.
class InfoCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void blocks_data();
    void blocks();
    void severalFlags();

private:
    void seed();
    Corvane::Collection addCollection(const QString &key, const QString &name, const Corvane::Collection &parent, Corvane::Collection::Rights rights);
    Corvane::Item addItem(const QString &key,
                          const Corvane::Collection &collection,
                          const QString &mimeType,
                          const QByteArray &payload,
                          const Corvane::Item::Flags &flags = {});
    void recordStored(const QString &key, const Corvane::Collection &collection);

    // info only reads, so one store serves every case.
    std::unique_ptr<ClientHarness> m_harness;
    // Replacement texts by placeholder name, without the braces: "Top" or "read" holds an ID,
    // "Top.owner" or "read.time" a property as info prints it.
    QHash<QString, QString> m_values;
    // The key of each seeded item by its current ID. recordStored() uses it to recognise the items
    // it finds, so an item whose ID changes has to be entered again under the new one.
    QHash<qint64, QString> m_itemKeys;
};

void InfoCommandTest::initTestCase()
{
    // The harness has to be set up and its store selected before seed() runs, because seed()
    // creates its data with jobs in this process and the client must find that data later. A
    // failure in here or in seed() makes Qt Test skip all the cases.
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->useStoreInThisProcess();
    seed();
}

// Builds:
//
//   /Top          read (seen), unread, bare (no payload)
//   /Top/Child    tagged (two tags), flagged (eight flags), plain
//   /Empty        no rights
//
// Items "read", "unread" and "bare" are given the IDs of collections "Top", "Child" and
// "Empty", as a store from before collections and items shared one ID sequence may have
// them, while "plain" has an ID that no collection has. The fallback cases rely on this, so
// it is checked here.
void InfoCommandTest::seed()
{
    using Corvane::Collection;
    const Collection top = addCollection(QStringLiteral("Top"), QStringLiteral("Top"), Collection::root(), Collection::AllRights);
    // One right from each of the three groups, so that the expected line shows both the selection
    // and the order: "ChangeItem CreateColl UnlinkItem".
    const Collection child = addCollection(QStringLiteral("Child"),
                                           QStringLiteral("Child"),
                                           top,
                                           Collection::CanChangeItem | Collection::CanCreateCollection | Collection::CanUnlinkItem);
    const Collection empty = addCollection(QStringLiteral("Empty"), QStringLiteral("Empty"), Collection::root(), Collection::ReadOnly);

    // Gives the item the collection's ID and moves its key along. If "read" was entered under 4
    // and Top is 1, the entry 4 is taken out and "read" is entered under 1. The item must already
    // be in m_itemKeys; in the calls below addItem() sees to that, as arguments are evaluated
    // before the lambda's body runs.
    const auto shareId = [this](const Corvane::Item &item, const Collection &collection) {
        const QString key = m_itemKeys.take(item.id());
        m_itemKeys.insert(StoreFixture::giveItemTheIdOf(item, collection.id()).id(), key);
    };
    // The only seen item in Top, which is why Top's block expects 3 items but 2 unread.
    shareId(addItem(QStringLiteral("read"), top, QStringLiteral("text/plain"), QByteArrayLiteral("read me\n"), {Corvane::MessageSeenFlag}), top);
    // Lies in Top but shares its ID with Child, so the same number means Child without the item
    // option and this item with it.
    shareId(addItem(QStringLiteral("unread"), top, QStringLiteral("message/rfc822"), QByteArray(1234, 'u')), child);
    // Created without addItem(), which takes a payload and hands it on: this item must have none
    // for "Payload: no". Its key is therefore entered by hand before shareId() looks for it.
    auto *createBare = new Corvane::ItemCreateJob(Corvane::Item(QStringLiteral("text/calendar")), top);
    QVERIFY2(createBare->exec(), qPrintable(createBare->errorString()));
    m_itemKeys.insert(createBare->item().id(), QStringLiteral("bare"));
    shareId(createBare->item(), empty);
    // Not const, as its tags are set further down once they exist. It has no seen flag and neither
    // has "plain", so Child counts 2 unread of 3.
    Corvane::Item tagged = addItem(QStringLiteral("tagged"), child, QStringLiteral("text/plain"), QByteArrayLiteral("tagged\n"), {"$Important"});
    // Deliberately not in the order severalFlags() expects, so output in insertion order would
    // fail there.
    addItem(QStringLiteral("flagged"),
            child,
            QStringLiteral("text/plain"),
            QByteArrayLiteral("flagged\n"),
            {Corvane::MessageSeenFlag, "$Important", "$Todo", "\\Answered", "$Junk", "Receipt", "custom", "\\Flagged"});
    addItem(QStringLiteral("plain"), child, QStringLiteral("application/octet-stream"), QByteArrayLiteral("plain\n"));

    // The order of creation is kept in the list: at(0) is "work" and at(1) is "home" below, and
    // the expected Tags line names them in that order.
    Corvane::TagList tags;
    for (const char *name : {"work", "home"}) {
        auto *createTag = new Corvane::TagCreateJob(Corvane::Tag(QLatin1String(name)));
        QVERIFY2(createTag->exec(), qPrintable(createTag->errorString()));
        tags.append(createTag->tag());
    }
    m_values.insert(QStringLiteral("work"), QString::number(tags.at(0).id()));
    m_values.insert(QStringLiteral("home"), QString::number(tags.at(1).id()));
    tagged.setTags(tags);
    auto *modify = new Corvane::ItemModifyJob(tagged);
    QVERIFY2(modify->exec(), qPrintable(modify->errorString()));

    // Comes after the last change to the items, since it records their modification times and
    // revisions, and after shareId(), since it records their final IDs.
    recordStored(QStringLiteral("Top"), top);
    recordStored(QStringLiteral("Child"), child);
    recordStored(QStringLiteral("Empty"), empty);
    // The two sides come from different places: the item's ID was read back from the store by
    // recordStored(), the collection's was noted by addCollection().
    QCOMPARE(m_values.value(QStringLiteral("unread")), m_values.value(QStringLiteral("Child")));

    // An ID above the highest collection cannot name a collection. That makes "{plain}" reach the
    // item lookup without an option, and makes it fail with the collection option.
    const qint64 highestCollection = std::max({top.id(), child.id(), empty.id()});
    QCOMPARE(m_values.value(QStringLiteral("read")), m_values.value(QStringLiteral("Top")));
    QVERIFY(m_values.value(QStringLiteral("plain")).toLongLong() > highestCollection);
}

// Creates the collection first and sets its rights with a second job. The ID is entered in
// m_values at once, as a collection keeps its ID here, unlike the items.
Corvane::Collection
InfoCommandTest::addCollection(const QString &key, const QString &name, const Corvane::Collection &parent, Corvane::Collection::Rights rights)
{
    Corvane::Collection collection = StoreFixture::createCollection(name, parent);
    collection.setRights(rights);
    auto *modify = new Corvane::CollectionModifyJob(collection);
    // QVERIFY2 would expand to a plain return, which does not compile in a function that returns a
    // value. qFail() records the failure but does not leave the function, so the lines below still
    // run.
    if (!modify->exec()) {
        QTest::qFail(qPrintable(modify->errorString()), __FILE__, __LINE__);
    }
    m_values.insert(key, QString::number(collection.id()));
    return collection;
}

// Enters the item in m_itemKeys only. Its ID may still be changed by shareId(), so the values for
// the placeholders wait for recordStored().
Corvane::Item InfoCommandTest::addItem(const QString &key,
                                       const Corvane::Collection &collection,
                                       const QString &mimeType,
                                       const QByteArray &payload,
                                       const Corvane::Item::Flags &flags)
{
    const Corvane::Item item = StoreFixture::createItem(collection, mimeType, payload, flags);
    m_itemKeys.insert(item.id(), key);
    return item;
}

// Records what the store holds for the collection and its items, as the client shows it.
void InfoCommandTest::recordStored(const QString &key, const Corvane::Collection &collection)
{
    auto *fetch = new Corvane::CollectionFetchJob(collection, Corvane::CollectionFetchJob::Base);
    QVERIFY2(fetch->exec(), qPrintable(fetch->errorString()));
    // value(0) gives a default Collection instead of failing an assertion if the fetch returned
    // nothing.
    const Corvane::Collection stored = fetch->collections().value(0);
    m_values.insert(key + QLatin1String(".owner"), stored.resource());
    m_values.insert(key + QLatin1String(".mime"), stored.contentMimeTypes().join(QLatin1Char(' ')));
    m_values.insert(key + QLatin1String(".rid"), stored.remoteId());

    // Adds up plain byte counts and formats the sum once at the end, as sizes already formatted
    // for display could not be added. Child's items are not part of Top's size, just as they are
    // not part of its count of 3.
    qint64 totalSize = 0;
    for (const Corvane::Item &item : StoreFixture::itemsIn(stored)) {
        const QString itemKey = m_itemKeys.value(item.id());
        // An item without a key was not seeded through m_itemKeys or lost its entry when its ID
        // changed. Stopping here keeps its values from being stored under an empty name.
        QVERIFY(!itemKey.isEmpty());
        m_values.insert(itemKey, QString::number(item.id()));
        m_values.insert(itemKey + QLatin1String(".time"), ExpectedText::modificationTime(item.modificationTime()));
        m_values.insert(itemKey + QLatin1String(".revision"), QString::number(item.revision()));
        m_values.insert(itemKey + QLatin1String(".rid"), item.remoteId());
        m_values.insert(itemKey + QLatin1String(".size"), dataSize(item.size()));
        totalSize += item.size();
    }
    m_values.insert(key + QLatin1String(".size"), dataSize(totalSize));
}

// Rows hold text with unfilled placeholders; blocks() fills them in. The status is 0 on success, 1
// when the command line as a whole is unusable (no argument, or both options), and 2 when an
// argument names something that cannot be shown, even if others were printed.
void InfoCommandTest::blocks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");

    const QString top = collectionBlock(QStringLiteral("Top"), rootParent, QStringLiteral("/Top"), allRights, 3, 2);
    const QString child = collectionBlock(QStringLiteral("Child"),
                                          QStringLiteral("{Top} (\"/Top\")"),
                                          QStringLiteral("/Top/Child"),
                                          QStringLiteral("ChangeItem CreateColl UnlinkItem"),
                                          3,
                                          2);
    const QString empty = collectionBlock(QStringLiteral("Empty"), rootParent, QStringLiteral("/Empty"), QString(), 0, 0);
    const QString read = itemBlock(QStringLiteral("read"),
                                   QStringLiteral("{Top} (\"/Top\")"),
                                   QStringLiteral("text/plain"),
                                   QStringLiteral("yes"),
                                   QStringLiteral("\\SEEN"),
                                   QStringLiteral("(none)"));
    const QString bare = itemBlock(QStringLiteral("bare"),
                                   QStringLiteral("{Top} (\"/Top\")"),
                                   QStringLiteral("text/calendar"),
                                   QStringLiteral("no"),
                                   QStringLiteral("(none)"),
                                   QStringLiteral("(none)"));
    // Tags appear as URLs with their IDs, not by name, hence the placeholders for the IDs inside
    // the URLs.
    const QString tagged = itemBlock(QStringLiteral("tagged"),
                                     QStringLiteral("{Child} (\"/Top/Child\")"),
                                     QStringLiteral("text/plain"),
                                     QStringLiteral("yes"),
                                     QStringLiteral("$Important"),
                                     QStringLiteral("corvane://?tag={work} corvane://?tag={home}"));
    const QString plain = itemBlock(QStringLiteral("plain"),
                                    QStringLiteral("{Child} (\"/Top/Child\")"),
                                    QStringLiteral("application/octet-stream"),
                                    QStringLiteral("yes"),
                                    QStringLiteral("(none)"),
                                    QStringLiteral("(none)"));
    // The message may contain placeholders too, as in "No collection with ID {plain}". The
    // explicit return type makes the result a QString even where Qt's string builder is enabled,
    // whose result would refer to temporaries that are gone after the return.
    const auto error = [](const char *message) -> QString {
        return QStringLiteral("corvaneclient (error): ") + QLatin1String(message) + QLatin1Char('\n');
    };
    const QString rootRefused = error("No information available for collection root");
    const QStringList info{QStringLiteral("info")};

    QTest::newRow("collection by ID") << info + QStringList{QStringLiteral("{Top}")} << top << QString() << 0;
    QTest::newRow("collection by path") << info + QStringList{QStringLiteral("/Top/Child")} << child << QString() << 0;
    QTest::newRow("collection by URL") << info + QStringList{QStringLiteral("corvane://?collection={Child}")} << child << QString() << 0;
    QTest::newRow("collection option") << info + QStringList{QStringLiteral("-c"), QStringLiteral("{Top}")} << top << QString() << 0;
    QTest::newRow("collection without rights or items") << info + QStringList{QStringLiteral("/Empty")} << empty << QString() << 0;
    // {read} and {Top} are the same number, so the expected block is Top's; the next row passes
    // that number with the item option and gets the item.
    QTest::newRow("an ID of both kinds is a collection first") << info + QStringList{QStringLiteral("{read}")} << top << QString() << 0;
    QTest::newRow("item option") << info + QStringList{QStringLiteral("--item"), QStringLiteral("{read}")} << read << QString() << 0;
    QTest::newRow("item without payload") << info + QStringList{QStringLiteral("-i"), QStringLiteral("{bare}")} << bare << QString() << 0;
    QTest::newRow("item with tags") << info + QStringList{QStringLiteral("-i"), QStringLiteral("corvane://?item={tagged}")} << tagged << QString()
                                    << 0;
    // No collection has this ID, so the lookup goes on to items and finds one there.
    QTest::newRow("item fallback") << info + QStringList{QStringLiteral("{plain}")} << plain << QString() << 0;
    // The URL info itself shows for an item works without the item option.
    QTest::newRow("item URL") << info + QStringList{QStringLiteral("corvane://?item={tagged}")} << tagged << QString() << 0;
    QTest::newRow("collection then item") << info + QStringList{QStringLiteral("/Top"), QStringLiteral("{plain}")} << top + QLatin1Char('\n') + plain
                                          << QString() << 0;
    // With the item option a collection's ID names the item that has it.
    QTest::newRow("item option for every argument")
        << info + QStringList{QStringLiteral("-i"), QStringLiteral("{read}"), QStringLiteral("{Child}")}
        << read + QLatin1Char('\n')
            + itemBlock(QStringLiteral("unread"),
                        QStringLiteral("{Top} (\"/Top\")"),
                        QStringLiteral("message/rfc822"),
                        QStringLiteral("yes"),
                        QStringLiteral("(none)"),
                        QStringLiteral("(none)"))
        << QString() << 0;

    QTest::newRow("no argument") << info << QString() << error("No collections or items specified, see 'corvaneclient help info'") << 1;
    QTest::newRow("both options") << info + QStringList{QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("{Top}")} << QString()
                                  << error("Cannot specify as both an item and a collection") << 1;
    QTest::newRow("root as slash") << info + QStringList{QStringLiteral("/")} << QString() << rootRefused << 2;
    QTest::newRow("root as 0") << info + QStringList{QStringLiteral("0")} << QString() << rootRefused << 2;
    // An error for one argument does not end the run: the same message is expected once for each.
    QTest::newRow("root twice") << info + QStringList{QStringLiteral("/"), QStringLiteral("0")} << QString() << rootRefused + rootRefused << 2;
    // The collection option rules out the fallback: the item exists, yet the error speaks of a
    // collection.
    QTest::newRow("item ID with the collection option")
        << info + QStringList{QStringLiteral("-c"), QStringLiteral("{plain}")} << QString() << error("No collection with ID {plain}") << 2;
    QTest::newRow("path with the item option") << info + QStringList{QStringLiteral("-i"), QStringLiteral("/Top")} << QString()
                                               << error("Invalid item/collection syntax '/Top'") << 2;
    QTest::newRow("root with the item option") << info + QStringList{QStringLiteral("-i"), QStringLiteral("/")} << QString()
                                               << error("Invalid item/collection syntax '/'") << 2;
    QTest::newRow("neither form") << info + QStringList{QStringLiteral("Top")} << QString()
                                  << error("Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'") << 2;
    // Without an option the item lookup is the last one tried, so its error is the one shown, the
    // same as with the item option in the next row.
    QTest::newRow("unknown ID") << info + QStringList{QStringLiteral("999999")} << QString() << error("No item with ID 999999") << 2;
    QTest::newRow("unknown ID with the item option")
        << info + QStringList{QStringLiteral("-i"), QStringLiteral("999999")} << QString() << error("No item with ID 999999") << 2;
    // A well-formed path or collection URL that names nothing is not an item either: the
    // lookup's own error says what is missing.
    QTest::newRow("unknown path") << info + QStringList{QStringLiteral("/Top/Nowhere")} << QString()
                                  << error("No collection with the path '/Top/Nowhere'") << 2;
    QTest::newRow("unknown collection URL") << info + QStringList{QStringLiteral("corvane://?collection=999999")} << QString()
                                            << error("No collection with ID 999999") << 2;
    // Just one blank line between the two blocks: the failing argument adds none of its own to
    // standard output.
    QTest::newRow("a failing argument between two good ones")
        << info + QStringList{QStringLiteral("/Top"), QStringLiteral("Top"), QStringLiteral("{plain}")} << top + QLatin1Char('\n') + plain
        << error("Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'") << 2;
    // The blank line follows Top's block although nothing is printed after it. Together with the
    // row above this means that the line belongs to a printed block with more arguments to come,
    // whether or not they succeed.
    QTest::newRow("a failing argument last") << info + QStringList{QStringLiteral("/Top"), QStringLiteral("/Nowhere")} << top + QLatin1Char('\n')
                                             << error("No collection with the path '/Nowhere'") << 2;
}

void InfoCommandTest::blocks()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);

    // Arguments and expectations are filled in from the same map, so an ID passed to the client is
    // the one looked for in its output.
    const ClientRun run = m_harness->run(fillIn(arguments, m_values));
    // Standard error is compared first: a failed QCOMPARE ends the case, and the client's own
    // message tells more than missing output or a wrong status.
    QCOMPARE(run.errText(), fillIn(err, m_values));
    QCOMPARE(run.outText(), fillIn(out, m_values));
    QCOMPARE(run.status, status);
}

void InfoCommandTest::severalFlags()
{
    // No item option here, so the item is found through the fallback from collection to item.
    const ClientRun run = m_harness->run(fillIn(QStringList{QStringLiteral("info"), QStringLiteral("{flagged}")}, m_values));
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
    // In byte order of the names: "$", upper case, "\\", lower case. Eight flags, so that
    // the order in which a hash set happens to hold them cannot pass for it.
    QCOMPARE(run.outText(),
             fillIn(itemBlock(QStringLiteral("flagged"),
                              QStringLiteral("{Child} (\"/Top/Child\")"),
                              QStringLiteral("text/plain"),
                              QStringLiteral("yes"),
                              QStringLiteral("$Important $Junk $Todo Receipt \\Answered \\Flagged \\SEEN custom"),
                              QStringLiteral("(none)")),
                    m_values));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(InfoCommandTest)
#include "tst_infocommand.moc"
