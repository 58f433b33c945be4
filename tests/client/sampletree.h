#pragma once

// A small sample tree for the tests of the commands that change the store, and a snapshot of
// everything the store holds, so that a test can check that a command changed exactly what it
// should and nothing else.

#include "storefixture.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace SampleTree {

// Builds this tree in the store of this test process (each item's payload is its letter):
//
//   /Top            a b
//   /Top/Sub        c
//   /Top/Sub/Deep   g
//   /Top/Side
//   /Other          d e f h
//   /Other/Deep
//   /Empty
//
// Returns the IDs by name: the collections as "Top", "Sub", "Deep", "Side", "Other",
// "OtherDeep" and "Empty", the items by their letters. Item "a" is given the ID of collection
// "Top", as a store from before collections and items shared one ID sequence may have it,
// while item "h" has an ID that no collection has; the tests of the item fallback rely on
// both, so both are checked here.
inline QHash<QString, qint64> build()
{
    QHash<QString, qint64> ids;
    const auto collection = [&ids](const QString &key, const QString &name, const QString &parent) {
        const Corvane::Collection parentCollection = parent.isEmpty() ? Corvane::Collection::root() : Corvane::Collection(ids.value(parent));
        ids.insert(key, StoreFixture::createCollection(name, parentCollection).id());
    };
    collection(QStringLiteral("Top"), QStringLiteral("Top"), QString());
    collection(QStringLiteral("Sub"), QStringLiteral("Sub"), QStringLiteral("Top"));
    collection(QStringLiteral("Deep"), QStringLiteral("Deep"), QStringLiteral("Sub"));
    collection(QStringLiteral("Side"), QStringLiteral("Side"), QStringLiteral("Top"));
    collection(QStringLiteral("Other"), QStringLiteral("Other"), QString());
    collection(QStringLiteral("OtherDeep"), QStringLiteral("Deep"), QStringLiteral("Other"));
    collection(QStringLiteral("Empty"), QStringLiteral("Empty"), QString());

    const QList<std::pair<const char *, const char *>> items{
        {"a", "Top"}, {"b", "Top"}, {"c", "Sub"}, {"g", "Deep"}, {"d", "Other"}, {"e", "Other"}, {"f", "Other"}, {"h", "Other"}};
    for (const auto &[letter, parent] : items) {
        const Corvane::Item item = StoreFixture::createItem(Corvane::Collection(ids.value(QLatin1String(parent))),
                                                            QStringLiteral("text/plain"),
                                                            QByteArray(letter));
        ids.insert(QLatin1String(letter), item.id());
    }
    ids.insert(QStringLiteral("a"), StoreFixture::giveItemTheIdOf(Corvane::Item(ids.value(QStringLiteral("a"))), ids.value(QStringLiteral("Top"))).id());

    const qint64 highestCollection = std::max({ids.value(QStringLiteral("Top")),
                                               ids.value(QStringLiteral("Sub")),
                                               ids.value(QStringLiteral("Deep")),
                                               ids.value(QStringLiteral("Side")),
                                               ids.value(QStringLiteral("Other")),
                                               ids.value(QStringLiteral("OtherDeep")),
                                               ids.value(QStringLiteral("Empty"))});
    if (ids.value(QStringLiteral("a")) != ids.value(QStringLiteral("Top")) || ids.value(QStringLiteral("h")) <= highestCollection) {
        QTest::qFail("the sample tree needs item a to share its ID with collection Top and item h to have an ID of its own", __FILE__, __LINE__);
    }
    return ids;
}

// Replaces each "{name}" in `text` with the ID of that name.
inline QString expand(QString text, const QHash<QString, qint64> &ids)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    QRegularExpressionMatch match;
    while ((match = placeholder.match(text)).hasMatch()) {
        if (!ids.contains(match.captured(1))) {
            QTest::qFail(qPrintable(QLatin1String("no ID for the placeholder ") + match.captured(0)), __FILE__, __LINE__);
            return text;
        }
        text.replace(match.capturedStart(), match.capturedLength(), QString::number(ids.value(match.captured(1))));
    }
    return text;
}

inline QStringList expand(const QStringList &texts, const QHash<QString, qint64> &ids)
{
    QStringList expanded;
    for (const QString &text : texts) {
        expanded.append(expand(text, ids));
    }
    return expanded;
}

}

// Everything the store holds below the root, by ID: each collection as its path with a
// trailing "/" ("/Top/Sub/"), each item as its collection's path followed by its payload
// ("/Top/Sub/c").
struct StoreSnapshot {
    QMap<qint64, QString> collections;
    QMap<qint64, QString> items;

    static StoreSnapshot take()
    {
        StoreSnapshot snapshot;
        snapshot.addSubtree(Corvane::Collection::root(), QStringLiteral("/"));
        return snapshot;
    }

    // Returns "<id> <line>" for every collection, then for every item, for comparisons that
    // show where two snapshots differ.
    QStringList lines() const
    {
        QStringList lines;
        for (const auto *entries : {&collections, &items}) {
            for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
                lines.append(QString::number(entry.key()) + QLatin1Char(' ') + entry.value());
            }
        }
        return lines;
    }

    // Whether `entry` names `line`: a collection entry ("/Top/Sub/") names the collection and
    // everything below it, an item entry ("/Top/a") that item only.
    static bool names(const QString &entry, const QString &line)
    {
        return entry.endsWith(QLatin1Char('/')) ? line.startsWith(entry) : line == entry;
    }

    // Returns this snapshot without the entries that `removed` names.
    StoreSnapshot without(const QStringList &removed) const
    {
        const auto keep = [&removed](const QMap<qint64, QString> &entries) {
            QMap<qint64, QString> kept;
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
                if (std::none_of(removed.cbegin(), removed.cend(), [&entry](const QString &name) {
                        return names(name, entry.value());
                    })) {
                    kept.insert(entry.key(), entry.value());
                }
            }
            return kept;
        };
        return StoreSnapshot{keep(collections), keep(items)};
    }

    // Returns this snapshot with every entry that a key of `relocations` names moved to the
    // place its value gives ("/Top/Sub/" -> "/Other/Sub/" also moves "/Top/Sub/c" to
    // "/Other/Sub/c"), keeping the IDs.
    StoreSnapshot relocated(const QMap<QString, QString> &relocations) const
    {
        const auto move = [&relocations](const QMap<qint64, QString> &entries) {
            QMap<qint64, QString> moved;
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
                moved.insert(entry.key(), relocatedLine(relocations, entry.value()));
            }
            return moved;
        };
        return StoreSnapshot{move(collections), move(items)};
    }

    // Returns, sorted, the lines that copies of the entries named by the keys of `relocations`
    // would have at the places their values give.
    QStringList copiedLines(const QMap<QString, QString> &relocations) const
    {
        QStringList copies;
        for (const auto *entries : {&collections, &items}) {
            for (const QString &line : *entries) {
                const QString target = relocatedLine(relocations, line);
                if (target != line) {
                    copies.append(target);
                }
            }
        }
        copies.sort();
        return copies;
    }

    // Returns, sorted, the lines of the entries whose IDs `earlier` does not have.
    QStringList newLinesSince(const StoreSnapshot &earlier) const
    {
        QStringList added;
        for (const auto &[entries, earlierEntries] : {std::pair{&collections, &earlier.collections}, std::pair{&items, &earlier.items}}) {
            for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
                if (!earlierEntries->contains(entry.key())) {
                    added.append(entry.value());
                }
            }
        }
        added.sort();
        return added;
    }

    // Returns this snapshot with only the entries whose IDs `other` has too.
    StoreSnapshot restrictedTo(const StoreSnapshot &other) const
    {
        const auto restrict = [](const QMap<qint64, QString> &entries, const QMap<qint64, QString> &kept) {
            QMap<qint64, QString> restricted;
            for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
                if (kept.contains(entry.key())) {
                    restricted.insert(entry.key(), entry.value());
                }
            }
            return restricted;
        };
        return StoreSnapshot{restrict(collections, other.collections), restrict(items, other.items)};
    }

private:
    static QString relocatedLine(const QMap<QString, QString> &relocations, const QString &line)
    {
        for (auto relocation = relocations.cbegin(); relocation != relocations.cend(); ++relocation) {
            if (names(relocation.key(), line)) {
                return relocation.value() + line.mid(relocation.key().size());
            }
        }
        return line;
    }

    void addSubtree(const Corvane::Collection &collection, const QString &path)
    {
        for (const Corvane::Item &item : StoreFixture::itemsIn(collection)) {
            items.insert(item.id(), path + QString::fromUtf8(item.payloadData()));
        }
        for (const Corvane::Collection &child : StoreFixture::subCollections(collection)) {
            const QString childPath = path + child.name() + QLatin1Char('/');
            collections.insert(child.id(), childPath);
            addSubtree(child, childPath);
        }
    }
};
