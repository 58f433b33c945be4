// Statements run through SQLite's own interface: every failure of SQLite fails the run, so
// that no value is stored as NULL in place of one that could not be bound, and a failed run
// leaves nothing behind for the next. A connection whose length limit is lowered shows values
// too long for SQLite without gigabytes.

#include <storage/sqlitestatement.h>

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Corvane::Internal;
using namespace Qt::StringLiterals;

namespace {

constexpr int lengthLimit = 100;
const QString connectionName = u"statement-test"_s;

}

class SqliteStatementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
        database.setDatabaseName(m_folder->filePath(u"test.sqlite"_s));
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, data BLOB)"_s));
        const QVariant handle = database.driver()->handle();
        QCOMPARE(handle.typeName(), "sqlite3*");
        sqlite3_limit(*static_cast<sqlite3 *const *>(handle.constData()), SQLITE_LIMIT_LENGTH, lengthLimit);
    }
    void cleanup()
    {
        QSqlDatabase::database(connectionName).close();
        QSqlDatabase::removeDatabase(connectionName);
        m_folder.reset();
    }

    void failedBindFailsTheRun_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("error");
        QTest::newRow("bytes longer than SQLite takes") << QVariantList{1, QByteArray(lengthLimit + 1, 'x')} << u"string or blob too big"_s;
        QTest::newRow("text longer than SQLite takes") << QVariantList{1, QString(lengthLimit + 1, u'x')} << u"string or blob too big"_s;
        QTest::newRow("more values than placeholders") << QVariantList{1, u"a"_s, u"b"_s} << u"column index out of range"_s;
        QTest::newRow("fewer values than placeholders") << QVariantList{1} << u"The statement's placeholders and bound values differ in number (2 and 1)"_s;
        QTest::newRow("no values") << QVariantList{} << u"The statement's placeholders and bound values differ in number (2 and 0)"_s;
    }
    void failedBindFailsTheRun()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, error);
        QSqlDatabase database = QSqlDatabase::database(connectionName);
        QSqlError prepareError;
        std::unique_ptr<SqliteStatement> insert = SqliteStatement::prepare(database, u"INSERT INTO t (id, data) VALUES (?, ?)"_s, &prepareError);
        QVERIFY2(insert, qPrintable(prepareError.text()));

        for (const QVariant &value : std::as_const(values)) {
            insert->bind(value);
        }
        QVERIFY(!insert->exec());
        QCOMPARE(insert->lastError().databaseText(), error);
        QCOMPARE(rows(), QStringList());

        // The next run starts clean, with its own values only.
        insert->bind(2);
        insert->bind(QByteArray("stored"));
        QVERIFY2(insert->exec(), qPrintable(insert->lastError().text()));
        QVERIFY(!insert->lastError().isValid());
        QCOMPARE(insert->rowsAffected(), 1);
        QCOMPARE(rows(), QStringList{u"2 stored"_s});
    }

    // A statement that waits to be used again holds no values (a payload among them would stay
    // in memory): a run that binds none of its own fails instead of using those of the run
    // before.
    void finishedStatementHoldsNoValues()
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName);
        QSqlError prepareError;
        std::unique_ptr<SqliteStatement> insert = SqliteStatement::prepare(database, u"INSERT INTO t (data) VALUES (?)"_s, &prepareError);
        QVERIFY2(insert, qPrintable(prepareError.text()));
        insert->bind(QByteArray("first"));
        QVERIFY(insert->exec());
        insert->finish();
        QVERIFY(!insert->exec());
        QCOMPARE(insert->lastError().databaseText(), u"The statement's placeholders and bound values differ in number (1 and 0)"_s);
        QCOMPARE(rows(), QStringList{u"1 first"_s});
    }

    // SQLite reads bound bytes and texts in place, not from copies of its own: they live on
    // unchanged until the run ends, whatever becomes of the caller's values, and are let go
    // of then.
    void boundValuesLiveUntilTheRunEnds()
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName);
        QSqlError prepareError;
        std::unique_ptr<SqliteStatement> insert = SqliteStatement::prepare(database, u"INSERT INTO t (id, data) VALUES (?, ?)"_s, &prepareError);
        QVERIFY2(insert, qPrintable(prepareError.text()));

        insert->bind(1);
        insert->bind(QString(u"text of a value gone"_s));
        QVERIFY2(insert->exec(), qPrintable(insert->lastError().text()));

        QByteArray bytes("bytes");
        insert->bind(2);
        insert->bind(bytes);
        QVERIFY(!bytes.isDetached());
        bytes[0] = 'B';
        QVERIFY2(insert->exec(), qPrintable(insert->lastError().text()));
        QCOMPARE(rows(), (QStringList{u"1 text of a value gone"_s, u"2 bytes"_s}));

        const QByteArray kept("kept");
        insert->bind(3);
        insert->bind(kept);
        QVERIFY(!kept.isDetached());
        insert->finish();
        QVERIFY(kept.isDetached());
    }

private:
    // The rows of the table, as "<id> <data>".
    QStringList rows() const
    {
        QSqlQuery query(QSqlDatabase::database(connectionName));
        query.exec(u"SELECT id, data FROM t ORDER BY id"_s);
        QStringList rows;
        while (query.next()) {
            rows.append(query.value(0).toString() + u' ' + query.value(1).toString());
        }
        return rows;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(SqliteStatementTest)
#include "tst_sqlitestatement.moc"
