#include "sqlitestatement.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <utility>

namespace Corvane::Internal {

namespace {

bool bindsNull(const QVariant &value)
{
    if (value.isNull()) {
        return true;
    }
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return false;
    }
}

}

sqlite3 *SqliteStatement::connectionOf(QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3 *const *>(handle.constData());
}

std::unique_ptr<SqliteStatement> SqliteStatement::prepare(QSqlDatabase &database, const QString &text, QSqlError *error)
{
    sqlite3 *connection = connectionOf(database);
    if (!connection) {
        *error = QSqlError(QString(), QStringLiteral("The store's connection is not an SQLite connection"), QSqlError::ConnectionError);
        return nullptr;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const int result = sqlite3_prepare_v3(connection, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) {
        *error = QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(connection)), QSqlError::StatementError, QString::number(sqlite3_extended_errcode(connection)));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(connection, statement));
}

SqliteStatement::SqliteStatement(sqlite3 *connection, sqlite3_stmt *statement)
    : m_connection(connection)
    , m_statement(statement)
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(const QVariant &value)
{
    if (m_nextBind == 1) {
        startRun();
    }
    const int index = m_nextBind++;
    const int result = bindValue(index, value);
    // A value that is not bound would leave NULL in its place: a payload too big for SQLite
    // was once stored as nothing, reported as success.
    if (result != SQLITE_OK && !m_bindError.isValid()) {
        m_bindError = errorOf(result);
    }
}

int SqliteStatement::bindValue(int index, const QVariant &value)
{
    if (bindsNull(value)) {
        return sqlite3_bind_null(m_statement, index);
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(m_statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(m_statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = m_boundBytes.emplace_back(*static_cast<const QByteArray *>(value.constData()));
        return sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
    }
    default: {
        const QByteArray &utf8 = m_boundBytes.emplace_back(value.toString().toUtf8());
        return sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
    }
    }
}

void SqliteStatement::startRun()
{
    // The last run ends here, whatever it left.
    finish();
    m_bindError = QSqlError();
}

bool SqliteStatement::exec()
{
    if (m_nextBind == 1) {
        startRun();
    }
    const int bound = m_nextBind - 1;
    m_nextBind = 1;
    m_onRow = false;
    m_onPendingRow = false;
    m_rowsAffected = 0;
    m_error = std::exchange(m_bindError, QSqlError());
    if (!m_error.isValid() && bound != sqlite3_bind_parameter_count(m_statement)) {
        m_error = QSqlError(QString(),
                            QStringLiteral("The statement's placeholders and bound values differ in number (%1 and %2)")
                                .arg(sqlite3_bind_parameter_count(m_statement))
                                .arg(bound),
                            QSqlError::StatementError,
                            QString::number(SQLITE_RANGE));
    }
    if (m_error.isValid()) {
        return false;
    }
    const bool succeeded = stepped(sqlite3_step(m_statement));
    m_onPendingRow = succeeded && m_onRow;
    m_onRow = false;
    // SQLite counts the rows of the statement itself, not those its triggers changed.
    m_rowsAffected = succeeded && !m_onPendingRow ? sqlite3_changes(m_connection) : 0;
    return succeeded;
}

bool SqliteStatement::next()
{
    if (m_onPendingRow) {
        m_onPendingRow = false;
        m_onRow = true;
        return true;
    }
    if (!m_onRow) {
        return false;
    }
    return stepped(sqlite3_step(m_statement)) && m_onRow;
}

bool SqliteStatement::stepped(int result)
{
    switch (result) {
    case SQLITE_ROW:
        m_onRow = true;
        return true;
    case SQLITE_DONE:
        m_onRow = false;
        return true;
    default:
        m_onRow = false;
        m_error = errorOf(result);
        // Reports the failure of the step once more; the step's own report is kept.
        reset();
        return false;
    }
}

void SqliteStatement::reset()
{
    const int result = sqlite3_reset(m_statement);
    if (result != SQLITE_OK && !m_error.isValid()) {
        m_error = errorOf(result);
    }
}

QSqlError SqliteStatement::errorOf(int result) const
{
    // The connection tells more (the constraint that failed, the extended code), but only
    // about its last failure, which need not be this one.
    const int extended = sqlite3_extended_errcode(m_connection);
    if ((extended & 0xff) == (result & 0xff)) {
        return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_connection)), QSqlError::StatementError, QString::number(extended));
    }
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errstr(result)), QSqlError::StatementError, QString::number(result));
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)), sqlite3_column_bytes(m_statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)), sqlite3_column_bytes(m_statement, column)));
    default:
        return QVariant();
    }
}

int SqliteStatement::rowsAffected() const
{
    return m_rowsAffected;
}

QSqlError SqliteStatement::lastError() const
{
    return m_error;
}

void SqliteStatement::finish()
{
    reset();
    // A payload would otherwise stay in memory as long as the statement waits to be used
    // again.
    sqlite3_clear_bindings(m_statement);
    m_boundBytes.clear();
    m_onPendingRow = false;
    m_onRow = false;
}

}
