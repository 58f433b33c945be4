// The update command against a store seeded with the sample tree, with files in the working
// directory: the payload it writes (and that it changes nothing else), dry runs, every
// failure and the destructive-operation guard.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "expectedtext.h"
#include "guardedcommand.h"
#include "memorylimit.h"
#include "sampletree.h"

#include <itemjobs.h>
#include <payloadlimit.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Has to hold "enabled" before the client changes an item; update() sets it, and dangerGuard()
// tries other values.
const QString dangerous = QStringLiteral("CORVANECLIENT_DANGEROUS");
const QString updated = QStringLiteral("Item updated successfully\n");

// The 256 bytes include NUL, line breaks and sequences that are not valid UTF-8, so a payload that
// is cut at a NUL or converted as text on its way does not compare equal.
QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.append(char(value));
    }
    return bytes;
}

// The files in the working directory, by name.
const QList<std::pair<QString, QByteArray>> files{
    {QStringLiteral("new.txt"), QByteArrayLiteral("replacement\n")},
    {QStringLiteral("empty"), QByteArray()},
    {QStringLiteral("bytes.bin"), everyByteValue()},
};

// Reads the item in this process, independent of what the client printed. On failure it marks the
// running test as failed, but qFail() does not leave the caller, which goes on with an empty item.
Corvane::Item fetchedItem(qint64 id)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id));
    // The payload is what update() compares, so it has to be asked for explicitly.
    job->fetchScope().fetchFullPayload();
    // The size is checked before constFirst() is used, since that must not be called on an empty
    // list.
    if (!job->exec() || job->items().size() != 1) {
        QTest::qFail(qPrintable(QLatin1String("fetching an item: ") + job->errorString()), __FILE__, __LINE__);
        return Corvane::Item();
    }
    return job->items().constFirst();
}
}

class UpdateCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void update_data();
    void update();
    void dangerGuard_data();
    void dangerGuard();
};

// Names in braces stand for values that exist only once update() has made the home folder and the
// tree. They are filled into the arguments and into both expected outputs.
void UpdateCommandTest::update_data()
{
    QTest::addColumn<QStringList>("arguments");
    // True makes the store reject item changes once the sample tree is in place.
    QTest::addColumn<bool>("refuseChanges");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // The payload item "h" has afterwards; a null array when it keeps its own.
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("by ID") << words({"{h}", "new.txt"}) << false << updated << QString() << 0 << QByteArrayLiteral("replacement\n");
    // The URL names the same item as the plain ID above, so the outcome has to be the same.
    QTest::newRow("by URL") << words({"corvane://?item={h}", "new.txt"}) << false << updated << QString() << 0
                            << QByteArrayLiteral("replacement\n");
    QTest::newRow("file by absolute path") << words({"{h}", "{home}/new.txt"}) << false << updated << QString() << 0
                                           << QByteArrayLiteral("replacement\n");
    // QByteArray("") is empty but not null, so the item must end up with an empty payload. A null
    // QByteArray() would mean that it keeps the old one.
    QTest::newRow("empty file") << words({"{h}", "empty"}) << false << updated << QString() << 0 << QByteArray("");
    QTest::newRow("every byte value") << words({"{h}", "bytes.bin"}) << false << updated << QString() << 0 << everyByteValue();
    // Succeeds with status 0 and names the file as it was typed, but the null payload demands that
    // the item stays as it was.
    QTest::newRow("dry run") << words({"-n", "{h}", "new.txt"}) << false
                             << QStringLiteral("Dry run: item '{h}' would have been updated from ‘new.txt’\n") << QString() << 0 << QByteArray();

    // A missing argument ends with status 1; the failures further down, which concern a given item
    // or file, end with 2.
    QTest::newRow("no argument") << QStringList() << false << QString()
                                 << errorLine(QStringLiteral("No item specified, see 'corvaneclient help update'")) << 1 << QByteArray();
    QTest::newRow("no file") << words({"{h}"}) << false << QString()
                             << errorLine(QStringLiteral("No file specified, see 'corvaneclient help update'")) << 1 << QByteArray();

    // Ours: an argument that names no item fails the run, as the command finishes with a failure.
    QTest::newRow("item that is a word") << words({"h", "new.txt"}) << false << QString()
                                         << errorLine(QStringLiteral("Invalid item syntax 'h'")) << 2 << QByteArray();
    // /Other is the collection that holds "h", so this path does exist, but it names no item.
    QTest::newRow("item that is a path") << words({"/Other", "new.txt"}) << false << QString()
                                         << errorLine(QStringLiteral("Invalid item syntax '/Other'")) << 2 << QByteArray();
    QTest::newRow("missing file") << words({"{h}", "nothing.txt"}) << false << QString()
                                  << errorLine(QStringLiteral("File ‘nothing.txt’ does not exist")) << 2 << QByteArray();
    // A dry run looks at the file as well, so it reports the same error as the real run would.
    QTest::newRow("missing file in a dry run") << words({"-n", "{h}", "nothing.txt"}) << false << QString()
                                               << errorLine(QStringLiteral("File ‘nothing.txt’ does not exist")) << 2 << QByteArray();
    // The home folder exists, so the message is about reading it and not about a missing file.
    QTest::newRow("file that is a directory") << words({"{h}", "{home}"}) << false << QString()
                                              << errorLine(QStringLiteral("File ‘{home}’ cannot be read")) << 2 << QByteArray();
    // The file is looked at before the store.
    QTest::newRow("missing file for a missing item") << words({"999999", "nothing.txt"}) << false << QString()
                                                     << errorLine(QStringLiteral("File ‘nothing.txt’ does not exist")) << 2 << QByteArray();
    // With a file that can be read, the missing item is what gets reported; compare the row above,
    // where both are missing.
    QTest::newRow("missing item") << words({"999999", "new.txt"}) << false << QString()
                                  << errorLine(QStringLiteral("No item with ID 999999")) << 2 << QByteArray();
    // {Empty} becomes the number of a collection, in the argument and in the message. That the
    // number is in use there must not make it pass for an item.
    QTest::newRow("ID of a collection only") << words({"{Empty}", "new.txt"}) << false << QString()
                                             << errorLine(QStringLiteral("No item with ID {Empty}")) << 2 << QByteArray();
    // Refused from its size, before the store is asked; the stored payload stays.
    const QString tooLarge =
        errorLine(QStringLiteral("File ‘huge.bin’ is too large for the store, which takes at most %1 bytes for one item").arg(Corvane::maximumPayloadSize));
    // update() makes huge.bin one byte larger than the limit, the smallest size that has to be
    // refused.
    QTest::newRow("file too large for the store") << words({"{h}", "huge.bin"}) << false << QString() << tooLarge << 2 << QByteArray();
    QTest::newRow("file too large for the store in a dry run")
        << words({"-n", "{h}", "huge.bin"}) << false << QString() << tooLarge << 2 << QByteArray();
    // The arguments are those of the first row, so the failure comes from the store alone. The old
    // payload has to survive it.
    QTest::newRow("change refused by the store")
        << words({"{h}", "new.txt"}) << true << QString()
        << errorLine(QStringLiteral("The store cannot run a statement: item changes are refused")) << 2 << QByteArray();
}

// Prepares files, store and tree, runs the client once and then compares three things: the
// outputs, the item and a snapshot of the store.
void UpdateCommandTest::update()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, refuseChanges);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QByteArray, payload);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    // Set for each row, dry runs too, since the guard refuses those as well.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    const QString home = QDir(harness.home()).canonicalPath();
    for (const auto &[name, bytes] : files) {
        QFile file(home + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // write() returns the number of bytes written or -1, so a short write stops the test here.
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // One byte more than the store takes, sparse: it costs no disk.
    QFile huge(home + QStringLiteral("/huge.bin"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(Corvane::maximumPayloadSize + 1));
    // Has to come before the tree is built, so that the fixture calls in this process and the
    // client work on the same store.
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    // Done only after the tree is built, so that the refusal cannot get in the way of creating its
    // items.
    if (refuseChanges) {
        QVERIFY(StoreFixture::refuseItemChanges());
    }
    // Maps each placeholder to its text: if "h" got ID 7, {h} becomes 7, and {home} becomes the
    // folder's path.
    QHash<QString, QString> values{{QStringLiteral("home"), home}};
    for (auto id = ids.cbegin(); id != ids.cend(); ++id) {
        values.insert(id.key(), QString::number(id.value()));
    }
    const qint64 itemId = ids.value(QStringLiteral("h"));
    const Corvane::Item before = fetchedItem(itemId);
    // Taken after all preparation, so any later difference comes from the client's run.
    const StoreSnapshot snapshotBefore = StoreSnapshot::take();

    ClientRun run;
    {
        // The block confines the limit to the client's run; the fetching and comparing below do
        // without it. A client that read huge.bin whole before refusing it would need more than
        // the limit allows.
        const MemoryLimit memory(lessThanAPayloadTooLarge);
        QVERIFY(memory.isValid());
        run = harness.run(QStringList{QStringLiteral("update")} + ExpectedText::fillIn(arguments, values));
    }

    QCOMPARE(run.outText(), ExpectedText::fillIn(out, values));
    QCOMPARE(run.errText(), ExpectedText::fillIn(err, values));
    QCOMPARE(run.status, status);
    const Corvane::Item after = fetchedItem(itemId);
    QCOMPARE(after.payloadData(), payload.isNull() ? before.payloadData() : payload);
    QCOMPARE(after.mimeType(), before.mimeType());
    QCOMPARE(after.flags(), before.flags());
    // The item keeps its ID and collection, and nothing else changed.
    StoreSnapshot expected = snapshotBefore;
    // Replaces the entry of this one item with its present payload, which was checked above. In
    // rows that change nothing the entry stays equal, so the whole store has to match the first
    // snapshot.
    expected.items.insert(itemId, QLatin1String("/Other/") + QString::fromUtf8(after.payloadData()));
    QCOMPARE(StoreSnapshot::take().lines(), expected.lines());
}

// The separate "set" column tells an unset variable from one set to an empty value; both have to
// be refused.
void UpdateCommandTest::dangerGuard_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unset") << false << QString() << words({"{h}", "file"});
    QTest::newRow("empty") << true << QString() << words({"{h}", "file"});
    // The comparison is case-sensitive: "enabled" lets update() through, "Enabled" does not.
    QTest::newRow("capitalised") << true << QStringLiteral("Enabled") << words({"{h}", "file"});
    // Changing nothing is no exemption: -n needs the variable too.
    QTest::newRow("dry run") << false << QString() << words({"-n", "{h}", "file"});
    // Refused before the argument is looked at.
    QTest::newRow("item that is a word") << false << QString() << words({"h", "file"});
}

void UpdateCommandTest::dangerGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);
    GuardedCommand::verifyRefused(QStringLiteral("update"), set, value, arguments);
}

QTEST_GUILESS_MAIN(UpdateCommandTest)
#include "tst_updatecommand.moc"
