#include "sqlitebackend.h"

#include "sqlitestatement.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

#include <limits>

#include <vlocalizedstring.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Corvane::Internal {

namespace {

// SQLite's primary result codes that have a cause a user can act on.
constexpr int sqliteBusy = 5;
constexpr int sqliteReadOnly = 8;
constexpr int sqliteIoError = 10;
constexpr int sqliteFull = 13;

bool execute(QSqlDatabase &database, const QString &statement, QString *errorText)
{
    QSqlQuery query(database);
    if (!query.exec(statement)) {
        // SQLite's own words ("file is not a database"), without the driver's.
        *errorText = query.lastError().databaseText();
        return false;
    }
    return true;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Returns why the file `fileName` cannot be opened for reading and writing, or created,
// as the system tells it; `fallback` when it can after all.
QString systemReasonFor(const QString &fileName, const QString &fallback)
{
    const QByteArray encoded = QFile::encodeName(fileName);
    struct stat status {};
    if (stat(encoded.constData(), &status) != 0) {
        if (errno != ENOENT) {
            return systemReason(errno);
        }
        // Missing: SQLite wanted to create it. Try the same, and take back what succeeds.
        const int created = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (created < 0) {
            return systemReason(errno);
        }
        ::close(created);
        ::unlink(encoded.constData());
        return fallback;
    }
    const int opened = ::open(encoded.constData(), O_RDWR | O_CLOEXEC);
    if (opened < 0) {
        return systemReason(errno);
    }
    ::close(opened);
    return fallback;
}

// Returns why the store file `fileName` could not be opened: SQLite says no more than
// "unable to open database file" (`fallback`).
QString whyNotOpened(const QString &fileName, const QString &fallback)
{
    const QString linkTarget = QFile::symLinkTarget(fileName);
    if (!linkTarget.isEmpty() && linkTarget != fileName && !QFileInfo::exists(linkTarget)) {
        // SQLite creates the file a link leads to, unless that cannot be done.
        return i18n("it is a symbolic link to '%1', which cannot be created: %2", linkTarget, systemReasonFor(linkTarget, fallback));
    }
    return systemReasonFor(fileName, fallback);
}

}

SqliteBackend::SqliteBackend(const QString &fileName, std::chrono::milliseconds busyTimeout)
    : m_fileName(fileName)
    , m_busyTimeout(busyTimeout)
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
        *errorText = whyNotOpened(m_fileName, database.lastError().databaseText());
        return QSqlDatabase();
    }
    // The busy timeout comes first: everything after may need a lock that another process
    // holds just now. Foreign keys carry deletions from items to what hangs off them. The log
    // is copied into the store after 32 MB of changes rather than SQLite's 4: a batch of new
    // items rewrites the same pages of the tables' indexes, which then reach the store once
    // for many batches (an import of 100,000 mails took 12% less time, with fewer syncs).
    const QString pragmas[] = {
        QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout.count()),
        QStringLiteral("PRAGMA foreign_keys = ON"),
        QStringLiteral("PRAGMA wal_autocheckpoint = 8192"),
    };
    for (const QString &pragma : pragmas) {
        // The first statement is where a file that is no database shows.
        if (!execute(database, pragma, errorText)) {
            database.close();
            return QSqlDatabase();
        }
    }
    return database;
}

bool SqliteBackend::prepareForSharing(QSqlDatabase &database, QString *errorText)
{
    // WAL lets readers go on while one process writes. The mode is kept in the file, so
    // for an existing store this changes nothing. It needs the shared-memory file beside
    // the store, which is where a folder that cannot be written shows first.
    // In WAL mode a commit need not wait for the disk either: a program killed after it
    // still leaves the change in the store, and a power loss can only take back the last
    // changes, never tear the file. Waiting for the disk made every created item cost a sync.
    for (const QString &statement : {QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA synchronous = NORMAL")}) {
        QSqlQuery query(database);
        if (!query.exec(statement)) {
            const QString explained = explainFailure(query.lastError());
            *errorText = explained.isEmpty() ? i18n("Cannot open the store '%1': %2", m_fileName, query.lastError().databaseText()) : explained;
            return false;
        }
    }
    return true;
}

void SqliteBackend::setProgressCallback(QSqlDatabase &database, std::function<void()> tick)
{
    sqlite3 *connection = SqliteStatement::connectionOf(database);
    if (!connection) {
        return;
    }
    m_progress = std::move(tick);
    if (!m_progress) {
        sqlite3_progress_handler(connection, 0, nullptr, nullptr);
        return;
    }
    // Every hundred thousand steps of SQLite's machine: a few milliseconds apart.
    sqlite3_progress_handler(
        connection,
        100000,
        [](void *backend) {
            static_cast<SqliteBackend *>(backend)->m_progress();
            // Zero: the statement goes on.
            return 0;
        },
        this);
}

bool SqliteBackend::syncCommitted(QSqlDatabase &database, QString *errorText)
{
    // Commits go to the write-ahead log without a sync. One commit at the FULL level syncs
    // the log, and so every commit before it. (A checkpoint would sync too, but not while
    // another program reads an older state of the store.) A commit that changes nothing
    // writes nothing, so this one counts the syncs in the file header's user version, which
    // the store has no other use for.
    QSqlQuery version(database);
    const qint64 syncs = version.exec(QStringLiteral("PRAGMA user_version")) && version.next() ? version.value(0).toLongLong() : 0;
    version.finish();
    const QString count = QStringLiteral("PRAGMA user_version = %1").arg((syncs + 1) % std::numeric_limits<qint32>::max());
    const QStringList statements = QStringList{QStringLiteral("PRAGMA synchronous = FULL")} + beginWriteStatements()
        + QStringList{count, QStringLiteral("COMMIT"), QStringLiteral("PRAGMA synchronous = NORMAL")};
    for (const QString &statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement)) {
            const QString explained = explainFailure(query.lastError());
            *errorText = explained.isEmpty() ? i18n("Cannot make the changes to the store '%1' durable: %2", m_fileName, query.lastError().databaseText())
                                             : explained;
            QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
            QSqlQuery(database).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
            return false;
        }
    }
    return true;
}

std::unique_ptr<SqlStatement> SqliteBackend::prepare(QSqlDatabase &database, const QString &text, QSqlError *error)
{
    return SqliteStatement::prepare(database, text, error);
}

QString SqliteBackend::location() const
{
    return m_fileName;
}

QStringList SqliteBackend::tables(QSqlDatabase &database) const
{
    return database.tables();
}

QString SqliteBackend::explainFailure(const QSqlError &error) const
{
    bool isNumber = false;
    // Extended result codes keep the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    if (!isNumber) {
        return QString();
    }
    if (code == sqliteBusy) {
        return i18n("The store '%1' is busy: another program has been writing to it for more than a minute", m_fileName);
    }
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (code == sqliteReadOnly) {
        // SQLite needs to create its journal and shared-memory files beside the store, for
        // reading as well as for writing, unless another program has them open already.
        if (!QFileInfo(folder).isWritable()) {
            return i18n("The store '%1' cannot be used: its folder '%2' must be writable", m_fileName, folder);
        }
        return i18n("The store '%1' is read-only", m_fileName);
    }
    // A full disk shows as a full database while the store grows, and as an I/O error when
    // not even the shared-memory file beside the store can be made.
    if (code == sqliteFull || (code == sqliteIoError && QStorageInfo(folder).bytesAvailable() == 0)) {
        return i18n("The store '%1' cannot be written: the disk that holds its folder '%2' is full", m_fileName, folder);
    }
    return QString();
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

QStringList SqliteBackend::beginWriteStatements() const
{
    // A deferred transaction would take the write lock only at its first write, and a
    // process that already read then finds itself unable to upgrade without failing.
    return {QStringLiteral("BEGIN IMMEDIATE")};
}

QStringList SqliteBackend::beginReadStatements() const
{
    return {QStringLiteral("BEGIN")};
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

bool SqliteBackend::dropSequence(QSqlDatabase &database, const QString &name, QString *errorText)
{
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM sequences WHERE name = ?"));
    remove.addBindValue(name);
    if (!remove.exec()) {
        *errorText = remove.lastError().text();
        return false;
    }
    return true;
}

QString SqliteBackend::bytesLiteral(const QByteArray &bytes) const
{
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

QString SqliteBackend::textAsBytes(const QString &expression) const
{
    return QStringLiteral("CAST(%1 AS BLOB)").arg(expression);
}

QString SqliteBackend::idListQuery() const
{
    return QStringLiteral("SELECT key AS position, value AS id FROM json_each(?)");
}

QVariant SqliteBackend::idListValue(const QList<qint64> &ids) const
{
    // A JSON array, which json_each() takes apart.
    QByteArray array;
    array.reserve(ids.size() * 8 + 2);
    array += '[';
    for (qsizetype n = 0; n < ids.size(); ++n) {
        if (n > 0) {
            array += ',';
        }
        array += QByteArray::number(ids.at(n));
    }
    array += ']';
    return QString::fromLatin1(array);
}

QString SqliteBackend::newRemoteIdExpression() const
{
    // Version 4 UUIDs (random, with the variant bits set), lower case with dashes.
    return QStringLiteral(
        "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-'"
        " || substr('89AB', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))");
}

QString SqliteBackend::triggerStatement(const QString &name, const QString &event, const QString &condition, const QString &body) const
{
    const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN ") + condition;
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 FOR EACH ROW%3 BEGIN %4; END").arg(name, event, when, body);
}

QString SqliteBackend::takeSequenceValuesStatement() const
{
    return QStringLiteral("UPDATE sequences SET next_value = next_value + ? WHERE name = ? RETURNING next_value");
}

}
