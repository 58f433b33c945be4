// Listing a whole tree of collections with their paths, `list -R -c /`, against one
// recursive query of the sqlite3 shell that prints the same text (listreference.h).

#include "benchmark.h"
#include "listreference.h"
#include "programs.h"
#include "seededstore.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const qint64 size = benchmark.options().quick ? 30 : 10000;
    const QString work = QStringLiteral("list -R -c /");
    const QString data = Bench::countLabel(size) + QStringLiteral(" collections");

    QString error;
    const QString dataHome = Bench::seededDataHome({0, size}, &error);
    if (dataHome.isEmpty() || Bench::Programs::sqliteShell().isEmpty()) {
        benchmark.fail(work, data, dataHome.isEmpty() ? error : Bench::Programs::sqliteMissing());
        return benchmark.exitCode();
    }
    const Bench::Workspace workspace(dataHome);
    benchmark.measure({work, data, Bench::clientCommand(workspace, work.split(QLatin1Char(' '))), Bench::sqliteCommand(workspace, Bench::treeReference(size)), {2}});
    return benchmark.exitCode();
}
