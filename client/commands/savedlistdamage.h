#pragma once

#include "savedlists.h"

#include <QStringList>

// What a command tells a user about a saved list that it cannot use whole.
namespace SavedListDamage {

// Returns the messages that say why the saved list `path` cannot be used: that it is empty,
// or which of its lines cannot be read and why (the first few, then how many more).
QStringList messages(const QString &path, bool empty, const QList<SavedLists::UnreadableLine> &unreadableLines);

template<typename Entries>
QStringList messages(const QString &path, const SavedLists::Contents<Entries> &contents)
{
    return messages(path, contents.empty, contents.unreadableLines);
}

}
