// Every command that writes, killed with SIGKILL at random moments while it works on a store
// and on files big enough that the kills land mid-write. After each kill the store must open,
// pass SQLite's integrity and foreign key checks and agree with a recount of its counters;
// every entity must be as it was before the command or as a run to the end leaves it, never
// anything in between; whatever the command had reported done must be there and whole; and
// every configuration file and saved list must be its old or its new version, byte for byte.
// A restore, run again after a kill, must end with everything as a run to the end leaves it.
//
// CORVANE_KILL_TESTS_TOTAL sets how many kills are spread over the commands (by default a few
// each). The delays come from a seed that the test prints; CORVANE_KILL_TESTS_SEED replays
// them.

#include "builtpath.h"
#include "clientharness.h"
#include "filecontents.h"
#include "storecontents.h"
#include "storefixture.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <storage/store.h>
#include <tagjobs.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Two kills of each command keep the regular run within a few tens of seconds.
constexpr int defaultKillsPerCommand = 2;

const QString newCopySuffix = QStringLiteral("_corvaneclient_new");

// Both templates the commands start from: the seeded store with its saved lists and
// configuration files, and the same after a check of the folders, which left new copies of
// the configuration files for a restore to put in place.
const QString plainTemplate = QStringLiteral("plain");
const QString checkedTemplate = QStringLiteral("checked");

// Returns `size` bytes of words, lines of them, as a text file holds them.
QByteArray text(QRandomGenerator &random, qsizetype size)
{
    static const QByteArrayList words{"store", "item", "collection", "kill", "write", "mail", "contact", "folder", "tag", "whole"};
    QByteArray bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        bytes += words.at(random.bounded(words.size()));
        bytes += random.bounded(12) == 0 ? '\n' : ' ';
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray binary(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes) {
        byte = char(random.bounded(256));
    }
    return bytes;
}

QByteArray card(int number)
{
    return QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nUID:card-%1\nFN:Person %1\nEMAIL:person%1@example.org\nEND:VCARD\n").arg(number).toUtf8();
}

// Copies the files below `from` to the same places below `to`, with their modification times:
// the restore of the folders command compares them.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QFile copy(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target) || !copy.open(QIODevice::ReadWrite)
            || !copy.setFileTime(files.fileInfo().lastModified(), QFileDevice::FileModificationTime)) {
            return false;
        }
    }
    return true;
}

// The files below the folders `folders`, by path: each configuration file and saved list.
QMap<QString, QByteArray> filesIn(const QStringList &folders)
{
    QMap<QString, QByteArray> files;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, FileContents::read(path));
        }
    }
    return files;
}

// Everything a writer may change: the store and the files beside it.
struct State {
    StoreContents store;
    QMap<QString, QByteArray> files;
};

// The complete lines of a run's output, standard output first: a kill may cut the last one.
QStringList completeLines(const QByteArray &out, const QByteArray &err)
{
    QStringList lines;
    for (const QByteArray &stream : {out, err}) {
        QString text = QString::fromUtf8(stream);
        text.truncate(text.lastIndexOf(QLatin1Char('\n')) + 1);
        lines += text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

// What a check of a run finds, by kind: damage to the store or the files, and writes that the
// command reported done but that are not there.
struct Faults {
    QStringList corruptions;
    QStringList lostReportedWrites;
};

}

class KilledWritersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedWhileWriting_data();
    void killedWhileWriting();
    void cleanupTestCase();

private:
    void seedStore();
    void writeSavedLists();
    void writeConfigFiles();
    void saveTemplate(const QString &name);
    void restoreTemplate(const QString &name);
    State state() const;
    QStringList watchedFolders() const;
    QString temporaryFolder() const;

    // The faults of a run that wrote `lines` and then was killed or `finished`, given the
    // state before the command and the state a run to the end leaves.
    Faults check(const QStringList &lines, const State &before, const State &after, bool atomic, bool finished, const QString &completion) const;
    QStringList tornEntities(const State &killed, const State &before, const State &after, bool atomic) const;
    // Runs `arguments` again after a kill and returns what keeps the store from the state
    // `after` that a run to the end leaves.
    QStringList unrepaired(const QStringList &arguments, const State &after) const;
    QStringList lostReports(const QStringList &lines, const State &killed, const State &after) const;
    QStringList mixedFiles(const State &killed, const State &before, const State &after) const;

    std::unique_ptr<ClientHarness> m_harness;
    QTemporaryDir m_templates;
    quint32 m_seed = 0;
    int m_total = 0;
    int m_rows = 0;
    int m_row = 0;
    int m_kills = 0;
    int m_corruptions = 0;
    int m_lostReportedWrites = 0;
    // The IDs of what the commands name, the payload digests of the store's items before
    // any command ran, and the saved tags (name to ID) that a restore creates.
    qint64 m_bigItem = 0;
    QSet<QString> m_sourceDigests;
    QHash<QString, qint64> m_savedTags;
};

void KilledWritersTest::initTestCase()
{
    bool seedGiven = false;
    // Seeds take all 32 bits, beyond what an int holds.
    m_seed = qEnvironmentVariable("CORVANE_KILL_TESTS_SEED").toUInt(&seedGiven);
    if (!seedGiven) {
        m_seed = QRandomGenerator::system()->generate();
    }
    qInfo("Kill delays from seed %u (set CORVANE_KILL_TESTS_SEED=%u to replay them)", m_seed, m_seed);

    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    QVERIFY(m_templates.isValid());
    const QString home = m_harness->home();
    m_harness->setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
    // The edit command's temporary files, which a kill leaves behind, stay in the test's folder.
    QVERIFY(QDir().mkpath(temporaryFolder()));
    m_harness->setEnvironment(QStringLiteral("TMPDIR"), temporaryFolder());
    // An editor that changes every byte of the payload and saves by replacing the file.
    const QString editor = home + QStringLiteral("/editor.sh");
    QVERIFY(FileContents::write(editor, "#!/bin/sh\ntr a-z A-Z < \"$1\" > \"$1.edited\" && mv \"$1.edited\" \"$1\"\n"));
    QVERIFY(QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_harness->setEnvironment(QStringLiteral("EDITOR"), editor);

    seedStore();
    writeSavedLists();
    writeConfigFiles();
    if (QTest::currentTestFailed()) {
        return;
    }
    saveTemplate(plainTemplate);

    // A check leaves the new copies that a restore needs; the main configuration file changed
    // afterwards makes a second check write different copies.
    const ClientRun check = m_harness->run({QStringLiteral("folders"), QStringLiteral("--check")});
    QVERIFY2(check.status == 0, qPrintable(check.errText()));
    QFile mailConfig(m_harness->configHome() + QStringLiteral("/vmail2rc"));
    QVERIFY(mailConfig.open(QIODevice::Append));
    mailConfig.write("\n[Changed after the check]\nkey=value\n");
    mailConfig.close();
    saveTemplate(checkedTemplate);

    bool totalGiven = false;
    m_total = qEnvironmentVariableIntValue("CORVANE_KILL_TESTS_TOTAL", &totalGiven);
    if (!totalGiven || m_total < 0) {
        m_total = -1;
    }
}

// A store of a few hundred collections and items (text, binary data and contact cards, some
// with flags and tags), and the files the commands read.
void KilledWritersTest::seedStore()
{
    const QString home = m_harness->home();
    QRandomGenerator random(20240607);
    // The tree that add takes in and that /Source is made from: three levels of directories.
    int number = 0;
    for (int top = 0; top < 6; ++top) {
        for (int sub = 0; sub < 5; ++sub) {
            const QString folder = home + QStringLiteral("/tree/dir-%1/sub-%2/").arg(top).arg(sub);
            for (int file = 0; file < 8; ++file, ++number) {
                const qsizetype size = number % 40 == 0 ? 512 * 1024 : 1 + random.bounded(48 * 1024);
                switch (number % 3) {
                case 0:
                    QVERIFY(FileContents::write(folder + QStringLiteral("note-%1.txt").arg(number), text(random, size)));
                    break;
                case 1:
                    QVERIFY(FileContents::write(folder + QStringLiteral("data-%1.bin").arg(number), binary(random, size)));
                    break;
                default:
                    QVERIFY(FileContents::write(folder + QStringLiteral("person-%1.vcf").arg(number), card(number)));
                }
            }
        }
    }
    QVERIFY(FileContents::write(home + QStringLiteral("/update.txt"), text(random, 8 * 1024 * 1024)));

    m_harness->useStoreInThisProcess();
    const Corvane::Collection source = StoreFixture::createCollection(QStringLiteral("Source"));
    StoreFixture::createCollection(QStringLiteral("Dest"));
    const Corvane::Collection big = StoreFixture::createCollection(QStringLiteral("Big"));
    m_bigItem = StoreFixture::createItem(big, QStringLiteral("text/plain"), text(random, 8 * 1024 * 1024)).id();

    Corvane::TagList tags;
    for (const char *name : {"red", "green", "blue", "work", "home"}) {
        auto *job = new Corvane::TagCreateJob(Corvane::Tag(QString::fromLatin1(name)));
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        tags.append(job->tag());
    }
    const Corvane::Collection flagged = StoreFixture::createCollection(QStringLiteral("Flagged"), source);
    for (int n = 0; n < 40; ++n) {
        Corvane::Item item(QStringLiteral("message/rfc822"));
        item.setPayloadFromData(text(random, 1 + random.bounded(16 * 1024)));
        item.setFlags(n % 2 ? Corvane::Item::Flags{"\\SEEN", "\\FLAGGED"} : Corvane::Item::Flags{"$TODO"});
        item.setTags({tags.at(n % tags.size()), tags.at((n + 2) % tags.size())});
        auto *job = new Corvane::ItemCreateJob(item, flagged);
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
    }

    // Many collections with attributes and items of their own, for the commands that work
    // collection by collection.
    const Corvane::Collection many = StoreFixture::createCollection(QStringLiteral("Many"));
    for (int n = 0; n < 100; ++n) {
        StoreFixture::createItem(many, QStringLiteral("text/plain"), text(random, 1 + random.bounded(8 * 1024)));
    }
    for (int n = 0; n < 200; ++n) {
        const qint64 id = StoreFixture::createCollection(QStringLiteral("Folder %1").arg(n), many).id();
        StoreFixture::setAttributes(id, {{"colour", "saved-" + QByteArray::number(n)}, {"note", "kept"}});
    }
    Corvane::Internal::Store::reset();

    const ClientRun add = m_harness->run({QStringLiteral("add"), QStringLiteral("/Source"), QStringLiteral("tree")});
    QVERIFY2(add.status == 0, qPrintable(add.errText()));
    const ClientRun exported = m_harness->run({QStringLiteral("export"), QStringLiteral("/Source"), home + QStringLiteral("/source.xml")});
    QVERIFY2(exported.status == 0, qPrintable(exported.errText()));

    const StoreContents contents = StoreContents::read(m_harness->storeLocation());
    QVERIFY2(contents.damage.isEmpty(), qPrintable(contents.damage.join(QLatin1Char('\n'))));
    static const QRegularExpression digest(QStringLiteral("payload (\\w+)"));
    for (const QString &line : contents.entities) {
        const QRegularExpressionMatch match = digest.match(line);
        if (match.hasMatch()) {
            m_sourceDigests.insert(match.captured(1));
        }
    }
}

// The saved lists the restores read: attributes saved before they were changed, folder IDs
// from before a rebuild of the store, and tags whose saved IDs lie ahead of the store's
// sequence with gaps between them.
void KilledWritersTest::writeSavedLists()
{
    for (const char *mode : {"attributes", "folders"}) {
        const ClientRun backup = m_harness->run({QString::fromLatin1(mode), QStringLiteral("--backup")});
        QVERIFY2(backup.status == 0, qPrintable(backup.errText()));
    }
    m_harness->useStoreInThisProcess();
    for (const Corvane::Collection &collection : StoreFixture::subCollections(StoreFixture::fetchCollection(0))) {
        if (collection.name() != QLatin1String("Many")) {
            continue;
        }
        for (const Corvane::Collection &folder : StoreFixture::subCollections(collection)) {
            StoreFixture::setAttributes(folder.id(), {{"colour", "changed"}, {"note", "kept"}});
        }
    }
    Corvane::Internal::Store::reset();

    const QString saved = m_harness->dataHome() + QStringLiteral("/corvaneclient/");
    static const QRegularExpression line(QStringLiteral("^(\\d+)\\s+(.+)$"));
    QByteArray folders;
    for (const QByteArray &entry : FileContents::read(saved + QStringLiteral("savedfolders.dat")).split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(entry));
        if (match.hasMatch()) {
            folders += (QString::number(match.captured(1).toLongLong() + 100000).leftJustified(15) + QLatin1String("  ") + match.captured(2) + QLatin1Char('\n')).toUtf8();
        }
    }
    QVERIFY(FileContents::write(saved + QStringLiteral("savedfolders.dat"), folders));

    QByteArray tags;
    for (int n = 0; n < 400; ++n) {
        const qint64 id = 8 + 2 * n;
        const QString name = QStringLiteral("restored-%1").arg(n);
        m_savedTags.insert(name, id);
        tags += QStringLiteral("%1  corvane:?tag=%1  %2\n").arg(id).arg(name).toUtf8();
    }
    QVERIFY(FileContents::write(saved + QStringLiteral("savedtags.dat"), tags));
}

// Configuration files of the PIM applications that keep the saved (old) folder IDs.
void KilledWritersTest::writeConfigFiles()
{
    QList<qint64> oldIds;
    static const QRegularExpression line(QStringLiteral("^(\\d+)\\s+(.+)$"));
    for (const QByteArray &entry : FileContents::read(m_harness->dataHome() + QStringLiteral("/corvaneclient/savedfolders.dat")).split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(entry));
        if (match.hasMatch()) {
            oldIds.append(match.captured(1).toLongLong());
        }
    }
    QVERIFY(oldIds.size() > 200);
    QByteArray mail;
    QStringList favourites;
    for (qint64 id : std::as_const(oldIds)) {
        mail += QStringLiteral("[Folder-%1]\nMailingListEnabled=false\nUseDefaultIdentity=true\nIdentity=%2\n\n").arg(id).arg(id % 7).toUtf8();
        favourites.append(QString::number(id));
    }
    // Settings of other kinds, which the copies carry along unchanged, make the copies big.
    for (int n = 0; n < 3000; ++n) {
        mail += QStringLiteral("[Account %1]\nName=Account %1\nHost=mail%1.example.org\nPort=993\nUser=person%1\nCheckInterval=%2\n\n").arg(n).arg(n % 60).toUtf8();
    }
    mail += QStringLiteral("[FavoriteCollections]\nFavoriteCollectionIds=%1\n\n[Composer]\nprevious-fcc=%2\n").arg(favourites.join(QLatin1Char(','))).arg(oldIds.first()).toUtf8();
    QByteArray identities;
    QByteArray filters;
    for (int n = 0; n < 40; ++n) {
        const qint64 id = oldIds.at(n % oldIds.size());
        identities += QStringLiteral("[Identity #%1]\nName=Person %1\nFcc=%2\nDrafts=%2\nTemplates=%2\n\n").arg(n).arg(id).toUtf8();
        filters += QStringLiteral("[Filter #%1]\naction-name-0=transfer\naction-args-0=%2\n\n").arg(n).arg(id).toUtf8();
    }
    const QString config = m_harness->configHome() + QLatin1Char('/');
    QVERIFY(FileContents::write(config + QStringLiteral("vmail2rc"), mail));
    QVERIFY(FileContents::write(config + QStringLiteral("ventorals"), identities));
    QVERIFY(FileContents::write(config + QStringLiteral("corvane_mailfilter_agentrc"), filters));
}

QStringList KilledWritersTest::watchedFolders() const
{
    return {m_harness->configHome(), m_harness->dataHome() + QStringLiteral("/corvaneclient")};
}

// Keeps the data and configuration folders and the store as they are now under `name`. No
// process may have the store open: then SQLite has folded its journal into the store file.
void KilledWritersTest::saveTemplate(const QString &name)
{
    QVERIFY(copyTree(m_harness->dataHome(), m_templates.filePath(name + QStringLiteral("/data"))));
    QVERIFY(copyTree(m_harness->configHome(), m_templates.filePath(name + QStringLiteral("/config"))));
    QVERIFY(m_harness->saveStore(m_templates.filePath(name + QStringLiteral("/store"))));
}

void KilledWritersTest::restoreTemplate(const QString &name)
{
    for (const auto &[folder, saved] : {std::pair{m_harness->dataHome(), QStringLiteral("/data")}, std::pair{m_harness->configHome(), QStringLiteral("/config")}}) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(copyTree(m_templates.filePath(name + saved), folder));
    }
    QVERIFY(m_harness->restoreStore(m_templates.filePath(name + QStringLiteral("/store"))));
    // Where a killed edit leaves its copy of the payload.
    QVERIFY(QDir(temporaryFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(temporaryFolder()));
}

QString KilledWritersTest::temporaryFolder() const
{
    return m_harness->home() + QStringLiteral("/tmp");
}

State KilledWritersTest::state() const
{
    return {StoreContents::read(m_harness->storeLocation()), filesIn(watchedFolders())};
}

void KilledWritersTest::killedWhileWriting_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("arguments");
    // The command is one transaction: the store is all old or all new.
    QTest::addColumn<bool>("atomic");
    // Output that the command writes only once all its changes are in place.
    QTest::addColumn<QString>("completion");
    // Run again after a kill, the command finishes what the killed run began.
    QTest::addColumn<bool>("rerunRepairs");

    const QString home = m_harness->home();
    const QString bigItem = QString::number(m_bigItem);
    m_rows = 0;
    const auto row = [this](const char *name) -> QTestData & {
        ++m_rows;
        return QTest::newRow(name);
    };
    row("add a tree") << plainTemplate << QStringList{QStringLiteral("add"), QStringLiteral("/Dest"), QStringLiteral("tree")} << false
                                << QStringLiteral("** No more files to process") << false;
    row("import") << plainTemplate << QStringList{QStringLiteral("import"), QStringLiteral("/Dest"), home + QStringLiteral("/source.xml")} << false
                            << QString() << false;
    row("copy") << plainTemplate << QStringList{QStringLiteral("copy"), QStringLiteral("/Source"), QStringLiteral("/Dest")} << true << QString()
                          << false;
    row("move") << plainTemplate << QStringList{QStringLiteral("move"), QStringLiteral("/Many/"), QStringLiteral("/Dest")} << false
                          << QStringLiteral("** No more sources to process") << false;
    row("delete") << plainTemplate << QStringList{QStringLiteral("delete"), QStringLiteral("/Source")} << true
                            << QStringLiteral("Collection deleted successfully") << false;
    row("tags --restore") << plainTemplate << QStringList{QStringLiteral("tags"), QStringLiteral("--restore")} << false
                                    << QStringLiteral("** Tags restored") << true;
    row("attributes --restore") << plainTemplate << QStringList{QStringLiteral("attributes"), QStringLiteral("--restore")} << false
                                          << QStringLiteral("corvaneclient (success): Attributes were restored for 200 collections") << true;
    row("folders --check") << checkedTemplate << QStringList{QStringLiteral("folders"), QStringLiteral("--check")} << true
                                     << QStringLiteral("corvaneclient (notice): Configuration changes are required") << false;
    row("folders --restore") << checkedTemplate << QStringList{QStringLiteral("folders"), QStringLiteral("--restore")} << true
                                       << QStringLiteral("corvaneclient (success): Restore finished") << false;
    row("update") << plainTemplate << QStringList{QStringLiteral("update"), bigItem, home + QStringLiteral("/update.txt")} << true
                            << QStringLiteral("Item updated successfully") << false;
    row("edit") << plainTemplate << QStringList{QStringLiteral("edit"), bigItem} << true
                          << QStringLiteral("Changes to item '%1' have been saved").arg(bigItem) << false;
    row("tags --backup") << plainTemplate << QStringList{QStringLiteral("tags"), QStringLiteral("--backup")} << true
                                   << QStringLiteral("corvaneclient (success): Saved tags to") << false;
    row("attributes --backup") << plainTemplate << QStringList{QStringLiteral("attributes"), QStringLiteral("--backup")} << true
                                         << QStringLiteral("corvaneclient (success): Saved attributes for") << false;
    row("folders --backup") << plainTemplate << QStringList{QStringLiteral("folders"), QStringLiteral("--backup")} << true
                                      << QStringLiteral("corvaneclient (info): Saved ") << false;
}

void KilledWritersTest::killedWhileWriting()
{
    QFETCH(QString, from);
    QFETCH(QStringList, arguments);
    QFETCH(bool, atomic);
    QFETCH(QString, completion);
    QFETCH(bool, rerunRepairs);

    // The kills are spread over the commands, the first ones taking what does not divide.
    const int row = m_row++;
    const int kills = m_total < 0 ? defaultKillsPerCommand : m_total / m_rows + (row < m_total % m_rows ? 1 : 0);
    QRandomGenerator random(m_seed ^ qHash(QByteArray(QTest::currentDataTag())));

    // What the command leaves when it runs to its end, and how long it takes.
    restoreTemplate(from);
    const State before = state();
    QVERIFY2(before.store.damage.isEmpty(), qPrintable(before.store.damage.join(QLatin1Char('\n'))));
    QElapsedTimer timer;
    timer.start();
    const ClientRun complete = m_harness->run(arguments);
    // The delays stay within the shortest run seen: a run that ends before its kill is not
    // counted, and the first run may be slow while the caches fill.
    qint64 runTime = timer.elapsed();
    QVERIFY2(complete.status == 0, qPrintable(complete.errText()));
    const State after = state();
    QVERIFY2(after.store.damage.isEmpty(), qPrintable(after.store.damage.join(QLatin1Char('\n'))));
    QVERIFY2(after.store.entities != before.store.entities || after.files != before.files, "the command changed nothing");
    const Faults completeFaults = check(completeLines(complete.out, complete.err), before, after, atomic, true, completion);
    QVERIFY2(completeFaults.corruptions.isEmpty() && completeFaults.lostReportedWrites.isEmpty(),
             qPrintable((completeFaults.corruptions + completeFaults.lostReportedWrites).join(QLatin1Char('\n'))));
    if (!completion.isEmpty()) {
        QVERIFY2(complete.outText().contains(completion) || complete.errText().contains(completion), qPrintable(complete.errText()));
    }

    Faults faults;
    int killed = 0;
    for (int attempt = 0; killed < kills && attempt < 10 * kills + 10; ++attempt) {
        restoreTemplate(from);
        const int delay = int(random.bounded(runTime));
        timer.start();
        const std::unique_ptr<QProcess> process = m_harness->start(arguments);
        const bool finished = process->waitForFinished(delay);
        if (finished) {
            runTime = std::max(qint64(1), std::min(runTime, timer.elapsed()));
        } else {
            process->kill();
            process->waitForFinished();
            ++killed;
        }
        const QStringList lines = completeLines(process->readAllStandardOutput(), process->readAllStandardError());
        const QString context = QStringLiteral(" (%1 after %2 ms)").arg(finished ? QStringLiteral("finished") : QStringLiteral("killed")).arg(delay);

        const ClientRun list = m_harness->run({QStringLiteral("list"), QStringLiteral("/")});
        Faults found = check(lines, before, after, atomic, finished, completion);
        if (list.status != 0) {
            found.corruptions.prepend(QLatin1String("the store does not open: ") + list.errText());
        }
        if (rerunRepairs && !finished) {
            found.corruptions += unrepaired(arguments, after);
        }
        if (finished && process->exitCode() != 0) {
            found.corruptions.append(QStringLiteral("a run that was not killed failed with status %1").arg(process->exitCode()));
        }
        for (QString &fault : found.corruptions) {
            faults.corruptions.append(fault + context);
        }
        for (QString &fault : found.lostReportedWrites) {
            faults.lostReportedWrites.append(fault + context);
        }
    }
    m_kills += killed;
    m_corruptions += faults.corruptions.size();
    m_lostReportedWrites += faults.lostReportedWrites.size();
    qInfo("%s: %d kills within %lld ms, %lld corruptions, %lld lost reported writes",
          QTest::currentDataTag(),
          killed,
          runTime,
          faults.corruptions.size(),
          faults.lostReportedWrites.size());
    QVERIFY2(faults.corruptions.isEmpty() && faults.lostReportedWrites.isEmpty(),
             qPrintable((faults.corruptions + faults.lostReportedWrites).join(QLatin1Char('\n')) + QStringLiteral("\nseed %1").arg(m_seed)));
    QCOMPARE(killed, kills);
}

void KilledWritersTest::cleanupTestCase()
{
    qInfo("Kills done: %d, corruptions: %d, lost reported writes: %d (seed %u)", m_kills, m_corruptions, m_lostReportedWrites, m_seed);
}

Faults KilledWritersTest::check(const QStringList &lines, const State &before, const State &after, bool atomic, bool finished, const QString &completion) const
{
    const State killed = state();
    Faults faults;
    faults.corruptions = killed.store.damage + tornEntities(killed, before, after, atomic) + mixedFiles(killed, before, after);
    faults.lostReportedWrites = lostReports(lines, killed, after);
    const bool completed = finished || (!completion.isEmpty() && std::any_of(lines.cbegin(), lines.cend(), [&completion](const QString &line) {
                                            return line.contains(completion);
                                        }));
    if (completed && (killed.store.entities != after.store.entities || killed.files != after.files)) {
        faults.lostReportedWrites.append(QLatin1String("the command reported its end, but not all of its changes are there"));
    }
    return faults;
}

QStringList KilledWritersTest::tornEntities(const State &killed, const State &before, const State &after, bool atomic) const
{
    const QMap<QString, QString> &now = killed.store.entities;
    if (atomic) {
        if (now != before.store.entities && now != after.store.entities) {
            return {QStringLiteral("the store holds part of the command's one transaction")};
        }
        return {};
    }
    QStringList torn;
    for (auto entity = now.cbegin(); entity != now.cend(); ++entity) {
        const QString old = before.store.entities.value(entity.key());
        const QString changed = after.store.entities.value(entity.key());
        if (*entity == old || *entity == changed) {
            continue;
        }
        torn.append(QStringLiteral("%1 is '%2', neither '%3' as before nor '%4' as after the command").arg(entity.key(), *entity, old, changed));
    }
    for (auto entity = before.store.entities.cbegin(); entity != before.store.entities.cend(); ++entity) {
        if (!now.contains(entity.key()) && after.store.entities.contains(entity.key())) {
            torn.append(entity.key() + QLatin1String(" is gone, though the command keeps it"));
        }
    }
    return torn;
}

QStringList KilledWritersTest::unrepaired(const QStringList &arguments, const State &after) const
{
    QStringList faults;
    const ClientRun again = m_harness->run(arguments);
    if (again.status != 0) {
        faults.append(QStringLiteral("run again after the kill, the command failed with status %1: %2").arg(again.status).arg(again.errText()));
    }
    const State repaired = state();
    for (auto tag = m_savedTags.cbegin(); tag != m_savedTags.cend(); ++tag) {
        const QString stored = repaired.store.entities.value(StoreContents::tagKey(*tag));
        if (after.store.entities.contains(StoreContents::tagKey(*tag)) && stored != QLatin1String("name ") + tag.key()) {
            faults.append(QStringLiteral("run again after the kill, the saved tag '%1' is not on its ID %2, which holds '%3'").arg(tag.key()).arg(*tag).arg(stored));
        }
    }
    if (repaired.store.entities != after.store.entities) {
        faults.append(QStringLiteral("run again after the kill, the command did not reach what a run to the end leaves"));
    }
    return faults;
}

QStringList KilledWritersTest::lostReports(const QStringList &lines, const State &killed, const State &after) const
{
    static const QRegularExpression addedFile(QStringLiteral("^\\*\\* Added file '(.+)' as item (\\d+)$"));
    static const QRegularExpression createdItem(QStringLiteral("^\\*\\* Created item '(.+)'$"));
    static const QRegularExpression addedTag(QStringLiteral("^corvaneclient \\(success\\): Added tag '.*' ID (\\d+)$"));
    static const QRegularExpression payload(QStringLiteral("payload (\\w+)"));
    QStringList lost;
    for (const QString &line : lines) {
        QString key;
        QString source;
        if (const QRegularExpressionMatch file = addedFile.match(line); file.hasMatch()) {
            key = StoreContents::itemKey(file.captured(2).toLongLong());
            source = StoreContents::payloadDigest(FileContents::read(QDir(m_harness->home()).filePath(file.captured(1))));
        } else if (const QRegularExpressionMatch item = createdItem.match(line); item.hasMatch()) {
            key = killed.store.itemKeysByRemoteId.value(item.captured(1));
            if (key.isEmpty()) {
                lost.append(line + QLatin1String(": no item has that remote ID"));
                continue;
            }
            if (!m_sourceDigests.contains(payload.match(killed.store.entities.value(key)).captured(1))) {
                lost.append(line + QLatin1String(": its payload is none of the imported file's"));
            }
        } else if (const QRegularExpressionMatch tag = addedTag.match(line); tag.hasMatch()) {
            key = StoreContents::tagKey(tag.captured(1).toLongLong());
        } else {
            continue;
        }
        const QString stored = killed.store.entities.value(key);
        if (stored != after.store.entities.value(key)) {
            lost.append(QStringLiteral("%1: %2 is '%3', not '%4'").arg(line, key, stored, after.store.entities.value(key)));
        } else if (!source.isEmpty() && payload.match(stored).captured(1) != source) {
            lost.append(QStringLiteral("%1: the payload of %2 is not the file's").arg(line, key));
        }
    }
    return lost;
}

QStringList KilledWritersTest::mixedFiles(const State &killed, const State &before, const State &after) const
{
    QStringList mixed;
    QStringList paths = killed.files.keys() + before.files.keys() + after.files.keys();
    paths.removeDuplicates();
    for (const QString &path : std::as_const(paths)) {
        const auto now = killed.files.constFind(path);
        const auto old = before.files.constFind(path);
        const auto changed = after.files.constFind(path);
        const auto same = [&killed, now](QMap<QString, QByteArray>::const_iterator version, const QMap<QString, QByteArray> &files) {
            return now == killed.files.cend() ? version == files.cend() : version != files.cend() && *version == *now;
        };
        // A write killed before its file took the final name leaves the file it was writing
        // (QSaveFile's "<name>.XXXXXX", a dump's "<name>.partial"); the final name is what
        // counts, and it is checked as any other file.
        static const QRegularExpression unfinishedWrite(QStringLiteral("^(.+)\\.([A-Za-z0-9]{6}|partial)$"));
        if (now != killed.files.cend() && old == before.files.cend() && changed == after.files.cend()) {
            const QString finalName = unfinishedWrite.match(path).captured(1);
            if (!finalName.isEmpty() && (before.files.contains(finalName) || after.files.contains(finalName))) {
                continue;
            }
        }
        if (!same(old, before.files) && !same(changed, after.files)) {
            mixed.append(QStringLiteral("%1 is neither its old nor its new version (%2 bytes)").arg(path).arg(now == killed.files.cend() ? -1 : now->size()));
        }
        // A new copy of a configuration file goes only once the file has taken its place.
        if (path.endsWith(newCopySuffix) && now == killed.files.cend() && old != before.files.cend()) {
            const QString configFile = path.chopped(newCopySuffix.size());
            if (killed.files.value(configFile) != after.files.value(configFile)) {
                mixed.append(configFile + QLatin1String(" lost its new version: the new copy is gone, the old file still there"));
            }
        }
    }
    return mixed;
}

QTEST_GUILESS_MAIN(KilledWritersTest)
#include "tst_killedwriters.moc"
