#pragma once

// What the targets of the saved lists check alike.

#include "fuzzsupport.h"

#include <savedlists.h>

#include <QByteArray>

namespace FuzzSupport {

// Requires that every line the reader refused is one of the list's lines, named in order, and
// that only a list without a single byte reads as empty.
template<typename Entries>
void requireLinesNamedInOrder(const SavedLists::Contents<Entries> &contents, const QByteArray &bytes)
{
    qint64 previous = 0;
    for (const SavedLists::UnreadableLine &line : contents.unreadableLines) {
        require(line.number > previous && line.number <= bytes.count('\n') + 1, "unreadable lines are named by their numbers, in order");
        previous = line.number;
    }
    require(contents.empty == bytes.isEmpty(), "only a list without bytes is empty");
}

}
