// The import command end to end: a tree exported and imported under another parent comes
// back with the same names, nesting, MIME types, flags and payload bytes (a dump of both
// trees is compared file by file); a second import reuses every collection and adds every
// item again; collections come in the file's order and items in the order of their
// collections' remote IDs; items get their tags by name; a dry run reports without changing
// anything; broken files and bad arguments are refused before anything is changed.

#include "builtpath.h"
#include "clientharness.h"
#include "sampletree.h"
#include "storefixture.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.append(char(value));
    }
    return bytes;
}

// The tree of a dump below `root`: each directory by its path relative to `root`, with the
// suffixes and bytes of its files in the order of their names (which is the order of the
// items' IDs). Two trees whose items were created in the same order compare equal.
QMap<QString, QList<std::pair<QString, QByteArray>>> dumpedTree(const QString &root)
{
    QMap<QString, QList<std::pair<QString, QByteArray>>> tree;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        files.append(it.next());
    }
    files.sort();
    for (const QString &path : std::as_const(files)) {
        const QFileInfo info(path);
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        tree[base.relativeFilePath(info.path())].append({info.completeSuffix(), bytes});
    }
    return tree;
}

// What the store says of the subtree below `collection`: each collection as its path with
// its content types, each item as its collection's path with its MIME type and sorted flags,
// in ID order.
QStringList storedTree(const Corvane::Collection &collection, const QString &path = QString())
{
    QStringList lines{path + QLatin1String("/ ") + collection.contentMimeTypes().join(QLatin1Char(','))};
    for (const Corvane::Item &item : StoreFixture::itemsIn(collection)) {
        QList<QByteArray> flags(item.flags().cbegin(), item.flags().cend());
        std::sort(flags.begin(), flags.end());
        lines.append(path + QLatin1String(": ") + item.mimeType() + QLatin1Char(' ') + QString::fromUtf8(flags.join(',')));
    }
    for (const Corvane::Collection &child : StoreFixture::subCollections(collection)) {
        lines += storedTree(child, path + QLatin1Char('/') + child.name());
    }
    return lines;
}

Corvane::Collection collectionAt(const QString &path)
{
    Corvane::Collection found = Corvane::Collection::root();
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const Corvane::CollectionList children = StoreFixture::subCollections(found);
        const auto child = std::find_if(children.cbegin(), children.cend(), [&name](const Corvane::Collection &candidate) {
            return candidate.name() == name;
        });
        if (child == children.cend()) {
            return Corvane::Collection();
        }
        found = *child;
    }
    return found;
}

// Standard error without the lines that name created items: the store gives new items
// remote IDs of its own, which a test cannot know beforehand.
QStringList withoutCreatedItems(const QString &err)
{
    QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) {
        return line.startsWith(QLatin1String("** Created item '"));
    });
    return lines;
}

qsizetype createdItems(const QString &err)
{
    static const QRegularExpression created(QStringLiteral("^\\*\\* Created item '[^']+'$"), QRegularExpression::MultilineOption);
    return err.count(created);
}

void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

// A file whose document order differs from the order of its remote IDs: Zeta ("b") holds
// Alpha ("a"), then comes Mid ("c"). Inner lies below Alpha.
const QByteArray orderedFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<corvane-exchange version="1">
  <collection name="Zeta" remote-id="b">
    <item mime-type="text/plain" remote-id="i1"><payload>MQ==</payload></item>
    <collection name="Alpha" remote-id="a">
      <item mime-type="text/plain" remote-id="i2"><payload>Mg==</payload></item>
      <collection name="Inner" remote-id="d"/>
    </collection>
  </collection>
  <collection name="Mid" remote-id="c">
    <item mime-type="text/plain" remote-id="i3"><payload>Mw==</payload></item>
  </collection>
</corvane-exchange>
)";
}

class ImportCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip();
    void importingTwice();
    void wholeStoreIntoAFreshOne();
    void itemsInRemoteIdOrder();
    void dryRun();
    void tagsByName();
    void refused_data();
    void refused();
    void collectionThatCannotBeCreated_data();
    void collectionThatCannotBeCreated();

private:
    // Each case has a store of its own.
    std::unique_ptr<ClientHarness> m_harness;
    std::unique_ptr<QTemporaryDir> m_files;
};

void ImportCommandTest::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->useStoreInThisProcess();
}

void ImportCommandTest::roundTrip()
{
    //   /Source                 a mail with flags, every byte value, an empty payload
    //   /Source/Ünïcödé & <x>   a contact card, a type the MIME database does not know
    //   /Source/Ünïcödé & <x>/Deeper   large binary payload
    //   /Source/Only types      takes mail only, no items
    //   /Target                 where it is imported
    using Corvane::Collection;
    const Collection source = StoreFixture::createCollection(QStringLiteral("Source"));
    const Collection odd = StoreFixture::createCollection(QStringLiteral("Ünïcödé & <x>"), source);
    const Collection deeper = StoreFixture::createCollection(QStringLiteral("Deeper"), odd);
    StoreFixture::createCollection(QStringLiteral("Only types"), source, {QStringLiteral("message/rfc822")});
    const Collection target = StoreFixture::createCollection(QStringLiteral("Target"));
    QByteArray large;
    for (int index = 0; index < 300001; ++index) {
        large.append(char(index * 31 % 256));
    }
    StoreFixture::createItem(source, QStringLiteral("message/rfc822"), "Subject: hi\r\n\r\nbody\r\n", {"\\SEEN", "$Label1"});
    StoreFixture::createItem(source, QStringLiteral("application/octet-stream"), allByteValues());
    StoreFixture::createItem(source, QStringLiteral("text/plain"), QByteArray());
    StoreFixture::createItem(odd, QStringLiteral("text/vcard"), "BEGIN:VCARD\r\nUID:u1\r\nEND:VCARD\r\n");
    StoreFixture::createItem(odd, QStringLiteral("application/x-corvane-unknown"), QByteArray("\0\r\n\xff", 4));
    StoreFixture::createItem(deeper, QStringLiteral("application/octet-stream"), large);

    const QString fileName = m_files->filePath(QStringLiteral("source.xml"));
    const ClientRun exported = m_harness->run({QStringLiteral("export"), QStringLiteral("/Source"), fileName});
    QCOMPARE(exported.errText(), QString());
    QCOMPARE(exported.status, 0);
    const ClientRun imported = m_harness->run({QStringLiteral("import"), QStringLiteral("/Target"), fileName});
    QCOMPARE(imported.status, 0);
    QCOMPARE(imported.outText(), QString());
    QVERIFY2(!imported.errText().contains(QLatin1String("corvaneclient (")), qPrintable(imported.errText()));
    QCOMPARE(createdItems(imported.errText()), 6);

    const Collection copy = collectionAt(QStringLiteral("/Target/Source"));
    QVERIFY(copy.isValid());
    QCOMPARE(storedTree(copy), storedTree(source));

    // Dumped with the category URLs as stored, so that cards are compared as near as the
    // dump allows (it always rewrites their UID line with the item's own ID).
    for (const auto &[collection, folder] : {std::pair{QStringLiteral("/Source"), QStringLiteral("original")}, std::pair{QStringLiteral("/Target/Source"), QStringLiteral("copy")}}) {
        QVERIFY(QDir(m_files->path()).mkdir(folder));
        const ClientRun dumped = m_harness->run({QStringLiteral("dump"), QStringLiteral("-a"), collection, m_files->filePath(folder)});
        QCOMPARE(dumped.errText(), QString());
        QCOMPARE(dumped.status, 0);
    }
    auto original = dumpedTree(m_files->filePath(QStringLiteral("original/Source")));
    auto copied = dumpedTree(m_files->filePath(QStringLiteral("copy/Target/Source")));
    QCOMPARE(original.keys(), copied.keys());
    QCOMPARE(original.value(QStringLiteral(".")).size(), 3);
    QCOMPARE(original.value(QStringLiteral("Ünïcödé & <x>/Deeper")).constFirst().second, large);
    static const QRegularExpression itemLine(QStringLiteral("^X-CORVANE-ITEM:\\d+$"), QRegularExpression::MultilineOption);
    for (auto *tree : {&original, &copied}) {
        for (auto &files : *tree) {
            for (auto &[suffix, bytes] : files) {
                bytes = QString::fromLatin1(bytes).replace(itemLine, QStringLiteral("X-CORVANE-ITEM:n")).toLatin1();
            }
        }
    }
    QCOMPARE(copied, original);
}

// An export of the root moves a whole store: imported below the root of a fresh store (of
// the other backend, say), it gives the same tree, items and tags.
void ImportCommandTest::wholeStoreIntoAFreshOne()
{
    SampleTree::build();
    auto *tagJob = new Corvane::TagCreateJob(Corvane::Tag(QStringLiteral("kept")));
    QVERIFY(tagJob->exec());
    Corvane::Item tagged = StoreFixture::createItem(collectionAt(QStringLiteral("/Top")), QStringLiteral("text/plain"), "tagged");
    tagged.setTags({tagJob->tag()});
    auto *tagging = new Corvane::ItemModifyJob(tagged);
    QVERIFY2(tagging->exec(), qPrintable(tagging->errorString()));
    const QStringList before = storedTree(Corvane::Collection::root());

    const QString fileName = m_files->filePath(QStringLiteral("everything.xml"));
    const ClientRun exported = m_harness->run({QStringLiteral("export"), QStringLiteral("/"), fileName});
    QCOMPARE(exported.errText(), QString());
    QCOMPARE(exported.status, 0);
    QVERIFY(m_harness->removeStore());
    m_harness->useStoreInThisProcess();

    const ClientRun imported = m_harness->run({QStringLiteral("import"), QStringLiteral("/"), fileName});
    QVERIFY2(!imported.errText().contains(QLatin1String("corvaneclient (")), qPrintable(imported.errText()));
    QCOMPARE(imported.status, 0);
    QCOMPARE(withoutCreatedItems(imported.errText()).constFirst(), QStringLiteral("** Processing the collections of the exported root"));
    QCOMPARE(storedTree(Corvane::Collection::root()), before);
    QCOMPARE(StoreFixture::storedTags(), QStringList{QStringLiteral("1 kept")});
    QStringList taggedPayloads;
    for (const Corvane::Item &item : StoreFixture::itemsIn(collectionAt(QStringLiteral("/Top")))) {
        if (!item.tags().isEmpty()) {
            taggedPayloads.append(QString::fromUtf8(item.payloadData()) + QLatin1Char(' ') + item.tags().constFirst().name());
        }
    }
    QCOMPARE(taggedPayloads, QStringList{QStringLiteral("tagged kept")});
}

void ImportCommandTest::importingTwice()
{
    SampleTree::build();
    const QString fileName = m_files->filePath(QStringLiteral("top.xml"));
    QCOMPARE(m_harness->run({QStringLiteral("export"), QStringLiteral("/Top"), fileName}).status, 0);

    const QStringList firstLines{QStringLiteral("** Processing collection 'Top'"),
                                 QStringLiteral("** Creating collection 'Top'"),
                                 QStringLiteral("** Processing collection 'Sub'"),
                                 QStringLiteral("** Creating collection 'Sub'"),
                                 QStringLiteral("** Processing collection 'Deep'"),
                                 QStringLiteral("** Creating collection 'Deep'"),
                                 QStringLiteral("** Processing collection 'Side'"),
                                 QStringLiteral("** Creating collection 'Side'")};
    QStringList secondLines = firstLines;
    secondLines.replaceInStrings(QRegularExpression(QStringLiteral("Creating collection '(\\w+)'")), QStringLiteral("Collection '\\1' already exists"));

    StoreSnapshot before = StoreSnapshot::take();
    for (const QStringList &lines : {firstLines, secondLines}) {
        const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("/Empty"), fileName});
        QCOMPARE(run.status, 0);
        QCOMPARE(withoutCreatedItems(run.errText()).mid(0, lines.size()), lines);
        QCOMPARE(createdItems(run.errText()), 4);
        // The collections once, every item once more.
        const StoreSnapshot after = StoreSnapshot::take();
        QCOMPARE(after.restrictedTo(before).lines(), before.lines());
        QStringList added{QStringLiteral("/Empty/Top/a"), QStringLiteral("/Empty/Top/b"), QStringLiteral("/Empty/Top/Sub/c"), QStringLiteral("/Empty/Top/Sub/Deep/g")};
        if (lines == firstLines) {
            added += QStringList{QStringLiteral("/Empty/Top/"), QStringLiteral("/Empty/Top/Sub/"), QStringLiteral("/Empty/Top/Sub/Deep/"), QStringLiteral("/Empty/Top/Side/")};
        }
        added.sort();
        QCOMPARE(after.newLinesSince(before), added);
        before = after;
    }
}

void ImportCommandTest::itemsInRemoteIdOrder()
{
    const Corvane::Collection target = StoreFixture::createCollection(QStringLiteral("Target"));
    const QString fileName = m_files->filePath(QStringLiteral("ordered.xml"));
    writeFile(fileName, orderedFile);

    const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("/Target"), fileName});
    QCOMPARE(run.status, 0);
    QCOMPARE(withoutCreatedItems(run.errText()),
             QStringList({QStringLiteral("** Processing collection 'Zeta'"),
                          QStringLiteral("** Creating collection 'Zeta'"),
                          QStringLiteral("** Processing collection 'Alpha'"),
                          QStringLiteral("** Creating collection 'Alpha'"),
                          QStringLiteral("** Processing collection 'Inner'"),
                          QStringLiteral("** Creating collection 'Inner'"),
                          QStringLiteral("** Processing collection 'Mid'"),
                          QStringLiteral("** Creating collection 'Mid'"),
                          QStringLiteral("** Processing items for 'Alpha'"),
                          QStringLiteral("** Processing items for 'Zeta'"),
                          QStringLiteral("** Processing items for 'Mid'"),
                          QStringLiteral("** Processing items for 'Inner'")}));
    // Created one after another, so their IDs tell the order.
    const StoreSnapshot snapshot = StoreSnapshot::take();
    QCOMPARE(snapshot.items.values(), QStringList({QStringLiteral("/Target/Zeta/Alpha/2"), QStringLiteral("/Target/Zeta/1"), QStringLiteral("/Target/Mid/3")}));
}

void ImportCommandTest::dryRun()
{
    // Zeta exists already; Alpha and Mid would be created, and nothing is said of Inner
    // beyond its name, as its parent Alpha would only now be created.
    const Corvane::Collection target = StoreFixture::createCollection(QStringLiteral("Target"));
    StoreFixture::createCollection(QStringLiteral("Zeta"), target);
    const QString fileName = m_files->filePath(QStringLiteral("ordered.xml"));
    writeFile(fileName, orderedFile);
    const StoreSnapshot before = StoreSnapshot::take();

    const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("-n"), QStringLiteral("/Target"), fileName});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.errText(),
             QStringLiteral("** Processing collection 'Zeta'\n"
                            "** Collection 'Zeta' already exists\n"
                            "** Processing collection 'Alpha'\n"
                            "** Creating collection 'Alpha'\n"
                            "** Processing collection 'Inner'\n"
                            "** Processing collection 'Mid'\n"
                            "** Creating collection 'Mid'\n"
                            "** Processing items for 'Zeta'\n"));
    QCOMPARE(StoreSnapshot::take().lines(), before.lines());
}

// An item gets the store's tag of each name the file gives it. A tag the store lacks is
// created under the ID the file gives, unless the store has handed that ID out already.
void ImportCommandTest::tagsByName()
{
    // The tag sequence stands at 4: "work" is 1, and 2 and 3 are gone.
    for (const char *name : {"work", "gone", "gone too"}) {
        auto *job = new Corvane::TagCreateJob(Corvane::Tag(QLatin1String(name)));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        if (job->tag().id() > 1) {
            auto *deleteJob = new Corvane::TagDeleteJob(job->tag());
            QVERIFY2(deleteJob->exec(), qPrintable(deleteJob->errorString()));
        }
    }
    const Corvane::Collection target = StoreFixture::createCollection(QStringLiteral("Target"));
    const QString fileName = m_files->filePath(QStringLiteral("tagged.xml"));
    writeFile(fileName, R"(<?xml version="1.0" encoding="UTF-8"?>
<corvane-exchange version="1">
  <collection name="Tagged" remote-id="t">
    <item mime-type="text/plain" remote-id="i1" tags="9:work"><payload>MQ==</payload></item>
    <item mime-type="text/plain" remote-id="i2" tags="2:at%20home 20:later"><payload>Mg==</payload></item>
    <item mime-type="text/plain" remote-id="i3" tags="20:later 21:work"><payload>Mw==</payload></item>
    <item mime-type="text/plain" remote-id="i4"><payload>NA==</payload></item>
  </collection>
</corvane-exchange>
)");

    const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("/Target"), fileName});
    QCOMPARE(run.status, 0);
    QCOMPARE(withoutCreatedItems(run.errText()),
             QStringList({QStringLiteral("** Processing collection 'Tagged'"),
                          QStringLiteral("** Creating collection 'Tagged'"),
                          QStringLiteral("** Processing items for 'Tagged'"),
                          QStringLiteral("** Created tag 'at home' ID 4"),
                          QStringLiteral("** Created tag 'later' ID 20")}));
    QCOMPARE(createdItems(run.errText()), 4);
    QCOMPARE(StoreFixture::storedTags(), QStringList({QStringLiteral("1 work"), QStringLiteral("4 at home"), QStringLiteral("20 later")}));
    QStringList tagged;
    for (const Corvane::Item &item : StoreFixture::itemsIn(collectionAt(QStringLiteral("/Target/Tagged")))) {
        QStringList tags;
        for (const Corvane::Tag &tag : item.tags()) {
            tags.append(QString::number(tag.id()));
        }
        tags.sort();
        tagged.append(QString::fromUtf8(item.payloadData()) + QLatin1Char(':') + tags.join(QLatin1Char(',')));
    }
    QCOMPARE(tagged, QStringList({QStringLiteral("1:1"), QStringLiteral("2:20,4"), QStringLiteral("3:1,20"), QStringLiteral("4:")}));
}

void ImportCommandTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The file named "{file}", or nothing.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    // Standard error, matched as a whole.
    QTest::addColumn<QString>("err");

    QTest::newRow("no parent") << QStringList{QStringLiteral("import")} << QByteArray() << 1
                               << QStringLiteral("corvaneclient \\(error\\): No parent collection specified, see 'corvaneclient help import'\n");
    QTest::newRow("no file") << QStringList{QStringLiteral("import"), QStringLiteral("/Empty")} << QByteArray() << 1
                             << QStringLiteral("corvaneclient \\(error\\): No import file specified, see 'corvaneclient help import'\n");
    QTest::newRow("invalid parent") << QStringList{QStringLiteral("import"), QStringLiteral("Empty"), QStringLiteral("{file}")} << orderedFile << 1
                                    << QStringLiteral("corvaneclient \\(error\\): Invalid collection/item argument 'Empty', "
                                                      "Unknown Corvane collection format 'Empty'\n");
    QTest::newRow("unknown parent") << QStringList{QStringLiteral("import"), QStringLiteral("/Nowhere"), QStringLiteral("{file}")} << orderedFile
                                    << 2
                                    << QStringLiteral("corvaneclient \\(error\\): Unable to fetch parent collection, "
                                                      "No collection with the path '/Nowhere'\n");
    QTest::newRow("missing file") << QStringList{QStringLiteral("import"), QStringLiteral("/Empty"), QStringLiteral("{file}")} << QByteArray() << 1
                                  << QStringLiteral("corvaneclient \\(error\\): Invalid XML file, Cannot open {file}: No such file or directory\n");
    QTest::newRow("not XML") << QStringList{QStringLiteral("import"), QStringLiteral("/Empty"), QStringLiteral("{file}")}
                             << QByteArray("this is no XML\n") << 1
                             << QStringLiteral("corvaneclient \\(error\\): Invalid XML file, {file}, line 1, column \\d+: .+\n");
    QTest::newRow("another XML format") << QStringList{QStringLiteral("import"), QStringLiteral("/Empty"), QStringLiteral("{file}")}
                                        << QByteArray("<html><body/></html>") << 1
                                        << QStringLiteral("corvaneclient \\(error\\): Invalid XML file, {file}, line 1, column \\d+: "
                                                          "The root element is <html> rather than <corvane-exchange>.*\n");
    // Cut in the middle of the second collection's item: the first collection is whole, and
    // still nothing is imported.
    QTest::newRow("truncated") << QStringList{QStringLiteral("import"), QStringLiteral("/Empty"), QStringLiteral("{file}")}
                               << orderedFile.left(orderedFile.indexOf("remote-id=\"i3\"")) << 1
                               << QStringLiteral("corvaneclient \\(error\\): Invalid XML file, {file}, line \\d+, column \\d+: .+\n");
    QTest::newRow("a payload that is not base64")
        << QStringList{QStringLiteral("import"), QStringLiteral("/Empty"), QStringLiteral("{file}")}
        << QByteArray(orderedFile).replace("Mw==", "M%w") << 1
        << QStringLiteral("corvaneclient \\(error\\): Invalid XML file, {file}, line \\d+, column \\d+: The payload of item 'i3' is not valid base64\n");
}

void ImportCommandTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QString, err);

    SampleTree::build();
    const StoreSnapshot before = StoreSnapshot::take();
    const QString fileName = m_files->filePath(QStringLiteral("import.xml"));
    if (!file.isEmpty()) {
        writeFile(fileName, file);
    }
    const ClientRun run = m_harness->run(arguments.replaceInStrings(QStringLiteral("{file}"), fileName));
    const QRegularExpression expected(QRegularExpression::anchoredPattern(QString(err).replace(QStringLiteral("{file}"), QRegularExpression::escape(fileName))));
    QVERIFY2(expected.match(run.errText()).hasMatch(), qPrintable(run.errText()));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
    QCOMPARE(StoreSnapshot::take().lines(), before.lines());
}

void ImportCommandTest::collectionThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a slash in the name") << QStringLiteral("a/b") << QStringLiteral("The collection name 'a/b' contains '/'");
    QTest::newRow("no name") << QString() << QStringLiteral("A collection needs a name");
}

// The collection the store refuses is named, with the store's reason; what came before it
// stays.
void ImportCommandTest::collectionThatCannotBeCreated()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    SampleTree::build();
    const QString fileName = m_files->filePath(QStringLiteral("import.xml"));
    writeFile(fileName,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<corvane-exchange version=\"1\">\n"
                             "  <collection name=\"Top\" remote-id=\"t\"><collection name=\"%1\" remote-id=\"refused\"/></collection>\n"
                             "</corvane-exchange>\n")
                  .arg(name)
                  .toUtf8());

    const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("/Empty"), fileName});
    QCOMPARE(run.errText(),
             QStringLiteral("** Processing collection 'Top'\n"
                            "** Creating collection 'Top'\n"
                            "** Processing collection '%1'\n"
                            "** Creating collection '%1'\n"
                            "corvaneclient (error): Unable to create collection '%1' with remote ID 'refused', %2\n")
                 .arg(name, reason));
    QCOMPARE(run.status, 2);
    QVERIFY(collectionAt(QStringLiteral("/Empty/Top")).isValid());
}

QTEST_GUILESS_MAIN(ImportCommandTest)
#include "tst_importcommand.moc"
