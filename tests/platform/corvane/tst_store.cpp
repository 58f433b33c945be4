/*
 * Takes a store through first use, reopening, upgrades, refusals, locks, missing file rights and
 * writers in other processes. The tests act through jobs and then look at the tables through an
 * Inspector on the same location, or at the bytes of the store file. Internal::Store::reset()
 * comes between the two wherever the next job has to open the store afresh, for instance after its
 * version, rights or timeout were changed. Cases that depend on the SQLite file are skipped on
 * PostgreSQL. The other processes run the STOREWRITER program, as the same user or, under root, as
 * another one.
 */
#include "builtpath.h"
#include "storetestsupport.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <longworknotifier.h>
#include <storage/longwork.h>
#include <storage/schema.h>
#include <storage/session.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>


#include <optional>

#include <unistd.h>

using namespace Corvane;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A collection not stored yet, for tests that run the create job themselves because they expect it
// to fail.
Collection namedCollection(const QString &name)
{
    Collection collection;
    collection.setName(name);
    collection.setParentCollection(Collection::root());
    return collection;
}

// Copies the store writer, with the libraries of this build that it loads, into a new folder
// `folder` that everyone may enter, so that another user can run it wherever the build lives
// (a checkout inside a folder only its owner may enter, say). Returns the copy's path, or an
// empty string with the reason in `error`.
QString copyWriterForOthers(const QString &folder, QString *error)
{
    const QString program = builtPath(STOREWRITER);
    // For a program in /build/bin this is /build/lib.
    const QString libraryFolder = QDir(QFileInfo(program).absolutePath()).absoluteFilePath(u"../lib"_s);
    QProcess ldd;
    ldd.start(u"ldd"_s, {program});
    // A timeout, a crash and a failing exit code all end the copy here, since an incomplete list
    // would leave the copied program without one of its libraries.
    if (!ldd.waitForFinished(30000) || ldd.exitStatus() != QProcess::NormalExit || ldd.exitCode() != 0) {
        *error = u"ldd could not list the libraries of "_s + program;
        return QString();
    }
    QStringList files{program};
    // Lines such as "libVCore.so.24 => /build/lib/libVCore.so.24 (0x...)".
    static const QRegularExpression resolved(u"=> (\\S+) \\("_s);
    for (const QString &line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = resolved.match(line);
        // Libraries from elsewhere, such as the system's, stay where they are. Both sides are made
        // canonical because `libraryFolder` contains "..", and either path may lead through
        // symbolic links.
        if (match.hasMatch() && QFileInfo(match.captured(1)).canonicalPath() == QFileInfo(libraryFolder).canonicalFilePath()) {
            files.append(match.captured(1));
        }
    }
    // Others need the execute right twice: on the folder to enter it, and on the program to run
    // it. Writing stays with the owner.
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, runnable)) {
        *error = u"cannot make the folder "_s + folder;
        return QString();
    }
    for (const QString &file : std::as_const(files)) {
        const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
        // QFile::copy does not overwrite, so the folder must not hold a file of the same name
        // already. The copy takes the name ldd gave, which is the one the loader looks for.
        if (!QFile::copy(file, copy) || !QFile::setPermissions(copy, runnable)) {
            *error = u"cannot copy "_s + file + u" to "_s + folder;
            return QString();
        }
    }
    return QDir(folder).filePath(QFileInfo(program).fileName());
}

// Returns without waiting for the program to start or end, so that callers can have several
// running at once. `parent` owns the process.
QProcess *startWriter(const QStringList &arguments, QObject *parent)
{
    auto *process = new QProcess(parent);
    process->setProgram(builtPath(STOREWRITER));
    process->setArguments(arguments);
    process->start();
    return process;
}

}

class StoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<ThrowAwayStore>();
        QVERIFY(m_store->isValid());
    }
    void cleanup()
    {
        m_store.reset();
        // The timeout is a setting of the whole process and outlives the store.
        // busyStoreIsReportedInItsOwnWords lowers it, and may stop at a failed check before its
        // end, so it is put back here.
        Internal::Store::setBusyTimeout(std::chrono::minutes(1));
    }

    void firstUseCreatesTheStore()
    {
        if (TestStore::onPostgreSql()) {
            const Inspector before(m_store->location());
            // With no file to look for, the sign of an unused PostgreSQL store is that counting
            // the version records gives no valid value, not even 0.
            QVERIFY(!before.value(u"SELECT COUNT(*) FROM schema_version"_s).isValid());
        } else {
            QVERIFY(!QFile::exists(m_store->storeFile()));
        }
        // Reading is enough to create the store: before this fetch there is no file, after it
        // there is one with the root collection in it.
        const CollectionList root = fetchCollections(Collection::root(), CollectionFetchJob::Base);
        QVERIFY(TestStore::onPostgreSql() || QFile::exists(m_store->storeFile()));
        QCOMPARE(root.size(), 1);
        QCOMPARE(root.first().id(), 0);
        QCOMPARE(root.first().name(), QString());
        QCOMPARE(root.first().contentMimeTypes(), QStringList{Collection::mimeType()});
        QVERIFY(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel).isEmpty());

        const Inspector inspector(m_store->location());
        QCOMPARE(inspector.value(u"SELECT version FROM schema_version"_s).toInt(), Internal::Schema::currentVersion());
        if (!inspector.isPostgreSql()) {
            QCOMPARE(inspector.value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        }
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM agents"_s).toInt(), 1);
    }

    void reopeningKeepsEverything()
    {
        const Collection kept = makeCollection(u"Kept"_s);
        const Item item = makeItem(kept, "still here");
        // From here on the jobs have to open the store again, so what they find comes from the
        // database and not from anything held since the writing.
        Internal::Store::reset();
        QCOMPARE(namesOf(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel)), QStringList{u"Kept"_s});
        QCOMPARE(fetchItem(item.id()).payloadData(), QByteArray("still here"));
        const Inspector inspector(m_store->location());
        // Set up once: reopening ran no migration twice.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM schema_version"_s).toInt(), 1);
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM collections WHERE id = 0"_s).toInt(), 1);
    }

    void storeOfANewerVersionIsRefused()
    {
        makeCollection(u"Anything"_s);
        Internal::Store::reset();
        {
            const Inspector inspector(m_store->location());
            // Stands for a version above the one this build knows. The inspector is confined to
            // its block so that it is gone when the job opens the store.
            QVERIFY(inspector.exec(u"UPDATE schema_version SET version = 99"_s));
        }
        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::ConnectionFailed));
        QVERIFY2(job->errorString().contains(u"schema version 99"_s), qPrintable(job->errorString()));
        QVERIFY2(job->errorString().contains(m_store->location()), qPrintable(job->errorString()));
    }

    void collectionsAndItemsNeverShareAnId()
    {
        QSet<qint64> ids;
        Collection parent = Collection::root();
        for (int n = 0; n < 3; ++n) {
            // Each collection becomes the parent of the next, so the IDs come from three levels,
            // with one item on each.
            parent = makeCollection(u"Level %1"_s.arg(n), parent);
            ids.insert(parent.id());
            ids.insert(makeItem(parent, "an item").id());
        }
        // A set drops duplicates, so an ID given to both a collection and an item would leave
        // fewer than the six entries.
        QCOMPARE(ids.size(), 6);
        // The size alone would not show a single -1, which counts as one more distinct value.
        QVERIFY(!ids.contains(-1));
    }

    void olderStoreContinuesAboveBothSequences_data()
    {
        QTest::addColumn<int>("nextCollection");
        QTest::addColumn<int>("nextItem");
        QTest::newRow("items ahead") << 7 << 12;
        QTest::newRow("collections ahead") << 30 << 4;
    }

    void olderStoreContinuesAboveBothSequences()
    {
        QFETCH(int, nextCollection);
        QFETCH(int, nextItem);
        SKIP_ON_POSTGRESQL("Stores of older versions exist only as SQLite files");
        const Collection kept = makeCollection(u"Kept"_s);
        const Item keptItem = makeItem(kept, "kept");
        Internal::Store::reset();
        // Version 1 numbers collections and items from two separate sequences, which are set below
        // to the values of the test's row.
        QVERIFY(downgradeStore(m_store->storeFile(), 1));
        {
            const Inspector inspector(m_store->location());
            QVERIFY(inspector.exec(u"UPDATE sequences SET next_value = %1 WHERE name = 'collection_ids'"_s.arg(nextCollection)));
            QVERIFY(inspector.exec(u"UPDATE sequences SET next_value = %1 WHERE name = 'item_ids'"_s.arg(nextItem)));
        }

        // One sequence now serves both kinds, starting at the higher of the two old values. With 7
        // and 12 the new collection gets 12 and the new item 13; with 30 and 4 they get 30 and 31.
        const int expected = std::max(nextCollection, nextItem);
        // This job is the first to open the older store, so the upgrade runs here, before the new
        // ID is taken.
        QCOMPARE(makeCollection(u"New"_s).id(), expected);
        QCOMPARE(makeItem(kept, "new").id(), expected + 1);
        QCOMPARE(fetchItem(keptItem.id()).payloadData(), QByteArray("kept"));
        const Inspector inspector(m_store->location());
        QCOMPARE(inspector.value(u"SELECT version FROM schema_version"_s).toInt(), Internal::Schema::currentVersion());
        // The names are sorted in the subquery so that the joined text has a fixed order. The old
        // `collection_ids` and `item_ids` must be gone from it.
        QCOMPARE(inspector.value(u"SELECT %1 FROM (SELECT name FROM sequences ORDER BY name) s"_s.arg(inspector.joined(u"name"_s, u" "_s))).toString(),
                 u"entity_ids payload_ids tag_ids"_s);
    }

    void otherDatabasesAreNeverTakenOver_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("isStore");
        QTest::addColumn<QString>("expectedText");

        // `isStore` is false here, so the statements start from nothing and make a database that
        // never was a store. The other rows damage a real one.
        QTest::newRow("another program's database") << QStringList{u"CREATE TABLE notes (text TEXT)"_s, u"INSERT INTO notes VALUES ('mine')"_s} << false
                                                    << u"'%1' is not a Corvane store"_s;
        QTest::newRow("version record deleted") << QStringList{u"DELETE FROM schema_version"_s} << true << u"The store '%1' is damaged: its schema version cannot be read"_s;
        QTest::newRow("version record not a number") << QStringList{u"UPDATE schema_version SET version = 'two'"_s} << true
                                                     << u"The store '%1' is damaged: its schema version cannot be read"_s;
        // The added record holds a plausible version by itself; what makes the store unreadable is
        // that there are two.
        QTest::newRow("two version records") << QStringList{u"INSERT INTO schema_version VALUES (1)"_s} << true << u"The store '%1' is damaged: its schema version cannot be read"_s;
    }

    void otherDatabasesAreNeverTakenOver()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, isStore);
        QFETCH(QString, expectedText);
        SKIP_ON_POSTGRESQL("The case compares the bytes of the store file");

        if (isStore) {
            makeCollection(u"Anything"_s);
            Internal::Store::reset();
        }
        // SQLite creates a missing database file but not the folder it belongs in, and without
        // `isStore` no job has made that folder yet.
        QVERIFY(QDir().mkpath(QFileInfo(m_store->storeFile()).absolutePath()));
        {
            const Inspector inspector(m_store->location());
            for (const QString &statement : std::as_const(statements)) {
                QVERIFY2(inspector.exec(statement), qPrintable(statement));
            }
        }
        // Taken once the inspector is gone. In write-ahead mode SQLite can keep changes in a
        // separate log until the last connection closes, and these would otherwise reach the file
        // later and look like the store's doing.
        const QByteArray before = readFile(m_store->storeFile());

        auto *job = new CollectionFetchJob(Collection::root(), CollectionFetchJob::FirstLevel);
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::ConnectionFailed));
        QCOMPARE(job->errorString(), expectedText.arg(m_store->storeFile()));
        // Lets go of whatever the refused opening may still hold, so that a change it had made
        // would show in the bytes read next.
        Internal::Store::reset();
        QCOMPARE(readFile(m_store->storeFile()), before);
    }

    void emptyFileBecomesAStore()
    {
        SKIP_ON_POSTGRESQL("A PostgreSQL store has no file");
        QVERIFY(QDir().mkpath(QFileInfo(m_store->storeFile()).absolutePath()));
        QFile empty(m_store->storeFile());
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // Opening for writing and closing leaves a file of zero bytes, which SQLite takes for an
        // empty database. It holds nothing of another program, so the store may use it.
        empty.close();
        QVERIFY(makeCollection(u"First"_s).isValid());
        const Inspector inspector(m_store->location());
        QCOMPARE(inspector.value(u"SELECT version FROM schema_version"_s).toInt(), Internal::Schema::currentVersion());
    }

    void busyStoreIsReportedInItsOwnWords()
    {
        makeCollection(u"Anything"_s);
        const Inspector otherProgram(m_store->location());
        {
            // The timeout belongs to a connection, so it has to be asked of the store's own; the
            // inspector's would say nothing about it. The block ends the session before the store
            // is reset.
            Internal::Session session(Internal::Session::Read);
            const QString timeout = otherProgram.isPostgreSql() ? u"SELECT CAST(current_setting('lock_timeout') AS TEXT)"_s : u"PRAGMA busy_timeout"_s;
            // PostgreSQL reports the minute with its unit, SQLite as a number of milliseconds.
            QCOMPARE(Internal::SqlQuery(session, timeout).single().value_or(QVariant()).toString(), otherProgram.isPostgreSql() ? u"1min"_s : u"60000"_s);
        }
        Internal::Store::setBusyTimeout(std::chrono::milliseconds(200));
        // The shorter timeout is set first, so that the connection opened next starts with it.
        Internal::Store::reset();

        // Another program that writes for longer than the store waits.
        QVERIFY(otherProgram.lockWrites());
        auto *job = new CollectionCreateJob(namedCollection(u"Waiting"_s));
        QVERIFY(!runJob(job));
        QCOMPARE(job->error(), int(Job::ConnectionFailed));
        QCOMPARE(job->errorString(), u"The store '%1' is busy: another program has been writing to it for more than a minute"_s.arg(m_store->location()));

        QVERIFY(otherProgram.unlockWrites());
        // The same creation succeeds once the lock is gone, so the refusal did not leave the store
        // unusable for this process.
        QVERIFY(runJob(new CollectionCreateJob(namedCollection(u"Waiting"_s))));
    }

    void storeInAFolderOthersOwn_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("openElsewhere");
        QTest::addColumn<bool>("canList");
        QTest::addColumn<QString>("expectedText");

        // The placeholders stay in the text until the test fills them in, because the store's path
        // is not known when the rows are made.
        const QString folderText = u"The store '%1' cannot be used: its folder '%2' must be writable"_s;
        QTest::newRow("read-only folder") << false << false << false << folderText;
        // SQLite can read through the shared-memory file another program keeps open.
        QTest::newRow("read-only folder, store open in another program") << false << true << true << folderText;
        QTest::newRow("read-only store file") << true << false << true << u"The store '%1' is read-only"_s;
    }

    void storeInAFolderOthersOwn()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, openElsewhere);
        QFETCH(bool, canList);
        QFETCH(QString, expectedText);
        SKIP_ON_POSTGRESQL("The rights at stake are those of the SQLite store's file and folder");

        const bool isRoot = ::geteuid() == 0;
        // Root passes over file permissions, so taking rights away shows nothing unless the writer
        // runs as somebody else.
        if (isRoot && QStandardPaths::findExecutable(u"setpriv"_s).isEmpty()) {
            QSKIP("running as root without setpriv: no other user to take the store's rights from");
        }
        makeCollection(u"Shared"_s);
        Internal::Store::reset();
        const QString file = m_store->storeFile();
        const QString folder = QFileInfo(file).absolutePath();
        std::optional<Inspector> owner;
        if (openElsewhere) {
            // Kept in a variable of the whole test, so that this connection is still open while
            // the writer runs.
            owner.emplace(file);
            // The root collection and "Shared". Running a query also makes SQLite really open the
            // file, which it puts off until the first access.
            QCOMPARE(owner->value(u"SELECT COUNT(*) FROM collections"_s).toInt(), 2);
        }
        // The whole path is open to others, who may read the store but not change its file
        // (and, in the first two cases, not its folder either).
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions enterable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const QFile::Permissions writable = enterable | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // Climbs from the parent of the store's folder up to, but not including, the temporary
        // folder. For a store in /tmp/x/data/corvane it opens /tmp/x/data and /tmp/x, and stops at
        // /tmp, which does not start with "/tmp/".
        for (QString path = QFileInfo(folder).absolutePath(); path.startsWith(QDir::tempPath() + u'/'); path = QFileInfo(path).absolutePath()) {
            QVERIFY(QFile::setPermissions(path, enterable | QFile::WriteOwner));
        }
        // The owner loses the right to write as well. Without root the writer runs as the same
        // user, for whom the owner's rights are the ones that count.
        QVERIFY(QFile::setPermissions(file, readable));
        QVERIFY(QFile::setPermissions(folder, folderWritable ? writable : enterable));

        // As root, the writer runs as nobody, from a copy beside the store: the build it comes
        // from may lie in a folder that nobody cannot enter.
        QString writer = builtPath(STOREWRITER);
        if (isRoot) {
            QString error;
            // Two levels above the store's folder, so for /tmp/x/data/corvane the copy goes to
            // /tmp/x/writer. It stays clear of the folder whose rights are being tested.
            writer = copyWriterForOthers(QFileInfo(QFileInfo(folder).absolutePath()).absolutePath() + u"/writer"_s, &error);
            QVERIFY2(!writer.isEmpty(), qPrintable(error));
        }
        const auto run = [isRoot, &writer](const QStringList &arguments) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // By convention this folder is open to its owner alone, so it is of no use to a writer
            // that runs as another user.
            environment.remove(u"XDG_RUNTIME_DIR"_s);
            if (isRoot) {
                // The copy's libraries come first; its run path still names the build's.
                environment.insert(u"LD_LIBRARY_PATH"_s, QFileInfo(writer).absolutePath());
                process.setProcessEnvironment(environment);
                // Changing the user and group IDs would not be enough: the supplementary groups of
                // root would be kept and could still grant access.
                process.start(u"setpriv"_s, QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, writer} + arguments);
            } else {
                process.setProcessEnvironment(environment);
                process.start(writer, arguments);
            }
            process.waitForFinished(30000);
            // Both streams are joined and trimmed, so that a listing and an error message can be
            // compared in the same way, without their line ends.
            return std::make_pair(process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError()).trimmed());
        };
        // Without arguments the writer prints its usage and ends with 2; anything else means it
        // could not be started at all (the temporary folder itself closed to others, say).
        if (const auto [status, output] = run({}); status != 2) {
            QVERIFY(QFile::setPermissions(folder, writable));
            QVERIFY(QFile::setPermissions(file, readable | QFile::WriteOwner));
            QSKIP(qPrintable(u"the store writer cannot run as another user from "_s + writer + u": "_s + output));
        }
        const auto [listStatus, listOutput] = run({u"list"_s});
        const auto [createStatus, createOutput] = run({u"create"_s, u"Refused"_s});
        // The rights come back before the first comparison, because a failed one leaves the
        // function at once, and a folder that cannot be written to cannot be emptied by an
        // ordinary user.
        QVERIFY(QFile::setPermissions(folder, writable));
        QVERIFY(QFile::setPermissions(file, readable | QFile::WriteOwner));

        const QString text = QString(expectedText).replace(u"%1"_s, file).replace(u"%2"_s, folder);
        // Listing ends either with 0 and the collection's name or with 1 and the message. Creating
        // has to fail with that message in each of the three rows.
        QCOMPARE(listStatus, canList ? 0 : 1);
        QCOMPARE(listOutput, canList ? u"Shared"_s : text);
        QCOMPARE(createStatus, 1);
        QCOMPARE(createOutput, text);
    }

    void longUpgradeIsToldOnce_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("current store") << Internal::Schema::currentVersion() << QStringList();
        QTest::newRow("store of the previous version")
            << Internal::Schema::currentVersion() - 1
            << QStringList{u"Upgrading the store '%1' for this version of the program; a large store takes a while"_s};
    }

    // However short the work, with no threshold the user is told, once, and only when there
    // is work.
    void longUpgradeIsToldOnce()
    {
        QFETCH(int, version);
        QFETCH(QStringList, expected);
        SKIP_ON_POSTGRESQL("Stores of older versions exist only as SQLite files");
        makeCollection(u"Kept"_s);
        Internal::Store::reset();
        QVERIFY(downgradeStore(m_store->storeFile(), version));
        QStringList told;
        // The notifier refers to a local variable, so it must be removed before the function
        // returns by any path.
        setLongWorkNotifier([&told](const QString &text) {
            told.append(text);
        });
        // With a threshold of zero, work of any length counts as long.
        Internal::LongWorkNotice::setThreshold(std::chrono::milliseconds(0));
        // The result is kept and checked only after the threshold and the notifier are put back. A
        // failed check at this point would return early and leave a notifier that writes to a list
        // no longer there.
        const bool listed = !fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel).isEmpty();
        Internal::LongWorkNotice::setThreshold(std::chrono::seconds(1));
        setLongWorkNotifier({});
        QVERIFY(listed);
        for (QString &text : expected) {
            text = text.arg(m_store->storeFile());
        }
        QCOMPARE(told, expected);
    }

    // Two attributes of one type are refused by the store itself; an older store that kept
    // two keeps the one readers saw, the later.
    void oneAttributeOfEachType()
    {
        Collection collection = makeCollection(u"Marked"_s);
        collection.addAttribute(new RawAttribute("COLOR", "red"));
        QVERIFY(runJob(new CollectionModifyJob(collection)));
        Internal::Store::reset();
        {
            const Inspector inspector(m_store->location());
            // Position 7 puts "blue" behind the "red" stored above, which makes it the later of
            // the two and the one that has to remain.
            const QString duplicate = u"INSERT INTO collection_attributes (collection_id, position, type, value) VALUES (%1, 7, %2, %3)"_s.arg(collection.id())
                                          .arg(inspector.bytes("COLOR"), inspector.bytes("blue"));
            // The current schema refuses the second COLOR. The same statement is used again below,
            // where the older schema accepts it.
            QVERIFY(!inspector.exec(duplicate));
            if (inspector.isPostgreSql()) {
                return;
            }
            QVERIFY(downgradeStore(m_store->storeFile(), Internal::Schema::currentVersion() - 1));
            QVERIFY(inspector.exec(duplicate));
        }
        // The first job since the reset, so it opens the older store and upgrades it, with both
        // attributes still in the table.
        const CollectionList read = fetchCollections(collection, CollectionFetchJob::Base);
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().attribute("COLOR"));
        QCOMPARE(read.first().attribute("COLOR")->serialized(), QByteArray("blue"));
        const Inspector inspector(m_store->location());
        // A count of 1 shows that the earlier attribute was removed from the table and not merely
        // passed over in reading.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM collection_attributes WHERE collection_id = %1"_s.arg(collection.id())).toInt(), 1);
    }

    void countersFollowEveryChange_data()
    {
        QTest::addColumn<int>("change");
        // The position of a name is the number of its case in the test's switch, so the two must
        // be kept in the same order. The last name, number 8, is handled by the default branch,
        // where any name added after it would end up too.
        const char *const names[] = {"creates",
                                     "payload and flag changes",
                                     "items moved",
                                     "items copied",
                                     "items deleted",
                                     "collection copied",
                                     "collection moved",
                                     "collection deleted",
                                     "store of the previous version opened"};
        for (int change = 0; change < int(std::size(names)); ++change) {
            QTest::newRow(names[change]) << change;
        }
    }

    void countersFollowEveryChange()
    {
        QFETCH(int, change);
        // Mail with read and unread items, a sub-collection, and an empty Archive.
        const Collection mail = makeCollection(u"Mail"_s);
        const Collection sub = makeCollection(u"Sub"_s, mail);
        const Collection archive = makeCollection(u"Archive"_s);
        ItemList items;
        for (int n = 0; n < 6; ++n) {
            // Items with odd numbers are seen, the others unread. Mail gets items 0 to 3 with 10,
            // 20, 30 and 40 bytes, Sub gets items 4 and 5 with 50 and 60, so a size counted in the
            // wrong place does not cancel out unnoticed.
            const Item::Flags flags = n % 2 ? Item::Flags{MessageSeenFlag, "$Other"} : Item::Flags{"$Other"};
            items.append(makeItem(n < 4 ? mail : sub, QByteArray(10 * (n + 1), 'x'), u"text/plain"_s, flags));
        }
        QVERIFY(!items.contains(Item()));

        switch (change) {
        case 0:
            break;
        case 1: {
            Item grown = fetchItem(items.at(0).id());
            // Item 0 grows from 10 to 1000 bytes and becomes seen, while item 1 below loses its
            // seen flag. The number of unread items thus has to go both down and up.
            grown.setPayloadFromData(QByteArray(1000, 'y'));
            grown.setFlag(MessageSeenFlag);
            QVERIFY(runJob(new ItemModifyJob(grown)));
            Item unread = fetchItem(items.at(1).id(), false);
            unread.clearFlag(MessageSeenFlag);
            QVERIFY(runJob(new ItemModifyJob(unread)));
            break;
        }
        case 2:
            // Items 1 to 3, all from Mail: two seen and one unread. Item 0 stays behind, so Mail
            // does not simply drop to zero.
            QVERIFY(runJob(new ItemMoveJob(items.mid(1, 3), archive)));
            break;
        case 3:
            // Items 0 to 4, so the sources are Mail and Sub together.
            QVERIFY(runJob(new ItemCopyJob(items.mid(0, 5), archive)));
            break;
        case 4:
            // Items 2 to 4: two from Mail and one from Sub, so one job has to correct the counters
            // of two collections.
            QVERIFY(runJob(new ItemDeleteJob(items.mid(2, 3))));
            break;
        case 5:
            QVERIFY(runJob(new CollectionCopyJob(mail, archive)));
            break;
        case 6:
            QVERIFY(runJob(new CollectionMoveJob(sub, archive)));
            break;
        case 7:
            QVERIFY(runJob(new CollectionDeleteJob(mail)));
            break;
        default:
            SKIP_ON_POSTGRESQL("Stores of older versions exist only as SQLite files");
            Internal::Store::reset();
            QVERIFY(downgradeStore(m_store->storeFile(), 2));
            // As the first job after the downgrade it makes the store upgrade itself, and then
            // changes the tree on top of the upgraded counters.
            QVERIFY(runJob(new CollectionMoveJob(sub, archive)));
            break;
        }

        QCOMPARE(miscountedCollections(m_store->location()), QStringList());
        // The counters are what statistics report.
        auto *statistics = new CollectionStatisticsJob(archive);
        QVERIFY(runJob(statistics));
        auto *archived = new ItemFetchJob(archive);
        QVERIFY(runJob(archived));
        // Compared with the items really fetched and not with a fixed number, since Archive
        // differs from case to case: 3 items after the move, 5 after the copy, none when items are
        // only created.
        QCOMPARE(statistics->statistics().count(), qint64(archived->items().size()));
    }

    void twoProcessesWriteAtOnce()
    {
        const Collection shared = makeCollection(u"Shared"_s);
        constexpr int perWriter = 40;
        QProcess *first = startWriter({u"write"_s, u"first"_s, QString::number(shared.id()), QString::number(perWriter)}, this);
        QProcess *second = startWriter({u"write"_s, u"second"_s, QString::number(shared.id()), QString::number(perWriter)}, this);
        // Both writers are running before either is waited for, so that their transactions can
        // meet.
        for (QProcess *writer : {first, second}) {
            QVERIFY(writer->waitForFinished(30000));
            QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0, writer->readAllStandardError().constData());
        }

        auto *items = new ItemFetchJob(shared);
        items->fetchScope().fetchFullPayload();
        QVERIFY(runJob(items));
        QSet<QByteArray> payloads;
        QSet<Item::Id> ids;
        for (const Item &item : items->items()) {
            payloads.insert(item.payloadData());
            ids.insert(item.id());
        }
        QSet<QString> collectionNames;
        for (const QString &name : namesOf(fetchCollections(Collection::root(), CollectionFetchJob::FirstLevel))) {
            collectionNames.insert(name);
        }
        for (int n = 0; n < perWriter; ++n) {
            for (const QString &tag : {u"first"_s, u"second"_s}) {
                // A writer leaves an item and a top-level collection under the same text for each
                // number, from "first-0" to "first-39" and likewise for "second".
                const QString name = tag + u"-"_s + QString::number(n);
                QVERIFY2(payloads.contains(name.toUtf8()), qPrintable(name));
                QVERIFY2(collectionNames.contains(name), qPrintable(name));
            }
        }
        // The set holds 80 IDs only if no item was lost and none shares its ID with another.
        QCOMPARE(ids.size(), 2 * perWriter);
        // The 80 collections of the writers and "Shared" itself, 81 in all.
        QCOMPARE(collectionNames.size(), 2 * perWriter + 1);
    }

    void writerKilledInsideATransactionLeavesNoTrace()
    {
        const Collection target = makeCollection(u"Target"_s);
        const Item before = makeItem(target, "committed before");
        QProcess *writer = startWriter({u"hold"_s, QString::number(target.id()), u"200"_s}, this);
        QVERIFY(writer->waitForStarted());
        // Also ends when the process does, so a writer that fails early is noticed at once and not
        // after the full 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(writer->canReadLine() || writer->state() != QProcess::Running, 30000);
        // The line tells that the writer has its transaction open; killing it sooner might hit a
        // process that had written nothing yet.
        QCOMPARE(writer->readLine().trimmed(), QByteArray("inside"));
        // On Unix this is SIGKILL, which a process cannot catch, so the writer gets no chance to
        // roll back by itself.
        writer->kill();
        QVERIFY(writer->waitForFinished());

        auto *items = new ItemFetchJob(target);
        QVERIFY(runJob(items));
        QCOMPARE(items->items().size(), 1);
        QCOMPARE(items->items().first().id(), before.id());

        // Still a sound store that takes new writes, also for a program opening it afresh.
        Internal::Store::reset();
        const Item after = makeItem(target, "committed after");
        QVERIFY(after.isValid());
        QVERIFY(after.id() > before.id());
        const Inspector inspector(m_store->location());
        if (!inspector.isPostgreSql()) {
            QCOMPARE(inspector.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        }
        // One payload for each of the two items made here. A payload written by the killed process
        // would raise the count even if no item referred to it.
        QCOMPARE(inspector.value(u"SELECT COUNT(*) FROM payloads"_s).toInt(), 2);
        QCOMPARE(miscountedCollections(m_store->location()), QStringList());
    }

private:
    std::unique_ptr<ThrowAwayStore> m_store;
};

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
