// The rename command against a store seeded with the sample tree: the collection it renames
// (keeping everything else about it and its subtree), the argument forms, dry runs, and the
// refusals of the store that reach the user unchanged.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "sampletree.h"

#include <collectionjobs.h>

#include <QTest>

namespace {

// Runs the built client once per data row and then checks where each collection sits, what else
// the store keeps about it, and what the client printed and returned. The rows are written before
// any tree exists, so they name collections by placeholders such as {Sub}, which are expanded once
// buildTree() has returned the real IDs. A path snapshot and collectionDetails() record the state
// before the run, and both are taken again after it. The harness must switch to using its store in
// this process before the tree is built, because seeding and listing run their jobs here.
const QString renamed = QStringLiteral("Collection renamed successfully\n");

// Returns, by ID, everything the store keeps about each collection except its name and
// place, which the snapshot of paths covers.
QMap<qint64, QString> collectionDetails()
{
    // NoFilter brings in collections that a default listing leaves out, so the hidden /Archive is
    // compared as well.
    auto *job = new Corvane::CollectionFetchJob(Corvane::Collection::root(), Corvane::CollectionFetchJob::Recursive);
    job->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    // qFail() records the failure without leaving the calling test, so the row stays failed
    // although the empty map still reaches the comparison.
    if (!job->exec()) {
        QTest::qFail(qPrintable(QLatin1String("listing collections: ") + job->errorString()), __FILE__, __LINE__);
        return {};
    }
    // Keyed by ID because a rename must leave it alone: the collection is looked up under the same
    // key before and after.
    QMap<qint64, QString> details;
    for (const Corvane::Collection &collection : job->collections()) {
        QStringList attributes;
        for (const Corvane::Attribute *attribute : collection.attributes()) {
            attributes.append(QString::fromUtf8(attribute->type() + '=' + attribute->serialized()));
        }
        // One arg() call takes all five strings and fills the places in a single pass, so a value
        // that happens to contain text such as %2 is not substituted again.
        details.insert(collection.id(),
                       QStringLiteral("types=%1 attributes=%2 remoteId=%3 resource=%4 rights=%5")
                           .arg(collection.contentMimeTypes().join(QLatin1Char(',')),
                                attributes.join(QLatin1Char(',')),
                                collection.remoteId(),
                                collection.resource(),
                                QString::number(int(collection.rights()))));
    }
    return details;
}

// Adds to the sample tree a collection with content types and attributes of its own, and one
// hidden from default listings:
//
//   /Mail      mail content types, a colour attribute
//   /Archive   hidden
QHash<QString, qint64> buildTree()
{
    QHash<QString, qint64> ids = SampleTree::build();
    const auto create = [&ids](const QString &name, const QStringList &contentTypes, Corvane::Attribute *attribute) {
        Corvane::Collection collection;
        collection.setName(name);
        collection.setParentCollection(Corvane::Collection::root());
        collection.setContentMimeTypes(contentTypes);
        collection.addAttribute(attribute);
        auto *job = new Corvane::CollectionCreateJob(collection);
        if (!job->exec()) {
            QTest::qFail(qPrintable(job->errorString()), __FILE__, __LINE__);
        }
        // The ID is taken from the job's result, as the local object was never given one, and is
        // filed under the name so that {Mail} can be expanded.
        ids.insert(name, job->collection().id());
    };
    create(QStringLiteral("Mail"),
           {QStringLiteral("inode/directory"), QStringLiteral("message/rfc822")},
           new Corvane::RawAttribute("colour", "#336699"));
    create(QStringLiteral("Archive"), {}, new Corvane::EntityHiddenAttribute);
    return ids;
}

}

class RenameCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void rename_data();
    void rename();
};

void RenameCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("rename"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    // Only the usage line is tied to its place, at the start of the output; the texts checked
    // below may stand anywhere in it.
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient rename [options] collection name\n")), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("-n, --dryrun")));
    QVERIFY(help.contains(QLatin1String("The collection to rename")));
    QVERIFY(help.contains(QLatin1String("New name for collection")));
}

// The expected status separates two kinds of failure: 1 where the arguments themselves are
// incomplete or malformed, 2 where they were understood but the lookup or the store refused.
// Placeholders may also stand in the expected error text.
void RenameCommandTest::rename_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // The collection's snapshot line before and after ("/Top/Sub/" to "/Top/Renamed/"); empty
    // when the store must stay as it was.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    const QString sub = QStringLiteral("/Top/Sub/");
    const QString subRenamed = QStringLiteral("/Top/Renamed/");

    // This row and the next three name the same collection in different forms, so they share one
    // expected move.
    QTest::newRow("by ID") << words({"{Sub}", "Renamed"}) << renamed << QString() << 0 << sub << subRenamed;
    QTest::newRow("by path") << words({"/Top/Sub", "Renamed"}) << renamed << QString() << 0 << sub << subRenamed;
    QTest::newRow("by path with trailing slash") << words({"/Top/Sub/", "Renamed"}) << renamed << QString() << 0 << sub << subRenamed;
    QTest::newRow("by URL") << words({"corvane://?collection={Sub}", "Renamed"}) << renamed << QString() << 0 << sub << subRenamed;
    QTest::newRow("keeps content types and attributes") << words({"{Mail}", "Post"}) << renamed << QString() << 0
                                                        << QStringLiteral("/Mail/") << QStringLiteral("/Post/");
    QTest::newRow("hidden collection by path") << words({"/Archive", "Old"}) << renamed << QString() << 0 << QStringLiteral("/Archive/")
                                               << QStringLiteral("/Old/");
    QTest::newRow("name that is not ASCII") << words({"{Sub}", "Grüße 2024"}) << renamed << QString() << 0 << sub
                                            << QStringLiteral("/Top/Grüße 2024/");
    // Sub lies under /Top, so a name used under another parent does not clash; a name used beside
    // it, such as Side, is refused further down.
    QTest::newRow("name of a collection elsewhere") << words({"{Sub}", "Other"}) << renamed << QString() << 0 << sub
                                                    << QStringLiteral("/Top/Other/");
    // The collection's present name is accepted rather than refused as a duplicate of itself, and
    // no path moves.
    QTest::newRow("same name") << words({"{Sub}", "Sub"}) << renamed << QString() << 0 << QString() << QString();
    QTest::newRow("further arguments are ignored") << words({"{Sub}", "Renamed", "Ignored"}) << renamed << QString() << 0 << sub << subRenamed;

    // A dry run reports success once the collection is found, and changes nothing.
    QTest::newRow("dry run") << words({"-n", "{Sub}", "Renamed"}) << renamed << QString() << 0 << QString() << QString();
    // Side already exists beside Sub. The real run with these names ends with status 2, but the
    // dry run never puts the name to the store and ends with 0.
    QTest::newRow("dry run does not ask about the name") << words({"--dryrun", "/Top/Sub", "Side"}) << renamed << QString() << 0 << QString()
                                                         << QString();
    QTest::newRow("dry run of a missing collection") << words({"-n", "999999", "Renamed"}) << QString()
                                                     << errorLine(QStringLiteral("No collection with ID 999999")) << 2 << QString()
                                                     << QString();

    QTest::newRow("no argument") << QStringList() << QString()
                                 << errorLine(QStringLiteral("Missing collection argument, see 'corvaneclient help rename'")) << 1
                                 << QString() << QString();
    QTest::newRow("only the dry run option") << words({"-n"}) << QString()
                                             << errorLine(QStringLiteral("Missing collection argument, see 'corvaneclient help rename'"))
                                             << 1 << QString() << QString();
    QTest::newRow("no new name") << words({"{Sub}"}) << QString()
                                 << errorLine(QStringLiteral("New name not specified, see 'corvaneclient help rename'")) << 1 << QString()
                                 << QString();
    // Without braces the word is passed on as it stands. It is no ID, path or URL, so it fails
    // with status 1 even though a collection of that name exists.
    QTest::newRow("a word") << words({"Sub", "Renamed"}) << QString()
                            << errorLine(QStringLiteral("Invalid collection/item argument 'Sub', Unknown Corvane collection format 'Sub'")) << 1
                            << QString() << QString();

    QTest::newRow("missing ID") << words({"999999", "Renamed"}) << QString() << errorLine(QStringLiteral("No collection with ID 999999")) << 2
                                << QString() << QString();
    QTest::newRow("missing path") << words({"/Top/Nope", "Renamed"}) << QString()
                                  << errorLine(QStringLiteral("No collection with the path '/Top/Nope'")) << 2 << QString() << QString();
    // The store decides about the name; its refusal is what the user reads.
    QTest::newRow("name of a sibling") << words({"{Sub}", "Side"}) << QString()
                                       << errorLine(QStringLiteral("A collection named 'Side' already exists in collection {Top}")) << 2
                                       << QString() << QString();
    QTest::newRow("name with a slash") << words({"{Sub}", "a/b"}) << QString()
                                       << errorLine(QStringLiteral("The collection name 'a/b' contains '/'")) << 2 << QString() << QString();
    // An empty string still counts as a given argument, so it gets as far as the store and ends
    // with 2, unlike the missing name above, which ends with 1.
    QTest::newRow("empty name") << words({"{Sub}", ""}) << QString() << errorLine(QStringLiteral("A collection needs a name")) << 2
                                << QString() << QString();
    QTest::newRow("root as slash") << words({"/", "Renamed"}) << QString()
                                   << errorLine(QStringLiteral("The root collection cannot be changed")) << 2 << QString() << QString();
    QTest::newRow("root as 0") << words({"0", "Renamed"}) << QString() << errorLine(QStringLiteral("The root collection cannot be changed"))
                               << 2 << QString() << QString();
}

void RenameCommandTest::rename()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QString, from);
    QFETCH(QString, to);

    // Harness and tree are made anew for each row, so no row sees the renames of another.
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = buildTree();
    const StoreSnapshot before = StoreSnapshot::take();
    const QMap<qint64, QString> detailsBefore = collectionDetails();

    const ClientRun run = harness.run(QStringList{QStringLiteral("rename")} + SampleTree::expand(arguments, ids));

    // The subtree goes along with the new name; nothing else about any collection changes.
    const StoreSnapshot expected = from.isEmpty() ? before : before.relocated({{from, to}});
    // An empty `from` means the snapshot must equal the earlier one; otherwise the earlier one is
    // rewritten first, for example from "/Top/Sub/" to "/Top/Renamed/". The store is compared
    // before the output because QCOMPARE leaves the function at the first mismatch, and a wrong
    // change to the store should be what gets reported.
    QCOMPARE(StoreSnapshot::take().lines(), expected.lines());
    QCOMPARE(collectionDetails(), detailsBefore);
    QCOMPARE(run.outText(), out);
    // The store's message can contain an ID, as {Top} in the sibling row, so the expected text is
    // expanded with the same map as the arguments.
    QCOMPARE(run.errText(), SampleTree::expand(err, ids));
    QCOMPARE(run.status, status);
}

// Starts the tests with a core application only, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(RenameCommandTest)
#include "tst_renamecommand.moc"
