// Runs the store's kind of statement on a PostgreSQL database through one of the two client
// layers the store could use, for bench_postgresql to hold them against each other:
//
//   pgstatements --libpq|--qpsql read URL COLLECTION   reads the items of a collection with
//                                                      their payloads, every value of every row
//   pgstatements --libpq|--qpsql write URL COUNT        writes COUNT payloads of 64 KB into a
//                                                      temporary table, in one transaction
//
// --libpq runs them as the store does (PostgresqlStatement: values and rows in binary, rows
// in batches of a cursor); --qpsql through Qt's driver alone (QSqlQuery: texts, the whole
// result at once). Both print the rows or bytes they handled.

#include <storage/postgresqlstatement.h>
#include <storage/storelocation.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <memory>

namespace {

const QString readStatement = QStringLiteral("SELECT i.id, i.mime_type, i.size, i.remote_id, p.data FROM items i JOIN payloads p ON p.id = i.payload_id"
                                             " WHERE i.collection_id = ? ORDER BY i.id");
const QString tableStatement = QStringLiteral("CREATE TEMPORARY TABLE written (id BIGINT PRIMARY KEY, data BYTEA)");
const QString writeStatement = QStringLiteral("INSERT INTO written (id, data) VALUES (?, ?)");

QSqlDatabase open(const QString &url)
{
    const Corvane::Internal::StoreLocation location = Corvane::Internal::StoreLocation::fromUrl(url);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
    database.setHostName(location.host);
    database.setPort(location.port > 0 ? location.port : -1);
    database.setDatabaseName(location.database);
    database.setUserName(location.user);
    if (!location.schema.isEmpty()) {
        database.setConnectOptions(QStringLiteral("options=-csearch_path=%1").arg(location.schema));
    }
    database.open();
    return database;
}

QByteArray payload(qint64 n)
{
    return QByteArray(64 * 1024, char('a' + n % 26));
}

// The store's way: the bytes and numbers of each value as they come, rows in batches.
qint64 withLibpq(QSqlDatabase &database, bool read, qint64 argument)
{
    QSqlError error;
    QSqlQuery(database).exec(QStringLiteral("BEGIN"));
    qint64 handled = 0;
    if (read) {
        auto statement = Corvane::Internal::PostgresqlStatement::prepare(database, readStatement, &error);
        statement->bind(argument);
        if (!statement->exec()) {
            return -1;
        }
        while (statement->next()) {
            for (int column = 0; column < 5; ++column) {
                handled += statement->value(column).toByteArray().size();
            }
        }
    } else {
        Corvane::Internal::PostgresqlStatement::prepare(database, tableStatement, &error)->exec();
        auto statement = Corvane::Internal::PostgresqlStatement::prepare(database, writeStatement, &error);
        for (qint64 n = 0; n < argument; ++n) {
            statement->bind(n);
            statement->bind(payload(n));
            if (!statement->exec()) {
                return -1;
            }
            handled += 64 * 1024;
        }
    }
    QSqlQuery(database).exec(QStringLiteral("COMMIT"));
    return handled;
}

// Qt's driver alone.
qint64 withQpsql(QSqlDatabase &database, bool read, qint64 argument)
{
    QSqlQuery(database).exec(QStringLiteral("BEGIN"));
    qint64 handled = 0;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (read) {
        query.prepare(readStatement);
        query.addBindValue(argument);
        if (!query.exec()) {
            return -1;
        }
        while (query.next()) {
            for (int column = 0; column < 5; ++column) {
                handled += query.value(column).toByteArray().size();
            }
        }
    } else {
        QSqlQuery(database).exec(tableStatement);
        query.prepare(writeStatement);
        for (qint64 n = 0; n < argument; ++n) {
            query.addBindValue(n);
            query.addBindValue(payload(n));
            if (!query.exec()) {
                return -1;
            }
            handled += 64 * 1024;
        }
    }
    QSqlQuery(database).exec(QStringLiteral("COMMIT"));
    return handled;
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5 || (arguments.at(1) != QLatin1String("--libpq") && arguments.at(1) != QLatin1String("--qpsql"))
        || (arguments.at(2) != QLatin1String("read") && arguments.at(2) != QLatin1String("write"))) {
        QTextStream(stderr) << "usage: pgstatements --libpq|--qpsql read URL COLLECTION | write URL COUNT\n";
        return 1;
    }
    qint64 handled = -1;
    {
        QSqlDatabase database = open(arguments.at(3));
        if (!database.isOpen()) {
            QTextStream(stderr) << "pgstatements: cannot connect: " << database.lastError().text() << '\n';
            return 2;
        }
        const bool read = arguments.at(2) == QLatin1String("read");
        handled = arguments.at(1) == QLatin1String("--libpq") ? withLibpq(database, read, arguments.at(4).toLongLong())
                                                              : withQpsql(database, read, arguments.at(4).toLongLong());
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    if (handled < 0) {
        QTextStream(stderr) << "pgstatements: a statement failed\n";
        return 2;
    }
    QTextStream(stdout) << handled << '\n';
    return 0;
}
