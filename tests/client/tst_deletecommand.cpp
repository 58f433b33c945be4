// The delete command against a store seeded with the sample tree: what it deletes (and that
// it deletes nothing else), the fallback from a collection to an item, the collection and
// item options, dry runs, its failures and the destructive-operation guard.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "guardedcommand.h"
#include "sampletree.h"

#include <QTest>

namespace {
// Runs the client's delete command once per table row and compares its output, status and effect
// on the store with the row. deletion() seeds the sample tree, expands placeholders such as {Top}
// to real IDs, runs the command and expects the earlier snapshot minus the entries listed as
// removed. It has to set the variable named here to "enabled" before the run, or the command would
// be refused. dangerGuard() covers the opposite case and passes its rows to
// GuardedCommand::verifyRefused().
const QString dangerous = QStringLiteral("CORVANECLIENT_DANGEROUS");
// The two success texts differ, so the output shows whether a collection or an item was deleted.
// That matters for an ID that belongs to both.
const QString collectionDeleted = QStringLiteral("Collection deleted successfully\n");
const QString itemDeleted = QStringLiteral("Item deleted successfully\n");

}

class DeleteCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletion_data();
    void deletion();
    void dangerGuard_data();
    void dangerGuard();
};

// Status 1 stands for arguments refused as bad usage, 2 for a failure to find or delete the
// target. Rows that fail or are dry runs leave the removed list empty, which makes deletion()
// demand an unchanged store.
void DeleteCommandTest::deletion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // What is gone afterwards, as StoreSnapshot::without() takes it.
    QTest::addColumn<QStringList>("removed");

    // Builds a list from plain literals, for the arguments as well as for the removed entries.
    // QLatin1String reads them as Latin-1, so the words here should stay ASCII.
    const auto args = [](std::initializer_list<const char *> words) {
        QStringList list;
        for (const char *word : words) {
            list.append(QLatin1String(word));
        }
        return list;
    };

    // In the removed list a collection ends in a slash, as in /Top/Sub/, and an item does not, as
    // in /Other/h. The argument itself may be written either way.
    QTest::newRow("collection by path") << args({"/Top/Sub"}) << collectionDeleted << QString() << 0 << args({"/Top/Sub/"});
    QTest::newRow("collection by ID") << args({"{Sub}"}) << collectionDeleted << QString() << 0 << args({"/Top/Sub/"});
    QTest::newRow("collection by URL") << args({"corvane://?collection={Sub}"}) << collectionDeleted << QString() << 0 << args({"/Top/Sub/"});
    QTest::newRow("path with a trailing slash") << args({"/Top/Sub/"}) << collectionDeleted << QString() << 0 << args({"/Top/Sub/"});
    QTest::newRow("empty collection") << args({"/Empty"}) << collectionDeleted << QString() << 0 << args({"/Empty/"});
    QTest::newRow("collection option") << args({"--collection", "{Other}"}) << collectionDeleted << QString() << 0 << args({"/Other/"});
    // No collection has the ID of h, so the search for a collection fails and the item is tried
    // next.
    QTest::newRow("ID of an item only falls back to the item") << args({"{h}"}) << itemDeleted << QString() << 0 << args({"/Other/h"});
    // The sample tree gives Top and the item /Top/a the same ID. Without an option the collection
    // wins; the next row passes the same number with -i and loses just the item.
    QTest::newRow("ID of a collection and an item deletes the collection")
        << args({"{Top}"}) << collectionDeleted << QString() << 0 << args({"/Top/"});
    QTest::newRow("item option never looks for a collection") << args({"-i", "{Top}"}) << itemDeleted << QString() << 0 << args({"/Top/a"});
    QTest::newRow("item option with an item's ID") << args({"--item", "{h}"}) << itemDeleted << QString() << 0 << args({"/Other/h"});
    // An item URL, as info shows it, names the item with or without the item option.
    QTest::newRow("item URL") << args({"corvane://?item={h}"}) << itemDeleted << QString() << 0 << args({"/Other/h"});
    QTest::newRow("item option with an item URL") << args({"-i", "corvane://?item={h}"}) << itemDeleted << QString() << 0 << args({"/Other/h"});

    // A dry run says what it would have deleted.
    QTest::newRow("dry run of a collection") << args({"-n", "/Top"}) << QStringLiteral("Dry run: collection {Top} (\"Top\") would have been deleted\n")
                                             << QString() << 0 << QStringList();
    // An item is reported by its ID alone, while the message for a collection adds the name. The
    // fallback to an item works in a dry run too.
    QTest::newRow("dry run of an item") << args({"--dryrun", "{h}"}) << QStringLiteral("Dry run: item {h} would have been deleted\n") << QString() << 0
                                        << QStringList();
    // The ID also belongs to the collection Top, so the word "item" in the output proves that the
    // option was respected.
    QTest::newRow("dry run with the item option") << args({"-n", "-i", "{Top}"}) << QStringLiteral("Dry run: item {Top} would have been deleted\n")
                                                  << QString() << 0 << QStringList();

    QTest::newRow("no argument") << QStringList() << QString()
                                 << errorLine(QStringLiteral("Missing collection/item argument, see 'corvaneclient help delete'")) << 1
                                 << QStringList();
    // Both options are plain switches here, so {Sub} remains the argument and the conflict between
    // them is what gets reported.
    QTest::newRow("both options") << args({"-c", "-i", "{Sub}"}) << QString()
                                  << errorLine(QStringLiteral("Cannot specify as both an item and a collection")) << 1 << QStringList();
    QTest::newRow("a word") << args({"Top"}) << QString()
                            << errorLine(QStringLiteral("Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'"))
                            << 1 << QStringList();
    // With -c an item URL does not count as a valid argument at all, hence status 1 and not a
    // failed lookup with status 2.
    QTest::newRow("collection option with an item URL")
        << args({"-c", "corvane://?item={h}"}) << QString()
        << errorLine(QStringLiteral("Invalid collection/item argument 'corvane://?item={h}', Unknown Corvane collection format 'corvane://?item={h}'"))
        << 1 << QStringList();
    // The option turns the fallback off: the same ID without -c deletes the item h, as an earlier
    // row shows.
    QTest::newRow("collection option with an item's ID") << args({"-c", "{h}"}) << QString()
                                                         << errorLine(QStringLiteral("No collection with ID {h}")) << 2 << QStringList();
    QTest::newRow("collection option with a missing path")
        << args({"-c", "/Nope"}) << QString() << errorLine(QStringLiteral("No collection with the path '/Nope'")) << 2 << QStringList();
    QTest::newRow("root by path") << args({"/"}) << QString() << errorLine(QStringLiteral("Cannot delete the root collection")) << 2
                                  << QStringList();
    QTest::newRow("root by ID") << args({"0"}) << QString() << errorLine(QStringLiteral("Cannot delete the root collection")) << 2
                                << QStringList();
    // The root is refused in a dry run as well, so a dry run does not promise something that the
    // real run would reject.
    QTest::newRow("root in a dry run") << args({"-n", "/"}) << QString() << errorLine(QStringLiteral("Cannot delete the root collection"))
                                       << 2 << QStringList();
    // A path cannot name an item, so the reason the collection was not found stands.
    QTest::newRow("missing path") << args({"/Nope"}) << QString() << errorLine(QStringLiteral("No collection with the path '/Nope'")) << 2
                                  << QStringList();
    QTest::newRow("missing path below a collection")
        << args({"/Top/zz"}) << QString() << errorLine(QStringLiteral("No collection with the path '/Top/zz'")) << 2 << QStringList();
    // A path is valid syntax for the command in general and fails only once it is used as an item,
    // which gives status 2 rather than 1.
    QTest::newRow("item option with a path") << args({"-i", "/Top"}) << QString()
                                             << errorLine(QStringLiteral("Invalid item/collection syntax '/Top'")) << 2 << QStringList();
    // After the fallback the error speaks of an item, the last thing looked for. The row relies on
    // 999 not being an ID in the sample tree.
    QTest::newRow("ID of nothing") << args({"999"}) << QString() << errorLine(QStringLiteral("No item with ID 999")) << 2 << QStringList();
    QTest::newRow("item option with an ID of nothing")
        << args({"-i", "999"}) << QString() << errorLine(QStringLiteral("No item with ID 999")) << 2 << QStringList();
    // Dry runs look the target up too, so a missing one is reported with the same text and status.
    QTest::newRow("dry run with an ID of nothing")
        << args({"-n", "999"}) << QString() << errorLine(QStringLiteral("No item with ID 999")) << 2 << QStringList();
}

void DeleteCommandTest::deletion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, removed);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    // Without this value the guard would refuse every row before the argument is looked up.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    // Taken after seeding and before the run, as the expected result is worked out from it.
    const StoreSnapshot before = StoreSnapshot::take();

    const ClientRun run = harness.run(QStringList{QStringLiteral("delete")} + SampleTree::expand(arguments, ids));
    // stderr is compared first: QCOMPARE leaves the function at the first mismatch, so an
    // unexpected error message is shown instead of a bare wrong status.
    QCOMPARE(run.errText(), SampleTree::expand(err, ids));
    QCOMPARE(run.outText(), SampleTree::expand(out, ids));
    QCOMPARE(run.status, status);
    // Works in both directions: an entry that should be gone but remains fails the row, and so
    // does one that vanished without being listed.
    QCOMPARE(StoreSnapshot::take().lines(), before.without(removed).lines());
}

// The set column is separate from value because an unset variable and one set to an empty string
// are different cases; the "empty" row covers the second.
void DeleteCommandTest::dangerGuard_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unset") << false << QString() << QStringList{QStringLiteral("/Top")};
    // The value has to match exactly: "Enabled" does not count as "enabled".
    QTest::newRow("capital E") << true << QStringLiteral("Enabled") << QStringList{QStringLiteral("/Top")};
    QTest::newRow("empty") << true << QString() << QStringList{QStringLiteral("{h}")};
    // A dry run would delete nothing, but it is held back by the guard all the same.
    QTest::newRow("dry run, unset") << false << QString() << QStringList{QStringLiteral("-n"), QStringLiteral("/Top")};
    QTest::newRow("dry run, capital E") << true << QStringLiteral("Enabled") << QStringList{QStringLiteral("-n"), QStringLiteral("{h}")};
    // Refused before the argument is looked up at all.
    QTest::newRow("missing path") << false << QString() << QStringList{QStringLiteral("/Nope")};
}

// No tree is seeded in this function; the check is left to the helper, which gets the command name
// and the row's values.
void DeleteCommandTest::dangerGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);

    GuardedCommand::verifyRefused(QStringLiteral("delete"), set, value, arguments);
}

// Runs the slots with a QCoreApplication and no GUI. The moc output follows because the test class
// is declared in this source file.
QTEST_GUILESS_MAIN(DeleteCommandTest)
#include "tst_deletecommand.moc"
