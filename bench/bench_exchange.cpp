// Moving a tree through the XML exchange format: `export /Inbox` to a file, then `import
// /Archive` of that file, against the sqlite3 shell inserting the same payloads, with their
// items and flags, in one transaction: the floor, which never writes or reads XML. The same
// against a plain streaming writer and reader of the same XML (xmlstreamcopy), which shows
// the format's own cost; and the import alone against the floor. Every run gets a fresh copy
// of the seeded store; the peak memory of both commands has to stay flat in the file's size,
// which the sizes side by side show.
//
// Then one large payload imported into a store that has none, against the sqlite3 shell
// inserting the same bytes (readfile()) as the item's payload in one transaction: the floor
// of any store that keeps its payloads in SQLite (a plain copy of the file takes a tenth of
// that, as SQLite writes the bytes to its log and then to the database). Memory may hold the
// payload twice (the decoded bytes, and SQLite's record of the row), but not its text.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <tuple>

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

// Writes `size` bytes that do not repeat to `fileName`.
bool writePayloadFile(const QString &fileName, qint64 size)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray block(megabyte, Qt::Uninitialized);
    quint64 state = 0x9e3779b97f4a7c15;
    for (qint64 written = 0; written < size; written += block.size()) {
        block.resize(std::min(megabyte, size - written));
        for (char &byte : block) {
            // xorshift64
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = char(state >> 56);
        }
        if (file.write(block) != block.size()) {
            return false;
        }
    }
    return file.flush();
}

// Runs corvaneclient with `arguments` in `workspace`, outside any measurement; returns what
// went wrong, or an empty string.
QString runClient(const Bench::Workspace &workspace, const QStringList &arguments)
{
    const Bench::Command command = Bench::clientCommand(workspace, arguments);
    const Bench::ChildRun run = Bench::runChild(command, Bench::Until::Exit);
    return run.succeeded ? QString() : command.display() + QStringLiteral(": ") + run.failure;
}

void measureLargePayload(Bench::Benchmark &benchmark)
{
    const QString work = QStringLiteral("import");
    const qint64 payloadSize = benchmark.options().quick ? 3 * megabyte : 300 * megabyte;
    const QString data = QStringLiteral("1 item of %1 MB").arg(payloadSize / megabyte);
    if (Bench::Programs::sqliteShell().isEmpty()) {
        benchmark.fail(work, data, Bench::Programs::sqliteMissing());
        return;
    }
    QString error;
    const QString empty = Bench::seededDataHome({0, 1}, &error);
    QTemporaryDir files;
    const QString payloadFile = files.filePath(QStringLiteral("payload.bin"));
    const QString exchangeFile = files.filePath(QStringLiteral("payload.xml"));
    const QString collection = QLatin1Char('/') + Bench::StoreShape::folderName(0);
    Bench::Workspace workspace;
    if (empty.isEmpty()) {
        benchmark.fail(work, data, error);
        return;
    }
    if (!writePayloadFile(payloadFile, payloadSize)) {
        benchmark.fail(work, data, QStringLiteral("cannot write %1").arg(payloadFile));
        return;
    }
    // The file to import: the payload exported from a store of its own.
    if (!Bench::copyStore(empty, workspace.dataHome(), &error)
        || !(error = runClient(workspace, {QStringLiteral("add"), collection, payloadFile})).isEmpty()
        || !(error = runClient(workspace, {QStringLiteral("export"), collection, exchangeFile})).isEmpty()) {
        benchmark.fail(work, data, error);
        return;
    }
    const QString storeFile = workspace.storeFile();
    const std::optional<qint64> parent = Bench::topLevelCollectionId(storeFile, Bench::StoreShape::folderName(0), &error);
    if (!parent) {
        benchmark.fail(work, data, error);
        return;
    }
    const QString payloadInsert = QStringLiteral(
        "PRAGMA foreign_keys = ON;"
        "PRAGMA synchronous = NORMAL;"
        "BEGIN IMMEDIATE;"
        "INSERT INTO payloads (id, data) SELECT next_value, readfile('%1') FROM sequences WHERE name = 'payload_ids';"
        "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
        " SELECT e.next_value, %2, 'corvane_local_resource_0', lower(hex(randomblob(16))), 'application/octet-stream', %3, 0,"
        " CAST(strftime('%s', 'now') AS INTEGER) * 1000, p.next_value"
        " FROM sequences e, sequences p WHERE e.name = 'entity_ids' AND p.name = 'payload_ids';"
        "UPDATE sequences SET next_value = next_value + 1 WHERE name IN ('entity_ids', 'payload_ids');"
        "COMMIT;")
                                          .arg(payloadFile)
                                          .arg(*parent)
                                          .arg(payloadSize);
    Bench::Measurement measurement{work,
                                   data,
                                   Bench::clientCommand(workspace, {QStringLiteral("import"), collection, exchangeFile}),
                                   Bench::sqliteCommand(workspace, payloadInsert),
                                   {1.5, 64 * megabyte + 2 * payloadSize}};
    measurement.freshData = [&empty, &workspace](QString *copyError) {
        return Bench::copyStore(empty, workspace.dataHome(), copyError);
    };
    measurement.checkResult = [&storeFile, payloadSize] {
        return Bench::checkCounts(storeFile, {{QStringLiteral("SELECT COUNT(*) FROM items i JOIN payloads p ON p.id = i.payload_id WHERE length(p.data) = %1").arg(payloadSize), 1}});
    };
    benchmark.measure(measurement);
}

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
        const Bench::Command bulkCopy = Bench::sqliteCommand(workspace, insertStatements);
        const Bench::Command xmlStreamCopy{Bench::Programs::xmlStreamCopy(), {storeFile, exchangeFile}, workspace.environment()};
        const auto freshStore = [&seeded, &workspace, &exchangeFile](QString *copyError) {
            QFile::remove(exchangeFile);
            return Bench::copyStore(seeded, workspace.dataHome(), copyError);
        };
        const auto checkCopied = [&storeFile, size] {
            return Bench::checkCounts(storeFile,
                                      {{QStringLiteral("SELECT COUNT(*) FROM payloads"), 2 * size},
                                       {QStringLiteral("SELECT COUNT(*) FROM items WHERE mime_type = 'message/rfc822'"), 2 * size},
                                       {QStringLiteral("SELECT COUNT(*) FROM item_flags"), 2 * (size - (size + 2) / 3)}});
        };
        for (const auto &[label, reference, target] : {std::tuple{work, bulkCopy, 2.5}, std::tuple{QString(work + QStringLiteral(" vs XML")), xmlStreamCopy, 1.5}}) {
            Bench::Measurement measurement{label, data, ours, reference, {target, 64 * megabyte}};
            measurement.freshData = freshStore;
            measurement.checkResult = checkCopied;
            benchmark.measure(measurement);
        }

        // The import alone, of a file exported beforehand.
        QTemporaryDir exported;
        const QString exportedFile = exported.filePath(QStringLiteral("inbox.xml"));
        QString exportError;
        if (!freshStore(&exportError) || !(exportError = runClient(workspace, {QStringLiteral("export"), QStringLiteral("/Inbox"), exportedFile})).isEmpty()) {
            benchmark.fail(QStringLiteral("import"), data, exportError);
            continue;
        }
        Bench::Measurement import{QStringLiteral("import"), data, Bench::clientCommand(workspace, {QStringLiteral("import"), QStringLiteral("/Archive"), exportedFile}),
                                  bulkCopy, {2.5, 64 * megabyte}};
        import.freshData = [&seeded, &workspace](QString *copyError) {
            return Bench::copyStore(seeded, workspace.dataHome(), copyError);
        };
        import.checkResult = checkCopied;
        benchmark.measure(import);
    }
    measureLargePayload(benchmark);
    return benchmark.exitCode();
}
