// The store on a PostgreSQL server, on a throw-away server of its own (the tests' script):
// `list -l`, `list -i`, `info`, `add` of a folder and `copy /Inbox/ /Archive` by the client,
// each against psql running the same SQL on the same server; and the choice of the client
// layer beneath the store, its statements through libpq in binary and in batches of a cursor
// against Qt's QPSQL driver running them alone (reading mails with their payloads, writing
// payloads of 64 KB).

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"
#include "workspace.h"

#include <storage/storelocation.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

namespace {

// Starts a temporary PostgreSQL server, seeds a store into its schema "bench", prepares a /Drop
// collection and a folder of mail files, then measures pairs of commands and returns the
// benchmark's exit code. One URL ties the parts together: the seeder and the client get it through
// CORVANE_DATABASE_URL, psqlCommand and Database take host, port, user and schema from it, and the
// statements program gets it as an argument. Set-up failures funnel into an empty `drop`, which
// fails all the works at once. Database looks up the collection IDs beforehand and empties the
// target collections for the add and copy measurements.
constexpr qint64 kibibyte = 1024;

// The throw-away server, stopped and removed when this ends.
class Server
{
public:
    // Runs the script's start command and takes the result from the state file: its first line is
    // the URL, its second the cluster folder. A failed start leaves both empty and keeps the
    // script's error output in m_error, so a caller has to look at error() before using the URL.
    Server()
    {
        // Set before the script runs, since the destructor hands the same path to the stop
        // command, also after a failed start.
        m_state = m_folder.filePath(QStringLiteral("server"));
        QProcess script;
        script.start(QStringLiteral("/bin/bash"), {QStringLiteral(POSTGRESQL_SERVER_SCRIPT), QStringLiteral("start"), m_state});
        script.waitForFinished(120000);
        QFile state(m_state);
        if (script.exitCode() != 0 || !state.open(QIODevice::ReadOnly)) {
            m_error = QString::fromLocal8Bit(script.readAllStandardError()).trimmed();
            return;
        }
        m_url = QString::fromUtf8(state.readLine()).trimmed();
        m_clusterFolder = QString::fromUtf8(state.readLine()).trimmed();
    }
    // The state file still exists here: m_folder, which removes its directory, is destroyed after
    // this body has run. Waiting for the script keeps the folder in place while it stops the
    // server.
    ~Server()
    {
        QProcess script;
        script.start(QStringLiteral("/bin/bash"), {QStringLiteral(POSTGRESQL_SERVER_SCRIPT), QStringLiteral("stop"), m_state});
        script.waitForFinished(60000);
    }

    QString url() const
    {
        return m_url;
    }
    QString error() const
    {
        return m_error;
    }
    // A folder the server can read, for the files its own functions read.
    QString clusterFolder() const
    {
        return m_clusterFolder;
    }

private:
    QTemporaryDir m_folder;
    QString m_state;
    QString m_url;
    QString m_clusterFolder;
    QString m_error;
};

// A connection of the benchmark's own to the store's schema, for lookups and fresh data;
// never timed.
class Database
{
public:
    // Registers the connection under the name "bench", by which the other methods find it again,
    // so two of these cannot exist side by side. The search_path option lets statements name
    // tables without their schema. The result of open() is not looked at here; a failed connection
    // shows as the error of the first statement.
    explicit Database(const QString &url)
    {
        const Corvane::Internal::StoreLocation location = Corvane::Internal::StoreLocation::fromUrl(url);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench"));
        database.setHostName(location.host);
        database.setPort(location.port);
        database.setDatabaseName(location.database);
        database.setUserName(location.user);
        database.setConnectOptions(QStringLiteral("options=-csearch_path=%1").arg(location.schema));
        database.open();
    }
    ~Database()
    {
        // Qt wants no handle or query of a connection left when it is removed. That holds because
        // the constructor, number() and exec() keep theirs in local variables.
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }

    // Returns the first column of the first row. A statement that yields no row counts as a
    // failure too, so a missing collection gives nothing and sets `error`.
    std::optional<qint64> number(const QString &statement, QString *error) const
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench")));
        if (!query.exec(statement) || !query.next()) {
            *error = statement + QStringLiteral(": ") + query.lastError().text();
            return std::nullopt;
        }
        return query.value(0).toLongLong();
    }
    bool exec(const QString &statement, QString *error) const
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench")));
        if (!query.exec(statement)) {
            *error = statement + QStringLiteral(": ") + query.lastError().text();
            return false;
        }
        return true;
    }
};

// Takes the last folder in name order: with 15 and 16 installed, psql becomes
// /usr/lib/postgresql/16/bin/psql. Without such folders the bare name is returned.
QString postgresqlProgram(const QString &name)
{
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return versions.isEmpty() ? name : QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(versions.constLast(), name);
}

// psql running `statements` on the store's schema of the server at `url`: given as they are
// or, with `scriptFile`, written there first (a command line holds no more than so much).
Bench::Command psqlCommand(const Bench::Workspace &workspace, const QString &url, const QString &statements, const QString &scriptFile = QString())
{
    const Corvane::Internal::StoreLocation location = Corvane::Internal::StoreLocation::fromUrl(url);
    // -X skips the user's psqlrc, which could change output or settings; -q, -A and -t leave bare
    // rows without alignment, headers or footers. ON_ERROR_STOP makes a script end with a failure
    // at its first error instead of running on and looking fast.
    QStringList arguments{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                          QStringLiteral("-h"), location.host, QStringLiteral("-p"), QString::number(location.port), QStringLiteral("-U"), location.user,
                          QStringLiteral("-d"), location.database};
    // Both values go into one arg() call, which replaces the markers in a single pass, so percent
    // signs inside `statements` stay as they are.
    const QString script = QStringLiteral("SET search_path = %1; %2").arg(location.schema, statements);
    if (scriptFile.isEmpty()) {
        arguments << QStringLiteral("-c") << script;
    } else {
        // The file is written here, while the command is being built, so the writing is not part
        // of the timed run; psql reads the finished script.
        QFile file(scriptFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(script.toUtf8());
        }
        arguments << QStringLiteral("-f") << scriptFile;
    }
    return Bench::Command{postgresqlProgram(QStringLiteral("psql")), arguments, workspace.environment()};
}

// Both sides of a layer comparison run this same program with the same arguments after `layer`, so
// its start-up weighs on both alike. The macro has to expand to a string literal for
// QStringLiteral.
Bench::Command statementsCommand(const Bench::Workspace &workspace, const QString &layer, const QStringList &arguments)
{
    return Bench::Command{QStringLiteral(PGSTATEMENTS_BINARY), QStringList{layer} + arguments, workspace.environment()};
}

// Seeds a store of `mails` mails into the schema of `url`.
bool seed(const QString &url, qint64 mails, QString *error)
{
    // The seeder takes a data folder as its argument, but the URL in its environment points the
    // store at the server, so this folder may vanish when the function returns.
    QTemporaryDir dataHome;
    QProcess seeder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_DATABASE_URL"), url);
    seeder.setProcessEnvironment(environment);
    seeder.start(Bench::Programs::seedStore(), {QStringLiteral("--mails"), QString::number(mails), dataHome.path()});
    // -1 waits without a limit; the default of 30 seconds could cut off a long seeding.
    if (!seeder.waitForFinished(-1) || seeder.exitCode() != 0) {
        *error = QStringLiteral("seeding failed: ") + QString::fromLocal8Bit(seeder.readAllStandardError());
        return false;
    }
    return true;
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const qint64 mails = benchmark.options().quick ? 20 : 10000;
    const qint64 files = benchmark.options().quick ? 10 : 1000;
    const QString data = Bench::countLabel(mails) + QStringLiteral(" mails");
    const QString fileData = Bench::countLabel(files) + QStringLiteral(" files of 8 KB");
    // The order matters: the measurements below pick their names by index, and the failure branch
    // reports each name.
    const QStringList works{QStringLiteral("PostgreSQL list -l"), QStringLiteral("PostgreSQL list -i"), QStringLiteral("PostgreSQL info"),
                            QStringLiteral("PostgreSQL add"), QStringLiteral("PostgreSQL copy"), QStringLiteral("libpq vs QPSQL: read"),
                            QStringLiteral("libpq vs QPSQL: write")};

    // Declared before `database`, so it is destroyed after it: the connection is closed before the
    // server is stopped.
    const Server server;
    QString error = server.error();
    const QString url = server.url() + QStringLiteral("?schema=bench");
    Bench::Workspace workspace;
    // Comes before any command is built, as the commands are handed the workspace's environment at
    // that point.
    workspace.setEnvironment(QStringLiteral("CORVANE_DATABASE_URL"), url);
    std::optional<qint64> inbox;
    std::optional<qint64> archive;
    std::optional<qint64> drop;
    std::optional<Database> database;
    if (error.isEmpty() && seed(url, mails, &error)) {
        // Built in place, because a temporary that was copied in would remove the shared
        // connection "bench" in its destructor.
        database.emplace(url);
        inbox = database->number(QStringLiteral("SELECT id FROM collections WHERE parent_id = 0 AND name = 'Inbox'"), &error);
        archive = inbox ? database->number(QStringLiteral("SELECT id FROM collections WHERE parent_id = 0 AND name = 'Archive'"), &error) : std::nullopt;
    }
    // The files to add, where the server can read them too.
    const QString folder = server.clusterFolder() + QStringLiteral("/files");
    // /Drop is made by the client itself, so the store sets up the collection and its ID as it
    // does for any other. A failed lookup of the archive skips this step and leaves `drop` empty.
    if (archive && Bench::runChild(Bench::clientCommand(workspace, {QStringLiteral("create"), QStringLiteral("/Drop")}), Bench::Until::Exit).succeeded) {
        drop = database->number(QStringLiteral("SELECT id FROM collections WHERE parent_id = 0 AND name = 'Drop'"), &error);
        QDir().mkpath(folder);
        // Mode 0705, with the files at 0604 below: the server may run as another user, who needs
        // to enter the folder and read the files for pg_read_binary_file().
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        for (qint64 n = 0; n < files; ++n) {
            // Number 7 becomes 000007.eml. The insert statements below build the same names, so
            // both formats have to change together.
            QFile file(folder + QStringLiteral("/%1.eml").arg(n, 6, 10, QLatin1Char('0')));
            if (!file.open(QIODevice::WriteOnly) || file.write(Bench::mailForBenchmark(n, 8 * kibibyte)) < 0) {
                error = QStringLiteral("cannot write ") + file.fileName();
                // Clearing `drop` sends a half-written folder into the failure branch below.
                drop.reset();
                break;
            }
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        }
    }
    if (!drop) {
        for (const QString &work : works) {
            benchmark.fail(work, data, error.isEmpty() ? QStringLiteral("no store") : error);
        }
        return benchmark.exitCode();
    }

    const Bench::Target target{2};
    // The reference formats a whole table row on the server, so it pays for the text as well as
    // the query: a size of 8192 becomes "8.00 KiB", and dividing modified_ms by 1000 drops the
    // milliseconds.
    benchmark.measure({works.at(0),
                       data,
                       Bench::clientCommand(workspace, {QStringLiteral("list"), QStringLiteral("-l"), QStringLiteral("/Inbox")}),
                       psqlCommand(workspace,
                                   url,
                                   QStringLiteral("SELECT format('  %-8s  %-20s  %-10s  %s', id, mime_type, to_char(size / 1024.0, 'FM999990.00') || ' KiB',"
                                                  " to_char(to_timestamp(modified_ms / 1000) AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') || ' UTC')"
                                                  " FROM items WHERE collection_id = %1 ORDER BY id")
                                       .arg(*inbox)),
                       target});
    benchmark.measure({works.at(1),
                       data,
                       Bench::clientCommand(workspace, {QStringLiteral("list"), QStringLiteral("-i"), QStringLiteral("/Inbox")}),
                       psqlCommand(workspace, url, QStringLiteral("SELECT '  ' || id FROM items WHERE collection_id = %1 ORDER BY id").arg(*inbox)),
                       target});
    // The counts come from collection_statistics, so the reference does not count the items
    // itself.
    benchmark.measure({works.at(2),
                       data,
                       Bench::clientCommand(workspace, {QStringLiteral("info"), QStringLiteral("/Inbox")}),
                       psqlCommand(workspace,
                                   url,
                                   QStringLiteral("SELECT c.id, c.name, c.resource, c.remote_id, c.rights, s.item_count, s.unread_count, s.total_size,"
                                                  " (SELECT string_agg(mime_type, ' ' ORDER BY position) FROM collection_mime_types WHERE collection_id = c.id)"
                                                  " FROM collections c JOIN collection_statistics s ON s.collection_id = c.id WHERE c.id = %1")
                                       .arg(*inbox)),
                       target});

    // Each file in a transaction of its own, as the client adds it; into an empty /Drop.
    QString addStatements;
    for (qint64 n = 0; n < files; ++n) {
        // The sequences move last, since the item finds its payload through the value not yet
        // advanced. With payload_ids at 501 and entity_ids at 900, payload 501 is inserted, item
        // 900 joins it and takes its length as size, and then both counters go up to 502 and 901.
        // Advancing earlier would leave the join without a match, and the item would be missing
        // without an error.
        addStatements += QStringLiteral(
                             "BEGIN;"
                             "INSERT INTO payloads (id, data) SELECT next_value, pg_read_binary_file('%1/%2.eml') FROM sequences WHERE name = 'payload_ids';"
                             "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
                             " SELECT e.next_value, %3, 'corvane_local_resource_0', CAST(gen_random_uuid() AS TEXT), 'message/rfc822', length(p.data), 0,"
                             " CAST(extract(epoch FROM now()) * 1000 AS BIGINT), p.id"
                             " FROM sequences e, sequences s JOIN payloads p ON p.id = s.next_value WHERE e.name = 'entity_ids' AND s.name = 'payload_ids';"
                             "UPDATE sequences SET next_value = next_value + 1 WHERE name IN ('entity_ids', 'payload_ids');"
                             "COMMIT;")
                             .arg(folder)
                             .arg(n, 6, 10, QLatin1Char('0'))
                             .arg(*drop);
    }
    Bench::Measurement add{works.at(3),
                           fileData,
                           Bench::clientCommand(workspace, {QStringLiteral("add"), QStringLiteral("/Drop"), folder}),
                           psqlCommand(workspace, url, addStatements, server.clusterFolder() + QStringLiteral("/add.sql")),
                           target};
    // The reference puts its items directly into /Drop, which the second statement clears; the
    // first removes collections made below it. The sequences are not reset, so IDs go on rising
    // from run to run, which both sides allow for by reading next_value.
    add.freshData = [&database, drop](QString *freshError) {
        return database->exec(QStringLiteral("DELETE FROM collections WHERE parent_id = %1").arg(*drop), freshError)
            && database->exec(QStringLiteral("DELETE FROM items WHERE collection_id = %1").arg(*drop), freshError);
    };
    benchmark.measure(add);

    // ROW_NUMBER starts at 1, hence the - 1: with next_value at 1000, three mails get 1000, 1001
    // and 1002, and the sequence then moves by the row count to 1003. The new items keep the old
    // payload_id, so no payload bytes are copied. The temporary table ends with psql's session, so
    // the next run can create it again.
    Bench::Measurement copy{works.at(4),
                            data,
                            Bench::clientCommand(workspace, {QStringLiteral("copy"), QStringLiteral("/Inbox/"), QStringLiteral("/Archive")}),
                            psqlCommand(workspace,
                                        url,
                                        QStringLiteral(
                                            "BEGIN;"
                                            "CREATE TEMPORARY TABLE copied AS SELECT id AS old, (SELECT next_value FROM sequences WHERE name = 'entity_ids')"
                                            " + ROW_NUMBER() OVER (ORDER BY id) - 1 AS new FROM items WHERE collection_id = %1;"
                                            "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, seen, payload_id)"
                                            " SELECT c.new, %2, i.resource, CAST(gen_random_uuid() AS TEXT), i.mime_type, i.size, 0,"
                                            " CAST(extract(epoch FROM now()) * 1000 AS BIGINT), i.seen, i.payload_id FROM copied c JOIN items i ON i.id = c.old;"
                                            "INSERT INTO item_flags (item_id, flag) SELECT c.new, f.flag FROM copied c JOIN item_flags f ON f.item_id = c.old;"
                                            "UPDATE sequences SET next_value = next_value + (SELECT COUNT(*) FROM copied) WHERE name = 'entity_ids';"
                                            "COMMIT;")
                                            .arg(*inbox)
                                            .arg(*archive)),
                            target};
    // Emptying the archive keeps the runs alike; otherwise each copy would land in a collection
    // grown by the one before.
    copy.freshData = [&database, archive](QString *freshError) {
        return database->exec(QStringLiteral("DELETE FROM items WHERE collection_id = %1").arg(*archive), freshError);
    };
    benchmark.measure(copy);

    // The store's layer beneath it: ours should be no slower than the driver alone.
    const Bench::Target noSlower{1};
    // Reads the inbox's mails through each layer, on the store seeded above.
    benchmark.measure({works.at(5),
                       data,
                       statementsCommand(workspace, QStringLiteral("--libpq"), {QStringLiteral("read"), url, QString::number(*inbox)}),
                       statementsCommand(workspace, QStringLiteral("--qpsql"), {QStringLiteral("read"), url, QString::number(*inbox)}),
                       noSlower});
    const QString payloads = QString::number(files);
    // Labelled with its own count, as the amount written follows `files` and not the number of
    // seeded mails.
    benchmark.measure({works.at(6),
                       Bench::countLabel(files) + QStringLiteral(" payloads of 64 KB"),
                       statementsCommand(workspace, QStringLiteral("--libpq"), {QStringLiteral("write"), url, payloads}),
                       statementsCommand(workspace, QStringLiteral("--qpsql"), {QStringLiteral("write"), url, payloads}),
                       noSlower});
    return benchmark.exitCode();
}
