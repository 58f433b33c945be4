// The folders command: the saved and current folder lists, the comparison of IDs by path,
// the copies of the PIM applications' configuration files written with the new IDs, and the
// restore that puts them in place, which must never leave a configuration file half replaced.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "damagedlist.h"
#include "expectedtext.h"
#include "storefixture.h"

#include <collectionjobs.h>
#include <servermanager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Expected at the head of runs that got past the argument check. usage() expects its errors
// without it.
const QString patternsLine = QStringLiteral("corvaneclient (info): Defined 11 change data patterns for 5 config file names\n");
// Stands at the head of lists whose names are percent-encoded. A list without it is read with its
// names as they stand.
const QByteArray formatLine = "# corvaneclient saved list, format 2: names percent-encoded\n";

// A file that cannot be opened gives "(missing)" and not an empty array, so a failed comparison
// tells a lost file from an emptied one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Creates the folder first, because a test may write the saved list before any client run has made
// its folder. WriteOnly empties an existing file, and the file is closed on return, so the next
// client run sees the whole content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A store with /Mail and /Mail/inbox, and a saved list from before a rebuild in which
// /Mail/inbox had ID 12 and /Mail/gone (no longer there) ID 13, while /Mail kept its ID.
struct Fixture {
    Fixture()
        : harness(builtPath(CORVANECLIENT_BINARY))
    {
        // This is the permission that restoreDryRun() takes away again to show that a dry run
        // works without it.
        harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
        // The store is set for this process before the collections are created, so that the client
        // finds them in the same place.
        harness.useStoreInThisProcess();
        mail = StoreFixture::createCollection(QStringLiteral("Mail")).id();
        inbox = StoreFixture::createCollection(QStringLiteral("inbox"), Corvane::Collection(mail)).id();
        // Filled last, because it needs the two IDs and the harness's paths.
        values = {{QStringLiteral("mail"), QString::number(mail)},
                  {QStringLiteral("inbox"), QString::number(inbox)},
                  {QStringLiteral("saved"), savedList()},
                  {QStringLiteral("current"), currentList()}};
    }

    // Puts the command's name in front, so the tests pass just the options.
    ClientRun folders(const QStringList &arguments) const
    {
        return harness.run(QStringList{QStringLiteral("folders")} + arguments);
    }

    QString savedList() const
    {
        return harness.dataHome() + QStringLiteral("/corvaneclient/savedfolders.dat");
    }
    QString currentList() const
    {
        return harness.dataHome() + QStringLiteral("/corvaneclient/currentfolders.dat");
    }
    QString config(const QString &name) const
    {
        return harness.configHome() + QLatin1Char('/') + name;
    }

    // There is no format line, so the paths are read as they stand. The columns follow the written
    // form: "12" and 15 spaces make 17 characters, an ID padded to 15 and the two separating
    // spaces. The cases rely on inbox's real ID differing from 12, otherwise there would be
    // nothing to rewrite.
    bool writeRebuiltSavedList() const
    {
        return writeFile(savedList(), fill("12               /Mail/inbox\n13               /Mail/gone\n{mail:15}  /Mail\n").toUtf8());
    }

    // Reads `values` at the time of the call, so a test that adds a name, such as {odd} or
    // {config}, must insert it before filling a text that uses it. {mail:15} is the ID padded to
    // 15 characters, as in the list's first column.
    QString fill(const QString &text) const
    {
        return ExpectedText::fillIn(text, values);
    }
    // The literals are UTF-8, which matters for names such as "Grüße".
    QString fill(const char *text) const
    {
        return fill(QString::fromUtf8(text));
    }

    ClientHarness harness;
    qint64 mail = 0;
    qint64 inbox = 0;
    // The text for each name in braces. Tests add their own entries to the four set by the
    // constructor.
    QHash<QString, QString> values;
};

// The head of a check that follows writeRebuiltSavedList(), with its names still to be filled in.
// Three paths are read but two collections found. The vanished folder counts as a change along
// with the renumbered one, which gives 2, while /Mail kept its ID and is not mentioned. The report
// names gone before inbox, although the saved list has them the other way round.
const char checkStart[] =
    "** Reading saved folder paths from '{saved}'\n"
    "corvaneclient (info): Read 3 saved collection paths\n"
    "corvaneclient (info): Found 2 current Corvane collections\n"
    "** Saving folder paths to '{current}'\n"
    "corvaneclient (info): Saved 2 collection folder paths\n"
    "corvaneclient (warning): Folder \"/Mail/gone\" was ID 13 but is no longer present\n"
    "corvaneclient (notice): Folder \"/Mail/inbox\" changed ID from 12 to {inbox}\n"
    "corvaneclient (notice): 2 folder IDs have changed\n";

// What a check writes when it reads `count` saved paths and finds each collection under its ID.
QString checkOfUnchangedIds(int count)
{
    // One number serves all three places, because arg() replaces every %1, and with nothing added
    // or lost the saved, found and written counts agree. {saved} and {current} remain for fill().
    return patternsLine
        + QStringLiteral("** Reading saved folder paths from '{saved}'\n"
                         "corvaneclient (info): Read %1 saved collection paths\n"
                         "corvaneclient (info): Found %1 current Corvane collections\n"
                         "** Saving folder paths to '{current}'\n"
                         "corvaneclient (info): Saved %1 collection folder paths\n"
                         "corvaneclient (success): No folder IDs have changed\n")
              .arg(count);
}

// Follows the last file's report when at least one group or setting was changed. The numbers are
// the totals over all the files of the run.
QString instruction(int renames, int values)
{
    return QStringLiteral(
               "corvaneclient (notice): Configuration changes are required (%1 group renames and %2 settings changes)\n"
               "\n"
               "Quit all running PIM applications and stop the Corvane server, then\n"
               "execute the command:\n"
               "  corvaneclient folders --restore\n"
               "to implement the changes.\n")
        .arg(renames)
        .arg(values);
}

// A process that stands in for the store's server; `stubborn` ignores the request to end.
std::unique_ptr<QProcess> startServer(bool stubborn)
{
    // The caller owns the process. Destroying a QProcess that still runs kills it, so a test that
    // returns early leaves no server behind.
    auto server = std::make_unique<QProcess>();
    if (stubborn) {
        // An empty trap makes the shell ignore TERM, and the loop starts a new sleep whenever one
        // ends, so the process lasts until it is killed outright.
        server->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 1; done")});
    } else {
        // A plain sleep ends on TERM. The 600 seconds are far longer than a test should take, so
        // it does not run out by itself while the test is using it.
        server->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    }
    // The process ID is valid only once the process has started, hence the wait before it is
    // registered as the store's server.
    if (!server->waitForStarted() || !Corvane::ServerManager::registerServer(server->processId())) {
        // qFail() records the failure but does not leave the function. QFAIL would return without
        // a value, which a function with a result cannot do, so the process is still returned
        // below.
        QTest::qFail("cannot start a stand-in server", __FILE__, __LINE__);
    }
    return server;
}

}

// Each test function builds its own Fixture, because the command writes lists and configuration
// files that would otherwise carry over into the next case.
class FoldersCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void usage_data();
    void usage();
    void backupList();
    void checkRightAfterBackup();
    void missingSavedList();
    void namesWithLineBreaks();
    void savedListForms_data();
    void savedListForms();
    void damagedSavedList_data();
    void damagedSavedList();
    void rewriting_data();
    void rewriting();
    void repeatedCheck();
    void totalsOverTwoFiles();
    void restore();
    void restoreDryRun();
    void restoreRefused_data();
    void restoreRefused();
    void restoreKeepsFileWhenCopyFails();
    void restoreStopsServer();
    void restoreGivesUpOnServer();
};

void FoldersCommandTest::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const QString hint = QStringLiteral(", see 'corvaneclient help folders'");
    QTest::newRow("no mode") << QStringList() << QStringLiteral("One of the 'backup', 'check' or 'restore' options must be specified") + hint;
    // -n only modifies a mode and is not one itself, so the message is the same as with no option
    // at all.
    QTest::newRow("dry run alone") << QStringList{QStringLiteral("-n")}
                                   << QStringLiteral("One of the 'backup', 'check' or 'restore' options must be specified") + hint;
    QTest::newRow("backup and check") << QStringList{QStringLiteral("-b"), QStringLiteral("-c")}
                                      << QStringLiteral("Only one of the 'backup', 'check' or 'restore' options may be specified") + hint;
    QTest::newRow("all three") << QStringList{QStringLiteral("--backup"), QStringLiteral("--check"), QStringLiteral("--restore")}
                               << QStringLiteral("Only one of the 'backup', 'check' or 'restore' options may be specified") + hint;
}

void FoldersCommandTest::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    Fixture fixture;
    const ClientRun run = fixture.folders(arguments);
    // The error is the whole output: the line about the patterns is absent, so the options are
    // refused before that stage.
    QCOMPARE(run.errText(), errorLine(err));
    QCOMPARE(run.status, 1);
    // Some rows include the backup option, and a missing list shows that it was not carried out
    // before the refusal.
    QVERIFY(!QFile::exists(fixture.savedList()));
}

// One line per collection in ID order; an ID of 15 or more digits leaves no padding, but the
// two spaces always follow it.
void FoldersCommandTest::backupList()
{
    Fixture fixture;
    // Makes the next collection get exactly this ID. It has 15 digits and so fills the padded
    // column with nothing to spare.
    StoreFixture::continueIdsFrom(123456789012345);
    const qint64 fifteen = StoreFixture::createCollection(QStringLiteral("Fifteen digits"), Corvane::Collection(fixture.inbox)).id();
    // With 19 digits the ID is wider than the column and still below the largest 64-bit signed
    // value, 9223372036854775807.
    StoreFixture::continueIdsFrom(1234567890123456789);
    const qint64 nineteen = StoreFixture::createCollection(QStringLiteral("Grüße"), Corvane::Collection(fixture.mail)).id();
    // Checked before the run, so that an unexpected ID shows up here and not as a puzzling
    // difference in the list.
    QCOMPARE(fifteen, 123456789012345);
    QCOMPARE(nineteen, 1234567890123456789);

    const ClientRun run = fixture.folders({QStringLiteral("--backup")});
    QCOMPARE(run.errText(),
             fixture.fill(patternsLine
                          + QStringLiteral("corvaneclient (info): Found 4 current Corvane collections\n"
                                           "** Saving folder paths to '{saved}'\n"
                                           "corvaneclient (info): Saved 4 collection folder paths\n")));
    QCOMPARE(run.status, 0);
    // Inner spaces and the letters of "Grüße" stay readable, so encoding leaves ordinary names
    // alone. The last line shows the order by ID: a child of /Mail comes after a deeper folder
    // with a smaller ID.
    QCOMPARE(QString::fromUtf8(readFile(fixture.savedList())),
             fixture.fill("# corvaneclient saved list, format 2: names percent-encoded\n"
                          "{mail:15}  /Mail\n"
                          "{inbox:15}  /Mail/inbox\n"
                          "123456789012345  /Mail/inbox/Fifteen digits\n"
                          "1234567890123456789  /Mail/Grüße\n"));

    // The long IDs read back: nothing changed.
    const ClientRun check = fixture.folders({QStringLiteral("--check")});
    // Just the verdict matters here, since checkRightAfterBackup() compares the full text of such
    // a check.
    QVERIFY2(check.errText().endsWith(QLatin1String("corvaneclient (success): No folder IDs have changed\n")), qPrintable(check.errText()));
}

void FoldersCommandTest::checkRightAfterBackup()
{
    Fixture fixture;
    // Gives the check a configuration file that it could process. With no ID changed it is not
    // processed, and the output has no line about it.
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-1]\na=1\n"));
    QCOMPARE(fixture.folders({QStringLiteral("-b")}).status, 0);
    const ClientRun run = fixture.folders({QStringLiteral("-c")});
    QCOMPARE(run.errText(), fixture.fill(checkOfUnchangedIds(2)));
    QCOMPARE(run.status, 0);
    // With the same collections under the same IDs, the list written by the check equals the one
    // from the backup byte for byte.
    QCOMPARE(readFile(fixture.currentList()), readFile(fixture.savedList()));
    // No copy ending in _corvaneclient_new was made, because there was nothing to rewrite.
    QCOMPARE(QDir(fixture.harness.configHome()).entryList(QDir::Files), QStringList{QStringLiteral("vmail2rc")});
}

void FoldersCommandTest::missingSavedList()
{
    Fixture fixture;
    const ClientRun run = fixture.folders({QStringLiteral("--check")});
    // The command gives up before it looks at the store, so no count of collections appears, and
    // the second error names the step to take first.
    QCOMPARE(run.errText(),
             patternsLine + errorLine(QStringLiteral("Cannot read saved list from '%1'").arg(fixture.savedList()))
                 + errorLine(QStringLiteral("Run 'corvaneclient folders --backup' first")));
    QCOMPARE(run.status, 2);
}

// A name may hold a line break (add makes collection names from directory names): in the
// saved list it must not pass for a line of its own, which would give another folder's ID a
// wrong path, and a check would then rewrite the configuration to the wrong folders.
void FoldersCommandTest::namesWithLineBreaks()
{
    Fixture fixture;
    // Written as it stands, this name would split its entry. If inbox had ID 2, the part after the
    // line break would read "2  Mail", which looks like an entry for inbox under another path.
    const QString injected = fixture.fill("x\n{inbox}  Mail");
    const qint64 odd = StoreFixture::createCollection(injected, Corvane::Collection(fixture.mail)).id();
    // Covers the other characters at risk: the percent sign that starts an escape, and white space
    // at the end of a line, which could be lost when the list is read.
    const qint64 padded = StoreFixture::createCollection(QStringLiteral(" 50% off\r\t "), Corvane::Collection(fixture.mail)).id();
    fixture.values.insert(QStringLiteral("odd"), QString::number(odd));
    fixture.values.insert(QStringLiteral("padded"), QString::number(padded));
    // The group for the odd folder would be renamed or warned about if its path did not read back
    // exactly. The names added above must be in `values` before this text is filled in.
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), fixture.fill("[Folder-{mail}]\na=1\n[Folder-{odd}]\nb=2\n").toUtf8()));

    QCOMPARE(fixture.folders({QStringLiteral("--backup")}).status, 0);
    // The line break becomes %0A and the percent sign %25, while the trailing return, tab and
    // space become %0D%09%20. Spaces inside a name stay, as does the one after the slash, since
    // the ID ends at the first two spaces.
    QCOMPARE(QString::fromUtf8(readFile(fixture.savedList())),
             fixture.fill("# corvaneclient saved list, format 2: names percent-encoded\n"
                          "{mail:15}  /Mail\n"
                          "{inbox:15}  /Mail/inbox\n"
                          "{odd:15}  /Mail/x%0A{inbox}  Mail\n"
                          "{padded:15}  /Mail/ 50%25 off%0D%09%20\n"));

    const ClientRun check = fixture.folders({QStringLiteral("--check")});
    // The four are /Mail, /Mail/inbox and the two odd names, and each has to be found again under
    // its own ID.
    QCOMPARE(check.errText(), fixture.fill(checkOfUnchangedIds(4)));
    QCOMPARE(check.status, 0);
    QCOMPARE(QDir(fixture.harness.configHome()).entryList(QDir::Files), QStringList{QStringLiteral("vmail2rc")});
}

void FoldersCommandTest::savedListForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("comparison");

    const QString unchanged = QStringLiteral("corvaneclient (success): No folder IDs have changed\n");
    const QByteArray good = "{mail}  /Mail\n{inbox}  /Mail/inbox\n";
    // Builds the report for an extra entry with ID 77, whose folder the store does not have. It is
    // the one difference, so the count is 1.
    const auto gone = [](const char *path) {
        return QStringLiteral("corvaneclient (warning): Folder \"%1\" was ID 77 but is no longer present\n"
                              "corvaneclient (notice): 1 folder IDs have changed\n")
            .arg(QString::fromUtf8(path));
    };
    QTest::newRow("written now") << formatLine + good << 2 << unchanged;
    // A list with the format line and no entries is valid: 0 paths are read, and nothing can
    // differ. A file with no content at all is refused, as the "empty" row of the damaged lists
    // shows.
    QTest::newRow("only the format line") << formatLine << 0 << unchanged;
    // A list written before names were encoded reads as it did then: names as they stand.
    QTest::newRow("written before, with a percent sign") << good + "77  /Mail/50%25 off\n" << 3 << gone("/Mail/50%25 off");
    // The same entry as in the row above, but the format line makes %25 an escape, so the folder
    // reported is "50% off".
    QTest::newRow("written now, with a percent sign") << formatLine + good + "77  /Mail/50%25 off\n" << 3 << gone("/Mail/50% off");
    // %61 is "a" and %78 is "x", so the entries read as /Mail and /Mail/inbox. Escapes are decoded
    // even for letters that a backup writes plainly.
    QTest::newRow("written now, escapes of any case") << formatLine + "{mail}  /M%61il\n{inbox}  /Mail/inbo%78\n" << 2 << unchanged;
    // A path cut short is still a path; the folder it names is not there.
    QTest::newRow("cut off in a path") << good + "77  /Mail/in" << 3 << gone("/Mail/in");
    // Lines that are empty or hold just spaces do not count as entries, and the return before a
    // line feed does not become part of the path, so 2 paths are read and both match.
    QTest::newRow("blank lines and CRLF line ends") << QByteArray("\r\n   \n{mail}  /Mail\r\n\n{inbox}  /Mail/inbox\r\n") << 2 << unchanged;
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + good << 2 << unchanged;
}

// A saved list is read in the form it was written in.
void FoldersCommandTest::savedListForms()
{
    QFETCH(QByteArray, content);
    QFETCH(int, read);
    QFETCH(QString, comparison);
    Fixture fixture;
    QVERIFY(writeFile(fixture.savedList(), fixture.fill(QString::fromUtf8(content)).toUtf8()));
    // Holds nothing that a pattern covers, so the file has no part in what the rows compare.
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Other]\nk=v\n"));

    const ClientRun run = fixture.folders({QStringLiteral("--check")});
    // `comparison` is added after arg() has run, because a path such as "/Mail/50%25 off" contains
    // text in the form of a place marker.
    const QString expected = patternsLine
        + QStringLiteral("** Reading saved folder paths from '{saved}'\n"
                         "corvaneclient (info): Read %1 saved collection paths\n"
                         "corvaneclient (info): Found 2 current Corvane collections\n"
                         "** Saving folder paths to '{current}'\n"
                         "corvaneclient (info): Saved 2 collection folder paths\n")
              .arg(read)
        + comparison;
    // The start is enough: where a folder is reported as changed, the processing of the
    // configuration files follows. left() keeps the failure message short.
    QVERIFY2(run.errText().startsWith(fixture.fill(expected)), qPrintable(run.errText().left(2000)));
    QCOMPARE(run.status, 0);
}

void FoldersCommandTest::damagedSavedList_data()
{
    QTest::addColumn<QByteArray>("content");
    // What the command says about the list before it gives up.
    QTest::addColumn<QString>("damage");

    using namespace DamagedList;
    const QByteArray good = "{mail}  /Mail\n{inbox}  /Mail/inbox\n";
    QTest::newRow("empty") << QByteArray() << empty();
    // The ID is there but no path follows, unlike a path cut short, which is still accepted as a
    // path.
    QTest::newRow("cut off after an ID") << good + "77" << line(3, notAnEntry);
    // The length is given because the literal starts with a zero byte, where a plain C string
    // would end. The 11 bytes reach just past the second line feed, so they make two lines.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\n\x89PNG\r\n\x1a\n", 11) + good
                            << line(1, notText) + line(2, notText);
    QTest::newRow("very long lines") << QByteArray(4 * 1024 * 1024, 'x') + '\n' + good + QByteArray(2 * 1024 * 1024, '7') + '\n'
                                     << line(1, notAnEntry) + line(4, notAnEntry);
    // An entry's ID must begin the line, although the saved form pads after it.
    QTest::newRow("leading spaces") << QByteArray("  {mail}  /Mail\n") + good << line(1, notAnEntry);
    QTest::newRow("ID too large") << QByteArray("99999999999999999999999  /Mail/inbox\n") + good << line(1, idOutOfRange);
    // This is 2 to the power of 63, one more than the largest 64-bit signed value.
    QTest::newRow("ID beyond the store's IDs") << good + "9223372036854775808  /Mail\n" << line(3, idOutOfRange);
    QTest::newRow("broken escapes") << formatLine + good + "77  /Mail/50%\n78  /Mail/%zz\n79  /Mail/%FF\n"
                                    << line(4, brokenEncoding) + line(5, brokenEncoding) + line(6, brokenEncoding);
    // The format line has its meaning only as the first line. Further down it is read like any
    // other line, and it has no ID.
    QTest::newRow("the format line not first") << good + formatLine << line(3, notAnEntry);
    QTest::newRow("many damaged lines") << good + QByteArray("garbage\n").repeated(13)
                                        << line(3, notAnEntry) + line(4, notAnEntry) + line(5, notAnEntry) + line(6, notAnEntry) + line(7, notAnEntry)
            + line(8, notAnEntry) + line(9, notAnEntry) + line(10, notAnEntry) + line(11, notAnEntry) + line(12, notAnEntry) + more(3);
}

// A list of which a line cannot be read is not used at all: the check would rewrite the
// configuration by a list that is not the one saved. Nothing is written.
void FoldersCommandTest::damagedSavedList()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, damage);
    Fixture fixture;
    // The names are replaced in the bytes and not with fill(), which goes through QString: bytes
    // that are not valid UTF-8 would be changed on the way and the damage would no longer be the
    // same.
    QVERIFY(writeFile(fixture.savedList(), QByteArray(content).replace("{mail}", QByteArray::number(fixture.mail)).replace("{inbox}", QByteArray::number(fixture.inbox))));
    // The group uses an ID that the good entries do not mention. The file is there so that the
    // listing below can show that no copy was made of it.
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\nk=v\n"));

    const ClientRun run = fixture.folders({QStringLiteral("--check")});
    // The output ends after the damage is reported. No collections are counted and no current list
    // is announced.
    QCOMPARE(run.errText(),
             fixture.fill(patternsLine + QStringLiteral("** Reading saved folder paths from '{saved}'\n") + damage
                          + errorLine(QStringLiteral("Cannot read saved list from '{saved}'"))));
    QCOMPARE(run.status, 2);
    // A current list would let a later restore take this check for a finished one, since restore
    // asks for that file.
    QVERIFY(!QFile::exists(fixture.currentList()));
    QCOMPARE(QDir(fixture.harness.configHome()).entryList(QDir::Files), QStringList{QStringLiteral("vmail2rc")});
}

void FoldersCommandTest::rewriting_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");
    // The new copy's content, and what the rewriting reports after processing starts.
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("report");

    // The line that closes the group pass in the rows where just settings are affected. The groups
    // of a file are handled before its settings.
    const QString renamed = QStringLiteral("corvaneclient (info): 0 groups were renamed\n");
    // A group whose folder is gone keeps its old name and brings a warning, and is not counted, so
    // one rename remains. The group for /Mail already has the right ID and is passed over
    // silently. The copy has a blank line between groups and need not keep the order of the
    // original.
    QTest::newRow("group rename pass") << QStringLiteral("vmail2rc") << QStringLiteral("[Folder-{mail}]\nc=3\n[Folder-13]\nb=2\n[Folder-12]\na=1\n")
                                       << QStringLiteral("[Folder-{mail}]\nc=3\n\n[Folder-{inbox}]\na=1\n\n[Folder-13]\nb=2\n")
                                       << QStringLiteral(
                                              "corvaneclient (notice): Group \"Folder-12\" for folder \"/Mail/inbox\" renamed to \"Folder-{inbox}\"\n"
                                              "corvaneclient (warning): Cannot rename group \"Folder-13\" for folder \"/Mail/gone\" which no longer exists\n"
                                              "corvaneclient (info): 1 groups were renamed\n"
                                              "corvaneclient (info): 0 settings values were changed\n")
            + instruction(1, 0);
    // Here the ID follows a "c", which is kept. 99 is not in the saved list, so nothing is known
    // about it and it stays without a message.
    QTest::newRow("favourite order list") << QStringLiteral("vmail2rc") << QStringLiteral("[FavoriteCollectionsOrder]\n0=c12,c99\n")
                                          << QStringLiteral("[FavoriteCollectionsOrder]\n0=c{inbox},c99\n")
                                          << renamed
            + QStringLiteral("corvaneclient (notice): Updated \"0\" in group \"FavoriteCollectionsOrder\" for folder \"/Mail/inbox\" to {inbox}\n"
                             "corvaneclient (info): 1 settings values were changed\n")
            + instruction(0, 1);
    // The three IDs in one value are treated separately: 12 is replaced, 13 stays with a warning,
    // and that of /Mail is already right. The total still rises by 1, since one ID was changed.
    QTest::newRow("favourite ID list") << QStringLiteral("vmail2rc") << QStringLiteral("[FavoriteCollections]\nFavoriteCollectionIds=12,13,{mail}\n")
                                       << QStringLiteral("[FavoriteCollections]\nFavoriteCollectionIds={inbox},13,{mail}\n")
                                       << renamed
            + QStringLiteral(
                  "corvaneclient (notice): Updated \"FavoriteCollectionIds\" in group \"FavoriteCollections\" for folder \"/Mail/inbox\" to {inbox}\n"
                  "corvaneclient (warning): Cannot update \"FavoriteCollectionIds\" in group \"FavoriteCollections\" for folder \"/Mail/gone\" which "
                  "no longer exists\n"
                  "corvaneclient (info): 1 settings values were changed\n")
            + instruction(0, 1);
    // The messages come in the order of the patterns, not of the keys in the file, which starts
    // with Drafts. Name also holds 12 but is not a key that carries a folder ID, so it is left
    // alone.
    QTest::newRow("identity in pattern order") << QStringLiteral("ventorals") << QStringLiteral("[Identity #3]\nDrafts=12\nFcc=12\nTemplates=12\nName=12\n")
                                               << QStringLiteral("[Identity #3]\nDrafts={inbox}\nFcc={inbox}\nTemplates={inbox}\nName=12\n")
                                               << renamed
            + QStringLiteral(
                  "corvaneclient (notice): Updated \"Templates\" in group \"Identity #3\" for folder \"/Mail/inbox\" to {inbox}\n"
                  "corvaneclient (notice): Updated \"Fcc\" in group \"Identity #3\" for folder \"/Mail/inbox\" to {inbox}\n"
                  "corvaneclient (notice): Updated \"Drafts\" in group \"Identity #3\" for folder \"/Mail/inbox\" to {inbox}\n"
                  "corvaneclient (info): 3 settings values were changed\n")
            + instruction(0, 3);
    // A value is replaced only if all of it is a number. "12abc" and "x12" contain 12 but stay as
    // they are, without a message.
    QTest::newRow("non-numeric filter argument") << QStringLiteral("corvane_mailfilter_agentrc")
                                                 << QStringLiteral("[Filter #0]\naction-args-0=12abc\naction-args-1=12\naction-args-2=x12\n")
                                                 << QStringLiteral("[Filter #0]\naction-args-0=12abc\naction-args-1={inbox}\naction-args-2=x12\n")
                                                 << renamed
            + QStringLiteral("corvaneclient (notice): Updated \"action-args-1\" in group \"Filter #0\" for folder \"/Mail/inbox\" to {inbox}\n"
                             "corvaneclient (info): 1 settings values were changed\n")
            + instruction(0, 1);
    // The number in the file name differs from one resource to the next, so the file is matched by
    // a wildcard. The key beside targetCollection shows that the patterns still limit what changes
    // in it.
    QTest::newRow("resource file names by wildcard") << QStringLiteral("corvane_pop3_resource_7rc")
                                                     << QStringLiteral("[General]\ntargetCollection=12\nother=12\n")
                                                     << QStringLiteral("[General]\ntargetCollection={inbox}\nother=12\n")
                                                     << renamed
            + QStringLiteral("corvaneclient (notice): Updated \"targetCollection\" in group \"General\" for folder \"/Mail/inbox\" to {inbox}\n"
                             "corvaneclient (info): 1 settings values were changed\n")
            + instruction(0, 1);
    // A 12 in an unknown key, or in a group name that is not a plain number, is no folder ID here,
    // and previous-fcc holds an ID that did not change. The copy is written all the same, and the
    // success line takes the place of the instruction to restore.
    QTest::newRow("IDs outside the patterns") << QStringLiteral("vmail2rc") << QStringLiteral("[General]\nlast=12\n[Folder-x12]\na=12\n[Composer]\nprevious-fcc={mail}\n")
                                              << QStringLiteral("[Composer]\nprevious-fcc={mail}\n\n[Folder-x12]\na=12\n\n[General]\nlast=12\n")
                                              << renamed
            + QStringLiteral("corvaneclient (info): 0 settings values were changed\n"
                             "corvaneclient (success): No configuration changes are required\n");
}

// Each configuration file's copy carries the new IDs where the applications keep them, and
// nothing else differs.
void FoldersCommandTest::rewriting()
{
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, copy);
    QFETCH(QString, report);
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(file), fixture.fill(content).toUtf8()));

    const ClientRun run = fixture.folders({QStringLiteral("--check")});
    // The expected text follows the course of a check: patterns, comparison of the lists, then the
    // one configuration file with its report.
    QCOMPARE(run.errText(),
             fixture.fill(patternsLine + QString::fromUtf8(checkStart) + QStringLiteral("\n** Processing config file '%1'...\n").arg(file) + report));
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(file + QStringLiteral("_corvaneclient_new")))), fixture.fill(copy));
    // A check writes beside the original and does not touch it. Replacing it is left to restore.
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(file))), fixture.fill(content));
}

// A second check writes the same copy, dropping whatever was left in it.
void FoldersCommandTest::repeatedCheck()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n[Composer]\nprevious-fcc=12\n"));
    const ClientRun first = fixture.folders({QStringLiteral("-c")});
    QCOMPARE(first.status, 0);
    const QString copyName = fixture.config(QStringLiteral("vmail2rc_corvaneclient_new"));
    const QByteArray copy = readFile(copyName);
    QCOMPARE(QString::fromUtf8(copy), fixture.fill("[Composer]\nprevious-fcc={inbox}\n\n[Folder-{inbox}]\na=1\n"));

    // Adds a group under the old ID and one that the original does not have. If the check merged
    // into the existing copy, either would survive or alter the report.
    QVERIFY(writeFile(copyName, copy + "\n[Folder-12]\nstale=1\n[Leftover]\nx=1\n"));
    const ClientRun second = fixture.folders({QStringLiteral("-c")});
    // The messages are the same because the second run again starts from the saved list and the
    // original file, neither of which the first run changed.
    QCOMPARE(second.errText(), first.errText());
    QCOMPARE(second.status, 0);
    QCOMPARE(readFile(copyName), copy);
}

// The counts after each file are running totals over the files processed so far.
void FoldersCommandTest::totalsOverTwoFiles()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("ventorals")), "[Identity #0]\nFcc=12\n"));
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n[Search]\nLastSearchCollectionId=12\n"));
    const ClientRun run = fixture.folders({QStringLiteral("-c")});
    // The file ventorals brings 0 renames and 1 setting. Then vmail2rc adds 1 rename and 1
    // setting, so its report says 2 settings, and the instruction gives 1 and 2.
    QCOMPARE(run.errText(),
             fixture.fill(patternsLine + QString::fromUtf8(checkStart)
                          + QStringLiteral("\n** Processing config file 'ventorals'...\n"
                                           "corvaneclient (info): 0 groups were renamed\n"
                                           "corvaneclient (notice): Updated \"Fcc\" in group \"Identity #0\" for folder \"/Mail/inbox\" to {inbox}\n"
                                           "corvaneclient (info): 1 settings values were changed\n"
                                           "\n** Processing config file 'vmail2rc'...\n"
                                           "corvaneclient (notice): Group \"Folder-12\" for folder \"/Mail/inbox\" renamed to \"Folder-{inbox}\"\n"
                                           "corvaneclient (info): 1 groups were renamed\n"
                                           "corvaneclient (notice): Updated \"LastSearchCollectionId\" in group \"Search\" for folder \"/Mail/inbox\" "
                                           "to {inbox}\n"
                                           "corvaneclient (info): 2 settings values were changed\n")
                          + instruction(1, 2)));
    QCOMPARE(run.status, 0);
}

void FoldersCommandTest::restore()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QVERIFY(writeFile(fixture.config(QStringLiteral("ventorals")), "[Identity #0]\nFcc=12\n"));
    // The check writes the current list and the two copies, without which restore refuses to
    // start.
    QCOMPARE(fixture.folders({QStringLiteral("-c")}).status, 0);

    const ClientRun run = fixture.folders({QStringLiteral("--restore")});
    // No server was started in this test, so the command finds it stopped and goes straight on to
    // the files.
    QCOMPARE(run.errText(),
             patternsLine
                 + QStringLiteral("** Checking whether the Corvane server is running...\n"
                                  "corvaneclient (info): Corvane server is stopped\n"
                                  "** Updating 2 configuration files in '%1'\n"
                                  "** Removing old 'ventorals'\n"
                                  "** Copying new 'ventorals_corvaneclient_new' to 'ventorals'\n"
                                  "** Removing old 'vmail2rc'\n"
                                  "** Copying new 'vmail2rc_corvaneclient_new' to 'vmail2rc'\n"
                                  "corvaneclient (success): Restore finished\n")
                       .arg(fixture.harness.configHome()));
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(QStringLiteral("vmail2rc")))), fixture.fill("[Folder-{inbox}]\na=1\n"));
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(QStringLiteral("ventorals")))), fixture.fill("[Identity #0]\nFcc={inbox}\n"));
    // The copies are gone once they are in place, so just the two configuration files remain.
    QCOMPARE(QDir(fixture.harness.configHome()).entryList(QDir::Files), QStringList({QStringLiteral("ventorals"), QStringLiteral("vmail2rc")}));
}

// A dry run needs no permission, leaves the server and the files alone, and says what it would do.
void FoldersCommandTest::restoreDryRun()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QCOMPARE(fixture.folders({QStringLiteral("-c")}).status, 0);
    const QByteArray copy = readFile(fixture.config(QStringLiteral("vmail2rc_corvaneclient_new")));
    std::unique_ptr<QProcess> server = startServer(false);

    // Taken away after the check, so that the dry run alone has to do without the permission.
    fixture.harness.unsetEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"));
    const ClientRun run = fixture.folders({QStringLiteral("--restore"), QStringLiteral("--dryrun")});
    // The lines about the server are missing because a dry run neither asks about it nor stops it.
    // The lines about the files read as in a real restore, although nothing is replaced.
    QCOMPARE(run.errText(),
             patternsLine
                 + QStringLiteral("** Updating 1 configuration files in '%1'\n"
                                  "** Removing old 'vmail2rc'\n"
                                  "** Copying new 'vmail2rc_corvaneclient_new' to 'vmail2rc'\n"
                                  "corvaneclient (success): Restore finished\n")
                       .arg(fixture.harness.configHome()));
    QCOMPARE(run.status, 0);
    QCOMPARE(readFile(fixture.config(QStringLiteral("vmail2rc"))), QByteArray("[Folder-12]\na=1\n"));
    QCOMPARE(readFile(fixture.config(QStringLiteral("vmail2rc_corvaneclient_new"))), copy);
    QCOMPARE(Corvane::ServerManager::state(), Corvane::ServerManager::Running);
    server->kill();
    server->waitForFinished();
}

void FoldersCommandTest::restoreRefused_data()
{
    // Steps separated by spaces, carried out in order before the restore. "none" matches no step
    // and leaves the fixture without any list.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("errors");
    const QString run = errorLine(QStringLiteral("Run 'corvaneclient folders --check' first"));
    QTest::newRow("no saved list") << QStringLiteral("none") << errorLine(QStringLiteral("Saved folder list '{saved}' does not exist")) + run;
    QTest::newRow("no current list") << QStringLiteral("backup") << errorLine(QStringLiteral("Current folder list '{current}' does not exist")) + run;
    // The second backup makes the saved list the newer one, so the check's result belongs to an
    // earlier state and no longer counts.
    QTest::newRow("check before the latest backup")
        << QStringLiteral("backup check backup")
        << errorLine(QStringLiteral("Current folder list '{current}' is older than saved folder list '{saved}'")) + run;
    // A check straight after a backup finds no changed IDs and writes no copies, so both
    // configuration files are named. One message covers a copy that is missing and one that is too
    // old.
    QTest::newRow("no new copies") << QStringLiteral("backup check")
                                   << errorLine(QStringLiteral("New configuration file '{config}/ventorals_corvaneclient_new' does not exist, or is "
                                                               "older than folder list '{current}'"))
            + errorLine(QStringLiteral("New configuration file '{config}/vmail2rc_corvaneclient_new' does not exist, or is older than folder "
                                       "list '{current}'"))
            + run;
    // Both copies exist here, but only the one for ventorals is made older than the current list,
    // and it alone is reported. One unusable copy is enough to refuse the whole restore.
    QTest::newRow("stale new copy") << QStringLiteral("rebuilt check stale")
                                    << errorLine(QStringLiteral("New configuration file '{config}/ventorals_corvaneclient_new' does not exist, or is "
                                                                "older than folder list '{current}'"))
            + run;
}

// Restore refuses, changing nothing, until a check has written new copies after the backup.
void FoldersCommandTest::restoreRefused()
{
    QFETCH(QString, setUp);
    QFETCH(QString, errors);
    Fixture fixture;
    // The rows cannot know the configuration folder, so {config} has to be defined before `errors`
    // is filled in.
    fixture.values.insert(QStringLiteral("config"), fixture.harness.configHome());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QVERIFY(writeFile(fixture.config(QStringLiteral("ventorals")), "[Identity #0]\nFcc=12\n"));
    for (const QString &step : setUp.split(QLatin1Char(' '))) {
        if (step == QLatin1String("backup") || step == QLatin1String("check")) {
            QCOMPARE(fixture.folders({QLatin1String("--") + step}).status, 0);
        } else if (step == QLatin1String("rebuilt")) {
            QVERIFY(fixture.writeRebuiltSavedList());
        } else if (step == QLatin1String("stale")) {
            QFile copy(fixture.config(QStringLiteral("ventorals_corvaneclient_new")));
            // ReadWrite opens the file without emptying it, and setting a file time needs an open
            // file.
            QVERIFY(copy.open(QIODevice::ReadWrite));
            // Ten seconds before the current list is a clear gap even where the file system keeps
            // coarse times.
            QVERIFY(copy.setFileTime(QFileInfo(fixture.currentList()).lastModified().addSecs(-10), QFileDevice::FileModificationTime));
        }
    }
    // Read after the steps and just before the restore, so the comparison at the end covers the
    // restore alone.
    const QByteArray mailConfig = readFile(fixture.config(QStringLiteral("vmail2rc")));

    const ClientRun run = fixture.folders({QStringLiteral("--restore")});
    // No line about the server appears: the lists and copies are checked first, and a refused
    // restore leaves a running server alone.
    QCOMPARE(run.errText(), patternsLine + fixture.fill(errors));
    QCOMPARE(run.status, 2);
    QCOMPARE(readFile(fixture.config(QStringLiteral("vmail2rc"))), mailConfig);
}

// A copy that cannot be made leaves the old configuration file whole; the others are replaced,
// and the restore fails naming the file: a file that kept the old IDs is no finished restore.
void FoldersCommandTest::restoreKeepsFileWhenCopyFails()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QVERIFY(writeFile(fixture.config(QStringLiteral("ventorals")), "[Identity #0]\nFcc=12\n"));
    QCOMPARE(fixture.folders({QStringLiteral("-c")}).status, 0);
    // A folder where the new copy should be: it exists and is new enough, but cannot be read.
    const QString copyName = fixture.config(QStringLiteral("ventorals_corvaneclient_new"));
    // The file has to go first, since a folder cannot be created under a name that is taken. The
    // new folder's time is later than the current list's, so the check for stale copies lets it
    // pass.
    QVERIFY(QFile::remove(copyName));
    QVERIFY(QDir().mkdir(copyName));

    const ClientRun run = fixture.folders({QStringLiteral("--restore")});
    // The line about removing the old file is written for ventorals too, although that file keeps
    // its content when the copy fails. The run then carries on with vmail2rc and counts the
    // failure at the end, 1 of 2.
    QCOMPARE(run.errText(),
             patternsLine
                 + QStringLiteral("** Checking whether the Corvane server is running...\n"
                                  "corvaneclient (info): Corvane server is stopped\n"
                                  "** Updating 2 configuration files in '%1'\n"
                                  "** Removing old 'ventorals'\n"
                                  "** Copying new 'ventorals_corvaneclient_new' to 'ventorals'\n"
                                  "corvaneclient (error): Cannot copy new 'ventorals_corvaneclient_new' to 'ventorals': file to open is a directory\n"
                                  "** Removing old 'vmail2rc'\n"
                                  "** Copying new 'vmail2rc_corvaneclient_new' to 'vmail2rc'\n"
                                  "corvaneclient (error): Restore incomplete: 1 of 2 configuration files were not replaced\n")
                       .arg(fixture.harness.configHome()));
    QCOMPARE(run.status, 2);
    QCOMPARE(readFile(fixture.config(QStringLiteral("ventorals"))), QByteArray("[Identity #0]\nFcc=12\n"));
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(QStringLiteral("vmail2rc")))), fixture.fill("[Folder-{inbox}]\na=1\n"));
    // Nothing half written is left beside the files.
    QCOMPARE(QDir(fixture.harness.configHome()).entryList(QDir::Files), QStringList({QStringLiteral("ventorals"), QStringLiteral("vmail2rc")}));
}

void FoldersCommandTest::restoreStopsServer()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QCOMPARE(fixture.folders({QStringLiteral("-c")}).status, 0);
    // Started after the check, so the restore is the one run that has to deal with a running
    // server.
    std::unique_ptr<QProcess> server = startServer(false);

    const ClientRun run = fixture.folders({QStringLiteral("--restore")});
    // The start is enough here, as restore() compares the lines that follow about the files.
    QVERIFY2(run.errText().startsWith(patternsLine
                                      + QStringLiteral("** Checking whether the Corvane server is running...\n"
                                                       "corvaneclient (notice): Shutting down Corvane server\n"
                                                       "corvaneclient (info): Corvane server is stopped\n")),
             qPrintable(run.errText()));
    QCOMPARE(run.status, 0);
    QVERIFY(server->waitForFinished());
    QCOMPARE(server->exitStatus(), QProcess::CrashExit);
    QCOMPARE(QString::fromUtf8(readFile(fixture.config(QStringLiteral("vmail2rc")))), fixture.fill("[Folder-{inbox}]\na=1\n"));
}

// A server that does not stop within the bound fails the restore, and no file changes.
void FoldersCommandTest::restoreGivesUpOnServer()
{
    Fixture fixture;
    QVERIFY(fixture.writeRebuiltSavedList());
    QVERIFY(writeFile(fixture.config(QStringLiteral("vmail2rc")), "[Folder-12]\na=1\n"));
    QCOMPARE(fixture.folders({QStringLiteral("-c")}).status, 0);
    const QByteArray copy = readFile(fixture.config(QStringLiteral("vmail2rc_corvaneclient_new")));
    std::unique_ptr<QProcess> server = startServer(true);
    // Shortens the wait to one second, so the test does not sit through a longer bound. The number
    // returns in the error message.
    fixture.harness.setEnvironment(QStringLiteral("CORVANECLIENT_SERVER_STOP_TIMEOUT"), QStringLiteral("1"));

    const ClientRun run = fixture.folders({QStringLiteral("--restore")});
    // The output stops at the error, with no line about updating files: the server must be down
    // before the first file is replaced.
    QCOMPARE(run.errText(),
             patternsLine
                 + QStringLiteral("** Checking whether the Corvane server is running...\n"
                                  "corvaneclient (notice): Shutting down Corvane server\n")
                 + errorLine(QStringLiteral("The Corvane server did not stop within 1 seconds; no configuration file was changed")));
    QCOMPARE(run.status, 2);
    QCOMPARE(readFile(fixture.config(QStringLiteral("vmail2rc"))), QByteArray("[Folder-12]\na=1\n"));
    // The new copy stays as well, so a later restore can still use it.
    QCOMPARE(readFile(fixture.config(QStringLiteral("vmail2rc_corvaneclient_new"))), copy);
    // kill() sends a signal that the shell's trap cannot ignore, unlike the request to end that
    // the command sent.
    server->kill();
    server->waitForFinished();
}

QTEST_GUILESS_MAIN(FoldersCommandTest)
#include "tst_folderscommand.moc"
