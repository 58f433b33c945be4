#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <item.h>

#include <QString>

namespace Corvane {
class ItemFetchJob;
class Job;
}

// Copies collections or items into a destination collection, one source argument after the
// other. A collection argument brings the collection with its whole subtree; the same
// argument ending in "/" brings only its direct sub-collections (with their subtrees) and
// its items; an argument that names no collection but an item brings that item.
//
// MoveCommand runs the same steps with move jobs; the store itself refuses name clashes and
// moves or copies of a collection into its own subtree.
class CopyCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit CopyCommand(QObject *parent = nullptr);
    ~CopyCommand() override;

    QString name() const override;

public Q_SLOTS:
    void start() override;

private Q_SLOTS:
    void onTargetFetched(VJob *job);
    void onSourceResolved(VJob *job);
    void onRecursiveCopyFinished(VJob *job);
    void onCollectionCopyFinished(VJob *job);
    void onItemCopyFinished(VJob *job);
    void onCollectionsFetched(VJob *job);
    void onItemsReceived(const Corvane::ItemList &items);
    void onItemsFetched(VJob *job);
    void processNextSource();
    void processNextSubcollection(const QString &sourceArg);

protected:
    // For MoveCommand: `moving` selects move jobs and the "Moving" texts.
    CopyCommand(bool moving, QObject *parent);

    void defineOptions(QCommandLineParser &parser) override;
    Error prepare(QCommandLineParser &parser) override;

private:
    // Gives `job` the source argument it works for and has its result reach `slot`.
    void watchSourceJob(VJob *job, const QString &sourceArg, void (CopyCommand::*slot)(VJob *));
    void queueNextSubcollection(const QString &sourceArg);
    // Runs `job`, which fetches the source's items, collecting their IDs.
    void fetchSourceItems(Corvane::ItemFetchJob *job, const QString &sourceArg);
    // Returns a new job, a child of this command, that copies or moves `source` with its
    // subtree into the destination.
    Corvane::Job *transferCollection(const Corvane::Collection &source);
    // Returns a new job, a child of this command, that copies or moves the items `ids` into
    // the destination.
    Corvane::Job *transferItems(const QList<Corvane::Item::Id> &ids);

    const bool m_moving;
    QString m_destinationArgument;
    Corvane::Collection m_destination;
    Corvane::Collection m_currentSourceCollection;
    Corvane::CollectionList m_pendingSubcollections;
    // The items of the source being fetched.
    QList<Corvane::Item::Id> m_sourceItemIds;
};
