// The copy and move commands against a store seeded with the sample tree: whole collections,
// contents (a source ending in "/"), items, several sources, dry runs, the store's own refusals
// (name clashes, a collection into itself or below itself) passed on, the failures of the
// arguments and the destructive-operation guard of move. After every run the whole store is
// compared with what it should hold: a move keeps every ID and changes only places, a copy
// leaves every original where it was and adds exactly the copies.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "guardedcommand.h"
#include "sampletree.h"

#include <QTest>

namespace {
// Runs the client's copy and move commands and checks their messages, exit status and effect on
// the store. A row of transfer_data() holds arguments and expected text with placeholders such as
// {Sub}; transfer() builds the tree, replaces the placeholders by the real IDs, takes a snapshot,
// runs the client and hands the snapshot to verifyStore(). The harness must be switched to the
// store in this process before the tree is built, and the snapshot must be taken before the run.
// The guard tests leave the checking to GuardedCommand.
const QString dangerous = QStringLiteral("CORVANECLIENT_DANGEROUS");
// Both the word passed to the client and the value by which verifyStore() chooses its comparison,
// so the two uses cannot drift apart.
const QString copy = QStringLiteral("copy");
const QString move = QStringLiteral("move");

// Standard error of a run as lines: "** " progress lines and "!" for an error line.
QString lines(std::initializer_list<const char *> list)
{
    // For example, {"Moving 1 item", "!boom"} becomes "** Moving 1 item\ncorvaneclient (error):
    // boom\n". Every entry ends with a line break, as the comparison with the run's output is
    // exact.
    QString text;
    for (const char *line : list) {
        // An empty entry is allowed: its first character is the terminating zero, so it takes the
        // other branch and gives a bare "** " line.
        if (line[0] == '!') {
            // The + 1 skips the "!" mark, which is not part of the client's message.
            text += QLatin1String("corvaneclient (error): ") + QLatin1String(line + 1) + QLatin1Char('\n');
        } else {
            text += QLatin1String("** ") + QLatin1String(line) + QLatin1Char('\n');
        }
    }
    return text;
}

using Relocations = QMap<QString, QString>;

// Compares the store with `before` changed by `command` as `relocations` say.
void verifyStore(const QString &command, const StoreSnapshot &before, const Relocations &relocations)
{
    // Must be read after the client has finished. A failing QCOMPARE below returns from this
    // function only, not from the test that called it, so callers make this their last step.
    const StoreSnapshot after = StoreSnapshot::take();
    if (command == move) {
        // The whole store is compared, not just the moved entries, so anything that changed
        // without being named in the relocations fails too. With an empty map the store must be as
        // it was.
        QCOMPARE(after.lines(), before.relocated(relocations).lines());
    } else {
        // Two comparisons are needed for a copy. This one finds originals that were lost or
        // altered but would overlook surplus entries; the next one finds surplus or missing
        // copies.
        QCOMPARE(after.restrictedTo(before).lines(), before.lines());
        QCOMPARE(after.newLinesSince(before), before.copiedLines(relocations));
    }
}
}

class CopyMoveCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void argumentHelp_data();
    void argumentHelp();
    void transfer_data();
    void transfer();
    void copyNeedsNoPermission();
    void moveGuard_data();
    void moveGuard();
};

void CopyMoveCommandTest::argumentHelp_data()
{
    // The first column is the command to ask help for, the second the word its help text has to
    // use for the operation.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("verb");

    QTest::newRow("copy") << copy << QStringLiteral("copy");
    QTest::newRow("move") << move << QStringLiteral("move");
}

void CopyMoveCommandTest::argumentHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, verb);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const ClientRun run = harness.run({QStringLiteral("help"), command});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    // The help must start with this line, so nothing may be printed before it; the other texts may
    // stand anywhere in the help.
    QVERIFY2(help.startsWith(QStringLiteral("Usage: corvaneclient %1 [options] source... destination\n").arg(command)), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("Existing collections or items to %1\n").arg(verb)), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("Destination collection to %1 into\n").arg(verb)), qPrintable(help));
    QVERIFY2(help.contains(QLatin1String("-n, --dryrun")), qPrintable(help));
    // Sources and the destination are always collections or items as they come.
    QVERIFY2(!help.contains(QLatin1String("--collection")) && !help.contains(QLatin1String("--item")), qPrintable(help));
}

void CopyMoveCommandTest::transfer_data()
{
    // Arguments and err may hold placeholders, which transfer() expands. The relocations are
    // written as paths and are used as they stand.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    // 0 is success, 1 means the command line was refused before anything was looked up, and 2
    // means that the destination or at least one source failed, even if other sources went
    // through.
    QTest::addColumn<int>("status");
    // Where the named entries end up (moved or copied), as StoreSnapshot::relocated() takes it.
    QTest::addColumn<Relocations>("relocations");

    // A trailing "/" marks a collection, its absence an item, as in "/Top/a". One entry for a
    // collection stands for everything below it as well: Deep and c, which lie in Sub, are not
    // listed separately.
    const Relocations subToEmpty{{QStringLiteral("/Top/Sub/"), QStringLiteral("/Empty/Sub/")}};
    // Contents means the direct children and not Top itself, so Top stays behind. The two
    // collections and two items here match the counts "2 sub-collections" and "2 items" in the
    // rows that use this map.
    const Relocations topContentsToEmpty{{QStringLiteral("/Top/Sub/"), QStringLiteral("/Empty/Sub/")},
                                         {QStringLiteral("/Top/Side/"), QStringLiteral("/Empty/Side/")},
                                         {QStringLiteral("/Top/a"), QStringLiteral("/Empty/a")},
                                         {QStringLiteral("/Top/b"), QStringLiteral("/Empty/b")}};
    const Relocations hToEmpty{{QStringLiteral("/Other/h"), QStringLiteral("/Empty/h")}};

    // Main paths, both commands.
    QTest::newRow("copy a collection") << copy << words({"/Top/Sub", "/Empty"})
                                       << lines({R"(Copying collection {Sub} ("Sub") -> {Empty} ("Empty"))", "No more sources to process"}) << 0
                                       << subToEmpty;
    // Shares its relocations with the copy row; verifyStore() reads them as a change of place here
    // and as additional entries there.
    QTest::newRow("move a collection") << move << words({"/Top/Sub", "/Empty"})
                                       << lines({R"(Moving collection {Sub} ("Sub") -> {Empty} ("Empty"))", "No more sources to process"}) << 0
                                       << subToEmpty;
    // Sub-collections are handled before items, and the expected text fixes that order. The line
    // closing the sub-collections comes before the items are announced.
    QTest::newRow("copy contents") << copy << words({"/Top/", "/Empty"})
                                   << lines({R"(Copying contents of {Top} ("Top") -> {Empty} ("Empty"))",
                                             "Copying 2 sub-collections",
                                             "No more sub-collections to process",
                                             "Copying 2 items",
                                             "No more sources to process"})
                                   << 0 << topContentsToEmpty;
    QTest::newRow("move contents") << move << words({"/Top/", "/Empty"})
                                   << lines({R"(Moving contents of {Top} ("Top") -> {Empty} ("Empty"))",
                                             "Moving 2 sub-collections",
                                             "No more sub-collections to process",
                                             "Moving 2 items",
                                             "No more sources to process"})
                                   << 0 << topContentsToEmpty;
    // With a single entry of each kind the messages use the singular. The forms are mixed on
    // purpose of coverage: if Sub had the ID 12, the source would be "12/", while the destination
    // is a URL.
    QTest::newRow("move contents by ID, one of each")
        << move << words({"{Sub}/", "corvane://?collection={Empty}"})
        << lines({R"(Moving contents of {Sub} ("Sub") -> {Empty} ("Empty"))",
                  "Moving 1 sub-collection",
                  "No more sub-collections to process",
                  "Moving 1 item",
                  "No more sources to process"})
        << 0
        << Relocations{{QStringLiteral("/Top/Sub/Deep/"), QStringLiteral("/Empty/Deep/")}, {QStringLiteral("/Top/Sub/c"), QStringLiteral("/Empty/c")}};
    // An item is reported by count and without its name, unlike a collection, which is shown with
    // ID and name.
    QTest::newRow("copy an item") << copy << words({"{h}", "/Empty"}) << lines({"Copying 1 item", "No more sources to process"}) << 0
                                  << hToEmpty;
    QTest::newRow("move an item") << move << words({"{h}", "/Empty"}) << lines({"Moving 1 item", "No more sources to process"}) << 0
                                  << hToEmpty;
    QTest::newRow("move an item by URL") << move << words({"corvane://?item={h}", "/Empty"})
                                         << lines({"Moving 1 item", "No more sources to process"}) << 0 << hToEmpty;
    // The expected message names a collection and the whole of Top is copied, so a number that
    // fits both kinds must not be taken for the item.
    QTest::newRow("ID of a collection and an item is the collection")
        << copy << words({"{Top}", "/Empty"}) << lines({R"(Copying collection {Top} ("Top") -> {Empty} ("Empty"))", "No more sources to process"})
        << 0 << Relocations{{QStringLiteral("/Top/"), QStringLiteral("/Empty/Top/")}};
    // The root is shown as "0 (root)" rather than as an ID with a quoted name, and Sub ends up
    // directly below "/".
    QTest::newRow("move into the root") << move << words({"/Top/Sub", "/"})
                                        << lines({R"(Moving collection {Sub} ("Sub") -> 0 (root))", "No more sources to process"}) << 0
                                        << Relocations{{QStringLiteral("/Top/Sub/"), QStringLiteral("/Sub/")}};
    // The last argument is the destination and the three before it are sources. The order is
    // checked by the messages alone, since Relocations is a map sorted by key. Side is empty, so
    // it gives two "nothing to do" lines and no relocation.
    QTest::newRow("sources in command-line order")
        << copy << words({"{h}", "/Top/Side/", "/Top/Sub/Deep", "/Empty"})
        << lines({"Copying 1 item",
                  R"(Copying contents of {Side} ("Side") -> {Empty} ("Empty"))",
                  "No sub-collections to copy/move",
                  "No items to process",
                  R"(Copying collection {Deep} ("Deep") -> {Empty} ("Empty"))",
                  "No more sources to process"})
        << 0 << Relocations{{QStringLiteral("/Top/Sub/Deep/"), QStringLiteral("/Empty/Deep/")}, {QStringLiteral("/Other/h"), QStringLiteral("/Empty/h")}};
    // Having nothing to copy is not an error: the status is 0, and the empty map makes
    // verifyStore() demand that no entry was added.
    QTest::newRow("contents of an empty collection") << copy << words({"/Empty/", "/Top"})
                                                     << lines({R"(Copying contents of {Empty} ("Empty") -> {Top} ("Top"))",
                                                               "No sub-collections to copy/move",
                                                               "No items to process",
                                                               "No more sources to process"})
                                                     << 0 << Relocations();

    // Dry runs: the counts are shown, nothing changes.
    QTest::newRow("dry run, copy contents") << copy << words({"-n", "/Top/", "/Empty"})
                                            << lines({R"(Copying contents of {Top} ("Top") -> {Empty} ("Empty"))",
                                                      "Copying 2 sub-collections",
                                                      "No more sub-collections to process",
                                                      "Copying 2 items",
                                                      "No more sources to process"})
                                            << 0 << Relocations();
    // Uses the long spelling of the option, where the row before uses -n.
    QTest::newRow("dry run, move contents") << move << words({"--dryrun", "/Top/", "/Empty"})
                                            << lines({R"(Moving contents of {Top} ("Top") -> {Empty} ("Empty"))",
                                                      "Moving 2 sub-collections",
                                                      "No more sub-collections to process",
                                                      "Moving 2 items",
                                                      "No more sources to process"})
                                            << 0 << Relocations();
    // The messages are the same as those of a real run, so the empty relocations are what proves
    // that nothing was moved.
    QTest::newRow("dry run, move a collection and an item")
        << move << words({"-n", "/Top/Sub", "{h}", "/Empty"})
        << lines({R"(Moving collection {Sub} ("Sub") -> {Empty} ("Empty"))", "Moving 1 item", "No more sources to process"}) << 0
        << Relocations();

    // The store's refusals, passed on; the run goes on with the next source.
    QTest::newRow("copy, name clash")
        << copy << words({"/Top/Sub/Deep", "/Other"})
        << lines({R"(Copying collection {Deep} ("Deep") -> {Other} ("Other"))",
                  "!Cannot copy/move from '/Top/Sub/Deep', A collection named 'Deep' already exists in collection {Other}",
                  "No more sources to process"})
        << 2 << Relocations();
    // The refused Deep must stay where it was while Side still moves. The status is 2 although the
    // last source succeeded, so a later success must not reset an earlier failure.
    QTest::newRow("move, name clash, next source still moved")
        << move << words({"/Top/Sub/Deep", "/Top/Side", "/Other"})
        << lines({R"(Moving collection {Deep} ("Deep") -> {Other} ("Other"))",
                  "!Cannot copy/move from '/Top/Sub/Deep', A collection named 'Deep' already exists in collection {Other}",
                  R"(Moving collection {Side} ("Side") -> {Other} ("Other"))",
                  "No more sources to process"})
        << 2 << Relocations{{QStringLiteral("/Top/Side/"), QStringLiteral("/Other/Side/")}};
    // A refused sub-collection ends neither the sub-collections nor the items: c reaches Other
    // while Deep stays in Sub. The announced count includes the refused one.
    QTest::newRow("contents with a clashing sub-collection")
        << move << words({"/Top/Sub/", "/Other"})
        << lines({R"(Moving contents of {Sub} ("Sub") -> {Other} ("Other"))",
                  "Moving 1 sub-collection",
                  "!Cannot copy/move sub-collection 'Deep' from '/Top/Sub/', A collection named 'Deep' already exists in collection {Other}",
                  "No more sub-collections to process",
                  "Moving 1 item",
                  "No more sources to process"})
        << 2 << Relocations{{QStringLiteral("/Top/Sub/c"), QStringLiteral("/Other/c")}};
    QTest::newRow("move into itself")
        << move << words({"/Top", "/Top"})
        << lines({R"(Moving collection {Top} ("Top") -> {Top} ("Top"))",
                  "!Cannot copy/move from '/Top', Collection {Top} cannot be moved into itself or one of its sub-collections",
                  "No more sources to process"})
        << 2 << Relocations();
    // Deep lies two levels below Top, so this covers descendants further down than direct
    // children.
    QTest::newRow("move below itself")
        << move << words({"/Top", "/Top/Sub/Deep"})
        << lines({R"(Moving collection {Top} ("Top") -> {Deep} ("Deep"))",
                  "!Cannot copy/move from '/Top', Collection {Top} cannot be moved into itself or one of its sub-collections",
                  "No more sources to process"})
        << 2 << Relocations();
    // The same rule as for move, but the store's part of the message says "copied", while the
    // client's own part reads "copy/move" for both commands.
    QTest::newRow("copy below itself")
        << copy << words({"/Top", "/Top/Sub"})
        << lines({R"(Copying collection {Top} ("Top") -> {Sub} ("Sub"))",
                  "!Cannot copy/move from '/Top', Collection {Top} cannot be copied into itself or one of its sub-collections",
                  "No more sources to process"})
        << 2 << Relocations();
    // Top itself stays in place, so the run as such is possible. Just Sub would go into itself and
    // is refused; Side, a and b still move into it. "2 sub-collections" is announced before the
    // attempts and so counts the one that fails.
    QTest::newRow("contents into one of its sub-collections")
        << move << words({"/Top/", "/Top/Sub"})
        << lines({R"(Moving contents of {Top} ("Top") -> {Sub} ("Sub"))",
                  "Moving 2 sub-collections",
                  "!Cannot copy/move sub-collection 'Sub' from '/Top/', Collection {Sub} cannot be moved into itself or one of its sub-collections",
                  "No more sub-collections to process",
                  "Moving 2 items",
                  "No more sources to process"})
        << 2
        << Relocations{{QStringLiteral("/Top/Side/"), QStringLiteral("/Top/Sub/Side/")},
                       {QStringLiteral("/Top/a"), QStringLiteral("/Top/Sub/a")},
                       {QStringLiteral("/Top/b"), QStringLiteral("/Top/Sub/b")}};
    // A lone "/" is the root, not the contents of the root.
    QTest::newRow("the root as a source")
        << copy << words({"/", "/Empty"})
        << lines({R"(Copying collection 0 (root) -> {Empty} ("Empty"))",
                  "!Cannot copy/move from '/', The root collection cannot be copied",
                  "No more sources to process"})
        << 2 << Relocations();

    // Failures of the arguments.
    QTest::newRow("no arguments") << copy << QStringList() << lines({"!Missing source/destination arguments, see 'corvaneclient help copy'"})
                                  << 1 << Relocations();
    // At least one source and a destination are needed, so a single argument is refused like none
    // at all, and the hint names the command that was called.
    QTest::newRow("only one argument") << move << words({"/Top"})
                                       << lines({"!Missing source/destination arguments, see 'corvaneclient help move'"}) << 1 << Relocations();
    // The option parser refuses the line before any argument is looked at, hence one error, no
    // progress lines and status 1.
    QTest::newRow("no collection option") << copy << words({"-c", "/Top", "/Empty"}) << lines({"!Unknown option 'c'."}) << 1
                                          << Relocations();
    // A destination that cannot be read as a collection counts as a faulty command line and gives
    // status 1; a well-formed path that does not exist gives 2 in the next row.
    QTest::newRow("destination of no form")
        << copy << words({"/Top", "Empty"}) << lines({"!Invalid collection/item argument 'Empty', Unknown Corvane collection format 'Empty'"})
        << 1 << Relocations();
    // The destination is resolved before the first source. That is why neither a progress line nor
    // "No more sources to process" appears and both sources stay in place.
    QTest::newRow("missing destination touches no source")
        << move << words({"/Top/Sub", "{h}", "/Nope"})
        << lines({"!Cannot resolve destination collection '/Nope', No collection with the path '/Nope'"}) << 2 << Relocations();
    // Unlike a source, a destination is not tried as an item: the ID of h is looked up among the
    // collections and not found there.
    QTest::newRow("an item is no destination")
        << copy << words({"/Top/Sub", "{h}"}) << lines({"!Cannot resolve destination collection '{h}', No collection with ID {h}"}) << 2
        << Relocations();
    // A source that cannot be resolved is reported and skipped; Deep is still copied, and the
    // earlier error keeps the status at 2.
    QTest::newRow("missing source, the next one still copied")
        << copy << words({"/Nope", "/Top/Sub/Deep", "/Empty"})
        << lines({"!Cannot resolve source '/Nope', No collection with the path '/Nope'",
                  R"(Copying collection {Deep} ("Deep") -> {Empty} ("Empty"))",
                  "No more sources to process"})
        << 2 << Relocations{{QStringLiteral("/Top/Sub/Deep/"), QStringLiteral("/Empty/Deep/")}};
    // The same kind of malformed word as in "destination of no form", but as a source it fails
    // during the run: the loop still reaches its closing line and the status is 2 instead of 1.
    QTest::newRow("source of no form") << move << words({"Top", "/Empty"})
                                       << lines({"!Cannot resolve source 'Top', Unknown Corvane collection format 'Top'", "No more sources to process"})
                                       << 2 << Relocations();
    // Only a source that fails as a collection with "does not exist" is tried as an item.
    QTest::newRow("tag URL as a source")
        << copy << words({"corvane://?tag=1", "/Empty"})
        << lines({"!Cannot resolve source 'corvane://?tag=1', Unknown Corvane collection format 'corvane://?tag=1'",
                  "No more sources to process"})
        << 2 << Relocations();
    // No collection has this ID, so it is tried as an item, and the error reported is that of the
    // item lookup. The sample tree must not contain the ID 999.
    QTest::newRow("ID of nothing as a source")
        << move << words({"999", "/Empty"}) << lines({"!Cannot fetch items of '999', No item with ID 999", "No more sources to process"}) << 2
        << Relocations();
}

void CopyMoveCommandTest::transfer()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(Relocations, relocations);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    // Set for both commands. Without it move would be refused, dry runs included, and none of the
    // move rows would get as far as the expected messages.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    // Has to come before the tree is built and the snapshot taken, because both work on the store
    // from within this process.
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    const StoreSnapshot before = StoreSnapshot::take();

    // The IDs are known only after the tree is built, so the placeholders are replaced here and
    // not in the table.
    const ClientRun run = harness.run(QStringList{command} + SampleTree::expand(arguments, ids));
    QCOMPARE(run.errText(), SampleTree::expand(err, ids));
    // Progress and errors both go to standard error, so standard output must stay empty even on
    // success.
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
    verifyStore(command, before, relocations);
}

void CopyMoveCommandTest::copyNeedsNoPermission()
{
    // Copying destroys nothing, so it runs without the switch that move needs.
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // The run matches the row "copy a collection" except that setEnvironment() is not called, so a
    // guard put on copy by mistake would show up here.
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    const StoreSnapshot before = StoreSnapshot::take();

    const ClientRun run = harness.run({copy, QStringLiteral("/Top/Sub"), QStringLiteral("/Empty")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errText(),
             SampleTree::expand(lines({R"(Copying collection {Sub} ("Sub") -> {Empty} ("Empty"))", "No more sources to process"}), ids));
    verifyStore(copy, before, Relocations{{QStringLiteral("/Top/Sub/"), QStringLiteral("/Empty/Sub/")}});
}

void CopyMoveCommandTest::moveGuard_data()
{
    // A variable that is unset differs from one that has a value, so this is a column of its own;
    // rows with false leave the value empty.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unset") << false << QString() << words({"/Top/Sub", "/Empty"});
    // The value is compared by case: transfer() is let through with "enabled", and "Enabled" must
    // be refused.
    QTest::newRow("capital E") << true << QStringLiteral("Enabled") << words({"/Top/", "/Empty"});
    // The guard also applies to a dry run, although that would change nothing.
    QTest::newRow("dry run, unset") << false << QString() << words({"-n", "/Top/Sub", "/Empty"});
    QTest::newRow("dry run, capital E") << true << QStringLiteral("Enabled") << words({"-n", "{h}", "/Empty"});
    // Refused before the destination is looked up.
    QTest::newRow("missing destination") << false << QString() << words({"/Top/Sub", "/Nope"});
}

void CopyMoveCommandTest::moveGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);

    // Every row expects a refusal; the case that is let through is covered by the move rows of
    // transfer(). Placeholders such as {h} are handed over unexpanded.
    GuardedCommand::verifyRefused(move, set, value, arguments);
}

QTEST_GUILESS_MAIN(CopyMoveCommandTest)
#include "tst_copymovecommand.moc"
