// The add command against a store seeded with the sample tree and a few collections of its
// own, over a small tree of files in the working directory: the collections and items it
// creates (names, places, MIME types and bytes), and that it creates nothing else; the base,
// flat and MIME options, hidden entries, dry runs, the maildir names, files and directories
// that vanish while it runs, and every failure.

#include "builtpath.h"
#include "clientharness.h"
#include "commandwords.h"
#include "expectedtext.h"
#include "filecontents.h"
#include "memorylimit.h"
#include "sampletree.h"
#include "teststore.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <payloadlimit.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// The files of the tree the cases add from, by their path below the working directory. Every
// payload is different, so an item tells which file it came from.
const QList<std::pair<QString, QByteArray>> diskTree{
    {QStringLiteral("tree/a.txt"), QByteArrayLiteral("alpha\n")},
    {QStringLiteral("tree/mail"), QByteArrayLiteral("From: ann@example.org\nSubject: Hello\n\nHello there\n")},
    {QStringLiteral("tree/.hidden.txt"), QByteArrayLiteral("hidden\n")},
    {QStringLiteral("tree/.hiddendir/h.txt"), QByteArrayLiteral("in a hidden directory\n")},
    {QStringLiteral("tree/cards/card.vcf"), QByteArrayLiteral("BEGIN:VCARD\nVERSION:3.0\nFN:Ann\nEND:VCARD\n")},
    {QStringLiteral("tree/cards/old/bin"), QByteArray("zero\0byte", 9)},
    {QStringLiteral("treexy/s.txt"), QByteArrayLiteral("sibling\n")},
    {QStringLiteral("other/o.txt"), QByteArrayLiteral("outside\n")},
    {QStringLiteral("other/inner/i.txt"), QByteArrayLiteral("inner\n")},
    {QStringLiteral("Sub/x.txt"), QByteArrayLiteral("reused\n")},
    {QStringLiteral("new/m1"), QByteArrayLiteral("From: bob@example.org\nSubject: New\n\nNew mail\n")},
    {QStringLiteral("cur/m2"), QByteArrayLiteral("From: cy@example.org\nSubject: Cur\n\nCur mail\n")},
    // Beside the links and special files that writeSpecialEntries() adds.
    {QStringLiteral("odd/a.txt"), QByteArrayLiteral("odd one\n")},
    {QStringLiteral("odd/sub/b.txt"), QByteArrayLiteral("odd two\n")},
    // Beside a file too large for the store.
    {QStringLiteral("big/small.txt"), QByteArrayLiteral("small\n")},
};

QByteArray payloadOf(const QString &diskPath)
{
    for (const auto &[path, payload] : diskTree) {
        if (path == diskPath) {
            return payload;
        }
    }
    QTest::qFail(qPrintable(QLatin1String("no such file in the tree: ") + diskPath), __FILE__, __LINE__);
    return QByteArray();
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool writeTree(const QString &root)
{
    for (const auto &[path, payload] : diskTree) {
        QFile file(root + QLatin1Char('/') + path);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !file.open(QIODevice::WriteOnly) || file.write(payload) != payload.size()) {
            return false;
        }
    }
    return true;
}

// Adds to the tree below `root` what add must not take as it is: in odd/, symbolic links (to
// a file outside, to directories above and below, to nothing, to themselves, to a device), a
// FIFO, a socket, and a file and a directory whose names are not UTF-8; in big/, a file of one
// byte more than the store takes (sparse: it costs no disk).
bool writeSpecialEntries(const QString &root)
{
    const QDir odd(root + QStringLiteral("/odd"));
    const QList<std::pair<const char *, const char *>> links{
        {"tofile", "../other/o.txt"},
        {"tosub", "sub"},
        {"up", ".."},
        {"root", "/"},
        {"loop", "loop"},
        {"dangling", "missing"},
        {"zero", "/dev/zero"},
    };
    for (const auto &[name, target] : links) {
        if (symlink(target, QFile::encodeName(odd.filePath(QLatin1String(name))).constData()) != 0) {
            return false;
        }
    }
    const QByteArray fifo = QFile::encodeName(odd.filePath(QStringLiteral("fifo")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(odd.filePath(QStringLiteral("socket")));
    std::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
    const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool socketBound = socketDescriptor >= 0 && bind(socketDescriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    if (socketDescriptor >= 0) {
        close(socketDescriptor);
    }
    // Names that are no text can only be written by their bytes.
    const QByteArray encodedOdd = QFile::encodeName(odd.path());
    const auto writeByName = [](const QByteArray &path) {
        const int file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        return file >= 0 && write(file, "named\n", 6) == 6 && close(file) == 0;
    };
    QFile huge(root + QStringLiteral("/big/huge.bin"));
    return mkfifo(fifo.constData(), 0600) == 0 && socketBound && writeByName(encodedOdd + "/bad\xff")
        && mkdir(QByteArray(encodedOdd + "/dir\xfe").constData(), 0700) == 0 && writeByName(encodedOdd + "/dir\xfe/inside") && huge.open(QIODevice::WriteOnly)
        && huge.resize(Corvane::maximumPayloadSize + 1);
}

// Removes the entries whose names are not UTF-8, which Qt cannot name to remove them.
void removeEntriesNamedInBytes(const QString &root)
{
    const QByteArray odd = QFile::encodeName(root + QStringLiteral("/odd"));
    unlink(QByteArray(odd + "/bad\xff").constData());
    unlink(QByteArray(odd + "/dir\xfe/inside").constData());
    rmdir(QByteArray(odd + "/dir\xfe").constData());
}

// Returns a file below `root` that this user cannot read, or, for a user who can read any file
// (root), a file of the system that not even root can read; an empty string when there is none.
QString unreadableFile(const QString &root)
{
    const QString locked = root + QStringLiteral("/locked.txt");
    if (FileContents::write(locked, "locked\n") && QFile::setPermissions(locked, QFileDevice::Permissions()) && !QFileInfo(locked).isReadable()) {
        return locked;
    }
    const QString writeOnly = QStringLiteral("/proc/sys/vm/drop_caches");
    return QFileInfo::exists(writeOnly) && !QFileInfo(writeOnly).isReadable() ? writeOnly : QString();
}

// The lines of the run's standard error. A collection is shown by its placeholder ("{tree}"
// for the collection the run made for tree/), or as "new" when a dry run only pretends to
// make it; an item's ID by its file name ("{a.txt}").
QString progress(const QString &text)
{
    return QLatin1String("** ") + text + QLatin1Char('\n');
}

QString errorLine(const char *message)
{
    return errorLine(QString::fromUtf8(message));
}

QString warningLine(const char *message)
{
    return QLatin1String("corvaneclient (warning): ") + QString::fromUtf8(message) + QLatin1Char('\n');
}

QString rootFolder(const char *id, const char *name)
{
    return progress(QStringLiteral("Root folder is %1 \"%2\"").arg(QLatin1String(id), QLatin1String(name)));
}

QString fetching(const char *name, const char *parentId, const char *parentName)
{
    return progress(QStringLiteral("Fetching collection \"%1\" in parent %2 \"%3\"")
                        .arg(QLatin1String(name), QLatin1String(parentId), QLatin1String(parentName)));
}

QString creating(const char *name, const char *parentId, const char *parentName)
{
    return progress(QStringLiteral("Creating collection \"%1\" under parent %2 \"%3\"")
                        .arg(QLatin1String(name), QLatin1String(parentId), QLatin1String(parentName)));
}

// Fetching and then creating, as for a directory whose collection does not exist yet.
QString made(const char *name, const char *parentId, const char *parentName)
{
    return fetching(name, parentId, parentName) + creating(name, parentId, parentName);
}

QString needed(const char *relativePath)
{
    return progress(QStringLiteral("Need to create collection for '%1'").arg(QLatin1String(relativePath)));
}

const QString noMoreDirectories = progress(QStringLiteral("No more directories to process"));
const QString noMoreFiles = progress(QStringLiteral("No more files to process"));

// The line before an item is made from the file `diskPath` (below the working directory),
// shown as `shownPath` when that is given.
QString creatingItem(const char *collectionId, const char *collectionName, const char *diskPath, const char *shownPath = nullptr)
{
    return progress(QStringLiteral("Creating item in collection %1 \"%2\" from '%3' size %4")
                        .arg(QLatin1String(collectionId),
                             QLatin1String(collectionName),
                             QLatin1String(shownPath ? shownPath : diskPath),
                             ExpectedText::dataSize(payloadOf(QLatin1String(diskPath)).size())));
}

// Both lines of an item made from `diskPath`.
QString added(const char *collectionId, const char *collectionName, const char *diskPath, const char *shownPath = nullptr)
{
    return creatingItem(collectionId, collectionName, diskPath, shownPath)
        + progress(QStringLiteral("Added file '%1' as item {%2}")
                       .arg(QLatin1String(shownPath ? shownPath : diskPath), fileNameOf(QLatin1String(diskPath))));
}

QString cannotPlace(const char *relativePath)
{
    return errorLine(QStringLiteral("Cannot determine parent collection for file ‘%1’").arg(QLatin1String(relativePath)));
}

QString usageError(const char *message)
{
    return errorLine(QStringLiteral("%1, see 'corvaneclient help add'").arg(QLatin1String(message)));
}

const QString textType = QStringLiteral("text/plain");
const QString mailType = QStringLiteral("message/rfc822");
const QString cardType = QStringLiteral("text/vcard");
const QString binaryType = QStringLiteral("application/octet-stream");

// An item as the cases expect it: its collection's path, the name of the file it came from
// and its MIME type ("/Top/tree/a.txt text/plain").
QString itemLine(const char *collectionPath, const char *diskPath, const QString &mimeType)
{
    return QLatin1String(collectionPath) + fileNameOf(QLatin1String(diskPath)) + QLatin1Char(' ') + mimeType;
}

// Adds to the sample tree:
//
//   /Flat           holds mails only, no sub-collections
//   /Maildir        in a maildir resource
//   /Maildir/cur_   made for a directory "cur" by an earlier run
QHash<QString, qint64> buildStore()
{
    QHash<QString, qint64> ids = SampleTree::build();
    ids.insert(
        QStringLiteral("Flat"),
        StoreFixture::createCollection(QStringLiteral("Flat"), Corvane::Collection::root(), {QStringLiteral("message/rfc822")}).id());
    const Corvane::Collection maildir = StoreFixture::createCollection(QStringLiteral("Maildir"));
    ids.insert(QStringLiteral("Maildir"), maildir.id());
    StoreFixture::moveToResource(maildir.id(), QStringLiteral("corvane_maildir_resource_0"));
    ids.insert(QStringLiteral("cur_"), StoreFixture::createCollection(QStringLiteral("cur_"), maildir).id());
    return ids;
}

// What a run added to the store: the paths of the new collections ("/Top/tree/"), then the new
// items as itemLine() gives them, each part sorted. Fills `values` with the placeholders of the
// new collections (by name) and items (by the name of the file they came from).
QStringList addedToStore(const StoreSnapshot &before, const StoreSnapshot &after, QHash<QString, QString> *values)
{
    QStringList collections;
    for (auto entry = after.collections.cbegin(); entry != after.collections.cend(); ++entry) {
        if (!before.collections.contains(entry.key())) {
            collections.append(entry.value());
            const QString path = entry.value().chopped(1);
            values->insert(fileNameOf(path), QString::number(entry.key()));
        }
    }
    QStringList items;
    for (auto entry = after.items.cbegin(); entry != after.items.cend(); ++entry) {
        if (before.items.contains(entry.key())) {
            continue;
        }
        auto *job = new Corvane::ItemFetchJob(Corvane::Item(entry.key()));
        job->fetchScope().fetchFullPayload();
        if (!job->exec() || job->items().size() != 1) {
            QTest::qFail(qPrintable(QLatin1String("fetching a new item: ") + job->errorString()), __FILE__, __LINE__);
            return {};
        }
        const Corvane::Item item = job->items().constFirst();
        QString from = QStringLiteral("(no file has these bytes)");
        for (const auto &[path, payload] : diskTree) {
            if (payload == item.payloadData()) {
                from = fileNameOf(path);
            }
        }
        // The snapshot's line is the collection's path followed by the payload.
        const QString collectionPath = entry.value().chopped(QString::fromUtf8(item.payloadData()).size());
        items.append(collectionPath + from + QLatin1Char(' ') + item.mimeType());
        values->insert(from, QString::number(entry.key()));
    }
    collections.sort();
    items.sort();
    return collections + items;
}

QHash<QString, QString> placeholderValues(const QHash<QString, qint64> &ids, const QString &home)
{
    QHash<QString, QString> values;
    for (auto id = ids.cbegin(); id != ids.cend(); ++id) {
        values.insert(id.key(), QString::number(id.value()));
    }
    values.insert(QStringLiteral("home"), home);
    return values;
}

// The columns of the tables of runs that runRow() takes.
void addRunColumns()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    // What the run added, as addedToStore() gives it.
    QTest::addColumn<QStringList>("addedLines");
}

void row(const char *name, std::initializer_list<const char *> arguments, const QString &err, int status, const QStringList &addedLines)
{
    QTest::newRow(name) << words(arguments) << err << status << addedLines;
}

// Holds the store's write lock from another connection, as a busy writer would: a client run
// that wants to write waits until it is released, which lets a case change the files while
// the run is still in its directory phase.
class WriteLock
{
public:
    explicit WriteLock(const QString &storeLocation)
        : m_store(storeLocation)
    {
        m_held = m_store.lockWrites();
    }
    ~WriteLock()
    {
        release();
    }
    bool isHeld() const
    {
        return m_held;
    }
    void release()
    {
        if (m_held) {
            m_store.unlockWrites();
            m_held = false;
        }
    }

private:
    TestStore::Connection m_store;
    bool m_held = false;
};

}

class AddCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void help();
    void add_data();
    void add();
    void specialEntries_data();
    void specialEntries();
    void vanishing_data();
    void vanishing();
    void dryRunOverManyFiles();

private:
    // Runs add as the current row asks, over the tree of files (with the special entries when
    // `withSpecialEntries` is set) in a fresh home, and checks what it wrote and changed.
    void runRow(bool withSpecialEntries);
};

void AddCommandTest::help()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const ClientRun run = harness.run({QStringLiteral("add"), QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.outText();
    QVERIFY2(help.startsWith(QLatin1String("Usage: corvaneclient add [options] collection files...\n")), qPrintable(help));
    const QStringList options{QStringLiteral("-b, --base <directory>"),
                              QStringLiteral("-f, --flat"),
                              QStringLiteral("-m, --mime <mimetype>"),
                              QStringLiteral("-n, --dryrun")};
    qsizetype previous = -1;
    for (const QString &option : options) {
        const qsizetype at = help.indexOf(option);
        QVERIFY2(at > previous, qPrintable(option));
        previous = at;
    }
    for (const char *description : {"Base directory for input files/directories, default is current",
                                    "Flat mode, do not duplicate subdirectory structure",
                                    "MIME type of added items, default is to auto-detect",
                                    "The collection to add to: an ID, path or Corvane URL",
                                    "Files or directories to add to the collection"}) {
        QVERIFY2(help.simplified().contains(QLatin1String(description)), description);
    }
}

void AddCommandTest::add_data()
{
    addRunColumns();

    const QStringList wholeTree{QStringLiteral("/Top/tree/"),
                                QStringLiteral("/Top/tree/cards/"),
                                QStringLiteral("/Top/tree/cards/old/"),
                                itemLine("/Top/tree/", "tree/a.txt", textType),
                                itemLine("/Top/tree/cards/", "tree/cards/card.vcf", cardType),
                                itemLine("/Top/tree/cards/old/", "tree/cards/old/bin", binaryType),
                                itemLine("/Top/tree/", "tree/mail", mailType)};
    const QString wholeTreeOutput = rootFolder("{Top}", "Top") + made("tree", "{Top}", "Top") + made("cards", "{tree}", "tree")
        + made("old", "{cards}", "cards") + noMoreDirectories + added("{tree}", "tree", "tree/a.txt")
        + added("{cards}", "cards", "tree/cards/card.vcf") + added("{old}", "old", "tree/cards/old/bin")
        + added("{tree}", "tree", "tree/mail") + noMoreFiles;

    // A directory under the base becomes a collection under the target, each sub-directory
    // one below it, and each file an item of its own directory's collection, with the MIME
    // type its name and content give. Hidden entries are left out.
    row("tree", {"/Top", "tree"}, wholeTreeOutput, 0, wholeTree);
    row("tree with a trailing slash, target by ID", {"{Top}", "tree/"}, wholeTreeOutput, 0, wholeTree);
    row("tree by absolute path", {"/Top", "{home}/tree"}, wholeTreeOutput, 0, wholeTree);
    row("directory named twice, and a file in it", {"/Top", "tree", "tree/cards/card.vcf", "tree/"}, wholeTreeOutput, 0, wholeTree);
    // A listing asked for stays asked for when a file in the same directory is named later.
    row("directory, then a file in it",
        {"/Top", "tree/cards", "tree/cards/card.vcf"},
        rootFolder("{Top}", "Top") + needed("tree") + made("tree", "{Top}", "Top") + made("cards", "{tree}", "tree")
            + made("old", "{cards}", "cards") + noMoreDirectories + added("{cards}", "cards", "tree/cards/card.vcf")
            + added("{old}", "old", "tree/cards/old/bin") + noMoreFiles,
        0,
        {QStringLiteral("/Top/tree/"),
         QStringLiteral("/Top/tree/cards/"),
         QStringLiteral("/Top/tree/cards/old/"),
         itemLine("/Top/tree/cards/", "tree/cards/card.vcf", cardType),
         itemLine("/Top/tree/cards/old/", "tree/cards/old/bin", binaryType)});

    row("flat",
        {"--flat", "/Top", "tree"},
        rootFolder("{Top}", "Top") + noMoreDirectories + added("{Top}", "Top", "tree/a.txt") + added("{Top}", "Top", "tree/cards/card.vcf")
            + added("{Top}", "Top", "tree/cards/old/bin") + added("{Top}", "Top", "tree/mail") + noMoreFiles,
        0,
        {itemLine("/Top/", "tree/a.txt", textType),
         itemLine("/Top/", "tree/cards/old/bin", binaryType),
         itemLine("/Top/", "tree/cards/card.vcf", cardType),
         itemLine("/Top/", "tree/mail", mailType)});
    row("flat with a file two levels down",
        {"-f", "/Top", "tree/cards/old/bin"},
        rootFolder("{Top}", "Top") + noMoreDirectories + added("{Top}", "Top", "tree/cards/old/bin") + noMoreFiles,
        0,
        {itemLine("/Top/", "tree/cards/old/bin", binaryType)});

    row("forced MIME type",
        {"--mime", "text/x-csrc", "-f", "/Top", "tree/mail", "tree/a.txt"},
        rootFolder("{Top}", "Top") + noMoreDirectories + added("{Top}", "Top", "tree/a.txt") + added("{Top}", "Top", "tree/mail")
            + noMoreFiles,
        0,
        {itemLine("/Top/", "tree/a.txt", QStringLiteral("text/x-csrc")), itemLine("/Top/", "tree/mail", QStringLiteral("text/x-csrc"))});

    // The dry run pretends that the collections it would make exist; they have no ID yet.
    row("dry run",
        {"-n", "/Top", "tree"},
        rootFolder("{Top}", "Top") + made("tree", "{Top}", "Top") + creating("cards", "new", "tree") + creating("old", "new", "cards")
            + noMoreDirectories + creatingItem("new", "tree", "tree/a.txt") + creatingItem("new", "cards", "tree/cards/card.vcf")
            + creatingItem("new", "old", "tree/cards/old/bin") + creatingItem("new", "tree", "tree/mail") + noMoreFiles,
        0,
        {});
    row("dry run into an existing collection",
        {"--dryrun", "/Top", "Sub"},
        rootFolder("{Top}", "Top") + fetching("Sub", "{Top}", "Top") + noMoreDirectories + creatingItem("{Sub}", "Sub", "Sub/x.txt")
            + noMoreFiles,
        0,
        {});

    // Hidden entries are added only when named.
    row("hidden file named",
        {"/Top", "tree/.hidden.txt"},
        rootFolder("{Top}", "Top") + made("tree", "{Top}", "Top") + noMoreDirectories + added("{tree}", "tree", "tree/.hidden.txt")
            + noMoreFiles,
        0,
        {QStringLiteral("/Top/tree/"), itemLine("/Top/tree/", "tree/.hidden.txt", textType)});
    row("hidden directory named",
        {"/Top", "tree/.hiddendir"},
        rootFolder("{Top}", "Top") + needed("tree") + made("tree", "{Top}", "Top") + made(".hiddendir", "{tree}", "tree")
            + noMoreDirectories + added("{.hiddendir}", ".hiddendir", "tree/.hiddendir/h.txt") + noMoreFiles,
        0,
        {QStringLiteral("/Top/tree/"),
         QStringLiteral("/Top/tree/.hiddendir/"),
         itemLine("/Top/tree/.hiddendir/", "tree/.hiddendir/h.txt", textType)});

    // A file two levels below the base with neither level's collection there yet: the upper
    // one is made first.
    row("file two levels down",
        {"/Top", "tree/cards/card.vcf"},
        rootFolder("{Top}", "Top") + needed("tree") + made("tree", "{Top}", "Top") + made("cards", "{tree}", "tree") + noMoreDirectories
            + added("{cards}", "cards", "tree/cards/card.vcf") + noMoreFiles,
        0,
        {QStringLiteral("/Top/tree/"), QStringLiteral("/Top/tree/cards/"), itemLine("/Top/tree/cards/", "tree/cards/card.vcf", cardType)});
    row("file three levels down, dry run",
        {"-n", "/Top", "tree/cards/old/bin"},
        rootFolder("{Top}", "Top") + needed("tree/cards") + needed("tree") + made("tree", "{Top}", "Top") + creating("cards", "new", "tree")
            + creating("old", "new", "cards") + noMoreDirectories + creatingItem("new", "old", "tree/cards/old/bin") + noMoreFiles,
        0,
        {});

    // The base option: relative arguments are taken below it, and what lies outside it stands
    // for the base itself.
    row("directory below the base",
        {"--base", "tree", "/Top", "cards"},
        rootFolder("{Top}", "Top") + made("cards", "{Top}", "Top") + made("old", "{cards}", "cards") + noMoreDirectories
            + added("{cards}", "cards", "tree/cards/card.vcf", "cards/card.vcf")
            + added("{old}", "old", "tree/cards/old/bin", "cards/old/bin") + noMoreFiles,
        0,
        {QStringLiteral("/Top/cards/"),
         QStringLiteral("/Top/cards/old/"),
         itemLine("/Top/cards/", "tree/cards/card.vcf", cardType),
         itemLine("/Top/cards/old/", "tree/cards/old/bin", binaryType)});
    row("file relative to the base",
        {"-b", "{home}/tree/", "/Top", "cards/card.vcf"},
        rootFolder("{Top}", "Top") + made("cards", "{Top}", "Top") + noMoreDirectories
            + added("{cards}", "cards", "tree/cards/card.vcf", "cards/card.vcf") + noMoreFiles,
        0,
        {QStringLiteral("/Top/cards/"), itemLine("/Top/cards/", "tree/cards/card.vcf", cardType)});
    row("base itself",
        {"-b", "tree/cards", "/Top", "."},
        rootFolder("{Top}", "Top") + made("old", "{Top}", "Top") + noMoreDirectories
            + added("{Top}", "Top", "tree/cards/card.vcf", "card.vcf") + added("{old}", "old", "tree/cards/old/bin", "old/bin")
            + noMoreFiles,
        0,
        {QStringLiteral("/Top/old/"),
         itemLine("/Top/", "tree/cards/card.vcf", cardType),
         itemLine("/Top/old/", "tree/cards/old/bin", binaryType)});
    row("directory outside the base",
        {"-b", "tree", "/Top", "../other"},
        rootFolder("{Top}", "Top") + made("inner", "{Top}", "Top") + noMoreDirectories
            + added("{inner}", "inner", "other/inner/i.txt", "../other/inner/i.txt")
            + added("{Top}", "Top", "other/o.txt", "../other/o.txt") + noMoreFiles,
        0,
        {QStringLiteral("/Top/inner/"),
         itemLine("/Top/inner/", "other/inner/i.txt", textType),
         itemLine("/Top/", "other/o.txt", textType)});
    row("file outside the base",
        {"-b", "tree", "/Top", "{home}/other/inner/i.txt"},
        rootFolder("{Top}", "Top") + noMoreDirectories + added("{Top}", "Top", "other/inner/i.txt", "../other/inner/i.txt") + noMoreFiles,
        0,
        {itemLine("/Top/", "other/inner/i.txt", textType)});
    // "Under the base" compares path texts: "treexy" begins like the base "tree". Ours: the
    // walk up from it ends where the path leaves the base, at the target.
    row("sibling whose name begins like the base",
        {"-b", "tree", "/Top", "../treexy"},
        rootFolder("{Top}", "Top") + made("treexy", "{Top}", "Top") + noMoreDirectories
            + added("{treexy}", "treexy", "treexy/s.txt", "../treexy/s.txt") + noMoreFiles,
        0,
        {QStringLiteral("/Top/treexy/"), itemLine("/Top/treexy/", "treexy/s.txt", textType)});
    row("file beside the base whose name begins like it",
        {"-b", "tree", "/Top", "../treexy/s.txt"},
        rootFolder("{Top}", "Top") + made("treexy", "{Top}", "Top") + noMoreDirectories
            + added("{treexy}", "treexy", "treexy/s.txt", "../treexy/s.txt") + noMoreFiles,
        0,
        {QStringLiteral("/Top/treexy/"), itemLine("/Top/treexy/", "treexy/s.txt", textType)});

    // An existing collection with the directory's name is filled, not made again.
    row("existing sub-collection",
        {"/Top", "Sub"},
        rootFolder("{Top}", "Top") + fetching("Sub", "{Top}", "Top") + noMoreDirectories + added("{Sub}", "Sub", "Sub/x.txt") + noMoreFiles,
        0,
        {itemLine("/Top/Sub/", "Sub/x.txt", textType)});

    // A maildir keeps its messages in directories named cur, new and tmp, so folders of
    // these names get another.
    row("maildir name",
        {"/Maildir", "new"},
        rootFolder("{Maildir}", "Maildir") + fetching("new", "{Maildir}", "Maildir") + warningLine("Changed maildir folder name to 'new_'")
            + creating("new_", "{Maildir}", "Maildir") + noMoreDirectories + added("{new_}", "new_", "new/m1") + noMoreFiles,
        0,
        {QStringLiteral("/Maildir/new_/"), itemLine("/Maildir/new_/", "new/m1", mailType)});
    // Ours: the renamed folder is found again, so adding a maildir twice fills it.
    row("maildir name made by an earlier run",
        {"/Maildir", "cur"},
        rootFolder("{Maildir}", "Maildir") + fetching("cur", "{Maildir}", "Maildir") + warningLine("Changed maildir folder name to 'cur_'")
            + noMoreDirectories + added("{cur_}", "cur_", "cur/m2") + noMoreFiles,
        0,
        {itemLine("/Maildir/cur_/", "cur/m2", mailType)});
    row("maildir name in a dry run",
        {"-n", "/Maildir", "new"},
        rootFolder("{Maildir}", "Maildir") + fetching("new", "{Maildir}", "Maildir") + warningLine("Changed maildir folder name to 'new_'")
            + creating("new_", "{Maildir}", "Maildir") + noMoreDirectories + creatingItem("new", "new_", "new/m1") + noMoreFiles,
        0,
        {});
    row("maildir name outside a maildir resource",
        {"/Top", "new"},
        rootFolder("{Top}", "Top") + made("new", "{Top}", "Top") + noMoreDirectories + added("{new}", "new", "new/m1") + noMoreFiles,
        0,
        {QStringLiteral("/Top/new/"), itemLine("/Top/new/", "new/m1", mailType)});

    // Usage errors: nothing runs.
    row("no argument", {}, usageError("Missing collection argument"), 1, {});
    row("no file", {"-f", "/Top"}, usageError("No file or directory arguments"), 1, {});
    row("bad MIME name", {"-m", "no/such-type", "/Top", "tree"}, errorLine("Invalid MIME type argument 'no/such-type'"), 1, {});
    row("missing base", {"-b", "nowhere", "/Top", "tree"}, errorLine("Base directory 'nowhere' not found"), 1, {});
    row("base that is a file", {"-b", "tree/a.txt", "/Top", "tree"}, errorLine("Base directory 'tree/a.txt' not found"), 1, {});
    row("missing file", {"/Top", "tree", "tree/nothing/"}, errorLine("File 'tree/nothing' does not exist"), 1, {});
    row("file looked for below the base", {"-b", "tree", "/Top", "tree/a.txt"}, errorLine("File 'tree/a.txt' does not exist"), 1, {});
    row("target that is a word",
        {"Top", "tree"},
        errorLine("Invalid collection/item argument 'Top', Unknown Corvane collection format 'Top'"),
        1,
        {});

    // Failures while running.
    row("missing target", {"/Nope", "tree"}, errorLine("Cannot fetch target collection, No collection with the path '/Nope'"), 2, {});
    // Ours: a collection that cannot be made is not tried again, and every file below it is
    // reported, so that the run fails.
    const QString cannotMakeTree = QStringLiteral(
        "corvaneclient: Cannot make a collection for '{home}/tree': error 103, Collection {Flat} cannot hold sub-collections\n");
    row("collection that cannot be made",
        {"/Flat", "tree", "tree/cards/old"},
        rootFolder("{Flat}", "Flat") + made("tree", "{Flat}", "Flat") + cannotMakeTree + noMoreDirectories + cannotPlace("tree/a.txt")
            + cannotPlace("tree/cards/card.vcf") + cannotPlace("tree/cards/old/bin") + cannotPlace("tree/mail") + noMoreFiles,
        2,
        {});
    row("collection above a file that cannot be made",
        {"/Flat", "tree/cards/card.vcf", "tree/mail"},
        rootFolder("{Flat}", "Flat") + made("tree", "{Flat}", "Flat") + cannotMakeTree + noMoreDirectories
            + cannotPlace("tree/cards/card.vcf") + cannotPlace("tree/mail") + noMoreFiles,
        2,
        {});
    row("item the target refuses",
        {"-f", "/Flat", "tree/a.txt", "tree/mail"},
        rootFolder("{Flat}", "Flat") + noMoreDirectories + creatingItem("{Flat}", "Flat", "tree/a.txt")
            + errorLine("Failed to add ‘{home}/tree/a.txt’, Collection {Flat} does not accept items of type 'text/plain'")
            + added("{Flat}", "Flat", "tree/mail") + noMoreFiles,
        2,
        {itemLine("/Flat/", "tree/mail", mailType)});
}

void AddCommandTest::add()
{
    runRow(false);
}

void AddCommandTest::specialEntries_data()
{
    addRunColumns();
    const auto skipped = [](const char *path, const char *reason) {
        return errorLine(QStringLiteral("Skipped ‘%1’: %2").arg(QString::fromUtf8(path), QString::fromUtf8(reason)));
    };
    const QString tooLarge =
        errorLine(QStringLiteral("File ‘{home}/big/huge.bin’ is too large for the store, which takes at most %1 bytes for one item").arg(Corvane::maximumPayloadSize));

    // Each entry that is not taken has a line of its own, and the run fails. A link to a file
    // is followed, a link to a directory is not; nothing is opened that is no regular file.
    row("tree with links and special files",
        {"/Top", "odd"},
        rootFolder("{Top}", "Top") + made("odd", "{Top}", "Top") + skipped("{home}/odd/bad\\xff", "its name is not valid UTF-8")
            + skipped("{home}/odd/dangling", "it is a symbolic link to ‘{home}/odd/missing’, which does not exist")
            + skipped("{home}/odd/dir\\xfe", "its name is not valid UTF-8") + skipped("{home}/odd/fifo", "it is a FIFO, not a regular file")
            + skipped("{home}/odd/loop", "it is a symbolic link that loops back on itself")
            + skipped("{home}/odd/root", "it is a symbolic link to a directory, which add does not follow")
            + skipped("{home}/odd/socket", "it is a socket, not a regular file")
            + skipped("{home}/odd/tosub", "it is a symbolic link to a directory, which add does not follow")
            + skipped("{home}/odd/up", "it is a symbolic link to a directory, which add does not follow")
            + skipped("{home}/odd/zero", "it is a symbolic link to a character device, not to a regular file") + made("sub", "{odd}", "odd")
            + noMoreDirectories + added("{odd}", "odd", "odd/a.txt") + added("{sub}", "sub", "odd/sub/b.txt")
            + added("{odd}", "odd", "other/o.txt", "odd/tofile") + noMoreFiles,
        2,
        {QStringLiteral("/Top/odd/"),
         QStringLiteral("/Top/odd/sub/"),
         itemLine("/Top/odd/", "odd/a.txt", textType),
         itemLine("/Top/odd/", "other/o.txt", textType),
         itemLine("/Top/odd/sub/", "odd/sub/b.txt", textType)});

    // Named, a link is followed to a file or a directory; what cannot be added fails the
    // run, and is not given a collection.
    row("link to a directory named",
        {"/Top", "odd/tosub"},
        rootFolder("{Top}", "Top") + needed("odd") + made("odd", "{Top}", "Top") + made("tosub", "{odd}", "odd") + noMoreDirectories
            + added("{tosub}", "tosub", "odd/sub/b.txt", "odd/tosub/b.txt") + noMoreFiles,
        0,
        {QStringLiteral("/Top/odd/"), QStringLiteral("/Top/odd/tosub/"), itemLine("/Top/odd/tosub/", "odd/sub/b.txt", textType)});
    row("link to a file named",
        {"/Top", "odd/tofile"},
        rootFolder("{Top}", "Top") + made("odd", "{Top}", "Top") + noMoreDirectories + added("{odd}", "odd", "other/o.txt", "odd/tofile")
            + noMoreFiles,
        0,
        {QStringLiteral("/Top/odd/"), itemLine("/Top/odd/", "other/o.txt", textType)});
    row("FIFO named", {"/Top", "odd/fifo"}, skipped("{home}/odd/fifo", "it is a FIFO, not a regular file"), 2, {});
    row("link that loops named", {"/Top", "odd/loop"}, skipped("{home}/odd/loop", "it is a symbolic link that loops back on itself"), 2, {});
    row("device named", {"/Top", "/dev/null"}, skipped("/dev/null", "it is a character device, not a regular file"), 2, {});
    row("link to a device named",
        {"/Top", "odd/zero"},
        skipped("{home}/odd/zero", "it is a symbolic link to a character device, not to a regular file"),
        2,
        {});
    row("file that cannot be read named", {"/Top", "{unreadable}"}, skipped("{unreadable}", "it cannot be read, Permission denied"), 2, {});
    row("FIFO named beside a file",
        {"/Top", "odd/fifo", "odd/a.txt"},
        skipped("{home}/odd/fifo", "it is a FIFO, not a regular file") + rootFolder("{Top}", "Top") + made("odd", "{Top}", "Top")
            + noMoreDirectories + added("{odd}", "odd", "odd/a.txt") + noMoreFiles,
        2,
        {QStringLiteral("/Top/odd/"), itemLine("/Top/odd/", "odd/a.txt", textType)});

    // A file the store cannot take is refused from its size, never read.
    row("file too large for the store named", {"/Top", "big/huge.bin"}, tooLarge, 2, {});
    row("file too large for the store in a directory",
        {"/Top", "big"},
        rootFolder("{Top}", "Top") + made("big", "{Top}", "Top") + tooLarge + noMoreDirectories + added("{big}", "big", "big/small.txt")
            + noMoreFiles,
        2,
        {QStringLiteral("/Top/big/"), itemLine("/Top/big/", "big/small.txt", textType)});
}

void AddCommandTest::specialEntries()
{
    runRow(true);
}

void AddCommandTest::runRow(bool withSpecialEntries)
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, addedLines);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const QString home = QDir(harness.home()).canonicalPath();
    QVERIFY(writeTree(home));
    const auto removeEntries = qScopeGuard([&home] {
        removeEntriesNamedInBytes(home);
    });
    QVERIFY(!withSpecialEntries || writeSpecialEntries(home));
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = buildStore();
    QHash<QString, QString> values = placeholderValues(ids, home);
    const QString unreadable = unreadableFile(home);
    if (arguments.contains(QLatin1String("{unreadable}")) && unreadable.isEmpty()) {
        QSKIP("no file here that this user cannot read");
    }
    values.insert(QStringLiteral("unreadable"), unreadable);
    const StoreSnapshot before = StoreSnapshot::take();

    ClientRun run;
    {
        const MemoryLimit memory(lessThanAPayloadTooLarge);
        QVERIFY(memory.isValid());
        run = harness.run(QStringList{QStringLiteral("add")} + ExpectedText::fillIn(arguments, values));
    }

    const StoreSnapshot after = StoreSnapshot::take();
    QCOMPARE(after.restrictedTo(before).lines(), before.lines());
    QCOMPARE(addedToStore(before, after, &values), addedLines);
    QCOMPARE(run.errText(), ExpectedText::fillIn(err, values));
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, status);
}

void AddCommandTest::vanishing_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Removed while the run waits to make the collection for tree/.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("addedLines");
    const auto row =
        [](const char *name, std::initializer_list<const char *> arguments, const char *removed, const QString &err, int status) {
            QTest::newRow(name) << words(arguments) << QString::fromUtf8(removed) << err << status
                                << QStringList{QStringLiteral("/Top/tree/"), itemLine("/Top/tree/", "tree/mail", mailType)};
        };

    row("file",
        {"/Top", "tree/a.txt", "tree/mail"},
        "tree/a.txt",
        rootFolder("{Top}", "Top") + made("tree", "{Top}", "Top") + noMoreDirectories + errorLine("File ‘{home}/tree/a.txt’ does not exist")
            + added("{tree}", "tree", "tree/mail") + noMoreFiles,
        2);
    row("directory",
        {"/Top", "tree/cards", "tree/mail"},
        "tree/cards",
        rootFolder("{Top}", "Top") + made("tree", "{Top}", "Top") + warningLine("Directory ‘{home}/tree/cards’ no longer exists")
            + noMoreDirectories + added("{tree}", "tree", "tree/mail") + noMoreFiles,
        0);
}

void AddCommandTest::vanishing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, removed);
    QFETCH(QString, err);
    QFETCH(int, status);
    QFETCH(QStringList, addedLines);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const QString home = QDir(harness.home()).canonicalPath();
    QVERIFY(writeTree(home));
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = buildStore();
    QHash<QString, QString> values = placeholderValues(ids, home);
    const StoreSnapshot before = StoreSnapshot::take();

    WriteLock lock(harness.storeLocation());
    QVERIFY(lock.isHeld());
    const std::unique_ptr<QProcess> process = harness.start(QStringList{QStringLiteral("add")} + arguments);
    process->setReadChannel(QProcess::StandardError);
    // The run writes this line and then waits for the lock: its files have all been seen.
    const QByteArray waiting = QByteArrayLiteral("Creating collection \"tree\"");
    QByteArray errBytes;
    while (!errBytes.contains(waiting) && process->waitForReadyRead(30000)) {
        errBytes += process->readAllStandardError();
    }
    QVERIFY2(errBytes.contains(waiting), errBytes.constData());
    QVERIFY(QFileInfo(home + QLatin1Char('/') + removed).isDir() ? QDir(home + QLatin1Char('/') + removed).removeRecursively()
                                                                 : QFile::remove(home + QLatin1Char('/') + removed));
    lock.release();
    QVERIFY(process->waitForFinished(60000));
    errBytes += process->readAllStandardError();

    const StoreSnapshot after = StoreSnapshot::take();
    QCOMPARE(after.restrictedTo(before).lines(), before.lines());
    QCOMPARE(addedToStore(before, after, &values), addedLines);
    QCOMPARE(QString::fromUtf8(errBytes), ExpectedText::fillIn(err, values));
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
    QCOMPARE(process->exitCode(), status);
}

void AddCommandTest::dryRunOverManyFiles()
{
    // Enough files that a run holding each one open, or going one call deeper for each,
    // would break the limits below, which leave the run itself plenty.
    constexpr int fileCount = 3000;
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    const QString many = harness.home() + QStringLiteral("/many");
    QVERIFY(QDir().mkpath(many));
    for (int n = 0; n < fileCount; ++n) {
        QFile file(many + QStringLiteral("/%1.txt").arg(n, 4, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text\n");
    }
    harness.useStoreInThisProcess();
    StoreFixture::createCollection(QStringLiteral("Top"));

    // The child takes the limits over; this process is given its own back at once.
    rlimit files{};
    rlimit stack{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &files), 0);
    QCOMPARE(getrlimit(RLIMIT_STACK, &stack), 0);
    rlimit fewFiles = files;
    fewFiles.rlim_cur = 64;
    rlimit smallStack = stack;
    smallStack.rlim_cur = 256 * 1024;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &fewFiles), 0);
    QCOMPARE(setrlimit(RLIMIT_STACK, &smallStack), 0);
    const std::unique_ptr<QProcess> process =
        harness.start({QStringLiteral("add"), QStringLiteral("-n"), QStringLiteral("/Top"), QStringLiteral("many")});
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &files), 0);
    QCOMPARE(setrlimit(RLIMIT_STACK, &stack), 0);
    QVERIFY(process->waitForFinished(60000));

    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    const QString err = QString::fromUtf8(process->readAllStandardError());
    QCOMPARE(err.count(QLatin1String("** Creating item in collection new \"many\" from 'many/")), fileCount);
    QVERIFY2(!err.contains(QLatin1String("(error)")), qPrintable(err.left(2000)));
    QVERIFY(err.endsWith(noMoreFiles));
}

QTEST_GUILESS_MAIN(AddCommandTest)
#include "tst_addcommand.moc"
