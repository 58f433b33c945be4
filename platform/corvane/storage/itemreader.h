#pragma once

#include "../collection.h"
#include "../item.h"
#include "../itemfetchscope.h"

#include <QHash>
#include <QSet>
#include <QVariantList>

#include <functional>

namespace Corvane::Internal {

class Session;

// Which items a read takes, as SQL on the item table named `i`: an optional WITH clause,
// the FROM list and the WHERE condition, with the values bound to them in that order.
struct ItemSelection {
    QString with;
    QString from = QStringLiteral("items i");
    QString where;
    QVariantList binds;
    // The collection of every item selected, when that is one collection: the read then
    // need not ask each row.
    Collection::Id collection = -1;
};

// Reads the items a selection takes, in ID order, with what a fetch scope asks for, and
// hands them on in batches as it goes: memory stays flat however many items there are.
//
// Whatever the number of items, it runs one query for the items and one for each kind of
// data the scope adds (flags, tags, payloads), all in ID order, and joins their rows as
// they come. Items of one batch share their parent collection and equal flag sets.
class ItemReader
{
public:
    using Deliver = std::function<void(const ItemList &batch)>;

    // How much of a selection one read takes.
    enum class Extent {
        // Every item, in as many batches as it takes.
        All,
        // The first batch only.
        FirstBatch,
    };

    ItemReader(Session &session, const ItemFetchScope &scope);

    // Reads the items of `selection` and calls `deliver` with each batch; a failure is
    // recorded in the session and ends the read.
    void read(const ItemSelection &selection, const Deliver &deliver, Extent extent = Extent::All);

private:
    Collection ancestry(Collection::Id id);
    QString mimeType(const QByteArray &stored);
    Item::Flags sharedFlags(const QList<QByteArray> &flags);

    Session &m_session;
    const ItemFetchScope m_scope;
    // Parent collections read so far, complete when the scope asks for ancestors.
    QHash<Collection::Id, Collection> m_collections;
    // Equal flag sets are one shared set; the key is the set's sorted flags.
    QHash<QList<QByteArray>, Item::Flags> m_flagSets;
    // Items of one type share the text of their type; the key is its stored bytes.
    QHash<QByteArray, QString> m_mimeTypes;
};

}
