#include "xmldocument.h"

#include "xmlformat_p.h"

#include <vlocalizedstring.h>

#include <QFile>

namespace Corvane {

class XmlDocumentPrivate
{
public:
    Internal::XmlContent content;
    QString lastError;
};

XmlDocument::XmlDocument(const QString &fileName, const QString &schemaName)
    : d(std::make_unique<XmlDocumentPrivate>())
{
    Q_UNUSED(schemaName)
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d->lastError = i18n("Cannot open %1: %2", fileName, file.errorString());
        return;
    }
    Internal::XmlFormatReader reader(&file);
    if (!reader.read()) {
        d->lastError = i18n("%1, line %2, column %3: %4", fileName, reader.errorLine(), reader.errorColumn(), reader.errorString());
        return;
    }
    d->content = reader.content();
}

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
    const ItemList items = d->content.items.value(collection.remoteId());
    if (includePayload) {
        return items;
    }
    ItemList withoutPayloads;
    withoutPayloads.reserve(items.size());
    for (const Item &item : items) {
        withoutPayloads.append(Internal::itemWithoutPayload(item));
    }
    return withoutPayloads;
}

}
