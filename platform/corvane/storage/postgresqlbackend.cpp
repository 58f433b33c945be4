#include "postgresqlbackend.h"

#include "postgresqlstatement.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <vlocalizedstring.h>

#include <libpq-fe.h>

namespace Corvane::Internal {

namespace {

// The oldest server the store's SQL runs on (gen_random_uuid() came with version 13).
constexpr int oldestServerVersion = 130000;

// How long a server that does not answer may take before the connection is given up.
constexpr int connectTimeoutSeconds = 5;

bool execute(QSqlDatabase &database, const QString &statement, QString *errorText)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        *errorText = query.lastError().databaseText();
        return false;
    }
    return true;
}

// The first line of a message of the client library, which goes on with hints on lines of
// their own, without the severity it passes on from the server ("FATAL:  ").
QString firstLine(const QString &message)
{
    QString line = message.trimmed().section(u'\n', 0, 0);
    static const QRegularExpression severity(QStringLiteral("\\b(FATAL|ERROR|PANIC):  "));
    return line.remove(severity);
}

}

PostgresqlBackend::PostgresqlBackend(const StoreLocation &location, std::chrono::milliseconds busyTimeout)
    : m_location(location)
    , m_busyTimeout(busyTimeout)
{
}

qint64 PostgresqlBackend::writeLockKey(const QString &schema)
{
    // FNV-1a of the schema's name after "corvane/": the same in every process and program.
    quint64 hash = 0xcbf29ce484222325;
    for (const char byte : QByteArray("corvane/" + schema.toUtf8())) {
        hash = (hash ^ uchar(byte)) * 0x100000001b3;
    }
    return qint64(hash);
}

QSqlDatabase PostgresqlBackend::open(const QString &connectionName, QString *errorText)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!database.isValid()) {
        *errorText = i18n("Qt's PostgreSQL driver (QPSQL) is not installed");
        return QSqlDatabase();
    }
    database.setHostName(m_location.host);
    if (m_location.port > 0) {
        database.setPort(m_location.port);
    }
    database.setDatabaseName(m_location.database);
    database.setUserName(m_location.user);
    // No password: the client library reads it from the user's password file or PGPASSWORD.
    // The connection's settings go with it, to spare a round trip each. Commits wait for the
    // server's log to reach its disk, as the server does unless told otherwise: a commit that
    // did not would be lost when the server stops at once, taking with it a change the
    // client had reported. Notices (a table that exists already, say) are the server's talk.
    QString settings = QStringLiteral("-c client_min_messages=warning -c synchronous_commit=on -c standard_conforming_strings=on -c lock_timeout=%1")
                           .arg(m_busyTimeout.count());
    if (!m_location.schema.isEmpty()) {
        // A plain name (StoreLocation checks it), so that nothing can break out of the option.
        settings += QStringLiteral(" -c search_path=%1").arg(m_location.schema);
    }
    database.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=corvane;options='%2'").arg(connectTimeoutSeconds).arg(settings));
    if (!database.open()) {
        const QSqlError error = database.lastError();
        *errorText = firstLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
        database.close();
        return QSqlDatabase();
    }
    PGconn *connection = PostgresqlStatement::connectionOf(database);
    if (!connection || PQserverVersion(connection) < oldestServerVersion) {
        *errorText = i18n("the server runs PostgreSQL %1, and the store needs version 13 or later", connection ? PQserverVersion(connection) / 10000 : 0);
        database.close();
        return QSqlDatabase();
    }
    // Notices (a table that exists already, say) are the server's talk, not the user's.
    PQsetNoticeProcessor(
        connection,
        [](void *, const char *) {
        },
        nullptr);
    return database;
}

bool PostgresqlBackend::prepareForSharing(QSqlDatabase &database, QString *errorText)
{
    // A store of its own schema makes the schema when it is first used. Looked for first:
    // making one asks for a right on the database that using one does not.
    if (m_location.schema.isEmpty() || !tables(database).isEmpty()) {
        return true;
    }
    QSqlQuery existing(database);
    if (existing.exec(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = '%1'").arg(m_location.schema)) && existing.next()) {
        return true;
    }
    QString reason;
    // A plain name (StoreLocation checks it).
    if (!execute(database, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(m_location.schema), &reason)) {
        *errorText = i18n("Cannot open the store '%1': %2", location(), reason);
        return false;
    }
    return true;
}

QString PostgresqlBackend::location() const
{
    return m_location.description();
}

QStringList PostgresqlBackend::tables(QSqlDatabase &database) const
{
    // The driver's list has every schema's tables; the store is the current schema's.
    QSqlQuery query(database);
    QStringList names;
    if (query.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"))) {
        while (query.next()) {
            names.append(query.value(0).toString());
        }
    }
    return names;
}

void PostgresqlBackend::setProgressCallback(QSqlDatabase &, std::function<void()>)
{
    // The client library cannot call back while the server works; callers look between
    // statements.
}

bool PostgresqlBackend::syncCommitted(QSqlDatabase &, QString *)
{
    // Every commit has waited for the server's disk already.
    return true;
}

std::unique_ptr<SqlStatement> PostgresqlBackend::prepare(QSqlDatabase &database, const QString &text, QSqlError *error)
{
    return PostgresqlStatement::prepare(database, text, error);
}

QString PostgresqlBackend::explainFailure(const QSqlError &error) const
{
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03")) {
        return i18n("The store '%1' is busy: another program has been writing to it for more than a minute", location());
    }
    // Connection exceptions, and a server shutting down or starting up.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02") || state == QLatin1String("57P03")) {
        return i18n("The connection to the store '%1' was lost: %2; nothing of the unfinished change was kept", location(), firstLine(error.databaseText()));
    }
    if (state == QLatin1String("53100")) {
        return i18n("The store '%1' cannot be written: the server's disk is full", location());
    }
    if (state == QLatin1String("53300")) {
        return i18n("The server of the store '%1' takes no more connections", location());
    }
    if (state == QLatin1String("23505")) {
        // The store checks each of these before it writes; the server's own rule stands
        // behind the check.
        const QString constraint = error.driverText();
        if (constraint == QLatin1String("collections_parent_name")) {
            return i18n("The parent collection has a collection of that name already");
        }
        if (constraint == QLatin1String("collections_resource_remote_id")) {
            return i18n("Another collection of the resource has that remote ID already");
        }
        if (constraint == QLatin1String("items_resource_remote_id")) {
            return i18n("Another item of the resource has that remote ID already");
        }
        if (constraint == QLatin1String("collection_attributes_collection_type")) {
            return i18n("The collection has an attribute of that type already");
        }
        return i18n("The store refused a value that must be unique (%1)", constraint);
    }
    return QString();
}

QString PostgresqlBackend::columnType(ColumnType type) const
{
    switch (type) {
    case ColumnType::BigInteger:
        return QStringLiteral("BIGINT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Text:
        // Compared and sorted by code point, as SQLite does, whatever the server's locale.
        return QStringLiteral("TEXT COLLATE \"C\"");
    case ColumnType::Bytes:
        return QStringLiteral("BYTEA");
    }
    return QString();
}

QStringList PostgresqlBackend::beginWriteStatements() const
{
    return {QStringLiteral("BEGIN"), QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(writeLockKey(m_location.schema))};
}

QStringList PostgresqlBackend::beginReadStatements() const
{
    // One snapshot for the whole job, as a read transaction of SQLite has.
    return {QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")};
}

bool PostgresqlBackend::createSequence(QSqlDatabase &database, const QString &name, qint64 first, QString *errorText)
{
    // A table of next values, as in the embedded store, rather than the server's sequences:
    // values taken there are given back when a transaction fails, and a block of them taken
    // at once is consecutive, as copies need. The write lock keeps taking them atomic.
    if (!execute(database,
                 QStringLiteral("CREATE TABLE IF NOT EXISTS sequences (name %1 PRIMARY KEY, next_value BIGINT NOT NULL)").arg(columnType(ColumnType::Text)),
                 errorText)) {
        return false;
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO sequences (name, next_value) VALUES (?, ?)"));
    insert.addBindValue(name);
    insert.addBindValue(first);
    if (!insert.exec()) {
        *errorText = insert.lastError().databaseText();
        return false;
    }
    return true;
}

bool PostgresqlBackend::dropSequence(QSqlDatabase &database, const QString &name, QString *errorText)
{
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM sequences WHERE name = ?"));
    remove.addBindValue(name);
    if (!remove.exec()) {
        *errorText = remove.lastError().databaseText();
        return false;
    }
    return true;
}

QString PostgresqlBackend::bytesLiteral(const QByteArray &bytes) const
{
    return QStringLiteral("'\\x%1'::BYTEA").arg(QString::fromLatin1(bytes.toHex()));
}

QString PostgresqlBackend::textAsBytes(const QString &expression) const
{
    return QStringLiteral("convert_to(%1, 'UTF8')").arg(expression);
}

QString PostgresqlBackend::idListQuery() const
{
    return QStringLiteral("SELECT t.number - 1 AS position, t.id FROM unnest(CAST(? AS BIGINT[])) WITH ORDINALITY AS t(id, number)");
}

QVariant PostgresqlBackend::idListValue(const QList<qint64> &ids) const
{
    // An array constant, which the cast takes apart.
    QByteArray array;
    array.reserve(ids.size() * 8 + 2);
    array += '{';
    for (qsizetype n = 0; n < ids.size(); ++n) {
        if (n > 0) {
            array += ',';
        }
        array += QByteArray::number(ids.at(n));
    }
    array += '}';
    return QString::fromLatin1(array);
}

QString PostgresqlBackend::newRemoteIdExpression() const
{
    return QStringLiteral("CAST(gen_random_uuid() AS TEXT)");
}

QString PostgresqlBackend::triggerStatement(const QString &name, const QString &event, const QString &condition, const QString &body) const
{
    // A trigger runs a function of its own; one block makes both, so that the trigger is one
    // statement as it is in SQLite.
    const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condition);
    return QStringLiteral("DO $corvane$ BEGIN"
                          " CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %4; RETURN NULL; END $body$;"
                          " CREATE TRIGGER %1 AFTER %2 FOR EACH ROW%3 EXECUTE FUNCTION %1();"
                          " END $corvane$")
        .arg(name, event, when, body);
}

QString PostgresqlBackend::takeSequenceValuesStatement() const
{
    return QStringLiteral("UPDATE sequences SET next_value = next_value + ? WHERE name = ? RETURNING next_value");
}

}
