#pragma once

#include <QString>

namespace Bench {

// The statements that make the sqlite3 shell print exactly what `list -l` and `list -i` print
// for the collection `collection`, named `name`, that holds `items` items and no
// sub-collections: the same header lines, and each item's line with the same columns,
// sizes and times in the same form. A test compares the outputs byte for byte.
QString listDetailsReference(qint64 collection, const QString &name, qint64 items);
QString listIdsReference(qint64 collection, const QString &name, qint64 items);
// The statements that print what `list -R -c /` prints for a store of `collections`
// collections below the root: the header line, then the path of each in the order of IDs.
QString treeReference(qint64 collections);

}
