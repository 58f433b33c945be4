/*
 * Shows or edits one contact group item, whose payload holds references to other items by UID and
 * data entries with an email and name of their own. The group is fetched asynchronously, decoded
 * into a local working copy and handed to the routine for the chosen mode. Add, delete and clean
 * change only that copy, which is stored at the end if the routine returned Ok and this is no dry
 * run, so one bad argument discards the whole edit. Further fetches and searches run with exec(),
 * one after another in the order of the arguments. Rows are printed while the copy is being
 * changed, before it is known whether the edit will be stored.
 */
#include "groupcommand.h"

#include "commandregistry.h"
#include "console.h"
#include "entityarguments.h"
#include "modeoptions.h"
#include "reporter.h"

#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <addressee.h>
#include <vemailaddress.h>

#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

namespace {
// Registration happens as a side effect of initialising this constant, which is not read
// afterwards.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("group"), vli18nc("info:shell", "Expand or modify a contact group"), &makeCommand<GroupCommand>);

// Shared by defineOptions() and prepare(), so that the name an option is defined under and the
// name it is looked up by cannot drift apart.
const QLatin1String expandOption("expand");
const QLatin1String addOption("add");
const QLatin1String deleteOption("delete");
const QLatin1String cleanOption("clean");
const QLatin1String commentOption("comment");
const QLatin1String briefOption("brief");

using VContacts::ContactGroup;

// Column widths that the header and the rows must share to line up. They are minimums: an ID of
// more than eight digits pushes the rest of its row to the right.
constexpr int markerWidth = 5;
constexpr int idWidth = 8;
constexpr int emailWidth = 30;

// Writes one table cell: the text padded (never cut), then two spaces.
void cell(const QString &text, int width = 0)
{
    // The default width of 0 adds no padding, which suits the last cell of a row. With a width of
    // 5, a three-character marker takes up seven columns: three of text, two of padding and two of
    // gap.
    Console::out() << text.leftJustified(width) << QLatin1String("  ");
}

// Returns the item ID a reference names, or -1 when its UID is not a decimal number.
Corvane::Item::Id referencedId(const ContactGroup::ContactReference &reference)
{
    // A failed conversion returns 0, which would look like an ID, so the flag decides: "42" gives
    // 42, while "abc" and an empty UID give -1. Callers test for -1 to avoid fetching such a
    // reference.
    bool ok = false;
    const Corvane::Item::Id id = reference.uid().toLongLong(&ok);
    return ok ? id : -1;
}

// An item without a payload and one whose payload does not parse as a vCard give the same empty
// result, so callers need only one test for "not a contact".
std::optional<VContacts::Addressee> addresseeOf(const Corvane::Item &item)
{
    return item.hasPayload() ? VContacts::Addressee::fromVCard(item.payloadData()) : std::nullopt;
}

// Runs a fetch of `id` with its payload to completion. Returns the item, or nothing with the
// job's error text in `errorText`.
std::optional<Corvane::Item> fetchItem(Corvane::Item::Id id, QObject *parent, QString *errorText = nullptr)
{
    auto *job = new Corvane::ItemFetchJob(Corvane::Item(id), parent);
    // Callers decode the contact from the payload; with the ID alone, every item would look as if
    // it were no contact.
    job->fetchScope().fetchFullPayload();
    // A job that succeeds but delivers no item is treated like a failed one, so a returned item is
    // one that was found.
    if (!job->exec() || job->items().isEmpty()) {
        if (errorText) {
            *errorText = job->errorString();
        }
        return std::nullopt;
    }
    return job->items().first();
}
}

GroupCommand::GroupCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

GroupCommand::~GroupCommand() = default;

QString GroupCommand::name() const
{
    return QStringLiteral("group");
}

void GroupCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("e"), expandOption}, i18nc("@info:shell", "Show the expanded contact group (the default operation)")));
    parser.addOption(QCommandLineOption({QStringLiteral("a"), addOption}, i18nc("@info:shell", "Add a contact to the group")));
    parser.addOption(QCommandLineOption({QStringLiteral("d"), deleteOption}, i18nc("@info:shell", "Delete a contact from the group")));
    parser.addOption(QCommandLineOption({QStringLiteral("C"), cleanOption}, i18nc("@info:shell", "Remove unknown item references from the group")));
    parser.addOption(QCommandLineOption({QStringLiteral("c"), commentOption},
                                        i18nc("@info:shell", "Email comment (name) for an added item"),
                                        i18nc("@info:shell", "name")));
    parser.addOption(QCommandLineOption({QStringLiteral("b"), briefOption}, i18nc("@info:shell", "Brief output (for 'expand', email addresses only)")));
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("item"), i18nc("@info:shell", "The contact group item, an ID or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("args"), i18nc("@info:shell", "Arguments for the operation"), i18nc("@info:shell", "args..."));
}

// Settles what the command line alone can decide, before anything is fetched. Giving no mode
// option is accepted, since expanding is the default operation; giving more than one is not.
AbstractCommand::Error GroupCommand::prepare(QCommandLineParser &parser)
{
    QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing group argument")) || !readCommonOptions(parser)) {
        return BadUsage;
    }

    const std::pair<QLatin1String, Mode> modes[] = {
        {expandOption, ExpandMode},
        {addOption, AddMode},
        {deleteOption, DeleteMode},
        {cleanOption, CleanMode},
    };
    const int modesGiven = chooseMode(parser, modes, &m_mode);
    if (modesGiven > 1) {
        reportUsageError(i18nc("@info:shell", "Only one of the 'expand', 'add', 'delete' or 'clean' options may be specified"));
        return BadUsage;
    }

    if (m_mode == AddMode) {
        // The group is still the first entry at this point, so the counts here include it: "12 34"
        // has one contact to add, while "12" alone has none.
        if (arguments.size() < 2) {
            reportUsageError(i18nc("@info:shell", "No items specified to add"));
            return BadUsage;
        }
        m_comment = parser.value(commentOption);
        // A comment is the name for a single entry, so it cannot be shared out: "12 34 56"
        // together with a comment is refused.
        if (!m_comment.isEmpty() && arguments.size() > 2) {
            reportUsageError(i18nc("@info:shell", "Only one item may be specified to add with 'comment'"));
            return BadUsage;
        }
    } else if (m_mode == DeleteMode && arguments.size() < 2) {
        reportUsageError(i18nc("@info:shell", "No items specified to delete"));
        return BadUsage;
    }
    // Tests whether the option was given and not its value, so that even an empty comment is
    // refused outside add mode. Within add mode an empty one counts as none.
    if (m_mode != AddMode && parser.isSet(commentOption)) {
        reportUsageError(i18nc("@info:shell", "The 'comment' option is only allowed with 'add'"));
        return BadUsage;
    }

    m_brief = parser.isSet(briefOption);
    // Has to come after the count checks above, which include the group. From here on m_arguments
    // holds only the contacts to work on.
    m_groupArgument = arguments.takeFirst();
    m_arguments = arguments;
    // The argument is parsed here only to refuse a malformed one early; the item is not kept, and
    // start() parses the text again.
    return itemFromArgument(m_groupArgument).isValid() ? Ok : BadUsage;
}

void GroupCommand::start()
{
    // Only the modes that take entries out need permission. Adding does not, nor does a dry run,
    // which stores nothing.
    if ((m_mode == DeleteMode || m_mode == CleanMode) && !dryRun && !dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }
    auto *job = new Corvane::ItemFetchJob(itemFromArgument(m_groupArgument, false), this);
    job->fetchScope().fetchFullPayload();
    connect(job, &VJob::result, this, &GroupCommand::onItemsFetched);
}

// Checks the fetched item step by step, so that a missing item, one of another type and one that
// cannot be decoded each get their own message, and then runs the routine for the mode.
void GroupCommand::onItemsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot find '%1' as an item", m_groupArgument));
        Q_EMIT finished(Failed);
        return;
    }
    m_groupItem = items.first();
    if (m_groupItem.mimeType() != ContactGroup::mimeType()) {
        Q_EMIT error(i18nc("@info:shell", "Item '%1' is not a contact group", m_groupArgument));
        Q_EMIT finished(Failed);
        return;
    }
    // A missing payload and one that does not decode both leave this empty and share the message
    // below.
    const std::optional<ContactGroup> stored = m_groupItem.hasPayload() ? ContactGroup::fromData(m_groupItem.payloadData()) : std::nullopt;
    if (!stored) {
        Q_EMIT error(i18nc("@info:shell", "Item '%1' has no contact group payload", m_groupArgument));
        Q_EMIT finished(Failed);
        return;
    }

    // The working copy that the routines change in place. m_groupItem goes on holding the group as
    // it was fetched.
    ContactGroup group = *stored;
    Error result = Ok;
    switch (m_mode) {
    case ExpandMode:
        // Expanding changes nothing, so it finishes here and must not reach the storing step
        // below.
        Q_EMIT finished(expandGroup(group));
        return;
    case AddMode:
        result = addToGroup(group);
        break;
    case DeleteMode:
        result = deleteFromGroup(group);
        break;
    case CleanMode:
        result = cleanGroup(group);
        break;
    }

    // All or nothing: if one of three arguments fails, the other two are not stored either,
    // although their rows have already been printed.
    if (result != Ok) {
        Q_EMIT error(i18nc("@info:shell", "Errors occurred, group not updated"));
    } else if (!dryRun && !storeGroup(group)) {
        result = Failed;
    }
    Q_EMIT finished(result);
}

// Starts from the item as fetched and swaps only its payload, so the item's other properties go
// back as they came. On failure it reports the job's error but leaves finished() to the caller.
bool GroupCommand::storeGroup(const ContactGroup &group)
{
    Corvane::Item item = m_groupItem;
    item.setPayloadFromData(group.toData());
    auto *job = new Corvane::ItemModifyJob(item, this);
    if (job->exec()) {
        return true;
    }
    Q_EMIT error(job->errorString());
    return false;
}

// Prints the references that resolve, in the order the fetch delivers them, then those that do
// not, and the data entries last. Nested groups are listed by UID only and not expanded, and brief
// output leaves them out. The result is Failed when at least one contact reference stays
// unresolved.
AbstractCommand::Error GroupCommand::expandGroup(const ContactGroup &group)
{
    if (!m_brief) {
        Console::out() << i18nc("@info:shell",
                                "Group %1 \"%5\" has %2 groups, %3 references and %4 data items:",
                                m_groupItem.id(),
                                group.contactGroupReferenceCount(),
                                group.contactReferenceCount(),
                                group.dataCount(),
                                group.name())
                       << '\n';
        // This space and the four-column cell after it add up to markerWidth, which keeps the
        // header above the rows.
        Console::out() << ' ';
        cell(i18nc("@info:shell column header", "Type"), 4);
        cell(i18nc("@info:shell column header", "ID"), idWidth);
        cell(i18nc("@info:shell column header", "Email"), emailWidth);
        cell(i18nc("@info:shell column header", "Name"));
        Console::out() << '\n';
        for (qsizetype i = 0; i < group.contactGroupReferenceCount(); ++i) {
            cell(QStringLiteral("  G"), markerWidth);
            cell(group.contactGroupReference(i).uid(), idWidth);
            Console::out() << '\n';
        }
    }

    // The references not (yet) resolved to an item, in the group's order.
    QList<Corvane::Item::Id> unresolved;
    // References start out in `unresolved` and are struck off as items arrive, while this list
    // holds only those that can be asked for. UIDs "12", "abc" and "40" give 12, -1, 40 there and
    // 12, 40 here; if item 40 is gone, -1 and 40 are left over.
    QList<Corvane::Item::Id> fetchable;
    for (qsizetype i = 0; i < group.contactReferenceCount(); ++i) {
        const Corvane::Item::Id id = referencedId(group.contactReference(i));
        unresolved.append(id);
        // A UID that is no item ID cannot be fetched; it stays unresolved.
        if (id >= 0) {
            fetchable.append(id);
        }
    }
    // A group without usable references skips the fetch, and with it the message that no items
    // could be fetched.
    if (!fetchable.isEmpty()) {
        auto *job = new Corvane::ItemFetchJob(fetchable, this);
        job->fetchScope().fetchFullPayload();
        // The rows need only the payload, so attributes and modification times are left out of the
        // fetch.
        job->fetchScope().fetchAllAttributes(false);
        job->fetchScope().setFetchModificationTime(false);
        if (!job->exec()) {
            Console::out() << '\n';
            Q_EMIT error(job->errorString());
        } else if (job->items().isEmpty()) {
            Q_EMIT error(i18nc("@info:shell", "No items could be fetched"));
        }
        // This also runs after a failed job: items it did deliver are still shown, and the others
        // remain in `unresolved`.
        for (const Corvane::Item &item : job->items()) {
            // Removes every occurrence, since a group may refer to the same item twice and the
            // fetched item settles both.
            unresolved.removeAll(item.id());
            QString referenceEmail;
            // Looks for the email that the group itself prefers for this contact. It takes
            // precedence over the contact's own preferred email, and the first matching reference
            // decides.
            for (qsizetype i = 0; i < group.contactReferenceCount(); ++i) {
                if (referencedId(group.contactReference(i)) == item.id()) {
                    referenceEmail = group.contactReference(i).preferredEmail();
                    break;
                }
            }
            if (m_brief) {
                const std::optional<VContacts::Addressee> contact = addresseeOf(item);
                const QString email = referenceEmail.isEmpty() && contact ? contact->preferredEmail() : referenceEmail;
                Console::out() << email << '\n';
            } else {
                printContactRow(item, referenceEmail);
            }
        }
    }
    if (!m_brief) {
        for (const Corvane::Item::Id id : std::as_const(unresolved)) {
            printUnresolvedRow(id);
        }
    }

    for (qsizetype i = 0; i < group.dataCount(); ++i) {
        if (m_brief) {
            Console::out() << group.data(i).email() << '\n';
        } else {
            printDataRow(group.data(i));
        }
    }
    // Brief output prints no rows for unresolved references, so there the result is what tells a
    // script that the list is incomplete.
    return unresolved.isEmpty() ? Ok : Failed;
}

// An argument that is an email address becomes a reference if a contact has that address, and a
// plain data entry otherwise; any other argument must name an existing contact item. A bad
// argument is reported and the loop goes on, so one run shows all the problems, while the flag
// keeps the group from being stored.
AbstractCommand::Error GroupCommand::addToGroup(ContactGroup &group)
{
    printHeading(i18nc("@info:shell", "Adding to group %1 \"%2\":", m_groupItem.id(), group.name()));
    bool failed = false;
    for (const QString &argument : std::as_const(m_arguments)) {
        if (VEmailAddress::isValidSimpleAddress(argument)) {
            // The lower-case form is what is searched for and stored. The argument as typed is
            // kept for the entry's name.
            const QString email = argument.toLower();
            auto *search = new Corvane::ContactSearchJob(this);
            search->setQuery(Corvane::ContactSearchJob::Email, email, Corvane::ContactSearchJob::ExactMatch);
            if (!search->exec()) {
                Reporter::error(i18nc("@info:shell", "Cannot search for email '%1', %2", email, search->errorString()));
                failed = true;
                continue;
            }
            const Corvane::ItemList contacts = search->items();
            if (contacts.isEmpty()) {
                // Adding an address the group already holds replaces its entry, for example to
                // give it a new name, and so leaves no duplicate. Going backwards keeps the
                // indices still to be visited valid: with matches at 1 and 3, entry 3 goes first
                // and 1 has not moved.
                for (qsizetype i = group.dataCount() - 1; i >= 0; --i) {
                    if (group.data(i).email().compare(email, Qt::CaseInsensitive) == 0) {
                        group.removeData(i);
                    }
                }
                // The comment is used only here. A contact that is added by reference keeps the
                // name in its own item.
                const ContactGroup::Data data(m_comment.isEmpty() ? argument : m_comment, email);
                group.append(data);
                printDataRow(data);
                continue;
            }
            if (contacts.size() > 1) {
                Reporter::warning(i18nc("@info:shell", "Multiple contacts found for '%1', using the first one", email));
            }
            referenceContact(group, contacts.first());
            continue;
        }

        const Corvane::Item requested = itemFromArgument(argument);
        if (!requested.isValid()) {
            failed = true;
            continue;
        }
        QString errorText;
        const std::optional<Corvane::Item> contact = fetchItem(requested.id(), this, &errorText);
        if (!contact) {
            Reporter::error(i18nc("@info:shell", "Cannot fetch requested item %1, %2", requested.id(), errorText));
            failed = true;
            continue;
        }
        // Checked before the reference is made, so that an ID of, say, a mail item does not end up
        // in the group as a contact.
        if (!addresseeOf(*contact)) {
            Reporter::error(i18nc("@info:shell", "Item %1 is not a contact item", requested.id()));
            failed = true;
            continue;
        }
        referenceContact(group, *contact);
    }
    // Counts the working copy, so the numbers show the outcome of the edit even when a failure or
    // a dry run keeps it from being stored.
    printSummary(group);
    return failed ? Failed : Ok;
}

// Drops earlier references to the contact before appending a fresh one, so it occurs once and at
// the end: 12, 40, 12 becomes 40, 12 when 12 is added. An email preferred in a dropped reference
// is not carried over.
void GroupCommand::referenceContact(ContactGroup &group, const Corvane::Item &contact)
{
    const QString uid = QString::number(contact.id());
    for (qsizetype i = group.contactReferenceCount() - 1; i >= 0; --i) {
        if (group.contactReference(i).uid() == uid) {
            group.removeContactReference(i);
        }
    }
    group.append(ContactGroup::ContactReference(uid));
    if (!m_brief) {
        printContactRow(contact, QString());
    }
}

// An email address takes out both the data entries that hold it and the references to contacts
// that have it, so the user need not know which kind the group uses. An address that matches
// neither counts as a failure, and then the whole edit is not stored.
AbstractCommand::Error GroupCommand::deleteFromGroup(ContactGroup &group)
{
    printHeading(i18nc("@info:shell", "Removing from group %1 \"%2\":", m_groupItem.id(), group.name()));
    bool failed = false;
    for (const QString &argument : std::as_const(m_arguments)) {
        if (!VEmailAddress::isValidSimpleAddress(argument)) {
            const Corvane::Item item = itemFromArgument(argument);
            if (!item.isValid()) {
                failed = true;
                continue;
            }
            // Needs only the ID and not the item, so a reference to an item that has since been
            // deleted can be removed too.
            removeReferences(group, item.id());
            continue;
        }

        int removed = 0;
        // The index advances only past an entry that is kept. With matches at 1 and 2, removing
        // the first moves the second to 1, where the next round finds it.
        for (qsizetype i = 0; i < group.dataCount();) {
            if (group.data(i).email().compare(argument, Qt::CaseInsensitive) == 0) {
                // Printed before the removal, after which this index refers to another entry or to
                // none.
                printDataRow(group.data(i));
                group.removeData(i);
                ++removed;
            } else {
                ++i;
            }
        }
        auto *search = new Corvane::ContactSearchJob(this);
        search->setQuery(Corvane::ContactSearchJob::Email, argument, Corvane::ContactSearchJob::ExactMatch);
        // Data entries may already have left the working copy by now; the flag set here keeps that
        // half-done change from being stored.
        if (!search->exec()) {
            Reporter::error(i18nc("@info:shell", "Cannot search for email '%1', %2", argument, search->errorString()));
            failed = true;
            continue;
        }
        // All contacts with the address are taken out, whereas adding uses only the first one
        // found.
        for (const Corvane::Item &contact : search->items()) {
            removed += removeReferences(group, contact.id());
        }
        if (removed == 0) {
            Reporter::warning(i18nc("@info:shell", "Nothing to remove for email '%1'", argument));
            failed = true;
        }
    }
    printSummary(group);
    return failed ? Failed : Ok;
}

// Compares IDs as numbers, takes out every reference to the item and returns how many went, which
// lets deleteFromGroup() tell whether an address matched anything.
int GroupCommand::removeReferences(ContactGroup &group, Corvane::Item::Id id)
{
    int removed = 0;
    for (qsizetype i = 0; i < group.contactReferenceCount();) {
        if (referencedId(group.contactReference(i)) == id) {
            // Outside brief mode this fetches the contact to show its name, so each removed
            // reference costs a round trip.
            printReferenceRow(group.contactReference(i));
            group.removeContactReference(i);
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

AbstractCommand::Error GroupCommand::cleanGroup(ContactGroup &group)
{
    printHeading(i18nc("@info:shell", "Cleaning references from group %1 \"%2\":", m_groupItem.id(), group.name()));
    // A removal moves the next reference into the freed place, so only a kept one advances.
    for (qsizetype i = 0; i < group.contactReferenceCount();) {
        const Corvane::Item::Id id = referencedId(group.contactReference(i));
        // The test for -1 comes first, so a UID that is no number is dropped without a fetch.
        // Other references are fetched one at a time, which makes a large group slow to clean.
        if (id != -1 && fetchItem(id, this)) {
            ++i;
            continue;
        }
        printUnresolvedRow(id);
        group.removeContactReference(i);
    }
    printSummary(group);
    // Having nothing to remove is no failure: outside a dry run the group is then stored with the
    // same references as before.
    return Ok;
}

// Holds the brief-mode test for the summary as well, which is printed through here.
void GroupCommand::printHeading(const QString &heading) const
{
    if (!m_brief) {
        Console::out() << heading << '\n';
    }
}

void GroupCommand::printSummary(const ContactGroup &group) const
{
    printHeading(i18nc("@info:shell",
                       "Group %1 \"%5\" now has %2 groups, %3 references and %4 data items",
                       m_groupItem.id(),
                       group.contactGroupReferenceCount(),
                       group.contactReferenceCount(),
                       group.dataCount(),
                       group.name()));
}

// Does not look at m_brief, unlike the other row printers, so callers must do so first. An empty
// `referenceEmail` means that the group prefers no address and the contact's own is shown.
void GroupCommand::printContactRow(const Corvane::Item &item, const QString &referenceEmail) const
{
    cell(QStringLiteral("  R"), markerWidth);
    cell(QString::number(item.id()), idWidth);
    const std::optional<VContacts::Addressee> contact = addresseeOf(item);
    if (!contact) {
        // Takes the place of both the email and the name, so the row still ends after one more
        // cell.
        cell(i18nc("@info:shell", "(item has no Addressee payload)"));
    } else {
        cell(referenceEmail.isEmpty() ? contact->preferredEmail() : referenceEmail, emailWidth);
        cell(contact->formattedName());
    }
    Console::out() << '\n';
}

// Shows the contact behind a reference if it can still be fetched, and otherwise a row with the
// bare ID. Not const, because fetchItem() takes this object as the parent of its job.
void GroupCommand::printReferenceRow(const ContactGroup::ContactReference &reference)
{
    if (m_brief) {
        return;
    }
    const Corvane::Item::Id id = referencedId(reference);
    const std::optional<Corvane::Item> item = id == -1 ? std::nullopt : fetchItem(id, this);
    if (item) {
        printContactRow(*item, reference.preferredEmail());
        return;
    }
    cell(QStringLiteral("  R"), markerWidth);
    cell(QString::number(id), idWidth);
    cell(i18nc("@item:shell", "(unknown referenced item)"));
    Console::out() << '\n';
}

// The marker differs from that of a resolved reference, so the two can be told apart in the list.
// A UID that was no number shows as -1 with its own text, since the original string is not passed
// along.
void GroupCommand::printUnresolvedRow(Corvane::Item::Id id) const
{
    if (m_brief) {
        return;
    }
    cell(QStringLiteral("  E"), markerWidth);
    cell(QString::number(id), idWidth);
    cell(id == -1 ? i18nc("@item:shell", "(invalid referenced item)") : i18nc("@item:shell", "(unknown referenced item)"));
    Console::out() << '\n';
}

void GroupCommand::printDataRow(const ContactGroup::Data &data) const
{
    if (m_brief) {
        return;
    }
    cell(QStringLiteral("  D"), markerWidth);
    // Data entries have no item ID; the empty padded cell keeps their email under the right
    // heading.
    cell(QString(), idWidth);
    cell(data.email(), emailWidth);
    cell(data.name());
    Console::out() << '\n';
}
