#pragma once

#include "sqlbackend.h"
#include "storelocation.h"

#include <chrono>

namespace Corvane::Internal {

// A store in a database of a PostgreSQL server, which processes on several machines use at
// once.
//
// Write jobs take one lock of the store for their transaction, as SQLite's write lock does
// for the embedded store: writers queue up for the moments a job takes, readers never wait
// (each read job sees one snapshot), and every rule the store checks before it acts (a
// revision, a tree without cycles, names unique among siblings, blocks of consecutive IDs)
// holds against other writers as it does there.
class PostgresqlBackend : public SqlBackend
{
public:
    PostgresqlBackend(const StoreLocation &location, std::chrono::milliseconds busyTimeout);

    // The key of the advisory lock that write jobs take, for the store in `schema` (empty
    // for the default one) of a database: stores in other schemas or databases never share
    // it.
    static qint64 writeLockKey(const QString &schema);

    QSqlDatabase open(const QString &connectionName, QString *errorText) override;
    bool prepareForSharing(QSqlDatabase &database, QString *errorText) override;
    QString location() const override;
    QStringList tables(QSqlDatabase &database) const override;
    void setProgressCallback(QSqlDatabase &database, std::function<void()> tick) override;
    bool syncCommitted(QSqlDatabase &database, QString *errorText) override;
    std::unique_ptr<SqlStatement> prepare(QSqlDatabase &database, const QString &text, QSqlError *error) override;
    QString explainFailure(const QSqlError &error) const override;
    QString columnType(ColumnType type) const override;
    QStringList beginWriteStatements() const override;
    QStringList beginReadStatements() const override;
    bool createSequence(QSqlDatabase &database, const QString &name, qint64 first, QString *errorText) override;
    bool dropSequence(QSqlDatabase &database, const QString &name, QString *errorText) override;
    QString bytesLiteral(const QByteArray &bytes) const override;
    QString textAsBytes(const QString &expression) const override;
    QString idListQuery() const override;
    QVariant idListValue(const QList<qint64> &ids) const override;
    QString newRemoteIdExpression() const override;
    QString triggerStatement(const QString &name, const QString &event, const QString &condition, const QString &body) const override;
    QString takeSequenceValuesStatement() const override;

private:
    StoreLocation m_location;
    std::chrono::milliseconds m_busyTimeout;
};

// The backend's module exports a function of this type under postgresqlBackendFactoryName,
// which makes a backend as the constructor does (the caller owns it).
using PostgresqlBackendFactory = SqlBackend *(*)(const StoreLocation &location, std::chrono::milliseconds busyTimeout);
inline constexpr char postgresqlBackendFactoryName[] = "corvaneCreatePostgresqlBackend";

}
