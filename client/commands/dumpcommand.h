#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <item.h>
#include <tag.h>

#include <QHash>
#include <QSet>
#include <QString>

// `dump`: writes every item below a collection into a directory tree, one file per item
// holding its payload, in directories that mirror the collections' paths (or a maildir-style
// tree for mail). Contact cards carry the item's identity and readable category names.
class DumpCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit DumpCommand(QObject *parent = nullptr);
    ~DumpCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onCollectionFetched(VJob *job);
    void onTreeFetched(VJob *job);
    void onItemsReceived(const Corvane::ItemList &received);
    void onItemsFetched(VJob *job);
    void onTagsFetched(VJob *job);
    void onParentPathFetched(VJob *job);
    void onPayloadFetched(VJob *job);
    void processNextItem();

protected:
    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // An item still to write, as much of it as a dump needs before it fetches the item.
    struct PendingItem {
        Corvane::Item::Id id;
        Corvane::Collection::Id collection;
    };

    // Lists the items of the next collection still to list, or goes on with the items of all.
    void listNextCollection();
    void onTreeListed();
    // Fetches the payload of the next item, which lies in the collection of `collectionPath`.
    void fetchPayload(const QString &collectionPath);
    // Writes `item` below the directory of `collectionPath` (the path of its collection from
    // the root, without a leading "/"), or only says what it would write in a dry run.
    // Returns false when the command has ended because the item could not be written.
    bool writeItem(const Corvane::Item &item, const QString &collectionPath);
    // Returns the directory that takes the file of `item`, by the layout chosen.
    QString directoryFor(const Corvane::Item &item, const QString &collectionPath) const;
    // Makes sure `directory` exists (or, in a dry run, says once that it would be made).
    // Returns false when the command has ended because it could not be made.
    bool prepareDirectory(const QString &directory);

    bool maildir = false;
    bool categoryUrls = false;
    QString destination;
    // The collections of the subtree whose items are still to be listed.
    Corvane::CollectionList collectionsToList;
    // Sorted by ID once listed, taken from the front as they are written.
    QList<PendingItem> items;
    Corvane::TagList tags;
    // The path of each collection met so far, by ID.
    QHash<Corvane::Collection::Id, QString> collectionPaths;
    // The directories a dry run has said it would make.
    QSet<QString> announcedDirectories;
};
