/*
 * Turns a whole store into text that can be compared line by line, using nothing but SQL.
 * StoreContents::read() first gathers what the checks report as damage, then runs a series of
 * statements over the tables. Each row becomes a short text filed under the key of its entity, and
 * the texts of one key are finally joined into that entity's line. The order of the statements
 * matters, since it sets the order of the parts within a line. A statement that fails is recorded
 * as damage too, so a store read only in part does not pass for a sound one.
 */
#include "storecontents.h"

#include <storetestsupport.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlRecord>

namespace {

// The parts of each entity by key, in the order a statement gives them.
using Parts = QHash<QString, QStringList>;

// Runs `statement` on `store` and adds, for each row, the text that `describe` makes of it
// to the parts of the entity whose key `key` makes of it.
template<typename Key, typename Describe>
void collectParts(const Inspector &store, const QString &statement, Key key, Describe describe, Parts *parts, QStringList *damage)
{
    QSqlQuery query = store.run(statement);
    while (query.next()) {
        (*parts)[key(query)].append(describe(query));
    }
    // next() returns false at the end of the rows, on an error halfway, and for a statement that
    // never ran, so only lastError() tells a complete result from a broken one. Parts gathered
    // before the error stay in `parts`.
    if (query.lastError().isValid()) {
        damage->append(QStringLiteral("%1: %2").arg(statement, query.lastError().text()));
    }
}

QString hex(const QVariant &bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex());
}

// The rows of a check that gives one row per fault, as text.
QStringList faultRows(const Inspector &store, const QString &statement)
{
    QStringList faults;
    QSqlQuery query = store.run(statement);
    while (query.next()) {
        QStringList columns;
        // The column count comes from the result itself, so checks of any width work. A NULL
        // column adds an empty string, which keeps the later columns in their places.
        for (int column = 0; column < query.record().count(); ++column) {
            columns.append(query.value(column).toString());
        }
        faults.append(statement + QLatin1String(": ") + columns.join(QLatin1Char(' ')));
    }
    // An error counts as a fault like any row: without this, a check that could not run would look
    // like one that found nothing.
    if (query.lastError().isValid()) {
        faults.append(statement + QLatin1String(": ") + query.lastError().text());
    }
    return faults;
}

}

QString StoreContents::itemKey(qint64 id)
{
    return QStringLiteral("item %1").arg(id);
}

QString StoreContents::tagKey(qint64 id)
{
    return QStringLiteral("tag %1").arg(id);
}

// A digest keeps the entity's line short and printable whatever the payload's size or bytes, while
// a changed payload still shows up as a different line.
QString StoreContents::payloadDigest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

StoreContents StoreContents::read(const QString &location)
{
    StoreContents contents;
    // Anything without this prefix is taken as a file path. A missing file ends the reading here,
    // with one damage entry and no entities.
    const bool isFile = !location.startsWith(QLatin1String("postgresql://"));
    if (isFile && !QFileInfo(location).isFile()) {
        contents.damage.append(QStringLiteral("no store file at ") + location);
        return contents;
    }
    {
        // The block limits the life of this connection: it is gone before miscountedCollections()
        // is handed the same location below.
        const Inspector store(location);
        // PostgreSQL keeps its pages whole and its foreign keys checked itself.
        if (!store.isPostgreSql()) {
            const QStringList integrity = faultRows(store, QStringLiteral("PRAGMA integrity_check"));
            if (integrity != QStringList{QStringLiteral("PRAGMA integrity_check: ok")}) {
                contents.damage += integrity;
            }
            contents.damage += faultRows(store, QStringLiteral("PRAGMA foreign_key_check"));
        }
        // Only the root, ID 0, may have no parent. This finds a NULL parent; a parent ID that
        // matches no row is left to the foreign key checks.
        contents.damage += faultRows(store, QStringLiteral("SELECT 'collection without a parent', id FROM collections WHERE parent_id IS NULL AND id <> 0"));
        // The LEFT JOIN keeps items without a payload row, and COALESCE counts their payload as 0
        // bytes. So an item of size 0 without a payload passes, while one of size 5 without a
        // payload is reported.
        contents.damage += faultRows(store,
                                     QStringLiteral("SELECT 'item whose size is not its payload''s', i.id, i.size, LENGTH(p.data) FROM items i"
                                                    " LEFT JOIN payloads p ON p.id = i.payload_id WHERE i.size <> COALESCE(LENGTH(p.data), 0)"));
    contents.damage += faultRows(store,
                                 QStringLiteral("SELECT 'payload that no item refers to', p.id FROM payloads p"
                                                " WHERE NOT EXISTS (SELECT 1 FROM items i WHERE i.payload_id = p.id)"));

        // Makes the key function for one kind of entity: "item" and a first column of 40 give
        // "item 40", the same key as itemKey(40). Every statement below must therefore select the
        // entity's ID first. `kind` is captured by value because the inner function outlives the
        // call that made it.
        const auto byFirstColumn = [](const QString &kind) {
            return [kind](const QSqlQuery &query) {
                return QStringLiteral("%1 %2").arg(kind, query.value(0).toString());
            };
        };
        Parts parts;
        collectParts(
            store,
            QStringLiteral("SELECT id, parent_id, name, resource, rights FROM collections"),
            byFirstColumn(QStringLiteral("collection")),
            [](const QSqlQuery &query) {
                // One arg() call with all the values replaces the markers in a single pass, so a
                // collection named "%3" is shown as it is. Chained calls would fill in the marker
                // inside the name.
                return QStringLiteral("parent %1, name '%2', resource %3, rights %4")
                    .arg(query.value(1).toString(), query.value(2).toString(), query.value(3).toString(), query.value(4).toString());
            },
            &parts,
            &contents.damage);
        // Ordered by position, so that two stores holding the same types in a different order give
        // different lines.
        collectParts(
            store,
            QStringLiteral("SELECT collection_id, mime_type FROM collection_mime_types ORDER BY collection_id, position"),
            byFirstColumn(QStringLiteral("collection")),
            [](const QSqlQuery &query) {
                return QStringLiteral("type %1").arg(query.value(1).toString());
            },
            &parts,
            &contents.damage);
        collectParts(
            store,
            QStringLiteral("SELECT collection_id, type, value FROM collection_attributes ORDER BY collection_id, position"),
            byFirstColumn(QStringLiteral("collection")),
            [](const QSqlQuery &query) {
                // In hex, neither the type nor the value can contain the "=" between them or the
                // "; " between parts, whatever bytes they hold.
                return QStringLiteral("attribute %1=%2").arg(hex(query.value(1)), hex(query.value(2)));
            },
            &parts,
            &contents.damage);
        collectParts(
            store,
            QStringLiteral("SELECT id, collection_id, resource, mime_type, size, revision, remote_id FROM items"),
            byFirstColumn(QStringLiteral("item")),
            [&contents](const QSqlQuery &query) {
                // The remote ID goes into this map only and stays out of the line. Items without
                // one share the empty key, where the last row read wins.
                contents.itemKeysByRemoteId.insert(query.value(6).toString(), itemKey(query.value(0).toLongLong()));
                return QStringLiteral("in %1, resource %2, %3, size %4, revision %5")
                    .arg(query.value(1).toString(), query.value(2).toString(), query.value(3).toString(), query.value(4).toString(), query.value(5).toString());
            },
            &parts,
            &contents.damage);
        // The inner join gives no row for an item without a payload, so its line simply has no
        // payload part.
        collectParts(
            store,
            QStringLiteral("SELECT i.id, p.data FROM items i JOIN payloads p ON p.id = i.payload_id"),
            byFirstColumn(QStringLiteral("item")),
            [](const QSqlQuery &query) {
                return QStringLiteral("payload %1").arg(payloadDigest(query.value(1).toByteArray()));
            },
            &parts,
            &contents.damage);
        // Sorted by flag, since the order in which the flags were stored should not make two lines
        // differ.
        collectParts(
            store,
            QStringLiteral("SELECT item_id, flag FROM item_flags ORDER BY item_id, flag"),
            byFirstColumn(QStringLiteral("item")),
            [](const QSqlQuery &query) {
                return QStringLiteral("flag %1").arg(QString::fromUtf8(query.value(1).toByteArray()));
            },
            &parts,
            &contents.damage);
        collectParts(
            store,
            QStringLiteral("SELECT item_id, tag_id FROM item_tags ORDER BY item_id, tag_id"),
            byFirstColumn(QStringLiteral("item")),
            [](const QSqlQuery &query) {
                return QStringLiteral("tag %1").arg(query.value(1).toString());
            },
            &parts,
            &contents.damage);
        collectParts(
            store,
            QStringLiteral("SELECT item_id, address FROM contact_emails ORDER BY item_id, address"),
            byFirstColumn(QStringLiteral("item")),
            [](const QSqlQuery &query) {
                return QStringLiteral("address %1").arg(query.value(1).toString());
            },
            &parts,
            &contents.damage);
        collectParts(
            store,
            QStringLiteral("SELECT id, name FROM tags"),
            byFirstColumn(QStringLiteral("tag")),
            [](const QSqlQuery &query) {
                return QStringLiteral("name %1").arg(query.value(1).toString());
            },
            &parts,
            &contents.damage);

        // The entity's own row comes first among its parts: its statement ran first.
        for (auto entity = parts.cbegin(); entity != parts.cend(); ++entity) {
            // Going from the hash to the map sorts the entities by key as text, so "item 10" comes
            // before "item 2". A row that refers to an item with no row of its own still makes an
            // entity, whose line then starts with a flag, tag or address.
            contents.entities.insert(entity.key(), entity.value().join(QLatin1String("; ")));
        }
    }
    contents.damage += miscountedCollections(location);
    return contents;
}
