/*
 * Prints one block of labelled lines for each queued argument, working through the arguments one
 * at a time. infoForNext() clears the results of the previous argument, then either resolves the
 * argument as a collection or fetches it as an item. A collection goes on to its statistics and an
 * item to its full fetch, and both paths meet in fetchParentPath(), whose result handler prints
 * the block and moves to the next argument. Each step runs from the result signal of the job
 * before it, so state passes between steps in resolveJob and the three optional members, of which
 * m_collection decides what kind of block is printed.
 */
#include "infocommand.h"

#include "collectionpathjob.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "displayformat.h"
#include "entityarguments.h"

#include <collectionjobs.h>
#include <collectionpathresolver.h>
#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QList>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace {
// Nothing reads this constant; initialising it is what registers the command.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("info"), vli18nc("info:shell", "Show full information for a collection or item"), &makeCommand<InfoCommand>);

// The lines of one block, each a label with a colon and a value. The labels are padded (never
// cut) to the widest of the block, so that the values line up in every language.
class FieldBlock
{
public:
    void add(const QString &label, const QString &value)
    {
        m_fields.append({label + QLatin1Char(':'), value});
    }

    void print() const
    {
        // The width counts the colon that add() appended. With "ID:" and "Remote ID:" the widest
        // is 10, so "ID:" gets seven spaces of padding, then the two separating ones, and both
        // values start after 12 characters.
        qsizetype width = 0;
        for (const auto &field : m_fields) {
            width = std::max(width, field.first.size());
        }
        for (const auto &[label, value] : m_fields) {
            Console::out() << label.leftJustified(width) << QLatin1String("  ") << value << '\n';
        }
    }

private:
    // Fields are held back until print(), because the padding of the first line depends on the
    // labels of the later ones.
    QList<std::pair<QString, QString>> m_fields;
};

// Returns the words of the granted rights, in the order of their flags.
QStringList rightWords(Corvane::Collection::Rights rights)
{
    // The order of this table is the order of the words in the output.
    const std::pair<Corvane::Collection::Right, VLocalizedString> words[] = {
        {Corvane::Collection::CanChangeItem, vli18nc("@info:shell", "ChangeItem")},
        {Corvane::Collection::CanCreateItem, vli18nc("@info:shell", "CreateItem")},
        {Corvane::Collection::CanDeleteItem, vli18nc("@info:shell", "DeleteItem")},
        {Corvane::Collection::CanChangeCollection, vli18nc("@info:shell", "ChangeColl")},
        {Corvane::Collection::CanCreateCollection, vli18nc("@info:shell", "CreateColl")},
        {Corvane::Collection::CanDeleteCollection, vli18nc("@info:shell", "DeleteColl")},
        {Corvane::Collection::CanLinkItem, vli18nc("@info:shell", "LinkItem")},
        {Corvane::Collection::CanUnlinkItem, vli18nc("@info:shell", "UnlinkItem")},
    };
    QStringList granted;
    for (const auto &[right, word] : words) {
        if (rights.testFlag(right)) {
            granted.append(word.toString());
        }
    }
    return granted;
}

// Returns `values` joined by one space, or "(none)" when there are none.
QString listOrNone(const QStringList &values)
{
    return values.isEmpty() ? i18nc("@info:shell", "(none)") : values.join(QLatin1Char(' '));
}
}

InfoCommand::InfoCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

InfoCommand::~InfoCommand() = default;

QString InfoCommand::name() const
{
    return QStringLiteral("info");
}

void InfoCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addCollectionItemOptions(parser);
    parser.addPositionalArgument(QStringLiteral("entity"),
                                 i18nc("@info:shell", "Collections or items to display"),
                                 i18nc("@info:shell", "entity..."));
}

AbstractCommand::Error InfoCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // A missing argument is refused before the common options are read; either failure ends the
    // command before anything is queued.
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No collections or items specified")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    queueArguments(arguments);
    return Ok;
}

void InfoCommand::start()
{
    // The slot is named by a string, which the compiler does not check: renaming infoForNext()
    // means changing it here too.
    beginQueue("infoForNext");
}

void InfoCommand::infoForNext()
{
    // The block printed for this argument must describe this argument's entity only.
    m_collection.reset();
    m_item.reset();
    m_statistics.reset();

    // The item option settles the matter at once. Without it, an item URL goes straight to the
    // item fetch, unless the collection option insists on a collection.
    if (wantItem || (!wantCollection && isItemUrl(currentArgument))) {
        fetchItem();
        return;
    }
    // An argument for which no resolve job can be made is passed over, and the queue goes on with
    // the next one.
    if (!makeResolveJob(currentArgument)) {
        nextQueued();
        return;
    }
    connect(resolveJob, &VJob::result, this, &InfoCommand::onBaseFetched);
    resolveJob->start();
}

// Has three outcomes: a retry as an item, a reported error followed by the next argument, or the
// statistics fetch. The retry requires that the collection was unknown, that the collection option
// is not set and that the argument parses as an item, so any other failure is reported as the
// lookup gave it.
void InfoCommand::onBaseFetched(VJob *job)
{
    if (job->error() == Corvane::Job::Unknown && !wantCollection && itemFromArgument(currentArgument, false).isValid()) {
        // No such collection, but the argument can name an item as well: try that. A path
        // or a collection URL cannot, and its own lookup error says best what is missing.
        fetchItem();
        return;
    }
    if (job->error() != VJob::NoError) {
        Q_EMIT error(job->errorString());
    } else if (resolveJob->collection() == Corvane::Collection::root()) {
        Q_EMIT error(i18nc("@info:shell", "No information available for collection root"));
    } else {
        fetchStatistics();
        return;
    }
    nextQueued();
}

void InfoCommand::fetchStatistics()
{
    // resolveJob has to stay alive beyond its own result, because onStatisticsFetched() reads the
    // collection from it again.
    auto *statisticsJob = new Corvane::CollectionStatisticsJob(resolveJob->collection(), this);
    connect(statisticsJob, &VJob::result, this, &InfoCommand::onStatisticsFetched);
}

void InfoCommand::onStatisticsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    // Statistics and collection are set together: printCollection() dereferences both without a
    // check, and it is called whenever m_collection is set.
    m_statistics = static_cast<Corvane::CollectionStatisticsJob *>(job)->statistics();
    m_collection = resolveJob->collection();
    // The path looked up is the parent's, not the collection's own; printCollection() adds the
    // name itself.
    fetchParentPath(m_collection->parentCollection());
}

void InfoCommand::fetchItem()
{
    // Reached from infoForNext() without any check of the syntax, so the argument is parsed here
    // even if onBaseFetched() has already done so.
    const Corvane::Item item = itemFromArgument(currentArgument, false);
    if (!item.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Invalid item/collection syntax '%1'", currentArgument));
        nextQueued();
        return;
    }
    auto *fetchJob = new Corvane::ItemFetchJob(item, this);
    // printItem() works on the item this job returns and fetches nothing more, so whatever it
    // shows has to be requested here. The parent is needed as well, since onItemsFetched() starts
    // the path lookup from it.
    fetchJob->fetchScope().setFetchModificationTime(true);
    fetchJob->fetchScope().setFetchTags(true);
    fetchJob->fetchScope().fetchAllAttributes();
    fetchJob->fetchScope().fetchFullPayload();
    fetchJob->fetchScope().setAncestorRetrieval(Corvane::ItemFetchScope::Parent);
    connect(fetchJob, &VJob::result, this, &InfoCommand::onItemsFetched);
}

void InfoCommand::onItemsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    // A fetch can succeed and still return nothing; that counts as not found, and first() below
    // needs at least one item.
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot find '%1' as a collection or item", currentArgument));
        nextQueued();
        return;
    }
    m_item = items.first();
    fetchParentPath(m_item->parentCollection());
}

void InfoCommand::fetchParentPath(const Corvane::Collection &parent)
{
    auto *pathJob = new CollectionPathJob(parent, this);
    connect(pathJob, &VJob::result, this, &InfoCommand::onParentPathFetched);
    pathJob->start();
}

void InfoCommand::onParentPathFetched(VJob *job)
{
    // The deletion waits for the event loop, so the job can still be read below, and the early
    // return is covered as well.
    job->deleteLater();
    if (!jobSucceeded(job)) {
        return;
    }
    const auto *pathJob = static_cast<CollectionPathJob *>(job);
    // infoForNext() reset both entities, so a set m_collection belongs to the current argument;
    // otherwise it was onItemsFetched() that led here, with m_item set.
    if (m_collection) {
        printCollection(pathJob->displayPath(), pathJob->path());
    } else {
        printItem(pathJob->displayPath());
    }
    // The blank line separates blocks, so it is written only while another argument is waiting and
    // not after the last one.
    if (hasQueuedArguments()) {
        Console::out() << '\n';
    }
    nextQueued();
}

void InfoCommand::printCollection(const QString &parent, const QString &parentPath) const
{
    const Corvane::Collection &collection = *m_collection;
    // The parent path has no leading delimiter and is empty for the root; the collection's
    // own path is always shown absolute, as it would be typed.
    const QString delimiter = Corvane::CollectionPathResolver::pathDelimiter();
    // With "/" as the delimiter, a parent path of "Mail/Work" and the name "Lists" give
    // "Mail/Work/Lists", and the Path line puts the leading "/" before it. Directly under the root
    // the path is just the name, which avoids a doubled delimiter.
    const QString path = parentPath.isEmpty() ? collection.name() : parentPath + delimiter + collection.name();
    const QLocale locale = QLocale::system();

    FieldBlock block;
    // The ID is written in plain digits, whereas the counts below follow the system locale and may
    // contain group separators.
    block.add(i18nc("@info:shell", "ID"), QString::number(collection.id()));
    block.add(i18nc("@info:shell", "URL"), collection.url().toDisplayString());
    block.add(i18nc("@info:shell", "Parent"), parent);
    block.add(i18nc("@info:shell", "Type"), i18nc("@info:shell entity type", "Collection"));
    block.add(i18nc("@info:shell", "Name"), collection.name());
    block.add(i18nc("@info:shell", "Owner"), collection.resource());
    block.add(i18nc("@info:shell", "MIME"), collection.contentMimeTypes().join(QLatin1Char(' ')));
    block.add(i18nc("@info:shell", "Remote ID"), collection.remoteId());
    block.add(i18nc("@info:shell", "Path"), QLatin1Char('"') + delimiter + path + QLatin1Char('"'));
    block.add(i18nc("@info:shell", "Rights"), rightWords(collection.rights()).join(QLatin1Char(' ')));
    block.add(i18nc("@info:shell", "Count"), locale.toString(m_statistics->count()));
    block.add(i18nc("@info:shell", "Unread"), locale.toString(m_statistics->unreadCount()));
    block.add(i18nc("@info:shell", "Size"), DisplayFormat::dataSize(m_statistics->size()));
    block.print();
}

void InfoCommand::printItem(const QString &parent) const
{
    const Corvane::Item &item = *m_item;
    // A flag set has no order of its own; sorted, the line reads the same on every run.
    QList<Corvane::Item::Flag> sortedFlags = item.flags().values();
    std::sort(sortedFlags.begin(), sortedFlags.end());
    QStringList flags;
    for (const Corvane::Item::Flag &flag : std::as_const(sortedFlags)) {
        flags.append(QString::fromUtf8(flag));
    }
    QStringList tags;
    for (const Corvane::Tag &tag : item.tags()) {
        tags.append(tag.url().toDisplayString());
    }

    FieldBlock block;
    block.add(i18nc("@info:shell", "ID"), QString::number(item.id()));
    block.add(i18nc("@info:shell", "URL"), item.url().toDisplayString());
    block.add(i18nc("@info:shell", "Parent"), parent);
    block.add(i18nc("@info:shell", "Type"), i18nc("@info:shell entity type", "Item"));
    block.add(i18nc("@info:shell", "MIME"), item.mimeType());
    block.add(i18nc("@info:shell", "Modified"), DisplayFormat::time(item.modificationTime()));
    block.add(i18nc("@info:shell", "Revision"), QString::number(item.revision()));
    block.add(i18nc("@info:shell", "Remote ID"), item.remoteId());
    block.add(i18nc("@info:shell", "Payload"), item.hasPayload() ? i18nc("@info:shell", "yes") : i18nc("@info:shell", "no"));
    block.add(i18nc("@info:shell", "Flags"), listOrNone(flags));
    block.add(i18nc("@info:shell", "Tags"), listOrNone(tags));
    block.add(i18nc("@info:shell", "Size"), DisplayFormat::dataSize(item.size()));
    block.print();
}
