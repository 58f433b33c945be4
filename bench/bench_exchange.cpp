// Moving a tree through the XML exchange format: `export /Inbox` to a file, then `import
// /Archive` of that file, against the sqlite3 shell inserting the same payloads, with their
// items and flags, in one transaction. Every run gets a fresh copy of the seeded store; the
// peak memory of both commands has to stay flat in the file's size, which the sizes side by
// side show.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace {

constexpr qint64 mailSize = 8 * 1024;
constexpr qint64 megabyte = 1024 * 1024;

QList<qint64> sizes(const Bench::Options &options)
{
    if (options.quick) {
        return {20};
    }
    QList<qint64> sizes{1000, 10000};
    if (options.large) {
        sizes.append(100000);
    }
    return sizes;
}

// The reference: the inbox's items, payloads and flags inserted anew below the archive, with
// IDs from the store's sequence, as the store itself would number them.
const QString insertStatements = QStringLiteral(
    "PRAGMA foreign_keys = ON;"
    "BEGIN IMMEDIATE;"
    "CREATE TEMP TABLE copied AS"
    " SELECT i.id AS old, (SELECT next_value FROM sequences WHERE name = 'entity_ids') + ROW_NUMBER() OVER (ORDER BY i.id) - 1 AS new,"
    " (SELECT next_value FROM sequences WHERE name = 'payload_ids') + ROW_NUMBER() OVER (ORDER BY i.id) - 1 AS payload"
    " FROM items i JOIN collections c ON c.id = i.collection_id WHERE c.parent_id = 0 AND c.name = 'Inbox';"
    "INSERT INTO payloads (id, data) SELECT c.payload, p.data FROM copied c JOIN items i ON i.id = c.old JOIN payloads p ON p.id = i.payload_id;"
    "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
    " SELECT c.new, (SELECT id FROM collections WHERE parent_id = 0 AND name = 'Archive'), i.resource, lower(hex(randomblob(16))),"
    " i.mime_type, i.size, 0, CAST(strftime('%s', 'now') AS INTEGER) * 1000, c.payload"
    " FROM copied c JOIN items i ON i.id = c.old ORDER BY c.new;"
    "INSERT INTO item_flags (item_id, flag) SELECT c.new, f.flag FROM copied c JOIN item_flags f ON f.item_id = c.old;"
    "UPDATE sequences SET next_value = next_value + (SELECT COUNT(*) FROM copied) WHERE name IN ('entity_ids', 'payload_ids');"
    "COMMIT;");

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const QString work = QStringLiteral("export + import");
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));

    for (const qint64 size : sizes(benchmark.options())) {
        const QString data = Bench::countLabel(size) + QStringLiteral(" mails of 8 KB");
        QString error;
        const QString seeded = Bench::seededDataHome({size, 0, mailSize}, &error);
        if (seeded.isEmpty() || shell.isEmpty() || Bench::Programs::sqliteShell().isEmpty()) {
            benchmark.fail(work, data, seeded.isEmpty() ? error : shell.isEmpty() ? QStringLiteral("sh is not on the PATH") : Bench::Programs::sqliteMissing());
            continue;
        }
        Bench::Workspace workspace;
        const QString storeFile = workspace.storeFile();
        const QString exchangeFile = workspace.dataHome() + QStringLiteral("/inbox.xml");

        // Both commands in one run, so that the time and the peak memory cover both.
        Bench::Command ours = Bench::clientCommand(workspace, {});
        ours.arguments = {QStringLiteral("-c"),
                          QStringLiteral("\"$0\" export /Inbox \"$1\" && \"$0\" import /Archive \"$1\""),
                          ours.program,
                          exchangeFile};
        ours.program = shell;
        Bench::Measurement measurement{work, data, ours, Bench::sqliteCommand(workspace, insertStatements), {3, 64 * megabyte}};
        measurement.freshData = [&seeded, &workspace, &exchangeFile](QString *copyError) {
            QFile::remove(exchangeFile);
            return Bench::copyStore(seeded, workspace.dataHome(), copyError);
        };
        measurement.checkResult = [&storeFile, size] {
            return Bench::checkCounts(storeFile,
                                      {{QStringLiteral("SELECT COUNT(*) FROM payloads"), 2 * size},
                                       {QStringLiteral("SELECT COUNT(*) FROM items WHERE mime_type = 'message/rfc822'"), 2 * size},
                                       {QStringLiteral("SELECT COUNT(*) FROM item_flags"), 2 * (size - (size + 2) / 3)}});
        };
        benchmark.measure(measurement);
    }
    return benchmark.exitCode();
}
