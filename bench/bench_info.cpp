// Whether looking at one thing costs the same in a big store as in a small one: `info` and
// `show` of one mail and `info` of the mails' collection, in a store of many mails against a
// store of few. Here the reference is our own command on the small store.

#include "benchmark.h"
#include "programs.h"
#include "seededstore.h"
#include "storequery.h"

#include <QCoreApplication>

namespace {

// A store and the entities the commands look at in it.
struct Subject {
    QString dataHome;
    QString middleMail;
};

// Returns the seeded store of `mails` mails with the ID of its middle mail, or nothing with
// `error` set.
std::optional<Subject> subject(qint64 mails, QString *error)
{
    const QString dataHome = Bench::seededDataHome({mails, 0}, error);
    if (dataHome.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<qint64> middle =
        Bench::queryNumber(Bench::storeFileIn(dataHome), QStringLiteral("SELECT id FROM items ORDER BY id LIMIT 1 OFFSET ?"), {mails / 2}, error);
    if (!middle) {
        return std::nullopt;
    }
    return Subject{dataHome, QString::number(*middle)};
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Bench::Benchmark benchmark(QCoreApplication::arguments());
    const Bench::Options &options = benchmark.options();
    const qint64 smallSize = options.quick ? 10 : 1000;
    const qint64 bigSize = options.quick ? 50 : options.large ? 1000000 : 100000;
    const QString data = Bench::countLabel(bigSize) + QStringLiteral(" vs ") + Bench::countLabel(smallSize) + QStringLiteral(" items");

    QString error;
    const std::optional<Subject> small = subject(smallSize, &error);
    const std::optional<Subject> big = small ? subject(bigSize, &error) : std::nullopt;
    if (!big) {
        benchmark.fail(QStringLiteral("info, show"), data, error);
        return benchmark.exitCode();
    }
    const Bench::Workspace smallWorkspace(small->dataHome);
    const Bench::Workspace bigWorkspace(big->dataHome);
    const Bench::Target target{1.2};

    // Each work with the arguments it takes in the big and in the small store.
    const std::tuple<QString, QStringList, QStringList> works[] = {
        {QStringLiteral("info <mail>"), {QStringLiteral("info"), big->middleMail}, {QStringLiteral("info"), small->middleMail}},
        {QStringLiteral("show <mail>"), {QStringLiteral("show"), big->middleMail}, {QStringLiteral("show"), small->middleMail}},
        {QStringLiteral("info /Inbox"), {QStringLiteral("info"), QStringLiteral("/Inbox")}, {QStringLiteral("info"), QStringLiteral("/Inbox")}},
    };
    for (const auto &[work, bigArguments, smallArguments] : works) {
        benchmark.measure({work, data, Bench::clientCommand(bigWorkspace, bigArguments), Bench::clientCommand(smallWorkspace, smallArguments), target});
    }
    return benchmark.exitCode();
}
