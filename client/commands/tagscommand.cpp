#include "tagscommand.h"

#include "clientdebug.h"
#include "commandregistry.h"
#include "console.h"
#include "modeoptions.h"
#include "reporter.h"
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
#include <QVariant>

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

// The ID sequencing state, carried from one job to the next.
const char requestedProperty[] = "requested";
const char tooHighProperty[] = "toohigh";

const QLatin1String separator("  ");

// Table and file cells are padded, never cut.
QString cell(const QString &text, int width)
{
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
        if (!id || *id == 0) {
            reportUsageError(i18nc("@info:shell", "Invalid value for the 'id' option"));
            return BadUsage;
        }
        m_requestedId = *id;
    }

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
        if (arguments.size() > 1 && m_requestedId != 0) {
            reportUsageError(i18nc("@info:shell", "Multiple tags cannot be specified to add with 'id'"));
            return BadUsage;
        }
    } else if (m_mode == DeleteMode && arguments.isEmpty()) {
        reportUsageError(i18nc("@info:shell", "No tags specified to delete"));
        return BadUsage;
    }

    m_retain = parser.isSet(retainOption);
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
    const bool dangerous = m_mode == DeleteMode || m_mode == RestoreMode || (m_mode == AddMode && m_requestedId != 0);
    if (dangerous && !dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }

    if (m_mode == RestoreMode) {
        const QString path = saveFilePath(savedTagsFile, false);
        if (path.isEmpty()) {
            return;
        }
        if (!readSavedTags(path)) {
            Q_EMIT error(i18nc("@info:shell", "Cannot read saved tags from '%1'", path));
            Q_EMIT error(i18nc("@info:shell", "Run '%1 %2 --backup' first", QCoreApplication::applicationName(), name()));
            Q_EMIT finished(Failed);
            return;
        }
        if (m_savedTags.isEmpty()) {
            Reporter::notice(i18nc("@info:shell", "No saved tags to restore"));
            Q_EMIT finished(Ok);
            return;
        }
    }

    auto *job = new Corvane::TagFetchJob(this);
    connect(job, &VJob::result, this, &TagsCommand::onTagsFetched);
}

// Reads the saved tags file. A line that does not have the form of a saved tag is skipped:
// the file may have been edited or cut short, and what can be read is still restored.
bool TagsCommand::readSavedTags(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    qCDebug(CORVANECLIENT_LOG) << "read from" << path;
    Reporter::progress(i18nc("@info:shell", "Reading saved tags from '%1'", path));

    m_savedTags = SavedLists::readTags(&file);
    Reporter::info(i18nc("@info:shell", "Read %1 saved tags", m_savedTags.size()));
    return true;
}

void TagsCommand::onTagsFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    m_fetchedTags = static_cast<Corvane::TagFetchJob *>(job)->tags();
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
        stream.setEncoding(QStringConverter::Utf8);
        for (const Corvane::Tag &tag : std::as_const(m_fetchedTags)) {
            // The last field runs to the end of the line: no padding after the name.
            stream << cell(QString::number(tag.id()), 8) << cell(urlText(tag), 20) << tag.name() << '\n';
        }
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
    for (auto it = m_savedTags.cbegin(); it != m_savedTags.cend(); ++it) {
        ids.append(QString::number(it.key()));
    }
    qCDebug(CORVANECLIENT_LOG) << "to restore" << ids;
    queueArguments(ids, i18nc("@info:shell", "Tags restored"));
    beginQueue("addNextTag");
}

void TagsCommand::addNextTag()
{
    quint32 wantedId = m_requestedId;
    QString tagName = currentArgument;
    if (m_mode == RestoreMode) {
        wantedId = unsignedNumber(currentArgument).value_or(0);
        tagName = m_savedTags.value(wantedId);
    }
    qCDebug(CORVANECLIENT_LOG) << "create tag" << tagName << "wanted ID" << wantedId;

    const Corvane::Tag existing = findTag(m_fetchedTags, [&](const Corvane::Tag &tag) {
        return tag.name() == tagName || (wantedId != 0 && tag.id() == wantedId);
    });
    if (existing.isValid()) {
        Q_EMIT error(i18nc("@info:shell", "A tag named '%1' ID %2 already exists", existing.name(), existing.id()));
        nextQueued();
        return;
    }

    Corvane::Tag tag(tagName);
    if (wantedId != 0) {
        tag.setId(wantedId);
    }
    auto *job = new Corvane::TagCreateJob(tag, this);
    if (wantedId != 0) {
        job->setProperty(requestedProperty, wantedId);
    }
    connect(job, &VJob::result, this, &TagsCommand::onTagAdded);
}

// The store gives every new tag the next ID of its sequence, whatever the tag asks for. A
// wanted ID is reached by creating tags until the sequence arrives there, each one removed
// (or, with retain, kept under a name of its own) on the way.
void TagsCommand::onTagAdded(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::Tag created = static_cast<Corvane::TagCreateJob *>(job)->tag();
    const quint32 requested = job->property(requestedProperty).toUInt();

    if (!created.isValid()) {
        if (requested != 0) {
            Q_EMIT error(i18nc("@info:shell", "Failed to add tag '%1' ID %2", currentArgument, requested));
        } else {
            Q_EMIT error(i18nc("@info:shell", "Failed to add tag '%1'", currentArgument));
        }
        nextQueued();
        return;
    }

    if (requested == 0 || created.id() == requested) {
        reportTag(created, i18nc("@info:shell", "Added tag '%1' ID %2", created.name(), created.id()));
        nextQueued();
        return;
    }

    const bool tooHigh = created.id() > requested;
    if (tooHigh) {
        Reporter::error(i18nc("@info:shell", "Cannot create a tag with ID %1, sequence already at ID %2", requested, created.id()));
    }
    discardUnwantedTag(created, requested, tooHigh);
}

void TagsCommand::discardUnwantedTag(Corvane::Tag tag, quint32 requested, bool tooHigh)
{
    Corvane::Job *job = nullptr;
    if (m_retain) {
        qCDebug(CORVANECLIENT_LOG) << (tooHigh ? "rename unwanted tag" : "rename temp tag") << tag.id();
        tag.setName(QCoreApplication::applicationName() + QLatin1Char('-') + QString::number(tag.id()));
        job = new Corvane::TagModifyJob(tag, this);
    } else {
        qCDebug(CORVANECLIENT_LOG) << (tooHigh ? "delete unwanted tag" : "delete temp tag") << tag.id();
        job = new Corvane::TagDeleteJob(tag, this);
    }
    job->setProperty(requestedProperty, requested);
    job->setProperty(tooHighProperty, tooHigh);
    connect(job, &VJob::result, this, &TagsCommand::onTagDeleted);
}

void TagsCommand::onTagDeleted(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const quint32 requested = job->property(requestedProperty).toUInt();
    if (requested != 0) {
        const bool tooHigh = job->property(tooHighProperty).toBool();
        qCDebug(CORVANECLIENT_LOG) << "requested" << requested << "toohigh?" << tooHigh;
        if (!tooHigh) {
            // One more number of the sequence used up: try again for the same tag.
            addNextTag();
            return;
        }
        Reporter::warning(i18nc("@info:shell", "Tag could not be created with the requested ID"));
        if (m_mode == RestoreMode) {
            nextQueued();
        } else {
            Q_EMIT finished(Failed);
        }
        return;
    }

    const Corvane::TagList deleted = static_cast<Corvane::TagDeleteJob *>(job)->tags();
    if (!deleted.isEmpty()) {
        const Corvane::Tag &tag = deleted.first();
        reportTag(tag, i18nc("@info:shell", "Deleted tag '%1' ID %2", tag.name(), tag.id()));
    }
    nextQueued();
}

void TagsCommand::reportTag(const Corvane::Tag &tag, const QString &successMessage)
{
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
    if (const std::optional<quint32> id = unsignedNumber(currentArgument)) {
        target = Corvane::Tag(Corvane::Tag::Id(*id));
    } else {
        const QUrl url = QUrl::fromUserInput(currentArgument);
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
