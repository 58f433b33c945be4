/*
 * Splits the argument into a parent and a new name, resolves the parent, creates the collection
 * below it, and then looks up the path of the result to print it. Each step starts from the result
 * slot of the one before. The resolve job made in prepare() is used to the end: start() runs it,
 * and later slots read the parent and its display name from it.
 */
#include "createcommand.h"

#include "collectionpathjob.h"
#include "collectionresolvejob.h"
#include "commandregistry.h"
#include "console.h"
#include "reporter.h"

#include <collectionjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("create"), vli18nc("info:shell", "Create a new collection"), &makeCommand<CreateCommand>);

const QLatin1String parentOption("parent");
const QLatin1Char pathDelimiter('/');

// A maildir resource keeps a folder's messages in sub-directories of these names, so a
// folder named like one of them clashes with its parent's own.
bool clashesWithMaildir(const QString &name, const Corvane::Collection &parent)
{
    // The comparison is exact and case-sensitive, so "new" matches and "New" does not. The
    // resource is compared by prefix, which lets identifiers with a suffix after the type name
    // match as well.
    static const QStringList reservedNames{QStringLiteral("cur"), QStringLiteral("new"), QStringLiteral("tmp")};
    return reservedNames.contains(name) && parent.resource().startsWith(QLatin1String("corvane_maildir_resource"));
}
}

CreateCommand::CreateCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

CreateCommand::~CreateCommand() = default;

QString CreateCommand::name() const
{
    return QStringLiteral("create");
}

void CreateCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    parser.addOption(QCommandLineOption({QStringLiteral("p"), parentOption},
                                        i18nc("@info:shell", "Parent collection to create in"),
                                        i18nc("@info:shell", "collection")));
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("collection"),
                                 i18nc("@info:shell", "The collection to create, either as a path or a name (with a parent specified)"),
                                 QString());
}

// Works on text alone; whether the parent exists is found out in onTargetFetched(). With the
// parent option the argument is the bare name; without it, "/Mail/Work" splits at its last slash,
// index 5, into the parent "/Mail" and the name "Work".
AbstractCommand::Error CreateCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "Missing collection argument")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    const QString argument = arguments.first();
    if (parser.isSet(parentOption)) {
        // A slash here would give two answers to where the collection belongs, the option and the
        // path.
        if (argument.contains(pathDelimiter)) {
            Q_EMIT error(i18nc("@info:shell", "Collection argument (with parent) cannot be a path"));
            return BadUsage;
        }
        m_newName = argument;
        m_parentArgument = parser.value(parentOption);
    } else {
        const qsizetype slash = argument.lastIndexOf(pathDelimiter);
        if (slash < 0) {
            Q_EMIT error(i18nc("@info:shell", "Collection argument (without parent) must be a path"));
            return BadUsage;
        }
        m_newName = argument.mid(slash + 1);
        // "/Name" lies directly below the root: its parent is "/", not an empty argument
        // that no collection could ever match.
        m_parentArgument = slash == 0 ? QString(pathDelimiter) : argument.left(slash);
    }
    // Catches a path that ends in a slash: "/Mail/" splits into "/Mail" and an empty name. An
    // empty argument beside the parent option ends here too.
    if (m_newName.isEmpty()) {
        reportUsageError(i18nc("@info:shell", "New collection name not specified"));
        return BadUsage;
    }
    return makeResolveJob(m_parentArgument) ? Ok : BadUsage;
}

void CreateCommand::start()
{
    connect(resolveJob, &VJob::result, this, &CreateCommand::onTargetFetched);
    resolveJob->start();
}

void CreateCommand::onTargetFetched(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Cannot fetch parent collection '%1', %2", m_parentArgument, job->errorString()))) {
        return;
    }
    const Corvane::Collection parent = resolveJob->collection();
    // This only warns, and creation goes on. The test has to wait until now because it needs the
    // resource of the resolved parent.
    if (clashesWithMaildir(m_newName, parent)) {
        Reporter::warning(i18nc("@info:shell", "Creating a maildir folder named '%1' may not work", m_newName));
    }

    // No ID is set on this object. The collection as created, which the path lookup needs, is read
    // back from the job in onCollectionCreated().
    Corvane::Collection collection;
    collection.setParentCollection(parent);
    collection.setName(m_newName);
    collection.setContentMimeTypes(parent.contentMimeTypes());

    // By this point a dry run has resolved the parent and given the maildir warning, so it fails
    // on a missing parent just as a real run does.
    if (dryRun) {
        Q_EMIT finished(Ok);
        return;
    }
    auto *createJob = new Corvane::CollectionCreateJob(collection);
    connect(createJob, &VJob::result, this, &CreateCommand::onCollectionCreated);
}

void CreateCommand::onCollectionCreated(VJob *job)
{
    // The text is built before the outcome is known, because jobSucceeded() takes it as an
    // argument; after a success it goes unused.
    const QString failure =
        i18nc("@info:shell", "Error creating collection '%1' under '%2', %3", m_newName, resolveJob->displayName(), job->errorString());
    if (!jobSucceeded(job, failure)) {
        return;
    }
    const Corvane::Collection created = static_cast<Corvane::CollectionCreateJob *>(job)->collection();
    auto *pathJob = new CollectionPathJob(created, this);
    connect(pathJob, &VJob::result, this, &CreateCommand::onPathFetched);
    pathJob->start();
}

// The collection exists by now, so a failure here concerns only the lookup of its path and does
// not undo the creation.
void CreateCommand::onPathFetched(VJob *job)
{
    if (!jobSucceeded(job, i18nc("@info:shell", "Error getting path of new collection, %1", job->errorString()))) {
        return;
    }
    Console::out() << i18nc("@info:shell", "Created new collection '%1'", static_cast<CollectionPathJob *>(job)->displayPath()) << '\n';
    Q_EMIT finished(Ok);
}
