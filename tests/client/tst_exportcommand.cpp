// The export command end to end on the sample tree: a collection goes to the file with its
// subtree and nothing is printed, an existing file is replaced, a dry run touches no file,
// and the failures of the arguments, of the resolution and of the writing with their
// statuses. What the file holds is read back with the store's own reader.

#include "builtpath.h"
#include "clientharness.h"
#include "sampletree.h"

#include <xmldocument.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// An unreadable file and an empty one both come back as an empty array. The dry run test compares
// the result with "<old/>", so either fails there.
QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns each collection of the exchange file `fileName` as its path in the file followed
// by its items' payloads ("Top/Sub: c"), or the reader's error.
QStringList exchangeContent(const QString &fileName)
{
    const Corvane::XmlDocument document(fileName);
    // The reader's message becomes the sole entry, so a comparison with the expected content fails
    // and prints the reason.
    if (!document.isValid()) {
        return {document.lastError()};
    }
    QHash<QString, QString> paths;
    QStringList content;
    // A path is built from the parent's path, so this relies on the file listing a parent before
    // its children. A child met first would be given its bare name as its path.
    for (const Corvane::Collection &collection : document.collections()) {
        // value() gives an empty string for a parent that the file does not hold. The exported
        // collection therefore starts its path at its own name, as "Deep" does for "/Other/Deep".
        const QString parent = paths.value(collection.parentCollection().remoteId());
        const QString path = parent.isEmpty() ? collection.name() : parent + QLatin1Char('/') + collection.name();
        paths.insert(collection.remoteId(), path);
        QStringList payloads;
        for (const Corvane::Item &item : document.items(collection, true)) {
            payloads.append(QString::fromUtf8(item.payloadData()));
        }
        // Without items the join is empty and the entry ends in the separator, as in "Top/Side: ".
        content.append(path + QLatin1String(": ") + payloads.join(QLatin1Char(' ')));
    }
    return content;
}
}

class ExportCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exports_data();
    void exports();
    void dryRunTouchesNoFile_data();
    void dryRunTouchesNoFile();
    void failures_data();
    void failures();

private:
    // export only reads the store, so one store serves every case.
    std::unique_ptr<ClientHarness> m_harness;
    // Filled once by SampleTree::build() and passed to expand(), which turns an argument such as
    // "{Top}" into the ID that this run's store gave the collection.
    QHash<QString, qint64> m_ids;
    QTemporaryDir m_files;
};

void ExportCommandTest::initTestCase()
{
    // A failure here ends initTestCase(), and Qt Test then skips the test functions, so none of
    // them meets a missing harness.
    QVERIFY(m_files.isValid());
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    // build() is given no harness, so the store has to be set for this process before the tree is
    // created. The client runs then find the same collections.
    m_harness->useStoreInThisProcess();
    m_ids = SampleTree::build();
}

void ExportCommandTest::exports_data()
{
    QTest::addColumn<QString>("collection");
    // Whether a file is in the way already.
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QStringList>("content");

    // The list is compared in order: a parent comes before its children, with item payloads after
    // the colon.
    const QStringList top{QStringLiteral("Top: a b"), QStringLiteral("Top/Sub: c"), QStringLiteral("Top/Sub/Deep: g"), QStringLiteral("Top/Side: ")};
    QTest::newRow("a subtree by path") << QStringLiteral("/Top") << false << top;
    QTest::newRow("a subtree by ID") << QStringLiteral("{Top}") << false << top;
    QTest::newRow("over an existing file") << QStringLiteral("/Top") << true << top;
    QTest::newRow("a leaf") << QStringLiteral("/Other/Deep") << false << QStringList{QStringLiteral("Deep: ")};
}

void ExportCommandTest::exports()
{
    QFETCH(QString, collection);
    QFETCH(bool, replacing);
    QFETCH(QStringList, content);

    // The row's tag names the file, so tags must differ and be fit for a file name. No row then
    // finds another row's output in its way.
    const QString fileName = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()) + QLatin1String(".xml"));
    if (replacing) {
        QFile file(fileName);
        // "<old/>" has 6 bytes, and write() returns the number taken, so a short write fails here.
        // The file closes at the end of this block, before the client runs.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<old/>") == 6);
    }
    const ClientRun run = m_harness->run({QStringLiteral("export"), SampleTree::expand(collection, m_ids), fileName});
    // Standard error is compared before the status, so a failed run shows its message and not just
    // a number.
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(exchangeContent(fileName), content);
}

void ExportCommandTest::dryRunTouchesNoFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("existing");

    QTest::newRow("-n, no file") << QStringLiteral("-n") << false;
    QTest::newRow("--dryrun, an existing file") << QStringLiteral("--dryrun") << true;
}

void ExportCommandTest::dryRunTouchesNoFile()
{
    QFETCH(QString, option);
    QFETCH(bool, existing);

    // A new folder for each row, so the listing below shows just what this run created.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("export.xml"));
    if (existing) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<old/>") == 6);
    }
    const ClientRun run = m_harness->run({QStringLiteral("export"), option, QStringLiteral("/Top"), fileName});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 0);
    // Hidden entries and folders are listed too, so a temporary file left beside the target would
    // also fail the comparison.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             existing ? QStringList{QStringLiteral("export.xml")} : QStringList());
    if (existing) {
        // The name alone would also be there after a rewrite, so the content is checked as well.
        QCOMPARE(contentsOf(fileName), QByteArray("<old/>"));
    }
}

void ExportCommandTest::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows expect 1 for arguments that are missing or malformed, and 2 when a well-formed
    // collection is not found or the file cannot be written.
    QTest::addColumn<int>("status");
    // The start of standard error, up to where the system's own wording begins.
    QTest::addColumn<QString>("err");

    QTest::newRow("no collection") << QStringList{QStringLiteral("export")} << 1
                                   << QStringLiteral("corvaneclient (error): No collection specified, see 'corvaneclient help export'\n");
    QTest::newRow("no file") << QStringList{QStringLiteral("export"), QStringLiteral("/Top")} << 1
                             << QStringLiteral("corvaneclient (error): No export file specified, see 'corvaneclient help export'\n");
    QTest::newRow("invalid collection")
        << QStringList{QStringLiteral("export"), QStringLiteral("Top"), QStringLiteral("{dir}/x.xml")} << 1
        << QStringLiteral("corvaneclient (error): Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'\n");
    QTest::newRow("unknown collection") << QStringList{QStringLiteral("export"), QStringLiteral("/Nowhere"), QStringLiteral("{dir}/x.xml")} << 2
                                        << QStringLiteral("corvaneclient (error): No collection with the path '/Nowhere'\n");
    // The dry run still has to look up the collection, so it fails with the same status as a real
    // export.
    QTest::newRow("unknown collection in a dry run")
        << QStringList{QStringLiteral("export"), QStringLiteral("-n"), QStringLiteral("999999"), QStringLiteral("{dir}/x.xml")} << 2
        << QStringLiteral("corvaneclient (error): No collection with ID 999999\n");
    QTest::newRow("a folder that does not exist")
        << QStringList{QStringLiteral("export"), QStringLiteral("/Top"), QStringLiteral("{dir}/missing/x.xml")} << 2
        << QStringLiteral("corvaneclient (error): Cannot write {dir}/missing/x.xml: ");
}

void ExportCommandTest::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The folder's name is known only at run time, so the rows write {dir} in the arguments and in
    // the expected message, and both are filled in here.
    arguments.replaceInStrings(QStringLiteral("{dir}"), folder.path());
    const ClientRun run = m_harness->run(arguments);
    const QString expected = QString(err).replace(QStringLiteral("{dir}"), folder.path());
    // The prefix leaves the system's wording open, while the count demands one line. For a row
    // that gives its whole line, a second message line would make the count 2.
    QVERIFY2(run.errText().startsWith(expected) && run.errText().count(QLatin1Char('\n')) == 1, qPrintable(run.errText()));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
    // A failed export leaves nothing behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include that
// follows is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ExportCommandTest)
#include "tst_exportcommand.moc"
