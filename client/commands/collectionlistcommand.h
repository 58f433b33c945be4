#pragma once

#include "abstractcommand.h"

#include <collection.h>
#include <collectionjobs.h>

#include <QMap>

// The base of the commands that work on every collection of the store at once: lists all
// collections below the root in one job and turns the list into paths. Never registered
// as a command of its own.
class CollectionListCommand : public AbstractCommand
{
    Q_OBJECT
public:
    explicit CollectionListCommand(QObject *parent = nullptr);
    ~CollectionListCommand() override;

protected Q_SLOTS:
    // Called once the listing has produced at least one collection.
    virtual void onCollectionsListed() = 0;

private Q_SLOTS:
    void onCollectionsListedInternal(VJob *job);

protected:
    // Starts listing the collections below the root to `depth`; the job starts from the
    // event loop, and its result leads to onCollectionsListed().
    void fetchCollections(Corvane::CollectionFetchJob::Type depth);
    // Fills the path map from the collection list.
    void buildCollectionPaths();

    const Corvane::CollectionList &collections() const;
    // Collection ID to "/"-separated path, the names used as they are.
    const QMap<Corvane::Collection::Id, QString> &collectionPaths() const;

private:
    Corvane::CollectionList m_collections;
    QMap<Corvane::Collection::Id, QString> m_collectionPaths;
};
