#pragma once

#include "mailtext.h"

#include <QString>

namespace Bench {

// What a seeded store holds; the seeding program and the benchmarks agree on it here.
//
//   /Inbox        `mails` mails, mailForBenchmark(0, mailSize) to mailForBenchmark(mails - 1,
//                 mailSize), with IDs in that order; a mail whose number is a multiple of
//                 three is unread, the others carry the \SEEN flag
//   /Archive      empty: where copies and moves go
//   /Folder <n>   `collections` collections in a ten-way tree below the root: collection n
//                 (from 0) lies below collection folderParent(n)
//
// /Inbox and /Archive exist only in a store with mails.
struct StoreShape {
    qint64 mails = 0;
    qint64 collections = 0;
    // The average size of the mails in bytes.
    qint64 mailSize = defaultMailSize;

    static QString inboxName()
    {
        return QStringLiteral("Inbox");
    }
    static QString archiveName()
    {
        return QStringLiteral("Archive");
    }
    static QString folderName(qint64 n)
    {
        return QStringLiteral("Folder %1").arg(n);
    }
    // The number of the collection that collection `n` lies below, or -1 for the root.
    static qint64 folderParent(qint64 n)
    {
        return n < 10 ? -1 : (n - 10) / 10;
    }
    static bool isUnread(qint64 mail)
    {
        return mail % 3 == 0;
    }
};

// Returns the store file in the XDG data folder `dataHome`, where the store library puts it.
inline QString storeFileIn(const QString &dataHome)
{
    return dataHome + QStringLiteral("/corvane/corvane.sqlite");
}

}
