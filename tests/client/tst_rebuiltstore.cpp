// A rebuilt store end to end: the tree is exported, the store file removed and the tree
// imported into a fresh store, which gives every collection a new ID. Before the rebuild the
// folders, attributes and tags are backed up; afterwards `folders --check` finds the changed
// IDs and writes corrected copies of the PIM applications' configuration files,
// `folders --restore` puts them in place (stopping the server), and the attributes and the
// tags come back. Each test function is one step of the same scenario, in order.
//
// The fresh store hands out IDs from 11 on, where the old one had started at 10, so every
// new ID is the old ID of another folder: a rewriting that maps an ID more than once, or
// renames a group onto one still to be renamed, shows here.

#include "builtpath.h"
#include "clientharness.h"
#include "expectedtext.h"
#include "sampletree.h"
#include "storefixture.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <servermanager.h>
#include <storage/store.h>
#include <tagjobs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The client prints this line first in all three `folders` runs here, --backup, --check and
// --restore, so a change of its patterns is followed up in this one place. Its 5 counts file names
// the client has patterns for; the scenario writes only 4 such files, and the restore accordingly
// reports updating 4.
const QString patternsLine = QStringLiteral("corvaneclient (info): Defined 11 change data patterns for 5 config file names\n");

// A file that cannot be opened gives the text "(missing)" and not an empty array, so a comparison
// fails with a telling value and a missing file is not taken for an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Creates the folder first, since opening a file for writing does not create its parents. The
// checks run left to right and stop at the first that fails; a short write counts as a failure
// too. Leaving the function closes the file, so a client started afterwards reads the full
// content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Comparing lists of lines makes a failed QCOMPARE name the first line that differs, where one
// long text would show only its beginning. A final newline yields an empty last element, which is
// why expected lists for whole files end with an empty QString().
QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// A configuration file of another PIM application as it is before the rebuild, and as it
// must be once restored: only the IDs the applications keep there differ. The groups are in
// ascending order and separated by empty lines, as the configuration framework writes them;
// the files are listed in the order the client goes through them.
struct ConfigFile {
    // Relative to the configuration home; the corrected copy that --check writes has the same name
    // with "_corvaneclient_new" appended.
    QString name;
    // Written by originalStore() and expected unchanged until restoreFolders(). Some numbers in it
    // look like folder IDs and are none to be rewritten: uoid=12, LastFolder=12 and 13abc stay as
    // they are, though 12 and 13 are old folder IDs.
    QByteArray before;
    // Compared twice: with the copy that --check writes, and with the file itself once --restore
    // has run. Each ID moves up by exactly one: 12,13,99 becomes 13,14,99. Mapping the result
    // again would give 14,15,99, and replacing 12 first and then every 13 would give 14,14,99.
    QByteArray after;
};

// Old IDs: /Mail 10, /Mail/drafts 11, /Mail/inbox 12, /Mail/inbox/lists 13, /Mail/sent 14.
// New IDs: each one more. 99 is no folder of either store.
const QList<ConfigFile> configFiles{
    {QStringLiteral("corvane_mailfilter_agentrc"),
     "[Filter #0]\naction-args-0=12\naction-args-1=13abc\naction-name-0=transfer\naction-name-1=set identity\nname=Lists\n\n"
     "[Filter #1]\naction-args-0=10\naction-name-0=copy\nname=Everything\n\n"
     "[General]\nfilters=2\n",
     "[Filter #0]\naction-args-0=13\naction-args-1=13abc\naction-name-0=transfer\naction-name-1=set identity\nname=Lists\n\n"
     "[Filter #1]\naction-args-0=11\naction-name-0=copy\nname=Everything\n\n"
     "[General]\nfilters=2\n"},
    {QStringLiteral("corvane_pop3_resource_0rc"),
     "[General]\nhost=pop.example.org\nport=110\ntargetCollection=12\n",
     "[General]\nhost=pop.example.org\nport=110\ntargetCollection=13\n"},
    {QStringLiteral("ventorals"),
     "[Identity #0]\nDrafts=11\nEmail Address=me@example.org\nFcc=14\nIdentity Name=Work\nTemplates=11\nuoid=12\n\n"
     "[Identity #1]\nDrafts=11\nFcc=99\nIdentity Name=Home\nTemplates=\nuoid=13\n",
     "[Identity #0]\nDrafts=12\nEmail Address=me@example.org\nFcc=15\nIdentity Name=Work\nTemplates=12\nuoid=12\n\n"
     "[Identity #1]\nDrafts=12\nFcc=99\nIdentity Name=Home\nTemplates=\nuoid=13\n"},
    {QStringLiteral("vmail2rc"),
     "[Composer]\nprevious-fcc=14\n\n"
     "[FavoriteCollections]\nFavoriteCollectionIds=12,13,99\n\n"
     "[FavoriteCollectionsOrder]\n0=c12,c99\n\n"
     "[Folder-11]\nSortOrder=date\n\n"
     "[Folder-12]\nMailingListEnabled=true\nUseDefaultIdentity=false\n\n"
     "[Folder-13]\nIdentity=1\n\n"
     "[General]\nLastFolder=12\n\n"
     "[Search]\nLastSearchCollectionId=13\n",
     "[Composer]\nprevious-fcc=15\n\n"
     "[FavoriteCollections]\nFavoriteCollectionIds=13,14,99\n\n"
     "[FavoriteCollectionsOrder]\n0=c13,c99\n\n"
     "[Folder-12]\nSortOrder=date\n\n"
     "[Folder-13]\nMailingListEnabled=true\nUseDefaultIdentity=false\n\n"
     "[Folder-14]\nIdentity=1\n\n"
     "[General]\nLastFolder=12\n\n"
     "[Search]\nLastSearchCollectionId=14\n"},
};

// What taggedMails() must return both before and after the rebuild. The slash before "Subject"
// belongs to the collection's path, which a snapshot ends with one. The order is that of a plain
// sort, in which the capital S of "Subject" comes before the l of "lists".
const QStringList taggedMailsBefore{QStringLiteral("/Mail/inbox/Subject: one important todo"),
                                    QStringLiteral("/Mail/inbox/Subject: two todo"),
                                    QStringLiteral("/Mail/inbox/lists/Subject: three important")};

// The names of the configuration files, in that order.
QStringList configFileNames()
{
    // Keeps the order of `configFiles`, which restoreFolders() relies on twice: for the sequence
    // of the client's messages and for the sorted directory listing.
    QStringList names;
    for (const ConfigFile &file : configFiles) {
        names.append(file.name);
    }
    return names;
}

using StoreFixture::fetchCollection;
using StoreFixture::setAttributes;
using StoreFixture::storedAttributes;

// Returns the tag as the job reports it after creation, with the ID the store gave it, so that it
// can be attached to items. A failure is recorded through qFail() because QVERIFY returns without
// a value, which a function with a result cannot do; the caller goes on, and the test is marked as
// failed.
Corvane::Tag createTag(const QString &name)
{
    auto *job = new Corvane::TagCreateJob(Corvane::Tag(name));
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("creating a tag: ") + job->errorString()), __FILE__, __LINE__);
    }
    return job->tag();
}

// The tags must exist in the store already, as those returned by createTag() do, and `collection`
// is an ID of the current store. As in createTag(), a failure marks the test as failed without
// ending the calling function.
void createTaggedItem(qint64 collection, const QByteArray &payload, const Corvane::TagList &tags)
{
    Corvane::Item item(QStringLiteral("message/rfc822"));
    // The payload is given as raw message text with CRLF line ends; taggedMails() later cuts the
    // subject line at the first carriage return.
    item.setPayloadFromData(payload);
    item.setFlags({"\\SEEN"});
    item.setTags(tags);
    auto *job = new Corvane::ItemCreateJob(item, Corvane::Collection(collection));
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("creating an item: ") + job->errorString()), __FILE__, __LINE__);
    }
}

using StoreFixture::storedTags;

// Returns the mails below /Mail as their collection's path and subject line, each followed by
// the names of its tags.
QStringList taggedMails(const QMap<QString, qint64> &collections)
{
    // Identifies a mail by path, subject and tags and leaves out all IDs, since these change with
    // the rebuild; that makes the lists from the old and the new store directly comparable.
    QStringList mails;
    for (auto collection = collections.cbegin(); collection != collections.cend(); ++collection) {
        auto *job = new Corvane::ItemFetchJob(Corvane::Collection(collection.value()));
        // The subject is read from the payload and the names from the tags, so both have to be
        // asked for explicitly.
        job->fetchScope().fetchFullPayload();
        job->fetchScope().setFetchTags(true);
        if (!job->exec()) {
            QTest::qFail(qPrintable(QLatin1String("listing items: ") + job->errorString()), __FILE__, __LINE__);
            // An empty list cannot equal the expected mails, so the caller's comparison fails as
            // well.
            return {};
        }
        for (const Corvane::Item &item : job->items()) {
            QString mail = collection.key() + QString::fromUtf8(item.payloadData().split('\r').constFirst());
            for (const Corvane::Tag &tag : item.tags()) {
                mail += QLatin1Char(' ') + tag.name();
            }
            mails.append(mail);
        }
    }
    // Items arrive per collection in an order that may follow their IDs, which the import hands
    // out anew.
    mails.sort();
    return mails;
}

// Returns the collections by path, with their IDs.
QMap<QString, qint64> collectionIds(const StoreSnapshot &snapshot)
{
    // Turns the snapshot's map from ID to path around. Paths must be unique for this: two
    // collections with the same path would leave a single entry. The keys keep the snapshot's
    // trailing slash, as in "/Mail/inbox/".
    QMap<QString, qint64> ids;
    for (auto entry = snapshot.collections.cbegin(); entry != snapshot.collections.cend(); ++entry) {
        ids.insert(entry.value(), entry.key());
    }
    return ids;
}

}

// Qt Test runs the private slots in the order of their declaration, so the declarations below are
// the scenario's order: moving one changes what the following steps find. What passes from step to
// step is the store, the files in the harness's data and configuration homes, and the members at
// the end.
class RebuiltStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void originalStore();
    void backUp();
    void rebuild();
    void checkFolders();
    void restoreFolders();
    void restoreAttributes();
    void restoreTags();

private:
    ClientRun client(const QStringList &arguments) const;
    QString savedFile(const QString &name) const;
    QString config(const QString &name) const;
    QString fill(const QString &text) const;

    // One harness serves all steps, so its data and configuration homes stay the same when the
    // store is replaced: the backups made from the old store are still there for the fresh one.
    std::unique_ptr<ClientHarness> m_harness;
    // Holds the exchange file, outside the harness's own folders, so that removing the store
    // cannot touch it. The directory goes away with the test object.
    QTemporaryDir m_files;
    // The folders that stand for {data} and {config} in expected messages; they are known only
    // once the harness exists.
    QHash<QString, QString> m_values;
    // Taken at the end of originalStore() and compared in rebuild(), when the store it describes
    // is gone.
    StoreSnapshot m_original;
    // Once true it stays true for the rest of the run, and init() then skips each remaining step.
    bool m_stepFailed = false;
};

// A failure here makes Qt Test leave out all the steps, so they can use m_harness without checking
// it.
void RebuiltStoreTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    // Lets the fixture and the jobs in this process work on the same store as the client
    // processes: what originalStore() creates here is what `folders --backup` finds. rebuild() has
    // to call it again after removing the store.
    m_harness->useStoreInThisProcess();
    m_values = {{QStringLiteral("data"), m_harness->dataHome()}, {QStringLiteral("config"), m_harness->configHome()}};
}

// The steps build on each other: after one fails, the rest say nothing of their own.
void RebuiltStoreTest::init()
{
    if (m_stepFailed) {
        QSKIP("an earlier step of the scenario failed");
    }
}

// currentTestFailed() speaks only of the step that just ran. The || keeps an earlier failure,
// which a later step that is skipped, and so not failed, would otherwise clear.
void RebuiltStoreTest::cleanup()
{
    m_stepFailed = m_stepFailed || QTest::currentTestFailed();
}

ClientRun RebuiltStoreTest::client(const QStringList &arguments) const
{
    return m_harness->run(arguments);
}

// Where the client keeps its backups and lists; expected messages write the same place as
// {data}/corvaneclient/.
QString RebuiltStoreTest::savedFile(const QString &name) const
{
    return m_harness->dataHome() + QStringLiteral("/corvaneclient/") + name;
}

QString RebuiltStoreTest::config(const QString &name) const
{
    return m_harness->configHome() + QLatin1Char('/') + name;
}

// Turns a text such as '{data}/corvaneclient/savedtags.dat' into the path the client prints in
// this run, since the harness's folders are not known when the test is written.
QString RebuiltStoreTest::fill(const QString &text) const
{
    return ExpectedText::fillIn(text, m_values);
}

//   /Mail                  attributes colour and label
//   /Mail/drafts
//   /Mail/inbox            attributes label and icon; two mails with tags
//   /Mail/inbox/lists      one mail with a tag
//   /Mail/sent
// and the tags important (1) and todo (3); tag 2 was deleted, so the tag IDs have a gap.
void RebuiltStoreTest::originalStore()
{
    // Collection IDs are then handed out in the order of creation, 10 to 14. Tags are not
    // affected: theirs start at 1.
    StoreFixture::continueIdsFrom(10);
    // Parents have to come before their children, since the loop looks up the parent's ID by path
    // among those already created. An entry for "lists" ahead of "inbox" would find no ID for
    // /Mail/inbox.
    const QList<std::pair<QString, QString>> tree{{QStringLiteral("Mail"), QString()},
                                                  {QStringLiteral("drafts"), QStringLiteral("/Mail")},
                                                  {QStringLiteral("inbox"), QStringLiteral("/Mail")},
                                                  {QStringLiteral("lists"), QStringLiteral("/Mail/inbox")},
                                                  {QStringLiteral("sent"), QStringLiteral("/Mail")}};
    QMap<QString, qint64> ids;
    for (const auto &[name, parent] : tree) {
        const Corvane::Collection created =
            StoreFixture::createCollection(name, parent.isEmpty() ? Corvane::Collection::root() : Corvane::Collection(ids.value(parent)));
        // Builds the path that later entries name as their parent: an empty parent and "Mail" give
        // "/Mail", and "/Mail/inbox" with "lists" gives "/Mail/inbox/lists".
        ids.insert(parent + QLatin1Char('/') + name, created.id());
    }
    // The rest of the scenario writes these IDs as plain numbers, in the calls below and in the
    // configuration files, so a store that numbers differently has to fail here and not in some
    // later step.
    QCOMPARE(ids,
             (QMap<QString, qint64>{{QStringLiteral("/Mail"), 10},
                                    {QStringLiteral("/Mail/drafts"), 11},
                                    {QStringLiteral("/Mail/inbox"), 12},
                                    {QStringLiteral("/Mail/inbox/lists"), 13},
                                    {QStringLiteral("/Mail/sent"), 14}}));

    // The values are chosen to need care when saved and printed: parentheses and blanks, quotation
    // marks, and bytes that are not printable text. restoreAttributes() checks that they come back
    // byte for byte.
    setAttributes(10, {{"colour", "red"}, {"label", "Post (all)"}});
    setAttributes(12, {{"label", "In \"box\""}, {"icon", "\x01\x02"}});

    const Corvane::Tag important = createTag(QStringLiteral("important"));
    const Corvane::Tag later = createTag(QStringLiteral("later"));
    const Corvane::Tag todo = createTag(QStringLiteral("todo"));
    auto *deleteLater = new Corvane::TagDeleteJob(later);
    QVERIFY2(deleteLater->exec(), qPrintable(deleteLater->errorString()));
    QCOMPARE(storedTags(), QStringList({QStringLiteral("1 important"), QStringLiteral("3 todo")}));

    createTaggedItem(12, "Subject: one\r\n\r\nfirst\r\n", {important, todo});
    createTaggedItem(12, "Subject: two\r\n\r\nsecond\r\n", {todo});
    createTaggedItem(13, "Subject: three\r\n\r\nthird\r\n", {important});
    // Has to follow the last item, since rebuild() compares the imported mails with all that this
    // snapshot holds.
    m_original = StoreSnapshot::take();
    // Shows that the expectation holds for the old store too, so the same comparison after the
    // import proves that nothing was lost.
    QCOMPARE(taggedMails(collectionIds(m_original)), taggedMailsBefore);

    for (const ConfigFile &file : configFiles) {
        QVERIFY(writeFile(config(file.name), file.before));
    }
}

// The backups must be made before rebuild(): they record the old IDs, and once the store is gone
// no other place tells which path had which ID.
void RebuiltStoreTest::backUp()
{
    const ClientRun folders = client({QStringLiteral("folders"), QStringLiteral("--backup")});
    QCOMPARE(folders.errText(),
             fill(patternsLine
                  + QStringLiteral("corvaneclient (info): Found 5 current Corvane collections\n"
                                   "** Saving folder paths to '{data}/corvaneclient/savedfolders.dat'\n"
                                   "corvaneclient (info): Saved 5 collection folder paths\n")));
    QCOMPARE(folders.status, 0);
    // The saved paths have no trailing slash, unlike those of a snapshot. These lines are the old
    // side of the comparison that --check makes, so 12 for /Mail/inbox here is what later becomes
    // "changed ID from 12 to 13".
    QCOMPARE(lines(readFile(savedFile(QStringLiteral("savedfolders.dat")))),
             QStringList({QStringLiteral("# corvaneclient saved list, format 2: names percent-encoded"),
                          QStringLiteral("10               /Mail"),
                          QStringLiteral("11               /Mail/drafts"),
                          QStringLiteral("12               /Mail/inbox"),
                          QStringLiteral("13               /Mail/inbox/lists"),
                          QStringLiteral("14               /Mail/sent"),
                          QString()}));

    // All 5 collections are looked at, but only /Mail and /Mail/inbox have attributes to save.
    const ClientRun attributes = client({QStringLiteral("attributes"), QStringLiteral("--backup")});
    QCOMPARE(attributes.errText(),
             fill(QStringLiteral("corvaneclient (info): Found 5 current Corvane collections\n"
                                 "** Saving collection attributes to '{data}/corvaneclient/savedattributes.dat'\n"
                                 "corvaneclient (success): Saved attributes for 2 collections\n")));
    QCOMPARE(attributes.status, 0);

    const ClientRun tags = client({QStringLiteral("tags"), QStringLiteral("--backup")});
    QCOMPARE(tags.errText(),
             fill(QStringLiteral("corvaneclient (info): Found 2 current Corvane tags\n"
                                 "corvaneclient (success): Saved tags to '{data}/corvaneclient/savedtags.dat'\n")));
    QCOMPARE(tags.status, 0);
}

// Export, remove the store, import into a fresh one whose IDs run on from 11.
void RebuiltStoreTest::rebuild()
{
    const QString exchangeFile = m_files.filePath(QStringLiteral("mail.xml"));
    const ClientRun exported = client({QStringLiteral("export"), QStringLiteral("/Mail"), exchangeFile});
    QCOMPARE(exported.errText(), QString());
    QCOMPARE(exported.status, 0);

    // Comes after the export, which needs the old store, and before the fixture attaches to a new
    // one.
    QVERIFY(m_harness->removeStore());

    m_harness->useStoreInThisProcess();
    // Starting one higher while the collections are created in the same sequence shifts every ID
    // by exactly one, which gives the overlap: 12 was /Mail/inbox and is now /Mail/drafts.
    StoreFixture::continueIdsFrom(11);
    // The fresh store has no tags, so those found after the import can only have come from the
    // exchange file.
    QCOMPARE(storedTags(), QStringList());
    const ClientRun imported = client({QStringLiteral("import"), QStringLiteral("/"), exchangeFile});
    QCOMPARE(imported.status, 0);
    // Other output on the error channel is allowed, but no line of the client's own kind, such as
    // "corvaneclient (notice): ...". The whole text is shown on failure.
    QVERIFY2(!imported.errText().contains(QLatin1String("corvaneclient (")), qPrintable(imported.errText()));

    const StoreSnapshot rebuilt = StoreSnapshot::take();
    // Confirms the shift by one on which the `after` texts and the messages of the later steps are
    // built.
    QCOMPARE(collectionIds(rebuilt),
             (QMap<QString, qint64>{{QStringLiteral("/Mail/"), 11},
                                    {QStringLiteral("/Mail/drafts/"), 12},
                                    {QStringLiteral("/Mail/inbox/"), 13},
                                    {QStringLiteral("/Mail/inbox/lists/"), 14},
                                    {QStringLiteral("/Mail/sent/"), 15}}));
    // The same mails, under other IDs; the import creates them collection by collection in
    // the order of the collections' remote IDs, which the store chooses, so their IDs say
    // nothing of their order.
    QStringList mails = rebuilt.items.values();
    // Only the values are compared, sorted, because the keys are item IDs. QStringList keeps
    // duplicates, so a mail that was imported twice or is missing shows as well.
    QStringList originalMails = m_original.items.values();
    mails.sort();
    originalMails.sort();
    QCOMPARE(mails, originalMails);
    // The file carries the mails' tags: the import puts each back under the ID it had, which
    // the new store has not handed out yet.
    QCOMPARE(storedTags(), QStringList({QStringLiteral("1 important"), QStringLiteral("3 todo")}));
    QCOMPARE(taggedMails(collectionIds(rebuilt)), taggedMailsBefore);
}

// --check only prepares: it writes the list of current folders and the corrected copies, and
// leaves the configuration files alone until the restore.
void RebuiltStoreTest::checkFolders()
{
    const QString renamed = QStringLiteral("corvaneclient (notice): Group \"%1\" for folder \"%2\" renamed to \"%3\"\n");
    // One message per ID replaced, not per line: FavoriteCollectionIds=12,13,99 gives two, for
    // /Mail/inbox and /Mail/inbox/lists, and none for 99, which is no known folder. An empty
    // value, such as Templates in Identity #1, gives none either.
    const QString updated = QStringLiteral("corvaneclient (notice): Updated \"%1\" in group \"%2\" for folder \"%3\" to %4\n");
    const ClientRun run = client({QStringLiteral("folders"), QStringLiteral("--check")});
    // The order of the messages is part of what is tested. Group renames come before the values of
    // the same file, and values are not reported in file order: for 'ventorals' Templates precedes
    // Fcc and Drafts, and Drafts is done for both identities in turn. The count of changed values
    // runs on over the files, 2, 3, 7 and 12, from 2, 1, 4 and 5 changes, while the count of
    // groups is 0 until the last file adds its 3.
    QCOMPARE(lines(run.err),
             lines(fill(patternsLine
                        + QStringLiteral("** Reading saved folder paths from '{data}/corvaneclient/savedfolders.dat'\n"
                                         "corvaneclient (info): Read 5 saved collection paths\n"
                                         "corvaneclient (info): Found 5 current Corvane collections\n"
                                         "** Saving folder paths to '{data}/corvaneclient/currentfolders.dat'\n"
                                         "corvaneclient (info): Saved 5 collection folder paths\n"
                                         "corvaneclient (notice): Folder \"/Mail\" changed ID from 10 to 11\n"
                                         "corvaneclient (notice): Folder \"/Mail/drafts\" changed ID from 11 to 12\n"
                                         "corvaneclient (notice): Folder \"/Mail/inbox\" changed ID from 12 to 13\n"
                                         "corvaneclient (notice): Folder \"/Mail/inbox/lists\" changed ID from 13 to 14\n"
                                         "corvaneclient (notice): Folder \"/Mail/sent\" changed ID from 14 to 15\n"
                                         "corvaneclient (notice): 5 folder IDs have changed\n"
                                         "\n** Processing config file 'corvane_mailfilter_agentrc'...\n"
                                         "corvaneclient (info): 0 groups were renamed\n")
                        + updated.arg(QStringLiteral("action-args-0"), QStringLiteral("Filter #0"), QStringLiteral("/Mail/inbox"), QStringLiteral("13"))
                        + updated.arg(QStringLiteral("action-args-0"), QStringLiteral("Filter #1"), QStringLiteral("/Mail"), QStringLiteral("11"))
                        + QStringLiteral("corvaneclient (info): 2 settings values were changed\n"
                                         "\n** Processing config file 'corvane_pop3_resource_0rc'...\n"
                                         "corvaneclient (info): 0 groups were renamed\n")
                        + updated.arg(QStringLiteral("targetCollection"), QStringLiteral("General"), QStringLiteral("/Mail/inbox"), QStringLiteral("13"))
                        + QStringLiteral("corvaneclient (info): 3 settings values were changed\n"
                                         "\n** Processing config file 'ventorals'...\n"
                                         "corvaneclient (info): 0 groups were renamed\n")
                        + updated.arg(QStringLiteral("Templates"), QStringLiteral("Identity #0"), QStringLiteral("/Mail/drafts"), QStringLiteral("12"))
                        + updated.arg(QStringLiteral("Fcc"), QStringLiteral("Identity #0"), QStringLiteral("/Mail/sent"), QStringLiteral("15"))
                        + updated.arg(QStringLiteral("Drafts"), QStringLiteral("Identity #0"), QStringLiteral("/Mail/drafts"), QStringLiteral("12"))
                        + updated.arg(QStringLiteral("Drafts"), QStringLiteral("Identity #1"), QStringLiteral("/Mail/drafts"), QStringLiteral("12"))
                        + QStringLiteral("corvaneclient (info): 7 settings values were changed\n"
                                         "\n** Processing config file 'vmail2rc'...\n")
                        + renamed.arg(QStringLiteral("Folder-11"), QStringLiteral("/Mail/drafts"), QStringLiteral("Folder-12"))
                        + renamed.arg(QStringLiteral("Folder-12"), QStringLiteral("/Mail/inbox"), QStringLiteral("Folder-13"))
                        + renamed.arg(QStringLiteral("Folder-13"), QStringLiteral("/Mail/inbox/lists"), QStringLiteral("Folder-14"))
                        + QStringLiteral("corvaneclient (info): 3 groups were renamed\n")
                        + updated.arg(QStringLiteral("previous-fcc"), QStringLiteral("Composer"), QStringLiteral("/Mail/sent"), QStringLiteral("15"))
                        + updated.arg(QStringLiteral("FavoriteCollectionIds"), QStringLiteral("FavoriteCollections"), QStringLiteral("/Mail/inbox"), QStringLiteral("13"))
                        + updated.arg(QStringLiteral("FavoriteCollectionIds"),
                                      QStringLiteral("FavoriteCollections"),
                                      QStringLiteral("/Mail/inbox/lists"),
                                      QStringLiteral("14"))
                        + updated.arg(QStringLiteral("0"), QStringLiteral("FavoriteCollectionsOrder"), QStringLiteral("/Mail/inbox"), QStringLiteral("13"))
                        + updated.arg(QStringLiteral("LastSearchCollectionId"), QStringLiteral("Search"), QStringLiteral("/Mail/inbox/lists"), QStringLiteral("14"))
                        + QStringLiteral("corvaneclient (info): 12 settings values were changed\n"
                                         "corvaneclient (notice): Configuration changes are required (3 group renames and 12 settings changes)\n"
                                         "\n"
                                         "Quit all running PIM applications and stop the Corvane server, then\n"
                                         "execute the command:\n"
                                         "  corvaneclient folders --restore\n"
                                         "to implement the changes.\n"))
                       .toUtf8()));
    // All reports go to the error channel, and needing changes is not an error: the status is 0 as
    // well.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 0);

    // The new IDs go to a file of their own, so the list of old IDs is not the one written here.
    QCOMPARE(lines(readFile(savedFile(QStringLiteral("currentfolders.dat")))),
             QStringList({QStringLiteral("# corvaneclient saved list, format 2: names percent-encoded"),
                          QStringLiteral("11               /Mail"),
                          QStringLiteral("12               /Mail/drafts"),
                          QStringLiteral("13               /Mail/inbox"),
                          QStringLiteral("14               /Mail/inbox/lists"),
                          QStringLiteral("15               /Mail/sent"),
                          QString()}));
    for (const ConfigFile &file : configFiles) {
        // The copy already has the renamed groups in ascending order: the content of Folder-11 is
        // now in Folder-12 alone, not merged with what Folder-12 held before, which moved on to
        // Folder-13.
        QCOMPARE(lines(readFile(config(file.name + QStringLiteral("_corvaneclient_new")))), lines(file.after));
        // The files themselves wait for the restore.
        QCOMPARE(lines(readFile(config(file.name))), lines(file.before));
    }
}

// The server the PIM applications use is running; the restore stops it before it replaces
// the files.
void RebuiltStoreTest::restoreFolders()
{
    // A `sleep` process plays the server's part: the client only has to find a running process
    // under the registered ID and stop it. 600 seconds is far longer than the client needs, so the
    // process does not end by itself first.
    QProcess server;
    server.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    // The process ID registered next is valid only once the process has started.
    QVERIFY(server.waitForStarted());
    QVERIFY(Corvane::ServerManager::registerServer(server.processId()));

    const ClientRun run = client({QStringLiteral("folders"), QStringLiteral("--restore")});
    QString replaced;
    for (const QString &name : configFileNames()) {
        // A single arg() call fills every %1 in the text, so one name serves all three places. The
        // old file is reported as removed before the new one is copied, file by file in the order
        // of `configFiles`.
        replaced += QStringLiteral("** Removing old '%1'\n** Copying new '%1_corvaneclient_new' to '%1'\n").arg(name);
    }
    QCOMPARE(lines(run.err),
             lines(fill(patternsLine
                        + QStringLiteral("** Checking whether the Corvane server is running...\n"
                                         "corvaneclient (notice): Shutting down Corvane server\n"
                                         "corvaneclient (info): Corvane server is stopped\n"
                                         "** Updating 4 configuration files in '{config}'\n")
                        + replaced + QStringLiteral("corvaneclient (success): Restore finished\n"))
                       .toUtf8()));
    QCOMPARE(run.status, 0);
    QVERIFY(server.waitForFinished());
    // On Unix, Qt reports CrashExit for a process ended by a signal. A `sleep` that had run out
    // would give NormalExit, so this shows that the restore really stopped it.
    QCOMPARE(server.exitStatus(), QProcess::CrashExit);

    // The configuration points at the new IDs, and nothing else in it changed.
    for (const ConfigFile &file : configFiles) {
        QCOMPARE(lines(readFile(config(file.name))), lines(file.after));
    }
    // Exactly the four files remain: the _corvaneclient_new copies are gone and nothing else was
    // left behind. QDir sorts by name, so this holds only while `configFiles` is in alphabetical
    // order.
    QCOMPARE(QDir(m_harness->configHome()).entryList(QDir::Files), configFileNames());
}

// The exchange file carries the attributes, so the import brought them back; the mail
// client, started on the fresh store before the restore, then set the inbox up anew with a
// label of its own and no icon. Check finds the saved folders under their new IDs and
// reports what differs; restore writes the saved values back.
void RebuiltStoreTest::restoreAttributes()
{
    // Stored values are listed as hexadecimal bytes: 72 65 64 is "red", and 506f73742028616c6c29
    // is "Post (all)". /Mail is not changed in this step, so the same list must hold at its end.
    const QStringList mail{QStringLiteral("colour=726564"), QStringLiteral("label=506f73742028616c6c29")};
    QCOMPARE(storedAttributes(11), mail);
    QCOMPARE(storedAttributes(13), QStringList({QStringLiteral("label=496e2022626f7822"), QStringLiteral("icon=0102")}));
    // Replaces the whole set of attributes, so the icon disappears along with the old label; the
    // inbox then differs from its backup in one changed and one absent attribute.
    setAttributes(13, {{"label", "Inbox"}});

    // Printed by --check and --restore alike, as the check leaves the store as it was. The saved
    // IDs 10 and 12 are matched to 11 and 13 by path. Only differing attributes are listed, so
    // /Mail appears just for its new ID; the icon's bytes are shown in hexadecimal and the label
    // as quoted text with its inner quotation marks escaped.
    const QString reading = QStringLiteral(
        "** Reading saved attributes from '{data}/corvaneclient/savedattributes.dat'\n"
        "corvaneclient (info): Read attributes for 2 collections\n"
        "** Checking current collection attributes\n"
        "corvaneclient (notice): Collection \"/Mail\" changed ID from 10 to 11\n"
        "corvaneclient (notice): Collection \"/Mail/inbox\" changed ID from 12 to 13\n"
        "corvaneclient (info): Folder \"inbox\" attribute \"icon\" added 0102\n"
        "corvaneclient (info): Folder  \"inbox\" attribute \"label\" changed from \"Inbox\" to \"In \\\"box\\\"\"\n");
    const ClientRun check = client({QStringLiteral("attributes"), QStringLiteral("--check")});
    QCOMPARE(check.errText(),
             fill(reading
                  + QStringLiteral("corvaneclient (notice): Folder \"inbox\" needs update of 2 attributes\n"
                                   "corvaneclient (notice): Attributes need to be restored for 1 collection\n"
                                   "\n"
                                   "Attribute changes are required, execute the command:\n"
                                   "  corvaneclient attributes --restore\n"
                                   "to implement the changes.\n")));
    QCOMPARE(check.status, 0);
    // Still only "Inbox", 49 6e 62 6f 78: the check has reported the differences without writing
    // any.
    QCOMPARE(storedAttributes(13), QStringList{QStringLiteral("label=496e626f78")});

    const ClientRun restore = client({QStringLiteral("attributes"), QStringLiteral("--restore")});
    QCOMPARE(restore.errText(),
             fill(reading
                  + QStringLiteral("corvaneclient (notice): Folder \"inbox\" updating 2 attributes\n"
                                   "corvaneclient (success): Attributes were restored for 1 collection\n")));
    QCOMPARE(restore.status, 0);
    QCOMPARE(storedAttributes(11), mail);
    // Both saved values are back under the new ID 13, and the label set above is overwritten, not
    // kept beside the saved one.
    QCOMPARE(storedAttributes(13), QStringList({QStringLiteral("label=496e2022626f7822"), QStringLiteral("icon=0102")}));
}

// The import has already put both tags back under their old IDs, so this covers a restore with
// nothing to do: each tag is recognised by name and ID and left alone, with no duplicate created
// and no tag lost from a mail.
void RebuiltStoreTest::restoreTags()
{
    const ClientRun run = client({QStringLiteral("tags"), QStringLiteral("--restore")});
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.errText(),
             fill(QStringLiteral("** Reading saved tags from '{data}/corvaneclient/savedtags.dat'\n"
                                 "corvaneclient (info): Read 2 saved tags\n"
                                 "corvaneclient (info): Tag 'important' ID 1 is restored already\n"
                                 "corvaneclient (info): Tag 'todo' ID 3 is restored already\n"
                                 "** Tags restored\n")));
    QCOMPARE(run.status, 0);
    QCOMPARE(storedTags(), QStringList({QStringLiteral("1 important"), QStringLiteral("3 todo")}));
    // Takes a new snapshot, so the mails and their tags are read from the store as the restore
    // left it.
    QCOMPARE(taggedMails(collectionIds(StoreSnapshot::take())), taggedMailsBefore);
}

// Provides a main() with a QCoreApplication, so the test runs without a display. The moc output
// has to be included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(RebuiltStoreTest)
#include "tst_rebuiltstore.moc"
