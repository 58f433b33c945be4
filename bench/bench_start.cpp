// How long corvaneclient takes from its start to its first output, against a minimal Qt
// program that opens the same store with Qt SQL, runs one query and prints the rows.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const qint64 size = benchmark.options().quick ? 20 : 1000;
    const QString work = QStringLiteral("start: list -c /");
    const QString data = Bench::countLabel(size) + QStringLiteral(" items");

    QString error;
    const QString dataHome = Bench::seededDataHome({size, 0}, &error);
    if (dataHome.isEmpty()) {
        benchmark.fail(work, data, error);
        return benchmark.exitCode();
    }
    const Bench::Workspace workspace(dataHome);
    Bench::Measurement measurement{
        work,
        data,
        Bench::clientCommand(workspace, {QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("/")}),
        {Bench::Programs::minimalQuery(), {QStringLiteral("SELECT id, name FROM collections WHERE parent_id = 0 ORDER BY id")}, workspace.environment()},
        {1.3},
    };
    measurement.until = Bench::Until::FirstOutput;
    benchmark.measure(measurement);
    return benchmark.exitCode();
}
