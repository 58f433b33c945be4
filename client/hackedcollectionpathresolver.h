#pragma once

#include <collectionpathresolver.h>

// A path resolver that sees every collection: each collection listing it runs is switched
// to no list filter before it starts, so collections that default listings leave out can be
// named by path too.
class HackedCollectionPathResolver : public Corvane::CollectionPathResolver
{
    Q_OBJECT
public:
    HackedCollectionPathResolver(const QString &path, QObject *parent);
    HackedCollectionPathResolver(const Corvane::Collection &collection, QObject *parent);

protected:
    bool addSubjob(VJob *job) override;
};
