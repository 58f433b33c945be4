#include "dumpcommand.h"

#include "collectionpathjob.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "dumpdestination.h"
#include "reporter.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextStream>

#include <algorithm>

namespace {
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("dump"),
                                                         vli18nc("info:shell", "Dump a collection to a directory structure"),
                                                         &makeCommand<DumpCommand>);

const QLatin1String maildirOption("maildir");
const QLatin1String categoriesOption("corvane-categories");
const QLatin1String forceOption("force");

const QLatin1String mailMimeType("message/rfc822");
const QLatin1String contactGroupMimeType("application/x-vnd.zuq.contactgroup");

// File names carry the item's ID with at least this many digits, so that they sort by ID.
constexpr int fileNameDigits = 8;
// The width of the ID column of the lines that name each file.
constexpr int idWidth = 8;

// Returns the suffix of files of `mimeType`, without the dot; empty when it has none. The
// suite's MIME package gives contact groups theirs; where the database lacks the package, the
// files are named as the package names them all the same.
QString suffixFor(const QString &mimeType)
{
    const QString suffix = QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
    if (suffix.isEmpty() && mimeType == contactGroupMimeType) {
        return QStringLiteral("group");
    }
    return suffix;
}

// The longest file name a dump makes of a collection name, in bytes: with the eleven bytes
// that the maildir layout adds, it stays within the 255 bytes that file systems allow.
constexpr qsizetype longestName = 255 - 11;

// Returns `name` with what a file name cannot carry written as "%" and two hex digits: the
// zero character, and "%" itself, so that distinct names stay distinct.
QString escaped(QStringView name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar character : name) {
        if (character == QLatin1Char('%')) {
            escaped += QLatin1String("%25");
        } else if (character.isNull()) {
            escaped += QLatin1String("%00");
        } else {
            escaped += character;
        }
    }
    return escaped;
}

// Returns the file name that stands for the collection name `name` in a dump: a name taken
// into a path as it is could lead out of the destination ("..") or be refused by the file
// system. Names made only of dots have each dot written as "%2E"; the zero character and "%"
// are escaped; a name longer than a file system allows keeps as much of its beginning as
// fits, followed by "%~" and a hash of the whole name. Distinct names give distinct file
// names.
QString safeFileName(const QString &name)
{
    if (!name.isEmpty() && name.count(QLatin1Char('.')) == name.size()) {
        return QStringLiteral("%2E").repeated(name.size());
    }
    const QString whole = escaped(name);
    if (whole.toUtf8().size() <= longestName) {
        return whole;
    }
    const QString mark =
        QLatin1String("%~") + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    QString kept;
    qsizetype keptBytes = 0;
    for (qsizetype index = 0; index < name.size();) {
        // A surrogate pair is one character, never cut in two.
        const qsizetype length = name.at(index).isHighSurrogate() && index + 1 < name.size() ? 2 : 1;
        const QString piece = escaped(QStringView(name).mid(index, length));
        keptBytes += piece.toUtf8().size();
        if (keptBytes + mark.size() > longestName) {
            break;
        }
        kept += piece;
        index += length;
    }
    return kept + mark;
}

bool isCard(const QString &mimeType)
{
    return mimeType == QLatin1String("text/directory") || mimeType == QLatin1String("text/vcard");
}

// Returns the CATEGORIES line `line` with each entry that is the URL of one of `tags` replaced
// by that tag's name; sets `changed` when it replaced one.
QByteArray withTagNames(const QByteArray &line, const Corvane::TagList &tags, bool *changed)
{
    static const QByteArray prefix("CATEGORIES:");
    QList<QByteArray> entries = line.mid(prefix.size()).split(',');
    for (QByteArray &entry : entries) {
        const Corvane::Tag::Id id = Corvane::Tag::fromUrl(QUrl(QString::fromUtf8(entry))).id();
        const auto tag = std::find_if(tags.cbegin(), tags.cend(), [id](const Corvane::Tag &known) {
            return known.id() == id;
        });
        if (tag != tags.cend()) {
            entry = tag->name().toUtf8();
            *changed = true;
        }
    }
    return prefix + entries.join(',');
}

// Returns the card `payload` of item `id` as a dump writes it: without carriage returns; when
// the card has a UID, that UID kept as X-CORVANE-UID beside the item's ID in X-CORVANE-ITEM
// (older lines of both dropped); tag URLs among the categories replaced by the tags' names
// unless `keepCategoryUrls`. Works on the raw bytes: lines are told by their exact, case-
// sensitive prefixes, and a card in any encoding keeps its bytes.
QByteArray dumpedCard(QByteArray payload, Corvane::Item::Id id, const Corvane::TagList &tags, bool keepCategoryUrls)
{
    payload.removeIf([](char byte) {
        return byte == '\r';
    });
    bool changed = false;
    QList<QByteArray> lines;
    for (const QByteArray &line : payload.split('\n')) {
        if (line.startsWith("UID:")) {
            lines.append("X-CORVANE-" + line);
            lines.append("X-CORVANE-ITEM:" + QByteArray::number(id));
            changed = true;
        } else if (line.startsWith("X-CORVANE-UID:") || line.startsWith("X-CORVANE-ITEM:")) {
            continue;
        } else if (line.startsWith("CATEGORIES:") && !keepCategoryUrls) {
            lines.append(withTagNames(line, tags, &changed));
        } else {
            lines.append(line);
        }
    }
    // A card that gains nothing keeps every line, older X-CORVANE lines too.
    return changed ? lines.join('\n') : payload;
}
}

DumpCommand::DumpCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

DumpCommand::~DumpCommand() = default;

QString DumpCommand::name() const
{
    return QStringLiteral("dump");
}

void DumpCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("m"), maildirOption}, i18nc("@info:shell", "Dump email messages in maildir directory structure")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("a"), categoriesOption}, i18nc("@info:shell", "Dump items with Corvane category URLs, otherwise text names")));
    parser.addOption(QCommandLineOption({QStringLiteral("f"), forceOption}, i18nc("@info:shell", "Operate even if destination directory is not empty")));
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("collection"), i18nc("@info:shell", "The collection to dump: an ID, path or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("directory"), i18nc("@info:shell", "The destination directory to dump to"));
}

AbstractCommand::Error DumpCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No collection specified"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "No destination directory specified"))) {
        return BadUsage;
    }
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    maildir = parser.isSet(maildirOption);
    categoryUrls = parser.isSet(categoriesOption);
    if (!makeResolveJob(arguments.at(0))) {
        return BadUsage;
    }

    const QFileInfo directory(arguments.at(1));
    if (!directory.isDir()) {
        Q_EMIT error(i18nc("@info:shell", "Directory '%1' not found or not a directory", arguments.at(1)));
        return BadUsage;
    }
    destination = directory.canonicalFilePath();
    // Hidden entries count: a dump must not mix its files into anything already there.
    if (!parser.isSet(forceOption) && !QDir(destination).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        Q_EMIT error(i18nc("@info:shell", "Directory '%1' is not empty (use '-f' to force operation)", destination));
        return BadUsage;
    }
    return Ok;
}

void DumpCommand::start()
{
    connect(resolveJob, &VJob::result, this, &DumpCommand::onCollectionFetched);
    resolveJob->start();
}

void DumpCommand::onCollectionFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    QStringList itemTypes = resolveJob->collection().contentMimeTypes();
    itemTypes.removeAll(Corvane::Collection::mimeType());
    if (itemTypes.isEmpty()) {
        Reporter::fatal(i18nc("@info:shell", "Collection %1 cannot contain items", resolveJob->displayName()));
        // The shell waits for the end of every command; elsewhere the status stays the 1
        // that the fatal error gave.
        Q_EMIT finished(BadUsage);
        return;
    }

    // The path of the dumped collection, which its files and those below it lie under.
    auto *pathJob = new CollectionPathJob(resolveJob->collection(), this);
    connect(pathJob, &VJob::result, this, &DumpCommand::onBasePathFetched);
    pathJob->start();
}

void DumpCommand::onBasePathFetched(VJob *job)
{
    job->deleteLater();
    if (!jobSucceeded(job)) {
        return;
    }
    baseNames = static_cast<CollectionPathJob *>(job)->path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto *tagJob = new Corvane::TagFetchJob(this);
    connect(tagJob, &VJob::result, this, &DumpCommand::onTagsFetched);
}

void DumpCommand::onTagsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    tags = static_cast<Corvane::TagFetchJob *>(job)->tags();
    // Every item of the subtree, hidden collections too, by ID, from one snapshot of the
    // store: an item moved while the dump runs is written once, where it was when the dump
    // began. Payloads come in batches as the store reads them, so that a dump holds no more
    // than a batch, however large the tree.
    auto *fetchJob = new Corvane::RecursiveItemFetchJob(resolveJob->collection(), QStringList(), this);
    fetchJob->fetchScope().setFetchModificationTime(false);
    fetchJob->fetchScope().fetchAllAttributes(false);
    fetchJob->fetchScope().fetchFullPayload(true);
    fetchJob->setDeliveryOptions(Corvane::ItemFetchJob::EmitItemsInBatches);
    connect(fetchJob, &Corvane::RecursiveItemFetchJob::collectionsReceived, this, &DumpCommand::onTreeReceived);
    connect(fetchJob, &Corvane::RecursiveItemFetchJob::itemsReceived, this, &DumpCommand::onItemsReceived);
    connect(fetchJob, &VJob::result, this, &DumpCommand::onItemsFetched);
}

void DumpCommand::onTreeReceived(const Corvane::CollectionList &tree)
{
    // Parents come before their children.
    for (const Corvane::Collection &collection : tree) {
        namesById.insert(collection.id(),
                         collection.id() == resolveJob->collection().id() ? baseNames
                                                                          : namesById.value(collection.parentCollection().id()) + QStringList{collection.name()});
    }
}

void DumpCommand::onItemsReceived(const Corvane::ItemList &received)
{
    for (const Corvane::Item &item : received) {
        anyItem = true;
        if (!writeItem(item, namesById.value(item.parentCollection().id()))) {
            static_cast<Corvane::RecursiveItemFetchJob *>(sender())->stop();
            return;
        }
    }
}

void DumpCommand::onItemsFetched(VJob *job)
{
    // A file that could not be written ended the command already.
    if (job->error() == VJob::KilledJobError || !jobSucceeded(job)) {
        return;
    }
    if (!anyItem) {
        Reporter::fatal(i18nc("@info:shell", "Collection %1 contains no items", resolveJob->displayName()));
        Q_EMIT finished(Failed);
        return;
    }
    Q_EMIT finished(Ok);
}

bool DumpCommand::writeItem(const Corvane::Item &item, const QStringList &collectionNames)
{
    if (!item.hasPayload()) {
        Reporter::warning(i18nc("@info:shell", "Item '%1' has no payload", item.id()));
        return true;
    }
    const QString directory = directoryFor(item, collectionNames);
    if (!prepareDirectory(directory)) {
        return false;
    }
    QString fileName = directory + QLatin1Char('/') + QStringLiteral("%1").arg(item.id(), fileNameDigits, 10, QLatin1Char('0'));
    const QString suffix = suffixFor(item.mimeType());
    if (!suffix.isEmpty()) {
        fileName += QLatin1Char('.') + suffix;
    }
    Console::out() << QString::number(item.id()).leftJustified(idWidth) << QLatin1String(" -> ") << fileName << '\n';
    if (dryRun) {
        return true;
    }

    const QByteArray bytes = isCard(item.mimeType()) ? dumpedCard(item.payloadData(), item.id(), tags, categoryUrls) : item.payloadData();
    const QString failure = DumpDestination::writeFile(destination, fileName, bytes);
    if (!failure.isEmpty()) {
        Reporter::fatal(i18nc("@info:shell", "Cannot save file '%1': %2", fileName, failure));
        Q_EMIT finished(Failed);
        return false;
    }
    return true;
}

QString DumpCommand::directoryFor(const Corvane::Item &item, const QStringList &collectionNames) const
{
    // Every part of the path is a collection's name, and every part becomes a safe file name,
    // so nothing is written outside the destination.
    QStringList names = collectionNames;
    for (QString &name : names) {
        name = safeFileName(name);
    }
    if (maildir && item.mimeType() == mailMimeType) {
        QString directory = destination + QLatin1Char('/');
        for (const QString &name : std::as_const(names)) {
            directory += QLatin1Char('.') + name + QLatin1String(".directory/");
        }
        return directory + QLatin1String("cur");
    }
    return (QStringList{destination} + names).join(QLatin1Char('/'));
}

bool DumpCommand::prepareDirectory(const QString &directory)
{
    if (DumpDestination::hasDirectory(destination, directory)) {
        return true;
    }
    if (!announcedDirectories.contains(directory)) {
        Console::out() << QLatin1String("mkdir       ") << directory << '\n';
    }
    if (dryRun) {
        announcedDirectories.insert(directory);
        return true;
    }
    const QString failure = DumpDestination::makeDirectory(destination, directory);
    if (!failure.isEmpty()) {
        Reporter::fatal(failure);
        Q_EMIT finished(Failed);
        return false;
    }
    return true;
}
