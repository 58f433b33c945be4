#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <item.h>

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace Corvane {
class XmlDocument;
}

// `import`: rebuilds the collection tree of an exchange file (as `export` writes it) under a
// parent collection and creates the file's items in it, a batch of items a transaction. Collections come first, in the
// file's order, each reused when its parent already has a child of that name; then the
// items, collection by collection in the order of the collections' remote IDs. An item's
// tags are the store's tags of the same names; a tag the store lacks is created, under the ID
// it had where it was exported when the store has not handed that ID out, so that a store
// rebuilt from an export gets its tags back as they were. One storage job runs at a time.
class ImportCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit ImportCommand(QObject *parent = nullptr);
    ~ImportCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionCreated(VJob *job);
    void onChildrenFetched(VJob *job);
    void onItemsCreated(VJob *job);
    void onParentFetched(VJob *job);
    void onStoreTagsFetched(VJob *job);
    void onTagCreated(VJob *job);
    void processNextCollectionFromMap();
    void processNextCollection();
    void processNextItemFromQueue();
    void processNextTagOfItem();
    void createBatch();

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Continues with `slot` from the event loop, so that no chain grows the stack.
    void queue(void (ImportCommand::*slot)());

    Corvane::Collection parentCollection;
    // The collection in the store that takes the items of the file's collection
    // currentFileCollection, and the position there of the next item to create.
    Corvane::Collection currentCollection;
    Corvane::Collection currentFileCollection;
    qsizetype nextItemPosition = 0;
    // The file's collections still to find or create, in the file's order.
    Corvane::CollectionList pendingCollections;
    // The store's collection for each of the file's collections found or created so far, by
    // the file's remote ID.
    QMap<QString, Corvane::Collection> collectionMap;
    std::unique_ptr<Corvane::XmlDocument> document;
    // The item read from the file that waits for its tags to be in the store, with the tags
    // as the file names them.
    Corvane::Item pendingItem;
    // The items read and ready, which the next job creates, and the bytes of their payloads.
    Corvane::ItemList batch;
    qint64 batchBytes = 0;
    // The store's tags by name, fetched when the first item with tags comes, and each tag
    // created since.
    std::optional<QHash<QString, Corvane::Tag>> storeTags;
};
