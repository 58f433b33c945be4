#pragma once

#include "collection.h"
#include "collectionfetchscope.h"
#include "collectionstatistics.h"
#include "job.h"

namespace Corvane {

class CollectionFetchJob : public Job
{
    Q_OBJECT
public:
    enum Type {
        // The collection itself.
        Base,
        // Its direct children.
        FirstLevel,
        // All its descendants, parents before children.
        Recursive,
    };

    CollectionFetchJob(const Collection &collection, Type type = FirstLevel, QObject *parent = nullptr);
    // Fetches each collection of the list itself (type Base).
    CollectionFetchJob(const QList<Collection::Id> &ids, QObject *parent = nullptr);
    ~CollectionFetchJob() override;

    CollectionFetchScope &fetchScope();
    CollectionList collections() const;

protected:
    void doStart() override;

private:
    QList<Collection> m_bases;
    Type m_type;
    CollectionFetchScope m_scope;
    CollectionList m_collections;
};

class CollectionCreateJob : public Job
{
    Q_OBJECT
public:
    // `collection` carries its parent, name and (optionally) content types and attributes.
    explicit CollectionCreateJob(const Collection &collection, QObject *parent = nullptr);
    ~CollectionCreateJob() override;
    // The new collection with its ID, remote ID and resource. The store names its
    // collections: a remote ID set on the given collection is not kept.
    Collection collection() const;

protected:
    void doStart() override;

private:
    Collection m_collection;
};

// Writes what was changed on the collection since it was fetched or made from its ID:
// name, content types, rights, remote ID, and the attributes added, replaced or removed.
// Everything else keeps its stored value; empty content types or an empty remote ID keep
// the stored ones too.
class CollectionModifyJob : public Job
{
    Q_OBJECT
public:
    explicit CollectionModifyJob(const Collection &collection, QObject *parent = nullptr);
    ~CollectionModifyJob() override;
    Collection collection() const;

protected:
    void doStart() override;

private:
    Collection m_collection;
};

// Deletes the collection with its whole subtree and items.
class CollectionDeleteJob : public Job
{
    Q_OBJECT
public:
    explicit CollectionDeleteJob(const Collection &collection, QObject *parent = nullptr);
    ~CollectionDeleteJob() override;

protected:
    void doStart() override;

private:
    Collection m_collection;
};

// Copies the collection with its subtree and items below `destination`.
class CollectionCopyJob : public Job
{
    Q_OBJECT
public:
    CollectionCopyJob(const Collection &source, const Collection &destination, QObject *parent = nullptr);
    ~CollectionCopyJob() override;

protected:
    void doStart() override;

private:
    Collection m_source;
    Collection m_destination;
};

class CollectionMoveJob : public Job
{
    Q_OBJECT
public:
    CollectionMoveJob(const Collection &source, const Collection &destination, QObject *parent = nullptr);
    ~CollectionMoveJob() override;

protected:
    void doStart() override;

private:
    Collection m_source;
    Collection m_destination;
};

class CollectionStatisticsJob : public Job
{
    Q_OBJECT
public:
    explicit CollectionStatisticsJob(const Collection &collection, QObject *parent = nullptr);
    ~CollectionStatisticsJob() override;
    CollectionStatistics statistics() const;

protected:
    void doStart() override;

private:
    Collection m_collection;
    CollectionStatistics m_statistics;
};

}
