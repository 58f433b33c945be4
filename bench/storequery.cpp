/*
 * Reads single numbers out of a store file through Qt's SQLite driver. The ID lookup and the count
 * check both go through queryNumber, which opens a connection, runs one statement and drops the
 * connection again before it returns. A failure comes back as text in place of a number, and
 * checkCounts lists that text among its differences.
 */
#include "storequery.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Bench {

std::optional<qint64> queryNumber(const QString &storeFile, const QString &statement, const QVariantList &values, QString *error)
{
    // The name is fixed, so calls must follow one another: addDatabase replaces a connection whose
    // name is already in use.
    const QString connectionName = QStringLiteral("bench-query");
    std::optional<qint64> number;
    {
        // Declared in an inner block, so that the query and the database handle are destroyed
        // before removeDatabase, which needs the connection to be out of use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(storeFile);
        QSqlQuery query(database);
        if (!database.open() || !query.prepare(statement)) {
            *error = QStringLiteral("%1: %2").arg(storeFile, database.isOpen() ? query.lastError().text() : database.lastError().text());
        } else {
            for (const QVariant &value : values) {
                query.addBindValue(value);
            }
            if (!query.exec()) {
                *error = QStringLiteral("%1: %2").arg(storeFile, query.lastError().text());
            } else if (!query.next()) {
                *error = QStringLiteral("%1: no row for %2").arg(storeFile, statement);
            } else {
                // A NULL or non-numeric value reads as 0 here, not as an error.
                number = query.value(0).toLongLong();
            }
        }
    }
    // Every handle of the connection is gone by now.
    QSqlDatabase::removeDatabase(connectionName);
    return number;
}

std::optional<qint64> topLevelCollectionId(const QString &storeFile, const QString &name, QString *error)
{
    return queryNumber(storeFile, QStringLiteral("SELECT id FROM collections WHERE parent_id = 0 AND name = ?"), {name}, error);
}

QString checkCounts(const QString &storeFile, const QList<ExpectedCount> &expected)
{
    QStringList differences;
    for (const ExpectedCount &check : expected) {
        QString error;
        const std::optional<qint64> count = queryNumber(storeFile, check.statement, {}, &error);
        if (!count) {
            differences.append(error);
        } else if (*count != check.count) {
            differences.append(QStringLiteral("%1 gave %2, not %3").arg(check.statement).arg(*count).arg(check.count));
        }
    }
    return differences.join(QLatin1String("; "));
}

}
