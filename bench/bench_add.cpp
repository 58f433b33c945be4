// Filling a fresh store from files: `add` of a folder of a thousand, then ten thousand mails of
// about eight kilobytes, against the sqlite3 shell inserting the same files (read with
// readfile()) as items and payloads, one transaction each, in the store's own journal and sync
// settings (WAL and synchronous NORMAL). Every run gets a fresh copy of an empty store with
// one collection, made outside the timed part. The peak memory of add must stay flat in the
// number of files: ten times as many may take a megabyte more.

#include "benchmark.h"
#include "mailtext.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr qint64 megabyte = 1024 * 1024;
constexpr qsizetype mailSize = 8 * 1024;

// Returns mail `number` of the benchmarks grown to about mailSize: its body repeated.
QByteArray largeMail(qint64 number)
{
    QByteArray mail = Bench::mailForBenchmark(number);
    const QByteArray body = mail.mid(mail.indexOf("\r\n\r\n") + 4);
    while (mail.size() + body.size() / 2 < mailSize) {
        mail += body;
    }
    return mail;
}

// The mail files the benchmark adds, written once.
struct MailFolder {
    QString path;
    QStringList files;
    QList<qint64> sizes;
    qint64 totalBytes = 0;
    qint64 largest = 0;
};

std::optional<MailFolder> writeMails(const QString &path, qint64 count, QString *error)
{
    MailFolder folder;
    folder.path = path;
    QDir().mkpath(path);
    for (qint64 number = 0; number < count; ++number) {
        // Named like the files of a maildir.
        const QString fileName = QDir(path).filePath(QStringLiteral("%1.M%2P1.bench:2,S").arg(1700000000 + number).arg(number));
        const QByteArray mail = largeMail(number);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size()) {
            *error = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
            return std::nullopt;
        }
        folder.files.append(fileName);
        folder.sizes.append(mail.size());
        folder.totalBytes += mail.size();
        folder.largest = std::max(folder.largest, qint64(mail.size()));
    }
    return folder;
}

// The empty store every run starts from: one collection to add to, no items.
struct FreshStore {
    QString dataHome;
    QString collectionName;
    qint64 collection = -1;
    QString resource;
    // The ID the store gives its next item.
    qint64 firstId = -1;
};

std::optional<FreshStore> freshStore(QString *error)
{
    FreshStore store;
    store.dataHome = Bench::seededDataHome({0, 1}, error);
    store.collectionName = Bench::StoreShape::folderName(0);
    store.resource = QStringLiteral("corvane_local_resource_0");
    const QString file = Bench::storeFileIn(store.dataHome);
    const std::optional<qint64> collection =
        store.dataHome.isEmpty() ? std::nullopt : Bench::topLevelCollectionId(file, store.collectionName, error);
    const std::optional<qint64> firstId = collection
        ? Bench::queryNumber(file, QStringLiteral("SELECT next_value FROM sequences WHERE name = 'entity_ids'"), {}, error)
        : std::nullopt;
    if (!firstId) {
        return std::nullopt;
    }
    store.collection = *collection;
    store.firstId = *firstId;
    return store;
}

// The reference: each file inserted as an item with its payload in a transaction of its own,
// with the IDs the store would give. Written to a file that the shell reads, since the
// statements are far too long for a command line.
bool writeReferenceScript(const QString &scriptFile, const MailFolder &folder, const FreshStore &store)
{
    QFile script(scriptFile);
    if (!script.open(QIODevice::WriteOnly)) {
        return false;
    }
    script.write("PRAGMA foreign_keys = ON;\nPRAGMA synchronous = NORMAL;\n");
    for (qsizetype n = 0; n < folder.files.size(); ++n) {
        const qint64 id = store.firstId + n;
        script.write(QStringLiteral("BEGIN IMMEDIATE;"
                                    "INSERT INTO payloads (id, data)"
                                    " SELECT next_value, readfile('%5') FROM sequences WHERE name = 'payload_ids';"
                                    "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, payload_id)"
                                    " VALUES (%1, %2, '%3', lower(hex(randomblob(16))), 'message/rfc822', %4, 0,"
                                    " CAST(strftime('%s', 'now') AS INTEGER) * 1000, (SELECT next_value FROM sequences WHERE name = 'payload_ids'));"
                                    "UPDATE sequences SET next_value = next_value + 1 WHERE name = 'payload_ids';"
                                    "COMMIT;\n")
                         .arg(id)
                         .arg(store.collection)
                         .arg(store.resource)
                         .arg(folder.sizes.at(n))
                         .arg(folder.files.at(n))
                         .toUtf8());
    }
    return script.error() == QFileDevice::NoError;
}

// Measures add of `count` mails; the row, or nothing when it could not be measured.
std::optional<Bench::Row> measureAdd(Bench::Benchmark &benchmark, qint64 count, qint64 maxPeakBytes)
{
    const QString work = QStringLiteral("add (mail files)");
    const QString data = Bench::countLabel(count) + QStringLiteral(" mails, 8 KB");

    QString error;
    QTemporaryDir files;
    const std::optional<MailFolder> folder = writeMails(files.filePath(QStringLiteral("mails")), count, &error);
    const std::optional<FreshStore> store = folder ? freshStore(&error) : std::nullopt;
    if (!store) {
        benchmark.fail(work, data, error);
        return std::nullopt;
    }
    const QString scriptFile = files.filePath(QStringLiteral("insert.sql"));
    if (!writeReferenceScript(scriptFile, *folder, *store)) {
        benchmark.fail(work, data, QStringLiteral("cannot write the reference's statements to %1").arg(scriptFile));
        return std::nullopt;
    }
    if (Bench::Programs::sqliteShell().isEmpty()) {
        benchmark.fail(work, data, Bench::Programs::sqliteMissing());
        return std::nullopt;
    }

    Bench::Workspace workspace;
    const QString storeFile = workspace.storeFile();
    Bench::Measurement measurement{
        work,
        data,
        Bench::clientCommand(
            workspace,
            {QStringLiteral("add"), QStringLiteral("--base"), folder->path, QLatin1Char('/') + store->collectionName, folder->path}),
        Bench::sqliteCommand(workspace, QStringLiteral(".read '%1'").arg(scriptFile)),
        {2, std::min(maxPeakBytes, 64 * megabyte + folder->largest)}};
    measurement.freshData = [&store, &workspace](QString *copyError) {
        return Bench::copyStore(store->dataHome, workspace.dataHome(), copyError);
    };
    // Both leave every mail, whole, as a mail of the collection.
    const QString inCollection =
        QStringLiteral(" FROM items i JOIN payloads p ON p.id = i.payload_id WHERE i.collection_id = %1").arg(store->collection);
    const QList<Bench::ExpectedCount> expected{
        {QStringLiteral("SELECT COUNT(*)") + inCollection
             + QStringLiteral(" AND i.mime_type = 'message/rfc822' AND length(p.data) = i.size"),
         count},
        {QStringLiteral("SELECT SUM(length(p.data))") + inCollection, folder->totalBytes},
    };
    measurement.checkResult = [&storeFile, &expected] {
        return Bench::checkCounts(storeFile, expected);
    };
    return benchmark.measure(measurement);
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    // From a thousand files on, SQLite's page cache is full: what grows beyond is add's own.
    const bool quick = benchmark.options().quick;
    const qint64 few = quick ? 20 : 1000;
    const std::optional<Bench::Row> fewFiles = measureAdd(benchmark, few, std::numeric_limits<qint64>::max());
    if (fewFiles) {
        measureAdd(benchmark, 10 * few, quick ? std::numeric_limits<qint64>::max() : fewFiles->oursPeakBytes + megabyte);
    }
    return benchmark.exitCode();
}
