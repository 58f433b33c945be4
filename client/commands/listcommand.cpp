#include "listcommand.h"

#include "collectionpaths.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "displayformat.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace {
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("list"),
                                                         vli18nc("info:shell", "List sub-collections and/or items in a specified collection"),
                                                         &makeCommand<ListCommand>);

const QLatin1String detailsOption("details");
const QLatin1String collectionsOption("collections");
const QLatin1String itemsOption("items");
const QLatin1String recursiveOption("recursive");

// Minimum column widths of the detailed tables; the last column of each has none.
constexpr int idWidth = 8;
constexpr int mimeTypeWidth = 20;
constexpr int sizeWidth = 10;

struct Cell {
    QString text;
    int width;
};

// Writes one line of a detailed table: two spaces, then each cell left-justified to its
// column's width and followed by two spaces. A longer value is never cut, so that nothing of
// a name is lost; the columns after it shift instead. One text and one write per line, as
// for plain lists.
void writeTableLine(std::initializer_list<Cell> cells)
{
    static constexpr QLatin1StringView separator("  ");
    qsizetype length = separator.size() + 1;
    for (const Cell &cell : cells) {
        length += std::max(cell.text.size(), qsizetype(cell.width)) + separator.size();
    }
    // Filled in place: appending piece by piece took more time than all the rest of a row.
    QString line(length, u' ');
    QChar *out = line.data() + separator.size();
    for (const Cell &cell : cells) {
        out = std::copy(cell.text.cbegin(), cell.text.cend(), out);
        out += std::max(qsizetype(0), cell.width - cell.text.size()) + separator.size();
    }
    *out = u'\n';
    Console::out() << line;
}

// Writes one line of a plain list: two spaces and the value. One write per line: a listing
// may have a million of them.
void writeListLine(const QString &value)
{
    Console::out() << QString(QLatin1String("  ") + value + QLatin1Char('\n'));
}

// Writes one line of a list of IDs, the same as writeListLine() of the ID's number, without
// making a text of it first.
void writeIdLine(qint64 id)
{
    char line[32] = {' ', ' '};
    char *end = std::to_chars(line + 2, line + sizeof line - 1, id).ptr;
    *end++ = '\n';
    Console::out() << QLatin1StringView(line, end - line);
}
}

ListCommand::ListCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

ListCommand::~ListCommand() = default;

QString ListCommand::name() const
{
    return QStringLiteral("list");
}

void ListCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("l"), detailsOption}, i18nc("@info:shell", "List more detailed information")));
    parser.addOption(QCommandLineOption({QStringLiteral("c"), collectionsOption}, i18nc("@info:shell", "List only sub-collections")));
    parser.addOption(QCommandLineOption({QStringLiteral("i"), itemsOption}, i18nc("@info:shell", "List only contained items")));
    parser.addOption(QCommandLineOption({QStringLiteral("R"), recursiveOption}, i18nc("@info:shell", "List sub-collections recursively")));
    parser.addPositionalArgument(QStringLiteral("collection"), i18nc("@info:shell", "The collection to list: an ID, path or Corvane URL"));
}

AbstractCommand::Error ListCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing collection argument"))) {
        return BadUsage;
    }

    listItems = parser.isSet(itemsOption);
    listCollections = parser.isSet(collectionsOption);
    if (!listItems && !listCollections) {
        listItems = true;
        listCollections = true;
    }
    details = parser.isSet(detailsOption);
    recursive = parser.isSet(recursiveOption);

    // Items are listed by default, so a recursive listing has to ask for collections only.
    if (recursive && listItems) {
        Q_EMIT error(i18nc("@info:shell", "Recursive list can only be used for collections"));
        return BadUsage;
    }

    return makeResolveJob(arguments.first()) ? Ok : BadUsage;
}

void ListCommand::start()
{
    connect(resolveJob, &VJob::result, this, &ListCommand::onBaseResolved);
    resolveJob->start();
}

void ListCommand::onBaseResolved(VJob *job)
{
    if (job->error() != VJob::NoError) {
        Q_EMIT error(job->errorString());
        Q_EMIT finished(Failed);
        return;
    }
    if (listCollections) {
        fetchSubcollections();
    } else {
        fetchItems();
    }
}

void ListCommand::fetchSubcollections()
{
    // A recursive listing is one fetch, so its rows come from one state of the tree, and
    // their paths are built from it.
    auto *fetchJob = new Corvane::CollectionFetchJob(resolveJob->collection(),
                                                     recursive ? Corvane::CollectionFetchJob::Recursive : Corvane::CollectionFetchJob::FirstLevel,
                                                     this);
    // A listing shows everything the collection holds, hidden collections too, and of each
    // no more than its ID and name.
    fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    fetchJob->fetchScope().setListDetail(Corvane::CollectionFetchScope::Names);
    connect(fetchJob, &VJob::result, this, &ListCommand::onCollectionsFetched);
}

void ListCommand::onCollectionsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Corvane::CollectionList collections = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    if (collections.isEmpty()) {
        Console::out() << i18nc("@info:shell", "Collection %1 has no sub-collections", resolveJob->displayName()) << '\n';
        if (listItems) {
            fetchItems();
        } else {
            Q_EMIT finished(Ok);
        }
        return;
    }

    std::sort(collections.begin(), collections.end());
    // Paths relative to the listed collection, each made as its row is written: together,
    // the paths of a deep tree are far larger than the tree.
    const CollectionPaths paths(collections);
    if (recursive) {
        Console::out() << i18ncp("@info:shell output section header 1=count, 2=collection",
                                 "Collection %2 has %1 recursive sub-collection:",
                                 "Collection %2 has %1 recursive sub-collections:",
                                 collections.size(),
                                 resolveJob->displayName())
                       << '\n';
    } else {
        Console::out() << i18ncp("@info:shell output section header 1=count, 2=collection",
                                 "Collection %2 has %1 sub-collection:",
                                 "Collection %2 has %1 sub-collections:",
                                 collections.size(),
                                 resolveJob->displayName())
                       << '\n';
    }
    if (details) {
        writeTableLine({{i18nc("@info:shell column header", "ID"), idWidth}, {i18nc("@info:shell column header", "Name"), 0}});
    }
    for (const Corvane::Collection &collection : std::as_const(collections)) {
        writeCollectionRow(collection, recursive ? paths.pathOf(collection.id(), resolveJob->collection().id()) : collection.name());
    }
    if (listItems) {
        fetchItems();
    } else {
        Q_EMIT finished(Ok);
    }
}

void ListCommand::writeCollectionRow(const Corvane::Collection &collection, const QString &nameOrPath) const
{
    if (details) {
        writeTableLine({{QString::number(collection.id()), idWidth}, {nameOrPath, 0}});
    } else {
        writeListLine(nameOrPath);
    }
}

void ListCommand::fetchItems()
{
    QStringList itemTypes = resolveJob->collection().contentMimeTypes();
    itemTypes.removeAll(Corvane::Collection::mimeType());
    if (itemTypes.isEmpty()) {
        Console::out() << i18nc("@info:shell", "Collection %1 cannot contain items", resolveJob->displayName()) << '\n';
        Q_EMIT finished(Ok);
        return;
    }

    // The rows are written as they are read, in ID order, so that no listing is ever held
    // whole.
    auto *fetchJob = new Corvane::ItemFetchJob(resolveJob->collection(), this);
    fetchJob->fetchScope().setFetchModificationTime(details);
    fetchJob->fetchScope().setFetchDetails(details);
    fetchJob->fetchScope().fetchAllAttributes(false);
    fetchJob->fetchScope().fetchFullPayload(false);
    // Neither is shown; leaving them out makes a long listing much cheaper.
    fetchJob->fetchScope().setFetchRemoteIdentification(false);
    fetchJob->fetchScope().setFetchFlags(false);
    fetchJob->setDeliveryOptions(Corvane::ItemFetchJob::EmitItemsInBatches);
    connect(fetchJob, &Corvane::ItemFetchJob::itemCountReceived, this, &ListCommand::onItemCountReceived);
    connect(fetchJob, &Corvane::ItemFetchJob::itemsReceived, this, &ListCommand::onItemsReceived);
    connect(fetchJob, &VJob::result, this, &ListCommand::onItemsFetched);
}

void ListCommand::onItemCountReceived(qint64 count)
{
    if (count == 0) {
        Console::out() << i18nc("@info:shell", "Collection %1 has no items", resolveJob->displayName()) << '\n';
        return;
    }
    Console::out() << i18ncp("@info:shell output section header 1=count, 2=collection",
                             "Collection %2 has %1 item:",
                             "Collection %2 has %1 items:",
                             count,
                             resolveJob->displayName())
                   << '\n';
    if (details) {
        writeTableLine({{i18nc("@info:shell column header", "ID"), idWidth},
                        {i18nc("@info:shell column header", "MIME type"), mimeTypeWidth},
                        {i18nc("@info:shell column header", "Size"), sizeWidth},
                        {i18nc("@info:shell column header", "Modification Time"), 0}});
    }
}

void ListCommand::onItemsReceived(const Corvane::ItemList &items)
{
    for (const Corvane::Item &item : items) {
        if (details) {
            writeTableLine({{QString::number(item.id()), idWidth},
                            {item.mimeType(), mimeTypeWidth},
                            {DisplayFormat::dataSize(item.size()), sizeWidth},
                            {DisplayFormat::time(item.modificationTime()), 0}});
        } else {
            writeIdLine(item.id());
        }
    }
}

void ListCommand::onItemsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Q_EMIT finished(Ok);
}
