#pragma once

#include "abstractcommand.h"
#include "collectionpaths.h"

#include <collection.h>
#include <collectionjobs.h>

#include <optional>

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

    const Corvane::CollectionList &collections() const;
    // The IDs of collections(), in increasing order.
    QList<Corvane::Collection::Id> collectionIds() const;
    // The path of a listed collection from the root: "/" and the "/"-separated names, the
    // names used as they are. Made when asked for: the paths of a deep tree together are far
    // larger than the tree.
    QString collectionPath(Corvane::Collection::Id id) const;

private:
    Corvane::CollectionList m_collections;
    std::optional<CollectionPaths> m_paths;
};
