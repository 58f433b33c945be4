/*
 * Carries collection IDs over a rebuild of the store in three separate runs. A backup writes the
 * list of IDs and paths, a check compares that list with the present tree and has corrected copies
 * of the configuration files written, and a restore moves those copies into place. The runs share
 * no memory: they meet only through the two list files, the new copies and their modification
 * times, so the order backup, check, restore matters. Backup and check wait for a collection fetch
 * and go on in onCollectionsListed(), while restore works from files alone. Some helpers have
 * already emitted finished() when they return false or an empty list and others leave that to the
 * caller, so look before adding an exit.
 */
#include "folderscommand.h"

#include "clientdebug.h"
#include "commandregistry.h"
#include "folderconfigrewriter.h"
#include "modeoptions.h"
#include "reporter.h"
#include "savedlistdamage.h"
#include "savedlists.h"

#include <servermanager.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vsavefile.h>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// Initialising this constant is what puts the command in the registry. Nothing reads the value,
// hence the attribute.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("folders"), vli18nc("info:shell", "Save, check or restore Corvane folder IDs"), &makeCommand<FoldersCommand>);

// Two names, so that a check cannot overwrite the backup it compares with: backup writes only the
// first, check reads the first and writes the second, and restore compares the times of both.
const QString savedListName = QStringLiteral("savedfolders.dat");
const QString currentListName = QStringLiteral("currentfolders.dat");

// How long restore waits for the server to stop before it gives up, changing nothing. The
// environment may shorten it, so that tests need not wait a minute.
constexpr int defaultServerStopSeconds = 60;
const char serverStopVariable[] = "CORVANECLIENT_SERVER_STOP_TIMEOUT";

// An unset, non-numeric or negative setting gives the default: "5" yields 5, while "abc" and "-3"
// yield 60. Zero is a valid setting and means no waiting at all.
int serverStopSeconds()
{
    // The flag is needed because a failed conversion also returns 0, which would otherwise pass
    // for a setting of zero seconds.
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue(serverStopVariable, &ok);
    return ok && seconds >= 0 ? seconds : defaultServerStopSeconds;
}

// Pauses for `milliseconds` while events go on being handled.
void waitFor(int milliseconds)
{
    // A nested loop rather than a sleep. Slots may run before exec() returns, so a caller must not
    // assume that state which event handlers can change is the same afterwards.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Replaces `target` with the contents of `source` in one step: the new contents go to a
// temporary file beside the target, which is renamed over it only once complete, so that a
// failure at any point leaves the old file whole. Returns the system's reason when it fails,
// or an empty string.
QString replaceWithCopy(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        return input.errorString();
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) {
        return output.errorString();
    }
    // Copying in pieces of 64 KiB bounds the memory used whatever the file size: a file of 150 KiB
    // takes three rounds, of 64, 64 and 22.
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(64 * 1024);
        // An empty chunk alone is no failure, since writing it below is harmless; only together
        // with an error state does it mean that reading broke off. Without this test a half-read
        // source could be committed as a whole one.
        if (chunk.isEmpty() && input.error() != QFile::NoError) {
            output.cancelWriting();
            return input.errorString();
        }
        // A short write counts as a failure too, as on a full disk, since the missing bytes would
        // leave a truncated configuration file.
        if (output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return output.errorString();
        }
    }
    // Up to this call the target has not been touched. Each earlier return leaves the save file
    // uncommitted, and its destructor then discards the temporary file.
    return VSaveFile::commit(output) ? QString() : output.errorString();
}
}

FoldersCommand::FoldersCommand(QObject *parent)
    : CollectionListCommand(parent)
{
}

// Defined here and not in the header because destroying the unique_ptr needs the complete
// FolderConfigRewriter, which the header only declares.
FoldersCommand::~FoldersCommand() = default;

QString FoldersCommand::name() const
{
    return QStringLiteral("folders");
}

void FoldersCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("b"), QStringLiteral("backup")}, i18nc("@info:shell", "Save current folder ID assignments")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("c"), QStringLiteral("check")}, i18nc("@info:shell", "Check current against saved folder ID assignments")));
    parser.addOption(QCommandLineOption({QStringLiteral("r"), QStringLiteral("restore")},
                                        i18nc("@info:shell", "Restore configuration files with changed folder ID assignments")));
    addDryRunOption(parser);
}

// Accepts exactly one mode option. There is no default to fall back on, so giving none is bad
// usage, just as giving two is: "--backup --check" counts 2 and is refused.
AbstractCommand::Error FoldersCommand::prepare(QCommandLineParser &parser)
{
    if (!readCommonOptions(parser)) {
        return BadUsage;
    }
    const std::pair<const char *, Mode> modeOptions[] = {{"backup", Backup}, {"check", Check}, {"restore", Restore}};
    const int modesGiven = chooseMode(parser, modeOptions, &m_mode);
    if (modesGiven == 0) {
        reportUsageError(i18nc("@info:shell", "One of the 'backup', 'check' or 'restore' options must be specified"));
        return BadUsage;
    }
    if (modesGiven > 1) {
        reportUsageError(i18nc("@info:shell", "Only one of the 'backup', 'check' or 'restore' options may be specified"));
        return BadUsage;
    }
    return Ok;
}

// Restore runs to its end inside this call. Backup and check only start the fetch here and finish
// later, once the collections are listed.
void FoldersCommand::start()
{
    // Must exist before restore() or checkConfigFiles() runs, as both reach through this pointer
    // for the configuration files.
    m_rewriter = std::make_unique<FolderConfigRewriter>();
    if (m_mode == Restore) {
        // A dry run needs no permission because it neither stops the server nor replaces a file.
        if (!dryRun && !dangerousAllowed()) {
            Q_EMIT finished(Failed);
            return;
        }
        restore();
        return;
    }
    // Reading the backup before the fetch ends a check early when there is nothing to compare
    // with. The command has been finished by then, so this only returns.
    if (m_mode == Check && !readSavedFolders()) {
        return;
    }
    fetchCollections(Corvane::CollectionFetchJob::Recursive);
}

bool FoldersCommand::readSavedFolders()
{
    const QString fileName = saveFilePath(savedListName, false);
    if (fileName.isEmpty()) {
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot read saved list from '%1'", fileName));
        Q_EMIT error(i18nc("@info:shell", "Run '%1 %2 --backup' first", QCoreApplication::applicationName(), name()));
        Q_EMIT finished(Failed);
        return false;
    }
    qCDebug(CORVANECLIENT_LOG) << "check from" << fileName;
    Reporter::progress(i18nc("@info:shell", "Reading saved folder paths from '%1'", fileName));
    // A list of which a line cannot be read would have the check rewrite the configuration
    // by what the list does not say.
    SavedLists::Contents<SavedLists::Folders> saved = SavedLists::readFolders(&file);
    if (!saved.isWhole()) {
        failWith(SavedListDamage::messages(fileName, saved) << i18nc("@info:shell", "Cannot read saved list from '%1'", fileName));
        return false;
    }
    // The member is set only after the whole list has been accepted, so compareIds() does not work
    // from part of one.
    m_savedPaths = std::move(saved.entries);
    Reporter::info(i18nc("@info:shell", "Read %1 saved collection paths", m_savedPaths.size()));
    return true;
}

// Backup ends with its list written. A check writes a list of the present state as well, under the
// other name, and then goes on to the comparison.
void FoldersCommand::onCollectionsListed()
{
    Reporter::info(i18nc("@info:shell", "Found %1 current Corvane collections", collections().size()));
    if (m_mode == Backup) {
        if (writeFolderList(savedListName, vli18nc("@info:shell", "Cannot save backup list to '%1'"))) {
            Q_EMIT finished(Ok);
        }
        return;
    }
    // The current list has to be written before the configuration copies: restoreFilesReady()
    // takes its time as the earliest one that a valid copy may have.
    if (writeFolderList(currentListName, vli18nc("@info:shell", "Cannot write current list to '%1'"))) {
        compareIds();
    }
}

bool FoldersCommand::writeFolderList(const QString &fileName, const VLocalizedString &openError)
{
    const QString path = saveFilePath(fileName, true);
    if (path.isEmpty()) {
        return false;
    }
    qCDebug(CORVANECLIENT_LOG) << (m_mode == Backup ? "backup to" : "current to") << path;
    // Writing through a save file keeps an earlier list intact until the new one is complete, so a
    // failed backup does not cost the user the previous one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        Q_EMIT error(openError.subs(path).toString());
        Q_EMIT finished(Failed);
        return false;
    }
    Reporter::progress(i18nc("@info:shell", "Saving folder paths to '%1'", path));
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream << SavedLists::formatLine << '\n';
    // Each path is made as it is written: together, the paths of a deep tree are far larger
    // than the tree.
    const QList<Corvane::Collection::Id> ids = collectionIds();
    for (const Corvane::Collection::Id id : ids) {
        stream << SavedLists::folderLine(id, collectionPath(id)) << '\n';
    }
    // The stream buffers its text. Without the flush the last lines might not have reached the
    // file at the commit, and the status tested next would not yet show their write errors.
    stream.flush();
    // A list that did not reach the disk whole must not pass for one.
    if (stream.status() != QTextStream::Ok || !VSaveFile::commit(file)) {
        Q_EMIT error(openError.subs(path).toString());
        Q_EMIT finished(Failed);
        return false;
    }
    Reporter::info(i18nc("@info:shell", "Saved %1 collection folder paths", ids.size()));
    return true;
}

// Records in m_changedIds each saved folder that no longer has its ID at the same path. If ID 12
// was saved for "Mail/Work", and that path now belongs to ID 40, the entry is 12 to 40; if no
// current collection has the path, it is 12 to 0.
void FoldersCommand::compareIds()
{
    // The saved entries by path, and the current collections by ID and by path (the one with
    // the lowest ID where paths repeat): every lookup is one, whatever the number of folders.
    QList<std::pair<QString, quint64>> saved;
    saved.reserve(m_savedPaths.size());
    for (auto entry = m_savedPaths.cbegin(); entry != m_savedPaths.cend(); ++entry) {
        saved.append({entry.value(), entry.key()});
    }
    // The map is ordered by ID; sorting the pairs makes the report run by path, and by ID where
    // paths are equal.
    std::sort(saved.begin(), saved.end());
    QHash<Corvane::Collection::Id, QString> pathById;
    QHash<QString, Corvane::Collection::Id> idByPath;
    for (const Corvane::Collection::Id id : collectionIds()) {
        const QString path = collectionPath(id);
        pathById.insert(id, path);
        // The first ID seen for a path is kept, so this yields the lowest one only as long as
        // collectionIds() runs in ascending order.
        if (!idByPath.contains(path)) {
            idByPath.insert(path, id);
        }
    }

    int changes = 0;
    for (const auto &[path, oldId] : std::as_const(saved)) {
        // The lookup goes by ID first, so folders sharing a path are not taken for moved: if 5 and
        // 9 both had "Mail/Inbox" and still do, both are skipped, although idByPath knows only 5.
        // Saved IDs are unsigned, and one beyond the range of the collection ID type would turn
        // into another number here, so the range test below must hold before the match counts.
        const auto current = pathById.constFind(Corvane::Collection::Id(oldId));
        if (oldId <= quint64(std::numeric_limits<Corvane::Collection::Id>::max()) && current != pathById.cend() && *current == path) {
            continue;
        }
        ++changes;
        const auto moved = idByPath.constFind(path);
        const quint64 newId = moved == idByPath.cend() ? 0 : quint64(*moved);
        m_changedIds.insert(oldId, newId);
        if (newId != 0) {
            Reporter::notice(i18nc("@info:shell", "Folder \"%1\" changed ID from %2 to %3", path, oldId, newId));
        } else {
            Reporter::warning(i18nc("@info:shell", "Folder \"%1\" was ID %2 but is no longer present", path, oldId));
        }
    }

    // With no change the check ends here, before any configuration copy is written.
    if (changes == 0) {
        Reporter::success(i18nc("@info:shell", "No folder IDs have changed"));
        Q_EMIT finished(Ok);
        return;
    }
    Reporter::notice(i18nc("@info:shell", "%1 folder IDs have changed", changes));
    checkConfigFiles();
}

// Both check and restore must pass through here before they touch a configuration file. The names
// returned are relative, and the lookup makes the configuration directory the current one, which
// every later use of these names relies on.
QStringList FoldersCommand::findConfigFiles()
{
    QString errorText;
    const QStringList files = m_rewriter->findConfigFiles(&errorText);
    if (files.isEmpty()) {
        Q_EMIT error(errorText);
        Q_EMIT finished(Failed);
    }
    return files;
}

void FoldersCommand::checkConfigFiles()
{
    const QStringList files = findConfigFiles();
    if (files.isEmpty()) {
        return;
    }
    // The copies written next must be newer than the current list, also where the file
    // system keeps modification times in whole seconds.
    waitFor(1000);
    QString errorText;
    const std::optional<FolderConfigRewriter::Totals> totals = m_rewriter->writeNewCopies(files, m_changedIds, m_savedPaths, &errorText);
    if (!totals) {
        Q_EMIT error(errorText);
        Q_EMIT finished(Failed);
        return;
    }
    if (totals->groupRenames + totals->changedValues > 0) {
        Reporter::notice(i18nc("@info:shell",
                               "Configuration changes are required (%1 group renames and %2 settings changes)",
                               totals->groupRenames,
                               totals->changedValues));
        Reporter::instruction(i18nc("@info:shell",
                                    "Quit all running PIM applications and stop the Corvane server, then<nl/>execute the command:<nl/><bcode>  %1 %2 "
                                    "--restore</bcode><nl/>to implement the changes.",
                                    QCoreApplication::applicationName(),
                                    name()));
    } else {
        Reporter::success(i18nc("@info:shell", "No configuration changes are required"));
    }
    // Needing a restore is a finding and not a failure, so both outcomes above end with Ok.
    Q_EMIT finished(Ok);
}

// The order of steps protects the user: files and times are checked first, so an unprepared
// restore leaves the server running, and files are replaced only once the server has stopped. A
// dry run makes the same checks, skips the stop and only reports the replacements.
void FoldersCommand::restore()
{
    const QStringList configFiles = findConfigFiles();
    if (configFiles.isEmpty()) {
        return;
    }
    if (!restoreFilesReady(configFiles)) {
        Q_EMIT error(i18nc("@info:shell", "Run '%1 %2 --check' first", QCoreApplication::applicationName(), name()));
        Q_EMIT finished(Failed);
        return;
    }
    if (!dryRun && !stopServer()) {
        Q_EMIT finished(Failed);
        return;
    }
    // A file that kept its old IDs no longer matches the store: that is no finished restore.
    const int notReplaced = replaceConfigFiles(configFiles);
    if (notReplaced > 0) {
        Q_EMIT error(i18nc("@info:shell", "Restore incomplete: %1 of %2 configuration files were not replaced", notReplaced, configFiles.size()));
        Q_EMIT finished(Failed);
        return;
    }
    Reporter::success(i18nc("@info:shell", "Restore finished"));
    Q_EMIT finished(Ok);
}

// Uses modification times as proof that the runs came in the right order: backup no later than
// current list, current list no later than each copy. Times of 10:00, 10:05 and 10:06 pass; a
// fresh backup at 10:10 makes the current list stale, and a new check is needed. Equal times pass.
bool FoldersCommand::restoreFilesReady(const QStringList &configFiles)
{
    const QString savedList = saveFilePath(savedListName, false);
    const QString currentList = saveFilePath(currentListName, false);
    if (savedList.isEmpty() || currentList.isEmpty()) {
        return false;
    }
    const QFileInfo saved(savedList);
    if (!saved.exists()) {
        Q_EMIT error(i18nc("@info:shell", "Saved folder list '%1' does not exist", saved.absoluteFilePath()));
        return false;
    }
    const QFileInfo current(currentList);
    if (!current.exists()) {
        Q_EMIT error(i18nc("@info:shell", "Current folder list '%1' does not exist", current.absoluteFilePath()));
        return false;
    }
    if (current.lastModified() < saved.lastModified()) {
        Q_EMIT error(i18nc("@info:shell",
                           "Current folder list '%1' is older than saved folder list '%2'",
                           current.absoluteFilePath(),
                           saved.absoluteFilePath()));
        return false;
    }
    // The loop goes on after a bad copy, so that one run names all the copies that are missing or
    // stale.
    bool ready = true;
    for (const QString &file : configFiles) {
        const QFileInfo newCopy(FolderConfigRewriter::newCopyName(file));
        if (!newCopy.exists() || newCopy.lastModified() < current.lastModified()) {
            Q_EMIT error(i18nc("@info:shell",
                               "New configuration file '%1' does not exist, or is older than folder list '%2'",
                               newCopy.absoluteFilePath(),
                               current.absoluteFilePath()));
            ready = false;
        }
    }
    return ready;
}

// Asks the server to stop and then polls its state once a second. With a bound of 2 there are
// three looks at the state and two pauses before it gives up; a server that is not running passes
// straight through.
bool FoldersCommand::stopServer()
{
    Reporter::progress(i18nc("@info:shell", "Checking whether the Corvane server is running..."));
    if (Corvane::ServerManager::state() != Corvane::ServerManager::NotRunning) {
        Reporter::notice(i18nc("@info:shell", "Shutting down Corvane server"));
        Corvane::ServerManager::stop();
        // The files must not change under a server that still runs: past the bound the
        // restore gives up with every file as it was.
        const int seconds = serverStopSeconds();
        int waited = 0;
        while (Corvane::ServerManager::state() != Corvane::ServerManager::NotRunning) {
            if (waited == seconds) {
                Q_EMIT error(i18nc("@info:shell", "The Corvane server did not stop within %1 seconds; no configuration file was changed", seconds));
                return false;
            }
            waitFor(1000);
            ++waited;
        }
    }
    Reporter::info(i18nc("@info:shell", "Corvane server is stopped"));
    return true;
}

int FoldersCommand::replaceConfigFiles(const QStringList &configFiles)
{
    int notReplaced = 0;
    Reporter::progress(i18nc("@info:shell", "Updating %1 configuration files in '%2'", configFiles.size(), QDir::currentPath()));
    for (const QString &file : configFiles) {
        const QString newCopy = FolderConfigRewriter::newCopyName(file);
        if (!QFileInfo::exists(newCopy)) {
            continue;
        }
        // The old file goes only as the new one takes its place, never before.
        if (QFileInfo::exists(file)) {
            Reporter::progress(i18nc("@info:shell", "Removing old '%1'", file));
        }
        Reporter::progress(i18nc("@info:shell", "Copying new '%2' to '%1'", file, newCopy));
        // The progress lines above are the whole effect of a dry run; nothing below may be reached
        // by one.
        if (dryRun) {
            continue;
        }
        const QString failure = replaceWithCopy(newCopy, file);
        if (!failure.isEmpty()) {
            Q_EMIT error(i18nc("@info:shell %3 is the system's reason", "Cannot copy new '%2' to '%1': %3", file, newCopy, failure));
            ++notReplaced;
            // One failure does not stop the others from being replaced, and the copy that could
            // not be put in place is kept.
            continue;
        }
        // By now the configuration file has its new contents, so a copy that cannot be deleted is
        // only a leftover: it earns a warning and is not counted.
        if (!QFile::remove(newCopy)) {
            Reporter::warning(i18nc("@info:shell", "Cannot remove copied file '%1'", newCopy));
        }
    }
    return notReplaced;
}
