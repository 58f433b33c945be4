/*
 * Builds SQL text that makes the sqlite3 shell print the same listings as the client, so that both
 * can be compared. Fixed lines become SELECTs of a literal, and the rows come from a query that
 * does its formatting inside SQLite. Nothing is executed here: the name and the counts in the
 * header lines are the caller's and must agree with the store.
 */
#include "listreference.h"

namespace Bench {

namespace {

// A line the shell prints as it is.
QString constantLine(const QString &text)
{
    // Doubling each single quote keeps the text inside its SQL literal: O'Brien is sent as
    // 'O''Brien' and printed as O'Brien.
    return QStringLiteral("SELECT '%1';").arg(QString(text).replace(QLatin1Char('\''), QLatin1String("''")));
}

QString itemsHeader(qint64 collection, const QString &name, qint64 items)
{
    // Only a count of exactly 1 takes the singular, so an empty collection prints "0 items".
    return constantLine(QStringLiteral("Collection %1 (\"%2\") has %3 %4:").arg(collection).arg(name).arg(items).arg(items == 1 ? QStringLiteral("item") : QStringLiteral("items")));
}

}

QString listDetailsReference(qint64 collection, const QString &name, qint64 items)
{
    // The size as Qt writes it in the IEC units, with two decimals; the time as the client
    // writes it ("Fri Dec 18 06:10:15 2026 UTC", the day without a leading zero).
    const QString time = QStringLiteral("modified_ms / 1000, 'unixepoch'");
    // The statements print in the order they are joined. A size of 1023 prints as "1023 bytes" and
    // 1536 as "1.50 KiB". Names are cut from the packed strings by position: Friday is weekday 5,
    // so substr starts at 1 + 3 * 5 = 16, and December starts at 34.
    return constantLine(QStringLiteral("Collection %1 (\"%2\") has no sub-collections").arg(collection).arg(name)) + itemsHeader(collection, name, items)
        + constantLine(QStringLiteral("  ID        MIME type             Size        Modification Time  "))
        + QStringLiteral(
              "SELECT printf('  %-8d  %-20s  %-10s  %s %s %d %s UTC  ', id, mime_type,"
              " CASE WHEN size < 1024 THEN size || ' bytes' WHEN size < 1048576 THEN printf('%.2f KiB', size / 1024.0)"
              " WHEN size < 1073741824 THEN printf('%.2f MiB', size / 1048576.0) ELSE printf('%.2f GiB', size / 1073741824.0) END,"
              " substr('SunMonTueWedThuFriSat', 1 + 3 * strftime('%w', %2), 3),"
              " substr('JanFebMarAprMayJunJulAugSepOctNovDec', 1 + 3 * (strftime('%m', %2) - 1), 3),"
              " CAST(strftime('%d', %2) AS INTEGER), strftime('%H:%M:%S %Y', %2))"
              " FROM items WHERE collection_id = %1 ORDER BY id;")
              .arg(collection)
              .arg(time);
}

QString listIdsReference(qint64 collection, const QString &name, qint64 items)
{
    return itemsHeader(collection, name, items) + QStringLiteral("SELECT '  ' || id FROM items WHERE collection_id = %1 ORDER BY id;").arg(collection);
}

QString treeReference(qint64 collections)
{
    // Each step of the recursion appends a child's name to its parent's finished path, so "b"
    // inside "a" gives "a/b". The final ORDER BY is needed because the recursion does not itself
    // deliver the rows by ID.
    return constantLine(QStringLiteral("Collection 0 (root) has %1 recursive sub-collection%2:").arg(collections).arg(collections == 1 ? QString() : QStringLiteral("s")))
        + QStringLiteral(
              "WITH RECURSIVE tree (id, path) AS ("
              " SELECT id, name FROM collections WHERE parent_id = 0"
              " UNION ALL"
              " SELECT c.id, tree.path || '/' || c.name FROM collections c JOIN tree ON c.parent_id = tree.id)"
              " SELECT '  ' || path FROM tree ORDER BY id;");
}

}
