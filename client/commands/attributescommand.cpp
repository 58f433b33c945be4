/*
 * Runs one of seven modes, chosen in prepare() and started in start(). Show, add, delete and
 * modify first resolve a single collection, then print it or change a local copy that a modify job
 * sends to the store. Backup lists the whole tree and writes attributes to a text file. Check and
 * restore read that file back and walk its paths one at a time through a chain of job slots,
 * comparing saved bytes with current ones. These two share the whole chain and part only where a
 * difference would be written and in the wording of the summary.
 */
#include "attributescommand.h"

#include "clientdebug.h"
#include "collectionpathjob.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "modeoptions.h"
#include "reporter.h"
#include "savedlistdamage.h"
#include "savedlists.h"

#include <collectionjobs.h>
#include <collectionpathresolver.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <vsavefile.h>
#include <QTextStream>
#include <QVariant>

#include <algorithm>

namespace {
// The initialiser runs when the program loads and registers the command under its name; nothing
// reads the constant afterwards, hence the maybe_unused.
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("attributes"),
                                                         vli18nc("info:shell", "Show or update attributes for a collection"),
                                                         &makeCommand<AttributesCommand>);

// Backup writes this name and check and restore read it, so both sides must keep using the same
// constant.
const QString savedFileName = QStringLiteral("savedattributes.dat");

// Never compared nor restored: the store grants rights itself.
const QByteArray accessRightsType = "AccessRights";
// A special collection's display settings belong to whoever made it special.
const QByteArray specialCollectionType = "SpecialCollectionAttribute";
// Left out of a comparison only when the same collection's saved attributes also include the
// special collection type.
const QByteArray entityDisplayType = "ENTITYDISPLAY";

// The fields of a line of the saved file, padded (never cut) so that the columns line up.
constexpr int idFieldWidth = 8;
constexpr int typeFieldWidth = 30;

// Bytes above 0x7e fail whether char is signed or not, because as signed values they are negative.
// An empty value passes, so the callers deal with that case first.
bool isPrintableAscii(const QByteArray &value)
{
    return std::all_of(value.cbegin(), value.cend(), [](char c) {
        return c >= 0x20 && c <= 0x7e;
    });
}

// Escapes inner double quotes, so a"b comes out as "a\"b".
QString quoted(const QByteArray &value)
{
    QString text = QString::fromLatin1(value);
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A value as show prints it: quoted text when it is printable, else spaced hex.
QString showForm(const QByteArray &value, bool hex)
{
    // An empty value still shows as a pair of quotes in text form, but as nothing at all in hex
    // form.
    if (value.isEmpty()) {
        return hex ? QString() : QStringLiteral("\"\"");
    }
    if (hex || !isPrintableAscii(value)) {
        return QString::fromLatin1(value.toHex(' '));
    }
    return quoted(value);
}

// A value inside a check or restore message.
QString messageForm(const QByteArray &value)
{
    if (value.isEmpty()) {
        // This also stands for a value that is present but empty; an attribute that is absent
        // altogether is reported by a different message.
        return QStringLiteral("(null)");
    }
    if (isPrintableAscii(value)) {
        return quoted(value);
    }
    return QString::fromLatin1(value.toHex());
}

// One line of the saved file. Percent-encoding keeps white space out of the value, so that
// the line splits back into its three fields.
QString savedLine(Corvane::Collection::Id id, const QByteArray &type, const QByteArray &encodedValue)
{
    // With an ID of 42 and a type of at most 30 characters, the value starts after 8 + 2 + 30 + 2
    // = 42 characters. A longer type pushes the value to the right, but the two spaces still
    // separate the fields.
    return QString::number(id).leftJustified(idFieldWidth) + QLatin1String("  ") + QString::fromLatin1(type).leftJustified(typeFieldWidth)
        + QLatin1String("  ") + QString::fromLatin1(encodedValue);
}
}

SyntheticAttribute::SyntheticAttribute(const QByteArray &type, const QByteArray &value)
    : m_type(type)
    , m_value(value)
{
}

QByteArray SyntheticAttribute::type() const
{
    return m_type;
}

SyntheticAttribute::~SyntheticAttribute() = default;

// The copy carries the type as well as the bytes, so it stands for the same attribute as the
// original.
Corvane::Attribute *SyntheticAttribute::clone() const
{
    return new SyntheticAttribute(m_type, m_value);
}

// Hands back exactly the bytes it was given, with no conversion, so what a user typed or a backup
// held is what this attribute offers for writing.
QByteArray SyntheticAttribute::serialized() const
{
    return m_value;
}

// Replaces the value only; the type stays as set by the constructor.
void SyntheticAttribute::deserialize(const QByteArray &data)
{
    m_value = data;
}

AttributesCommand::AttributesCommand(QObject *parent)
    : CollectionListCommand(parent)
{
}

AttributesCommand::~AttributesCommand() = default;

QString AttributesCommand::name() const
{
    return QStringLiteral("attributes");
}

// The positional arguments described here apply to show, add, delete and modify. Backup, check and
// restore work on all collections or on the saved list, and prepare() refuses any argument given
// with them.
void AttributesCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("s"), QStringLiteral("show")},
                                        i18nc("@info:shell", "Show the collection attributes (the default operation)")));
    parser.addOption(QCommandLineOption({QStringLiteral("a"), QStringLiteral("add")}, i18nc("@info:shell", "Add an attribute")));
    parser.addOption(QCommandLineOption({QStringLiteral("m"), QStringLiteral("modify")}, i18nc("@info:shell", "Modify an existing attribute")));
    parser.addOption(QCommandLineOption({QStringLiteral("d"), QStringLiteral("delete")}, i18nc("@info:shell", "Delete an existing attribute")));
    parser.addOption(QCommandLineOption({QStringLiteral("x"), QStringLiteral("hex")},
                                        i18nc("@info:shell", "Show or interpret the attribute value as hex encoded")));
    parser.addOption(QCommandLineOption({QStringLiteral("b"), QStringLiteral("backup")}, i18nc("@info:shell", "Save current folder attributes")));
    parser.addOption(QCommandLineOption({QStringLiteral("c"), QStringLiteral("check")},
                                        i18nc("@info:shell", "Check current against saved folder attributes")));
    parser.addOption(QCommandLineOption({QStringLiteral("r"), QStringLiteral("restore")}, i18nc("@info:shell", "Restore changed folder attributes")));
    parser.addPositionalArgument(QStringLiteral("collection"), i18nc("@info:shell", "The collection: an ID, path or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("args"), i18nc("@info:shell", "Arguments for the operation"), i18nc("@info:shell", "args..."));
}

// Takes the positional arguments off the front of a list as each mode needs them, so whatever
// remains at the end is surplus and is refused. For example, --add 42 color red uses 42 for the
// resolve job, color as the name and red as the value; a fourth argument would be an error.
AbstractCommand::Error AttributesCommand::prepare(QCommandLineParser &parser)
{
    QStringList arguments = parser.positionalArguments();
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }

    // Must be set before parseValue() is called below, because that decides by it how to read the
    // value.
    m_hex = parser.isSet(QStringLiteral("hex"));
    const std::pair<const char *, Mode> modeOptions[] = {
        {"show", Show},
        {"add", Add},
        {"delete", Delete},
        {"modify", Modify},
        {"backup", Backup},
        {"check", Check},
        {"restore", Restore},
    };
    const int modesGiven = chooseMode(parser, modeOptions, &m_mode);
    if (modesGiven > 1) {
        reportUsageError(i18nc("@info:shell", "Only one operation mode option may be specified"));
        return BadUsage;
    }

    if (m_mode == Show || m_mode == Add || m_mode == Delete || m_mode == Modify) {
        // The order matters: takeFirst() must not run on an empty list, and the short circuit
        // skips it when requireArgs() returns false. Taking the collection here leaves only the
        // name and value for the switch.
        if (!requireArgs(arguments, 1, i18nc("@info:shell", "No collection specified")) || !makeResolveJob(arguments.takeFirst())) {
            return BadUsage;
        }
    }
    switch (m_mode) {
    case Add:
        if (!requireArgs(arguments, 2, i18nc("@info:shell", "No attribute name/value specified to add"))) {
            return BadUsage;
        }
        m_attributeName = arguments.takeFirst().toLatin1();
        if (!parseValue(arguments.takeFirst())) {
            return BadUsage;
        }
        break;
    case Delete:
        if (!requireArgs(arguments, 1, i18nc("@info:shell", "No attribute name specified to delete"))) {
            return BadUsage;
        }
        m_attributeName = arguments.takeFirst().toLatin1();
        break;
    case Modify:
        if (!requireArgs(arguments, 2, i18nc("@info:shell", "No attribute name/value specified to modify"))) {
            return BadUsage;
        }
        m_attributeName = arguments.takeFirst().toLatin1();
        if (!parseValue(arguments.takeFirst())) {
            return BadUsage;
        }
        break;
    default:
        break;
    }

    if (!arguments.isEmpty()) {
        reportUsageError(i18nc("@info:shell", "Too many arguments specified, from '%1'", arguments.first()));
        return BadUsage;
    }
    return Ok;
}

// Returns false, after reporting it, when the hex form is asked for and the argument is not
// an even number of hex digits (spaces between them are allowed).
bool AttributesCommand::parseValue(const QString &argument)
{
    // An empty argument is accepted with or without the hex option and gives an attribute with an
    // empty value.
    m_attributeValue.clear();
    if (argument.isEmpty()) {
        return true;
    }
    const QByteArray bytes = argument.toLatin1();
    if (!m_hex) {
        m_attributeValue = bytes;
        return true;
    }

    // Spaces go before the length is tested, so "48 65" counts as four digits and decodes to the
    // two bytes of "He".
    const QByteArray digits = bytes.simplified().replace(' ', QByteArray());
    if (digits.size() % 2 != 0) {
        Q_EMIT error(i18nc("@info:shell", "Hex encoded string expected, but length %1 is not even", digits.size()));
        return false;
    }
    // fromHex() skips what is not a digit; only a clean round trip shows that nothing was.
    const QByteArray decoded = QByteArray::fromHex(digits);
    // "zz" decodes to nothing and fails the size test. "4G4A" loses its G and still decodes to two
    // bytes, 04 4a, so only turning them back into hex and comparing reveals the bad character.
    // Case is ignored because toHex() gives lower case.
    if (decoded.size() < digits.size() / 2 || decoded.toHex().compare(digits, Qt::CaseInsensitive) != 0) {
        Q_EMIT error(i18nc("@info:shell", "Hex encoded value contained invalid characters"));
        return false;
    }
    m_attributeValue = decoded;
    return true;
}

void AttributesCommand::start()
{
    // Backup and check are not in this list: backup writes only the local file, and check stops
    // before any modify job is created. A new mode that writes to the store has to be added here.
    const bool changesStore = m_mode == Add || m_mode == Delete || m_mode == Modify || m_mode == Restore;
    if (changesStore && !dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }

    switch (m_mode) {
    case Backup:
        // The result arrives in onCollectionsListed(), which the base class calls once the listing
        // has succeeded.
        fetchCollections(Corvane::CollectionFetchJob::Recursive);
        return;
    case Check:
    case Restore:
        readSavedAttributes();
        return;
    default:
        // Only the four single-collection modes get here; they are also the ones for which
        // prepare() called makeResolveJob().
        connect(resolveJob, &VJob::result, this, &AttributesCommand::onCollectionResolved);
        resolveJob->start();
        return;
    }
}

// Second step of the single-collection modes. Show goes on to fetch the display path, while the
// others edit m_collection, which stays a local change until the modify job at the end carries it
// to the store.
void AttributesCommand::onCollectionResolved(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    m_collection = resolveJob->collection();

    switch (m_mode) {
    case Show:
        // The attributes are already in m_collection; this job supplies only the readable path for
        // the heading.
        m_pathJob = new CollectionPathJob(m_collection, this);
        connect(m_pathJob, &VJob::result, this, &AttributesCommand::onPathFetched);
        m_pathJob->start();
        return;
    case Add:
        // Add refuses an existing type, and delete and modify refuse a missing one, so a mistyped
        // name cannot overwrite a value or create a new attribute unnoticed.
        if (m_collection.hasAttribute(m_attributeName)) {
            Q_EMIT error(i18nc("@info:shell", "Collection %2 already has an attribute '%1'", QString::fromLatin1(m_attributeName), m_collection.id()));
            Q_EMIT finished(Failed);
            return;
        }
        m_collection.addAttribute(new SyntheticAttribute(m_attributeName, m_attributeValue));
        break;
    case Delete:
    case Modify:
        if (!m_collection.hasAttribute(m_attributeName)) {
            Q_EMIT error(i18nc("@info:shell", "Collection %2 has no attribute '%1'", QString::fromLatin1(m_attributeName), m_collection.id()));
            Q_EMIT finished(Failed);
            return;
        }
        if (m_mode == Delete) {
            m_collection.removeAttribute(m_attributeName);
        } else {
            // Modify uses the same call as add and relies on the new attribute taking the place of
            // the one with the same type.
            m_collection.addAttribute(new SyntheticAttribute(m_attributeName, m_attributeValue));
        }
        break;
    default:
        return;
    }

    auto *modifyJob = new Corvane::CollectionModifyJob(m_collection, this);
    connect(modifyJob, &VJob::result, this, &AttributesCommand::onCollectionModified);
}

void AttributesCommand::onPathFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    QTextStream &out = Console::out();
    out << '\n';
    const QList<const Corvane::Attribute *> attributes = m_collection.attributes();
    if (attributes.isEmpty()) {
        out << i18nc("@info:shell", "Collection %1 has no attributes", m_pathJob->displayPath()) << '\n';
        Q_EMIT finished(Ok);
        return;
    }

    // Unlike in the saved file, the column is as wide as the longest type present: with types of 5
    // and 13 characters, both are padded to 13.
    qsizetype typeWidth = 2;
    for (const Corvane::Attribute *attribute : attributes) {
        typeWidth = std::max(typeWidth, attribute->type().size());
    }
    out << i18ncp("@info:shell", "Collection %2 has %1 attribute:", "Collection %2 has %1 attributes:", attributes.size(), m_pathJob->displayPath())
        << '\n';
    for (const Corvane::Attribute *attribute : attributes) {
        out << QLatin1String("  ") << QString::fromLatin1(attribute->type()).leftJustified(typeWidth) << QLatin1String("  ")
            << showForm(attribute->serialized(), m_hex) << '\n';
    }
    Q_EMIT finished(Ok);
}

// Ends the command after a single add, delete or modify. Writes made by a restore go to
// onAttributesModified() instead, because more collections may follow.
void AttributesCommand::onCollectionModified(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Q_EMIT finished(Ok);
}

// Writes the backup. Each collection with attributes gives a path line, then one line per
// attribute, all starting with its ID, and a blank line closes the group.
void AttributesCommand::onCollectionsListed()
{
    Reporter::info(i18nc("@info:shell", "Found %1 current Corvane collections", collections().size()));

    const QString fileName = saveFilePath(savedFileName, true);
    if (fileName.isEmpty()) {
        return;
    }
    qCDebug(CORVANECLIENT_LOG) << "backup to" << fileName;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an earlier
    // backup survives when this method returns early with an error.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot save backup list to '%1'", fileName));
        Q_EMIT finished(Failed);
        return;
    }

    Reporter::progress(i18nc("@info:shell", "Saving collection attributes to '%1'", fileName));
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    // Also a store without attributes has a list that is not empty: an empty file is damage.
    stream << SavedLists::formatLine << '\n';
    int written = 0;
    for (const Corvane::Collection &collection : collections()) {
        const QList<const Corvane::Attribute *> attributes = collection.attributes();
        if (attributes.isEmpty()) {
            // Such a collection gets no path line either, so a later check does not visit it, even
            // if it has gained attributes since.
            continue;
        }
        const QByteArray path = collectionPath(collection.id()).toUtf8();
        // The path is what finds the collection again when its ID has changed. Slashes are kept
        // readable, so "/My Mail/Inbox" is stored as "/My%20Mail/Inbox".
        stream << savedLine(collection.id(), SavedLists::Attributes::pathType, path.toPercentEncoding("/")) << '\n';
        for (const Corvane::Attribute *attribute : attributes) {
            stream << savedLine(collection.id(), attribute->type(), attribute->serialized().toPercentEncoding("()")) << '\n';
        }
        stream << '\n';
        ++written;
    }
    // QTextStream buffers its text, so without this flush the status test would miss a late write
    // error and the commit could lack the last lines.
    stream.flush();
    // A list that did not reach the disk whole must not pass for a backup.
    if (stream.status() != QTextStream::Ok || !VSaveFile::commit(file)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot save backup list to '%1'", fileName));
        Q_EMIT finished(Failed);
        return;
    }
    Reporter::success(i18nc("@info:shell", "Saved attributes for %1 collections", written));
    Q_EMIT finished(Ok);
}

// Entry point for both check and restore. Nothing is compared until the entire list has been read
// and found whole, so a damaged file stops a restore before its first write.
void AttributesCommand::readSavedAttributes()
{
    const QString fileName = saveFilePath(savedFileName, false);
    if (fileName.isEmpty()) {
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot read saved attributes from '%1'", fileName));
        Q_EMIT error(i18nc("@info:shell", "Run '%1 %2 --backup' first", QCoreApplication::applicationName(), name()));
        Q_EMIT finished(Failed);
        return;
    }

    qCDebug(CORVANECLIENT_LOG) << "read from" << fileName;
    Reporter::progress(i18nc("@info:shell", "Reading saved attributes from '%1'", fileName));
    // A list of which a line cannot be read would have a restore write back only part of
    // what was saved, or values under the wrong collection.
    SavedLists::Contents<SavedLists::Attributes> saved = SavedLists::readAttributes(&file);
    if (!saved.isWhole()) {
        failWith(SavedListDamage::messages(fileName, saved) << i18nc("@info:shell", "Cannot read saved attributes from '%1'", fileName));
        return;
    }
    m_savedPaths = std::move(saved.entries.paths);
    m_savedAttributes = std::move(saved.entries.values);
    qCDebug(CORVANECLIENT_LOG) << "read" << m_savedPaths.size() << "collections with attributes," << m_savedAttributes.size() << "saved attributes";
    Reporter::info(i18nc("@info:shell", "Read attributes for %1 collections", m_savedPaths.size()));
    startChecking();
}

void AttributesCommand::startChecking()
{
    // The queue holds the saved paths, not the IDs, because IDs may differ after a rebuild of the
    // store.
    queueArguments(m_savedPaths.values());
    m_changedCollections = 0;
    m_savedAttributeKeys = m_savedAttributes.keys();
    Reporter::progress(i18nc("@info:shell", "Checking current collection attributes"));
    if (m_savedPaths.isEmpty()) {
        // Nothing to compare is a result too: the user reads that nothing needs restoring.
        reportSummary();
    }
    // The slot is given by name as a string, so the compiler will not notice if
    // processCollection() is renamed without changing this line.
    beginQueue("processCollection");
}

// Handles one saved path. The work continues from onPathResolved() through onCollectionFetched()
// and, in a restore, onAttributesModified(); each branch that moves on must call goOn() exactly
// once, or the queue stalls or skips ahead.
void AttributesCommand::processCollection()
{
    qCDebug(CORVANECLIENT_LOG) << "processing" << currentArgument;
    auto *resolver = new Corvane::CollectionPathResolver(currentArgument, this);
    connect(resolver, &VJob::result, this, &AttributesCommand::onPathResolved);
}

void AttributesCommand::onPathResolved(VJob *job)
{
    auto *resolver = static_cast<Corvane::CollectionPathResolver *>(job);
    // A folder that has disappeared is only worth a warning; the remaining paths are still
    // processed.
    if (job->error() != VJob::NoError || resolver->collection() == -1) {
        Reporter::warning(i18nc("@info:shell", "Folder '%1' had attributes but is no longer present", resolver->path()));
        goOn();
        return;
    }
    auto *fetchJob = new Corvane::CollectionFetchJob(Corvane::Collection(resolver->collection()), Corvane::CollectionFetchJob::Base, this);
    // The next slot receives nothing but the job, so the path and ID travel with it as properties.
    // They are needed even when the fetch fails, for the error message.
    fetchJob->setProperty("path", resolver->path());
    fetchJob->setProperty("id", resolver->collection());
    connect(fetchJob, &VJob::result, this, &AttributesCommand::onCollectionFetched);
}

void AttributesCommand::onCollectionFetched(VJob *job)
{
    // collectionPath() put a slash in front of each path in the backup, so the path needs one here
    // to match an entry of m_savedPaths.
    const QString path = QLatin1Char('/') + job->property("path").toString();
    const Corvane::Collection::Id currentId = job->property("id").toLongLong();
    const Corvane::CollectionList fetched = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    if (job->error() != VJob::NoError || fetched.isEmpty()) {
        if (job->error() != VJob::NoError) {
            Q_EMIT error(job->errorString());
        }
        Q_EMIT error(i18nc("@info:shell", "Cannot fetch collection %1 \"%2\"", currentId, path));
        goOn();
        return;
    }

    // The map is keyed by the saved ID, so finding a path means searching its values. The saved
    // attributes are keyed by that old ID too: if a folder was saved as 42 and is now 57, its
    // values are looked up under 42 and applied to 57.
    const auto saved = std::find(m_savedPaths.cbegin(), m_savedPaths.cend(), path);
    const quint64 savedId = saved == m_savedPaths.cend() ? 0 : saved.key();
    if (savedId != quint64(currentId)) {
        Reporter::notice(i18nc("@info:shell", "Collection \"%2\" changed ID from %1 to %3", savedId, path, currentId));
    }

    QMap<QByteArray, QByteArray> wanted;
    bool special = false;
    for (const SavedKey &key : std::as_const(m_savedAttributeKeys)) {
        if (key.first != savedId || key.second == accessRightsType) {
            continue;
        }
        if (key.second == specialCollectionType) {
            special = true;
            continue;
        }
        wanted.insert(key.second, m_savedAttributes.value(key));
    }
    // Done after the loop because the display attribute may be met before the special marker that
    // rules it out.
    if (special) {
        wanted.remove(entityDisplayType);
    }
    if (wanted.isEmpty()) {
        goOn();
        return;
    }

    // The saved list is merged into this copy: missing attributes are added and differing ones
    // replaced, but attributes that exist only in the store are left as they are.
    Corvane::Collection collection = fetched.first();
    int changes = 0;
    for (auto attribute = wanted.cbegin(); attribute != wanted.cend(); ++attribute) {
        const Corvane::Attribute *current = collection.attribute(attribute.key());
        // An absent attribute counts as a change even when its saved value is empty, since having
        // an empty attribute differs from having none.
        if (!current) {
            Reporter::info(i18nc("@info:shell",
                                 "Folder \"%1\" attribute \"%2\" added %3",
                                 collection.displayName(),
                                 QString::fromLatin1(attribute.key()),
                                 messageForm(attribute.value())));
        } else if (current->serialized() != attribute.value()) {
            Reporter::info(i18nc("@info:shell",
                                 "Folder  \"%1\" attribute \"%2\" changed from %3 to %4",
                                 collection.displayName(),
                                 QString::fromLatin1(attribute.key()),
                                 messageForm(current->serialized()),
                                 messageForm(attribute.value())));
        } else {
            continue;
        }
        // This happens in check mode as well, but there the copy is dropped without being sent.
        collection.addAttribute(new SyntheticAttribute(attribute.key(), attribute.value()));
        ++changes;
    }
    if (changes == 0) {
        goOn();
        return;
    }

    // Counts collections, not attributes: a folder with three differing attributes adds one here,
    // while the message below gives the three.
    ++m_changedCollections;
    // This return is what keeps a check from writing; the modify job must stay below it.
    if (m_mode == Check) {
        Reporter::notice(
            i18ncp("@info:shell", "Folder \"%2\" needs update of %1 attribute", "Folder \"%2\" needs update of %1 attributes", changes, collection.displayName()));
        goOn();
        return;
    }
    Reporter::notice(i18ncp("@info:shell", "Folder \"%2\" updating %1 attribute", "Folder \"%2\" updating %1 attributes", changes, collection.displayName()));
    qCDebug(CORVANECLIENT_LOG) << "starting CollectionModifyJob for" << collection.id();
    // One job carries all changes of this collection, and the queue waits for its result, so a
    // restore writes to one collection at a time.
    auto *modifyJob = new Corvane::CollectionModifyJob(collection, this);
    connect(modifyJob, &VJob::result, this, &AttributesCommand::onAttributesModified);
}

void AttributesCommand::onAttributesModified(VJob *job)
{
    // After a failed write the queue is not advanced from here, unlike after an unresolved path or
    // a failed fetch, so later collections are not written.
    if (!jobSucceeded(job)) {
        return;
    }
    goOn();
}

void AttributesCommand::goOn()
{
    // The summary has to come before nextQueued(), while it is still known that the path just
    // handled was the last one.
    if (!hasQueuedArguments()) {
        reportSummary();
    }
    nextQueued();
}

// Prints the outcome only and leaves ending the command to the queue. With two differing folders,
// a check prints that count and the restore command to run, while a restore reports two
// collections as restored.
void AttributesCommand::reportSummary()
{
    if (m_changedCollections == 0) {
        Reporter::success(m_mode == Check ? i18nc("@info:shell", "No collection attributes need to be restored")
                                          : i18nc("@info:shell", "No collection attributes needed to be restored"));
        return;
    }
    if (m_mode == Check) {
        Reporter::notice(i18ncp("@info:shell",
                                "Attributes need to be restored for %1 collection",
                                "Attributes need to be restored for %1 collections",
                                m_changedCollections));
        Reporter::instruction(i18nc("@info:shell",
                                    "Attribute changes are required, execute the command:<nl/><bcode>  %1 %2 --restore</bcode><nl/>to implement the "
                                    "changes.",
                                    QCoreApplication::applicationName(),
                                    name()));
        return;
    }
    Reporter::success(
        i18ncp("@info:shell", "Attributes were restored for %1 collection", "Attributes were restored for %1 collections", m_changedCollections));
}
