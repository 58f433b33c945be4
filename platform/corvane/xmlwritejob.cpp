#include "xmlwritejob.h"

#include "storage/collectionstore.h"
#include "storage/itemstore.h"
#include "storage/session.h"
#include "xmlformat_p.h"

#include <vlocalizedstring.h>

#include <QHash>
#include <QSaveFile>
#include <vsavefile.h>

// The job reads the collection, its descendants and then, depth first, the items of each
// collection, all in one read transaction, writing as it reads. The file format is described
// in xmlformat.cpp.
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
    XmlWriteJobPrivate(const Collection &exported, const QString &targetFileName)
        : collection(exported)
        , fileName(targetFileName)
    {
    }

    // Writes the document of what `session` reads, replacing the file only when all of it
    // was written; records a failure in the session.
    void write(Internal::Session &session);

private:
    // Returns why writing to `output` failed: `textError` when an entity's text was what XML
    // cannot carry, else the file's error.
    QString writeError(Output &output, const QString &textError) const;

    const Collection collection;
    const QString fileName;
};

void XmlWriteJobPrivate::write(Internal::Session &session)
{
    Internal::CollectionStore collections(session);
    // The caller may hand over no more than an ID; names and the rest come from the store.
    const std::optional<Collection> top = collections.fetch(collection.id());
    if (!top) {
        return;
    }
    // Hidden collections are part of the user's data, so the export leaves none out.
    Internal::ListOptions everything;
    everything.includeHidden = true;
    const CollectionList descendants = collections.descendants(top->id(), everything);
    if (!session.isOk()) {
        return;
    }
    Output output(fileName);
    if (!output.file.open(QIODevice::WriteOnly)) {
        session.fail(Job::Unknown, writeError(output, QString()));
        return;
    }
    Internal::XmlFormatWriter &writer = output.writer;
    writer.writeStartDocument();
    ItemFetchScope scope;
    scope.fetchFullPayload();
    scope.setFetchTags(true);
    Internal::ItemStore items(session);
    int openCollections = 0;
    for (const PendingCollection &next : documentOrder(*top, descendants)) {
        // Closes the collections that are not ancestors of the next one.
        for (; openCollections > next.depth; --openCollections) {
            writer.writeEndCollection();
        }
        writer.writeStartCollection(next.collection);
        ++openCollections;
        if (writer.hasError()) {
            session.fail(Job::Unknown,
                         writeError(output,
                                    i18n("Cannot export the collection '%1' to %2: its name, remote ID, content types or attribute types "
                                         "hold characters that XML cannot carry",
                                         next.collection.name(),
                                         fileName)));
            return;
        }
        // Written while the store reads them, so that no collection is held whole.
        items.fetchCollection(next.collection.id(), scope, [&](const ItemList &batch) {
            for (const Item &item : batch) {
                writer.writeItem(item);
                if (writer.hasError()) {
                    session.fail(Job::Unknown,
                                 writeError(output,
                                            i18n("Cannot export item %1 of the collection '%2' to %3: its MIME type, remote ID or flags "
                                                 "hold characters that XML cannot carry",
                                                 item.id(),
                                                 next.collection.name(),
                                                 fileName)));
                    return;
                }
            }
        });
        if (!session.isOk()) {
            return;
        }
    }
    for (; openCollections > 0; --openCollections) {
        writer.writeEndCollection();
    }
    writer.writeEndDocument();
    if (writer.hasError() || !VSaveFile::commit(output.file)) {
        session.fail(Job::Unknown, writeError(output, QString()));
    }
}

QString XmlWriteJobPrivate::writeError(Output &output, const QString &textError) const
{
    if (!textError.isEmpty() && output.writer.hasTextError()) {
        return textError;
    }
    QSaveFile &file = output.file;
    if (file.error() == QFileDevice::NoError) {
        // A write that stopped short (at a full disk) leaves no error on the file; the next
        // one fails and tells why. The file is discarded anyway.
        file.write("\n");
        file.flush();
    }
    return i18n("Cannot write %1: %2", fileName, file.errorString());
}

XmlWriteJob::XmlWriteJob(const Collection &collection, const QString &fileName, QObject *parent)
    : Job(parent)
    , d(std::make_unique<XmlWriteJobPrivate>(collection, fileName))
{
}

XmlWriteJob::~XmlWriteJob() = default;

void XmlWriteJob::doStart()
{
    finish(Internal::runInTransaction(Internal::Session::Read, [this](Internal::Session &session) {
        d->write(session);
    }));
}

}
