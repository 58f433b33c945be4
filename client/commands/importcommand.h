#pragma once

#include "abstractcommand.h"

#include <collection.h>

#include <QMap>
#include <QString>

#include <memory>

namespace Corvane {
class XmlDocument;
}

// `import`: rebuilds the collection tree of an exchange file (as `export` writes it) under a
// parent collection and creates the file's items in it. Collections come first, in the
// file's order, each reused when its parent already has a child of that name; then the
// items, collection by collection in the order of the collections' remote IDs. One storage
// job runs at a time.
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
    void onItemCreated(VJob *job);
    void onParentFetched(VJob *job);
    void processNextCollectionFromMap();
    void processNextCollection();
    void processNextItemFromQueue();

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
};
