/*
 * Runs work on the store inside one transaction and carries the first failure met to whoever asks
 * for the status. A session begins its transaction on construction; queries made on it borrow
 * prepared statements from the store and hand them back when destroyed. Once a failure is
 * recorded, later queries do nothing and a commit is refused, so calling code may check once at
 * the end. Whatever is not committed is rolled back by the session's destructor. A flag in the
 * store, shared by its sessions, keeps a second one from starting inside the first.
 */
#include "session.h"

#include "../job.h"
#include "sqlbackend.h"
#include "storagedebug.h"
#include "store.h"

#include <QSqlError>

#include <vlocalizedstring.h>

namespace Corvane::Internal {

Session::Session(Mode mode)
{
    m_store = Store::instance(&m_status);
    if (m_store) {
        begin(mode);
    }
}

Session::Session(Store &store, Mode mode)
    : m_store(&store)
{
    begin(mode);
}

Session::~Session()
{
    // A session refused in begin() never sets m_open, so it neither rolls back nor unmarks the
    // transaction of the session that is still running.
    if (m_open) {
        execute(QStringLiteral("ROLLBACK"));
        m_store->setInTransaction(false);
    }
}

void Session::begin(Mode mode)
{
    if (m_store->inTransaction()) {
        fail(Job::Unknown, i18n("Another job is handing out what it reads from the store: no job can start before it has ended"));
        return;
    }
    const SqlBackend &dialect = m_store->backend();
    const QStringList statements = mode == Write ? dialect.beginWriteStatements() : dialect.beginReadStatements();
    // m_open turns true with the first statement that succeeds. If a lone BEGIN IMMEDIATE fails,
    // there is nothing to roll back; if a second statement fails after a BEGIN, there is.
    for (const QString &statement : statements) {
        if (!execute(statement)) {
            // A transaction begun and then refused its lock ends here.
            if (m_open) {
                execute(QStringLiteral("ROLLBACK"));
                m_open = false;
            }
            break;
        }
        m_open = true;
    }
    m_store->setInTransaction(m_open);
}

// Does not look at isOk(), unlike SqlQuery, because ROLLBACK must still run after a failure was
// recorded.
bool Session::execute(const QString &statement)
{
    // Through the backend's own statements, like all others: they tell a connection that
    // broke from a statement that failed.
    QSqlError error;
    std::unique_ptr<SqlStatement> prepared = m_store->takeStatement(statement, &error);
    bool succeeded = false;
    if (prepared) {
        succeeded = prepared->exec();
        while (succeeded && prepared->next()) {
        }
        // Read before the statement is given back, since `prepared` is empty after the move.
        error = prepared->lastError();
        m_store->giveBackStatement(statement, std::move(prepared));
    }
    if (!succeeded) {
        qCDebug(CORVANE_STORAGE) << statement << "failed:" << error.text();
        return fail(Job::ConnectionFailed, failureText(error, i18n("The store '%1' failed: %2", m_store->backend().location(), error.text())));
    }
    return true;
}

bool Session::isOk() const
{
    return m_status.isOk();
}

Status Session::status() const
{
    return m_status;
}

bool Session::fail(int code, const QString &text)
{
    // A ROLLBACK that fails after a failed COMMIT must not replace the error that caused it.
    if (m_status.isOk()) {
        m_status = Status::failure(code, text);
    }
    return false;
}

qint64 Session::nextId(const QString &sequence)
{
    return takeIds(sequence, 1);
}

qint64 Session::takeIds(const QString &sequence, qint64 count)
{
    SqlQuery take(*this, backend().takeSequenceValuesStatement());
    take.bind(count).bind(sequence);
    // No row means that no sequence has this name, or that the statement failed; in the second
    // case fail() keeps the earlier error.
    const std::optional<QVariant> after = take.single();
    if (!after) {
        fail(Job::ConnectionFailed, i18n("The store '%1' has no sequence '%2'", backend().location(), sequence));
        return -1;
    }
    // The statement returns the value after the last one taken: with 40 next and a count of 3 it
    // gives 43, so the IDs are 40, 41 and 42.
    return after->toLongLong() - count;
}

QString Session::failureText(const QSqlError &error, const QString &fallback) const
{
    const QString explained = m_store->backend().explainFailure(error);
    return explained.isEmpty() ? fallback : explained;
}

SqlBackend &Session::backend()
{
    return m_store->backend();
}

QSqlDatabase &Session::database()
{
    return m_store->database();
}

bool Session::commit()
{
    if (!m_open || !isOk()) {
        return false;
    }
    // Cleared before COMMIT runs, so that the destructor does not roll back a second time.
    m_open = false;
    m_store->setInTransaction(false);
    if (!execute(QStringLiteral("COMMIT"))) {
        // A commit that failed leaves the transaction open in SQLite; end it for sure.
        execute(QStringLiteral("ROLLBACK"));
        return false;
    }
    m_store->noteCommittedWrite();
    return true;
}

Status runInTransaction(Session::Mode mode, const std::function<void(Session &)> &work)
{
    Session session(mode);
    if (session.isOk()) {
        work(session);
        // A read has nothing to keep, so the destructor's rollback ends it. The result of commit()
        // can be ignored because its failure is in the status.
        if (mode == Session::Write) {
            session.commit();
        }
    }
    return session.status();
}

SqlQuery::SqlQuery(Session &session, const QString &statement)
    : m_session(session)
    , m_statement(statement)
{
    // m_query stays null here, which the other methods accept, so callers can bind and run without
    // checking first.
    if (!m_session.isOk()) {
        return;
    }
    QSqlError error;
    m_query = m_session.m_store->takeStatement(statement, &error);
    if (!m_query) {
        qCDebug(CORVANE_STORAGE) << statement << "cannot be prepared:" << error.text();
        m_session.fail(Job::ConnectionFailed, m_session.failureText(error, i18n("The store cannot run a statement: %1", error.text())));
    }
}

SqlQuery::~SqlQuery()
{
    // The session must outlive its queries: the statement goes back through it.
    if (m_query) {
        m_session.m_store->giveBackStatement(m_statement, std::move(m_query));
    }
}

SqlQuery &SqlQuery::bind(const QVariant &value)
{
    if (m_query) {
        m_query->bind(value);
    }
    return *this;
}

bool SqlQuery::exec()
{
    if (!m_session.isOk() || !m_query) {
        return false;
    }
    if (!m_query->exec()) {
        const QSqlError error = m_query->lastError();
        qCDebug(CORVANE_STORAGE) << m_statement << "failed:" << error.text();
        return m_session.fail(Job::ConnectionFailed, m_session.failureText(error, i18n("The store cannot run a statement: %1", error.text())));
    }
    return true;
}

bool SqlQuery::next()
{
    if (!m_session.isOk() || !m_query) {
        return false;
    }
    if (m_query->next()) {
        return true;
    }
    // A row that cannot be read ends the rows as a failure, not as their end.
    if (m_query->lastError().isValid()) {
        m_session.fail(Job::ConnectionFailed, m_session.failureText(m_query->lastError(), i18n("The store cannot run a statement: %1", m_query->lastError().text())));
    }
    return false;
}

QVariant SqlQuery::value(int column) const
{
    return m_query ? m_query->value(column) : QVariant();
}

int SqlQuery::rowsAffected() const
{
    return m_query ? m_query->rowsAffected() : 0;
}

// An empty result means no row or a failure, which the session's isOk() tells apart. A NULL in the
// column is a result holding an invalid variant.
std::optional<QVariant> SqlQuery::single()
{
    if (exec() && next()) {
        return value(0);
    }
    return std::nullopt;
}

// A count of 3 gives "?, ?, ?". Zero gives an empty string, and PostgreSQL does not accept "IN
// ()".
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QStringLiteral(", "));
}

}
