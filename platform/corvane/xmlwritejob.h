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
// The whole tree is read from one snapshot of the store: an item moved or a collection
// deleted while the export runs is written as it was when the export began, once. The file
// is replaced as a whole when the job succeeds; when it fails, an existing file is left as
// it was and no partial file remains. Items are written in the batches in which the store
// reads them, so the memory used is bounded by a batch (or the largest payload), not by a
// collection or the tree.
class XmlWriteJob : public Job
{
    Q_OBJECT
public:
    XmlWriteJob(const Collection &collection, const QString &fileName, QObject *parent = nullptr);
    ~XmlWriteJob() override;

protected:
    void doStart() override;

private:
    std::unique_ptr<XmlWriteJobPrivate> d;
};

}
