#pragma once

#include "sqlbackend.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Corvane::Internal {

// A statement run through SQLite's own interface on the connection that Qt SQL opened.
// Values go in and out without the driver's layers: binding one cost a thousand
// instructions there, and every row was converted column by column into a cache.
class SqliteStatement : public SqlStatement
{
public:
    // Returns the statement `text` prepared on `database`, or nothing with `error` set.
    static std::unique_ptr<SqliteStatement> prepare(QSqlDatabase &database, const QString &text, QSqlError *error);
    // The SQLite connection under a Qt SQL connection of the QSQLITE driver, or null.
    static sqlite3 *connectionOf(QSqlDatabase &database);
    ~SqliteStatement() override;

    void bind(const QVariant &value) override;
    bool exec() override;
    bool next() override;
    QVariant value(int column) const override;
    int rowsAffected() const override;
    QSqlError lastError() const override;
    void finish() override;

private:
    SqliteStatement(sqlite3 *connection, sqlite3_stmt *statement);
    // Ends the last run and forgets what it bound.
    void startRun();
    // Binds `value` to the placeholder `index`; returns SQLite's result.
    int bindValue(int index, const QVariant &value);
    // Takes the outcome of a step: a row, the end, or a failure (recorded).
    bool stepped(int result);
    // Resets the statement for its next run, recording a failure that the reset reports.
    void reset();
    // The failure `result` of the connection's last call.
    QSqlError errorOf(int result) const;

    sqlite3 *m_connection;
    sqlite3_stmt *m_statement;
    int m_nextBind = 1;
    // What the current run's bytes and texts are bound from: SQLite reads them in place, not
    // from copies of its own (of a payload of hundreds of megabytes), until the run ends.
    std::vector<QByteArray> m_boundBytes;
    // The first value of the current run that could not be bound: the run fails with it.
    QSqlError m_bindError;
    bool m_onPendingRow = false;
    bool m_onRow = false;
    int m_rowsAffected = 0;
    QSqlError m_error;
};

}
