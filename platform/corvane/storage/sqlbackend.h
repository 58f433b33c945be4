#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace Corvane::Internal {

// A prepared statement of a backend, run again and again: values bound by position, rows
// read forward only, one at a time.
class SqlStatement
{
public:
    virtual ~SqlStatement() = default;

    // Binds `value` to the next placeholder. An invalid or null value, a null string and a
    // null byte array bind NULL. A value the database refuses (one too large, or one more than
    // there are placeholders) makes the next exec() fail.
    virtual void bind(const QVariant &value) = 0;
    // Runs the statement with the values bound since its last run, which must be one for each
    // placeholder. Returns false on failure, having run nothing when a value was refused.
    virtual bool exec() = 0;
    // Moves to the next row of the run; false after the last row or on failure.
    virtual bool next() = 0;
    // A value of the current row: a 64-bit integer, a double, a string, a byte array, or an
    // invalid variant for NULL.
    virtual QVariant value(int column) const = 0;
    // The rows that the last run of a write statement changed.
    virtual int rowsAffected() const = 0;
    virtual QSqlError lastError() const = 0;
    // Ends the current run, so that the statement holds nothing while it waits to be used
    // again.
    virtual void finish() = 0;
};

// The one place that knows which database product holds the store. Everything outside a
// backend class writes SQL that SQLite and PostgreSQL both accept; whatever differs between
// them (opening and tuning a connection, column types, how a write transaction takes its
// lock, sequences) is asked of the backend.
class SqlBackend
{
public:
    enum class ColumnType {
        // 64-bit identifiers and counters.
        BigInteger,
        Integer,
        Text,
        // Binary-safe bytes.
        Bytes,
    };

    virtual ~SqlBackend() = default;

    // Opens the connection `connectionName`, ready to wait for other processes' locks.
    // Returns the open connection, or an invalid one with `errorText` set. Nothing is written:
    // the file may turn out not to be a store.
    virtual QSqlDatabase open(const QString &connectionName, QString *errorText) = 0;
    // Sets up a store (or an empty file about to become one) for sharing with other
    // processes. Call outside a transaction. Returns false with `errorText` set to a
    // complete message on failure.
    virtual bool prepareForSharing(QSqlDatabase &database, QString *errorText) = 0;
    // Describes where the data lives, for messages to users.
    virtual QString location() const = 0;
    // The names of the tables in the store's place (the file, or the database schema).
    virtual QStringList tables(QSqlDatabase &database) const = 0;
    // Has `tick` called now and then while a statement on `database` runs (no more than a few
    // times a second of work), so that long work can be told about; an empty function stops
    // the calls. A backend that cannot call back while a statement runs does nothing: the
    // caller looks between statements too.
    virtual void setProgressCallback(QSqlDatabase &database, std::function<void()> tick) = 0;
    // Makes every transaction committed on `database` so far survive a power loss, outside a
    // transaction. Returns false with `errorText` set to a complete message on failure.
    virtual bool syncCommitted(QSqlDatabase &database, QString *errorText) = 0;
    // Prepares `text` on `database`. Returns nothing with `error` set when it cannot.
    virtual std::unique_ptr<SqlStatement> prepare(QSqlDatabase &database, const QString &text, QSqlError *error) = 0;
    // Returns a text that tells a user what to do about `error` when it has a cause outside
    // the store (another program holding the store too long, a folder that cannot be
    // written), or an empty string.
    virtual QString explainFailure(const QSqlError &error) const = 0;

    virtual QString columnType(ColumnType type) const = 0;
    // The statements that start a transaction that will write: it takes the write lock at
    // once, so that concurrent writers queue up instead of failing half-way.
    virtual QStringList beginWriteStatements() const = 0;
    // The statements that start a transaction that only reads (a consistent snapshot).
    virtual QStringList beginReadStatements() const = 0;

    // Creates the sequence `name` whose first value is `first`. Call inside a write
    // transaction. Returns false with `errorText` set on failure.
    virtual bool createSequence(QSqlDatabase &database, const QString &name, qint64 first, QString *errorText) = 0;
    // Removes the sequence `name`, inside a write transaction. Returns false with
    // `errorText` set on failure.
    virtual bool dropSequence(QSqlDatabase &database, const QString &name, QString *errorText) = 0;
    // A constant of the Bytes column type, for statements that cannot take bound values
    // (trigger definitions).
    virtual QString bytesLiteral(const QByteArray &bytes) const = 0;
    // `expression`, of the Text column type, as its UTF-8 bytes.
    virtual QString textAsBytes(const QString &expression) const = 0;
    // A query of rows with the columns `position` (from 0) and `id`, for a list of IDs bound
    // to it as the one value idListValue() makes: set-based statements take any number of
    // IDs with one bound value.
    virtual QString idListQuery() const = 0;
    virtual QVariant idListValue(const QList<qint64> &ids) const = 0;
    // An expression that gives a new random remote ID (a UUID, as newRemoteId() makes) for
    // each row a statement writes.
    virtual QString newRemoteIdExpression() const = 0;
    // The statement that creates the trigger `name`: after each row that `event` changes
    // ("INSERT ON items", "UPDATE OF size ON items"), when `condition` holds (empty: always),
    // it runs `body`, statements separated by "; " that name the row NEW and OLD.
    virtual QString triggerStatement(const QString &name, const QString &event, const QString &condition, const QString &body) const = 0;
    // The statement that takes values of a sequence, inside a write transaction: bound to it
    // are how many values to take and the sequence's name; its one row holds the value after
    // the last one taken. Once that transaction has committed, the values are never handed
    // out again, whatever is deleted later.
    virtual QString takeSequenceValuesStatement() const = 0;
};

}
