#pragma once

#include "sqlbackend.h"
#include "status.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Corvane::Internal {

// The process's connection to the store. It is opened on first use, from the settings and
// the environment of that moment (see StoreLocation; by default
// $XDG_DATA_HOME/corvane/corvane.sqlite), with its schema brought up to date, and stays open
// until the process ends.
class Store
{
public:
    ~Store();

    // Returns the open store, opening it first if needed, or nullptr with `status` set when
    // it cannot be opened (the next call tries again).
    static Store *instance(Status *status);
    // Returns the store if it is open, nullptr otherwise.
    static Store *openInstance();
    // Closes the store, so that the next use opens it afresh from the environment of that
    // moment. For tests that give each case a store of its own.
    static void reset();
    // How long a statement waits for another process's write lock before it fails: a
    // minute unless set otherwise. Applies to stores opened afterwards; tests that show a
    // busy store use a short one.
    static void setBusyTimeout(std::chrono::milliseconds timeout);

    QSqlDatabase &database();
    SqlBackend &backend();

    // Returns the statement `text`, prepared: one that was used before and given back, or a
    // new one. Statements are prepared once per process and reused; a
    // statement still in use (a loop over its rows that runs it again inside) gets a second
    // copy. Returns nothing, with `error` set, when `text` cannot be prepared.
    std::unique_ptr<SqlStatement> takeStatement(const QString &text, QSqlError *error);
    // Gives back a statement taken with takeStatement() for reuse.
    void giveBackStatement(const QString &text, std::unique_ptr<SqlStatement> statement);

    // Whether a transaction is open on the connection: one job at a time works on the store,
    // and a job that hands out results while it reads must end before another can start.
    bool inTransaction() const;
    void setInTransaction(bool open);

    // Records that a write transaction committed, which syncCommitted() is to make durable.
    void noteCommittedWrite();
    // Makes every write committed so far survive a power loss, with one sync; nothing to do
    // when nothing was written since the last time. Returns false with `errorText` set on
    // failure.
    bool syncCommitted(QString *errorText);

private:
    Store(std::unique_ptr<SqlBackend> backend, const QSqlDatabase &database);
    static std::unique_ptr<Store> open(Status *status);

    std::unique_ptr<SqlBackend> m_backend;
    QSqlDatabase m_database;
    bool m_inTransaction = false;
    bool m_unsyncedWrites = false;
    // Prepared statements not in use, by text.
    struct TextHash {
        size_t operator()(const QString &text) const
        {
            return qHash(text);
        }
    };
    std::unordered_map<QString, std::vector<std::unique_ptr<SqlStatement>>, TextHash> m_idleStatements;
};

}
