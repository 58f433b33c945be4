#pragma once

// The place of a test's throw-away store: a file below the test's data folder, or, in the
// suite's PostgreSQL pass, a schema of its own in the test database of the throw-away server
// (tests/postgresqlserver.sh). The pass sets CORVANE_TEST_POSTGRESQL_STATE to the file that
// the server's start wrote; its first line is the URL of the test database.

#include <storage/postgresqlbackend.h>
#include <storage/storelocation.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

class TestStore
{
public:
    // Whether this run puts its stores on PostgreSQL.
    static bool onPostgreSql()
    {
        return !serverUrl().isEmpty();
    }

    // The store of a test whose XDG data folder is `dataHome`.
    explicit TestStore(const QString &dataHome)
        : m_file(dataHome + QStringLiteral("/corvane/corvane.sqlite"))
    {
        if (onPostgreSql()) {
            // The store makes its schema when first used; the name is the test's own.
            static int stores = 0;
            m_schema = QStringLiteral("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++stores);
        }
    }

    ~TestStore()
    {
        if (!m_schema.isEmpty()) {
            Connection server(serverUrl());
            server.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
        }
    }

    TestStore(const TestStore &) = delete;
    TestStore &operator=(const TestStore &) = delete;

    // CORVANE_DATABASE_URL for a program that is to use this store; empty for the file.
    QString databaseUrl() const
    {
        return m_schema.isEmpty() ? QString() : serverUrl() + QStringLiteral("?schema=") + m_schema;
    }

    // The store as a Connection opens it: the file, or the database URL.
    QString location() const
    {
        return m_schema.isEmpty() ? m_file : databaseUrl();
    }

    // The store file, for the tests that look at what only a file has.
    QString file() const
    {
        return m_file;
    }

    // Removes the store, as a user who starts afresh does: its file (with SQLite's files
    // beside it), or its schema. Nothing may have it open. Returns false when there was
    // none or it stays.
    bool remove() const
    {
        if (m_schema.isEmpty()) {
            QDir folder = QFileInfo(m_file).absoluteDir();
            const QStringList files = folder.entryList({QFileInfo(m_file).fileName() + QLatin1Char('*')}, QDir::Files);
            bool removed = files.contains(QFileInfo(m_file).fileName());
            for (const QString &file : files) {
                removed = folder.remove(file) && removed;
            }
            return removed;
        }
        const Connection server(serverUrl());
        return server.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '%1'").arg(m_schema)).toInt() == 1
            && server.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
    }

    // Keeps the store as it is now in `file`, and puts it back from there, as a user's backup
    // of the file or of the schema would (pg_dump). Nothing may write to the store meanwhile.
    // Return false on failure.
    bool save(const QString &file) const
    {
        QFile::remove(file);
        if (m_schema.isEmpty()) {
            return QFile::copy(m_file, file);
        }
        return runTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--schema=") + m_schema, QStringLiteral("--file=") + file});
    }
    bool restore(const QString &file) const
    {
        if (m_schema.isEmpty()) {
            for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
                QFile::remove(m_file + suffix);
            }
            QFile::remove(m_file);
            return QFile::copy(file, m_file);
        }
        const Connection server(serverUrl());
        return server.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema)) && runTool(QStringLiteral("pg_restore"), {file});
    }

    // Points this process's store here (the caller resets it).
    void useInThisProcess() const
    {
        if (m_schema.isEmpty()) {
            qunsetenv("CORVANE_DATABASE_URL");
        } else {
            qputenv("CORVANE_DATABASE_URL", databaseUrl().toUtf8());
        }
    }

    // A connection of its own to a store, `location()` of some TestStore, to look at it the
    // way another program would.
    class Connection
    {
    public:
        explicit Connection(const QString &location)
            : m_name(QStringLiteral("teststore-%1").arg(++instances()))
        {
            QSqlDatabase database;
            if (location.startsWith(QLatin1String("postgresql://"))) {
                const Corvane::Internal::StoreLocation server = Corvane::Internal::StoreLocation::fromUrl(location);
                database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
                database.setHostName(server.host);
                database.setPort(server.port > 0 ? server.port : -1);
                database.setDatabaseName(server.database);
                database.setUserName(server.user);
                if (!server.schema.isEmpty()) {
                    database.setConnectOptions(QStringLiteral("options=-csearch_path=%1").arg(server.schema));
                }
                m_postgreSql = true;
                m_schema = server.schema;
            } else {
                database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
                database.setDatabaseName(location);
            }
            database.open();
            if (m_postgreSql) {
                QSqlQuery(database).exec(QStringLiteral("SET client_min_messages = warning"));
            }
        }
        ~Connection()
        {
            QSqlDatabase::removeDatabase(m_name);
        }
        Connection(const Connection &) = delete;
        Connection &operator=(const Connection &) = delete;

        bool isPostgreSql() const
        {
            return m_postgreSql;
        }

        QVariant value(const QString &statement) const
        {
            QSqlQuery query = run(statement);
            return query.next() ? query.value(0) : QVariant();
        }

        bool exec(const QString &statement) const
        {
            return !run(statement).lastError().isValid();
        }

        // Returns `statement` run, positioned before its first row.
        QSqlQuery run(const QString &statement) const
        {
            QSqlQuery query(QSqlDatabase::database(m_name));
            query.exec(statement);
            return query;
        }

        // Takes the store's write lock, as a writer of another program does, until
        // unlockWrites(): writers of the store wait meanwhile, and give up after its busy
        // timeout.
        bool lockWrites() const
        {
            return exec(m_postgreSql ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(Corvane::Internal::PostgresqlBackend::writeLockKey(m_schema))
                                     : QStringLiteral("BEGIN IMMEDIATE"));
        }
        bool unlockWrites() const
        {
            return exec(m_postgreSql ? QStringLiteral("SELECT pg_advisory_unlock_all()") : QStringLiteral("ROLLBACK"));
        }

        // SQL that differs between the two: the texts of `expression` over the rows joined
        // by `separator`; a constant of bytes.
        QString joined(const QString &expression, const QString &separator) const
        {
            return m_postgreSql ? QStringLiteral("string_agg(CAST(%1 AS TEXT), '%2')").arg(expression, separator)
                                : QStringLiteral("group_concat(%1, '%2')").arg(expression, separator);
        }
        QString bytes(const QByteArray &value) const
        {
            const QString hex = QString::fromLatin1(value.toHex());
            return m_postgreSql ? QStringLiteral("'\\x%1'::BYTEA").arg(hex) : QStringLiteral("X'%1'").arg(hex);
        }

    private:
        static int &instances()
        {
            static int count = 0;
            return count;
        }

        QString m_name;
        bool m_postgreSql = false;
        QString m_schema;
    };

private:
    // Runs the PostgreSQL client program `name` on the test database with `arguments`.
    static bool runTool(const QString &name, const QStringList &arguments)
    {
        QStringList folders = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        const QString program = folders.isEmpty() ? name : QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(folders.constLast(), name);
        const Corvane::Internal::StoreLocation server = Corvane::Internal::StoreLocation::fromUrl(serverUrl());
        QProcess tool;
        tool.start(program,
                   QStringList{QStringLiteral("--host=") + server.host, QStringLiteral("--port=%1").arg(server.port), QStringLiteral("--username=") + server.user,
                               QStringLiteral("--dbname=") + server.database}
                       + arguments);
        const bool finished = tool.waitForFinished(60000);
        if (!finished || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            qWarning() << name << "failed:" << tool.readAllStandardError();
            return false;
        }
        return true;
    }

    static QString serverUrl()
    {
        static const QString url = [] {
            QFile state(qEnvironmentVariable("CORVANE_TEST_POSTGRESQL_STATE"));
            if (state.fileName().isEmpty() || !state.open(QIODevice::ReadOnly)) {
                return QString();
            }
            return QString::fromUtf8(state.readLine()).trimmed();
        }();
        return url;
    }

    QString m_file;
    QString m_schema;
};
