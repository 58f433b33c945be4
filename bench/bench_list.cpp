// How listing one collection scales with its items: `list -l` (a table with MIME type, size
// and modification time) and `list -i` (the IDs), against the sqlite3 shell printing the
// same text (listreference.h).

#include "benchmark.h"
#include "listreference.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>

namespace {

constexpr qint64 million = 1000000;
constexpr qint64 megabyte = 1024 * 1024;

QList<qint64> sizes(const Bench::Options &options)
{
    if (options.quick) {
        return {20};
    }
    QList<qint64> sizes{1000, 100000};
    if (options.large) {
        sizes.append(million);
    }
    return sizes;
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const QString listDetails = QStringLiteral("list -l /Inbox");
    const QString listIds = QStringLiteral("list -i /Inbox");

    for (const qint64 size : sizes(benchmark.options())) {
        const QString data = Bench::countLabel(size) + QStringLiteral(" items");
        QString error;
        const QString dataHome = Bench::seededDataHome({size, 0}, &error);
        const Bench::Workspace workspace(dataHome);
        const std::optional<qint64> inbox = dataHome.isEmpty() ? std::nullopt : Bench::topLevelCollectionId(workspace.storeFile(), Bench::StoreShape::inboxName(), &error);
        if (!inbox || Bench::Programs::sqliteShell().isEmpty()) {
            benchmark.fail(QStringLiteral("list"), data, inbox ? Bench::Programs::sqliteMissing() : error);
            continue;
        }
        // Memory must stay flat however long the list: the target is set at a million items.
        // A short list pays for the start of a program with a store and Qt, longer than the
        // shell's; a long one must be as fast as the shell's (the table) or nearly (the IDs).
        const qint64 peak = size >= million ? 64 * megabyte : 0;
        const bool isLong = size >= 100000;
        benchmark.measure({listDetails,
                           data,
                           Bench::clientCommand(workspace, listDetails.split(QLatin1Char(' '))),
                           Bench::sqliteCommand(workspace, Bench::listDetailsReference(*inbox, Bench::StoreShape::inboxName(), size)),
                           {isLong ? 1.0 : 2.0, peak}});
        benchmark.measure({listIds,
                           data,
                           Bench::clientCommand(workspace, listIds.split(QLatin1Char(' '))),
                           Bench::sqliteCommand(workspace, Bench::listIdsReference(*inbox, Bench::StoreShape::inboxName(), size)),
                           {size >= million ? 1.5 : isLong ? 2.0 : 3.0, peak}});
    }
    return benchmark.exitCode();
}
