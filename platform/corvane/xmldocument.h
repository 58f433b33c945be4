#pragma once

#include "collection.h"
#include "item.h"

#include <QString>

#include <memory>
#include <optional>

namespace Corvane {

class XmlDocumentPrivate;

// An exchange file as written by XmlWriteJob. The whole file is checked when the document is
// created, but payloads are read from it only when they are asked for, so that a document
// takes memory for the file's collections and items, not for their payloads. The file stays
// open as long as the document.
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

    // Returns true when the file was read completely as an exchange file, and every payload
    // asked for since could be read from it.
    bool isValid() const;
    // Returns why the document is not valid: the file that could not be opened, where and how
    // its content is wrong (file, line and column), or the payload that it no longer holds.
    // Empty for a valid document.
    QString lastError() const;

    // Returns all collections of the file, parents before their children, each with its
    // name, remote ID, content MIME types and attributes. A collection's parent carries the
    // parent's remote ID, an empty one for the top-level collections of the file.
    CollectionList collections() const;
    // Returns the collection with `remoteId`, or a default-constructed collection when the
    // file has none.
    Collection collectionByRemoteId(const QString &remoteId) const;
    // Returns the items directly in `collection` (found by its remote ID) with MIME type,
    // flags, tags and remote ID, and with their payloads, read from the file now, when
    // `includePayload` is set. The tags are as the exporting store had them: their IDs are
    // that store's, and a caller matches them to its own store's tags by name.
    ItemList items(const Collection &collection, bool includePayload) const;
    // Returns the item at `position` of items(collection, ...) with its payload, read from
    // the file now, or nothing when the collection has no item there. A caller that takes
    // one item at a time holds one payload at a time, and no list of items.
    //
    // A payload that the file no longer holds where it was found (the file changed in place
    // since it was read) is left out, and the document is no longer valid.
    std::optional<Item> item(const Collection &collection, qsizetype position) const;

private:
    Q_DISABLE_COPY(XmlDocument)
    std::unique_ptr<XmlDocumentPrivate> d;
};

}
