#pragma once

#include "sqlbackend.h"
#include "status.h"

#include <QSqlDatabase>

#include <chrono>
#include <memory>

namespace Corvane::Internal {

// The process's connection to the store. It is opened on first use, from the environment
// of that moment ($XDG_DATA_HOME/corvane/corvane.sqlite), with its schema brought up to date,
// and stays open until the process ends.
class Store
{
public:
    ~Store();

    // Returns the open store, opening it first if needed, or nullptr with `status` set when
    // it cannot be opened (the next call tries again).
    static Store *instance(Status *status);
    // Closes the store, so that the next use opens it afresh from the environment of that
    // moment. For tests that give each case a store of its own.
    static void reset();
    // How long a statement waits for another process's write lock before it fails: a
    // minute unless set otherwise. Applies to stores opened afterwards; tests that show a
    // busy store use a short one.
    static void setBusyTimeout(std::chrono::milliseconds timeout);

    QSqlDatabase &database();
    SqlBackend &backend();

private:
    Store(std::unique_ptr<SqlBackend> backend, const QSqlDatabase &database);
    static std::unique_ptr<Store> open(Status *status);

    std::unique_ptr<SqlBackend> m_backend;
    QSqlDatabase m_database;
};

}
