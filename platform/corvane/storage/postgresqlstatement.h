#pragma once

#include "sqlbackend.h"

#include <QByteArray>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace Corvane::Internal {

// A statement run through libpq on the connection that Qt SQL opened: values go to the
// server as parameters (bytes in binary, the rest as text) and come back in binary, with no
// conversion of a payload to text and back.
//
// A statement that reads rows runs as a cursor of the transaction, fetched in batches, so
// that a large result never sits whole in memory and other statements can run while its rows
// are read (a connection runs one query at a time, and the store's reads interleave). Batches
// of rows that hold bytes are kept to a few megabytes, however large each value is.
//
// The statement is prepared on the server when it first runs, with the types of the values
// bound then: integers as 64-bit integers, bytes as bytes, text for the server to take as
// the statement needs it.
class PostgresqlStatement : public SqlStatement
{
public:
    // Returns the statement `text` (with "?" placeholders) for `database`, or nothing with
    // `error` set.
    static std::unique_ptr<PostgresqlStatement> prepare(QSqlDatabase &database, const QString &text, QSqlError *error);
    // The libpq connection under a Qt SQL connection of the QPSQL driver, or null.
    static PGconn *connectionOf(QSqlDatabase &database);
    // The statement `text` with its "?" placeholders numbered as PostgreSQL wants them
    // ($1, $2, ...), leaving quoted texts, identifiers and comments alone; sets
    // `placeholders` to their number.
    static QByteArray numberedPlaceholders(const QString &text, int *placeholders);
    // Whether `text` reads rows (SELECT, VALUES, or WITH ... SELECT) rather than writes.
    static bool isQuery(const QString &text);
    // The error a failed `result` (or, without one, the connection) reports.
    static QSqlError errorOf(PGconn *connection, const PGresult *result);

    ~PostgresqlStatement() override;

    void bind(const QVariant &value) override;
    bool exec() override;
    bool next() override;
    QVariant value(int column) const override;
    int rowsAffected() const override;
    QSqlError lastError() const override;
    void finish() override;

private:
    PostgresqlStatement(PGconn *connection, const QByteArray &text, int placeholders, bool isQuery);

    // Prepares the statement (and, for a query, its fetch) with the types of `m_values`.
    bool prepareOnServer();
    // Runs the prepared statement `name` with the bound values, or none; takes the result
    // as the current one, or records its failure.
    bool run(const QByteArray &name, bool withValues);
    // Fetches the next batch of the open cursor.
    bool fetch();
    void closeCursor();
    void clearResult();

    PGconn *m_connection;
    QByteArray m_text;
    int m_placeholders;
    bool m_isQuery;
    // The names on the server: the prepared statement, the cursor a query runs in, and the
    // statement that fetches from it.
    QByteArray m_name;
    QByteArray m_cursor;
    QByteArray m_fetchName;
    bool m_prepared = false;
    QVariantList m_values;
    // Whether the rows hold bytes, and so come in small batches; known after the first run.
    bool m_rowsHoldBytes = false;
    bool m_rowsDescribed = false;
    // The rows to fetch next.
    int m_batchRows = 0;

    // Whether the statement begins a transaction, in which cursors are declared.
    bool m_beginsTransaction;
    PGresult *m_result = nullptr;
    int m_row = -1;
    bool m_cursorOpen = false;
    // The transaction the cursor was declared in, and whether its rows have all been read.
    quint64 m_cursorTransaction = 0;
    bool m_cursorExhausted = false;
    int m_rowsAffected = 0;
    QSqlError m_error;
};

}
