// The edit command against a store seeded with the sample tree, with small scripts as the
// editor: the payload it stores back (and that it changes nothing else), what the editor is
// given, editors with options, editors that fail, no editor, temporary folders whose names
// the shell would read as syntax, dry runs and every failure.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "expectedtext.h"
#include "filecontents.h"
#include "memorylimit.h"
#include "sampletree.h"

#include <itemjobs.h>
#include <payloadlimit.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Fails unless it is given exactly one existing file; records what the file held in
// $HOME/seen, then marks every line of it as edited.
const QByteArray markingEditor = QByteArrayLiteral("#!/bin/sh\n"
                                                   "[ \"$#\" -eq 1 ] && [ -f \"$1\" ] || exit 9\n"
                                                   "cat \"$1\" >> \"$HOME/seen\"\n"
                                                   "sed -i 's/^/edited: /' \"$1\"\n");

QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.append(char(value));
    }
    return bytes;
}

QString saved(const char *argument)
{
    return QStringLiteral("Changes to item '%1' have been saved\n").arg(QLatin1String(argument));
}

Corvane::Item fetchedItem(qint64 id)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id));
    job->fetchScope().fetchFullPayload();
    if (!job->exec() || job->items().size() != 1) {
        QTest::qFail(qPrintable(QLatin1String("fetching an item: ") + job->errorString()), __FILE__, __LINE__);
        return Corvane::Item();
    }
    return job->items().constFirst();
}

// Creates an item of `collection` without a payload.
Corvane::Item createItemWithoutPayload(const Corvane::Collection &collection)
{
    auto *job = new Corvane::ItemCreateJob(Corvane::Item(QStringLiteral("text/plain")), collection);
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("creating an item: ") + job->errorString()), __FILE__, __LINE__);
        return Corvane::Item();
    }
    return job->item();
}

}

class EditCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void edit_data();
    void edit();
};

void EditCommandTest::edit_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "{editor}" stands for the path of markingEditor; unset when null.
    QTest::addColumn<QString>("editor");
    // The name of the temporary folder, below the harness's own.
    QTest::addColumn<QString>("temporaryFolder");
    QTest::addColumn<bool>("refuseChanges");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // What the editor was given ($HOME/seen); null when it did not run.
    QTest::addColumn<QByteArray>("seen");
    // The payload the item has afterwards; null when it keeps its own.
    QTest::addColumn<QByteArray>("payload");
    // The size of the edited file left in the temporary folder, named "{kept}" in `err`; -1
    // when none is left.
    QTest::addColumn<qint64>("keptSize");
    // What that file holds; null when it is too large to compare.
    QTest::addColumn<QByteArray>("kept");

    const QString editor = QStringLiteral("{editor}");
    const QString plainFolder = QStringLiteral("tmp");

    QTest::newRow("item by ID") << words({"{x}"}) << editor << plainFolder << false << saved("{x}") << QString() << 0
                                << QByteArrayLiteral("first\nsecond\n") << QByteArrayLiteral("edited: first\nedited: second\n") << qint64(-1) << QByteArray();
    QTest::newRow("item by URL") << words({"corvane://?item={x}"}) << editor << plainFolder << false << saved("corvane://?item={x}")
                                 << QString() << 0 << QByteArrayLiteral("first\nsecond\n")
                                 << QByteArrayLiteral("edited: first\nedited: second\n") << qint64(-1) << QByteArray();
    // The value goes through the shell: a program with options works.
    QTest::newRow("editor with options") << words({"{x}"}) << QStringLiteral("sed -i -e s/second/2nd/") << plainFolder << false
                                         << saved("{x}") << QString() << 0 << QByteArray() << QByteArrayLiteral("first\n2nd\n") << qint64(-1) << QByteArray();
    // Ours: the path of the temporary file reaches the editor as one word, whatever its folder
    // is named.
    QTest::newRow("temporary folder with a blank and a quote")
        << words({"{x}"}) << editor << QStringLiteral("tmp dir 'quoted") << false << saved("{x}") << QString() << 0
        << QByteArrayLiteral("first\nsecond\n") << QByteArrayLiteral("edited: first\nedited: second\n") << qint64(-1) << QByteArray();
    QTest::newRow("temporary folder with shell syntax")
        << words({"{x}"}) << editor << QStringLiteral("a;b $(touch injected) `touch injected` \"c\\") << false << saved("{x}") << QString()
        << 0 << QByteArrayLiteral("first\nsecond\n") << QByteArrayLiteral("edited: first\nedited: second\n") << qint64(-1) << QByteArray();
    // The payload goes back even when the editor changed nothing; no byte changes on the way.
    QTest::newRow("editor that changes nothing") << words({"{bytes}"}) << QStringLiteral("true") << plainFolder << false << saved("{bytes}")
                                                 << QString() << 0 << QByteArray() << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("dry run") << words({"-n", "{x}"}) << editor << plainFolder << false
                             << QStringLiteral("Dry run: changes to item '{x}' would have been saved\n") << QString() << 0
                             << QByteArrayLiteral("first\nsecond\n") << QByteArray() << qint64(-1) << QByteArray();

    QTest::newRow("no argument") << QStringList() << editor << plainFolder << false << QString()
                                 << errorLine(QStringLiteral("No item specified, see 'corvaneclient help edit'")) << 1 << QByteArray()
                                 << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("item that is a word") << words({"x"}) << editor << plainFolder << false << QString()
                                         << errorLine(QStringLiteral("Invalid item syntax 'x'")) << 1 << QByteArray() << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("missing item") << words({"999999"}) << editor << plainFolder << false << QString()
                                  << errorLine(QStringLiteral("No item with ID 999999")) << 2 << QByteArray() << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("item without payload") << words({"{nothing}"}) << editor << plainFolder << false << QString()
                                          << errorLine(QStringLiteral("Item '{nothing}' has no payload")) << 2 << QByteArray()
                                          << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("no editor") << words({"{x}"}) << QString() << plainFolder << false << QString()
                               << errorLine(QStringLiteral("EDITOR environment variable needs to be set")) << 2 << QByteArray()
                               << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("empty editor") << words({"{x}"}) << QString(QLatin1String("")) << plainFolder << false << QString()
                                  << errorLine(QStringLiteral("EDITOR environment variable needs to be set")) << 2 << QByteArray()
                                  << QByteArray() << qint64(-1) << QByteArray();
    // An editor that fails has not been given up on by its user (as an editor told to quit
    // without saving): nothing is saved or kept.
    QTest::newRow("editor that fails") << words({"{x}"}) << QStringLiteral("false") << plainFolder << false << QString()
                                       << errorLine(QStringLiteral("Text editor 'false' exited with status 1, nothing was saved")) << 2
                                       << QByteArray() << QByteArray() << qint64(-1) << QByteArray();
    const QString editThenFail = QStringLiteral("sh -c '\"$0\" \"$1\" && exit 3' {editor}");
    QTest::newRow("editor that fails after editing")
        << words({"{x}"}) << editThenFail << plainFolder << false << QString()
        << errorLine(QStringLiteral("Text editor '%1' exited with status 3, nothing was saved").arg(editThenFail)) << 2
        << QByteArrayLiteral("first\nsecond\n") << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("editor that is killed") << words({"{x}"}) << QStringLiteral("kill -TERM $$") << plainFolder << false << QString()
                                           << errorLine(QStringLiteral("Text editor 'kill -TERM $$' was ended by signal 15, nothing was saved"))
                                           << 2 << QByteArray() << QByteArray() << qint64(-1) << QByteArray();
    // Ours: a file the editor removed is not taken for an empty payload.
    QTest::newRow("editor that removes the file")
        << words({"{x}"}) << QStringLiteral("rm") << plainFolder << false << QString()
        << errorLine(QStringLiteral("Cannot read the edited payload back, No such file or directory")) << 2 << QByteArray() << QByteArray() << qint64(-1) << QByteArray();

    // Ours: an edit that cannot be saved is kept, and the user told where.
    const QByteArray edited = QByteArrayLiteral("edited: first\nedited: second\n");
    QTest::newRow("change refused by the store")
        << words({"{x}"}) << editor << plainFolder << true << QString()
        << errorLine(QStringLiteral("Cannot save the changes to item '{x}', The store cannot run a statement: item changes are refused; "
                                    "the edited payload is kept in ‘{kept}’"))
        << 2 << QByteArrayLiteral("first\nsecond\n") << QByteArray() << qint64(edited.size()) << edited;
    // Another program changes the item while the editor is open.
    QTest::newRow("item changed meanwhile")
        << words({"{x}"}) << QStringLiteral("sh -c 'CORVANECLIENT_DANGEROUS=enabled corvaneclient update {x} \"$HOME/theirs\" >/dev/null && \"$0\" \"$1\"' {editor}")
        << plainFolder << false << QString()
        << errorLine(QStringLiteral("Cannot save the changes to item '{x}', Item {x} was changed by someone else: it is at revision 1, the change "
                                    "was based on revision 0; the edited payload is kept in ‘{kept}’"))
        << 2 << QByteArrayLiteral("first\nsecond\n") << QByteArray("theirs\n") << qint64(edited.size()) << edited;
    // Refused from its size, never read.
    QTest::newRow("edited payload too large for the store")
        << words({"{x}"}) << QStringLiteral("truncate -s %1").arg(Corvane::maximumPayloadSize + 1) << plainFolder << false << QString()
        << errorLine(QStringLiteral("Cannot save the changes to item '{x}', File ‘{kept}’ is too large for the store, which takes at most %1 bytes "
                                    "for one item; the edited payload is kept in ‘{kept}’")
                         .arg(Corvane::maximumPayloadSize))
        << 2 << QByteArray() << QByteArray() << Corvane::maximumPayloadSize + 1 << QByteArray();
}

void EditCommandTest::edit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, editor);
    QFETCH(QString, temporaryFolder);
    QFETCH(bool, refuseChanges);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QByteArray, seen);
    QFETCH(QByteArray, payload);
    QFETCH(qint64, keptSize);
    QFETCH(QByteArray, kept);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const QDir home(harness.home());
    QFile editorFile(home.filePath(QStringLiteral("editor")));
    QVERIFY(editorFile.open(QIODevice::WriteOnly));
    editorFile.write(markingEditor);
    editorFile.close();
    QVERIFY(editorFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(FileContents::write(home.filePath(QStringLiteral("theirs")), "theirs\n"));
    const QString temporary = home.filePath(temporaryFolder);
    QVERIFY(QDir().mkpath(temporary));
    harness.setEnvironment(QStringLiteral("TMPDIR"), temporary);

    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    const Corvane::Collection other(ids.value(QStringLiteral("Other")));
    QHash<QString, QString> values{{QStringLiteral("editor"), editorFile.fileName()}};
    for (auto id = ids.cbegin(); id != ids.cend(); ++id) {
        values.insert(id.key(), QString::number(id.value()));
    }
    values.insert(QStringLiteral("x"),
                  QString::number(StoreFixture::createItem(other, QStringLiteral("text/plain"), "first\nsecond\n").id()));
    values.insert(QStringLiteral("bytes"),
                  QString::number(StoreFixture::createItem(other, QStringLiteral("application/octet-stream"), everyByteValue()).id()));
    values.insert(QStringLiteral("nothing"), QString::number(createItemWithoutPayload(other).id()));
    if (refuseChanges) {
        QVERIFY(StoreFixture::refuseItemChanges());
    }
    if (!editor.isNull()) {
        harness.setEnvironment(QStringLiteral("EDITOR"), ExpectedText::fillIn(editor, values));
    }
    const StoreSnapshot before = StoreSnapshot::take();

    ClientRun run;
    {
        const MemoryLimit memory(lessThanAPayloadTooLarge);
        QVERIFY(memory.isValid());
        run = harness.run(QStringList{QStringLiteral("edit")} + ExpectedText::fillIn(arguments, values));
    }

    // The temporary file is gone, unless it holds an edit that could not be saved.
    const QFileInfoList left = QDir(temporary).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left.size(), keptSize < 0 ? 0 : 1);
    if (keptSize >= 0) {
        QCOMPARE(left.constFirst().size(), keptSize);
        if (!kept.isNull()) {
            QCOMPARE(FileContents::read(left.constFirst().filePath()), kept);
        }
        values.insert(QStringLiteral("kept"), left.constFirst().filePath());
    }
    QCOMPARE(run.outText(), ExpectedText::fillIn(out, values));
    QCOMPARE(run.errText(), ExpectedText::fillIn(err, values));
    QCOMPARE(run.status, status);
    QFile seenFile(home.filePath(QStringLiteral("seen")));
    QCOMPARE(seenFile.exists(), !seen.isNull());
    if (!seen.isNull()) {
        QVERIFY(seenFile.open(QIODevice::ReadOnly));
        QCOMPARE(seenFile.readAll(), seen);
    }
    // Nothing ran that the folder's name spells.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("injected"))));

    StoreSnapshot expected = before;
    if (!payload.isNull()) {
        const qint64 id = values.value(QStringLiteral("x")).toLongLong();
        expected.items.insert(id, QLatin1String("/Other/") + QString::fromUtf8(payload));
    }
    QCOMPARE(StoreSnapshot::take().lines(), expected.lines());
    QCOMPARE(fetchedItem(values.value(QStringLiteral("bytes")).toLongLong()).payloadData(), everyByteValue());
}

QTEST_GUILESS_MAIN(EditCommandTest)
#include "tst_editcommand.moc"
