/*
 * Overwrites an item's payload in two asynchronous steps: a fetch that shows the item exists, then
 * a modify job built on the fetched item. prepare() only records the two arguments; start() makes
 * the checks that need no store and opens the file. The result slot of the fetch reads that file
 * and starts the second job, whose own slot reports success.
 */
#include "updatecommand.h"

#include "commandregistry.h"
#include "console.h"
#include "entityarguments.h"
#include "payloadfile.h"

#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

namespace {
// Initialised for its side effect, which enters the command in the registry before it is looked
// up; nothing here reads the constant.
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("update"), vli18nc("info:shell", "Update an item's payload from a file"), &makeCommand<UpdateCommand>);
}

UpdateCommand::UpdateCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

UpdateCommand::~UpdateCommand() = default;

QString UpdateCommand::name() const
{
    return QStringLiteral("update");
}

void UpdateCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("item"), i18nc("@info:shell", "The item to update, an ID or Corvane URL"));
    parser.addPositionalArgument(QStringLiteral("file"), i18nc("@info:shell", "File to update the item from"));
}

AbstractCommand::Error UpdateCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // The checks stop at the first failure, so an empty command line is reported as lacking an
    // item, not also a file. Passing both is what makes at(0) and at(1) valid below.
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No item specified"))
        || !requireArgs(arguments, 2, i18nc("@info:shell", "No file specified")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    m_itemArgument = arguments.at(0);
    m_fileName = arguments.at(1);
    return Ok;
}

void UpdateCommand::start()
{
    if (!dangerousAllowed()) {
        Q_EMIT finished(Failed);
        return;
    }
    // An invalid item has been reported already.
    const Corvane::Item item = itemFromArgument(m_itemArgument);
    if (!item.isValid()) {
        Q_EMIT finished(Failed);
        return;
    }
    if (!QFile::exists(m_fileName)) {
        Q_EMIT error(i18nc("@info:shell", "File ‘%1’ does not exist", m_fileName));
        Q_EMIT finished(Failed);
        return;
    }
    // Held in a member because start() returns before the fetch result arrives, and
    // onItemFetched() still has to read from it.
    m_inputFile = std::make_unique<QFile>(m_fileName);
    if (!m_inputFile->open(QIODevice::ReadOnly)) {
        Q_EMIT error(i18nc("@info:shell", "File ‘%1’ cannot be read", m_fileName));
        m_inputFile.reset();
        Q_EMIT finished(Failed);
        return;
    }
    // Refused before the store is asked anything, also in a dry run.
    if (PayloadFile::isTooLarge(m_inputFile->size())) {
        Q_EMIT error(PayloadFile::tooLargeMessage(m_fileName));
        Q_EMIT finished(Failed);
        return;
    }

    auto *job = new Corvane::ItemFetchJob(item, this);
    job->fetchScope().setFetchModificationTime(false);
    job->fetchScope().fetchAllAttributes(false);
    connect(job, &VJob::result, this, &UpdateCommand::onItemFetched);
}

void UpdateCommand::onItemFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    // The cast holds because start() connects this slot to an ItemFetchJob only.
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    // A fetch can succeed and still yield nothing; first() below needs a non-empty list.
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "No result returned for item '%1'", m_itemArgument));
        Q_EMIT finished(Failed);
        return;
    }
    // By now the file has opened, its size has passed and the item was found, but its bytes are
    // unread, so a read error shows only in a real run.
    if (dryRun) {
        Console::out() << i18nc("@info:shell", "Dry run: item '%1' would have been updated from ‘%2’", m_itemArgument, m_fileName) << '\n';
        Q_EMIT finished(Ok);
        return;
    }

    Corvane::Item item = items.first();
    // A payload cut short by a read error, or one that grew past what the store takes, must
    // not replace the stored one.
    QString failure;
    const std::optional<QByteArray> payload = PayloadFile::read(*m_inputFile, &failure);
    // Tests for presence, not length: an empty byte array counts as a payload.
    if (!payload) {
        Q_EMIT error(failure);
        Q_EMIT finished(Failed);
        return;
    }
    item.setPayloadFromData(*payload);
    auto *modifyJob = new Corvane::ItemModifyJob(item, this);
    connect(modifyJob, &VJob::result, this, &UpdateCommand::onItemUpdated);
}

// Success is announced only after the modify job's result, never when the job is merely created.
void UpdateCommand::onItemUpdated(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    Console::out() << i18nc("@info:shell", "Item updated successfully") << '\n';
    Q_EMIT finished(Ok);
}
