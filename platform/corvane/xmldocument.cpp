/*
 * Checks an exchange file once and then answers lookups by remote ID: collections and item entries
 * come from memory, payloads from the open file. The content is filled only after the reader has
 * accepted the whole file, so lookups in a rejected one find nothing. Payload reads move the
 * shared file position and can set the error even from const methods, so one document must not be
 * used by two threads at once.
 */
#include "xmldocument.h"

#include "xmlformat_p.h"

#include <vlocalizedstring.h>

#include <QFile>

namespace Corvane {

class XmlDocumentPrivate
{
public:
    explicit XmlDocumentPrivate(const QString &name)
        : fileName(name)
        , file(name)
    {
    }

    // Returns `entry`'s item with its payload read from the file. When the payload is no
    // longer there, returns the item without it and makes the document invalid.
    Item withPayload(const Internal::XmlItem &entry)
    {
        Item item = entry.toItem();
        if (!entry.payload) {
            return item;
        }
        // An empty payload element gives an empty array rather than nothing, so its item still
        // gets a payload.
        const std::optional<QByteArray> payload = Internal::readPayload(&file, *entry.payload);
        if (!payload) {
            lastError = i18n("%1 has changed since it was read: the payload of item '%2' is no longer where it was", fileName, item.remoteId());
            return item;
        }
        item.setPayloadFromData(*payload);
        return item;
    }

    const QString fileName;
    // Open for as long as the document lives, so that payloads are read from the file that
    // was checked, even when another file takes its name.
    QFile file;
    Internal::XmlContent content;
    // Empty means valid. Nothing clears it, so one lost payload leaves the document invalid for
    // good, and a later loss replaces the message.
    QString lastError;
};

XmlDocument::XmlDocument(const QString &fileName, const QString &schemaName)
    : d(std::make_unique<XmlDocumentPrivate>(fileName))
{
    Q_UNUSED(schemaName)
    if (!d->file.open(QIODevice::ReadOnly)) {
        d->lastError = i18n("Cannot open %1: %2", fileName, d->file.errorString());
        return;
    }
    Internal::XmlFormatReader reader(&d->file);
    if (!reader.read()) {
        d->lastError = i18n("%1, line %2, column %3: %4", fileName, reader.errorLine(), reader.errorColumn(), reader.errorString());
        return;
    }
    d->content = reader.content();
}

// Defined here, where XmlDocumentPrivate is complete, as std::unique_ptr needs it to be for
// deleting it.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::isValid() const
{
    return d->lastError.isEmpty();
}

QString XmlDocument::lastError() const
{
    return d->lastError;
}

CollectionList XmlDocument::collections() const
{
    return d->content.collections;
}

Collection XmlDocument::collectionByRemoteId(const QString &remoteId) const
{
    const auto index = d->content.indexByRemoteId.constFind(remoteId);
    if (index == d->content.indexByRemoteId.cend()) {
        return Collection();
    }
    return d->content.collections.at(*index);
}

ItemList XmlDocument::items(const Collection &collection, bool includePayload) const
{
    // A collection the file does not have gives an empty list, the same as one without items.
    const QList<Internal::XmlItem> entries = d->content.items.value(collection.remoteId());
    ItemList items;
    items.reserve(entries.size());
    for (const Internal::XmlItem &entry : entries) {
        // A payload that cannot be read does not end the loop: its item stays in the list without
        // one, so positions still match those of item().
        items.append(includePayload ? d->withPayload(entry) : entry.toItem());
    }
    return items;
}

std::optional<Item> XmlDocument::item(const Collection &collection, qsizetype position) const
{
    const auto entries = d->content.items.constFind(collection.remoteId());
    // With three items, positions 0 to 2 are taken.
    if (entries == d->content.items.cend() || position < 0 || position >= entries->size()) {
        return std::nullopt;
    }
    return d->withPayload(entries->at(position));
}

}
