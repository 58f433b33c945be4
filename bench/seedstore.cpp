// Fills a new store with the benchmarks' data (see StoreShape) through the store's own
// library, in bulk: one write transaction per batch of ten thousand entities rather than one
// job per item, so that a million mails take minutes.
//
//   seedstore [--mails N] [--mail-size BYTES] [--collections N] DATA_HOME
//
// The store is DATA_HOME/corvane/corvane.sqlite, which must not exist yet.

#include "mailtext.h"
#include "storeshape.h"

#include <collection.h>
#include <item.h>
#include <storage/collectionstore.h>
#include <storage/itemstore.h>
#include <storage/session.h>
#include <storage/store.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using namespace Corvane;

constexpr qint64 batchSize = 10000;
// Large seedings tell how far they are every this many entities.
constexpr qint64 progressStep = 100000;

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Creates `count` entities with `createOne` (given the session and the entity's number),
// committing every batchSize of them. Returns false after printing the store's error.
bool createInBatches(qint64 count, const QString &what, const std::function<void(Internal::Session &, qint64)> &createOne)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 first = 0; first < count; first += batchSize) {
        Internal::Session session(Internal::Session::Write);
        const qint64 end = std::min(count, first + batchSize);
        for (qint64 n = first; n < end && session.isOk(); ++n) {
            createOne(session, n);
        }
        if (!session.commit()) {
            err() << "seedstore: cannot create " << what << ": " << session.status().text() << Qt::endl;
            return false;
        }
        if (count >= progressStep && end % progressStep == 0) {
            err() << "seedstore: " << end << " of " << count << ' ' << what << " (" << clock.elapsed() / 1000 << " s)" << Qt::endl;
        }
    }
    return true;
}

std::optional<Collection> createCollection(Internal::Session &session, const QString &name, const Collection &parent)
{
    Collection collection;
    collection.setName(name);
    collection.setParentCollection(parent);
    return Internal::CollectionStore(session).create(collection);
}

bool seedMails(qint64 count, qint64 mailSize)
{
    if (count == 0) {
        return true;
    }
    Collection::Id inbox = -1;
    const bool created = createInBatches(1, QStringLiteral("collections"), [&inbox](Internal::Session &session, qint64) {
        if (const std::optional<Collection> collection = createCollection(session, Bench::StoreShape::inboxName(), Collection::root())) {
            inbox = collection->id();
        }
        createCollection(session, Bench::StoreShape::archiveName(), Collection::root());
    });
    return created && createInBatches(count, QStringLiteral("mails"), [inbox, mailSize](Internal::Session &session, qint64 n) {
        Item mail(QStringLiteral("message/rfc822"));
        mail.setPayloadFromData(Bench::mailForBenchmark(n, mailSize));
        if (!Bench::StoreShape::isUnread(n)) {
            mail.setFlags({MessageSeenFlag});
        }
        Internal::ItemStore(session).create(mail, inbox);
    });
}

bool seedFolders(qint64 count)
{
    QList<Collection::Id> ids;
    ids.reserve(count);
    return createInBatches(count, QStringLiteral("collections"), [&ids](Internal::Session &session, qint64 n) {
        const qint64 parent = Bench::StoreShape::folderParent(n);
        const std::optional<Collection> collection =
            createCollection(session, Bench::StoreShape::folderName(n), parent < 0 ? Collection::root() : Collection(ids.at(parent)));
        ids.append(collection ? collection->id() : -1);
    });
}

// Returns the count given to `option`, or nothing after printing why it is not one.
std::optional<qint64> countOption(const QCommandLineParser &parser, const QString &option)
{
    if (!parser.isSet(option)) {
        return 0;
    }
    bool isNumber = false;
    const qint64 count = parser.value(option).toLongLong(&isNumber);
    if (!isNumber || count < 0) {
        err() << "seedstore: --" << option << " needs a count, not '" << parser.value(option) << "'" << Qt::endl;
        return std::nullopt;
    }
    return count;
}

}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Seeds a new store with the benchmarks' data."));
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(QStringLiteral("mails"), QStringLiteral("Mails in /Inbox."), QStringLiteral("count")));
    parser.addOption(QCommandLineOption(QStringLiteral("mail-size"), QStringLiteral("The average size of the mails in bytes."), QStringLiteral("bytes")));
    parser.addOption(QCommandLineOption(QStringLiteral("collections"), QStringLiteral("Collections in a tree below the root."), QStringLiteral("count")));
    parser.addPositionalArgument(QStringLiteral("data-home"), QStringLiteral("The XDG data folder to create the store in."));
    parser.process(application);

    const std::optional<qint64> mails = countOption(parser, QStringLiteral("mails"));
    const std::optional<qint64> collections = countOption(parser, QStringLiteral("collections"));
    const std::optional<qint64> mailSize =
        parser.isSet(QStringLiteral("mail-size")) ? countOption(parser, QStringLiteral("mail-size")) : std::optional<qint64>(Bench::defaultMailSize);
    if (mailSize && *mailSize < 2) {
        err() << "seedstore: --mail-size needs at least 2 bytes" << Qt::endl;
        return 1;
    }
    if (!mails || !collections || !mailSize || parser.positionalArguments().size() != 1) {
        if (mails && collections && mailSize) {
            err() << "seedstore: give one data folder" << Qt::endl;
        }
        return 1;
    }
    const QString dataHome = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (QFileInfo::exists(Bench::storeFileIn(dataHome))) {
        err() << "seedstore: " << Bench::storeFileIn(dataHome) << " exists already; seedstore only fills a new store" << Qt::endl;
        return 1;
    }
    // The store library finds its file through the environment, on first use.
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());

    const bool seeded = seedMails(*mails, *mailSize) && seedFolders(*collections);
    // Closing the store writes its journal back into the file, which can then be copied alone.
    Corvane::Internal::Store::reset();
    return seeded ? 0 : 1;
}
