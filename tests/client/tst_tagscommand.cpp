// The tags command end to end: the list forms, adding with and without a wanted ID (the ID
// sequencing both ways, with and without retain), deleting by ID, name and URL, and the saved
// tag list: its exact form, names of any characters, a restore into a fresh store, one that
// an interrupted restore left half done, and lists that are damaged.

#include "builtpath.h"
#include "clientharness.h"
#include "filecontents.h"
#include "commandwords.h"
#include "damagedlist.h"
#include "expectedtext.h"
#include "guardedcommand.h"
#include "storefixture.h"

#include <tagjobs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The environment variable that guards deleting, restoring and adding with a wanted ID. Tests that
// must get past the guard set it to exactly "enabled"; the dangerGuard rows leave it unset or
// spell the value "Enabled".
const QString dangerous = QStringLiteral("CORVANECLIENT_DANGEROUS");

// Adds the hint that follows a usage error before errorLine() frames the text. For "No tags
// specified to add" the message handed on is "No tags specified to add, see 'corvaneclient help
// tags'". Failures while doing the work have no such hint and are built with errorLine() directly.
QString usageLine(const QString &message)
{
    return errorLine(message + QLatin1String(", see 'corvaneclient help tags'"));
}

// The result ends with a line feed, so expected lines can be joined with + in the order the client
// prints them. The tests look for these lines on the error stream; standard output stays free for
// the IDs and URLs that 'brief' and 'urls' print.
QString successLine(const QString &message)
{
    return QLatin1String("corvaneclient (success): ") + message + QLatin1Char('\n');
}

// Used for the second of the two lines that a passed ID produces: first the error naming the ID
// and the sequence, then this warning.
QString warningLine(const QString &message)
{
    return QLatin1String("corvaneclient (warning): ") + message + QLatin1Char('\n');
}

// Creates tags named `names` (IDs 1, 2, ... in a fresh store), then deletes those with the
// IDs in `deleted`, so that the sequence has moved past them.
void seedTags(const QStringList &names, const QList<qint64> &deleted = {})
{
    // The jobs run in the test process, not through the client, so useStoreInThisProcess() has to
    // come first. A failed check leaves this helper only: the calling test function carries on,
    // already marked as failed.
    for (const QString &name : names) {
        auto *job = new Corvane::TagCreateJob(Corvane::Tag(name));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
    }
    // All names are created before the first deletion, so a deletion never shifts the ID of a
    // later name. Three names with {2} deleted leave IDs 1 and 3, and the next tag gets 4, not 2.
    for (const qint64 id : deleted) {
        auto *job = new Corvane::TagDeleteJob(Corvane::Tag(id));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
    }
}

using StoreFixture::storedTags;

// Derived from the harness, so a test with two harnesses can read the list of one and write it for
// the other.
QString savedTagsPath(const ClientHarness &harness)
{
    return harness.dataHome() + QLatin1String("/corvaneclient/savedtags.dat");
}

// Puts a list in place as if an earlier backup had written it. It needs only the harness's data
// directory, so it may be called before or after the store is seeded. An existing list is
// truncated first, and the file is closed when the function returns, before any client run reads
// it.
void writeSavedTags(const ClientHarness &harness, const QByteArray &content)
{
    // In a new data directory this folder does not exist yet, and opening a file does not create
    // its parents. mkpath() also succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(harness.dataHome() + QLatin1String("/corvaneclient")));
    QFile file(savedTagsPath(harness));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// In a fresh store these get the IDs 1, 2 and 3, which the expected texts below rely on; the next
// free ID is then 4.
const QStringList threeTags = words({"alpha", "beta", "gamma"});
// Holds its own line feed, so entries can be appended directly. Its presence changes how names are
// read: after it "50%25 off" means "50% off", without it the same bytes are the name as it stands.
const QByteArray formatLine = "# corvaneclient saved list, format 2: names percent-encoded\n";
}

// Qt Test runs each slot once, or once per row where a slot of the same name ending in _data
// exists. Most tests follow one path: make a harness, open the guard if needed, point this process
// at the harness's store, seed it, run the client, then compare both streams, the exit status and
// the stored tags. Each function makes its own harness, so no test depends on what another one
// left. Status 0 stands for success, 1 for wrong usage and 2 for work that failed at least in
// part.
class TagsCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void usage_data();
    void usage();
    void list_data();
    void list();
    void add_data();
    void add();
    void remove_data();
    void remove();
    void dangerGuard_data();
    void dangerGuard();
    void backup();
    void backupReplacesTheOldList();
    void backupOfNoTags();
    void backupToAnUnusableLocation();
    void restoreIntoAFreshStore();
    void namesRoundTrip();
    void restoreWithoutABackup();
    void restore_data();
    void restore();
};

void TagsCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // No store is selected and no variable set here: help has to be available without either.
    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    // The usage line is compared whole, line feed included. Of the rest just the option names are
    // looked for, so descriptions can be reworded without touching this test.
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient tags [options] [TAG...]\n")), qPrintable(help));
    for (const char *option : {"-b, --brief", "-u, --urls", "-l, --list", "-a, --add", "-d, --delete", "-s, --backup", "-r, --restore",
                               "-I, --id <id>", "-K, --retain"}) {
        // The option serves as the failure message too, which tells which of them is missing from
        // the text.
        QVERIFY2(help.contains(QLatin1String(option)), option);
    }
}

// Each row pairs a wrong command line with its message, without the hint that usageLine() adds.
void TagsCommandTest::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // An ID must lie from 1 to 4294967295. The rows try 0, a word, a negative number and
    // 4294967296, the first value past the range; add_data() has 4000000000, which is above the
    // signed 32-bit limit of 2147483647 and is accepted.
    QTest::newRow("id zero") << words({"-a", "--id", "0", "x"}) << QStringLiteral("Invalid value for the 'id' option");
    QTest::newRow("id not a number") << words({"-a", "--id", "five", "x"}) << QStringLiteral("Invalid value for the 'id' option");
    // Joined with '=' so that the minus sign is plainly part of the value and not the start of
    // another option.
    QTest::newRow("id negative") << words({"-a", "--id=-5", "x"}) << QStringLiteral("Invalid value for the 'id' option");
    QTest::newRow("id above 32 bits") << words({"-a", "--id", "4294967296", "x"}) << QStringLiteral("Invalid value for the 'id' option");
    QTest::newRow("brief and urls") << words({"-b", "-u"}) << QStringLiteral("The 'brief' and 'urls' options cannot both be specified");
    QTest::newRow("list and add") << words({"-l", "-a", "x"})
                                  << QStringLiteral("Only one of the 'list', 'add', 'delete', or 'backup'/'restore' options may be specified");
    // Backup and restore share one slot in the message, yet they exclude each other just as the
    // other modes do.
    QTest::newRow("backup and restore") << words({"-s", "-r"})
                                        << QStringLiteral("Only one of the 'list', 'add', 'delete', or 'backup'/'restore' options may be specified");
    QTest::newRow("add nothing") << words({"-a"}) << QStringLiteral("No tags specified to add");
    QTest::newRow("two names with id") << words({"-a", "--id", "5", "x", "y"})
                                       << QStringLiteral("Multiple tags cannot be specified to add with 'id'");
    QTest::newRow("delete nothing") << words({"-d"}) << QStringLiteral("No tags specified to delete");
    // With no mode option the command lists, so a lone -K counts as 'retain' with 'list'. The same
    // holds for the lone --id further down.
    QTest::newRow("retain with list") << words({"-K"}) << QStringLiteral("The 'retain' option can only be used with 'add' or 'restore'");
    QTest::newRow("retain with delete") << words({"-d", "-K", "x"})
                                        << QStringLiteral("The 'retain' option can only be used with 'add' or 'restore'");
    QTest::newRow("id with list") << words({"--id", "5"}) << QStringLiteral("The 'id' option can only be used with 'add'");
    // Restore takes its IDs from the saved lines, so a wanted ID has no meaning there, whereas
    // 'retain' is allowed.
    QTest::newRow("id with restore") << words({"-r", "--id", "5"}) << QStringLiteral("The 'id' option can only be used with 'add'");
}

void TagsCommandTest::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // Some rows use guarded forms such as -d or --id. With the guard open, a refusal cannot stand
    // in for the usage message that is expected.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();
    seedTags(threeTags);

    const ClientRun run = harness.run(QStringList{QStringLiteral("tags")} + arguments);
    // The message is compared before the status, so a failing row shows what the client really
    // said.
    QCOMPARE(run.errText(), usageLine(message));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 1);
    // Wrong usage must be found before any work starts: in the row "-d -K x" and all others the
    // three tags are still there afterwards.
    QCOMPARE(storedTags(), words({"1 alpha", "2 beta", "3 gamma"}));
}

void TagsCommandTest::list_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // A name with a blank and one with letters outside ASCII check that neither is quoted, cut or
    // garbled in the output.
    const QStringList tags = words({"alpha", "two words", "Grüße"});
    const QString table = QStringLiteral(
        "ID        URL                        Name  \n"
        "1         corvane://?tag=1           alpha  \n"
        "2         corvane://?tag=2           two words  \n"
        "3         corvane://?tag=3           Grüße  \n");
    QTest::newRow("default") << tags << QStringList() << table << QString();
    QTest::newRow("list option") << tags << words({"--list"}) << table << QString();
    // Naming "beta" does not filter the list: all three tags appear.
    QTest::newRow("arguments are ignored") << tags << words({"-l", "beta"}) << table << QString();
    // Both short forms drop the heading line, so every line of output is one tag. The URL form
    // keeps its column padding even though nothing follows.
    QTest::newRow("brief") << tags << words({"-b"}) << QStringLiteral("alpha  \ntwo words  \nGrüße  \n") << QString();
    QTest::newRow("urls") << tags << words({"--urls"})
                          << QStringLiteral(
                                 "corvane://?tag=1           \n"
                                 "corvane://?tag=2           \n"
                                 "corvane://?tag=3           \n")
                          << QString();
    // With nothing to list even the heading is left out, and standard output is empty.
    QTest::newRow("no tags") << QStringList() << QStringList() << QString() << errorLine(QStringLiteral("No tags found"));
}

void TagsCommandTest::list()
{
    QFETCH(QStringList, tags);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // The guard variable is not set in this test, as listing does not need it.
    harness.useStoreInThisProcess();
    seedTags(tags);

    const ClientRun run = harness.run(QStringList{QStringLiteral("tags")} + arguments);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    // An empty store is not a failure of the command.
    QCOMPARE(run.status, 0);
}

void TagsCommandTest::add_data()
{
    // IDs that seedTags() deletes before the client runs. They make gaps below the sequence, which
    // stays at 4 in each row.
    QTest::addColumn<QList<qint64>>("deleted");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("stored");

    // The store starts with alpha, beta and gamma (IDs 1 to 3), less the deleted ones.
    const QList<qint64> none;
    // Without a wanted ID the new tags take the next numbers in the order given: "one" gets 4 and
    // "two words" gets 5.
    QTest::newRow("names") << none << words({"-a", "one", "two words"}) << QString()
                           << successLine(QStringLiteral("Added tag 'one' ID 4")) + successLine(QStringLiteral("Added tag 'two words' ID 5")) << 0
                           << words({"1 alpha", "2 beta", "3 gamma", "4 one", "5 two words"});
    // Here the ID replaces the success line, so the error stream is empty and a script can read
    // the result from standard output.
    QTest::newRow("brief prints IDs") << none << words({"-a", "-b", "one", "two"}) << QStringLiteral("4\n5\n") << QString() << 0
                                      << words({"1 alpha", "2 beta", "3 gamma", "4 one", "5 two"});
    QTest::newRow("urls prints URLs") << none << words({"-a", "-u", "one"}) << QStringLiteral("corvane://?tag=4\n") << QString() << 0
                                      << words({"1 alpha", "2 beta", "3 gamma", "4 one"});
    // The refused name uses up no ID, so "one" still gets 4. One failure is enough for status 2,
    // though the rest of the work is done.
    QTest::newRow("existing name goes on with the next") << none << words({"-a", "beta", "one"}) << QString()
                                                         << errorLine(QStringLiteral("A tag named 'beta' ID 2 already exists"))
                                                                + successLine(QStringLiteral("Added tag 'one' ID 4"))
                                                         << 2 << words({"1 alpha", "2 beta", "3 gamma", "4 one"});

    // The sequence is at 4: IDs 4 and 5 are used up on the way to 6.
    QTest::newRow("wanted ID ahead of the sequence") << none << words({"-a", "--id", "6", "six"}) << QString()
                                                     << successLine(QStringLiteral("Added tag 'six' ID 6")) << 0
                                                     << words({"1 alpha", "2 beta", "3 gamma", "6 six"});
    // With 'retain' the IDs passed on the way stay in the store as filler tags named after their
    // number. From 4 to 6 these are 4 and 5; without it the row above shows neither.
    QTest::newRow("wanted ID ahead, retained") << none << words({"-a", "-K", "--id", "6", "six"}) << QString()
                                               << successLine(QStringLiteral("Added tag 'six' ID 6")) << 0
                                               << words({"1 alpha", "2 beta", "3 gamma", "4 corvaneclient-4", "5 corvaneclient-5", "6 six"});
    // The sequence already stands at 4, so no ID is skipped and no filler is needed.
    QTest::newRow("wanted ID is the next") << none << words({"-a", "--id", "4", "four"}) << QString()
                                           << successLine(QStringLiteral("Added tag 'four' ID 4")) << 0
                                           << words({"1 alpha", "2 beta", "3 gamma", "4 four"});
    // ID 4 is skipped on the way to 5 and leaves no tag, and nothing about it is printed. This row
    // also covers the short form -I.
    QTest::newRow("wanted ID, brief") << none << words({"-a", "-b", "-I", "5", "five"}) << QStringLiteral("5\n") << QString() << 0
                                      << words({"1 alpha", "2 beta", "3 gamma", "5 five"});
    // The sequence moves there in one step, not one tag at a time.
    QTest::newRow("wanted ID far ahead") << none << words({"-a", "--id", "4000000000", "far"}) << QString()
                                         << successLine(QStringLiteral("Added tag 'far' ID 4000000000")) << 0
                                         << words({"1 alpha", "2 beta", "3 gamma", "4000000000 far"});

    // Tag 2 was deleted, so the sequence has passed it: nothing is created, retained or not.
    const QString passed = errorLine(QStringLiteral("Cannot create a tag with ID 2, sequence already at ID 4"))
        + warningLine(QStringLiteral("Tag could not be created with the requested ID"));
    // Expected status is 2, and the free number 2 stays free: a gap below the sequence cannot be
    // filled again.
    QTest::newRow("wanted ID behind the sequence") << QList<qint64>{2} << words({"-a", "--id", "2", "two"}) << QString() << passed << 2
                                                   << words({"1 alpha", "3 gamma"});
    // 'retain' makes no difference here, as no filler tags may appear when the wanted ID cannot be
    // reached.
    QTest::newRow("wanted ID behind, retained") << QList<qint64>{2} << words({"-a", "--retain", "--id", "2", "two"}) << QString() << passed
                                                << 2 << words({"1 alpha", "3 gamma"});
    // ID 3 is behind the sequence as well, but the tag that holds it is reported, under its own
    // name "gamma" and not the "new" that was asked for.
    QTest::newRow("wanted ID taken") << none << words({"-a", "--id", "3", "new"}) << QString()
                                     << errorLine(QStringLiteral("A tag named 'gamma' ID 3 already exists")) << 2
                                     << words({"1 alpha", "2 beta", "3 gamma"});
}

void TagsCommandTest::add()
{
    QFETCH(QList<qint64>, deleted);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, stored);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // The rows with --id need this; the plain additions run under it too.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();
    seedTags(threeTags, deleted);

    const ClientRun run = harness.run(QStringList{QStringLiteral("tags")} + arguments);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.status, status);
    // Read from the store in this process and not from the client's output, so a success message
    // without a stored tag would be noticed.
    QCOMPARE(storedTags(), stored);
}

void TagsCommandTest::remove_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("stored");

    // The message gives name and ID however the tag was addressed, so the first three rows share
    // it: "2", "beta" and the URL all lead to the same tag.
    const QString betaDeleted = successLine(QStringLiteral("Deleted tag 'beta' ID 2"));
    const QStringList withoutBeta = words({"1 alpha", "3 gamma"});
    QTest::newRow("by ID") << words({"-d", "2"}) << QString() << betaDeleted << 0 << withoutBeta;
    QTest::newRow("by name") << words({"-d", "beta"}) << QString() << betaDeleted << 0 << withoutBeta;
    QTest::newRow("by URL") << words({"-d", "corvane://?tag=2"}) << QString() << betaDeleted << 0 << withoutBeta;
    // 'brief' prints the ID of the deleted tag even when it was given by name, as it does for an
    // added one.
    QTest::newRow("brief prints the ID") << words({"-d", "-b", "beta"}) << QStringLiteral("2\n") << QString() << 0 << withoutBeta;
    QTest::newRow("urls prints the URL") << words({"-d", "-u", "2"}) << QStringLiteral("corvane://?tag=2\n") << QString() << 0 << withoutBeta;
    // Names and IDs may be mixed in one call; "3" is resolved to gamma, and the tags are handled
    // in the order given.
    QTest::newRow("several") << words({"-d", "alpha", "3"}) << QString()
                             << successLine(QStringLiteral("Deleted tag 'alpha' ID 1")) + successLine(QStringLiteral("Deleted tag 'gamma' ID 3")) << 0
                             << words({"2 beta"});
    // An argument that is not found does not stop the ones after it: beta is still deleted, and
    // the failure shows in status 2.
    QTest::newRow("unknown name goes on with the next") << words({"-d", "delta", "beta"}) << QString()
                                                        << errorLine(QStringLiteral("Tag to delete 'delta' does not exist")) + betaDeleted << 2
                                                        << withoutBeta;
    // A number is looked up as an ID, so the message says "ID 9" and does not quote it like a
    // name.
    QTest::newRow("unknown ID") << words({"-d", "9"}) << QString() << errorLine(QStringLiteral("Tag to delete ID 9 does not exist")) << 2
                                << words({"1 alpha", "2 beta", "3 gamma"});
    // The 2 in an item URL must not be taken for tag 2. The address yields no tag ID, which shows
    // as -1, and beta stays.
    QTest::newRow("URL of an item") << words({"-d", "corvane://?item=2"}) << QString()
                                    << errorLine(QStringLiteral("Tag to delete ID -1 does not exist")) << 2
                                    << words({"1 alpha", "2 beta", "3 gamma"});
    // The list fetched at the start is not updated: a second deletion of the same tag fails
    // in the store, and the store's reason is what the user reads.
    QTest::newRow("same tag twice") << words({"-d", "beta", "2"}) << QString()
                                    << betaDeleted + errorLine(QStringLiteral("No tag with ID 2")) << 2 << withoutBeta;
}

void TagsCommandTest::remove()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, stored);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();
    // Unlike add(), no row needs a gap, so each starts from the full set of IDs 1 to 3.
    seedTags(threeTags);

    const ClientRun run = harness.run(QStringList{QStringLiteral("tags")} + arguments);
    QCOMPARE(run.outText(), out);
    QCOMPARE(run.errText(), err);
    QCOMPARE(run.status, status);
    QCOMPARE(storedTags(), stored);
}

void TagsCommandTest::dangerGuard_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");

    // Three guarded forms times two states of the variable make six rows, named for example
    // "delete, unset" and "delete, capital E".
    for (const auto &[name, arguments] : {std::pair{"delete", words({"-d", "1"})},
                                          std::pair{"restore", words({"-r"})},
                                          std::pair{"add with id", words({"-a", "--id", "7", "x"})}}) {
        QTest::addRow("%s, unset", name) << false << QString() << arguments;
        // The value is compared exactly, letter case included: "Enabled" does not open the guard.
        QTest::addRow("%s, capital E", name) << true << QStringLiteral("Enabled") << arguments;
    }
}

void TagsCommandTest::dangerGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);
    // Whether the variable is set is passed apart from its value, because an unset variable is not
    // the same as one set to an empty text.
    GuardedCommand::verifyRefused(QStringLiteral("tags"), set, value, arguments);
}

void TagsCommandTest::backup()
{
    // The guard stays closed in this test: a backup must work without it, as it changes nothing in
    // the store.
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.useStoreInThisProcess();
    // Tag 2 goes, so the IDs are not simply the line numbers.
    seedTags(words({"alpha", "beta", "two words", "Grüße", "a name longer than the URL column"}), {2});

    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("--backup")});
    const QString path = savedTagsPath(harness);
    QCOMPARE(run.outText(), QString());
    // Five tags were created and one deleted, hence the count of 4. Both lines go to the error
    // stream, the count before the path.
    QCOMPARE(run.errText(),
             QStringLiteral("corvaneclient (info): Found 4 current Corvane tags\n") + successLine(QStringLiteral("Saved tags to '%1'").arg(path)));
    QCOMPARE(run.status, 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared, column widths included: 10 characters for the ID and 22 for the
    // URL, narrower than in the printed table. Blanks inside a name and letters such as ü stand
    // unencoded, and a long last name is not cut. IDs 1, 3, 4 and 5 show the gap left by tag 2.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("# corvaneclient saved list, format 2: names percent-encoded\n"
                            "1         corvane://?tag=1      alpha\n"
                            "3         corvane://?tag=3      two words\n"
                            "4         corvane://?tag=4      Grüße\n"
                            "5         corvane://?tag=5      a name longer than the URL column\n"));
}

void TagsCommandTest::backupReplacesTheOldList()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.useStoreInThisProcess();
    // The old list has 50 lines of 29 bytes, 1450 in all, much longer than the new one. Were it
    // overwritten in place without being shortened, its tail would still follow the new entry.
    writeSavedTags(harness, QByteArray("7  corvane://?tag=7  old one\n").repeated(50));
    seedTags(words({"new"}));

    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("-s")});
    QCOMPARE(run.status, 0);
    QFile file(savedTagsPath(harness));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as bytes and to the end of the file, so any leftover of the old list fails the
    // test.
    QCOMPARE(file.readAll(), formatLine + "1         corvane://?tag=1      new\n");
}

void TagsCommandTest::backupOfNoTags()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.useStoreInThisProcess();
    // A list from an earlier backup, which an empty store must not wipe out.
    writeSavedTags(harness, "7  corvane://?tag=7  kept\n");

    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("--backup")});
    // The message is an error line, yet the status checked next is 0, the same pairing as when an
    // empty store is listed.
    QCOMPARE(run.errText(), errorLine(QStringLiteral("No tags found")));
    QCOMPARE(run.status, 0);
    // The previous list is left as it was.
    QFile file(savedTagsPath(harness));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("7  corvane://?tag=7  kept\n"));
}

void TagsCommandTest::backupToAnUnusableLocation()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.useStoreInThisProcess();
    // At least one tag is needed: with an empty store the command would end with "No tags found"
    // before it tried to save.
    seedTags(words({"alpha"}));
    // A directory where the list should be: it can be neither written nor replaced.
    QVERIFY(QDir().mkpath(savedTagsPath(harness)));

    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("--backup")});
    // The count is printed before the list is saved, so it appears even when saving fails. Its
    // wording does not change for a single tag.
    QCOMPARE(run.errText(),
             QStringLiteral("corvaneclient (info): Found 1 current Corvane tags\n")
                 + errorLine(QStringLiteral("Cannot save backup list to '%1'").arg(savedTagsPath(harness))));
    QCOMPARE(run.status, 2);
    // The failed backup must not have removed the directory to make room for its file.
    QVERIFY(QFileInfo(savedTagsPath(harness)).isDir());
}

// The tags of one store saved, and restored under the same IDs into a store whose tag
// sequence starts again from 1.
void TagsCommandTest::restoreIntoAFreshStore()
{
    ClientHarness old(builtPath(CORVANECLIENT_BINARY));
    old.useStoreInThisProcess();
    // Leaves "two" as ID 2 and "five" as ID 5. The gaps below and between them show whether
    // restore moves the sequence and does not just number the tags from 1.
    seedTags(words({"one", "two", "three", "four", "five"}), {1, 3, 4});
    QCOMPARE(old.run({QStringLiteral("tags"), QStringLiteral("--backup")}).status, 0);
    QFile saved(savedTagsPath(old));
    QVERIFY(saved.open(QIODevice::ReadOnly));

    ClientHarness fresh(builtPath(CORVANECLIENT_BINARY));
    fresh.setEnvironment(dangerous, QStringLiteral("enabled"));
    // The list is carried over by hand because each harness has its own data directory.
    writeSavedTags(fresh, saved.readAll());
    // From here on the tags read in this process are those of the new store. storedTags() takes no
    // harness, so the store selected last is the one it reads.
    fresh.useStoreInThisProcess();

    const ClientRun run = fresh.run({QStringLiteral("tags"), QStringLiteral("--restore")});
    QCOMPARE(run.outText(), QString());
    // The tags come back in the order of the list. The IDs 1, 3 and 4 are passed over silently
    // and, without 'retain', leave no filler tags.
    QCOMPARE(run.errText(),
             QStringLiteral("** Reading saved tags from '%1'\n").arg(savedTagsPath(fresh))
                 + QStringLiteral("corvaneclient (info): Read 2 saved tags\n") + successLine(QStringLiteral("Added tag 'two' ID 2"))
                 + successLine(QStringLiteral("Added tag 'five' ID 5")) + QStringLiteral("** Tags restored\n"));
    QCOMPARE(run.status, 0);
    QCOMPARE(storedTags(), words({"2 two", "5 five"}));
}

// A name may hold line breaks, percent signs and blanks at its ends: in the saved list none of
// them may make a line of its own or get lost, so every tag comes back under its ID as it was.
void TagsCommandTest::namesRoundTrip()
{
    // The first name holds a line feed followed by a complete entry for ID 3. Written as it is, it
    // would cut off after "x" and make a false line competing with "50% off", the real tag 3. The
    // others try blanks at both ends, a bare percent sign, a tab with a carriage return, the
    // Unicode line separator and plain non-ASCII letters.
    const QStringList names{QStringLiteral("x\n3         corvane://?tag=3      injected"),
                            QStringLiteral(" padded "),
                            QStringLiteral("50% off"),
                            QStringLiteral("tab\tand\rreturn"),
                            QStringLiteral("line\u2028separator"),
                            QStringLiteral("Grüße")};
    ClientHarness old(builtPath(CORVANECLIENT_BINARY));
    old.useStoreInThisProcess();
    seedTags(names);
    // Must be taken while the old store is still selected, as it is the reference for the
    // comparison at the end.
    const QStringList stored = storedTags();
    QCOMPARE(old.run({QStringLiteral("tags"), QStringLiteral("--backup")}).status, 0);
    // What gets encoded is narrow: the line feed becomes %0A, the blanks at the ends %20, the
    // percent sign %25, and U+2028 its three UTF-8 bytes %E2%80%A8. Inner blanks, even the long
    // runs in the first name, and ü stay readable.
    QCOMPARE(QString::fromUtf8(FileContents::read(savedTagsPath(old))),
             QStringLiteral("# corvaneclient saved list, format 2: names percent-encoded\n"
                            "1         corvane://?tag=1      x%0A3         corvane://?tag=3      injected\n"
                            "2         corvane://?tag=2      %20padded%20\n"
                            "3         corvane://?tag=3      50%25 off\n"
                            "4         corvane://?tag=4      tab%09and%0Dreturn\n"
                            "5         corvane://?tag=5      line%E2%80%A8separator\n"
                            "6         corvane://?tag=6      Grüße\n"));

    ClientHarness fresh(builtPath(CORVANECLIENT_BINARY));
    fresh.setEnvironment(dangerous, QStringLiteral("enabled"));
    writeSavedTags(fresh, FileContents::read(savedTagsPath(old)));
    fresh.useStoreInThisProcess();
    const ClientRun run = fresh.run({QStringLiteral("tags"), QStringLiteral("--restore")});
    // Six tags must be counted: a name that broke into two lines would change the number or damage
    // the list. The success lines, which carry the odd names, are left out of this check.
    QVERIFY2(run.errText().contains(QLatin1String("corvaneclient (info): Read 6 saved tags\n")), qPrintable(run.errText()));
    QCOMPARE(run.status, 0);
    // Compares IDs and names together, so a name that came back right under another ID would fail
    // too.
    QCOMPARE(storedTags(), stored);
}

void TagsCommandTest::restoreWithoutABackup()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();

    const ClientRun run = harness.run({QStringLiteral("tags"), QStringLiteral("--restore")});
    QCOMPARE(run.outText(), QString());
    // Without a list the "Reading saved tags" line is not printed. The error gives the path, and a
    // second one tells the user how to get a list.
    QCOMPARE(run.errText(),
             errorLine(QStringLiteral("Cannot read saved tags from '%1'").arg(savedTagsPath(harness)))
                 + errorLine(QStringLiteral("Run 'corvaneclient tags --backup' first")));
    QCOMPARE(run.status, 2);
    // Nothing was created on the way.
    QVERIFY(!QFileInfo::exists(harness.dataHome() + QLatin1String("/corvaneclient")));
}

void TagsCommandTest::restore_data()
{
    // Tags created before, then the IDs deleted, so that the sequence has passed them.
    QTest::addColumn<QStringList>("existing");
    // Passed to seedTags() with the existing names, before the client runs.
    QTest::addColumn<QList<qint64>>("deleted");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QStringList>("arguments");
    // The lines after the "Reading" line.
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("stored");

    const QList<qint64> none;
    // Closes the output whenever there was something to restore, even in a row where a tag was
    // refused and the status is 2.
    const QString restored = QStringLiteral("** Tags restored\n");
    // The count is of distinct IDs, not of lines: two lines for ID 2 give "Read 1", and "first" is
    // never created.
    QTest::newRow("a later line replaces an earlier one")
        << QStringList() << none << QByteArray("2  corvane://?tag=2  first\n2  corvane://?tag=2  second\n") << QStringList()
        << QStringLiteral("corvaneclient (info): Read 1 saved tags\n") + successLine(QStringLiteral("Added tag 'second' ID 2")) + restored << 0
        << words({"2 second"});
    // The name is taken by ID 1 while the list wants it under 2, so this is a conflict and gives
    // status 2. The interrupted restore further down has the same name under the same ID, which
    // counts as done and gives 0.
    QTest::newRow("existing name goes on with the next")
        << words({"beta"}) << none << QByteArray("2  corvane://?tag=2  beta\n3  corvane://?tag=3  gamma\n") << QStringList()
        << QStringLiteral("corvaneclient (info): Read 2 saved tags\n") + errorLine(QStringLiteral("A tag named 'beta' ID 1 already exists"))
            + successLine(QStringLiteral("Added tag 'gamma' ID 3")) + restored
        << 2 << words({"1 beta", "3 gamma"});
    // In restore a passed ID skips only that tag: the status stays 0.
    QTest::newRow("passed ID skips the tag")
        << words({"a", "b", "c"}) << QList<qint64>{2} << QByteArray("2  corvane://?tag=2  two\n9  corvane://?tag=9  nine\n") << QStringList()
        << QStringLiteral("corvaneclient (info): Read 2 saved tags\n")
            + errorLine(QStringLiteral("Cannot create a tag with ID 2, sequence already at ID 4"))
            + warningLine(QStringLiteral("Tag could not be created with the requested ID")) + successLine(QStringLiteral("Added tag 'nine' ID 9"))
            + restored
        << 0 << words({"1 a", "3 c", "9 nine"});
    // The fillers run from 4, where the sequence stood, to 8, just below the wanted 9. The passed
    // ID 2 gets none, as the sequence cannot go back to it.
    QTest::newRow("passed ID skips the tag, retained")
        << words({"a", "b", "c"}) << QList<qint64>{2} << QByteArray("2  corvane://?tag=2  two\n9  corvane://?tag=9  nine\n") << words({"--retain"})
        << QStringLiteral("corvaneclient (info): Read 2 saved tags\n")
            + errorLine(QStringLiteral("Cannot create a tag with ID 2, sequence already at ID 4"))
            + warningLine(QStringLiteral("Tag could not be created with the requested ID")) + successLine(QStringLiteral("Added tag 'nine' ID 9"))
            + restored
        << 0
        << words({"1 a", "3 c", "4 corvaneclient-4", "5 corvaneclient-5", "6 corvaneclient-6", "7 corvaneclient-7", "8 corvaneclient-8", "9 nine"});
    // A format line with no entries is a valid list, so the status is 0. A file without a single
    // byte is treated as damaged instead, as a row below shows.
    QTest::newRow("list of no tags") << QStringList() << none << formatLine << QStringList()
                                     << QStringLiteral("corvaneclient (info): Read 0 saved tags\ncorvaneclient (notice): No saved tags to restore\n") << 0
                                     << QStringList();
    // A restore that was interrupted left the tags it had created, each under its saved ID:
    // run again, it goes on where it stopped.
    QTest::newRow("interrupted before") << words({"x", "two"}) << QList<qint64>{1} << QByteArray("2  corvane://?tag=2  two\n5  corvane://?tag=5  five\n")
                                        << QStringList()
                                        << QStringLiteral("corvaneclient (info): Read 2 saved tags\n"
                                                          "corvaneclient (info): Tag 'two' ID 2 is restored already\n")
            + successLine(QStringLiteral("Added tag 'five' ID 5")) + restored
                                        << 0 << words({"2 two", "5 five"});
    // A list written before names were encoded has its names as they stand.
    QTest::newRow("written before, with a percent sign") << QStringList() << none << QByteArray("2  corvane://?tag=2  50%25 off\n") << QStringList()
                                                         << QStringLiteral("corvaneclient (info): Read 1 saved tags\n")
            + successLine(QStringLiteral("Added tag '50%25 off' ID 2")) + restored
                                                         << 0 << words({"2 50%25 off"});
    // The entry has the same bytes as in the row before; the format line alone makes %25 decode to
    // a percent sign.
    QTest::newRow("written now, with a percent sign") << QStringList() << none << formatLine + "2  corvane://?tag=2  50%25 off\n" << QStringList()
                                                      << QStringLiteral("corvaneclient (info): Read 1 saved tags\n")
            + successLine(QStringLiteral("Added tag '50% off' ID 2")) + restored
                                                      << 0 << words({"2 50% off"});

    // Lists that read whole although they do not look as a backup writes them.
    const QString onlyTwo =
        QStringLiteral("corvaneclient (info): Read 1 saved tags\n") + successLine(QStringLiteral("Added tag 'two' ID 2")) + restored;
    const QByteArray two("2         corvane://?tag=2      two\n");
    // All of these lists must give the same result, one tag "two" with ID 2, so a row consists of
    // just its name and its bytes.
    const auto whole = [&](const char *name, const QByteArray &saved) {
        QTest::newRow(name) << QStringList() << none << saved << QStringList() << onlyTwo << 0 << words({"2 two"});
    };
    whole("blank and indented lines", "\n   \n\t" + two + "\n\n");
    // The carriage return belongs to the line end. Kept, it would become part of the name, "two"
    // plus a return.
    whole("CRLF line ends", QByteArray("2  corvane://?tag=2  two\r\n"));
    // The three bytes EF BB BF come before the '#', and the format line must still be recognised
    // and not reported as a bad entry.
    whole("byte order mark", "\xef\xbb\xbf" + formatLine + two);

    // Damaged lists: every line that cannot be read is named, and nothing is restored.
    using namespace DamagedList;
    // `damage` holds the lines that name each problem; the closing error is added here. {saved}
    // stands for the path of the list, which is known only once restore() has made its harness. No
    // tag may be stored, even if other lines could be read.
    const auto damaged = [&](const char *name, const QByteArray &saved, const QString &damage) {
        QTest::newRow(name) << QStringList() << none << saved << QStringList()
                            << damage + errorLine(QStringLiteral("Cannot read saved tags from '{saved}'")) << 2 << QStringList();
    };
    // Says that the file is empty and not that some line is wrong, as there is no line to number.
    damaged("empty file", QByteArray(), empty());
    damaged("cut off in the middle of a line", two + "3         corvane://?ta", line(2, notAnEntry));
    // The ID and URL are complete, but blanks without a name after them do not make an entry.
    damaged("cut off after the URL", two + "3         corvane://?tag=3   ", line(2, notAnEntry));
    damaged("binary", QByteArray("\x00\xff\xfe\x01\x89PNG\r\n\x1a\n\x00\x00\n", 15) + two + QByteArray("\xc3\x28\x00\x9f\n", 5),
            line(1, notText) + line(2, notAnEntry) + line(3, notAnEntry) + line(5, notText));
    // The list is UTF-8 whatever its first bytes look like.
    damaged("starts like UTF-16", QByteArray("\xff\xfe\x00garbage\n", 11) + two, line(1, notText));
    // One line of 4 MiB, 4194304 bytes, must be reported like any other bad line, under the number
    // 1.
    damaged("very long line", QByteArray(4 * 1024 * 1024, 'x') + '\n' + two, line(1, notAnEntry));
    // Digits after a letter do not count: "x3" is not read as 3.
    damaged("ID that is not a number", two + "x3  corvane://?tag=3  three\n", line(2, notAnEntry));
    // Read as 32-bit numbers, these once became other IDs and took the place of other lines.
    damaged("IDs beyond 32 bits", "4294967298  corvane://?tag=0  big\n" + two + "99999999999  corvane://?tag=0  bigger\n",
            line(1, idOutOfRange) + line(3, idOutOfRange));
    // The entry is well formed, so the report is about the range of the ID and not about the shape
    // of the line.
    damaged("ID zero", two + "0  corvane://?tag=0  zero\n", line(2, idOutOfRange));
    damaged("broken escapes", formatLine + two + "3  corvane://?tag=3  100%\n4  corvane://?tag=4  %C3%28\n",
            line(3, brokenEncoding) + line(4, brokenEncoding));
    damaged("many damaged lines", QByteArray("damaged\n").repeated(12) + two,
            line(1, notAnEntry) + line(2, notAnEntry) + line(3, notAnEntry) + line(4, notAnEntry) + line(5, notAnEntry) + line(6, notAnEntry)
                + line(7, notAnEntry) + line(8, notAnEntry) + line(9, notAnEntry) + line(10, notAnEntry) + more(2));
}

void TagsCommandTest::restore()
{
    QFETCH(QStringList, existing);
    QFETCH(QList<qint64>, deleted);
    QFETCH(QByteArray, saved);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, stored);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();
    seedTags(existing, deleted);
    // The list goes in after seeding, but the order does not matter: the seeding jobs work on the
    // store and this writes a plain file.
    writeSavedTags(harness, saved);

    const ClientRun run = harness.run(QStringList{QStringLiteral("tags"), QStringLiteral("-r")} + arguments);
    QCOMPARE(run.outText(), QString());
    // Puts the real path in for {saved}, both in the opening line that every row shares and in the
    // closing error of the damaged lists. Text without the placeholder stays as the row gives it.
    QCOMPARE(run.errText(),
             ExpectedText::fillIn(QStringLiteral("** Reading saved tags from '{saved}'\n") + err, {{QStringLiteral("saved"), savedTagsPath(harness)}}));
    QCOMPARE(run.status, status);
    // Also checked when the status is 2: in the damaged rows the store has to be still empty.
    QCOMPARE(storedTags(), stored);
}

// Makes a main() with a core application and no GUI, so the tests run without a display. The moc
// file is included after it because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TagsCommandTest)
#include "tst_tagscommand.moc"
