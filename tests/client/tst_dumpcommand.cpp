// The dump command end to end: the plain and the maildir layout, file names padded to eight
// digits (longer IDs whole), suffixes from the MIME database, the lines of dry runs, the
// rewriting of contact cards on their raw bytes, the checks of the destination and the
// failures with their statuses. Every run writes into a fresh destination, which is then
// compared entry by entry with what it should hold.

#include "builtpath.h"
#include "clientharness.h"
#include "expectedtext.h"
#include "filecontents.h"
#include "storefixture.h"
#include "teststore.h"
#include "storetestsupport.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/sequences.h>
#include <storage/session.h>
#include <tagjobs.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ExpectedText::fillIn;
using Files = QMap<QString, QByteArray>;

namespace {
// The mails end their lines in CR LF on purpose: a dump must hand them out byte for byte, while
// contact cards come out with bare line feeds.
const QByteArray mail1 = "From: a@example.org\r\nSubject: one\r\n\r\nfirst\r\n";
const QByteArray note = "a note\n";
const QByteArray mail3 = "Subject: three\r\n\r\nthird\r\n";
const QByteArray mail2 = "Subject: two\r\n\r\nsecond\r\n";
// Without a UID or CATEGORIES line nothing in this card is rewritten, so removing the carriage
// returns is the one change that the layout test has to expect.
const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Card\r\nEND:VCARD\r\n";
const QByteArray group = "<contactGroup name=\"Friends\"/>\n";
const QByteArray unknownType = "odd\n";
const QByteArray bigPayload = "big\n";

// Returns everything below `root`, hidden entries included: each file by its relative path
// with its bytes, each directory by its relative path and a trailing "/" with no bytes.
Files entriesBelow(const QString &root)
{
    // The map sorts by path, so two trees compare equal whatever order the file system lists its
    // entries in.
    Files entries;
    const QDir base(root);
    // Hidden entries have to be included, since the maildir tree consists of directories whose
    // names start with a dot. Links to directories are not followed, as the iterator has no
    // FollowSymlinks flag.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = base.relativeFilePath(info.filePath());
        // A link to a directory is handled as a file, so it can never pass for a real directory
        // under a key ending in "/".
        if (info.isDir() && !info.isSymLink()) {
            entries.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(info.filePath());
            // A file that cannot be opened gets a marker instead of empty bytes, so the comparison
            // fails rather than taking it for an empty file.
            entries.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return entries;
}

// `files` with the placeholders of their names (and of their bytes) filled in.
Files fillIn(const Files &files, const QHash<QString, QString> &values)
{
    Files filled;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // The calls inside reach ExpectedText's fillIn through argument-dependent lookup, because
        // this overload hides it from ordinary lookup. The bytes take a detour through QString, so
        // this suits payloads that are valid UTF-8; withIds is there for the others.
        filled.insert(fillIn(file.key(), values), fillIn(QString::fromUtf8(file.value()), values).toUtf8());
    }
    return filled;
}

// Returns `bytes` with the placeholders "{id}", "{Work}" and "{Family}" filled in, byte by
// byte: cards may hold bytes that are no text.
QByteArray withIds(QByteArray bytes, const QHash<QString, QString> &values)
{
    for (const char *key : {"id", "Work", "Family"}) {
        // A key missing from `values` is replaced by nothing. That is why a stored payload must
        // not use "{id}": the item has no ID until it has been created.
        bytes.replace(QByteArray("{" + QByteArray(key) + "}"), values.value(QLatin1String(key)).toLatin1());
    }
    return bytes;
}

// Standard error as the reporter writes it: "!" starts an error line, "?" a warning line.
QString diagnostics(std::initializer_list<const char *> lines)
{
    QString text;
    for (const char *line : lines) {
        // Only "!" is tested, so any other first character gives a warning. "?Item '7' has no
        // payload" becomes "corvaneclient (warning): Item '7' has no payload" and a line feed.
        const QLatin1String level(line[0] == '!' ? "error" : "warning");
        text += QLatin1String("corvaneclient (") + level + QLatin1String("): ") + QString::fromUtf8(line + 1) + QLatin1Char('\n');
    }
    return text;
}
}

// Runs the client's dump as a process against stores that this process fills. initTestCase seeds
// the shared store and collects its IDs in m_values; the tables are written with placeholders for
// those IDs, and each test fills them in just before it runs the client and compares. The last
// three tests build a harness and store of their own, because their names or moving items do not
// belong in the shared one.
class DumpCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void layouts_data();
    void layouts();
    void cards_data();
    void cards();
    void failures_data();
    void failures();
    void fatalErrorInTheShell();
    void linksInDestination_data();
    void linksInDestination();
    void unsafeNames_data();
    void unsafeNames();
    void longNames();
    void oneSnapshotWhileItemsMove();

private:
    void seed();
    void record(const QString &key, const Corvane::Item &item);
    Corvane::Item createItemWithoutPayload(const Corvane::Collection &collection, const QString &mimeType);
    // Returns a new empty destination, kept until the test ends, and records it as "{dest}".
    QString freshDestination();

    // dump only reads the store, so one store serves every case.
    std::unique_ptr<ClientHarness> m_harness;
    // Maps a placeholder's name to its text, such as "mail1" to an ID. seed() and record() add
    // entries that stay the same, while "dest" is overwritten by each call of freshDestination(),
    // so expected texts must be filled in after that call.
    QHash<QString, QString> m_values;
    // A QTemporaryDir deletes its directory when destroyed, so these objects are held here for as
    // long as the test object lives.
    std::vector<std::unique_ptr<QTemporaryDir>> m_destinations;
    // Counts the rows of cards(), giving each a collection name of its own below the root: "Cards
    // 1", "Cards 2" and so on.
    int m_cards = 0;
};

void DumpCommandTest::initTestCase()
{
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    // This has to come before seed(), which creates its collections, items and tags from this
    // process and not through the client.
    m_harness->useStoreInThisProcess();
    // A failed check inside seed() only leaves seed(), but Qt Test records it against initTestCase
    // and then skips the tests, so none runs on a half-built store.
    seed();
}

// Builds, in this order of creation (and so of IDs):
//
//   /Mail/inbox         mail1, note, mail2
//   /Mail/inbox/deep    mail3 (created between note and mail2)
//   /Contacts           card (text/vcard), dircard (text/directory), group, bare (no
//                       payload), unknown (a MIME type the database does not know)
//   /Folders            sub-collections only
//   /Empty              no items
//   /Big                big, whose ID has nine digits
//
// and the tags Work and Family.
void DumpCommandTest::seed()
{
    using Corvane::Collection;
    const Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"));
    const Collection inbox = StoreFixture::createCollection(QStringLiteral("inbox"), mail);
    record(QStringLiteral("mail1"), StoreFixture::createItem(inbox, QStringLiteral("message/rfc822"), mail1));
    record(QStringLiteral("note"), StoreFixture::createItem(inbox, QStringLiteral("text/plain"), note));
    // Creating this collection between two items of its parent gives mail3 an ID between those of
    // note and mail2. The expected output can then tell a dump in ID order from one that finishes
    // each collection before the next.
    const Collection deep = StoreFixture::createCollection(QStringLiteral("deep"), inbox);
    m_values.insert(QStringLiteral("deep"), QString::number(deep.id()));
    record(QStringLiteral("mail3"), StoreFixture::createItem(deep, QStringLiteral("message/rfc822"), mail3));
    record(QStringLiteral("mail2"), StoreFixture::createItem(inbox, QStringLiteral("message/rfc822"), mail2));

    const Collection contacts = StoreFixture::createCollection(QStringLiteral("Contacts"));
    record(QStringLiteral("card"), StoreFixture::createItem(contacts, QStringLiteral("text/vcard"), card));
    record(QStringLiteral("dircard"), StoreFixture::createItem(contacts, QStringLiteral("text/directory"), card));
    record(QStringLiteral("group"), StoreFixture::createItem(contacts, QStringLiteral("application/x-vnd.zuq.contactgroup"), group));
    // Lies between two items that do get files, so the dump has to warn about it and carry on with
    // the next one.
    record(QStringLiteral("bare"), createItemWithoutPayload(contacts, QStringLiteral("text/plain")));
    record(QStringLiteral("unknown"), StoreFixture::createItem(contacts, QStringLiteral("application/x-corvane-unknown"), unknownType));

    // With collections as its only content type it can never hold an item, which is a different
    // failure from that of Empty, where items are allowed but none exist.
    const Collection folders = StoreFixture::createCollection(QStringLiteral("Folders"), Collection::root(), {Collection::mimeType()});
    StoreFixture::createCollection(QStringLiteral("Inner"), folders);
    m_values.insert(QStringLiteral("Folders"), QString::number(folders.id()));
    m_values.insert(QStringLiteral("Empty"), QString::number(StoreFixture::createCollection(QStringLiteral("Empty")).id()));

    // Taking a hundred million IDs at once moves the sequence past eight digits without
    // creating anything.
    const Collection big = StoreFixture::createCollection(QStringLiteral("Big"));
    {
        // The inner scope destroys the write session before the next item is created. Without the
        // commit the IDs would not count as taken.
        Corvane::Internal::Session session(Corvane::Internal::Session::Write);
        QVERIFY(session.takeIds(Corvane::Internal::Sequences::entity(), 100000000) > 0);
        QVERIFY2(session.commit(), qPrintable(session.status().text()));
    }
    record(QStringLiteral("big"), StoreFixture::createItem(big, QStringLiteral("text/plain"), bigPayload));
    // Guards the premise of the row for long IDs: with eight digits or fewer, that row would not
    // show what happens when an ID outgrows the padding.
    QVERIFY(m_values.value(QStringLiteral("big")).size() > 8);

    for (const char *name : {"Work", "Family"}) {
        // The ID is stored under the tag's name, so "{Work}" in a table stands for the ID while
        // plain "Work" is the name that the dump should write.
        auto *job = new Corvane::TagCreateJob(Corvane::Tag(QLatin1String(name)));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        m_values.insert(QLatin1String(name), QString::number(job->tag().id()));
    }
    // The database may prefer another suffix for cards on another system.
    m_values.insert(QStringLiteral("vcard"), QMimeDatabase().mimeTypeForName(QStringLiteral("text/vcard")).preferredSuffix());
    // An empty suffix would make the expected card names end in a bare dot.
    QVERIFY(!m_values.value(QStringLiteral("vcard")).isEmpty());
}

// Records the item's ID as `key` and its ID padded to a file name as `key`.file.
void DumpCommandTest::record(const QString &key, const Corvane::Item &item)
{
    // As in the other helpers, a failed check leaves only this function; the failure itself still
    // counts for the running test.
    QVERIFY(item.isValid());
    m_values.insert(key, QString::number(item.id()));
    // The width is a minimum: ID 42 gives "00000042", while a nine-digit ID such as 100000042 is
    // kept whole.
    m_values.insert(key + QLatin1String(".file"), QStringLiteral("%1").arg(item.id(), 8, 10, QLatin1Char('0')));
}

// Creates an item that has a MIME type but no payload set.
Corvane::Item DumpCommandTest::createItemWithoutPayload(const Corvane::Collection &collection, const QString &mimeType)
{
    auto *job = new Corvane::ItemCreateJob(Corvane::Item(mimeType), collection);
    if (!job->exec()) {
        // QVERIFY contains a plain return and cannot stand in a function with a result, so the
        // failure is recorded directly. The invalid item returned then stops record() as well.
        QTest::qFail(qPrintable(job->errorString()), __FILE__, __LINE__);
        return Corvane::Item();
    }
    return job->item();
}

QString DumpCommandTest::freshDestination()
{
    m_destinations.push_back(std::make_unique<QTemporaryDir>());
    // Resolves links in the path of the temporary directory, so that "{dest}" is a real path even
    // where the system's temporary folder lies behind a link.
    const QString path = QFileInfo(m_destinations.back()->path()).canonicalFilePath();
    m_values.insert(QStringLiteral("dest"), path);
    return path;
}

// Each row gives the arguments, the exact text of both output streams and the whole content of the
// destination afterwards. The placeholders are filled in by layouts(), once the destination is
// known.
void DumpCommandTest::layouts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<Files>("files");

    // The lines follow the item IDs. A "mkdir" line comes right before the first item that needs a
    // directory and is not repeated: mail2 goes back to inbox after deep was visited and has no
    // such line. "mkdir" with its seven spaces is twelve characters wide, like an eight-character
    // ID with the arrow, so the paths line up.
    const QString plainLines = QStringLiteral(
        "mkdir       {dest}/Mail/inbox\n"
        "{mail1:8} -> {dest}/Mail/inbox/{mail1.file}.eml\n"
        "{note:8} -> {dest}/Mail/inbox/{note.file}.txt\n"
        "mkdir       {dest}/Mail/inbox/deep\n"
        "{mail3:8} -> {dest}/Mail/inbox/deep/{mail3.file}.eml\n"
        "{mail2:8} -> {dest}/Mail/inbox/{mail2.file}.eml\n");
    // The intermediate "Mail/" is listed although no "mkdir" line mentions it: the dump names the
    // deepest directory and makes its parents on the way, and entriesBelow reports every level.
    const Files plainFiles{{QStringLiteral("Mail/"), {}},
                           {QStringLiteral("Mail/inbox/"), {}},
                           {QStringLiteral("Mail/inbox/{mail1.file}.eml"), mail1},
                           {QStringLiteral("Mail/inbox/{note.file}.txt"), note},
                           {QStringLiteral("Mail/inbox/deep/"), {}},
                           {QStringLiteral("Mail/inbox/deep/{mail3.file}.eml"), mail3},
                           {QStringLiteral("Mail/inbox/{mail2.file}.eml"), mail2}};
    // Mail goes into the maildir tree; everything else keeps the plain path.
    const QString maildirLines = QStringLiteral(
        "mkdir       {dest}/.Mail.directory/.inbox.directory/cur\n"
        "{mail1:8} -> {dest}/.Mail.directory/.inbox.directory/cur/{mail1.file}.eml\n"
        "mkdir       {dest}/Mail/inbox\n"
        "{note:8} -> {dest}/Mail/inbox/{note.file}.txt\n"
        "mkdir       {dest}/.Mail.directory/.inbox.directory/.deep.directory/cur\n"
        "{mail3:8} -> {dest}/.Mail.directory/.inbox.directory/.deep.directory/cur/{mail3.file}.eml\n"
        "{mail2:8} -> {dest}/.Mail.directory/.inbox.directory/cur/{mail2.file}.eml\n");
    // Each collection on the path becomes ".name.directory", and the files lie in "cur" under the
    // last one. The note is no mail, so the plain tree exists beside the maildir tree, but without
    // "deep", which holds nothing but mail.
    const Files maildirFiles{{QStringLiteral(".Mail.directory/"), {}},
                             {QStringLiteral(".Mail.directory/.inbox.directory/"), {}},
                             {QStringLiteral(".Mail.directory/.inbox.directory/cur/"), {}},
                             {QStringLiteral(".Mail.directory/.inbox.directory/cur/{mail1.file}.eml"), mail1},
                             {QStringLiteral(".Mail.directory/.inbox.directory/cur/{mail2.file}.eml"), mail2},
                             {QStringLiteral(".Mail.directory/.inbox.directory/.deep.directory/"), {}},
                             {QStringLiteral(".Mail.directory/.inbox.directory/.deep.directory/cur/"), {}},
                             {QStringLiteral(".Mail.directory/.inbox.directory/.deep.directory/cur/{mail3.file}.eml"), mail3},
                             {QStringLiteral("Mail/"), {}},
                             {QStringLiteral("Mail/inbox/"), {}},
                             {QStringLiteral("Mail/inbox/{note.file}.txt"), note}};

    QTest::newRow("plain, in ID order across collections")
        << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}")} << plainLines << QString() << plainFiles;
    // A dry run must print exactly the lines of the real one and still leave the destination
    // empty, hence the same text with no files.
    QTest::newRow("plain, dry run") << QStringList{QStringLiteral("dump"), QStringLiteral("-n"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
                                    << plainLines << QString() << Files();
    QTest::newRow("maildir") << QStringList{QStringLiteral("dump"), QStringLiteral("--maildir"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
                             << maildirLines << QString() << maildirFiles;
    // Uses the other spelling of both options: "-m" and "--dryrun" here, "--maildir" and "-n" in
    // the rows above.
    QTest::newRow("maildir, dry run")
        << QStringList{QStringLiteral("dump"), QStringLiteral("-m"), QStringLiteral("--dryrun"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
        << maildirLines << QString() << Files();
    // The directories mirror the path from the root, whichever collection is dumped.
    const QString deepLines = QStringLiteral(
        "mkdir       {dest}/Mail/inbox/deep\n"
        "{mail3:8} -> {dest}/Mail/inbox/deep/{mail3.file}.eml\n");
    const Files deepFiles{{QStringLiteral("Mail/"), {}},
                          {QStringLiteral("Mail/inbox/"), {}},
                          {QStringLiteral("Mail/inbox/deep/"), {}},
                          {QStringLiteral("Mail/inbox/deep/{mail3.file}.eml"), mail3}};
    QTest::newRow("a sub-collection by path")
        << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail/inbox/deep"), QStringLiteral("{dest}")} << deepLines << QString() << deepFiles;
    // The ID must give the same directories as the path does, so the dump has to work out the
    // collection's ancestors itself.
    QTest::newRow("a sub-collection by ID") << QStringList{QStringLiteral("dump"), QStringLiteral("{deep}"), QStringLiteral("{dest}")} << deepLines
                                            << QString() << deepFiles;
    // Covers four ways to a suffix: text/directory shares that of text/vcard, contact groups get
    // "group", and a type the database does not know gets neither suffix nor dot. The item without
    // payload causes a warning but no output line and no file, and the status stays 0.
    QTest::newRow("suffixes, and an item without payload")
        << QStringList{QStringLiteral("dump"), QStringLiteral("/Contacts"), QStringLiteral("{dest}")}
        << QStringLiteral("mkdir       {dest}/Contacts\n"
                          "{card:8} -> {dest}/Contacts/{card.file}.{vcard}\n"
                          "{dircard:8} -> {dest}/Contacts/{dircard.file}.{vcard}\n"
                          "{group:8} -> {dest}/Contacts/{group.file}.group\n"
                          "{unknown:8} -> {dest}/Contacts/{unknown.file}\n")
        << diagnostics({"?Item '{bare}' has no payload"})
        << Files{{QStringLiteral("Contacts/"), {}},
                 // Cards lose their carriage returns.
                 {QStringLiteral("Contacts/{card.file}.{vcard}"), QByteArray(card).replace("\r", "")},
                 {QStringLiteral("Contacts/{dircard.file}.{vcard}"), QByteArray(card).replace("\r", "")},
                 {QStringLiteral("Contacts/{group.file}.group"), group},
                 {QStringLiteral("Contacts/{unknown.file}"), unknownType}};
    // Uses "{big}" without a width and in place of a padded file name, since an ID of nine digits
    // has to appear in full in both places.
    QTest::newRow("an ID longer than eight digits")
        << QStringList{QStringLiteral("dump"), QStringLiteral("/Big"), QStringLiteral("{dest}")}
        << QStringLiteral("mkdir       {dest}/Big\n"
                          "{big} -> {dest}/Big/{big}.txt\n")
        << QString() << Files{{QStringLiteral("Big/"), {}}, {QStringLiteral("Big/{big}.txt"), bigPayload}};
}

void DumpCommandTest::layouts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(Files, files);

    // Comes before any fillIn, as it sets the "{dest}" that the arguments and the expected texts
    // refer to.
    const QString destination = freshDestination();
    const ClientRun run = m_harness->run(fillIn(arguments, m_values));
    // Standard error is compared first, so when the client fails unexpectedly the report shows its
    // message and not just a differing status or a missing file.
    QCOMPARE(run.errText(), fillIn(err, m_values));
    QCOMPARE(run.outText(), fillIn(out, m_values));
    QCOMPARE(run.status, 0);
    QCOMPARE(entriesBelow(destination), fillIn(files, m_values));
}

// The payloads are stored with CR LF and the results expected with LF alone, except for the mail.
// The rows differ in which lines of the card are rewritten, dropped or left as they are.
void DumpCommandTest::cards_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("payload");
    // With the placeholders "{id}" for the item's ID and "{Work}" and "{Family}" for the tags'.
    QTest::addColumn<QByteArray>("written");

    const QString vcard = QStringLiteral("text/vcard");
    // The UID line is renamed where it stands and the line with the item's ID follows it directly,
    // so the order of the other lines does not change.
    QTest::newRow("UID kept beside the item's ID")
        << vcard << QStringList() << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:abc-1\r\nFN:A\r\nEND:VCARD\r\n")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nX-CORVANE-UID:abc-1\nX-CORVANE-ITEM:{id}\nFN:A\nEND:VCARD\n");
    QTest::newRow("text/directory alike") << QStringLiteral("text/directory") << QStringList() << QByteArray("UID:x\r\n")
                                          << QByteArray("X-CORVANE-UID:x\nX-CORVANE-ITEM:{id}\n");
    // One of the older lines stands before the UID line and one after it, and both must go.
    // Whether to drop them therefore depends on the whole card, not only on the lines already
    // passed.
    QTest::newRow("older lines dropped with a UID")
        << vcard << QStringList() << QByteArray("X-CORVANE-UID:old\r\nUID:new\r\nX-CORVANE-ITEM:7\r\nFN:A\r\n")
        << QByteArray("X-CORVANE-UID:new\nX-CORVANE-ITEM:{id}\nFN:A\n");
    // Without a UID line no item ID is added and the old one stays. The payload also lacks a final
    // line break, and the dump must not add one.
    QTest::newRow("older lines kept without a UID") << vcard << QStringList() << QByteArray("BEGIN:VCARD\r\nX-CORVANE-ITEM:7\r\nFN:A\r\nEND:VCARD")
                                                    << QByteArray("BEGIN:VCARD\nX-CORVANE-ITEM:7\nFN:A\nEND:VCARD");
    // Entries of the list are treated one by one: the two URLs of existing tags turn into names,
    // while plain text and the URL of an unknown tag stay in their places.
    QTest::newRow("tag URLs become names")
        << vcard << QStringList()
        << QByteArray("FN:A\r\nCATEGORIES:corvane://?tag={Work},Plain,corvane://?tag=999999,corvane://?tag={Family}\r\n")
        << QByteArray("FN:A\nCATEGORIES:Work,Plain,corvane://?tag=999999,Family\n");
    QTest::newRow("categories without a known tag") << vcard << QStringList() << QByteArray("CATEGORIES:Plain,corvane://?tag=999999\r\nX-CORVANE-ITEM:7\r\n")
                                                    << QByteArray("CATEGORIES:Plain,corvane://?tag=999999\nX-CORVANE-ITEM:7\n");
    // The option affects the categories alone; the UID line is still rewritten.
    QTest::newRow("tag URLs kept with -a") << vcard << QStringList{QStringLiteral("-a")}
                                           << QByteArray("UID:u\r\nCATEGORIES:corvane://?tag={Work}\r\n")
                                           << QByteArray("X-CORVANE-UID:u\nX-CORVANE-ITEM:{id}\nCATEGORIES:corvane://?tag={Work}\n");
    QTest::newRow("tag URLs kept with --corvane-categories")
        << vcard << QStringList{QStringLiteral("--corvane-categories")} << QByteArray("CATEGORIES:corvane://?tag={Work}\r\n")
        << QByteArray("CATEGORIES:corvane://?tag={Work}\n");
    // Property names are matched with their case. As neither "uid:" nor "Uid:" counts as a UID
    // line, no item ID is added here.
    QTest::newRow("lower-case prefixes left alone")
        << vcard << QStringList() << QByteArray("uid:abc\r\ncategories:corvane://?tag={Work}\r\nx-corvane-item:7\r\nUid:x\r\n")
        << QByteArray("uid:abc\ncategories:corvane://?tag={Work}\nx-corvane-item:7\nUid:x\n");
    // 0xff and 0xfe never occur in UTF-8, and a lone 0xf6 is not valid either. A dump that decoded
    // the card to text and encoded it again would change these bytes.
    QTest::newRow("bytes that are not UTF-8 kept") << vcard << QStringList() << QByteArray("UID:\xff\xfe\r\nFN:J\xf6rg\r\n")
                                                   << QByteArray("X-CORVANE-UID:\xff\xfe\nX-CORVANE-ITEM:{id}\nFN:J\xf6rg\n");
    // The MIME type decides, not the content: these header lines look just like those of a card,
    // yet even their carriage returns must survive.
    QTest::newRow("a mail is not a card") << QStringLiteral("message/rfc822") << QStringList()
                                          << QByteArray("UID:abc\r\nCATEGORIES:corvane://?tag={Work}\r\n\r\nbody\r\n")
                                          << QByteArray("UID:abc\r\nCATEGORIES:corvane://?tag={Work}\r\n\r\nbody\r\n");
}

void DumpCommandTest::cards()
{
    QFETCH(QString, mimeType);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, written);

    // Each case dumps a collection of its own, holding only its card.
    const QString name = QStringLiteral("Cards %1").arg(++m_cards);
    const Corvane::Collection collection = StoreFixture::createCollection(name);
    // The payload is filled from m_values, which provides the tag IDs; the item's own ID exists
    // only once this call has returned.
    const Corvane::Item item = StoreFixture::createItem(collection, mimeType, withIds(payload, m_values));
    QVERIFY(item.isValid());
    // A copy, so the ID of this row's item does not stay behind in the map shared by all tests.
    QHash<QString, QString> values = m_values;
    values.insert(QStringLiteral("id"), QString::number(item.id()));

    const QString destination = freshDestination();
    // The collection's name contains a space but goes in as one argument, since no shell splits
    // the list.
    const ClientRun run = m_harness->run(QStringList{QStringLiteral("dump")} + options + QStringList{QLatin1Char('/') + name, destination});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
    // Looks only below the collection's directory, so just the card's file should be found. Its
    // name is not compared here, as layouts() covers the names.
    const Files files = entriesBelow(destination + QLatin1Char('/') + name);
    // Must precede first(), which may not be called on an empty map.
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first(), withIds(written, values));
}

// Status 1 is expected where the arguments or the chosen collection make a dump impossible, status
// 2 where a collection is not found or holds no items, or where writing fails.
void DumpCommandTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What the destination holds before the run, made by the case itself.
    QTest::addColumn<Files>("present");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");

    QTest::newRow("no collection") << QStringList{QStringLiteral("dump")} << Files() << QString()
                                   << diagnostics({"!No collection specified, see 'corvaneclient help dump'"}) << 1;
    QTest::newRow("no directory") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail")} << Files() << QString()
                                  << diagnostics({"!No destination directory specified, see 'corvaneclient help dump'"}) << 1;
    QTest::newRow("invalid collection") << QStringList{QStringLiteral("dump"), QStringLiteral("Mail"), QStringLiteral("{dest}")} << Files()
                                        << QString()
                                        << diagnostics({"!Invalid collection/item argument 'Mail', Unknown Corvane collection format 'Mail'"}) << 1;
    QTest::newRow("missing directory") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}/missing")} << Files()
                                       << QString() << diagnostics({"!Directory '{dest}/missing' not found or not a directory"}) << 1;
    QTest::newRow("a file as directory") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}/file")}
                                         << Files{{QStringLiteral("file"), "x"}} << QString()
                                         << diagnostics({"!Directory '{dest}/file' not found or not a directory"}) << 1;
    QTest::newRow("not empty") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
                               << Files{{QStringLiteral("file"), "x"}} << QString()
                               << diagnostics({"!Directory '{dest}' is not empty (use '-f' to force operation)"}) << 1;
    // Hidden entries count as well: a dump must not mix its files into a directory that merely
    // looks empty in a normal listing.
    QTest::newRow("only a hidden file") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
                                        << Files{{QStringLiteral(".hidden"), "x"}} << QString()
                                        << diagnostics({"!Directory '{dest}' is not empty (use '-f' to force operation)"}) << 1;
    // The trailing "/" in the name makes failures() create a directory here and not a file.
    QTest::newRow("only an empty hidden directory") << QStringList{QStringLiteral("dump"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
                                                    << Files{{QStringLiteral(".hidden/"), {}}} << QString()
                                                    << diagnostics({"!Directory '{dest}' is not empty (use '-f' to force operation)"}) << 1;
    QTest::newRow("a collection that cannot hold items")
        << QStringList{QStringLiteral("dump"), QStringLiteral("/Folders"), QStringLiteral("{dest}")} << Files() << QString()
        << diagnostics({"!Collection {Folders} (\"Folders\") cannot contain items"}) << 1;
    QTest::newRow("the root") << QStringList{QStringLiteral("dump"), QStringLiteral("/"), QStringLiteral("{dest}")} << Files() << QString()
                              << diagnostics({"!Collection 0 (root) cannot contain items"}) << 1;
    // Status 2, unlike the two rows before it: the collection is a proper choice and there is just
    // nothing to dump.
    QTest::newRow("a collection without items") << QStringList{QStringLiteral("dump"), QStringLiteral("/Empty"), QStringLiteral("{dest}")}
                                                << Files() << QString() << diagnostics({"!Collection {Empty} (\"Empty\") contains no items"}) << 2;
    QTest::newRow("unknown collection") << QStringList{QStringLiteral("dump"), QStringLiteral("/Nowhere"), QStringLiteral("{dest}")} << Files()
                                        << QString() << diagnostics({"!No collection with the path '/Nowhere'"}) << 2;

    // Forced into a destination whose entries stand in the way; the dump ends at the first
    // item it cannot write.
    const QString firstMail = QStringLiteral("{mail1:8} -> {dest}/Mail/inbox/{mail1.file}.eml\n");
    // The directory named is the one that cannot be made, with the system's reason.
    QTest::newRow("a directory cannot be made")
        << QStringList{QStringLiteral("dump"), QStringLiteral("-f"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
        << Files{{QStringLiteral("Mail"), "a file"}} << QStringLiteral("mkdir       {dest}/Mail/inbox\n")
        << diagnostics({"!Cannot create directory '{dest}/Mail': File exists"}) << 2;
    // The "mkdir" line is printed before the attempt and names the full target, while the error
    // names the ancestor that is in the way. Here that is "Mail", two levels above "deep".
    QTest::newRow("a directory two levels up cannot be made")
        << QStringList{QStringLiteral("dump"), QStringLiteral("-f"), QStringLiteral("/Mail/inbox/deep"), QStringLiteral("{dest}")}
        << Files{{QStringLiteral("Mail"), "a file"}} << QStringLiteral("mkdir       {dest}/Mail/inbox/deep\n")
        << diagnostics({"!Cannot create directory '{dest}/Mail': File exists"}) << 2;
    // The entry is a directory under the very name the first mail's file should get. Since
    // "Mail/inbox" then exists already, no "mkdir" line is expected, only that of the mail.
    QTest::newRow("a file cannot be opened")
        << QStringList{QStringLiteral("dump"), QStringLiteral("--force"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
        << Files{{QStringLiteral("Mail/inbox/{mail1.file}.eml/"), {}}} << firstMail
        << diagnostics({"!Cannot save file '{dest}/Mail/inbox/{mail1.file}.eml': Is a directory"}) << 2;
    // Each file is written beside its name first, under the name with ".partial" added.
    QTest::newRow("a file cannot be written beside its name")
        << QStringList{QStringLiteral("dump"), QStringLiteral("-f"), QStringLiteral("/Mail"), QStringLiteral("{dest}")}
        << Files{{QStringLiteral("Mail/inbox/{mail1.file}.eml.partial/"), {}}} << firstMail
        << diagnostics({"!Cannot save file '{dest}/Mail/inbox/{mail1.file}.eml': Is a directory"}) << 2;
}

void DumpCommandTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(Files, present);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);

    const QString destination = freshDestination();
    // A name ending in "/" is a directory; bytes starting with "->" make a symbolic link.
    for (auto entry = present.cbegin(); entry != present.cend(); ++entry) {
        const QString path = destination + QLatin1Char('/') + fillIn(entry.key(), m_values);
        // Makes the parents of each entry, so a row may list a deep path without its directories.
        QDir().mkpath(QFileInfo(path).path());
        if (entry.key().endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else if (entry.value().startsWith("->")) {
            QVERIFY(QFile::link(QString::fromUtf8(entry.value().mid(2)), path));
        } else {
            // The file is closed at the end of this block, so its bytes are on disk before the
            // client starts.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(entry.value()) == entry.value().size());
        }
    }

    const ClientRun run = m_harness->run(fillIn(arguments, m_values));
    QCOMPARE(run.errText(), fillIn(err, m_values));
    QCOMPARE(run.outText(), fillIn(out, m_values));
    QCOMPARE(run.status, status);
}

// A fatal error ends the dump in the shell too, which then goes on with the next line.
void DumpCommandTest::fatalErrorInTheShell()
{
    const QString destination = freshDestination();
    // The shell reads its commands from standard input: first a dump that must fail, then a
    // listing whose output shows that the session went on.
    const ClientRun run = m_harness->run({QStringLiteral("shell")}, (QLatin1String("dump /Folders ") + destination + QLatin1String("\nlist -c /Folders\n")).toUtf8());
    // The failed dump does not carry over to the status of the shell itself.
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errText(), fillIn(diagnostics({"!Collection {Folders} (\"Folders\") cannot contain items"}), m_values));
    // Only the listing of Folders prints its child Inner, so finding this line proves that the
    // second command ran.
    QVERIFY2(run.outText().contains(QLatin1String("  Inner\n")), qPrintable(run.outText()));
}

void DumpCommandTest::linksInDestination_data()
{
    QTest::addColumn<QStringList>("options");
    // Symbolic links put into the destination before the run, each to a path in a folder
    // beside it that holds the file "victim" (a name relative to that folder).
    QTest::addColumn<Files>("links");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");

    const QString file = QStringLiteral("Mail/inbox/deep/{mail3.file}.eml");
    // Only the directory's name is put in here; "{dest}" stays in the text until
    // linksInDestination() knows the destination.
    const auto refused = [](const char *directory) -> QString {
        return QStringLiteral("corvaneclient (error): Cannot create directory '{dest}/%1': a symbolic link is in its place, and a dump "
                              "never follows links in its destination\n")
            .arg(QLatin1String(directory));
    };
    // The target "." is the outside folder itself. A dump that followed this link would create
    // "inbox/deep" in there, and the comparison of that folder would show it.
    QTest::newRow("a directory of the tree") << QStringList() << Files{{QStringLiteral("Mail"), "."}} << refused("Mail") << 2;
    // The parents are real directories and only the last one is a link, so checking the first
    // level alone would not be enough.
    QTest::newRow("a directory further down") << QStringList() << Files{{QStringLiteral("Mail/inbox/deep"), "."}}
                                              << refused("Mail/inbox/deep") << 2;
    QTest::newRow("a maildir directory") << QStringList{QStringLiteral("-m")} << Files{{QStringLiteral(".Mail.directory"), "."}}
                                         << refused(".Mail.directory") << 2;
    // The link is replaced by the file, whatever it points to.
    QTest::newRow("a file's name") << QStringList() << Files{{file, "victim"}} << QString() << 0;
    QTest::newRow("a file's partial file") << QStringList() << Files{{file + QLatin1String(".partial"), "victim"}} << QString() << 0;
    // The outside folder has no file "new", so this link points to nothing. Opening it for writing
    // would create that file outside the destination, without any existing file being changed.
    QTest::newRow("a partial file to nothing yet") << QStringList() << Files{{file + QLatin1String(".partial"), "new"}} << QString() << 0;
}

// A dump forced into a destination never writes through a symbolic link that lies there:
// it replaces a link at a file's name, or refuses a link in place of a directory.
void DumpCommandTest::linksInDestination()
{
    QFETCH(QStringList, options);
    QFETCH(Files, links);
    QFETCH(QString, err);
    QFETCH(int, status);

    const QString destination = freshDestination();
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const Files victim{{QStringLiteral("victim"), "precious"}};
    // A known content, so that an overwritten or truncated file is noticed as well as an added or
    // removed one.
    QVERIFY(FileContents::write(outside.filePath(QStringLiteral("victim")), "precious"));
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        const QString path = destination + QLatin1Char('/') + fillIn(link.key(), m_values);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::link(outside.filePath(QString::fromUtf8(link.value())), path));
    }

    // The links make the destination non-empty, so without "-f" the dump would stop before it
    // reached them. Only "deep" is dumped, which holds a single mail and so leads to exactly one
    // file.
    const ClientRun run = m_harness->run(QStringList{QStringLiteral("dump"), QStringLiteral("-f")} + options
                                         + QStringList{QStringLiteral("/Mail/inbox/deep"), destination});
    QCOMPARE(run.errText(), fillIn(err, m_values));
    QCOMPARE(run.status, status);
    // Checked for refused and successful runs alike: the outside folder must still hold the one
    // file with its old bytes.
    QCOMPARE(entriesBelow(outside.path()), victim);
    // Where a link in place of a directory was refused, no file was written that could be looked
    // at.
    if (status == 0) {
        const QFileInfo written(destination + QLatin1Char('/') + fillIn(QStringLiteral("Mail/inbox/deep/{mail3.file}.eml"), m_values));
        // Reading the file would give the right bytes through a link too, so the link's absence is
        // checked separately.
        QVERIFY(!written.isSymLink());
        QCOMPARE(FileContents::read(written.filePath()), mail3);
        QVERIFY(!QFileInfo(written.filePath() + QLatin1String(".partial")).exists());
    }
}

// A name made of dots alone has each dot written as "%2E". Names with any other character keep
// their dots, a zero character becomes "%00" and a percent sign "%25".
void DumpCommandTest::unsafeNames_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("mimeType");
    // The file, relative to the folder that holds the destination "dest".
    QTest::addColumn<QString>("file");

    const QString text = QStringLiteral("text/plain");
    const QString mail = QStringLiteral("message/rfc822");
    // Taken as they are, the first would lead out of the destination and the next two would
    // put files in the wrong place.
    QTest::newRow("two dots") << QString() << QStringLiteral("..") << QStringList() << text << QStringLiteral("dest/%2E%2E/{file}.txt");
    QTest::newRow("two dots below another") << QStringLiteral("Outer") << QStringLiteral("..") << QStringList() << text
                                            << QStringLiteral("dest/Outer/%2E%2E/{file}.txt");
    QTest::newRow("one dot") << QStringLiteral("Outer") << QStringLiteral(".") << QStringList() << text << QStringLiteral("dest/Outer/%2E/{file}.txt");
    QTest::newRow("three dots") << QString() << QStringLiteral("...") << QStringList() << text << QStringLiteral("dest/%2E%2E%2E/{file}.txt");
    // The counterpart of the row above: dots at either end are harmless once there is another
    // character, so nothing is escaped.
    QTest::newRow("dots and more") << QString() << QStringLiteral("..x.") << QStringList() << text << QStringLiteral("dest/..x./{file}.txt");
    QTest::newRow("a zero character") << QString() << QStringLiteral("..") + QChar() << QStringList() << text << QStringLiteral("dest/..%00/{file}.txt");
    // "%" is escaped too, so that no name can pass for another's escaped form.
    QTest::newRow("a percent sign") << QString() << QStringLiteral("100%") << QStringList() << text << QStringLiteral("dest/100%25/{file}.txt");
    QTest::newRow("an escaped form") << QString() << QStringLiteral("%2E%2E") << QStringList() << text
                                     << QStringLiteral("dest/%252E%252E/{file}.txt");
    // The name is escaped in the same way inside the maildir form, before ".", and ".directory"
    // are put around it.
    QTest::newRow("maildir, two dots") << QString() << QStringLiteral("..") << QStringList{QStringLiteral("-m")} << mail
                                       << QStringLiteral("dest/.%2E%2E.directory/cur/{file}.eml");
    QTest::newRow("maildir, two dots below another") << QStringLiteral("Outer") << QStringLiteral("..") << QStringList{QStringLiteral("-m")} << mail
                                                     << QStringLiteral("dest/.Outer.directory/.%2E%2E.directory/cur/{file}.eml");
}

void DumpCommandTest::unsafeNames()
{
    QFETCH(QString, parent);
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(QString, mimeType);
    QFETCH(QString, file);

    // A store of its own, as the names would clash between the cases.
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    // Rows without a parent put the collection directly below the root.
    const Corvane::Collection top = parent.isEmpty() ? Corvane::Collection::root() : StoreFixture::createCollection(parent);
    // QChar() is the character U+0000, so this matches just the row whose name contains it. There
    // the refusal is what gets tested, and the skip afterwards leaves out the dump, for which no
    // collection exists.
    if (TestStore::onPostgreSql() && name.contains(QChar())) {
        // PostgreSQL holds no zero character in a text: the name is refused, not cut short.
        Corvane::Collection refused;
        refused.setName(name);
        refused.setParentCollection(top);
        auto *job = new Corvane::CollectionCreateJob(refused);
        QVERIFY(!job->exec());
        QCOMPARE(job->errorString(), QStringLiteral("The store cannot run a statement: a text holds the zero character (U+0000), which PostgreSQL cannot store"));
        QSKIP("A PostgreSQL store cannot hold the name");
    }
    const Corvane::Collection collection = StoreFixture::createCollection(name, top);
    QVERIFY(collection.isValid());
    const Corvane::Item item = StoreFixture::createItem(collection, mimeType, "content");
    QVERIFY(item.isValid());

    QTemporaryDir folder;
    // The destination is a directory inside the temporary folder, so a dump that climbed out of it
    // by ".." would still land where the last comparison looks.
    QVERIFY(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("dest")));
    // The collection is given by its ID, so the test does not depend on how a path argument would
    // treat such a name.
    const ClientRun run =
        harness.run(QStringList{QStringLiteral("dump")} + options + QStringList{QString::number(collection.id()), folder.filePath(QStringLiteral("dest"))});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);

    // Every directory on the way, and nothing else anywhere in the folder.
    const QString filled = QString(file).replace(QLatin1String("{file}"), QStringLiteral("%1").arg(item.id(), 8, 10, QLatin1Char('0')));
    Files expected{{filled, "content"}};
    // Adds every directory that leads to the file, with its trailing "/" as entriesBelow writes
    // it: "dest/%2E%2E/00000005.txt" adds "dest/" and "dest/%2E%2E/". Each search starts one past
    // the last slash, or it would find the same one forever.
    for (qsizetype slash = filled.indexOf(QLatin1Char('/')); slash >= 0; slash = filled.indexOf(QLatin1Char('/'), slash + 1)) {
        expected.insert(filled.left(slash + 1), QByteArray());
    }
    QCOMPARE(entriesBelow(folder.path()), expected);
}

// Names longer than a file system takes keep their beginning and stay apart.
void DumpCommandTest::longNames()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection parent = StoreFixture::createCollection(QStringLiteral("Long"));
    // File systems commonly allow 255 bytes for a name. The 300 letters exceed that in any
    // encoding, while the 200 umlauts do so only as UTF-8, where they take 400 bytes; a limit
    // counted in characters would let them through.
    const QString ascii = QString(300, QLatin1Char('x'));
    const QString umlauts = QString(200, QChar(0xfc));
    // Emoji take two UTF-16 units each, which must not be cut apart.
    QString emoji;
    for (int count = 0; count < 100; ++count) {
        emoji += QString::fromUtf8("\xf0\x9f\x98\x80");
    }
    // The first two names differ only in their last character, far beyond any cut, so their
    // shortened beginnings are the same and just the added digits can tell them apart. The fourth
    // also needs its percent sign escaped.
    const QStringList names{ascii + QLatin1Char('1'), ascii + QLatin1Char('2'), umlauts, QLatin1Char('%') + umlauts, emoji};
    for (const QString &name : names) {
        const Corvane::Collection collection = StoreFixture::createCollection(name, parent);
        // The payload is the collection's full name, which lets the check below tell which name a
        // shortened directory stands for.
        QVERIFY(StoreFixture::createItem(collection, QStringLiteral("text/plain"), name.toUtf8()).isValid());
    }

    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    const ClientRun run = harness.run({QStringLiteral("dump"), QStringLiteral("/Long"), destination.path()});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);

    const QStringList directories = QDir(destination.filePath(QStringLiteral("Long"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Had two names been shortened to the same one, their items would share a directory and there
    // would be fewer than five.
    QCOMPARE(directories.size(), names.size());
    // A "%" of the name itself is always followed by "25" once escaped, so "%~" can only come from
    // the shortening.
    static const QRegularExpression shortened(QStringLiteral("^(.+)%~[0-9a-f]{16}$"));
    for (const QString &directory : directories) {
        const QRegularExpressionMatch match = shortened.match(directory);
        QVERIFY2(match.hasMatch(), qPrintable(directory));
        // The size is measured in UTF-8 bytes. "%~" and sixteen digits take 18 of the 244, leaving
        // at most 226 for the name; 56 whole emoji of four bytes each fill 224 of them. The lower
        // bound makes sure that no more is cut off than needed.
        QVERIFY2(directory.toUtf8().size() <= 244 && directory.toUtf8().size() > 220, qPrintable(directory));
        const QStringList files = QDir(destination.filePath(QStringLiteral("Long/") + directory)).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(destination.filePath(QStringLiteral("Long/") + directory + QLatin1Char('/') + files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The beginning of the name, as escaped.
        const QString name = QString::fromUtf8(file.readAll()).replace(QLatin1Char('%'), QLatin1String("%25"));
        // Also catches a cut inside a character: the broken piece would not match the beginning of
        // the real name.
        QVERIFY2(name.startsWith(match.captured(1)), qPrintable(directory));
    }
}

// Another program shuttles items between the first and the last collection of the tree
// while it is dumped again and again: every item lands in exactly one file, every time.
void DumpCommandTest::oneSnapshotWhileItemsMove()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection top = StoreFixture::createCollection(QStringLiteral("Top"));
    const Corvane::Collection first = StoreFixture::createCollection(QStringLiteral("First"), top);
    QList<Corvane::Item::Id> expected = fillWithCopies(first, 256, "moving\n");
    // The fillers lie between the two ends of the shuttle, so a dump has other collections to get
    // through meanwhile. If it read them one after another without a common snapshot, an item
    // moved from First to Last could be dumped twice, and one moved back not at all.
    for (int filler = 0; filler < 4; ++filler) {
        expected += fillWithCopies(StoreFixture::createCollection(QStringLiteral("Filler %1").arg(filler), top), 128, "staying\n");
    }
    QCOMPARE(expected.size(), 256 + 4 * 128);
    // Sorted, as the files are found in whatever order the directories are walked and both lists
    // have to be comparable.
    std::sort(expected.begin(), expected.end());
    const Corvane::Collection last = StoreFixture::createCollection(QStringLiteral("Last"), top);
    QVERIFY(last.isValid());

    QProcess mover;
    mover.start(builtPath(STOREWRITER), {QStringLiteral("shuttle"), QString::number(first.id()), QString::number(last.id()), QStringLiteral("3000")});
    QVERIFY(mover.waitForStarted());
    int dumps = 0;
    // The process's state is only looked at while waiting for it.
    while (!mover.waitForFinished(1)) {
        QTemporaryDir destination;
        QVERIFY(destination.isValid());
        const ClientRun run = harness.run({QStringLiteral("dump"), QStringLiteral("/Top"), destination.path()});
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.status, 0);
        QList<Corvane::Item::Id> dumped;
        QDirIterator files(destination.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // The file's base name is the padded ID, and reading it as a number drops the zeros:
            // "00000042.txt" gives 42.
            dumped.append(QFileInfo(files.next()).completeBaseName().toLongLong());
        }
        std::sort(dumped.begin(), dumped.end());
        // Comparing whole lists finds both kinds of error: an item written to two directories
        // appears twice, and a missed one leaves a gap. Which of the two collections a moving item
        // was found in does not matter.
        QCOMPARE(dumped, expected);
        ++dumps;
    }
    const QByteArray output = mover.readAllStandardOutput() + mover.readAllStandardError();
    // The mover reports "moves " and a count. The number after those six characters must be
    // positive, since dumps of items that never moved would prove nothing.
    QVERIFY2(mover.exitCode() == 0 && output.startsWith("moves ") && output.mid(6).trimmed().toInt() > 0, output.constData());
    // For the same reason at least one dump must have finished before the mover was seen to end.
    QVERIFY(dumps > 0);
}

// The test needs an event loop but no windows, so this main creates a QCoreApplication.
QTEST_GUILESS_MAIN(DumpCommandTest)
#include "tst_dumpcommand.moc"
