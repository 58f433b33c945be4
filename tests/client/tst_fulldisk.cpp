// Writers that meet a file system with no space left: the store, dump, export, the saved lists,
// the configuration files that folders rewrites and standard output redirected to a file, each
// on a small tmpfs mounted where the command writes (which needs root; elsewhere the cases are
// skipped) and filled up, or on /dev/full. The command must end with a clear error and status
// 2, everything there before must still be there, and no cut-off file may be left under the
// name of a file it writes (output redirected by the caller can only be cut short: the status
// says so).

#include "builtpath.h"
#include "clientharness.h"
#include "filecontents.h"
#include "storecontents.h"
#include "storefixture.h"
#include "teststore.h"

#include <storage/store.h>
#include <tagjobs.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kibibyte = 1024;

QByteArray randomBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(size);
    for (char &byte : bytes) {
        byte = char(random.bounded(256));
    }
    return bytes;
}

// The files below `folder` but `except`, by path relative to it.
QMap<QString, QByteArray> filesBelow(const QString &folder, const QString &except = QString())
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != except) {
            files.insert(QDir(folder).relativeFilePath(path), FileContents::read(path));
        }
    }
    return files;
}

// A tmpfs of `size` bytes mounted at an existing folder for as long as this lives, which can
// be filled up. Mounting needs root; failure() says why there is none.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString &folder, qint64 size)
        : m_folder(folder)
    {
        if (geteuid() != 0) {
            m_failure = QStringLiteral("mounting a small file system needs root");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size);
        if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            m_failure = QStringLiteral("cannot mount a tmpfs at %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    ~SmallFileSystem()
    {
        if (m_failure.isEmpty()) {
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    QString failure() const
    {
        return m_failure;
    }

    QString fillerName() const
    {
        return m_folder + QStringLiteral("/filler");
    }

    // Takes up all the space but `spare` bytes. Returns false when it cannot.
    bool fill(qint64 spare = 0)
    {
        QFile filler(fillerName());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        // Big pieces first, then smaller ones into what remains of the last page.
        for (const qint64 piece : {64 * kibibyte, kibibyte, qint64(1)}) {
            const QByteArray zeros(piece, '\0');
            while (filler.write(zeros) == piece) {
            }
        }
        return spare == 0 || filler.resize(filler.size() - spare);
    }

    // Gives the space taken by fill() back.
    bool empty()
    {
        return QFile::remove(fillerName());
    }

private:
    QString m_folder;
    QString m_failure;
};

#define MOUNT_OR_SKIP(fileSystem)                                                                                                          \
    do {                                                                                                                                   \
        if (!(fileSystem).failure().isEmpty()) {                                                                                           \
            QSKIP(qPrintable((fileSystem).failure()));                                                                                     \
        }                                                                                                                                  \
    } while (false)

// Whether a line of standard error starts with `start`: for messages that end with what
// only the system knows.
bool hasLineStartingWith(const ClientRun &run, const QString &start)
{
    const QStringList lines = run.errText().split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(), [&start](const QString &line) {
        return line.startsWith(start);
    });
}

}

class FullDiskTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storeOnFullDisk_data();
    void storeOnFullDisk();
    void dumpToFullDisk_data();
    void dumpToFullDisk();
    void exportToFullDisk_data();
    void exportToFullDisk();
    void savedListOnFullDisk_data();
    void savedListOnFullDisk();
    void foldersCheckOnFullDisk();
    void foldersRestoreOnFullDisk();
    void standardOutputToFullDevice_data();
    void standardOutputToFullDevice();
    void standardOutputOnFullDisk();
};

void FullDiskTest::storeOnFullDisk_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Space left when the command starts: none at all (SQLite cannot even make the files it
    // keeps beside the store), or less than the command needs.
    QTest::addColumn<qint64>("spare");
    const QStringList add{QStringLiteral("add"), QStringLiteral("/Top"), QStringLiteral("big.bin")};
    const QStringList import{QStringLiteral("import"), QStringLiteral("/Top"), QStringLiteral("big.xml")};
    QTest::newRow("create, no space at all") << QStringList{QStringLiteral("create"), QStringLiteral("/Top/New")} << qint64(0);
    QTest::newRow("add, no space at all") << add << qint64(0);
    QTest::newRow("add, too little space") << add << 256 * kibibyte;
    QTest::newRow("import, no space at all") << import << qint64(0);
    QTest::newRow("import, too little space") << import << 256 * kibibyte;
}

void FullDiskTest::storeOnFullDisk()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, spare);
    if (TestStore::onPostgreSql()) {
        QSKIP("The disk at stake is the SQLite store's; a PostgreSQL store lives on its server's");
    }
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const QString storeFolder = harness.dataHome() + QStringLiteral("/corvane");
    QVERIFY(QDir().mkpath(storeFolder));
    SmallFileSystem disk(storeFolder, 4 * 1024 * kibibyte);
    MOUNT_OR_SKIP(disk);

    // What was stored before, and an exchange file with an item bigger than the space left.
    harness.useStoreInThisProcess();
    const Corvane::Collection top = StoreFixture::createCollection(QStringLiteral("Top"));
    for (int n = 0; n < 20; ++n) {
        StoreFixture::createItem(top, QStringLiteral("text/plain"), "stored before " + QByteArray::number(n));
    }
    const Corvane::Collection source = StoreFixture::createCollection(QStringLiteral("Source"));
    StoreFixture::createItem(source, QStringLiteral("application/octet-stream"), randomBytes(1024 * kibibyte));
    Corvane::Internal::Store::reset();
    QVERIFY(FileContents::write(harness.home() + QStringLiteral("/big.bin"), randomBytes(1024 * kibibyte)));
    const ClientRun exported = harness.run({QStringLiteral("export"), QStringLiteral("/Source"), harness.home() + QStringLiteral("/big.xml")});
    QCOMPARE(exported.status, 0);
    const QString storeFile = storeFolder + QStringLiteral("/corvane.sqlite");
    const StoreContents before = StoreContents::read(storeFile);
    QVERIFY2(before.damage.isEmpty(), qPrintable(before.damage.join(QLatin1Char('\n'))));

    QVERIFY(disk.fill(spare));
    const ClientRun run = harness.run(arguments);
    QVERIFY2(run.errText().contains(QStringLiteral("The store '%1' cannot be written: the disk that holds its folder '%2' is full").arg(storeFile, storeFolder)),
             qPrintable(run.errText()));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 2);

    // With the space back, everything stored before is there as it was.
    QVERIFY(disk.empty());
    const ClientRun list = harness.run({QStringLiteral("list"), QStringLiteral("/Top")});
    QCOMPARE(list.status, 0);
    const StoreContents after = StoreContents::read(storeFile);
    QVERIFY2(after.damage.isEmpty(), qPrintable(after.damage.join(QLatin1Char('\n'))));
    for (auto entity = before.entities.cbegin(); entity != before.entities.cend(); ++entity) {
        QCOMPARE(after.entities.value(entity.key()), *entity);
    }
}

void FullDiskTest::dumpToFullDisk_data()
{
    QTest::addColumn<qint64>("spare");
    // No filling: the space runs out in the middle of a file.
    QTest::newRow("space runs out") << qint64(-1);
    QTest::newRow("no space at all") << qint64(0);
}

void FullDiskTest::dumpToFullDisk()
{
    QFETCH(qint64, spare);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"));
    QHash<QString, QByteArray> payloads;
    for (int n = 0; n < 8; ++n) {
        const QByteArray payload = randomBytes((100 + n) * kibibyte);
        const qint64 id = StoreFixture::createItem(mail, QStringLiteral("text/plain"), payload).id();
        payloads.insert(QStringLiteral("Mail/%1.txt").arg(id, 8, 10, QLatin1Char('0')), payload);
    }
    Corvane::Internal::Store::reset();

    const QString destination = harness.home() + QStringLiteral("/dump");
    QVERIFY(QDir().mkpath(destination));
    SmallFileSystem disk(destination, 512 * kibibyte);
    MOUNT_OR_SKIP(disk);
    if (spare >= 0) {
        QVERIFY(disk.fill(spare));
    }

    const ClientRun run = harness.run({QStringLiteral("dump"), QStringLiteral("--force"), QStringLiteral("/Mail"), destination});
    QVERIFY2(hasLineStartingWith(run, QStringLiteral("corvaneclient (error): Cannot save file '%1/Mail/").arg(destination)), qPrintable(run.errText()));
    QCOMPARE(run.status, 2);
    // Every file left is a whole item; the one that did not fit is not there at all.
    const QMap<QString, QByteArray> files = filesBelow(destination, disk.fillerName());
    QVERIFY(files.size() < payloads.size());
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QVERIFY2(payloads.contains(file.key()), qPrintable(file.key()));
        QVERIFY2(*file == payloads.value(file.key()), qPrintable(file.key() + QStringLiteral(" is cut off")));
    }
}

void FullDiskTest::exportToFullDisk_data()
{
    QTest::addColumn<qint64>("payloadSize");
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<qint64>("spare");
    // A small export is written whole only when the file is closed.
    QTest::newRow("small, over an earlier export") << qint64(100) << QByteArray("the earlier export") << qint64(0);
    QTest::newRow("small, new file") << qint64(100) << QByteArray() << qint64(0);
    QTest::newRow("big, space runs out") << 400 * kibibyte << QByteArray() << qint64(-1);
    QTest::newRow("big, over an earlier export") << 400 * kibibyte << QByteArray("the earlier export") << qint64(-1);
}

void FullDiskTest::exportToFullDisk()
{
    QFETCH(qint64, payloadSize);
    QFETCH(QByteArray, earlier);
    QFETCH(qint64, spare);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"));
    StoreFixture::createItem(mail, QStringLiteral("application/octet-stream"), randomBytes(payloadSize));
    Corvane::Internal::Store::reset();

    const QString folder = harness.home() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    SmallFileSystem disk(folder, 256 * kibibyte);
    MOUNT_OR_SKIP(disk);
    const QString fileName = folder + QStringLiteral("/mail.xml");
    if (!earlier.isEmpty()) {
        QVERIFY(FileContents::write(fileName, earlier));
    }
    if (spare >= 0) {
        QVERIFY(disk.fill(spare));
    }

    const ClientRun run = harness.run({QStringLiteral("export"), QStringLiteral("/Mail"), fileName});
    QCOMPARE(run.errText(), QStringLiteral("corvaneclient (error): Cannot write %1: No space left on device\n").arg(fileName));
    QCOMPARE(run.status, 2);
    QMap<QString, QByteArray> expected;
    if (!earlier.isEmpty()) {
        expected.insert(QStringLiteral("mail.xml"), earlier);
    }
    QCOMPARE(filesBelow(folder, disk.fillerName()), expected);
}

void FullDiskTest::savedListOnFullDisk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("earlier");
    for (const auto &[command, list] : {std::pair{"tags", "savedtags.dat"}, std::pair{"attributes", "savedattributes.dat"}, std::pair{"folders", "savedfolders.dat"}}) {
        QTest::addRow("%s, over an earlier list", command) << QString::fromLatin1(command) << QString::fromLatin1(list) << true;
        QTest::addRow("%s, no earlier list", command) << QString::fromLatin1(command) << QString::fromLatin1(list) << false;
    }
}

void FullDiskTest::savedListOnFullDisk()
{
    QFETCH(QString, command);
    QFETCH(QString, list);
    QFETCH(bool, earlier);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const QString saveFolder = harness.dataHome() + QStringLiteral("/corvaneclient");
    QVERIFY(QDir().mkpath(saveFolder));
    SmallFileSystem disk(saveFolder, 64 * kibibyte);
    MOUNT_OR_SKIP(disk);

    // A store with a tag, and collections with attributes; each is more by the time the list
    // is saved again.
    const auto grow = [&harness](int round) {
        harness.useStoreInThisProcess();
        const qint64 id = StoreFixture::createCollection(QStringLiteral("Folder %1").arg(round)).id();
        StoreFixture::setAttributes(id, {{"colour", "blue"}});
        auto *job = new Corvane::TagCreateJob(Corvane::Tag(QStringLiteral("tag %1").arg(round)));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        Corvane::Internal::Store::reset();
    };
    grow(1);
    const QString path = saveFolder + QLatin1Char('/') + list;
    if (earlier) {
        QCOMPARE(harness.run({command, QStringLiteral("--backup")}).status, 0);
    }
    const QMap<QString, QByteArray> before = filesBelow(saveFolder);
    grow(2);

    QVERIFY(disk.fill());
    const ClientRun run = harness.run({command, QStringLiteral("--backup")});
    QVERIFY2(run.errText().contains(QStringLiteral("corvaneclient (error): Cannot save backup list to '%1'\n").arg(path)), qPrintable(run.errText()));
    QCOMPARE(run.status, 2);
    QCOMPARE(filesBelow(saveFolder, disk.fillerName()), before);
}

// Folders whose IDs changed in a rebuild, and the main mail configuration file that names
// one of them, on a file system of its own.
struct RebuiltFolders {
    explicit RebuiltFolders(ClientHarness &harness)
        : configFile(harness.configHome() + QStringLiteral("/vmail2rc"))
        , newCopy(configFile + QStringLiteral("_corvaneclient_new"))
        , disk(harness.configHome(), 64 * kibibyte)
    {
        if (!disk.failure().isEmpty()) {
            return;
        }
        harness.useStoreInThisProcess();
        const qint64 inbox = StoreFixture::createCollection(QStringLiteral("inbox")).id();
        Corvane::Internal::Store::reset();
        const QString lists = harness.dataHome() + QStringLiteral("/corvaneclient/");
        written = FileContents::write(lists + QStringLiteral("savedfolders.dat"), QStringLiteral("%1  /inbox\n").arg(inbox + 100).toUtf8())
            && FileContents::write(configFile, QStringLiteral("[Folder-%1]\nShowSenderReceiver=true\n").arg(inbox + 100).toUtf8());
    }

    const QString configFile;
    const QString newCopy;
    SmallFileSystem disk;
    bool written = false;
};

// A check that cannot write its copy of a configuration file must not leave one cut off,
// which a restore would put in place of the file: the restore finds no copy and refuses.
void FullDiskTest::foldersCheckOnFullDisk()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    RebuiltFolders folders(harness);
    MOUNT_OR_SKIP(folders.disk);
    QVERIFY(folders.written);
    const QByteArray configuration = FileContents::read(folders.configFile);

    QVERIFY(folders.disk.fill());
    const ClientRun check = harness.run({QStringLiteral("folders"), QStringLiteral("--check")});
    QVERIFY2(check.errText().endsWith(QStringLiteral("corvaneclient (error): Cannot write new configuration file 'vmail2rc_corvaneclient_new': No space "
                                                     "left on device\n")),
             qPrintable(check.errText()));
    QCOMPARE(check.status, 2);
    QVERIFY(!QFileInfo::exists(folders.newCopy));
    const ClientRun restore = harness.run({QStringLiteral("folders"), QStringLiteral("--restore")});
    QCOMPARE(restore.status, 2);
    QCOMPARE(FileContents::read(folders.configFile), configuration);
}

// A configuration file that cannot be replaced stays as it was, and so does its new copy.
void FullDiskTest::foldersRestoreOnFullDisk()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    RebuiltFolders folders(harness);
    MOUNT_OR_SKIP(folders.disk);
    QVERIFY(folders.written);
    const ClientRun check = harness.run({QStringLiteral("folders"), QStringLiteral("--check")});
    QCOMPARE(check.status, 0);
    const QMap<QString, QByteArray> before = filesBelow(harness.configHome());
    QVERIFY(before.contains(QStringLiteral("vmail2rc_corvaneclient_new")));

    QVERIFY(folders.disk.fill());
    const ClientRun restore = harness.run({QStringLiteral("folders"), QStringLiteral("--restore")});
    QVERIFY2(restore.errText().endsWith(QStringLiteral("** Copying new 'vmail2rc_corvaneclient_new' to 'vmail2rc'\n"
                                                       "corvaneclient (error): Cannot copy new 'vmail2rc_corvaneclient_new' to 'vmail2rc': No space left on "
                                                       "device\n"
                                                       "corvaneclient (error): Restore incomplete: 1 of 1 configuration files were not replaced\n")),
             qPrintable(restore.errText()));
    QCOMPARE(restore.status, 2);
    QCOMPARE(filesBelow(harness.configHome(), folders.disk.fillerName()), before);
}

void FullDiskTest::standardOutputToFullDevice_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Written straight to the descriptor, through the text stream as each line ends, through
    // it only when the command ends, and on the way out after help.
    QTest::newRow("show --raw") << QStringList{QStringLiteral("show"), QStringLiteral("--raw"), QStringLiteral("{item}")};
    QTest::newRow("show") << QStringList{QStringLiteral("show"), QStringLiteral("{item}")};
    QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("/Mail")};
    QTest::newRow("tags") << QStringList{QStringLiteral("tags")};
    QTest::newRow("help") << QStringList{QStringLiteral("help")};
    QTest::newRow("help of a command") << QStringList{QStringLiteral("help"), QStringLiteral("list")};
    QTest::newRow("program help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("shell") << QStringList{QStringLiteral("shell")};
}

// Output that cannot be written is a failure with the system's reason, not a success whose
// output is missing. /dev/full refuses every write with ENOSPC, without root.
void FullDiskTest::standardOutputToFullDevice()
{
    QFETCH(QStringList, arguments);
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"));
    const qint64 item = StoreFixture::createItem(mail, QStringLiteral("text/plain"), randomBytes(64 * kibibyte).toBase64()).id();
    auto *job = new Corvane::TagCreateJob(Corvane::Tag(QStringLiteral("important")));
    QVERIFY2(job->exec(), qPrintable(job->errorString()));
    Corvane::Internal::Store::reset();
    arguments.replaceInStrings(QStringLiteral("{item}"), QString::number(item));

    harness.setStandardOutputFile(QStringLiteral("/dev/full"));
    const ClientRun run = harness.run(arguments, "list /Mail\n");
    QVERIFY2(run.errText().endsWith(QStringLiteral("corvaneclient (error): Cannot write to standard output: No space left on device\n")),
             qPrintable(run.errText()));
    QCOMPARE(run.status, 2);
}

// A payload redirected into a file on a disk that fills up: what arrives is the payload's
// beginning, and the status says that it is not all.
void FullDiskTest::standardOutputOnFullDisk()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    harness.useStoreInThisProcess();
    const QByteArray payload = randomBytes(1024 * kibibyte);
    const qint64 item = StoreFixture::createItem(StoreFixture::createCollection(QStringLiteral("Mail")), QStringLiteral("application/octet-stream"), payload).id();
    Corvane::Internal::Store::reset();
    const QString folder = harness.home() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(folder));
    SmallFileSystem disk(folder, 256 * kibibyte);
    MOUNT_OR_SKIP(disk);

    const QString fileName = folder + QStringLiteral("/payload.bin");
    harness.setStandardOutputFile(fileName);
    const ClientRun run = harness.run({QStringLiteral("show"), QStringLiteral("--raw"), QString::number(item)});
    QCOMPARE(run.errText(), QStringLiteral("corvaneclient (error): Cannot write to standard output: No space left on device\n"));
    QCOMPARE(run.status, 2);
    const QByteArray written = FileContents::read(fileName);
    QVERIFY(written.size() < payload.size());
    QVERIFY(payload.startsWith(written));
}

QTEST_GUILESS_MAIN(FullDiskTest)
#include "tst_fulldisk.moc"
