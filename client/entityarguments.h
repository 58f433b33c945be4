#pragma once

#include <collection.h>
#include <item.h>

class QString;

// Returns the collection an argument names by ID ("0" is the root), as "/" or as a storage
// URL; an invalid collection otherwise. Paths also give an invalid collection: only a
// CollectionResolveJob can resolve them.
Corvane::Collection collectionFromArgument(const QString &argument);

// Returns true when the argument is a storage URL of an item: such an argument names an item
// whatever the command's options, since no collection has that form.
bool isItemUrl(const QString &argument);

// Returns the item an argument names by ID or storage URL; an invalid item otherwise, which
// is reported on standard error when `report` is set.
Corvane::Item itemFromArgument(const QString &argument, bool report = true);
