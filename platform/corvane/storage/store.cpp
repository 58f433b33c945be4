#include "store.h"

#include "../job.h"
#include "postgresqlbackend.h"
#include "schema.h"
#include "sqlitebackend.h"
#include "storelocation.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <vmodule.h>

#include <utility>

#include <vlocalizedstring.h>

namespace Corvane::Internal {

namespace {

const QString connectionName = QStringLiteral("org.zuq.corvane.store");

std::unique_ptr<Store> &current()
{
    static std::unique_ptr<Store> store;
    return store;
}

std::chrono::milliseconds &busyTimeout()
{
    // Long enough to outlast any single write job of another process, short enough that a
    // process stuck in a transaction is reported instead of hanging its peers for good.
    static std::chrono::milliseconds timeout = std::chrono::minutes(1);
    return timeout;
}

// The backend of the store the settings and the environment choose; null when its module
// cannot be loaded.
std::unique_ptr<SqlBackend> chosenBackend(const StoreLocation &location)
{
    if (location.backend == StoreLocation::Backend::PostgreSql) {
        const auto create = reinterpret_cast<PostgresqlBackendFactory>(
            VModule::resolve(QStringLiteral(CORVANE_POSTGRESQL_MODULE), postgresqlBackendFactoryName));
        return std::unique_ptr<SqlBackend>(create ? create(location, busyTimeout()) : nullptr);
    }
    return std::make_unique<SqliteBackend>(location.fileName, busyTimeout());
}

}

Store::Store(std::unique_ptr<SqlBackend> backend, const QSqlDatabase &database)
    : m_backend(std::move(backend))
    , m_database(database)
{
}

Store::~Store()
{
    // Statements hold the connection; they must be gone before it closes.
    m_idleStatements.clear();
    m_database.close();
    // The handle must be gone before the connection can be removed.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

Store *Store::instance(Status *status)
{
    if (!current()) {
        current() = open(status);
        static bool closesWithApplication = false;
        if (current() && !closesWithApplication) {
            // Closed with the application object: once static destruction begins, Qt SQL's
            // drivers may already be gone.
            qAddPostRoutine(&Store::reset);
            closesWithApplication = true;
        }
    }
    return current().get();
}

Store *Store::openInstance()
{
    return current().get();
}

void Store::reset()
{
    current().reset();
}

void Store::setBusyTimeout(std::chrono::milliseconds timeout)
{
    busyTimeout() = timeout;
}

QSqlDatabase &Store::database()
{
    return m_database;
}

SqlBackend &Store::backend()
{
    return *m_backend;
}

std::unique_ptr<SqlStatement> Store::takeStatement(const QString &text, QSqlError *error)
{
    const auto idle = m_idleStatements.find(text);
    if (idle != m_idleStatements.end() && !idle->second.empty()) {
        std::unique_ptr<SqlStatement> statement = std::move(idle->second.back());
        idle->second.pop_back();
        return statement;
    }
    return m_backend->prepare(m_database, text, error);
}

void Store::giveBackStatement(const QString &text, std::unique_ptr<SqlStatement> statement)
{
    // Ends the statement's read of the store, so that it holds no snapshot while idle.
    statement->finish();
    m_idleStatements[text].push_back(std::move(statement));
}

std::unique_ptr<Store> Store::open(Status *status)
{
    const StoreLocation chosen = StoreLocation::fromEnvironment();
    if (!chosen.error.isEmpty()) {
        *status = Status::failure(Job::ConnectionFailed, i18n("Cannot open the store: %1", chosen.error));
        return nullptr;
    }
    std::unique_ptr<SqlBackend> backend = chosenBackend(chosen);
    if (!backend) {
        *status = Status::failure(Job::ConnectionFailed, i18n("Cannot open the store: its PostgreSQL module (%1) could not be loaded",
                                                              QFileInfo(QStringLiteral(CORVANE_POSTGRESQL_MODULE)).fileName()));
        return nullptr;
    }
    const QString location = backend->location();
    QString errorText;
    QSqlDatabase database = backend->open(connectionName, &errorText);
    if (!database.isOpen()) {
        // No handle may be left when the connection is removed.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        *status = Status::failure(Job::ConnectionFailed, i18n("Cannot open the store '%1': %2", location, errorText));
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(std::move(backend), std::exchange(database, QSqlDatabase())));
    // Another program's database is refused before anything could change it.
    *status = Schema::checkIsStore(*store);
    if (!status->isOk()) {
        return nullptr;
    }
    if (!store->backend().prepareForSharing(store->database(), &errorText)) {
        *status = Status::failure(Job::ConnectionFailed, errorText);
        return nullptr;
    }
    *status = Schema::upgrade(*store);
    if (!status->isOk()) {
        return nullptr;
    }
    return store;
}

bool Store::inTransaction() const
{
    return m_inTransaction;
}

void Store::setInTransaction(bool open)
{
    m_inTransaction = open;
}

void Store::noteCommittedWrite()
{
    m_unsyncedWrites = true;
}

bool Store::syncCommitted(QString *errorText)
{
    if (!m_unsyncedWrites) {
        return true;
    }
    if (!m_backend->syncCommitted(m_database, errorText)) {
        return false;
    }
    m_unsyncedWrites = false;
    return true;
}

}
