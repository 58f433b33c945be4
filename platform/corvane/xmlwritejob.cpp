#include "xmlwritejob.h"

#include "collectionjobs.h"
#include "itemjobs.h"
#include "xmlformat_p.h"

#include <vlocalizedstring.h>

#include <QHash>
#include <QSaveFile>
#include <vsavefile.h>

// The job runs as a chain of sub-jobs, each started when the one before has delivered:
//
//   fetch the collection itself -> fetch all its descendants -> open the file ->
//   for each collection, depth first: write it, fetch its items writing each batch as it
//   comes -> commit the file
//
// The file format is described in xmlformat.cpp.
namespace Corvane {

namespace {

// A collection to write, with its depth below the exported collection (which has 0).
struct PendingCollection {
    Collection collection;
    int depth = 0;
};

// Returns `top` and its `descendants` in the order of the file: depth first, so that each
// collection's element can enclose its sub-collections' elements.
QList<PendingCollection> documentOrder(const Collection &top, const CollectionList &descendants)
{
    QHash<Collection::Id, CollectionList> children;
    for (const Collection &collection : descendants) {
        children[collection.parentCollection().id()].append(collection);
    }
    QList<PendingCollection> order;
    QList<PendingCollection> stack{{top, 0}};
    while (!stack.isEmpty()) {
        const PendingCollection next = stack.takeLast();
        order.append(next);
        // Pushed last to first, so that they are taken in the order the store gave them.
        const CollectionList nextChildren = children.value(next.collection.id());
        for (auto child = nextChildren.crbegin(); child != nextChildren.crend(); ++child) {
            stack.append({*child, next.depth + 1});
        }
    }
    return order;
}

// The file being written and the writer on it, discarded together on failure.
struct Output {
    explicit Output(const QString &fileName)
        : file(fileName)
        , writer(&file)
    {
    }

    // Replaces the target only on commit(); until then an existing file stays as it is.
    QSaveFile file;
    // Declared after the file, so that it is destroyed before the device it writes to.
    Internal::XmlFormatWriter writer;
};

}

class XmlWriteJobPrivate
{
public:
    enum class Stage {
        FetchingCollection,
        FetchingDescendants,
        FetchingItems,
    };

    XmlWriteJobPrivate(const Collection &exported, const QString &targetFileName)
        : collection(exported)
        , fileName(targetFileName)
    {
    }

    Collection collection;
    const QString fileName;
    Stage stage = Stage::FetchingCollection;
    // The collections still to write, in document order.
    QList<PendingCollection> pending;
    // The collection whose items are being fetched and written.
    Collection current;
    // Why the items of the current collection could not be written; the fetch still runs to
    // its end, and the job fails then.
    QString itemError;
    // The number of collection elements open in the file.
    int openCollections = 0;
    std::unique_ptr<Output> output;
};

XmlWriteJob::XmlWriteJob(const Collection &collection, const QString &fileName, QObject *parent)
    : Job(parent)
    , d(std::make_unique<XmlWriteJobPrivate>(collection, fileName))
{
}

XmlWriteJob::~XmlWriteJob() = default;

void XmlWriteJob::doStart()
{
    // The caller may hand over no more than an ID; names and the rest come from the store.
    auto fetch = new CollectionFetchJob(d->collection, CollectionFetchJob::Base, this);
    fetch->fetchScope().setListFilter(CollectionFetchScope::NoFilter);
    addSubjob(fetch);
}

void XmlWriteJob::slotResult(VJob *job)
{
    if (job->error() != NoError) {
        d->output.reset();
        Job::slotResult(job);
        return;
    }
    removeSubjob(job);
    switch (d->stage) {
    case XmlWriteJobPrivate::Stage::FetchingCollection:
        onCollectionFetched(static_cast<CollectionFetchJob *>(job)->collections());
        break;
    case XmlWriteJobPrivate::Stage::FetchingDescendants:
        onTreeFetched(static_cast<CollectionFetchJob *>(job)->collections());
        break;
    case XmlWriteJobPrivate::Stage::FetchingItems:
        if (!d->itemError.isEmpty()) {
            abort(d->itemError);
            return;
        }
        writeNextCollection();
        break;
    }
}

void XmlWriteJob::onCollectionFetched(const CollectionList &collections)
{
    d->collection = collections.constFirst();
    d->stage = XmlWriteJobPrivate::Stage::FetchingDescendants;
    // Hidden collections are part of the user's data, so the export leaves none out.
    auto fetch = new CollectionFetchJob(d->collection, CollectionFetchJob::Recursive, this);
    fetch->fetchScope().setListFilter(CollectionFetchScope::NoFilter);
    addSubjob(fetch);
}

void XmlWriteJob::onTreeFetched(const CollectionList &descendants)
{
    d->pending = documentOrder(d->collection, descendants);
    d->output = std::make_unique<Output>(d->fileName);
    if (!d->output->file.open(QIODevice::WriteOnly)) {
        abort(writeError(QString()));
        return;
    }
    d->output->writer.writeStartDocument();
    d->stage = XmlWriteJobPrivate::Stage::FetchingItems;
    writeNextCollection();
}

void XmlWriteJob::writeNextCollection()
{
    if (d->pending.isEmpty()) {
        finishDocument();
        return;
    }
    const PendingCollection next = d->pending.takeFirst();
    Internal::XmlFormatWriter &writer = d->output->writer;
    // Closes the collections that are not ancestors of the next one.
    for (; d->openCollections > next.depth; --d->openCollections) {
        writer.writeEndCollection();
    }
    writer.writeStartCollection(next.collection);
    ++d->openCollections;
    if (writer.hasError()) {
        abort(writeError(i18n("Cannot export the collection '%1' to %2: its name, remote ID, content types or attribute types "
                              "hold characters that XML cannot carry",
                              next.collection.name(),
                              d->fileName)));
        return;
    }
    d->current = next.collection;
    auto fetch = new ItemFetchJob(next.collection, this);
    fetch->fetchScope().fetchFullPayload();
    // Written while the store reads them, so that no collection is held whole.
    fetch->setDeliveryOptions(ItemFetchJob::EmitItemsInBatches);
    connect(fetch, &ItemFetchJob::itemsReceived, this, &XmlWriteJob::writeItems);
    addSubjob(fetch);
}

void XmlWriteJob::writeItems(const ItemList &items)
{
    Internal::XmlFormatWriter &writer = d->output->writer;
    for (const Item &item : items) {
        if (!d->itemError.isEmpty()) {
            return;
        }
        writer.writeItem(item);
        if (writer.hasError()) {
            d->itemError = writeError(i18n("Cannot export item %1 of the collection '%2' to %3: its MIME type, remote ID or flags "
                                           "hold characters that XML cannot carry",
                                           item.id(),
                                           d->current.name(),
                                           d->fileName));
        }
    }
}

void XmlWriteJob::finishDocument()
{
    Internal::XmlFormatWriter &writer = d->output->writer;
    for (; d->openCollections > 0; --d->openCollections) {
        writer.writeEndCollection();
    }
    writer.writeEndDocument();
    if (writer.hasError() || !VSaveFile::commit(d->output->file)) {
        abort(writeError(QString()));
        return;
    }
    d->output.reset();
    emitResult();
}

QString XmlWriteJob::writeError(const QString &textError)
{
    if (!textError.isEmpty() && d->output->writer.hasTextError()) {
        return textError;
    }
    QSaveFile &file = d->output->file;
    if (file.error() == QFileDevice::NoError) {
        // A write that stopped short (at a full disk) leaves no error on the file; the next
        // one fails and tells why. The file is discarded anyway.
        file.write("\n");
        file.flush();
    }
    return i18n("Cannot write %1: %2", d->fileName, file.errorString());
}

void XmlWriteJob::abort(const QString &text)
{
    d->output.reset();
    fail(Unknown, text);
}

}
