#pragma once

#include "status.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace Corvane::Internal {

class SqlBackend;
class SqlStatement;
class Store;

// One transaction against the store, and the first failure met inside it.
//
// Work that finds a problem records it with fail() and stops; everything run through the
// session after that is skipped, and the transaction is rolled back when the session ends
// unless commit() succeeded.
class Session
{
public:
    enum Mode {
        Read,
        Write,
    };

    // Opens a transaction on the process's store.
    explicit Session(Mode mode);
    // Opens a transaction on `store` (used while the store itself is being set up).
    Session(Store &store, Mode mode);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    bool isOk() const;
    Status status() const;
    // Records a failure, unless one was recorded before. Always returns false, so that
    // work can end with `return session.fail(...)`.
    bool fail(int code, const QString &text);

    // The message for a statement that failed with `error`: what a user can do about it
    // when the backend knows, `fallback` otherwise.
    QString failureText(const QSqlError &error, const QString &fallback) const;

    // Takes the next ID of the sequence `name`, or returns -1 after recording a failure.
    qint64 nextId(const QString &sequence);
    // Takes the next `count` IDs of the sequence `name` and returns the first (the others
    // follow it), or returns -1 after recording a failure.
    qint64 takeIds(const QString &sequence, qint64 count);
    SqlBackend &backend();
    QSqlDatabase &database();

    // Ends the transaction, keeping its changes. Returns false (and keeps nothing) when a
    // failure was recorded or the store refused to commit.
    bool commit();

private:
    friend class SqlQuery;

    void begin(Mode mode);
    bool execute(const QString &statement);

    Store *m_store = nullptr;
    Status m_status;
    bool m_open = false;
};

// Runs `work` in one transaction of `mode` and returns its outcome. The transaction has
// ended when this returns, so the caller may report the outcome to code that starts new
// work on the store at once.
Status runInTransaction(Session::Mode mode, const std::function<void(Session &)> &work);

// A prepared statement of a session, with values bound in order. A failing statement is
// recorded in the session as a connection failure. The statement is the store's, prepared
// once per process: it goes back to the store when this object ends, so the rows are to be
// read before that.
class SqlQuery
{
public:
    SqlQuery(Session &session, const QString &statement);
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    SqlQuery &bind(const QVariant &value);
    // Runs the statement. Returns false when it failed or the session had failed before.
    bool exec();
    bool next();
    QVariant value(int column) const;
    // The number of rows a write statement changed.
    int rowsAffected() const;

    // Runs the statement and returns the first column of its first row, if there is one.
    std::optional<QVariant> single();

private:
    Session &m_session;
    QString m_statement;
    std::unique_ptr<SqlStatement> m_query;
};

// Placeholders for `count` bound values, as in "IN (?, ?, ?)".
QString placeholders(qsizetype count);

}
