// The XML exchange reader, which `import` hands files from anywhere.

#include "fuzzsupport.h"

#include <xmldocument.h>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each run overwrites the same file, so the document must be built after the write and sees
    // the current input alone.
    const Corvane::XmlDocument document(FuzzSupport::writeTemporaryFile(u"exchange.xml"_s, FuzzSupport::bytes(data, size)));
    if (!document.isValid()) {
        FuzzSupport::require(!document.lastError().isEmpty(), "an invalid exchange file says why");
        return 0;
    }
    // What import asks of a valid document: each collection by its remote ID, then its items
    // one at a time with their payloads.
    const Corvane::CollectionList collections = document.collections();
    for (const Corvane::Collection &collection : collections) {
        // The lookup gets just the ID, so if two collections share one, `found` may be the other
        // of them. That is why only the IDs are compared and the items are taken from `found`.
        const Corvane::Collection found = document.collectionByRemoteId(collection.remoteId());
        FuzzSupport::require(found.remoteId() == collection.remoteId(), "each collection is found by its remote ID");
        const Corvane::ItemList items = document.items(found, false);
        for (qsizetype position = 0; position < items.size(); ++position) {
            const std::optional<Corvane::Item> item = document.item(found, position);
            // Has to come before `item` is dereferenced below: it aborts on an empty optional.
            FuzzSupport::require(item.has_value(), "each listed item can be read");
            FuzzSupport::require(item->remoteId() == items.at(position).remoteId(), "an item read alone is the one listed");
            for (const Corvane::Tag &tag : item->tags()) {
                FuzzSupport::require(tag.id() > 0 && !tag.name().isEmpty(), "each tag of an item has an ID and a name");
            }
        }
        // Positions count from 0: with three items, 0 to 2 give an item and 3 gives none. For an
        // empty collection this asks for position 0.
        FuzzSupport::require(!document.item(found, items.size()), "no item after the last");
    }
    // Asked again after the reads, so that an error they recorded in the document would show.
    FuzzSupport::require(document.isValid(), "the payloads of an unchanged file can all be read");
    return 0;
}
