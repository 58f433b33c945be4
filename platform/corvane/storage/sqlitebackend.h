#pragma once

#include "sqlbackend.h"

#include <chrono>

namespace Corvane::Internal {

// The embedded store: one SQLite file, shared by every process of the user.
class SqliteBackend : public SqlBackend
{
public:
    explicit SqliteBackend(const QString &fileName, std::chrono::milliseconds busyTimeout);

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
    QString m_fileName;
    std::chrono::milliseconds m_busyTimeout;
    std::function<void()> m_progress;
};

}
