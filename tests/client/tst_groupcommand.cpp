// The group command end to end on small groups in a real store: a group with a reference to
// another group, contact references (one with a preferred e-mail of its own), a dangling
// reference and a data entry. Expand, add, delete and clean, their brief forms and dry runs
// (which leave the stored group as it was), and the failures that keep the group unchanged.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "expectedtext.h"
#include "guardedcommand.h"
#include "storefixture.h"

#include <itemjobs.h>

#include <contactgroup.h>

#include <QTest>

using VContacts::ContactGroup;

namespace {
// Environment variable that the delete and clean modes depend on. group() sets it to "enabled" for
// every row, while dangerGuard() covers it being unset or spelled "Enabled".
const QString dangerous = QStringLiteral("CORVANECLIENT_DANGEROUS");
// An item ID that no item has.
const QString dangling = QStringLiteral("999999");

// The expected stderr text for a wrong combination of arguments. In the table below it goes with
// exit status 1, while failures on the items themselves mostly give 2.
QString usageLine(const QString &message)
{
    return errorLine(message + QLatin1String(", see 'corvaneclient help group'"));
}

// Each property in `lines` must bring its own CRLF, the last one too, because END:VCARD is
// appended directly after it.
QByteArray vcard(const char *lines)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines + "END:VCARD\r\n";
}

// Serializes a real ContactGroup, so it can only produce valid payloads. The "broken" item is
// therefore created directly through StoreFixture.
Corvane::Item createGroup(const Corvane::Collection &collection, const ContactGroup &group)
{
    return StoreFixture::createItem(collection, ContactGroup::mimeType(), group.toData());
}

// The store for every case, IDs by name:
//   alice    contact "Alice Doe" <alice@example.org>
//   bob      contact "Bob Stone", bob@work.example and the preferred bob@example.org
//   note     a plain text item
//   friends  group "Friends": group reference 77; references to alice, to bob (with
//            bob@work.example as its own preferred address) and to 999999; data entry
//            "Carol" <carol@example.org>
//   family   group "Family": a reference to alice only
//   lost     group "Lost": a reference to 999999 only, and one whose UID is no number
//   broken   an item of the group type whose payload is no group
QHash<QString, qint64> buildStore()
{
    // Contacts are created before the groups because a group stores the IDs of its members as
    // strings, and those IDs are only known once the items exist.
    const Corvane::Collection contacts = StoreFixture::createCollection(QStringLiteral("Contacts"));
    QHash<QString, qint64> ids;
    ids.insert(QStringLiteral("alice"),
               StoreFixture::createItem(contacts, QStringLiteral("text/directory"), vcard("FN:Alice Doe\r\nEMAIL:alice@example.org\r\n")).id());
    ids.insert(QStringLiteral("bob"),
               StoreFixture::createItem(contacts,
                                        QStringLiteral("text/directory"),
                                        vcard("FN:Bob Stone\r\nEMAIL:bob@work.example\r\nEMAIL;TYPE=INTERNET,PREF:bob@example.org\r\n"))
                   .id());
    ids.insert(QStringLiteral("note"), StoreFixture::createItem(contacts, QStringLiteral("text/plain"), "a note").id());

    // The append order matters: storedGroup() lists the entries of each kind in stored order, and
    // friendsStored expects alice, bob, 999999.
    ContactGroup friends(QStringLiteral("Friends"));
    friends.append(ContactGroup::ContactGroupReference(QStringLiteral("77")));
    friends.append(ContactGroup::ContactReference(QString::number(ids.value(QStringLiteral("alice")))));
    // The second argument is an address kept in the reference itself. It takes precedence over the
    // contact's PREF address when the group is expanded, which is why bobOwnEmailRow is expected
    // there.
    friends.append(ContactGroup::ContactReference(QString::number(ids.value(QStringLiteral("bob"))), QStringLiteral("bob@work.example")));
    friends.append(ContactGroup::ContactReference(dangling));
    friends.append(ContactGroup::Data(QStringLiteral("Carol"), QStringLiteral("carol@example.org")));
    ids.insert(QStringLiteral("friends"), createGroup(contacts, friends).id());

    ContactGroup family(QStringLiteral("Family"));
    family.append(ContactGroup::ContactReference(QString::number(ids.value(QStringLiteral("alice")))));
    ids.insert(QStringLiteral("family"), createGroup(contacts, family).id());

    // Two ways for a reference to fail: a well-formed ID with no item behind it, and a UID that is
    // not a number, which the command lists with the ID -1.
    ContactGroup lost(QStringLiteral("Lost"));
    lost.append(ContactGroup::ContactReference(dangling));
    lost.append(ContactGroup::ContactReference(QStringLiteral("not-a-number")));
    ids.insert(QStringLiteral("lost"), createGroup(contacts, lost).id());

    // The type is right but the payload does not parse, so the command should get past its type
    // check and report the missing payload instead of "is not a contact group".
    ids.insert(QStringLiteral("broken"), StoreFixture::createItem(contacts, ContactGroup::mimeType(), "not a group").id());
    return ids;
}

// Turns the IDs into the text that ExpectedText::fillIn() puts in place of names such as {alice}
// in arguments, expected output and expected group contents.
QHash<QString, QString> placeholders(const QHash<QString, qint64> &ids)
{
    QHash<QString, QString> values;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        values.insert(it.key(), QString::number(it.value()));
    }
    return values;
}

// Returns the stored group `id` as "<name>|<group UIDs>|<reference UID/email>...|<data
// name/email>...", or the reason it cannot.
QString storedGroup(qint64 id)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id));
    // The group is parsed from the payload below, so the payload has to be requested along with
    // the item.
    job->fetchScope().fetchFullPayload();
    // A failed job and an empty result both end here, so first() below is never called on an empty
    // list. The returned text matches no expected group, so the comparison fails and shows the
    // reason.
    if (!job->exec() || job->items().isEmpty()) {
        return QLatin1String("cannot fetch: ") + job->errorString();
    }
    const std::optional<ContactGroup> group = ContactGroup::fromData(job->items().first().payloadData());
    if (!group) {
        return QStringLiteral("no group payload");
    }
    // The three kinds are collected separately. The order within a kind is visible in the result,
    // but the order between kinds is not.
    QStringList groups, references, data;
    for (qsizetype i = 0; i < group->contactGroupReferenceCount(); ++i) {
        groups.append(group->contactGroupReference(i).uid());
    }
    for (qsizetype i = 0; i < group->contactReferenceCount(); ++i) {
        references.append(group->contactReference(i).uid() + QLatin1Char('/') + group->contactReference(i).preferredEmail());
    }
    for (qsizetype i = 0; i < group->dataCount(); ++i) {
        data.append(group->data(i).name() + QLatin1Char('/') + group->data(i).email());
    }
    return QStringList{group->name(), groups.join(QLatin1Char(',')), references.join(QLatin1Char(',')), data.join(QLatin1Char(','))}.join(
        QLatin1Char('|'));
}

// The untouched Friends group in the form storedGroup() returns. Rows that must not change the
// group expect exactly this, and rows that add a data entry append to its end.
const QString friendsStored = QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example,999999/|Carol/carol@example.org");
// Family has no group references and no data entries, so its second and fourth fields are empty.
const QString familyStored = QStringLiteral("Family||{alice}/|");

// Rows as the command writes them: cells padded, each followed by two spaces.
const QString aliceRow = QStringLiteral("  R    {alice:8}  alice@example.org               Alice Doe  \n");
// Bob as shown through a reference without its own address: the PREF address of the vCard is used.
const QString bobRow = QStringLiteral("  R    {bob:8}  bob@example.org                 Bob Stone  \n");
// Bob as shown through the reference stored in Friends, whose own address replaces the PREF one.
const QString bobOwnEmailRow = QStringLiteral("  R    {bob:8}  bob@work.example                Bob Stone  \n");
// A data entry is no item in the store, so its ID cell is blank.
const QString carolRow = QStringLiteral("  D              carol@example.org               Carol  \n");
// An unresolved reference gets type E and a remark in place of the e-mail and name cells. 999999
// plus two blanks fills the ID cell of 8, and two more blanks separate it from the remark.
const QString danglingRow = QStringLiteral("  E    999999    (unknown referenced item)  \n");
// Filled in two steps: arg() replaces %1, %2 and %3 in turn, and fillIn() later replaces
// {friends}. For example .arg(1).arg(3).arg(2) gives "1 groups, 3 references and 2 data items".
const QString friendsSummary = QStringLiteral("Group {friends} \"Friends\" now has %1 groups, %2 references and %3 data items\n");
}

// Qt Test calls the private slots itself. A slot with a matching _data function runs once for each
// row of that table, so group() and dangerGuard() are each a single procedure fed by many cases.
class GroupCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void group_data();
    void group();
    void dangerGuard_data();
    void dangerGuard();
};

// Needs no store and no environment variable. Only the usage line and the presence of each option
// are checked, so the descriptions in the help text can change freely.
void GroupCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("group"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient group [options] item args...\n")), qPrintable(help));
    for (const char *option : {"-e, --expand", "-a, --add", "-d, --delete", "-C, --clean", "-c, --comment <name>", "-b, --brief", "-n, --dryrun"}) {
        QVERIFY2(help.contains(QLatin1String(option)), option);
    }
}

// The cases for group(). IDs differ by store and are unknown when this table is built, so all
// texts use placeholders that group() fills in. The friends column always describes the Friends
// group, even in rows where the command works on another one.
void GroupCommandTest::group_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // The Friends group as stored afterwards (see storedGroup()).
    QTest::addColumn<QString>("friends");

    const QString header = QStringLiteral(" Type  ID        Email                           Name  \n");
    // Full listing of Friends: group reference, contact references, then data entries. The rows
    // using it expect status 2 with an empty stderr, because the dangling reference counts as a
    // failure but is reported only in the listing.
    const QString expanded = QStringLiteral("Group {friends} \"Friends\" has 1 groups, 3 references and 1 data items:\n") + header
        + QStringLiteral("  G    77        \n") + aliceRow + bobOwnEmailRow + danglingRow + carolRow;

    // Expand
    QTest::newRow("expand") << words({"{friends}"}) << expanded << QString() << 2 << friendsStored;
    // The item URL must select the same group as the bare ID, and -e must do the same as giving no
    // mode.
    QTest::newRow("expand by URL") << words({"-e", "corvane://?item={friends}"}) << expanded << QString() << 2 << friendsStored;
    // Brief output is addresses only, one per line. Group reference 77 and the dangling reference
    // have none and are left out, yet the status is still 2.
    QTest::newRow("expand brief") << words({"-b", "{friends}"}) << QStringLiteral("alice@example.org\nbob@work.example\ncarol@example.org\n")
                                  << QString() << 2 << friendsStored;
    // The one reference resolves, so the status is 0, in contrast to Friends.
    QTest::newRow("expand with every reference resolved")
        << words({"{family}"})
        << QStringLiteral("Group {family} \"Family\" has 0 groups, 1 references and 0 data items:\n") + header + aliceRow << QString() << 0
        << friendsStored;
    // No reference resolves: the fetch itself fails, and everything is still listed.
    QTest::newRow("expand with no reference resolved")
        << words({"{lost}"})
        << QStringLiteral("Group {lost} \"Lost\" has 0 groups, 2 references and 0 data items:\n") + header + QStringLiteral("\n") + danglingRow
            + QStringLiteral("  E    -1        (invalid referenced item)  \n")
        << errorLine(QStringLiteral("No item with ID 999999")) << 2 << friendsStored;
    // The same group as in the row above, but here unresolved references are what the command
    // looks for: no error is printed, both are removed and the status is 0.
    QTest::newRow("clean a group with no reference resolved")
        << words({"-C", "{lost}"})
        << QStringLiteral("Cleaning references from group {lost} \"Lost\":\n") + danglingRow + QStringLiteral("  E    -1        (invalid referenced item)  \n")
            + QStringLiteral("Group {lost} \"Lost\" now has 0 groups, 0 references and 0 data items\n")
        << QString() << 0 << friendsStored;
    // Passes the type check and fails when the payload is parsed.
    QTest::newRow("expand a group item without a group payload") << words({"{broken}"}) << QString()
                                                                 << errorLine(QStringLiteral("Item '{broken}' has no contact group payload")) << 2
                                                                 << friendsStored;
    // Fails earlier than the row above, on the item's type.
    QTest::newRow("expand an item that is no group") << words({"{alice}"}) << QString()
                                                     << errorLine(QStringLiteral("Item '{alice}' is not a contact group")) << 2 << friendsStored;
    QTest::newRow("expand a missing item") << words({"999998"}) << QString() << errorLine(QStringLiteral("No item with ID 999998")) << 2
                                           << friendsStored;

    // Add
    const QString adding = QStringLiteral("Adding to group {friends} \"Friends\":\n");
    QTest::newRow("add an email no contact has")
        << words({"-a", "{friends}", "dave@example.org"})
        << adding + QStringLiteral("  D              dave@example.org                dave@example.org  \n") + friendsSummary.arg(1).arg(3).arg(2)
        << QString() << 0 << friendsStored + QStringLiteral(",dave@example.org/dave@example.org");
    // The comment becomes the name of the new data entry. Without it, as in the row above, the
    // address serves as the name too.
    QTest::newRow("add an email with a comment")
        << words({"-a", "-c", "Dave Hill", "{friends}", "dave@example.org"})
        << adding + QStringLiteral("  D              dave@example.org                Dave Hill  \n") + friendsSummary.arg(1).arg(3).arg(2) << QString() << 0
        << friendsStored + QStringLiteral(",Dave Hill/dave@example.org");
    // Addresses are matched without regard to case and stored in lower case, so this finds Carol's
    // entry. The entry is replaced, not duplicated: the data count stays 1, and the name becomes
    // the argument as typed.
    QTest::newRow("add an email in upper case replaces the entry")
        << words({"-a", "{friends}", "CAROL@Example.ORG"})
        << adding + QStringLiteral("  D              carol@example.org               CAROL@Example.ORG  \n") + friendsSummary.arg(1).arg(3).arg(1)
        << QString() << 0 << QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example,999999/|CAROL@Example.ORG/carol@example.org");
    // An address that belongs to a contact adds a reference, not a data entry. Alice is already
    // referenced, so her old reference is dropped and the new one goes to the end: the count stays
    // 3 but the order changes.
    QTest::newRow("add a contact's email") << words({"-a", "{friends}", "Alice@Example.org"}) << adding + aliceRow + friendsSummary.arg(1).arg(3).arg(1)
                                           << QString() << 0
                                           << QStringLiteral("Friends|77|{bob}/bob@work.example,999999/,{alice}/|Carol/carol@example.org");
    QTest::newRow("add a contact by ID and URL") << words({"-a", "{friends}", "{bob}", "corvane://?item={alice}"})
                                                 << adding + bobRow + aliceRow + friendsSummary.arg(1).arg(3).arg(1) << QString() << 0
                                                 << QStringLiteral("Friends|77|999999/,{bob}/,{alice}/|Carol/carol@example.org");
    // Brief silences the output only; the group is still updated.
    QTest::newRow("add brief") << words({"-a", "-b", "{friends}", "dave@example.org"}) << QString() << QString() << 0
                               << friendsStored + QStringLiteral(",dave@example.org/dave@example.org");
    // The output, summary included, reads as if the change had been made: one more data entry, and
    // still 3 references because Bob's is replaced. The stored group must not change.
    QTest::newRow("add dry run") << words({"-a", "-n", "{friends}", "dave@example.org", "{bob}"})
                                 << adding + QStringLiteral("  D              dave@example.org                dave@example.org  \n") + bobRow
                                        + friendsSummary.arg(1).arg(3).arg(2)
                                 << QString() << 0 << friendsStored;
    // One failure keeps the whole group as it was.
    QTest::newRow("add an item that is no contact") << words({"-a", "{friends}", "dave@example.org", "{note}"})
                                                    << adding + QStringLiteral("  D              dave@example.org                dave@example.org  \n")
                                                           + friendsSummary.arg(1).arg(3).arg(2)
                                                    << errorLine(QStringLiteral("Item {note} is not a contact item"))
                                                           + errorLine(QStringLiteral("Errors occurred, group not updated"))
                                                    << 2 << friendsStored;
    // The heading and summary are still printed when nothing could be added, with the counts
    // unchanged.
    QTest::newRow("add a missing item") << words({"-a", "{friends}", "999998"}) << adding + friendsSummary.arg(1).arg(3).arg(1)
                                        << errorLine(QStringLiteral("Cannot fetch requested item 999998, No item with ID 999998"))
                                               + errorLine(QStringLiteral("Errors occurred, group not updated"))
                                        << 2 << friendsStored;
    // Neither an ID, a URL nor an e-mail address. As an item to add it gives status 2, whereas the
    // same kind of mistake in the group argument gives 1 (see the last row).
    QTest::newRow("add a word") << words({"-a", "{friends}", "Dave"}) << adding + friendsSummary.arg(1).arg(3).arg(1)
                                << errorLine(QStringLiteral("Invalid item syntax 'Dave'")) + errorLine(QStringLiteral("Errors occurred, group not updated"))
                                << 2 << friendsStored;

    // Delete
    const QString removing = QStringLiteral("Removing from group {friends} \"Friends\":\n");
    QTest::newRow("delete a contact by ID") << words({"-d", "{friends}", "{alice}"}) << removing + aliceRow + friendsSummary.arg(1).arg(2).arg(1)
                                            << QString() << 0
                                            << QStringLiteral("Friends|77|{bob}/bob@work.example,999999/|Carol/carol@example.org");
    // A dangling reference can be removed by its ID. It is listed as type R here, while expand and
    // clean list it as E.
    QTest::newRow("delete a dangling reference") << words({"-d", "{friends}", "999999"})
                                                 << removing + QStringLiteral("  R    999999    (unknown referenced item)  \n")
                                                        + friendsSummary.arg(1).arg(2).arg(1)
                                                 << QString() << 0 << QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example|Carol/carol@example.org");
    QTest::newRow("delete a data entry by email") << words({"-d", "{friends}", "Carol@example.org"})
                                                  << removing + carolRow + friendsSummary.arg(1).arg(3).arg(0) << QString() << 0
                                                  << QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example,999999/|");
    QTest::newRow("delete a contact by email") << words({"-d", "{friends}", "bob@example.org"})
                                               << removing + bobOwnEmailRow + friendsSummary.arg(1).arg(2).arg(1) << QString() << 0
                                               << QStringLiteral("Friends|77|{alice}/,999999/|Carol/carol@example.org");
    // An existing item that the group does not reference is passed over silently with status 0. An
    // e-mail address that matches nothing, as in the next row, is a failure.
    QTest::newRow("delete an item that is not referenced") << words({"-d", "{friends}", "{note}"})
                                                           << removing + friendsSummary.arg(1).arg(3).arg(1) << QString() << 0 << friendsStored;
    QTest::newRow("delete an email that is nowhere") << words({"-d", "{friends}", "nobody@example.org"})
                                                     << removing + friendsSummary.arg(1).arg(3).arg(1)
                                                     << QStringLiteral("corvaneclient (warning): Nothing to remove for email 'nobody@example.org'\n")
                                                            + errorLine(QStringLiteral("Errors occurred, group not updated"))
                                                     << 2 << friendsStored;
    // One reference and one data entry would go, so the summary counts 2 and 0, but the stored
    // group stays complete.
    QTest::newRow("delete dry run") << words({"-d", "-n", "{friends}", "{alice}", "carol@example.org"})
                                    << removing + aliceRow + carolRow + friendsSummary.arg(1).arg(2).arg(0) << QString() << 0 << friendsStored;
    QTest::newRow("delete brief") << words({"-d", "-b", "{friends}", "{alice}"}) << QString() << QString() << 0
                                  << QStringLiteral("Friends|77|{bob}/bob@work.example,999999/|Carol/carol@example.org");

    // Clean
    const QString cleaning = QStringLiteral("Cleaning references from group {friends} \"Friends\":\n");
    // Only the contact reference 999999 is removed. Group reference 77 stays, although no item was
    // created for it.
    QTest::newRow("clean") << words({"-C", "{friends}"}) << cleaning + danglingRow + friendsSummary.arg(1).arg(2).arg(1) << QString() << 0
                           << QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example|Carol/carol@example.org");
    QTest::newRow("clean dry run") << words({"--clean", "--dryrun", "{friends}"}) << cleaning + danglingRow + friendsSummary.arg(1).arg(2).arg(1)
                                   << QString() << 0 << friendsStored;
    QTest::newRow("clean brief") << words({"-C", "-b", "{friends}"}) << QString() << QString() << 0
                                 << QStringLiteral("Friends|77|{alice}/,{bob}/bob@work.example|Carol/carol@example.org");
    // Finding nothing to remove is a success: heading and summary without rows between them,
    // status 0. That Family stays unchanged is checked in group().
    QTest::newRow("clean a group with nothing to clean")
        << words({"-C", "{family}"})
        << QStringLiteral("Cleaning references from group {family} \"Family\":\nGroup {family} \"Family\" now has 0 groups, 1 references and 0 data items\n")
        << QString() << 0 << friendsStored;

    // Usage
    QTest::newRow("no group") << QStringList() << QString() << usageLine(QStringLiteral("Missing group argument")) << 1 << friendsStored;
    // Modes exclude each other, and this is reported before anything is written to stdout.
    QTest::newRow("two modes") << words({"-a", "-C", "{friends}", "x@example.org"}) << QString()
                               << usageLine(QStringLiteral("Only one of the 'expand', 'add', 'delete' or 'clean' options may be specified")) << 1
                               << friendsStored;
    QTest::newRow("add nothing") << words({"-a", "{friends}"}) << QString() << usageLine(QStringLiteral("No items specified to add")) << 1
                                 << friendsStored;
    // A comment names a single entry, so it cannot be combined with two items.
    QTest::newRow("comment with two items") << words({"-a", "-c", "X", "{friends}", "x@example.org", "y@example.org"}) << QString()
                                            << usageLine(QStringLiteral("Only one item may be specified to add with 'comment'")) << 1 << friendsStored;
    QTest::newRow("delete nothing") << words({"-d", "{friends}"}) << QString() << usageLine(QStringLiteral("No items specified to delete")) << 1
                                    << friendsStored;
    // No mode is given, so this is an expand, where a comment has no meaning.
    QTest::newRow("comment outside add") << words({"-c", "X", "{friends}"}) << QString()
                                         << usageLine(QStringLiteral("The 'comment' option is only allowed with 'add'")) << 1 << friendsStored;
    QTest::newRow("group that is no item") << words({"Friends"}) << QString() << errorLine(QStringLiteral("Invalid item syntax 'Friends'")) << 1
                                           << friendsStored;
}

// Runs one row against a freshly built store: check the starting state, run the command, compare
// its output and status, then read the groups back. QCOMPARE leaves the function at the first
// mismatch.
void GroupCommandTest::group()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QString, friends);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    // Without this the delete and clean rows would be refused. It must be set before the command
    // is run.
    harness.setEnvironment(dangerous, QStringLiteral("enabled"));
    // Has to come before buildStore(): the fixture and storedGroup() access the store from this
    // process, and they must use the same one as the command.
    harness.useStoreInThisProcess();
    const QHash<QString, QString> ids = placeholders(buildStore());
    // Confirms the fixture first. Otherwise a wrongly built group could make a row that expects
    // "unchanged" fail for a reason unrelated to the command.
    QCOMPARE(storedGroup(ids.value(QStringLiteral("friends")).toLongLong()), ExpectedText::fillIn(friendsStored, ids));

    const ClientRun run = harness.run(QStringList{QStringLiteral("group")} + ExpectedText::fillIn(arguments, ids));
    QCOMPARE(run.outText(), ExpectedText::fillIn(out, ids));
    QCOMPARE(run.errText(), ExpectedText::fillIn(err, ids));
    QCOMPARE(run.status, status);
    // Read from the store again, not derived from the output, because dry runs and failed changes
    // print a summary that differs from what is stored.
    QCOMPARE(storedGroup(ids.value(QStringLiteral("friends")).toLongLong()), ExpectedText::fillIn(friends, ids));
    // Family must come out the same in every row, both when it is not the target and when it is
    // expanded or cleaned.
    QCOMPARE(storedGroup(ids.value(QStringLiteral("family")).toLongLong()), ExpectedText::fillIn(familyStored, ids));
}

// The `set` column tells an unset variable from one with a value. "Enabled" shows that the value
// is compared with case, since group() relies on "enabled" being accepted.
void GroupCommandTest::dangerGuard_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("delete, unset") << false << QString() << words({"-d", "{a}", "x@example.org"});
    QTest::newRow("delete, capital E") << true << QStringLiteral("Enabled") << words({"-d", "{a}", "x@example.org"});
    QTest::newRow("clean, unset") << false << QString() << words({"-C", "{a}"});
}

// The counterpart of group(): the same destructive modes, but without the accepted value in the
// environment.
void GroupCommandTest::dangerGuard()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);
    GuardedCommand::verifyRefused(QStringLiteral("group"), set, value, arguments);
}

// The guiless main creates only a QCoreApplication, so the test runs without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(GroupCommandTest)
#include "tst_groupcommand.moc"
