#pragma once

#include "collection.h"
#include "job.h"

#include <QSet>

namespace Corvane {

// Turns a "/"-separated path of collection names into a collection ID, or a collection into
// its path. It walks the tree with collection fetch jobs added through addSubjob(), one per
// level, so a subclass can adjust each fetch before it starts.
class CollectionPathResolver : public Job
{
    Q_OBJECT
public:
    // `path` is absolute ("/a/b"); a leading or trailing delimiter is ignored.
    CollectionPathResolver(const QString &path, QObject *parent = nullptr);
    CollectionPathResolver(const Collection &collection, QObject *parent = nullptr);
    ~CollectionPathResolver() override;

    // The resolved collection ID, -1 if none.
    Collection::Id collection() const;
    // The path without a leading delimiter.
    QString path() const;
    static QString pathDelimiter();

protected:
    void doStart() override;
    void slotResult(VJob *job) override;

private:
    void fetchNext();

    QStringList m_pathParts;
    QString m_path;
    Collection m_current;
    Collection::Id m_collection = -1;
    bool m_toPath = false;
    // The collections passed on the way up to the root, against a damaged tree's cycle.
    QSet<Collection::Id> m_passed;
};

}
