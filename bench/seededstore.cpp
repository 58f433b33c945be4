#include "seededstore.h"

#include "programs.h"

#include <storage/schema.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace Bench {

namespace {

// Raised whenever seedstore puts different data into a store of the same shape, so that
// stores cached by an older seeding are not mistaken for current ones.
constexpr int seedingVersion = 1;

QString cacheKey(const StoreShape &shape)
{
    // Stores of the default mails keep the keys they had before mails came in other sizes.
    const QString mails = shape.mailSize == defaultMailSize ? QString::number(shape.mails)
                                                            : QStringLiteral("%1x%2").arg(shape.mails).arg(shape.mailSize);
    return QStringLiteral("mails%1-collections%2-schema%3-seeding%4")
        .arg(mails)
        .arg(shape.collections)
        .arg(Corvane::Internal::Schema::currentVersion())
        .arg(seedingVersion);
}

}

QString seededDataHome(const StoreShape &shape, QString *error)
{
    const QDir cache(QStringLiteral(BENCH_DATA_DIR));
    const QString dataHome = cache.filePath(cacheKey(shape));
    if (QFileInfo::exists(storeFileIn(dataHome))) {
        return dataHome;
    }
    // Seeded into a folder of its own and renamed into place when complete, so that an
    // interrupted seeding leaves nothing a later run could take for a whole store, and two
    // benchmarks seeding the same store at once both end up with one.
    cache.mkpath(QStringLiteral("."));
    QTemporaryDir partial(cache.filePath(cacheKey(shape) + QStringLiteral(".partial-XXXXXX")));
    QTextStream(stderr) << "seeding " << cacheKey(shape) << " into " << cache.path() << " (once)" << Qt::endl;
    QProcess seeding;
    seeding.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    seeding.start(Programs::seedStore(),
                  {QStringLiteral("--mails"),
                   QString::number(shape.mails),
                   QStringLiteral("--mail-size"),
                   QString::number(shape.mailSize),
                   QStringLiteral("--collections"),
                   QString::number(shape.collections),
                   partial.path()});
    if (!seeding.waitForFinished(-1) || seeding.exitStatus() != QProcess::NormalExit || seeding.exitCode() != 0) {
        *error = QStringLiteral("seeding the store %1 failed").arg(cacheKey(shape));
        return QString();
    }
    if (!QDir().rename(partial.path(), dataHome) && !QFileInfo::exists(storeFileIn(dataHome))) {
        *error = QStringLiteral("cannot move the seeded store to %1").arg(dataHome);
        return QString();
    }
    return dataHome;
}

bool copyStore(const QString &seededDataHome, const QString &dataHome, QString *error)
{
    const QString target = storeFileIn(dataHome);
    // What a run left beside the store (its journal) must go with it.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(target + suffix);
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(storeFileIn(seededDataHome), target)) {
        *error = QStringLiteral("cannot copy the store of %1 to %2").arg(seededDataHome, target);
        return false;
    }
    return true;
}

}
