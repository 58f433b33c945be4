#pragma once

#include "collection.h"

#include <QByteArray>
#include <QSet>

namespace Corvane::Internal {

// What was changed on a collection since it was read from the store or made from an ID:
// the part of it that a modification writes.
struct CollectionChanges {
    bool name = false;
    bool remoteId = false;
    bool contentMimeTypes = false;
    bool rights = false;
    // The types of the attributes added or replaced, and of those removed; a type is in at
    // most one of the two, whichever happened last.
    QSet<QByteArray> changedAttributes;
    QSet<QByteArray> removedAttributes;

    static CollectionChanges of(const Collection &collection);
    // Forgets the changes of `collection`, which now is as stored.
    static void clear(Collection &collection);
};

}
