// A second process for the store tests.
//
//   storewriter write <tag> <collection ID> <count>
//       Creates <count> collections "<tag>-<n>" below the root and as many items with the
//       payload "<tag>-<n>" in the collection, one job each, as a program sharing the store
//       does. Exits 0 when all succeeded.
//   storewriter list
//       Prints the names of the top-level collections, one a line; on failure, prints the
//       error and exits 1.
//   storewriter create <name>
//       Creates the top-level collection <name>; on failure, prints the error and exits 1.
//   storewriter hold <collection ID> <count>
//       Opens one write transaction, creates <count> items with large payloads in it, prints
//       "inside" and waits to be killed before it commits.
//   storewriter shuttle <collection ID> <collection ID> <milliseconds>
//       Moves all items of the first collection to the second and back, again and again, one
//       job a move, for the given time; then prints "moves <n>". On failure, prints the error
//       and exits 1.

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/itemstore.h>
#include <storage/session.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

using namespace Corvane;

namespace {

int write(const QString &tag, Collection::Id collectionId, int count)
{
    for (int n = 0; n < count; ++n) {
        const QString name = tag + QLatin1Char('-') + QString::number(n);
        Collection collection;
        collection.setName(name);
        collection.setParentCollection(Collection::root());
        auto *createCollection = new CollectionCreateJob(collection);
        if (!createCollection->exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(createCollection->errorString()));
            return 1;
        }
        Item item(QStringLiteral("text/plain"));
        item.setPayloadFromData(name.toUtf8());
        auto *createItem = new ItemCreateJob(item, Collection(collectionId));
        if (!createItem->exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(createItem->errorString()));
            return 1;
        }
    }
    return 0;
}

int list()
{
    auto *fetch = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
    if (!fetch->exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(fetch->errorString()));
        return 1;
    }
    for (const Collection &collection : fetch->collections()) {
        std::printf("%s\n", qPrintable(collection.name()));
    }
    return 0;
}

int create(const QString &name)
{
    Collection collection;
    collection.setName(name);
    collection.setParentCollection(Collection::root());
    auto *job = new CollectionCreateJob(collection);
    if (!job->exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(job->errorString()));
        return 1;
    }
    return 0;
}

int hold(Collection::Id collectionId, int count)
{
    Internal::Session session(Internal::Session::Write);
    Internal::ItemStore store(session);
    Item item(QStringLiteral("application/octet-stream"));
    // Large enough that the transaction outgrows SQLite's page cache and spills pages into
    // the journal before it commits.
    item.setPayloadFromData(QByteArray(64 * 1024, 'x'));
    for (int n = 0; n < count; ++n) {
        if (!store.create(item, collectionId)) {
            std::fprintf(stderr, "%s\n", qPrintable(session.status().text()));
            return 1;
        }
    }
    std::printf("inside\n");
    std::fflush(stdout);
    for (;;) {
        QThread::sleep(1);
    }
}

int shuttle(Collection::Id first, Collection::Id second, qint64 milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    int moves = 0;
    for (Collection::Id from = first, to = second; !timer.hasExpired(milliseconds); std::swap(from, to)) {
        auto *fetch = new ItemFetchJob(Collection(from));
        if (!fetch->exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(fetch->errorString()));
            return 1;
        }
        if (fetch->items().isEmpty()) {
            continue;
        }
        auto *move = new ItemMoveJob(fetch->items(), Collection(to));
        if (!move->exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(move->errorString()));
            return 1;
        }
        ++moves;
    }
    std::printf("moves %d\n", moves);
    return 0;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("write")) {
        return write(args.at(2), args.at(3).toLongLong(), args.at(4).toInt());
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("list")) {
        return list();
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("create")) {
        return create(args.at(2));
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("hold")) {
        return hold(args.at(2).toLongLong(), args.at(3).toInt());
    }
    if (args.size() == 5 && args.at(1) == QLatin1String("shuttle")) {
        return shuttle(args.at(2).toLongLong(), args.at(3).toLongLong(), args.at(4).toLongLong());
    }
    std::fprintf(stderr,
                 "usage: storewriter write <tag> <collection> <count> | list | create <name> | hold <collection> <count>"
                 " | shuttle <collection> <collection> <milliseconds>\n");
    return 2;
}
