// Copying, moving and deleting many mails at once: `copy /Inbox/ /Archive`,
// `move /Inbox/ /Archive` and `delete /Inbox`, against the set-based SQL doing the same
// (INSERT ... SELECT, UPDATE, DELETE) run by the sqlite3 shell in one transaction. Every run
// gets a fresh copy of the seeded store, made outside the timed part.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>

namespace {

// The numbers of the seeded store that the reference statements and the checks name.
struct Layout {
    qint64 mails = 0;
    qint64 inbox = -1;
    qint64 archive = -1;
    // What turns a mail's ID into its copy's: the copies take the IDs from the entity
    // sequence's next value on, in the order of their originals.
    qint64 copyOffset = 0;
    // How far the copies advance the sequence.
    qint64 idSpan = 0;
};

std::optional<Layout> layout(const QString &storeFile, qint64 mails, QString *error)
{
    Layout layout;
    layout.mails = mails;
    const std::optional<qint64> inbox = Bench::topLevelCollectionId(storeFile, Bench::StoreShape::inboxName(), error);
    const std::optional<qint64> archive = inbox ? Bench::topLevelCollectionId(storeFile, Bench::StoreShape::archiveName(), error) : std::nullopt;
    const std::optional<qint64> next = archive
        ? Bench::queryNumber(storeFile, QStringLiteral("SELECT next_value FROM sequences WHERE name = 'entity_ids'"), {}, error)
        : std::nullopt;
    const QString range = QStringLiteral("SELECT %1 FROM items WHERE collection_id = ?");
    const std::optional<qint64> first = next ? Bench::queryNumber(storeFile, range.arg(QStringLiteral("MIN(id)")), {*inbox}, error) : std::nullopt;
    const std::optional<qint64> last = first ? Bench::queryNumber(storeFile, range.arg(QStringLiteral("MAX(id)")), {*inbox}, error) : std::nullopt;
    if (!last) {
        return std::nullopt;
    }
    layout.inbox = *inbox;
    layout.archive = *archive;
    layout.copyOffset = *next - *first;
    layout.idSpan = *last - *first + 1;
    return layout;
}

// The statements of each reference. Copies share their originals' payloads, and foreign keys
// and the store's triggers carry the deletions to payloads and flags, as they do in the
// store.
QString copyStatements(const Layout &layout)
{
    return QStringLiteral(
               "PRAGMA foreign_keys = ON;"
               "BEGIN IMMEDIATE;"
               "INSERT INTO items (id, collection_id, resource, remote_id, mime_type, size, revision, modified_ms, seen, payload_id)"
               " SELECT id + %1, %2, resource, lower(hex(randomblob(16))), mime_type, size, 0, CAST(strftime('%s', 'now') AS INTEGER) * 1000,"
               " seen, payload_id FROM items WHERE collection_id = %3 ORDER BY id;"
               "INSERT INTO item_flags (item_id, flag)"
               " SELECT f.item_id + %1, f.flag FROM items i JOIN item_flags f ON f.item_id = i.id WHERE i.collection_id = %3;"
               "UPDATE sequences SET next_value = next_value + %4 WHERE name = 'entity_ids';"
               "COMMIT;")
        .arg(layout.copyOffset)
        .arg(layout.archive)
        .arg(layout.inbox)
        .arg(layout.idSpan);
}

QString moveStatements(const Layout &layout)
{
    return QStringLiteral(
               "PRAGMA foreign_keys = ON;"
               "BEGIN IMMEDIATE;"
               "UPDATE items SET collection_id = %1 WHERE collection_id = %2;"
               "COMMIT;")
        .arg(layout.archive)
        .arg(layout.inbox);
}

QString deleteStatements(const Layout &layout)
{
    return QStringLiteral(
               "PRAGMA foreign_keys = ON;"
               "BEGIN IMMEDIATE;"
               "DELETE FROM items WHERE collection_id = %1;"
               "DELETE FROM collections WHERE id = %1;"
               "COMMIT;")
        .arg(layout.inbox);
}

QString countIn(qint64 collection)
{
    return QStringLiteral("SELECT COUNT(*) FROM items WHERE collection_id = %1").arg(collection);
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const qint64 size = benchmark.options().quick ? 20 : 10000;
    const QString data = Bench::countLabel(size) + QStringLiteral(" items");

    QString error;
    const QString seeded = Bench::seededDataHome({size, 0}, &error);
    const std::optional<Layout> numbers = seeded.isEmpty() ? std::nullopt : layout(Bench::storeFileIn(seeded), size, &error);
    if (!numbers || Bench::Programs::sqliteShell().isEmpty()) {
        benchmark.fail(QStringLiteral("copy, move, delete"), data, numbers ? Bench::Programs::sqliteMissing() : error);
        return benchmark.exitCode();
    }
    Bench::Workspace workspace;
    workspace.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    const QString storeFile = workspace.storeFile();
    const QString payloads = QStringLiteral("SELECT COUNT(*) FROM payloads");

    struct Work {
        QString command;
        QString reference;
        QList<Bench::ExpectedCount> expected;
    };
    const Work works[] = {
        // The copies keep what was read: a copy that forgot it would do less than the command.
        {QStringLiteral("copy /Inbox/ /Archive"),
         copyStatements(*numbers),
         {{countIn(numbers->inbox), size},
          {countIn(numbers->archive), size},
          {payloads, size},
          {QStringLiteral("SELECT COUNT(*) FROM items WHERE collection_id = %1 AND seen = 0").arg(numbers->archive), (size + 2) / 3}}},
        {QStringLiteral("move /Inbox/ /Archive"), moveStatements(*numbers), {{countIn(numbers->inbox), 0}, {countIn(numbers->archive), size}, {payloads, size}}},
        {QStringLiteral("delete /Inbox"),
         deleteStatements(*numbers),
         {{QStringLiteral("SELECT COUNT(*) FROM collections WHERE id = %1").arg(numbers->inbox), 0}, {QStringLiteral("SELECT COUNT(*) FROM items"), 0}, {payloads, 0}}},
    };
    for (const Work &work : works) {
        Bench::Measurement measurement{work.command,
                                       data,
                                       Bench::clientCommand(workspace, work.command.split(QLatin1Char(' '))),
                                       Bench::sqliteCommand(workspace, work.reference),
                                       {1.5}};
        measurement.freshData = [&seeded, &workspace](QString *copyError) {
            return Bench::copyStore(seeded, workspace.dataHome(), copyError);
        };
        measurement.checkResult = [&storeFile, &work] {
            return Bench::checkCounts(storeFile, work.expected);
        };
        benchmark.measure(measurement);
    }
    return benchmark.exitCode();
}
