/*
 * Adds files and directory trees to a collection, one asynchronous step at a time. prepare() sorts
 * the arguments into pending directories and files. Once the target is resolved,
 * processNextDirectory() finds or creates a collection for each directory and lists it, which can
 * add more of both; when no directory is left, processNextFile() turns the files into items. A
 * directory leads to its collection in two steps, path to key and key to collection, so that
 * several paths can share the target. A failure below the target does not stop the run.
 */
#include "addcommand.h"

#include "addsource.h"
#include "clientdebug.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "payloadfile.h"
#include "reporter.h"

#include <collectionjobs.h>
#include <item.h>
#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

namespace {
// Set by a static initialiser before main; nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("add"), vli18nc("info:shell", "Add items to a collection"), &makeCommand<AddCommand>);

const QLatin1String baseOption("base");
const QLatin1String flatOption("flat");
const QLatin1String mimeOption("mime");

// The context each job carries to the slot that receives its result.
const char pathProperty[] = "path";
const char collectionProperty[] = "collection";
const char fileNameProperty[] = "fileName";

const QLatin1Char pathDelimiter('/');

// Paths here are absolute and clean: no trailing "/" except on the root.
QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(pathDelimiter);
    // "/a/b" gives "/a", while "/a" and "/" both give "/", so a walk upwards stays at the root
    // instead of reaching an empty path.
    return slash <= 0 ? QString(pathDelimiter) : path.left(slash);
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(pathDelimiter) + 1);
}

// A maildir resource keeps a folder's messages in sub-directories of these names, so a
// folder named like one of them cannot live below it.
bool clashesWithMaildir(const QString &name, const Corvane::Collection &parent)
{
    static const QStringList reservedNames{QStringLiteral("cur"), QStringLiteral("new"), QStringLiteral("tmp")};
    return reservedNames.contains(name) && parent.resource().startsWith(QLatin1String("corvane_maildir_resource"));
}

// Returns the last of `collections` named exactly `name`, or an invalid collection.
Corvane::Collection lastNamed(const Corvane::CollectionList &collections, const QString &name)
{
    // Searched from the back, so that of several children with the same name the last one listed
    // wins.
    for (auto collection = collections.crbegin(); collection != collections.crend(); ++collection) {
        if (collection->name() == name) {
            return *collection;
        }
    }
    return Corvane::Collection();
}

// A collection that a dry run only pretends to create has no ID to show.
QString idText(const Corvane::Collection &collection)
{
    return collection.isValid() ? QString::number(collection.id()) : i18nc("@info:shell ID of a collection a dry run would create", "new");
}
}

AddCommand::AddCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

AddCommand::~AddCommand() = default;

QString AddCommand::name() const
{
    return QStringLiteral("add");
}

void AddCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("b"), baseOption},
                                        i18nc("@info:shell", "Base directory for input files/directories, default is current"),
                                        i18nc("@info:shell", "directory")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("f"), flatOption}, i18nc("@info:shell", "Flat mode, do not duplicate subdirectory structure")));
    parser.addOption(QCommandLineOption({QStringLiteral("m"), mimeOption},
                                        i18nc("@info:shell", "MIME type of added items, default is to auto-detect"),
                                        i18nc("@info:shell", "mimetype")));
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("collection"),
                                 i18nc("@info:shell", "The collection to add to: an ID, path or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("files"),
                                 i18nc("@info:shell", "Files or directories to add to the collection"),
                                 i18nc("@info:shell", "files..."));
}

AbstractCommand::Error AddCommand::prepare(QCommandLineParser &parser)
{
    QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing collection argument"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "No file or directory arguments")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    m_flat = parser.isSet(flatOption);
    if (!makeResolveJob(arguments.takeFirst())) {
        return BadUsage;
    }

    const QString mimeName = parser.value(mimeOption);
    if (!mimeName.isEmpty()) {
        // An unknown name gives an invalid type. Without the option m_forcedMimeType stays invalid
        // too, which makes processNextFile() detect the type of each file.
        m_forcedMimeType = QMimeDatabase().mimeTypeForName(mimeName);
        if (!m_forcedMimeType.isValid()) {
            Q_EMIT error(i18nc("@info:shell", "Invalid MIME type argument '%1'", mimeName));
            return BadUsage;
        }
    }

    const QString base = parser.value(baseOption);
    if (base.isEmpty()) {
        m_baseDirectory = QDir::currentPath();
    } else if (!QFileInfo(base).isDir()) {
        Q_EMIT error(i18nc("@info:shell", "Base directory '%1' not found", base));
        return BadUsage;
    } else {
        // Made absolute because isUnderBase() compares it as text with absolute paths.
        m_baseDirectory = QDir(base).absolutePath();
    }

    const QDir baseDirectory(m_baseDirectory);
    for (QString argument : std::as_const(arguments)) {
        while (argument.endsWith(pathDelimiter)) {
            argument.chop(1);
        }
        // With base "/a/b" the argument "../x/" becomes "/a/x"; an absolute argument ignores the
        // base. The path must be clean because it serves as a map key and parentOf() cuts it at
        // the last "/".
        const QString path = QDir::cleanPath(baseDirectory.absoluteFilePath(argument));
        const AddSource source = AddSource::named(path);
        if (source.kind == AddSource::Missing) {
            Q_EMIT error(i18nc("@info:shell", "File '%1' does not exist", argument));
            return BadUsage;
        }
        if (source.kind == AddSource::Skipped) {
            // Something is there, but cannot be added: a failure of the run, not of the usage.
            m_skippedArguments.append(source.skipReason);
            continue;
        }
        // Whatever lies outside the base stands for the base itself, so its files land
        // directly in the target.
        const bool isDirectory = source.kind == AddSource::Directory;
        const QString directory = isDirectory ? path : parentOf(path);
        // With base "/a/b", the directory "/a/b/c" is its own key, while "/tmp/x" gets the key
        // "/a/b" and through it the target.
        m_keyByPath.insert(directory, isUnderBase(directory) ? directory : m_baseDirectory);
        if (isDirectory) {
            // Overwrites a false that an earlier file argument may have left, so that the
            // directory is listed; requireCollection() in turn leaves an existing true alone.
            m_pendingDirectories.insert(path, true);
        } else {
            requireCollection(directory);
            m_pendingFiles.add(path);
        }
    }
    return Ok;
}

void AddCommand::start()
{
    // Reported here rather than in prepare(), because CommandRunner::launch() sets its status to
    // what prepare() returns, and an Ok would wipe out these failures.
    for (const QString &reason : std::as_const(m_skippedArguments)) {
        Q_EMIT error(reason);
    }
    // Nothing left to add when every argument was skipped.
    if (m_pendingDirectories.isEmpty() && m_pendingFiles.isEmpty()) {
        Q_EMIT finished();
        return;
    }
    connect(resolveJob, &VJob::result, this, &AddCommand::onTargetFetched);
    resolveJob->start();
}

void AddCommand::onTargetFetched(VJob *job)
{
    // On failure jobSucceeded() also moves to the next queued argument; this command queues none,
    // so that finishes it.
    if (!jobSucceeded(job, i18nc("@info:shell", "Cannot fetch target collection, %1", job->errorString()))) {
        return;
    }
    m_target = resolveJob->collection();
    // Paths whose key is the base directory find the target through this entry. It must exist
    // before the first directory is handled, because the walk up in processNextDirectory() ends
    // there.
    m_collectionsByKey.insert(m_baseDirectory, m_target);
    m_keyByPath.insert(m_baseDirectory, m_baseDirectory);
    Reporter::progress(i18nc("@info:shell", "Root folder is %1 \"%2\"", m_target.id(), m_target.name()));
    processNextDirectory();
}

// One round of the directory phase, repeated from the event loop until nothing is pending. A
// directory without a collection needs several rounds: it stays pending while missing ancestors
// and then its own collection are found or made, and a later round lists it.
void AddCommand::processNextDirectory()
{
    if (m_pendingDirectories.isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "No more directories to process"));
        processNextFile();
        return;
    }
    // The smallest path comes first, and a path sorts before those below it, so a pending parent
    // is handled before its children.
    const QString directory = m_pendingDirectories.firstKey();
    const bool listContents = m_pendingDirectories.take(directory);
    if (m_flat) {
        // Flat mode hands out the target before the test below, so no collection is looked up or
        // created.
        m_collectionsByKey.insert(directory, m_target);
    }
    const bool exists = QFileInfo(directory).isDir();

    if (hasCollection(directory)) {
        // False for a directory that is pending only for its collection, such as the parent of a
        // named file; its other files are not added.
        if (listContents) {
            if (exists) {
                listDirectory(directory);
            } else {
                Reporter::warning(i18nc("@info:shell", "Directory ‘%1’ no longer exists", directory));
            }
        }
        queueNextDirectory();
        return;
    }

    if (!exists) {
        Reporter::warning(i18nc("@info:shell", "Directory ‘%1’ no longer exists", directory));
        queueNextDirectory();
        return;
    }
    const QString parent = parentOf(directory);
    if (m_abandonedDirectories.contains(directory) || m_abandonedDirectories.contains(parent)) {
        // Giving up passes down the tree: a directory below an abandoned one is abandoned too, yet
        // still listed so that its files are reported one by one.
        giveUp(directory, listContents);
        queueNextDirectory();
        return;
    }
    // Handled again once it has its collection.
    m_pendingDirectories.insert(directory, listContents);

    if (!hasCollection(parent)) {
        // The walk ends at the latest where the path leaves the base, since such a directory
        // stands for the target. The highest missing ancestor is now the smallest pending
        // directory, so it is handled next.
        for (QString current = parent; !hasCollection(current) && !m_abandonedDirectories.contains(current); current = parentOf(current)) {
            // With base "/b" and only "/b/x/y/z" named, this queues "/b/x/y" and "/b/x"; later
            // rounds then settle x, y and z in that order.
            Reporter::progress(i18nc("@info:shell", "Need to create collection for '%1'", relativeToBase(current)));
            requireCollection(current);
            m_keyByPath.insert(current, current);
        }
        queueNextDirectory();
        return;
    }

    const Corvane::Collection parentCollection = collectionOf(parent);
    Corvane::Collection wanted;
    wanted.setName(nameOf(directory));
    wanted.setParentCollection(parentCollection);
    wanted.setContentMimeTypes(parentCollection.contentMimeTypes());
    if (!parentCollection.isValid()) {
        // A dry run's pretended parent has no children to look through.
        makeCollection(directory, wanted, Corvane::CollectionList());
        return;
    }
    Reporter::progress(i18nc("@info:shell",
                             "Fetching collection \"%3\" in parent %1 \"%2\"",
                             parentCollection.id(),
                             parentCollection.name(),
                             wanted.name()));
    auto *fetchJob = new Corvane::CollectionFetchJob(parentCollection, Corvane::CollectionFetchJob::FirstLevel, this);
    // Without a filter, a child that a default listing leaves out is found and filled instead of
    // being created a second time.
    fetchJob->fetchScope().setListFilter(Corvane::CollectionFetchScope::NoFilter);
    fetchJob->setProperty(pathProperty, directory);
    fetchJob->setProperty(collectionProperty, QVariant::fromValue(wanted));
    connect(fetchJob, &VJob::result, this, &AddCommand::onCollectionFetched);
}

void AddCommand::onCollectionFetched(VJob *job)
{
    const QString directory = job->property(pathProperty).toString();
    if (job->error() != VJob::NoError) {
        abandon(directory, job);
        return;
    }
    const Corvane::Collection wanted = job->property(collectionProperty).value<Corvane::Collection>();
    const Corvane::CollectionList children = static_cast<Corvane::CollectionFetchJob *>(job)->collections();
    const Corvane::Collection existing = lastNamed(children, wanted.name());
    if (existing.isValid()) {
        place(directory, existing);
        return;
    }
    makeCollection(directory, wanted, children);
}

void AddCommand::makeCollection(const QString &directory, Corvane::Collection wanted, const Corvane::CollectionList &siblings)
{
    const Corvane::Collection parent = wanted.parentCollection();
    if (clashesWithMaildir(wanted.name(), parent)) {
        // In a maildir resource "cur" becomes "cur_". onCollectionFetched() searched for the old
        // name only, so the new one needs its own search among the siblings.
        wanted.setName(wanted.name() + QLatin1Char('_'));
        Reporter::warning(i18nc("@info:shell", "Changed maildir folder name to '%1'", wanted.name()));
        // Made by an earlier run: adding the same maildir again fills it instead of failing.
        const Corvane::Collection existing = lastNamed(siblings, wanted.name());
        if (existing.isValid()) {
            place(directory, existing);
            return;
        }
    }
    Reporter::progress(
        i18nc("@info:shell", "Creating collection \"%3\" under parent %1 \"%2\"", idText(parent), parent.name(), wanted.name()));

    if (dryRun) {
        // Everything below finds this one as its parent, as it would after a real run.
        wanted.setResource(parent.resource());
        // The pretended collection is not valid, so without this mark hasCollection() would stay
        // false and the pending directory would be planned again without end.
        m_plannedKeys.insert(directory);
        place(directory, wanted);
        return;
    }
    auto *createJob = new Corvane::CollectionCreateJob(wanted);
    createJob->setProperty(pathProperty, directory);
    connect(createJob, &VJob::result, this, &AddCommand::onCollectionCreated);
}

void AddCommand::onCollectionCreated(VJob *job)
{
    const QString directory = job->property(pathProperty).toString();
    if (job->error() != VJob::NoError) {
        abandon(directory, job);
        return;
    }
    // Takes the collection from the job, not the one requested, since items and child collections
    // need its ID.
    place(directory, static_cast<Corvane::CollectionCreateJob *>(job)->collection());
}

// One round of the file phase, entered when no directory is pending any more. A file that fails is
// reported and passed over; otherwise onItemCreated() continues, so the next file is not read
// before this one's item job has ended.
void AddCommand::processNextFile()
{
    if (m_pendingFiles.isEmpty()) {
        Reporter::progress(i18nc("@info:shell", "No more files to process"));
        // Without a code of its own, so that files that failed make the run fail.
        Q_EMIT finished();
        return;
    }
    const QString path = m_pendingFiles.takeFirst();

    QFile file(path);
    QString failure;
    if (!AddSource::open(file, &failure)) {
        Q_EMIT error(failure);
        queueNextFile();
        return;
    }
    const QMimeType mimeType = m_forcedMimeType.isValid() ? m_forcedMimeType : QMimeDatabase().mimeTypeForFileNameAndData(path, &file);
    if (!mimeType.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot determine MIME type of file ‘%1’", path));
        queueNextFile();
        return;
    }
    const QString directory = parentOf(path);
    // Fails for files below a directory that was given up, and this error is what carries that
    // failure into the exit status.
    if (!hasCollection(directory)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot determine parent collection for file ‘%1’", relativeToBase(path)));
        queueNextFile();
        return;
    }
    const Corvane::Collection collection = collectionOf(directory);
    Reporter::progress(i18nc("@info:shell",
                             "Creating item in collection %1 \"%2\" from '%3' size %4",
                             idText(collection),
                             collection.name(),
                             relativeToBase(path),
                             QLocale::system().formattedDataSize(file.size(), 2, QLocale::DataSizeIecFormat)));
    // A dry run stops here, after the file was opened, given a type and matched to a collection,
    // so it reports problems with those steps as a real run does.
    if (dryRun) {
        queueNextFile();
        return;
    }

    // Type detection may have moved the read position, and the payload must start at the first
    // byte.
    file.seek(0);
    const std::optional<QByteArray> payload = PayloadFile::read(file, &failure);
    if (!payload) {
        Q_EMIT error(failure);
        queueNextFile();
        return;
    }
    Corvane::Item item(mimeType.name());
    item.setPayloadFromData(*payload);
    auto *createJob = new Corvane::ItemCreateJob(item, collection);
    // Deleted by onItemCreated() before the next file is read: it holds this file's bytes.
    createJob->setAutoDelete(false);
    createJob->setProperty(fileNameProperty, path);
    connect(createJob, &VJob::result, this, &AddCommand::onItemCreated);
}

void AddCommand::onItemCreated(VJob *job)
{
    const QString path = job->property(fileNameProperty).toString();
    if (job->error() != VJob::NoError) {
        Q_EMIT error(i18nc("@info:shell", "Failed to add ‘%1’, %2", path, job->errorString()));
    } else {
        const Corvane::Item created = static_cast<Corvane::ItemCreateJob *>(job)->item();
        Reporter::progress(i18nc("@info:shell", "Added file '%2' as item %1", created.id(), relativeToBase(path)));
    }
    // The job is still sending its result signal here, so it is deleted in a later call from the
    // event loop. Queueing also keeps the rounds for many files from nesting.
    QMetaObject::invokeMethod(
        this,
        [this, job] {
            delete job;
            processNextFile();
        },
        Qt::QueuedConnection);
}

// Translates a directory into the key of its collection. With base "/a/b", a directory "/a/b/c"
// not yet recorded gets an empty key, under which no collection is stored, while an unrecorded
// "/a" gets "/a/b" and so the target.
QString AddCommand::keyOf(const QString &directory) const
{
    // A directory that was neither named nor listed and lies outside the base stands for the
    // target, like everything named outside the base.
    return m_keyByPath.value(directory, isUnderBase(directory) ? QString() : m_baseDirectory);
}

Corvane::Collection AddCommand::collectionOf(const QString &directory) const
{
    return m_collectionsByKey.value(keyOf(directory));
}

bool AddCommand::hasCollection(const QString &directory) const
{
    const QString key = keyOf(directory);
    return m_collectionsByKey.value(key).isValid() || m_plannedKeys.contains(key);
}

void AddCommand::requireCollection(const QString &directory)
{
    // A pending entry may already be true, and replacing it with false would lose the listing of a
    // named directory.
    if (!m_pendingDirectories.contains(directory)) {
        m_pendingDirectories.insert(directory, false);
    }
}

void AddCommand::listDirectory(const QString &directory)
{
    // Files go to the pending ones at once, what else the directory has once it is read to
    // its end, in path order (as are the lines that report it): a directory that cannot be
    // read whole adds nothing.
    const qsizetype filesBefore = m_pendingFiles.addedCount();
    QList<AddSource> others;
    QString failure;
    const bool listed = AddSource::list(
        directory,
        [this, &others](AddSource &&entry) {
            if (entry.kind == AddSource::File) {
                m_pendingFiles.add(entry.path);
            } else {
                others.append(std::move(entry));
            }
        },
        &failure);
    if (!listed) {
        // Takes back only what this call added; files found earlier stay pending.
        m_pendingFiles.truncate(filesBefore);
        Q_EMIT error(failure);
        return;
    }
    std::sort(others.begin(), others.end(), [](const AddSource &a, const AddSource &b) {
        return a.path < b.path;
    });
    for (const AddSource &entry : std::as_const(others)) {
        switch (entry.kind) {
        case AddSource::Directory:
            m_pendingDirectories.insert(entry.path, true);
            // A listed subdirectory is its own key even outside the base. With base "/b" and the
            // argument "/tmp/x", the files of x go to the target, but outside flat mode
            // "/tmp/x/sub" gets a collection "sub" below it.
            m_keyByPath.insert(entry.path, entry.path);
            break;
        case AddSource::File:
            break;
        case AddSource::Skipped:
        case AddSource::Missing:
            Q_EMIT error(entry.skipReason);
            break;
        }
    }
}

// Records the collection but leaves the directory pending, so that a later round finds
// hasCollection() true and lists the contents if that was asked for.
void AddCommand::place(const QString &directory, const Corvane::Collection &collection)
{
    m_keyByPath.insert(directory, directory);
    m_collectionsByKey.insert(directory, collection);
    queueNextDirectory();
}

void AddCommand::abandon(const QString &directory, const VJob *job)
{
    qCWarning(CORVANECLIENT_LOG).noquote()
        << QStringLiteral("Cannot make a collection for '%1': error %2, %3").arg(directory).arg(job->error()).arg(job->errorString());
    // processNextDirectory() put the directory back among the pending ones before the job began,
    // so take() both removes it and tells whether its contents are wanted. Left there, it would be
    // handled once more.
    giveUp(directory, m_pendingDirectories.take(directory));
    queueNextDirectory();
}

void AddCommand::giveUp(const QString &directory, bool listContents)
{
    // Marked before the listing adds subdirectories, which find their parent marked in later
    // rounds and are given up in turn.
    m_abandonedDirectories.insert(directory);
    if (listContents) {
        listDirectory(directory);
    }
}

void AddCommand::queueNextDirectory()
{
    // Queued rather than called: place() can run inside processNextDirectory(), and direct calls
    // would then nest deeper with each directory of a large tree.
    QMetaObject::invokeMethod(this, &AddCommand::processNextDirectory, Qt::QueuedConnection);
}

void AddCommand::queueNextFile()
{
    // Entered from the event loop, so that a dry run over many files does not grow the stack.
    QMetaObject::invokeMethod(this, &AddCommand::processNextFile, Qt::QueuedConnection);
}

QString AddCommand::relativeToBase(const QString &path) const
{
    // Serves messages only. With base "/a/b", "/a/b/c/f" shows as "c/f" and "/a/x" as "../x".
    return QDir(m_baseDirectory).relativeFilePath(path);
}

bool AddCommand::isUnderBase(const QString &path) const
{
    // A plain text test: a sibling whose name begins with the base's name counts as under it.
    return path.startsWith(m_baseDirectory);
}
