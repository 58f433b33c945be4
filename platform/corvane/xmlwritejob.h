#pragma once

#include "collection.h"
#include "item.h"
#include "job.h"

#include <QString>

#include <memory>

namespace Corvane {

class XmlWriteJobPrivate;

// Exports a collection with all its descendants and their items to an exchange file, which
// XmlDocument reads back.
//
// The file is replaced as a whole when the job succeeds; when it fails, an existing file is
// left as it was and no partial file remains. Items are written in the batches in which the
// store reads them, so the memory used is bounded by a batch (or the largest payload), not by
// a collection or the tree.
class XmlWriteJob : public Job
{
    Q_OBJECT
public:
    XmlWriteJob(const Collection &collection, const QString &fileName, QObject *parent = nullptr);
    ~XmlWriteJob() override;

protected:
    void doStart() override;
    void slotResult(VJob *job) override;

private:
    void onCollectionFetched(const CollectionList &collections);
    void onTreeFetched(const CollectionList &descendants);
    void writeNextCollection();
    void writeItems(const ItemList &items);
    void finishDocument();
    // Returns why writing failed: `textError` when an entity's text was what XML cannot
    // carry, else the file's error.
    QString writeError(const QString &textError);
    // Fails the job with `text`, discarding what was written.
    void abort(const QString &text);

    std::unique_ptr<XmlWriteJobPrivate> d;
};

}
