// The attributes command: editing and showing one collection's attributes (value forms, hex
// parsing, the exclusive modes, left-over arguments), and saving, checking and restoring the
// attributes of every collection across a store whose collections got new IDs.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "damagedlist.h"
#include "expectedtext.h"
#include "filecontents.h"
#include "guardedcommand.h"
#include "storefixture.h"

#include <collectionjobs.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

// Checks the attributes command by running the client on a store that the test process fills and
// reads back directly. Most tests build a Fixture, create collections, run the client through it,
// and compare its texts, its status and the attributes then stored. Store contents have to be set
// up after the Fixture exists, because its constructor is what connects this process to the
// harness's store. IDs are known only at run time, so many rows carry placeholders in braces that
// the test functions fill in. The later tests cover the saved file, both as a backup writes it and
// as forms written by hand.
const QString usageHint = QStringLiteral(", see 'corvaneclient help attributes'");

using StoreFixture::fetchCollection;
using StoreFixture::setAttributes;
using StoreFixture::storedAttributes;

// Runs the job to its end before returning, so the next statement sees the collection gone.
// qFail() records the failure but, unlike the QFAIL macro, does not leave the calling test, which
// goes on.
void deleteCollection(qint64 id)
{
    auto *job = new Corvane::CollectionDeleteJob(Corvane::Collection(id));
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("deleting a collection: ") + job->errorString()), __FILE__, __LINE__);
    }
}

// A harness allowed to change the store, with the store shared with this test process.
struct Fixture {
    // The variable is set here because the editing modes and restore are refused without it.
    // show() takes it away again to prove that showing does not need it.
    Fixture()
        : harness(builtPath(CORVANECLIENT_BINARY))
    {
        harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
        harness.useStoreInThisProcess();
    }

    ClientRun attributes(const QStringList &arguments) const
    {
        return harness.run(QStringList{QStringLiteral("attributes")} + arguments);
    }

    // The file lies below the harness's own data directory, so the tests can look for it, read it
    // or write it in advance.
    QString savedFile() const
    {
        return harness.dataHome() + QStringLiteral("/corvaneclient/savedattributes.dat");
    }

    ClientHarness harness;
};

}

// Qt Test runs the slots in the order declared here and calls a slot ending in _data to supply
// rows for its namesake. No slot depends on what an earlier one left behind.
class AttributesCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void usage_data();
    void usage();
    void guarded_data();
    void guarded();
    void edit_data();
    void edit();
    void show_data();
    void show();
    void backupOfEmptyStore();
    void backupFile();
    void checkRightAfterBackup();
    void checkAndRestoreAfterRebuild();
    void specialCollections();
    void missingSavedFile();
    void savedFileForms_data();
    void savedFileForms();
    void damagedSavedFile_data();
    void damagedSavedFile();
};

void AttributesCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("attributes"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient attributes [options] collection args...\n")), qPrintable(help));
    for (const char *line : {"-s, --show", "-a, --add", "-m, --modify", "-d, --delete", "-x, --hex", "-b, --backup", "-c, --check", "-r, --restore"}) {
        QVERIFY2(help.contains(QLatin1String(line)), line);
    }
    // There is no dry run flag here: --check is the mode that reports what a restore would change
    // without changing it.
    QVERIFY(!help.contains(QLatin1String("--dryrun")));
    QVERIFY(help.contains(QLatin1String("The collection: an ID, path or Corvane URL")));
}

// Each row expects an error that ends the command with status 1. The rows cover clashing modes,
// left-over arguments, missing arguments, a malformed collection and bad hex text.
void AttributesCommandTest::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");

    const QString oneMode = QStringLiteral("Only one operation mode option may be specified") + usageHint;
    QTest::newRow("backup and check") << words({"--backup", "--check"}) << oneMode;
    QTest::newRow("show and add") << words({"-s", "-a", "/Mail", "n", "v"}) << oneMode;
    QTest::newRow("delete and modify") << words({"-d", "-m", "/Mail", "n", "v"}) << oneMode;
    QTest::newRow("check and restore") << words({"-c", "-r"}) << oneMode;
    // The hex flag is not a mode.
    QTest::newRow("hex with two modes") << words({"-x", "-a", "-r", "/Mail", "n", "00"}) << oneMode;

    // Each mode takes a fixed number of arguments: none for check, backup and restore, one for
    // show, two for delete, three for add and modify. The error names the first word beyond that
    // number.
    QTest::newRow("check with a collection") << words({"--check", "/Mail"})
                                             << QStringLiteral("Too many arguments specified, from '/Mail'") + usageHint;
    QTest::newRow("backup with a collection") << words({"-b", "1"}) << QStringLiteral("Too many arguments specified, from '1'") + usageHint;
    // Both words are too many for restore, and the message names the first, 'a'.
    QTest::newRow("restore with two words") << words({"-r", "a", "b"}) << QStringLiteral("Too many arguments specified, from 'a'") + usageHint;
    // No mode option is given, so the command shows attributes, and showing takes nothing after
    // the collection.
    QTest::newRow("show with a name") << words({"/Mail", "colour"}) << QStringLiteral("Too many arguments specified, from 'colour'") + usageHint;
    QTest::newRow("add with a fourth word") << words({"-a", "/Mail", "n", "v", "w"})
                                            << QStringLiteral("Too many arguments specified, from 'w'") + usageHint;
    QTest::newRow("delete with a value") << words({"-d", "/Mail", "n", "v"}) << QStringLiteral("Too many arguments specified, from 'v'") + usageHint;
    QTest::newRow("modify with a fourth word") << words({"-m", "/Mail", "n", "v", "w"})
                                               << QStringLiteral("Too many arguments specified, from 'w'") + usageHint;

    // With no arguments at all the command still means show, so what it misses is the collection,
    // not an option.
    QTest::newRow("show without collection") << QStringList() << QStringLiteral("No collection specified") + usageHint;
    QTest::newRow("add without collection") << words({"-a"}) << QStringLiteral("No collection specified") + usageHint;
    // The name is present and only the value is missing; one message serves for either.
    QTest::newRow("add without value") << words({"-a", "/Mail", "n"}) << QStringLiteral("No attribute name/value specified to add") + usageHint;
    QTest::newRow("delete without name") << words({"-d", "/Mail"}) << QStringLiteral("No attribute name specified to delete") + usageHint;
    QTest::newRow("modify without value") << words({"-m", "/Mail", "n"})
                                          << QStringLiteral("No attribute name/value specified to modify") + usageHint;
    // "Mail" is neither an ID, nor a path beginning with a slash, nor a URL. This is a malformed
    // argument with status 1, unlike a well-formed path that does not exist, which gives status 2
    // in edit_data().
    QTest::newRow("a word for a collection") << words({"Mail"})
                                             << QStringLiteral("Invalid collection/item argument 'Mail', Unknown Corvane collection format 'Mail'");

    const QString odd = QStringLiteral("Hex encoded string expected, but length %1 is not even");
    const QString invalid = QStringLiteral("Hex encoded value contained invalid characters");
    QTest::newRow("hex of odd length") << words({"-a", "-x", "/Mail", "n", "0A0"}) << odd.arg(3);
    // White space is dropped before counting: " 0A 0b 1 " leaves 0A0b1, which is 5 digits.
    QTest::newRow("hex of odd length after spaces") << words({"-m", "-x", "/Mail", "n", " 0A 0b 1 "}) << odd.arg(5);
    // This value and the next two have an even length, 2, 4 and 2, so they pass the length check
    // and are refused for their characters.
    QTest::newRow("hex with a letter beyond F") << words({"-a", "-x", "/Mail", "n", "0G"}) << invalid;
    QTest::newRow("hex with punctuation") << words({"-a", "-x", "/Mail", "n", "0a:b"}) << invalid;
    QTest::newRow("hex with a sign") << words({"-m", "-x", "/Mail", "n", "1+"}) << invalid;
}

// Usage errors end the command before it reads or changes anything.
void AttributesCommandTest::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    Fixture fixture;
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // Gives a wrongly accepted command something to damage. Were the surplus word in "-d /Mail n
    // v" ignored, for instance, the attribute n would be lost.
    setAttributes(mail, {{"n", "kept"}});

    const ClientRun run = fixture.attributes(arguments);
    QCOMPARE(run.errText(), errorLine(err));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 1);
    // The hex 6b657074 is the text "kept", the value set before the run.
    QCOMPARE(storedAttributes(mail), QStringList{QStringLiteral("n=6b657074")});
    // Matters for the backup rows, where a refused command must not have written a file first.
    QVERIFY(!QFile::exists(fixture.savedFile()));
}

// These are the modes that change collections. Showing is left out because it works without
// permission, as show() demonstrates.
void AttributesCommandTest::guarded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("add") << words({"-a", "{Top}", "n", "v"});
    QTest::newRow("delete") << words({"-d", "{Top}", "n"});
    QTest::newRow("modify") << words({"-m", "{Top}", "n", "v"});
    QTest::newRow("restore") << words({"--restore"});
}

void AttributesCommandTest::guarded()
{
    QFETCH(QStringList, arguments);
    // No Fixture is built here, since its constructor would grant the very permission whose
    // absence is being tested.
    GuardedCommand::verifyRefused(QStringLiteral("attributes"), false, QString(), arguments);
}

// Each row is run on a new store in which /Mail has the one attribute colour. Refusals that depend
// on the store's contents have status 2, not the 1 of usage errors.
void AttributesCommandTest::edit_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The attributes of /Mail afterwards, as "type=hex"; it starts with colour=#336699.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");

    // The bytes of "#336699" in hex: 23 is the hash sign, 33, 36 and 39 are the digits 3, 6 and 9.
    const QStringList unchanged{QStringLiteral("colour=23333336363939")};
    // A new attribute is expected after the existing one, so the added entry goes at the end of
    // the list.
    const auto with = [&unchanged](const char *added) {
        return unchanged + QStringList{QString::fromLatin1(added)};
    };

    // The quotes are stored as they are, as byte 22; escaping them is a matter of display only.
    QTest::newRow("add text") << words({"-a", "{Mail}", "label", "Post \"in\""}) << with("label=506f73742022696e22") << QString() << 0;
    QTest::newRow("add by path") << words({"--add", "/Mail", "label", "x"}) << with("label=78") << QString() << 0;
    QTest::newRow("add hex digit pairs with a space") << words({"-a", "-x", "{Mail}", "bin", "0A 0b"}) << with("bin=0a0b") << QString() << 0;
    // Runs of spaces and tabs, also at the ends, are skipped, and digits of either case are taken:
    // the result is the three bytes ff, 00 and 7f.
    QTest::newRow("add hex with runs of white space") << words({"-a", "--hex", "{Mail}", "bin", "  ff\t00  7F "}) << with("bin=ff007f")
                                                      << QString() << 0;
    // An empty value is not a missing one. The attribute is created and read back as "flag=",
    // whereas leaving the argument out is a usage error.
    QTest::newRow("add an empty value") << words({"-a", "{Mail}", "flag", ""}) << with("flag=") << QString() << 0;
    QTest::newRow("add an empty hex value") << words({"-a", "-x", "{Mail}", "flag", ""}) << with("flag=") << QString() << 0;
    // Without the hex flag, "0A" is the two characters 30 and 41, not one byte.
    QTest::newRow("text that looks like hex stays text") << words({"-a", "{Mail}", "n", "0A"}) << with("n=3041") << QString() << 0;
    // Add does not overwrite and modify does not create, so each refuses the case that belongs to
    // the other and leaves the old value in place.
    QTest::newRow("add an existing type") << words({"-a", "{Mail}", "colour", "red"}) << unchanged
                                          << errorLine(QStringLiteral("Collection {Mail} already has an attribute 'colour'")) << 2;

    QTest::newRow("modify") << words({"-m", "{Mail}", "colour", "red"}) << QStringList{QStringLiteral("colour=726564")} << QString() << 0;
    // The result is a single zero byte, so the value must not be handled as text that ends at the
    // first zero.
    QTest::newRow("modify as hex") << words({"-m", "-x", "{Mail}", "colour", "00"}) << QStringList{QStringLiteral("colour=00")} << QString() << 0;
    QTest::newRow("modify a missing type") << words({"-m", "{Mail}", "nope", "red"}) << unchanged
                                           << errorLine(QStringLiteral("Collection {Mail} has no attribute 'nope'")) << 2;

    // Colour was the sole attribute, so deleting it leaves an empty list.
    QTest::newRow("delete") << words({"-d", "{Mail}", "colour"}) << QStringList() << QString() << 0;
    QTest::newRow("delete a missing type") << words({"-d", "{Mail}", "nope"}) << unchanged
                                           << errorLine(QStringLiteral("Collection {Mail} has no attribute 'nope'")) << 2;
    QTest::newRow("add to a missing collection") << words({"-a", "999999", "n", "v"}) << unchanged
                                                 << errorLine(QStringLiteral("No collection with ID 999999")) << 2;
    QTest::newRow("delete in a missing path") << words({"-d", "/Nope", "colour"}) << unchanged
                                              << errorLine(QStringLiteral("No collection with the path '/Nope'")) << 2;
}

void AttributesCommandTest::edit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, after);
    QFETCH(QString, err);
    QFETCH(int, status);
    Fixture fixture;
    // The ID exists only once the collection is created, so the rows say {Mail} and the map
    // supplies the number, both for the arguments and for the expected error.
    const QHash<QString, qint64> ids{{QStringLiteral("Mail"), StoreFixture::createCollection(QStringLiteral("Mail")).id()}};
    setAttributes(ids.value(QStringLiteral("Mail")), {{"colour", "#336699"}});

    const ClientRun run = fixture.attributes(SampleTree::expand(arguments, ids));
    QCOMPARE(run.errText(), SampleTree::expand(err, ids));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
    // Compared for failing rows too, to show that a refused edit left the attributes alone.
    QCOMPARE(storedAttributes(ids.value(QStringLiteral("Mail"))), after);
}

void AttributesCommandTest::show_data()
{
    QTest::addColumn<QStringList>("options");
    // Type and value of each attribute, in order.
    QTest::addColumn<QList<QByteArrayList>>("attributes");
    QTest::addColumn<QString>("out");

    // Two kinds of placeholder meet here: %1 is filled while the rows are built, and {id} in
    // show(), when the collection exists.
    const QString heading = QStringLiteral("\nCollection {id} (\"/Mail\") has %1 attributes:\n");
    QTest::newRow("printable text") << QStringList() << QList<QByteArrayList>{{"colour", "#336699"}}
                                    << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  colour  \"#336699\"\n");
    // A double quote inside a quoted value gets a backslash, so that the end of the value stays
    // recognisable.
    QTest::newRow("double quote escaped") << QStringList() << QList<QByteArrayList>{{"label", "say \"hi\""}}
                                          << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  label  \"say \\\"hi\\\"\"\n");
    // One unprintable byte turns the whole value into hex, not just that byte: "a", tab, "b"
    // becomes 61 09 62. A one-letter type standing alone is followed by three spaces, where longer
    // types have two.
    QTest::newRow("tab as spaced hex") << QStringList() << QList<QByteArrayList>{{"t", "a\tb"}}
                                       << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  t   61 09 62\n");
    // The two bytes are a letter in UTF-8, but the value is not decoded: what lies beyond ASCII is
    // shown as hex.
    QTest::newRow("byte above ASCII as hex") << QStringList() << QList<QByteArrayList>{{"u", "\xc3\xa9"}}
                                             << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  u   c3 a9\n");
    QTest::newRow("empty value quoted") << QStringList() << QList<QByteArrayList>{{"flag", ""}}
                                        << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  flag  \"\"\n");
    // The longest type has 13 characters, and the values line up two spaces after it. The
    // attributes keep the order in which they were stored and are not sorted.
    QTest::newRow("types padded to the longest") << QStringList()
                                                 << QList<QByteArrayList>{{"colour", "red"}, {"x", "1"}, {"ENTITYDISPLAY", "(\"Mail\" \"\")"}}
                                                 << heading.arg(3) + QStringLiteral("  colour         \"red\"\n"
                                                                                    "  x              \"1\"\n"
                                                                                    "  ENTITYDISPLAY  \"(\\\"Mail\\\" \\\"\\\")\"\n");
    // The flag shows even printable text as hex. An empty value then has nothing to show, so its
    // line ends in the padding after the type.
    QTest::newRow("hex flag") << words({"--hex"}) << QList<QByteArrayList>{{"colour", "red"}, {"flag", ""}, {"t", "a\tb"}}
                              << heading.arg(3) + QStringLiteral("  colour  72 65 64\n  flag    \n  t       61 09 62\n");
    QTest::newRow("show option") << words({"-s"}) << QList<QByteArrayList>{{"a", "b"}}
                                 << QStringLiteral("\nCollection {id} (\"/Mail\") has 1 attribute:\n  a   \"b\"\n");
    // With nothing to list, the heading has neither a number nor a colon.
    QTest::newRow("no attributes") << QStringList() << QList<QByteArrayList>() << QStringLiteral("\nCollection {id} (\"/Mail\") has no attributes\n");
    QTest::newRow("no attributes in hex") << words({"-x"}) << QList<QByteArrayList>()
                                          << QStringLiteral("\nCollection {id} (\"/Mail\") has no attributes\n");
}

void AttributesCommandTest::show()
{
    QFETCH(QStringList, options);
    QFETCH(QList<QByteArrayList>, attributes);
    QFETCH(QString, out);
    Fixture fixture;
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // The rows hold each attribute as a list of two byte arrays, while setAttributes() takes
    // pairs. A row with fewer than two entries would be out of range here.
    QList<std::pair<QByteArray, QByteArray>> pairs;
    for (const QByteArrayList &attribute : attributes) {
        pairs.append({attribute.at(0), attribute.at(1)});
    }
    setAttributes(mail, pairs);

    // Show needs no permission: it changes nothing.
    fixture.harness.unsetEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"));
    // The ID and the path must lead to the same output, in which the heading gives both whichever
    // was asked for.
    for (const QString &argument : {QString::number(mail), QStringLiteral("/Mail")}) {
        const ClientRun run = fixture.attributes(options + QStringList{argument});
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.outText(), ExpectedText::fillIn(out, {{QStringLiteral("id"), QString::number(mail)}}));
        QCOMPARE(run.status, 0);
    }
}

// A store without collections is an error with status 2, not a backup of nothing, and no file is
// made.
void AttributesCommandTest::backupOfEmptyStore()
{
    Fixture fixture;
    const ClientRun run = fixture.attributes({QStringLiteral("--backup")});
    QCOMPARE(run.errText(), errorLine(QStringLiteral("Cannot list any collections")));
    QCOMPARE(run.status, 2);
    QVERIFY(!QFile::exists(fixture.savedFile()));
}

// The saved list: a block per collection with attributes, its path and values percent-encoded
// so that no field holds white space, IDs longer than their column kept whole.
void AttributesCommandTest::backupFile()
{
    Fixture fixture;
    const qint64 top = StoreFixture::createCollection(QStringLiteral("Top Level")).id();
    // This collection gets no attributes: it counts among the 3 found but not among the 2 saved,
    // and has no block in the file.
    const qint64 plain = StoreFixture::createCollection(QStringLiteral("Plain")).id();
    // Makes the next collection's ID 15 digits long, wider than the column of eight that the file
    // uses for IDs.
    StoreFixture::continueIdsFrom(123456789012345);
    const qint64 sub = StoreFixture::createCollection(QStringLiteral("Grüße (1)"), Corvane::Collection(top)).id();
    // Without this ID the expected file below, which contains the number, would not test the long
    // form.
    QCOMPARE(sub, 123456789012345);
    setAttributes(top, {{"colour", "#336699"}, {"ENTITYDISPLAY", "(\"Top\" \"folder\")"}, {"empty", ""}});
    // The length is given because the value starts with a zero byte, at which a plain string
    // literal would end.
    setAttributes(sub, {{"bin", QByteArray("\x00\x0a~", 3)}});
    Q_UNUSED(plain);

    const ClientRun run = fixture.attributes({QStringLiteral("--backup")});
    // The messages go to the error stream and standard output stays empty.
    QCOMPARE(run.errText(),
             QStringLiteral("corvaneclient (info): Found 3 current Corvane collections\n"
                            "** Saving collection attributes to '%1'\n"
                            "corvaneclient (success): Saved attributes for 2 collections\n")
                 .arg(fixture.savedFile()));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 0);

    QFile file(fixture.savedFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // In each block the line with "=" holds the path and the other lines hold one attribute each.
    // In the path, slashes between names stay and the parentheses of "(1)" become %28 and %29; in
    // a value, parentheses stay while quotes, spaces and the hash sign are encoded. The empty
    // value leaves a line that ends in padding, and an empty line closes each block.
    const QString expected = QStringLiteral(
        "# corvaneclient saved list, format 2: names percent-encoded\n"
        "{top:8}  =                               /Top%20Level\n"
        "{top:8}  colour                          %23336699\n"
        "{top:8}  ENTITYDISPLAY                   (%22Top%22%20%22folder%22)\n"
        "{top:8}  empty                           \n"
        "\n"
        "123456789012345  =                               /Top%20Level/Gr%C3%BC%C3%9Fe%20%281%29\n"
        "123456789012345  bin                             %00%0A~\n"
        "\n");
    QCOMPARE(QString::fromUtf8(file.readAll()), ExpectedText::fillIn(expected, {{QStringLiteral("top"), QString::number(top)}}));
}

// Nothing changes between the backup and the runs, so both modes must find nothing to do.
void AttributesCommandTest::checkRightAfterBackup()
{
    Fixture fixture;
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // A nested collection, so that looking up a path of more than one level is covered too.
    const qint64 inbox = StoreFixture::createCollection(QStringLiteral("inbox"), Corvane::Collection(mail)).id();
    setAttributes(mail, {{"colour", "red"}});
    setAttributes(inbox, {{"bin", "\x01\x02"}, {"AccessRights", "w"}});
    QCOMPARE(fixture.attributes({QStringLiteral("-b")}).status, 0);

    for (const char *mode : {"--check", "--restore"}) {
        const ClientRun run = fixture.attributes({QLatin1String(mode)});
        // The two modes end in the same sentence apart from this word: check says "need", restore
        // "needed".
        const QString verb = QLatin1String(mode) == QLatin1String("--check") ? QStringLiteral("need") : QStringLiteral("needed");
        QCOMPARE(run.errText(),
                 QStringLiteral("** Reading saved attributes from '%1'\n"
                                "corvaneclient (info): Read attributes for 2 collections\n"
                                "** Checking current collection attributes\n"
                                "corvaneclient (success): No collection attributes %2 to be restored\n")
                     .arg(fixture.savedFile(), verb));
        QCOMPARE(run.outText(), QString());
        QCOMPARE(run.status, 0);
    }
    // Restore has run by now, and the values and their order are as they were set.
    QCOMPARE(storedAttributes(inbox), QStringList({QStringLiteral("bin=0102"), QStringLiteral("AccessRights=77")}));
}

// A rebuilt store gives the collections new IDs: check finds each by its path, reports what
// differs and changes nothing; restore writes the saved values back; a second check is clean.
void AttributesCommandTest::checkAndRestoreAfterRebuild()
{
    Fixture fixture;
    const qint64 oldMail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // Lies below Mail, so it goes when Mail is deleted. It is not created again and stands for a
    // saved collection that has no counterpart any more.
    const qint64 oldGone = StoreFixture::createCollection(QStringLiteral("Gone"), Corvane::Collection(oldMail)).id();
    // Stays untouched with its old ID, so it should be read from the file but not appear in any
    // report.
    const qint64 same = StoreFixture::createCollection(QStringLiteral("Same")).id();
    setAttributes(oldMail, {{"colour", "red"}, {"bin", "\x01\x02"}, {"label", "Post"}});
    setAttributes(oldGone, {{"colour", "blue"}});
    setAttributes(same, {{"label", "kept"}});
    QCOMPARE(fixture.attributes({QStringLiteral("-b")}).status, 0);

    deleteCollection(oldMail);
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // The test means nothing if the store hands out the old ID again, since finding the collection
    // by its path would not be needed.
    QVERIFY(mail != oldMail);
    // Covers the cases in one collection: colour differs from the saved value, label is equal,
    // extra was not saved, and bin is missing.
    setAttributes(mail, {{"colour", "green"}, {"label", "Post"}, {"extra", "x"}});

    const QString reading = QStringLiteral(
                                "** Reading saved attributes from '%1'\n"
                                "corvaneclient (info): Read attributes for 3 collections\n"
                                "** Checking current collection attributes\n")
                                .arg(fixture.savedFile());
    // Bin is reported before colour although it was saved after it. Unprintable values appear as
    // hex without spaces, here 0102, and text appears in quotes. The two spaces after "Folder" in
    // the last line are part of the expected text.
    const QString comparison = QStringLiteral(
        "corvaneclient (notice): Collection \"/Mail\" changed ID from {old} to {new}\n"
        "corvaneclient (info): Folder \"Mail\" attribute \"bin\" added 0102\n"
        "corvaneclient (info): Folder  \"Mail\" attribute \"colour\" changed from \"green\" to \"red\"\n");
    const QString gone = QStringLiteral("corvaneclient (warning): Folder 'Mail/Gone' had attributes but is no longer present\n");
    const QHash<QString, QString> values{{QStringLiteral("old"), QString::number(oldMail)}, {QStringLiteral("new"), QString::number(mail)}};

    const ClientRun check = fixture.attributes({QStringLiteral("--check")});
    // The 2 attributes are bin and colour; label is equal and extra is not in the backup, so
    // neither counts. Only Mail needs restoring, because Gone has no collection to write to.
    QCOMPARE(check.errText(),
             ExpectedText::fillIn(reading + comparison
                                      + QStringLiteral("corvaneclient (notice): Folder \"Mail\" needs update of 2 attributes\n") + gone
                                      + QStringLiteral("corvaneclient (notice): Attributes need to be restored for 1 collection\n"
                                                       "\n"
                                                       "Attribute changes are required, execute the command:\n"
                                                       "  corvaneclient attributes --restore\n"
                                                       "to implement the changes.\n"),
                                  values));
    // Needed changes do not make check fail: the status is 0 and the text alone tells that a
    // restore is due.
    QCOMPARE(check.status, 0);
    const QStringList changed{QStringLiteral("colour=677265656e"), QStringLiteral("label=506f7374"), QStringLiteral("extra=78")};
    // Still the values given to the new collection, which shows that check only reports.
    QCOMPARE(storedAttributes(mail), changed);

    const ClientRun restore = fixture.attributes({QStringLiteral("--restore")});
    // The comparison lines are the same as in check; what differs is "updating" instead of "needs
    // update of" and the closing message.
    QCOMPARE(restore.errText(),
             ExpectedText::fillIn(reading + comparison + QStringLiteral("corvaneclient (notice): Folder \"Mail\" updating 2 attributes\n") + gone
                                      + QStringLiteral("corvaneclient (success): Attributes were restored for 1 collection\n"),
                                  values));
    QCOMPARE(restore.status, 0);
    // Attributes the backup did not have stay.
    QCOMPARE(storedAttributes(mail),
             QStringList({QStringLiteral("colour=726564"), QStringLiteral("label=506f7374"), QStringLiteral("extra=78"), QStringLiteral("bin=0102")}));
    QCOMPARE(storedAttributes(same), QStringList{QStringLiteral("label=6b657074")});

    const ClientRun again = fixture.attributes({QStringLiteral("--check")});
    // The restore does not rewrite the saved file, so the old ID and the lost folder are reported
    // again, now without attribute differences.
    QCOMPARE(again.errText(),
             ExpectedText::fillIn(reading + QStringLiteral("corvaneclient (notice): Collection \"/Mail\" changed ID from {old} to {new}\n") + gone
                                      + QStringLiteral("corvaneclient (success): No collection attributes need to be restored\n"),
                                  values));
    QCOMPARE(again.status, 0);
}

// A special collection's display settings and anyone's access rights are not restored.
void AttributesCommandTest::specialCollections()
{
    Fixture fixture;
    // What makes this collection special is the SpecialCollectionAttribute set below, not its
    // name.
    const qint64 special = StoreFixture::createCollection(QStringLiteral("Sent")).id();
    const qint64 plain = StoreFixture::createCollection(QStringLiteral("Plain")).id();
    setAttributes(special, {{"SpecialCollectionAttribute", "sent-mail"}, {"ENTITYDISPLAY", "(\"Sent\")"}, {"AccessRights", "a"}});
    setAttributes(plain, {{"ENTITYDISPLAY", "(\"Plain\")"}, {"AccessRights", "a"}});
    QCOMPARE(fixture.attributes({QStringLiteral("-b")}).status, 0);
    // Both collections now have a different display setting and no access rights. Missing rights
    // would count as a difference to restore if they were not left out of the comparison.
    setAttributes(special, {{"SpecialCollectionAttribute", "sent-mail"}, {"ENTITYDISPLAY", "(\"Mine\")"}});
    setAttributes(plain, {{"ENTITYDISPLAY", "(\"Mine\")"}});

    const ClientRun run = fixture.attributes({QStringLiteral("--restore")});
    QCOMPARE(run.status, 0);
    // Compares from the checking line to the end, so a line about Sent or about AccessRights
    // between these would make it fail.
    QVERIFY2(run.errText().endsWith(QLatin1String("** Checking current collection attributes\n"
                                                  "corvaneclient (info): Folder  \"Plain\" attribute \"ENTITYDISPLAY\" changed from "
                                                  "\"(\\\"Mine\\\")\" to \"(\\\"Plain\\\")\"\n"
                                                  "corvaneclient (notice): Folder \"Plain\" updating 1 attribute\n"
                                                  "corvaneclient (success): Attributes were restored for 1 collection\n")),
             qPrintable(run.errText()));
    // The hex 28224d696e652229 is ("Mine"), the value set after the backup, so the saved display
    // setting was not written back.
    QCOMPARE(storedAttributes(special),
             QStringList({QStringLiteral("SpecialCollectionAttribute=73656e742d6d61696c"), QStringLiteral("ENTITYDISPLAY=28224d696e652229")}));
    // The ordinary collection does get its saved ("Plain") back, but no AccessRights.
    QCOMPARE(storedAttributes(plain), QStringList{QStringLiteral("ENTITYDISPLAY=2822506c61696e2229")});
}

void AttributesCommandTest::missingSavedFile()
{
    Fixture fixture;
    // Ensures that the missing file, not an empty store, is what stops the command.
    StoreFixture::createCollection(QStringLiteral("Mail"));
    // Both modes need the file and fail alike, with status 2 and a second line that says how to
    // create one.
    for (const char *mode : {"--check", "--restore"}) {
        const ClientRun run = fixture.attributes({QLatin1String(mode)});
        QCOMPARE(run.errText(),
                 errorLine(QStringLiteral("Cannot read saved attributes from '%1'").arg(fixture.savedFile()))
                     + errorLine(QStringLiteral("Run 'corvaneclient attributes --backup' first")));
        QCOMPARE(run.status, 2);
    }
}

void AttributesCommandTest::savedFileForms_data()
{
    QTest::addColumn<QByteArray>("content");
    // What check reads from it: the number of collections, and the comparison lines.
    QTest::addColumn<int>("collections");
    QTest::addColumn<QString>("comparison");

    // The lines of a check that finds the given attributes (type, value as shown) missing on /Mail.
    const auto added = [](const QList<std::pair<QString, QString>> &attributes) -> QString {
        // Since /Mail has no attributes in this test, each saved one is reported as added. The
        // lines must be given in the order in which the command reports them.
        QString lines;
        for (const auto &[type, value] : attributes) {
            lines += QStringLiteral("corvaneclient (info): Folder \"Mail\" attribute \"%1\" added %2\n").arg(type, value);
        }
        return lines
            + QStringLiteral(
                   "corvaneclient (notice): Folder \"Mail\" needs update of %1 attribute%2\n"
                   "corvaneclient (notice): Attributes need to be restored for 1 collection\n"
                   "\n"
                   "Attribute changes are required, execute the command:\n"
                   "  corvaneclient attributes --restore\n"
                   "to implement the changes.\n")
                   .arg(attributes.size())
                   .arg(attributes.size() == 1 ? QString() : QStringLiteral("s"));
    };
    const QByteArray formatLine = "# corvaneclient saved list, format 2: names percent-encoded\n";
    // The fields are parted by two spaces here instead of padded columns, so these rows also show
    // that the reader does not depend on column positions.
    const QByteArray good = "{id}  =  /Mail\n{id}  colour  red\n\n";
    const QString red = added({{QStringLiteral("colour"), QStringLiteral("\"red\"")}});

    QTest::newRow("written now") << formatLine + good << 1 << red;
    // The first line is optional when reading: a list without it gives the same result.
    QTest::newRow("written before the format line") << good << 1 << red;
    // The format line alone is a valid list of 0 collections, whereas a file with no content at
    // all is refused in damagedSavedFile_data().
    QTest::newRow("a store without attributes") << formatLine << 0 << QStringLiteral("corvaneclient (success): No collection attributes need to be restored\n");
    // A file cut off in a value or a path still has a value or a path: what it names is read.
    QTest::newRow("cut off in the last value") << good + "{id}  label  Po" << 1
                                               << added({{QStringLiteral("colour"), QStringLiteral("\"red\"")},
                                                         {QStringLiteral("label"), QStringLiteral("\"Po\"")}});
    // The ID in the line is that of /Mail, but the path now reads /Ma. The path decides, so the
    // folder is reported as no longer present instead of being taken for Mail.
    QTest::newRow("cut off in the path line") << QByteArray("{id}  =  /Ma") << 1
                                              << QStringLiteral("corvaneclient (warning): Folder 'Ma' had attributes but is no longer present\n"
                                                                "corvaneclient (success): No collection attributes need to be restored\n");
    // The value has to come through whole: the expected line repeats all 100000 characters.
    QTest::newRow("a very long value") << good + "{id}  long  " + QByteArray(100000, 'z') + '\n' << 1
                                       << added({{QStringLiteral("colour"), QStringLiteral("\"red\"")},
                                                 {QStringLiteral("long"), QLatin1Char('"') + QString(100000, QLatin1Char('z')) + QLatin1Char('"')}});
    // An attribute saved with an empty value has only the padding after its type.
    QTest::newRow("empty value") << good + "{id}  empty  \n" << 1
                                 << added({{QStringLiteral("colour"), QStringLiteral("\"red\"")}, {QStringLiteral("empty"), QStringLiteral("(null)")}});
    // The carriage return must not end up in the path or the value: the result is the same "red"
    // as with plain line ends.
    QTest::newRow("windows line ends") << QByteArray(good).replace("\n", "\r\n") << 1 << red;
}

// A saved list is read in any form a backup writes, and cut short only where that leaves a
// line whole.
void AttributesCommandTest::savedFileForms()
{
    QFETCH(QByteArray, content);
    QFETCH(int, collections);
    QFETCH(QString, comparison);
    Fixture fixture;
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    // The file is written directly instead of by a backup, with the real ID in place of {id}, so
    // that no row fails over a changed ID.
    QVERIFY(FileContents::write(fixture.savedFile(), QByteArray(content).replace("{id}", QByteArray::number(mail))));

    const ClientRun run = fixture.attributes({QStringLiteral("--check")});
    // The calls to arg() apply to this first text alone; the comparison is appended afterwards.
    // The word is "collections" even when the number is 1.
    QCOMPARE(run.errText(),
             QStringLiteral("** Reading saved attributes from '%1'\n"
                            "corvaneclient (info): Read attributes for %2 collections\n"
                            "** Checking current collection attributes\n")
                     .arg(fixture.savedFile())
                     .arg(collections)
                 + ExpectedText::fillIn(comparison, {{QStringLiteral("id"), QString::number(mail)}}));
    QCOMPARE(run.status, 0);
    // Check must leave the collection without attributes, even though it reported some as missing.
    QCOMPARE(storedAttributes(mail), QStringList());
}

void AttributesCommandTest::damagedSavedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // What the command says about the list before it gives up.
    QTest::addColumn<QString>("damage");

    using namespace DamagedList;
    const QByteArray good = "{id}  =  /Mail\n{id}  colour  red\n\n";
    QTest::newRow("empty file") << QByteArray() << empty();
    // The line breaks off after the type. Without the separator and padding that follow a type, it
    // cannot be taken for an attribute with an empty value.
    QTest::newRow("cut off before the value") << good + "{id}  label" << line(4, notAnEntry);
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff\xfe garbage\x00\n", 14) + good + QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10)
                                  << line(1, notText) + line(5, notText) + line(6, notAnEntry) + line(7, notAnEntry);
    QTest::newRow("a very long line") << QByteArray(4 * 1024 * 1024, 'x') + '\n' + good + "{id}  " + QByteArray(1024 * 1024, 'y') + '\n'
                                      << line(1, notAnEntry) + line(5, notAnEntry);
    // A value with a percent sign that escapes nothing was not written by a backup.
    QTest::newRow("broken percent escapes") << good + "{id}  label  %zz\n{id}  note  50%\n{id}  tail  %4\n"
                                            << line(4, brokenEncoding) + line(5, brokenEncoding) + line(6, brokenEncoding);
    // The escape itself is well formed, but the byte FF cannot occur in UTF-8, so the path cannot
    // be decoded. The attribute line after it is not reported.
    QTest::newRow("path that is not UTF-8") << QByteArray("{id}  =  /Ma%FFil\n{id}  colour  red\n") << line(1, brokenEncoding);
    // An attribute may be empty, but a path may not: padding alone after "=" is no entry.
    QTest::newRow("path line without a path") << QByteArray("{id}  =      \n{id}  colour  red\n") << line(1, notAnEntry);
    // The number is far beyond the largest signed 64-bit value, which has 19 digits. Each line
    // carries the ID and is reported separately.
    QTest::newRow("ID too large for a number") << QByteArray("99999999999999999999999  =  /Mail\n99999999999999999999999  colour  red\n")
                                               << line(1, idOutOfRange) + line(2, idOutOfRange);
    // The euro sign is valid text, so the line is refused as an entry and not as unreadable bytes.
    QTest::newRow("type beyond Latin-1") << good + "{id}  colour\u20ac  red\n" << line(4, notAnEntry);
}

// A list of which a line cannot be read is not used at all: a restore would write back part
// of what was saved, or values under another collection. Nothing changes.
void AttributesCommandTest::damagedSavedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, damage);
    Fixture fixture;
    const qint64 mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
    QVERIFY(FileContents::write(fixture.savedFile(), QByteArray(content).replace("{id}", QByteArray::number(mail))));

    // Check refuses the same lists as restore, so it cannot announce changes that restore would
    // then decline to make.
    for (const char *mode : {"--check", "--restore"}) {
        const ClientRun run = fixture.attributes({QLatin1String(mode)});
        // The damaged lines are listed first, then the error that ends the command, with no count
        // of collections read in between.
        QCOMPARE(run.errText(),
                 ExpectedText::fillIn(QStringLiteral("** Reading saved attributes from '{saved}'\n") + damage
                                          + errorLine(QStringLiteral("Cannot read saved attributes from '{saved}'")),
                                      {{QStringLiteral("saved"), fixture.savedFile()}}));
        QCOMPARE(run.status, 2);
        // Most rows also contain a readable "colour  red" for this collection. The empty list
        // shows that it was not applied.
        QCOMPARE(storedAttributes(mail), QStringList());
    }
}

QTEST_GUILESS_MAIN(AttributesCommandTest)
#include "tst_attributescommand.moc"
