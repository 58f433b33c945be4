/*
 * Lists, adds, deletes, saves and restores tags, one of these in a run. prepare() settles the
 * mode, start() checks that a dangerous one is allowed and reads the saved list for a restore, and
 * onTagsFetched() branches by mode once the store's tags are there. Listing and backup finish in
 * one go; the others work through the argument queue, where a step that is done calls
 * nextQueued(). A restore queues the saved IDs and shares addNextTag() with an add. m_fetchedTags
 * shows the store as it was before the queue began and is not updated along the way.
 */
#include "tagscommand.h"

#include "clientdebug.h"
#include "commandregistry.h"
#include "console.h"
#include "modeoptions.h"
#include "reporter.h"
#include "savedlistdamage.h"
#include "savedlists.h"

#include <tagjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <vsavefile.h>
#include <QStringConverter>
#include <QTextStream>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("tags"), vli18nc("info:shell", "List or modify tags"), &makeCommand<TagsCommand>);

const QLatin1String briefOption("brief");
const QLatin1String urlsOption("urls");
const QLatin1String listOption("list");
const QLatin1String addOption("add");
const QLatin1String deleteOption("delete");
const QLatin1String backupOption("backup");
const QLatin1String restoreOption("restore");
const QLatin1String idOption("id");
const QLatin1String retainOption("retain");

const QString savedTagsFile = QStringLiteral("savedtags.dat");

const QLatin1String separator("  ");

// Table and file cells are padded, never cut.
QString cell(const QString &text, int width)
{
    // A URL of 30 characters in a column of 25 stays whole and pushes the rest of its row to the
    // right; the separator still keeps the cells apart. A width of 0 adds the separator alone, as
    // for the last column.
    return text.leftJustified(width) + separator;
}

QString urlText(const Corvane::Tag &tag)
{
    return tag.url().toDisplayString();
}

// Returns the fetched tag that `matches` accepts, or an invalid tag.
template<typename Predicate>
Corvane::Tag findTag(const Corvane::TagList &tags, Predicate matches)
{
    // The first match in the fetched order wins. That matters where a predicate can accept several
    // tags, as the test for a name or an ID in addNextTag() can.
    for (const Corvane::Tag &tag : tags) {
        if (matches(tag)) {
            return tag;
        }
    }
    return Corvane::Tag();
}

// Returns `text` as an unsigned decimal number, or nothing when it is not one.
std::optional<quint32> unsignedNumber(const QString &text)
{
    // toUInt() fails on letters, on negative numbers and on anything above 4294967295, so `2024`
    // is a number here while `2024a` and `-1` are not.
    bool ok = false;
    const quint32 number = text.toUInt(&ok);
    return ok ? std::optional<quint32>(number) : std::nullopt;
}
}

TagsCommand::TagsCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

TagsCommand::~TagsCommand() = default;

QString TagsCommand::name() const
{
    return QStringLiteral("tags");
}

void TagsCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("b"), briefOption}, i18nc("@info:shell", "Brief output, tag names or IDs only")));
    parser.addOption(QCommandLineOption({QStringLiteral("u"), urlsOption}, i18nc("@info:shell", "Brief output, tag URLs only")));
    parser.addOption(QCommandLineOption({QStringLiteral("l"), listOption}, i18nc("@info:shell", "List all known tags (the default operation)")));
    parser.addOption(QCommandLineOption({QStringLiteral("a"), addOption}, i18nc("@info:shell", "Add named tags")));
    parser.addOption(QCommandLineOption({QStringLiteral("d"), deleteOption}, i18nc("@info:shell", "Delete tags")));
    parser.addOption(QCommandLineOption({QStringLiteral("s"), backupOption}, i18nc("@info:shell", "Save the current tags")));
    parser.addOption(QCommandLineOption({QStringLiteral("r"), restoreOption}, i18nc("@info:shell", "Restore the saved tags (into a new database)")));
    parser.addOption(QCommandLineOption({QStringLiteral("I"), idOption},
                                        i18nc("@info:shell", "ID for a tag to be added (default automatic)"),
                                        i18nc("@info:shell", "id")));
    parser.addOption(QCommandLineOption({QStringLiteral("K"), retainOption},
                                        i18nc("@info:shell", "Retain intermediate tags added when the 'id' option is used")));
    parser.addPositionalArgument(QStringLiteral("TAG"),
                                 i18nc("@info:shell", "The name of a tag to add, or the name, ID or URL of a tag to delete"),
                                 i18nc("@info:shell", "[TAG...]"));
}

AbstractCommand::Error TagsCommand::prepare(QCommandLineParser &parser)
{
    m_brief = parser.isSet(briefOption);
    m_urls = parser.isSet(urlsOption);

    if (parser.isSet(idOption)) {
        const std::optional<quint32> id = unsignedNumber(parser.value(idOption));
        // 0 is refused because m_requestedId uses it for "no ID requested": let through, it would
        // quietly act as an automatic ID.
        if (!id || *id == 0) {
            reportUsageError(i18nc("@info:shell", "Invalid value for the 'id' option"));
            return BadUsage;
        }
        m_requestedId = *id;
    }

    // listTags() and reportTag() both test m_brief first, so with both options set the URLs would
    // silently never appear.
    if (m_brief && m_urls) {
        reportUsageError(i18nc("@info:shell", "The 'brief' and 'urls' options cannot both be specified"));
        return BadUsage;
    }

    const std::pair<QLatin1String, Mode> modes[] = {
        {listOption, ListMode},
        {addOption, AddMode},
        {deleteOption, DeleteMode},
        {backupOption, BackupMode},
        {restoreOption, RestoreMode},
    };
    // This must come before the checks below, which depend on m_mode. Giving no mode option is no
    // error, only giving more than one.
    const int modesGiven = chooseMode(parser, modes, &m_mode);
    if (modesGiven > 1) {
        reportUsageError(i18nc("@info:shell", "Only one of the 'list', 'add', 'delete', or 'backup'/'restore' options may be specified"));
        return BadUsage;
    }

    const QStringList arguments = parser.positionalArguments();
    if (m_mode == AddMode) {
        if (arguments.isEmpty()) {
            reportUsageError(i18nc("@info:shell", "No tags specified to add"));
            return BadUsage;
        }
        // m_requestedId holds for the whole queue, so with two names the second would ask for the
        // ID that the first has just taken.
        if (arguments.size() > 1 && m_requestedId != 0) {
            reportUsageError(i18nc("@info:shell", "Multiple tags cannot be specified to add with 'id'"));
            return BadUsage;
        }
    } else if (m_mode == DeleteMode && arguments.isEmpty()) {
        reportUsageError(i18nc("@info:shell", "No tags specified to delete"));
        return BadUsage;
    }

    m_retain = parser.isSet(retainOption);
    // An add without an ID accepts the option too, but it has no effect there: addNextTag() looks
    // at m_retain only when it creates a tag with a given ID.
    if (m_retain && m_mode != AddMode && m_mode != RestoreMode) {
        reportUsageError(i18nc("@info:shell", "The 'retain' option can only be used with 'add' or 'restore'"));
        return BadUsage;
    }
    if (m_requestedId != 0 && m_mode != AddMode) {
        reportUsageError(i18nc("@info:shell", "The 'id' option can only be used with 'add'"));
        return BadUsage;
    }

    queueArguments(arguments);
    return Ok;
}

void TagsCommand::start()
{
    // An add is dangerous only with a chosen ID, because that moves the store's tag sequence. The
    // question comes before a file is read or a job is made, so a refusal leaves nothing half
    // done.
    const bool dangerous = m_mode == DeleteMode || m_mode == RestoreMode || (m_mode == AddMode && m_requestedId != 0);
    if (dangerous && !dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }

    // The saved list is read before the store is asked for anything, so that a damaged list ends
    // the run early.
    if (m_mode == RestoreMode) {
        const QString path = saveFilePath(savedTagsFile, false);
        if (path.isEmpty()) {
            return;
        }
        if (!readSavedTags(path)) {
            return;
        }
        // A list can be whole and still hold no tag, such as one with nothing but its format line.
        // That is no failure, unlike a file without any line, which readSavedTags() rejects.
        if (m_savedTags.isEmpty()) {
            Reporter::notice(i18nc("@info:shell", "No saved tags to restore"));
            Q_EMIT finished(Ok);
            return;
        }
    }

    auto *job = new Corvane::TagFetchJob(this);
    connect(job, &VJob::result, this, &TagsCommand::onTagsFetched);
}

// Reads the saved tags file, or reports why it cannot and finishes the command. A list of
// which a line cannot be read restores nothing: whatever that line held would be missing, or
// another tag would end up under its ID.
bool TagsCommand::readSavedTags(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot read saved tags from '%1'", path));
        Q_EMIT error(i18nc("@info:shell", "Run '%1 %2 --backup' first", QCoreApplication::applicationName(), name()));
        Q_EMIT finished(Failed);
        return false;
    }
    qCDebug(CORVANECLIENT_LOG) << "read from" << path;
    Reporter::progress(i18nc("@info:shell", "Reading saved tags from '%1'", path));

    SavedLists::Contents<SavedLists::Tags> saved = SavedLists::readTags(&file);
    // isWhole() is false for an empty file as well as for unreadable lines. The detailed messages
    // come first and the general one is appended after them.
    if (!saved.isWhole()) {
        failWith(SavedListDamage::messages(path, saved) << i18nc("@info:shell", "Cannot read saved tags from '%1'", path));
        return false;
    }
    // The entries are taken over only after the check, so m_savedTags never holds part of a
    // damaged list.
    m_savedTags = std::move(saved.entries);
    Reporter::info(i18nc("@info:shell", "Read %1 saved tags", m_savedTags.size()));
    return true;
}

void TagsCommand::onTagsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    m_fetchedTags = static_cast<Corvane::TagFetchJob *>(job)->tags();
    // For a backup, stopping here also keeps an earlier saved list from being replaced by one
    // without entries. The other modes go on without tags: a restore into a new database normally
    // starts with none.
    if ((m_mode == ListMode || m_mode == BackupMode) && m_fetchedTags.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "No tags found"));
        Q_EMIT finished(Ok);
        return;
    }

    switch (m_mode) {
    case ListMode:
        listTags();
        break;
    case AddMode:
        beginQueue("addNextTag");
        break;
    case DeleteMode:
        beginQueue("deleteNextTag");
        break;
    case BackupMode:
        backupTags();
        break;
    case RestoreMode:
        restoreTags();
        break;
    }
}

void TagsCommand::listTags()
{
    QTextStream &out = Console::out();
    if (!m_brief && !m_urls) {
        out << cell(i18nc("@info:shell column header", "ID"), 8) << cell(i18nc("@info:shell column header", "URL"), 25)
            << cell(i18nc("@info:shell column header", "Name"), 0) << '\n';
    }
    for (const Corvane::Tag &tag : std::as_const(m_fetchedTags)) {
        if (m_brief) {
            out << cell(tag.name(), 0);
        } else if (m_urls) {
            out << cell(urlText(tag), 25);
        } else {
            out << cell(QString::number(tag.id()), 8) << cell(urlText(tag), 25) << cell(tag.name(), 0);
        }
        out << '\n';
    }
    Q_EMIT finished();
}

void TagsCommand::backupTags()
{
    Reporter::info(i18nc("@info:shell", "Found %1 current Corvane tags", m_fetchedTags.size()));
    const QString path = saveFilePath(savedTagsFile, true);
    if (path.isEmpty()) {
        return;
    }
    qCDebug(CORVANECLIENT_LOG) << "backup to" << path;

    // Written aside and renamed over the old list only when complete: a failed backup leaves
    // the previous one whole.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (saved) {
        QTextStream stream(&file);
        // readTags() accepts UTF-8 only and reports a line in any other encoding as unreadable.
        stream.setEncoding(QStringConverter::Utf8);
        // This has to be the very first line, the only place where readTags() looks for it.
        // Without it names are taken as they stand: a tag `50%`, written as `50%25`, would come
        // back under the name `50%25`.
        stream << SavedLists::formatLine << '\n';
        for (const Corvane::Tag &tag : std::as_const(m_fetchedTags)) {
            stream << SavedLists::tagLine(tag.id(), urlText(tag), tag.name()) << '\n';
        }
        // The stream buffers its text, so it has to be flushed before the status can show a failed
        // write and before the file is committed. After a failed write the commit is not even
        // tried, and the old list stays in place.
        stream.flush();
        saved = stream.status() == QTextStream::Ok && VSaveFile::commit(file);
    }
    if (!saved) {
        Q_EMIT error(i18nc("@info:shell", "Cannot save backup list to '%1'", path));
        Q_EMIT finished(Failed);
        return;
    }
    Reporter::success(i18nc("@info:shell", "Saved tags to '%1'", path));
    Q_EMIT finished();
}

void TagsCommand::restoreTags()
{
    QStringList ids;
    // The map yields its keys in ascending order, and the restore relies on that: creating a tag
    // moves the store's sequence up to its ID, and an ID that the sequence has passed is refused.
    // Saved IDs 3, 7 and 12 work in this order, while starting with 12 would leave 3 and 7
    // impossible to create.
    for (auto it = m_savedTags.cbegin(); it != m_savedTags.cend(); ++it) {
        ids.append(QString::number(it.key()));
    }
    qCDebug(CORVANECLIENT_LOG) << "to restore" << ids;
    queueArguments(ids, i18nc("@info:shell", "Tags restored"));
    beginQueue("addNextTag");
}

quint32 TagsCommand::wantedId() const
{
    // 0 means that the store picks the ID. In a restore the argument is an ID that restoreTags()
    // turned into text, and readTags() lets no 0 through, so the fallback is not expected there
    // and a restored tag goes the way of a given ID.
    return m_mode == RestoreMode ? unsignedNumber(currentArgument).value_or(0) : m_requestedId;
}

QString TagsCommand::wantedName() const
{
    // A restore queues IDs, so the name has to be looked up in the saved list; for an add the
    // argument is the name itself.
    return m_mode == RestoreMode ? m_savedTags.value(wantedId()) : currentArgument;
}

void TagsCommand::addNextTag()
{
    const quint32 wantedId = this->wantedId();
    const QString tagName = wantedName();
    qCDebug(CORVANECLIENT_LOG) << "create tag" << tagName << "wanted ID" << wantedId;

    // What an earlier restore that was interrupted has done is done.
    const Corvane::Tag restored = findTag(m_fetchedTags, [&](const Corvane::Tag &tag) {
        return tag.name() == tagName && tag.id() == wantedId;
    });
    if (m_mode == RestoreMode && restored.isValid()) {
        Reporter::info(i18nc("@info:shell", "Tag '%1' ID %2 is restored already", tagName, wantedId));
        nextQueued();
        return;
    }
    // This wider test must follow the one above, since it also accepts a tag that matches in both
    // name and ID and would report it as a clash. If ID 7 `work` is to be restored, a current 7
    // `work` is skipped as done, while 7 `home` or 9 `work` is an error. The message names the tag
    // found, which may differ from the one wanted.
    const Corvane::Tag existing = findTag(m_fetchedTags, [&](const Corvane::Tag &tag) {
        return tag.name() == tagName || (wantedId != 0 && tag.id() == wantedId);
    });
    if (existing.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "A tag named '%1' ID %2 already exists", existing.name(), existing.id()));
        nextQueued();
        return;
    }

    Corvane::Tag tag(tagName);
    if (wantedId == 0) {
        auto *job = new Corvane::TagCreateJob(tag, this);
        connect(job, &VJob::result, this, &TagsCommand::onTagAdded);
        return;
    }
    tag.setId(wantedId);
    auto *job = new Corvane::TagCreateWithIdJob(tag, this);
    if (m_retain) {
        job->setSkippedIdsKept(QCoreApplication::applicationName() + QLatin1Char('-'));
    }
    connect(job, &VJob::result, this, &TagsCommand::onTagAddedWithId);
}

void TagsCommand::onTagAdded(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::Tag created = static_cast<Corvane::TagCreateJob *>(job)->tag();
    // A job can succeed and still bring no valid tag. That counts against this one tag, and the
    // queue goes on.
    if (!created.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Failed to add tag '%1'", currentArgument));
        nextQueued();
        return;
    }
    reportAdded(created);
}

// The store moves its tag sequence to the wanted ID in the same transaction that creates the
// tag, so an interrupted run never leaves a tag under another tag's ID.
void TagsCommand::onTagAddedWithId(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const auto *createJob = static_cast<Corvane::TagCreateWithIdJob *>(job);
    const Corvane::Tag created = createJob->tag();
    // A job that succeeds without a valid tag means that the sequence has already passed the
    // wanted ID; a failure of the job itself was dealt with above.
    if (created.isValid()) {
        reportAdded(created);
        return;
    }
    qCDebug(CORVANECLIENT_LOG) << "sequence already at" << createJob->nextId();
    Reporter::error(i18nc("@info:shell", "Cannot create a tag with ID %1, sequence already at ID %2", wantedId(), createJob->nextId()));
    Reporter::warning(i18nc("@info:shell", "Tag could not be created with the requested ID"));
    // A restore goes on because the IDs still to come are higher: with the sequence at 10, ID 7 is
    // lost but 12 can still be created. An add with an ID has just one tag, as prepare() makes
    // sure, so the whole command has failed.
    if (m_mode == RestoreMode) {
        nextQueued();
    } else {
        Q_EMIT finished(Failed);
    }
}

void TagsCommand::reportAdded(const Corvane::Tag &tag)
{
    reportTag(tag, i18nc("@info:shell", "Added tag '%1' ID %2", tag.name(), tag.id()));
    nextQueued();
}

void TagsCommand::onTagDeleted(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::TagList deleted = static_cast<Corvane::TagDeleteJob *>(job)->tags();
    // The tag is reported from the job's result. When that is empty, nothing is printed and the
    // queue simply goes on.
    if (!deleted.isEmpty()) {
        const Corvane::Tag &tag = deleted.first();
        reportTag(tag, i18nc("@info:shell", "Deleted tag '%1' ID %2", tag.name(), tag.id()));
    }
    nextQueued();
}

void TagsCommand::reportTag(const Corvane::Tag &tag, const QString &successMessage)
{
    // Brief output is the ID here but the name in listTags(). The success message is used only
    // when neither short form was asked for.
    if (m_brief) {
        Console::out() << tag.id() << '\n';
    } else if (m_urls) {
        Console::out() << urlText(tag) << '\n';
    } else {
        Reporter::success(successMessage);
    }
}

void TagsCommand::deleteNextTag()
{
    Corvane::Tag target;
    // A number is taken as an ID first, then a URL is tried, and a name last. So `42` means the
    // tag with ID 42 even when another tag is named `42`; that one can be deleted by its own ID or
    // URL.
    if (const std::optional<quint32> id = unsignedNumber(currentArgument)) {
        target = Corvane::Tag(Corvane::Tag::Id(*id));
    } else {
        const QUrl url = QUrl::fromUserInput(currentArgument);
        // fromUserInput() makes a valid web address out of a plain word such as `work`, so
        // validity alone does not tell a URL from a name. The scheme does.
        if (url.isValid() && url.scheme() == QLatin1String("corvane")) {
            target = Corvane::Tag::fromUrl(url);
        } else {
            target = findTag(m_fetchedTags, [this](const Corvane::Tag &tag) {
                return tag.name() == currentArgument;
            });
            if (!target.isValid()) {
                Q_EMIT error(i18nc("@info:shell", "Tag to delete '%1' does not exist", currentArgument));
                nextQueued();
                return;
            }
        }
    }

    // A target made from a number or a URL is only a claim that such a tag exists. Looking its ID
    // up among the fetched tags confirms it, and hands the job the tag as the store returned it.
    const Corvane::Tag tag = findTag(m_fetchedTags, [&target](const Corvane::Tag &fetched) {
        return fetched.id() == target.id();
    });
    if (!tag.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "Tag to delete ID %1 does not exist", target.id()));
        nextQueued();
        return;
    }
    auto *job = new Corvane::TagDeleteJob(tag, this);
    connect(job, &VJob::result, this, &TagsCommand::onTagDeleted);
}
