#include "postgresqlstatement.h"

#include <QSqlDriver>
#include <QtEndian>
#include <QtNumeric>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace Corvane::Internal {

namespace {

// The type OIDs of PostgreSQL's catalogue that values are sent as or read from.
enum Oid : unsigned int {
    unspecifiedOid = 0,
    boolOid = 16,
    byteaOid = 17,
    charOid = 18,
    nameOid = 19,
    int8Oid = 20,
    int2Oid = 21,
    int4Oid = 23,
    textOid = 25,
    oidOid = 26,
    float4Oid = 700,
    float8Oid = 701,
    unknownOid = 705,
    bpcharOid = 1042,
    varcharOid = 1043,
    numericOid = 1700,
    uuidOid = 2950,
};

// A batch of rows without bytes, and the bytes a batch of rows with bytes aims at.
constexpr int rowsPerBatch = 1000;
constexpr qint64 bytesPerBatch = 8 * 1024 * 1024;

// The transactions begun on the process's connection so far: a cursor lives as long as the
// transaction it was declared in.
quint64 &transactionSerial()
{
    static quint64 serial = 0;
    return serial;
}

// Names for prepared statements and cursors, unique in the process and so on its one
// connection to the store.
QByteArray uniqueName(const char *prefix)
{
    static std::atomic<quint64> serial{0};
    return QByteArray(prefix) + QByteArray::number(++serial);
}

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

bool isInteger(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The type a value is declared as when its statement is prepared: the server infers the
// type of text from the statement, which it cannot do for a value in a select list.
unsigned int typeOf(const QVariant &value)
{
    if (bindsNull(value)) {
        return unspecifiedOid;
    }
    if (isInteger(value)) {
        return int8Oid;
    }
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return float8Oid;
    case QMetaType::QByteArray:
        return byteaOid;
    default:
        return unspecifiedOid;
    }
}

template<typename T>
T bigEndian(const char *data)
{
    return qFromBigEndian<T>(data);
}

// A NUMERIC in PostgreSQL's binary form: a whole number as a 64-bit integer when it fits,
// any other as a double.
QVariant numericValue(const char *data, int length)
{
    if (length < 8) {
        return QVariant();
    }
    const int digits = bigEndian<qint16>(data);
    const int weight = bigEndian<qint16>(data + 2);
    const quint16 sign = bigEndian<quint16>(data + 4);
    const int scale = bigEndian<qint16>(data + 6);
    if (sign == 0xc000 || length < 8 + 2 * digits) {
        return QVariant(std::nan(""));
    }
    // Base-10000 digits, the first of them times 10000 to the power `weight`.
    double asDouble = 0;
    bool whole = scale == 0;
    for (int index = 0; index < digits; ++index) {
        const int digit = bigEndian<qint16>(data + 8 + 2 * index);
        const int power = weight - index;
        asDouble += digit * std::pow(10000.0, power);
        if (power < 0 && digit != 0) {
            whole = false;
        }
    }
    if (whole) {
        qint64 asInteger = 0;
        bool fits = true;
        for (int power = weight; power >= 0 && fits; --power) {
            const int index = weight - power;
            const int digit = index < digits ? bigEndian<qint16>(data + 8 + 2 * index) : 0;
            fits = !qMulOverflow(asInteger, qint64(10000), &asInteger) && !qAddOverflow(asInteger, qint64(digit), &asInteger);
        }
        if (fits) {
            return QVariant(sign == 0x4000 ? -asInteger : asInteger);
        }
    }
    return QVariant(sign == 0x4000 ? -asDouble : asDouble);
}

QString uuidText(const char *data)
{
    const QByteArray hex = QByteArray(data, 16).toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' + hex.mid(20));
}

// Splits SQL into the words that stand outside parentheses, quoted texts, identifiers and
// comments, calling `word` with each until it returns false. Also numbers the "?"
// placeholders into `numbered` when given.
template<typename Word>
void scanSql(const QString &text, Word word, QString *numbered = nullptr, int *placeholders = nullptr)
{
    int depth = 0;
    int count = 0;
    qsizetype index = 0;
    QString current;
    bool stopped = false;
    const auto endWord = [&] {
        if (!current.isEmpty() && depth == 0 && !stopped) {
            stopped = !word(current.toUpper());
        }
        current.clear();
    };
    const auto copy = [&](qsizetype from, qsizetype to) {
        if (numbered) {
            numbered->append(QStringView(text).sliced(from, to - from));
        }
    };
    while (index < text.size()) {
        const QChar character = text.at(index);
        const qsizetype start = index;
        if (character == u'\'' || character == u'"') {
            endWord();
            // Doubled, the quote stands for itself.
            ++index;
            while (index < text.size()) {
                if (text.at(index) == character) {
                    if (index + 1 < text.size() && text.at(index + 1) == character) {
                        index += 2;
                        continue;
                    }
                    ++index;
                    break;
                }
                ++index;
            }
            copy(start, index);
            continue;
        }
        if (character == u'$' && current.isEmpty()) {
            // $tag$ ... $tag$, tags of letters, digits and underscores.
            qsizetype tagEnd = index + 1;
            while (tagEnd < text.size() && (text.at(tagEnd).isLetterOrNumber() || text.at(tagEnd) == u'_')) {
                ++tagEnd;
            }
            if (tagEnd < text.size() && text.at(tagEnd) == u'$') {
                endWord();
                const QString tag = text.mid(index, tagEnd - index + 1);
                const qsizetype close = text.indexOf(tag, tagEnd + 1);
                index = close < 0 ? text.size() : close + tag.size();
                copy(start, index);
                continue;
            }
        }
        if (character == u'-' && index + 1 < text.size() && text.at(index + 1) == u'-') {
            endWord();
            const qsizetype lineEnd = text.indexOf(u'\n', index);
            index = lineEnd < 0 ? text.size() : lineEnd;
            copy(start, index);
            continue;
        }
        if (character == u'/' && index + 1 < text.size() && text.at(index + 1) == u'*') {
            endWord();
            const qsizetype close = text.indexOf(QLatin1String("*/"), index + 2);
            index = close < 0 ? text.size() : close + 2;
            copy(start, index);
            continue;
        }
        if (character == u'?') {
            endWord();
            ++count;
            if (numbered) {
                numbered->append(u'$' + QString::number(count));
            }
            ++index;
            continue;
        }
        if (character.isLetterOrNumber() || character == u'_') {
            current.append(character);
        } else {
            endWord();
            if (character == u'(') {
                ++depth;
            } else if (character == u')') {
                --depth;
            }
        }
        copy(index, index + 1);
        ++index;
    }
    endWord();
    if (placeholders) {
        *placeholders = count;
    }
}

}

PGconn *PostgresqlStatement::connectionOf(QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    // The driver hands out the connection under the name of libpq's struct.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)) {
        return nullptr;
    }
    return *static_cast<PGconn *const *>(handle.constData());
}

QByteArray PostgresqlStatement::numberedPlaceholders(const QString &text, int *placeholders)
{
    QString numbered;
    numbered.reserve(text.size() + 16);
    scanSql(
        text,
        [](const QString &) {
            return true;
        },
        &numbered,
        placeholders);
    return numbered.toUtf8();
}

bool PostgresqlStatement::isQuery(const QString &text)
{
    bool query = false;
    bool first = true;
    scanSql(text, [&](const QString &word) {
        if (first && word != QLatin1String("WITH")) {
            query = word == QLatin1String("SELECT") || word == QLatin1String("VALUES") || word == QLatin1String("TABLE");
            return false;
        }
        first = false;
        // After the common table expressions of WITH, the statement they serve.
        for (const char *statement : {"SELECT", "VALUES", "INSERT", "UPDATE", "DELETE", "MERGE"}) {
            if (word == QLatin1String(statement)) {
                query = word == QLatin1String("SELECT") || word == QLatin1String("VALUES");
                return false;
            }
        }
        return true;
    });
    return query;
}

QSqlError PostgresqlStatement::errorOf(PGconn *connection, const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char *constraint = result ? PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME) : nullptr;
    QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    // A connection that broke has no state of its own: it is a connection failure.
    QString code = state ? QString::fromLatin1(state) : QString();
    if (PQstatus(connection) == CONNECTION_BAD) {
        code = QStringLiteral("08006");
        text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    }
    // The driver text carries the name of the constraint a value violated, for the backend
    // to tell the user which rule that was.
    return QSqlError(constraint ? QString::fromUtf8(constraint) : QString(), text, QSqlError::StatementError, code);
}

std::unique_ptr<PostgresqlStatement> PostgresqlStatement::prepare(QSqlDatabase &database, const QString &text, QSqlError *error)
{
    PGconn *connection = connectionOf(database);
    if (!connection) {
        *error = QSqlError(QString(), QStringLiteral("The store's connection is not a PostgreSQL connection"), QSqlError::ConnectionError);
        return nullptr;
    }
    int placeholders = 0;
    const QByteArray numbered = numberedPlaceholders(text, &placeholders);
    return std::unique_ptr<PostgresqlStatement>(new PostgresqlStatement(connection, numbered, placeholders, isQuery(text)));
}

PostgresqlStatement::PostgresqlStatement(PGconn *connection, const QByteArray &text, int placeholders, bool isQuery)
    : m_connection(connection)
    , m_text(text)
    , m_placeholders(placeholders)
    , m_isQuery(isQuery)
    , m_beginsTransaction(text.trimmed().toUpper().startsWith("BEGIN"))
{
}

// The store gives up its statements only to close the connection, which ends the prepared
// statements and any cursor on the server.
PostgresqlStatement::~PostgresqlStatement()
{
    clearResult();
}

void PostgresqlStatement::bind(const QVariant &value)
{
    m_values.append(value);
}

bool PostgresqlStatement::prepareOnServer()
{
    QList<unsigned int> types;
    types.reserve(m_values.size());
    for (const QVariant &value : std::as_const(m_values)) {
        types.append(typeOf(value));
    }
    m_name = uniqueName("corvane_statement_");
    QByteArray text = m_text;
    if (m_isQuery) {
        m_cursor = uniqueName("corvane_cursor_");
        text = "DECLARE " + m_cursor + " NO SCROLL CURSOR FOR " + m_text;
    }
    PGresult *result = PQprepare(m_connection, m_name.constData(), text.constData(), int(types.size()), types.constData());
    const bool prepared = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!prepared) {
        m_error = errorOf(m_connection, result);
    }
    PQclear(result);
    m_prepared = prepared;
    return prepared;
}

bool PostgresqlStatement::exec()
{
    clearResult();
    if (m_cursorOpen) {
        closeCursor();
    }
    m_error = QSqlError();
    m_rowsAffected = 0;
    if (m_values.size() != m_placeholders) {
        m_error = QSqlError(QString(),
                            QStringLiteral("The statement's placeholders and bound values differ in number (%1 and %2)").arg(m_placeholders).arg(m_values.size()),
                            QSqlError::StatementError,
                            QStringLiteral("07001"));
        m_values.clear();
        return false;
    }
    if (!m_prepared && !prepareOnServer()) {
        m_values.clear();
        return false;
    }
    const bool succeeded = run(m_name, true);
    m_values.clear();
    if (!succeeded) {
        return false;
    }
    if (!m_isQuery) {
        m_rowsAffected = std::atoi(PQcmdTuples(m_result));
        if (m_beginsTransaction) {
            ++transactionSerial();
        }
        return true;
    }
    clearResult();
    m_cursorOpen = true;
    m_cursorTransaction = transactionSerial();
    m_cursorExhausted = false;
    if (!m_rowsDescribed) {
        PGresult *description = PQdescribePortal(m_connection, m_cursor.constData());
        if (!description || PQresultStatus(description) != PGRES_COMMAND_OK) {
            m_error = errorOf(m_connection, description);
            PQclear(description);
            return false;
        }
        for (int column = 0; column < PQnfields(description); ++column) {
            m_rowsHoldBytes = m_rowsHoldBytes || PQftype(description, column) == byteaOid;
        }
        PQclear(description);
        m_rowsDescribed = true;
    }
    // Rows of bytes come one at a time until their size is known: a payload may be large.
    m_batchRows = m_rowsHoldBytes ? 1 : rowsPerBatch;
    return fetch();
}

bool PostgresqlStatement::run(const QByteArray &name, bool withValues)
{
    QList<QByteArray> texts;
    QList<const char *> pointers;
    QList<int> lengths;
    QList<int> formats;
    if (withValues) {
        texts.reserve(m_values.size());
        for (const QVariant &value : std::as_const(m_values)) {
            if (bindsNull(value)) {
                texts.append(QByteArray());
                pointers.append(nullptr);
                lengths.append(0);
                formats.append(0);
                continue;
            }
            if (value.metaType().id() == QMetaType::QByteArray) {
                // Bytes as they are, in binary: no escaping, no doubling in size.
                const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
                texts.append(*bytes);
                formats.append(1);
            } else if (value.metaType().id() == QMetaType::Bool) {
                texts.append(value.toBool() ? "1" : "0");
                formats.append(0);
            } else if (isInteger(value)) {
                texts.append(QByteArray::number(value.toLongLong()));
                formats.append(0);
            } else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
                texts.append(QByteArray::number(value.toDouble(), 'g', 17));
                formats.append(0);
            } else {
                const QString text = value.toString();
                // Text goes to the server as a C string, which a zero character would end:
                // the rest of the text would be lost without a word.
                if (text.contains(QChar(0))) {
                    m_error = QSqlError(QString(),
                                        QStringLiteral("a text holds the zero character (U+0000), which PostgreSQL cannot store"),
                                        QSqlError::StatementError,
                                        QStringLiteral("22021"));
                    return false;
                }
                texts.append(text.toUtf8());
                formats.append(0);
            }
            pointers.append(texts.last().constData());
            lengths.append(int(texts.last().size()));
        }
    }
    PGresult *result = PQexecPrepared(m_connection, name.constData(), int(pointers.size()), pointers.constData(), lengths.constData(), formats.constData(), 1);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        m_error = errorOf(m_connection, result);
        PQclear(result);
        return false;
    }
    m_result = result;
    m_row = -1;
    return true;
}

bool PostgresqlStatement::fetch()
{
    clearResult();
    const QByteArray statement = "FETCH FORWARD " + QByteArray::number(m_batchRows) + " FROM " + m_cursor;
    PGresult *result = PQexecParams(m_connection, statement.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
    if (!result || PQresultStatus(result) != PGRES_TUPLES_OK) {
        m_error = errorOf(m_connection, result);
        PQclear(result);
        m_cursorOpen = false;
        return false;
    }
    m_result = result;
    m_row = -1;
    const int rows = PQntuples(result);
    if (rows < m_batchRows) {
        // Left open: it ends with its transaction, or is closed when the statement runs
        // again in it, which spares a round trip to the server for every query.
        m_cursorExhausted = true;
    } else if (m_rowsHoldBytes) {
        qint64 bytes = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < PQnfields(result); ++column) {
                bytes += PQgetlength(result, row, column);
            }
        }
        const qint64 perRow = std::max<qint64>(1, bytes / rows);
        m_batchRows = int(std::clamp<qint64>(bytesPerBatch / perRow, 1, rowsPerBatch));
    }
    return true;
}

bool PostgresqlStatement::next()
{
    if (!m_result) {
        return false;
    }
    if (++m_row < PQntuples(m_result)) {
        return true;
    }
    if (!m_cursorOpen || m_cursorExhausted) {
        return false;
    }
    return fetch() && ++m_row < PQntuples(m_result);
}

QVariant PostgresqlStatement::value(int column) const
{
    if (!m_result || m_row < 0 || m_row >= PQntuples(m_result) || column < 0 || column >= PQnfields(m_result)
        || PQgetisnull(m_result, m_row, column)) {
        return QVariant();
    }
    const char *data = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    switch (PQftype(m_result, column)) {
    case boolOid:
        return QVariant(qint64(length > 0 && data[0] != 0));
    case int2Oid:
        return QVariant(qint64(bigEndian<qint16>(data)));
    case int4Oid:
        return QVariant(qint64(bigEndian<qint32>(data)));
    case oidOid:
        return QVariant(qint64(bigEndian<quint32>(data)));
    case int8Oid:
        return QVariant(qint64(bigEndian<qint64>(data)));
    case float4Oid: {
        const quint32 bits = bigEndian<quint32>(data);
        float number;
        std::memcpy(&number, &bits, sizeof number);
        return QVariant(double(number));
    }
    case float8Oid: {
        const quint64 bits = bigEndian<quint64>(data);
        double number;
        std::memcpy(&number, &bits, sizeof number);
        return QVariant(number);
    }
    case numericOid:
        return numericValue(data, length);
    case uuidOid:
        return length == 16 ? QVariant(uuidText(data)) : QVariant();
    case byteaOid:
        return QVariant(QByteArray(data, length));
    case textOid:
    case varcharOid:
    case bpcharOid:
    case nameOid:
    case charOid:
    case unknownOid:
        return QVariant(QString::fromUtf8(data, length));
    default:
        return QVariant(QByteArray(data, length));
    }
}

int PostgresqlStatement::rowsAffected() const
{
    return m_rowsAffected;
}

QSqlError PostgresqlStatement::lastError() const
{
    return m_error;
}

void PostgresqlStatement::closeCursor()
{
    m_cursorOpen = false;
    // A cursor of an earlier transaction is gone with it, and in a transaction that failed a
    // statement would fail.
    if (m_cursorTransaction != transactionSerial() || PQtransactionStatus(m_connection) != PQTRANS_INTRANS) {
        return;
    }
    PQclear(PQexec(m_connection, QByteArray("CLOSE " + m_cursor).constData()));
}

void PostgresqlStatement::clearResult()
{
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
}

void PostgresqlStatement::finish()
{
    clearResult();
    // A cursor read to its end holds nothing; one that was not is closed at once.
    if (m_cursorOpen && !m_cursorExhausted) {
        closeCursor();
    }
    m_values.clear();
}

}
