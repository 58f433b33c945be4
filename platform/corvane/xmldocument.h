#pragma once

#include "collection.h"
#include "item.h"

#include <QString>

#include <memory>

namespace Corvane {

class XmlDocumentPrivate;

// An exchange file as written by XmlWriteJob, read whole when the document is created.
//
// Collections read from a file are not in a store: they have no IDs and are told apart by
// their remote IDs, which are unique within a file.
class XmlDocument
{
public:
    // Reads `fileName`. The format is checked by the reader itself; `schemaName` is accepted
    // for callers that name a schema and is not used.
    explicit XmlDocument(const QString &fileName, const QString &schemaName = QString());
    ~XmlDocument();

    // Returns true when the file was read completely as an exchange file.
    bool isValid() const;
    // Returns why the document is not valid: the file that could not be opened, or where and
    // how its content is wrong (file, line and column). Empty for a valid document.
    QString lastError() const;

    // Returns all collections of the file, parents before their children, each with its
    // name, remote ID, content MIME types and attributes. A collection's parent carries the
    // parent's remote ID, an empty one for the top-level collections of the file.
    CollectionList collections() const;
    // Returns the collection with `remoteId`, or a default-constructed collection when the
    // file has none.
    Collection collectionByRemoteId(const QString &remoteId) const;
    // Returns the items directly in `collection` (found by its remote ID) with MIME type,
    // flags and remote ID, and with their payloads when `includePayload` is set.
    ItemList items(const Collection &collection, bool includePayload) const;

private:
    Q_DISABLE_COPY(XmlDocument)
    std::unique_ptr<XmlDocumentPrivate> d;
};

}
