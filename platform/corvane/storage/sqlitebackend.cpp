#include "sqlitebackend.h"


#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <vlocalizedstring.h>

namespace Corvane::Internal {

namespace {

// Long enough to outlast any single write job of another process, short enough that a
// process stuck in a transaction is reported instead of hanging its peers for good.
constexpr int busyTimeoutMs = 10000;

bool execute(QSqlDatabase &database, const QString &statement, QString *errorText)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        *errorText = query.lastError().text();
        return false;
    }
    return true;
}

}

SqliteBackend::SqliteBackend(const QString &fileName)
    : m_fileName(fileName)
{
}

QSqlDatabase SqliteBackend::open(const QString &connectionName, QString *errorText)
{
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        *errorText = i18n("Cannot create the folder '%1'", folder);
        return QSqlDatabase();
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(m_fileName);
    if (!database.open()) {
        *errorText = database.lastError().text();
        return QSqlDatabase();
    }
    // The busy timeout comes first: switching the journal mode needs a lock that another
    // process may hold just now. WAL lets readers go on while one process writes; foreign
    // keys carry deletions down the tree (collections, their items, flags and links).
    const QString pragmas[] = {
        QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs),
        QStringLiteral("PRAGMA journal_mode = WAL"),
        QStringLiteral("PRAGMA foreign_keys = ON"),
    };
    for (const QString &pragma : pragmas) {
        if (!execute(database, pragma, errorText)) {
            database.close();
            return QSqlDatabase();
        }
    }
    return database;
}

QString SqliteBackend::location() const
{
    return m_fileName;
}

QString SqliteBackend::columnType(ColumnType type) const
{
    switch (type) {
    case ColumnType::BigInteger:
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Text:
        return QStringLiteral("TEXT");
    case ColumnType::Bytes:
        return QStringLiteral("BLOB");
    }
    return QString();
}

QString SqliteBackend::beginWriteStatement() const
{
    // A deferred transaction would take the write lock only at its first write, and a
    // process that already read then finds itself unable to upgrade without failing.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteBackend::beginReadStatement() const
{
    return QStringLiteral("BEGIN");
}

bool SqliteBackend::createSequence(QSqlDatabase &database, const QString &name, qint64 first, QString *errorText)
{
    // SQLite has no sequences; one table holds the next value of each, and the write
    // transaction's lock makes taking a value atomic.
    if (!execute(database,
                 QStringLiteral("CREATE TABLE IF NOT EXISTS sequences (name TEXT PRIMARY KEY, next_value INTEGER NOT NULL)"),
                 errorText)) {
        return false;
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO sequences (name, next_value) VALUES (?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(first);
    if (!insert.exec()) {
        *errorText = insert.lastError().text();
        return false;
    }
    return true;
}

std::optional<qint64> SqliteBackend::nextSequenceValue(QSqlDatabase &database, const QString &name, QString *errorText)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE sequences SET next_value = next_value + 1 WHERE name = ? RETURNING next_value - 1"));
    query.addBindValue(name);
    if (!query.exec()) {
        *errorText = query.lastError().text();
        return std::nullopt;
    }
    if (!query.next()) {
        *errorText = i18n("The store has no sequence '%1'", name);
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

}
