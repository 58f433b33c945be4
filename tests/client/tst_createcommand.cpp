// The create command against a store seeded with the sample tree and a few collections of its
// own: the collections it creates (and that it creates nothing else), their content types, the
// parent option, dry runs, the maildir warning and every failure.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "sampletree.h"

#include <collectionjobs.h>

#include <QTest>

namespace {

// Runs the client's create command once per table row and checks both what it prints and what it
// leaves in the store. create_data() writes IDs as placeholders such as {Mail}, because the real
// ones exist only once create() has called buildTree(). create() then takes a snapshot, expands
// the placeholders, runs the command and takes a second snapshot; the two must differ by the one
// expected collection or not at all. The helper functions build expected messages, seed the store
// and read the new collection back. help() stands apart and seeds nothing.
const QStringList mailTypes{QStringLiteral("inode/directory"), QStringLiteral("message/rfc822")};
// What the store gives a collection created without content types.
const QStringList defaultTypes{QStringLiteral("inode/directory"), QStringLiteral("*/*")};

// The warning goes to stderr and is not a failure: rows that expect it also expect status 0, and
// the collection is still created unless the run is a dry one.
QString maildirWarning(const QString &name)
{
    return QStringLiteral("corvaneclient (warning): Creating a maildir folder named '%1' may not work\n").arg(name);
}

// The text keeps a {new} placeholder, since the ID is assigned during the run; create() adds it to
// the ID table before expanding. For /Mail/drafts and a new ID of 42 the expected line becomes:
// Created new collection '42 ("/Mail/drafts")'.
QString createdLine(const QString &path)
{
    return QStringLiteral("Created new collection '{new} (\"%1\")'\n").arg(path);
}

// Reads a collection back by ID so that create() can check its content types. QTest::qFail() is
// called directly because QVERIFY and QCOMPARE contain a plain return, which does not fit a
// function that returns a value. It marks the row as failed without ending the test, so a
// default-constructed collection is returned and the caller carries on.
Corvane::Collection fetched(qint64 id)
{
    auto *job = new Corvane::CollectionFetchJob(Corvane::Collection(id), Corvane::CollectionFetchJob::Base);
    job->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    // An empty result is treated like an error, because first() below must not be called on an
    // empty list.
    if (!job->exec() || job->collections().isEmpty()) {
        QTest::qFail(qPrintable(QLatin1String("fetching a collection: ") + job->errorString()), __FILE__, __LINE__);
        return Corvane::Collection();
    }
    return job->collections().first();
}

// Adds to the sample tree:
//
//   /Mail          content types for mail
//   /Mail/inbox
//   /Flat          mail only, no sub-collections allowed
//   /Maildir       in a maildir resource
//   /Archive       hidden from default listings
QHash<QString, qint64> buildTree()
{
    // The hash maps names to IDs and is what SampleTree::expand() gets for the placeholders, so a
    // key added here can be used as {key} in the rows.
    QHash<QString, qint64> ids = SampleTree::build();
    // Collections created under /Mail or /Mail/inbox are expected to have these same types, while
    // the rows for other parents expect defaultTypes. That difference shows that the parent's
    // types are taken over.
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"), Corvane::Collection::root(), mailTypes);
    ids.insert(QStringLiteral("Mail"), mail.id());
    ids.insert(QStringLiteral("inbox"), StoreFixture::createCollection(QStringLiteral("inbox"), mail, mailTypes).id());
    // Without inode/directory among its types this collection cannot have children, which the row
    // for /Flat/sub relies on.
    ids.insert(QStringLiteral("Flat"),
               StoreFixture::createCollection(QStringLiteral("Flat"), Corvane::Collection::root(), {QStringLiteral("message/rfc822")}).id());
    ids.insert(QStringLiteral("Maildir"), StoreFixture::createCollection(QStringLiteral("Maildir")).id());
    // The maildir warning depends on the resource as well as the name: /Maildir/new gets it and
    // /Top/new does not. The collection has to exist first, since it is moved by its ID.
    StoreFixture::moveToResource(ids.value(QStringLiteral("Maildir")), QStringLiteral("corvane_maildir_resource_0"));

    // The hidden attribute is added before the job runs, so the collection is created with it. The
    // row for /Archive/2024 uses it to show that a hidden parent can still be found by path.
    Corvane::Collection archive;
    archive.setName(QStringLiteral("Archive"));
    archive.setParentCollection(Corvane::Collection::root());
    archive.addAttribute(new Corvane::EntityHiddenAttribute);
    auto *job = new Corvane::CollectionCreateJob(archive);
    if (!job->exec()) {
        QTest::qFail(qPrintable(job->errorString()), __FILE__, __LINE__);
    }
    ids.insert(QStringLiteral("Archive"), job->collection().id());
    return ids;
}

}

// Qt Test runs the private slots as tests, but treats create_data() as the source of rows for
// create(), which then runs once per row.
class CreateCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void create_data();
    void create();
};

// Checks selected parts of the help text, so wording outside them can change without breaking the
// test. No store is set up, since the command itself is not carried out.
void CreateCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("create"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    // QVERIFY2 prints the whole help text on a mismatch, where QVERIFY would show just the failed
    // expression.
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient create [options] collection\n")), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("-p, --parent <collection>")));
    QVERIFY(help.contains(QLatin1String("Parent collection to create in")));
    QVERIFY(help.contains(QLatin1String("-n, --dryrun")));
    // The parser wraps long descriptions.
    QVERIFY(help.simplified().contains(QLatin1String("The collection to create, either as a path or a name (with a parent specified)")));
    // The parent option comes before the dry run option.
    QVERIFY(help.indexOf(QLatin1String("--parent")) < help.indexOf(QLatin1String("--dryrun")));
}

// QFETCH in create() finds the columns by name and needs the same types, while the rows must
// stream their values in the order declared here. Status 0 is success, dry runs included, 1 means
// that the arguments were refused and 2 that the command failed while running. Rows that create
// nothing leave the last two columns empty.
void CreateCommandTest::create_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // The snapshot line of the new collection ("/Mail/drafts/"), empty when nothing is created.
    QTest::addColumn<QString>("created");
    QTest::addColumn<QStringList>("contentTypes");

    // By path: the parent path, then the new name.
    QTest::newRow("path") << words({"/Mail/drafts"}) << createdLine(QStringLiteral("/Mail/drafts")) << QString() << 0
                          << QStringLiteral("/Mail/drafts/") << mailTypes;
    // Just the last part is new. The parent /Top/Sub/Deep has to exist already, as missing parents
    // are an error (see the row for /Nope/x).
    QTest::newRow("deep path") << words({"/Top/Sub/Deep/New"}) << createdLine(QStringLiteral("/Top/Sub/Deep/New")) << QString() << 0
                               << QStringLiteral("/Top/Sub/Deep/New/") << defaultTypes;
    // The space and the non-ASCII letter have to survive the command line, the store and the
    // output unchanged.
    QTest::newRow("name that is not ASCII") << words({"/Mail/Entwürfe 2024"}) << createdLine(QStringLiteral("/Mail/Entwürfe 2024"))
                                            << QString() << 0 << QStringLiteral("/Mail/Entwürfe 2024/") << mailTypes;
    QTest::newRow("under a hidden collection") << words({"/Archive/2024"}) << createdLine(QStringLiteral("/Archive/2024")) << QString()
                                               << 0 << QStringLiteral("/Archive/2024/") << defaultTypes;
    // /Mail/outbox must not appear, because create() compares the new snapshot lines with a list
    // of exactly one.
    QTest::newRow("further arguments are ignored") << words({"/Mail/drafts", "/Mail/outbox"}) << createdLine(QStringLiteral("/Mail/drafts"))
                                                   << QString() << 0 << QStringLiteral("/Mail/drafts/") << mailTypes;

    // By name, with the parent given by the option.
    QTest::newRow("parent ID") << words({"-p", "{Mail}", "drafts"}) << createdLine(QStringLiteral("/Mail/drafts")) << QString() << 0
                               << QStringLiteral("/Mail/drafts/") << mailTypes;
    QTest::newRow("parent path") << words({"--parent", "/Top/Sub", "New"}) << createdLine(QStringLiteral("/Top/Sub/New")) << QString()
                                 << 0 << QStringLiteral("/Top/Sub/New/") << defaultTypes;
    QTest::newRow("parent URL") << words({"-p", "corvane://?collection={inbox}", "spam"}) << createdLine(QStringLiteral("/Mail/inbox/spam"))
                                << QString() << 0 << QStringLiteral("/Mail/inbox/spam/") << mailTypes;
    // Nothing stands before the only slash, and that has to mean the root rather than a missing
    // parent.
    QTest::newRow("top-level path") << words({"/New"}) << createdLine(QStringLiteral("/New")) << QString() << 0
                                    << QStringLiteral("/New/") << defaultTypes;
    QTest::newRow("parent root as slash") << words({"-p", "/", "New"}) << createdLine(QStringLiteral("/New")) << QString() << 0
                                          << QStringLiteral("/New/") << defaultTypes;
    QTest::newRow("parent root as 0") << words({"-p", "0", "New"}) << createdLine(QStringLiteral("/New")) << QString() << 0
                                      << QStringLiteral("/New/") << defaultTypes;

    // A maildir folder keeps its messages in "cur", "new" and "tmp".
    for (const char *name : {"cur", "new", "tmp"}) {
        // The path serves as the argument, in the created line and, with a slash added, as the
        // snapshot line: /Maildir/cur becomes /Maildir/cur/.
        const QString path = QLatin1String("/Maildir/") + QLatin1String(name);
        // addRow() takes a printf-style format, which gives each pass its own row name, such as
        // "maildir name cur".
        QTest::addRow("maildir name %s", name) << QStringList{path} << createdLine(path) << maildirWarning(QLatin1String(name)) << 0
                                               << path + QLatin1Char('/') << defaultTypes;
    }
    QTest::newRow("maildir name by parent option") << words({"-p", "{Maildir}", "cur"}) << createdLine(QStringLiteral("/Maildir/cur"))
                                                   << maildirWarning(QStringLiteral("cur")) << 0 << QStringLiteral("/Maildir/cur/")
                                                   << defaultTypes;
    // The names are compared with regard to case: New is not new, so no warning is expected.
    QTest::newRow("maildir name in other letter case") << words({"/Maildir/New"}) << createdLine(QStringLiteral("/Maildir/New")) << QString()
                                                       << 0 << QStringLiteral("/Maildir/New/") << defaultTypes;
    QTest::newRow("maildir name outside a maildir resource") << words({"/Top/new"}) << createdLine(QStringLiteral("/Top/new")) << QString()
                                                             << 0 << QStringLiteral("/Top/new/") << defaultTypes;

    // Dry runs resolve the parent and create nothing.
    QTest::newRow("dry run by path") << words({"-n", "/Mail/drafts"}) << QString() << QString() << 0 << QString() << QStringList();
    QTest::newRow("dry run with parent") << words({"--dryrun", "-p", "{Mail}", "drafts"}) << QString() << QString() << 0 << QString()
                                         << QStringList();
    // A dry run still gives the warning, although it stops short of creating the folder.
    QTest::newRow("dry run with maildir name") << words({"-n", "/Maildir/tmp"}) << QString() << maildirWarning(QStringLiteral("tmp")) << 0
                                               << QString() << QStringList();
    // /Mail/inbox exists, yet the run succeeds: a name conflict comes to light only in a real run.
    // The "name taken" row has the same path without -n and ends with status 2.
    QTest::newRow("dry run does not ask about the name") << words({"-n", "/Mail/inbox"}) << QString() << QString() << 0 << QString()
                                                         << QStringList();
    QTest::newRow("dry run with missing parent")
        << words({"-n", "/Nope/x"}) << QString()
        << errorLine(QStringLiteral("Cannot fetch parent collection '/Nope', No collection with the path '/Nope'")) << 2 << QString()
        << QStringList();

    // Usage errors: nothing runs.
    QTest::newRow("no argument") << QStringList() << QString()
                                 << errorLine(QStringLiteral("Missing collection argument, see 'corvaneclient help create'")) << 1
                                 << QString() << QStringList();
    // {Mail} is taken as the value of -p, which leaves no collection argument.
    QTest::newRow("only options") << words({"-n", "-p", "{Mail}"}) << QString()
                                  << errorLine(QStringLiteral("Missing collection argument, see 'corvaneclient help create'")) << 1
                                  << QString() << QStringList();
    // A slash inside the name is enough to refuse it; the next row does the same with a leading
    // one.
    QTest::newRow("path with parent") << words({"-p", "{Mail}", "inbox/spam"}) << QString()
                                      << errorLine(QStringLiteral("Collection argument (with parent) cannot be a path")) << 1 << QString()
                                      << QStringList();
    QTest::newRow("absolute path with parent") << words({"-p", "{Mail}", "/drafts"}) << QString()
                                               << errorLine(QStringLiteral("Collection argument (with parent) cannot be a path")) << 1
                                               << QString() << QStringList();
    QTest::newRow("name without parent") << words({"drafts"}) << QString()
                                         << errorLine(QStringLiteral("Collection argument (without parent) must be a path")) << 1
                                         << QString() << QStringList();
    // Nothing follows the last slash, so the new name is empty, even though /Mail itself exists.
    QTest::newRow("path ending in slash") << words({"/Mail/"}) << QString()
                                          << errorLine(QStringLiteral("New collection name not specified, see 'corvaneclient help create'"))
                                          << 1 << QString() << QStringList();
    QTest::newRow("slash alone") << words({"/"}) << QString()
                                 << errorLine(QStringLiteral("New collection name not specified, see 'corvaneclient help create'")) << 1
                                 << QString() << QStringList();
    // An empty string still counts as an argument, so the message is about the name and not about
    // a missing argument.
    QTest::newRow("empty name with parent") << words({"-p", "{Mail}", ""}) << QString()
                                            << errorLine(QStringLiteral("New collection name not specified, see 'corvaneclient help create'"))
                                            << 1 << QString() << QStringList();
    // A parent that is not a path, an ID or a URL is refused as bad usage with status 1. A
    // well-formed parent that does not exist gives status 2, as the rows below show.
    QTest::newRow("parent that is a word")
        << words({"-p", "Mail", "drafts"}) << QString()
        << errorLine(QStringLiteral("Invalid collection/item argument 'Mail', Unknown Corvane collection format 'Mail'")) << 1 << QString()
        << QStringList();

    // Failures while running.
    QTest::newRow("missing parent path")
        << words({"/Nope/x"}) << QString()
        << errorLine(QStringLiteral("Cannot fetch parent collection '/Nope', No collection with the path '/Nope'")) << 2 << QString()
        << QStringList();
    // The row relies on 999999 lying beyond the IDs of the seeded tree.
    QTest::newRow("missing parent ID") << words({"-p", "999999", "x"}) << QString()
                                       << errorLine(QStringLiteral("Cannot fetch parent collection '999999', No collection with ID 999999"))
                                       << 2 << QString() << QStringList();
    QTest::newRow("name taken")
        << words({"/Mail/inbox"}) << QString()
        << errorLine(QStringLiteral("Error creating collection 'inbox' under '{Mail} (\"Mail\")', "
                                    "A collection named 'inbox' already exists in collection {Mail}"))
        << 2 << QString() << QStringList();
    QTest::newRow("name taken under the root")
        << words({"-p", "0", "Top"}) << QString()
        << errorLine(QStringLiteral("Error creating collection 'Top' under '0 (root)', A collection named 'Top' already exists in collection 0"))
        << 2 << QString() << QStringList();
    QTest::newRow("parent without sub-collections")
        << words({"/Flat/sub"}) << QString()
        << errorLine(QStringLiteral("Error creating collection 'sub' under '{Flat} (\"Flat\")', Collection {Flat} cannot hold sub-collections"))
        << 2 << QString() << QStringList();
}

void CreateCommandTest::create()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QString, created);
    QFETCH(QStringList, contentTypes);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // Comes before buildTree(), so that the tree is seeded into the store that the client will
    // use.
    harness.useStoreInThisProcess();
    QHash<QString, qint64> ids = buildTree();
    // Taken after seeding, so that the seeded collections do not count as new.
    const StoreSnapshot before = StoreSnapshot::take();

    const ClientRun run = harness.run(QStringList{QStringLiteral("create")} + SampleTree::expand(arguments, ids));

    const StoreSnapshot after = StoreSnapshot::take();
    // Cuts the later snapshot down to what existed before. This fails when the command changed or
    // removed something, whatever else the row expects.
    QCOMPARE(after.restrictedTo(before).lines(), before.lines());
    if (created.isEmpty()) {
        QCOMPARE(after.lines(), before.lines());
    } else {
        // Exactly one new line is allowed, so a second collection fails the row just as a wrong
        // path does.
        QCOMPARE(after.newLinesSince(before), QStringList{created});
        // Finds the ID from the snapshot line by a reverse lookup. The comparison above has
        // already shown that the line is there; for an unknown value key() would return a default
        // ID.
        const qint64 newId = after.collections.key(created);
        // Has to happen before out is expanded below, since createdLine() left {new} in the text.
        ids.insert(QStringLiteral("new"), newId);
        QCOMPARE(fetched(newId).contentMimeTypes(), contentTypes);
    }
    QCOMPARE(run.outText(), SampleTree::expand(out, ids));
    QCOMPARE(run.errText(), SampleTree::expand(err, ids));
    QCOMPARE(run.status, status);
}

// Supplies a main() with a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(CreateCommandTest)
#include "tst_createcommand.moc"
