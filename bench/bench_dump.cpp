// Writing a tree of mails out as files: `dump /Inbox` against `cp -r` of the same mails, kept
// as files. Both write into a folder that every run gets empty; the peak memory of the dump
// has to stay flat however many mails there are, which the sizes side by side show.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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

// Writes the mails of the seeded store into `folder`, one file each. Returns false with
// `error` set.
bool writeMailFiles(const QString &folder, qint64 count, QString *error)
{
    QDir().mkpath(folder);
    for (qint64 number = 0; number < count; ++number) {
        QFile file(QStringLiteral("%1/%2.eml").arg(folder).arg(number, 8, 10, QLatin1Char('0')));
        const QByteArray mail = Bench::mailForBenchmark(number, mailSize);
        if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size()) {
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
    }
    return true;
}

// Returns the number of files below `folder`.
qint64 filesBelow(const QString &folder)
{
    qint64 count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const QString work = QStringLiteral("dump /Inbox");
    const QString copy = QStandardPaths::findExecutable(QStringLiteral("cp"));

    for (const qint64 size : sizes(benchmark.options())) {
        const QString data = Bench::countLabel(size) + QStringLiteral(" mails of 8 KB");
        QString error;
        const QString dataHome = Bench::seededDataHome({size, 0, mailSize}, &error);
        QTemporaryDir files;
        // The reference copies a folder named like the collection, so both leave the same tree.
        const QString sources = files.filePath(QStringLiteral("sources/Inbox"));
        if (dataHome.isEmpty() || !files.isValid() || copy.isEmpty() || !writeMailFiles(sources, size, &error)) {
            benchmark.fail(work, data, copy.isEmpty() ? QStringLiteral("cp is not on the PATH") : error);
            continue;
        }
        const Bench::Workspace workspace(dataHome);
        const QString destination = files.filePath(QStringLiteral("destination"));

        Bench::Measurement measurement{work,
                                       data,
                                       Bench::clientCommand(workspace, {QStringLiteral("dump"), QStringLiteral("/Inbox"), destination}),
                                       Bench::Command{copy, {QStringLiteral("-r"), sources, destination}, workspace.environment()},
                                       // A small dump pays the program's start more than cp's.
                                       {size < 10000 ? 2.5 : 2.0, 64 * megabyte}};
        measurement.freshData = [&destination](QString *cleanError) {
            if (!QDir(destination).removeRecursively() || !QDir().mkpath(destination)) {
                *cleanError = QStringLiteral("cannot empty %1").arg(destination);
                return false;
            }
            return true;
        };
        measurement.checkResult = [&destination, size] {
            const qint64 written = filesBelow(destination);
            return written == size ? QString() : QStringLiteral("%1 files written, not %2").arg(written).arg(size);
        };
        benchmark.measure(measurement);
    }
    return benchmark.exitCode();
}
