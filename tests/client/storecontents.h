#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// What a store file holds, read over a connection of its own the way another program would
// see it, without the storage library: for tests that look at a store a client left behind,
// killed or failed, and must not trust the code under test to read it.
struct StoreContents {
    // Each entity by key ("collection 12", "item 40", "tag 3"), as one line with everything a
    // writer sets on it and the parts that belong to it (content types and attributes of a
    // collection; payload digest, flags, tags and indexed addresses of an item), but without
    // remote IDs and modification times, which differ from one run to the next.
    QMap<QString, QString> entities;
    // The key of each item, by its remote ID.
    QHash<QString, QString> itemKeysByRemoteId;
    // Whatever makes the file unsound: a failed integrity or foreign key check, counters that
    // disagree with a recount, an item whose size is not its payload's, a collection cut
    // loose from the tree. Empty for a sound store.
    QStringList damage;

    // Reads the store at `location` (a file, or a database URL, as ClientHarness gives it);
    // a store that cannot be read gives damage saying so.
    static StoreContents read(const QString &location);

    static QString itemKey(qint64 id);
    static QString tagKey(qint64 id);
    // The digest an item's line gives its payload `bytes`.
    static QString payloadDigest(const QByteArray &bytes);
};
