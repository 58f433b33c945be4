#include "showcommand.h"

#include "commandregistry.h"
#include "console.h"
#include "entityarguments.h"
#include "reporter.h"

#include <itemjobs.h>
#include <vlocalizedstring.h>
#include <vmimemessage.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {
[[maybe_unused]] const bool registered =
    registerCommand(QStringLiteral("show"), vli18nc("info:shell", "Show the raw payload of an item"), &makeCommand<ShowCommand>);

const QLatin1String rawOption("raw");
const QLatin1String mailMimeType("message/rfc822");

// Returns the payload up to its first zero byte as text: that is all of a text payload, and
// a binary one has no sensible text form beyond it anyway.
QString textUpToFirstZero(const QByteArray &payload)
{
    const qsizetype end = payload.indexOf('\0');
    return QString::fromUtf8(end < 0 ? payload : payload.first(end));
}

// Writes a mail's header block and the decoded text of its main body part. Returns false when
// the payload cannot be read as a mail at all.
bool writeMail(const QByteArray &payload)
{
    VMime::Message message;
    message.setContent(payload);
    if (!message.parse()) {
        return false;
    }
    Console::out() << QString::fromUtf8(message.head());
    if (const VMime::Content *body = message.mainBodyPart()) {
        Console::out() << body->decodedText();
    } else {
        // The header block comes before the warning also when both go to one terminal.
        Console::out().flush();
        Reporter::warning(i18nc("@info:shell", "Item has no main body part"));
    }
    return true;
}
}

ShowCommand::ShowCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

ShowCommand::~ShowCommand() = default;

QString ShowCommand::name() const
{
    return QStringLiteral("show");
}

void ShowCommand::defineOptions(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("item"), i18nc("@info:shell", "The items to show"), i18nc("@info:shell", "item..."));
    parser.addOption(
        QCommandLineOption({QStringLiteral("r"), rawOption}, i18nc("@info:shell", "Use raw payload (disables quoted-printable decoding)")));
}

AbstractCommand::Error ShowCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No items specified"))) {
        return BadUsage;
    }
    m_raw = parser.isSet(rawOption);
    queueArguments(arguments);
    return Ok;
}

void ShowCommand::start()
{
    beginQueue("processNextItem");
}

void ShowCommand::processNextItem()
{
    const Corvane::Item item = itemFromArgument(currentArgument);
    if (!item.isValid()) {
        nextQueued();
        return;
    }
    auto *job = new Corvane::ItemFetchJob(item, this);
    job->fetchScope().fetchFullPayload();
    job->fetchScope().fetchAllAttributes(false);
    job->fetchScope().setFetchModificationTime(false);
    connect(job, &VJob::result, this, &ShowCommand::onItemFetched);
}

void ShowCommand::onItemFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "No result returned for item '%1'", currentArgument));
    } else if (!items.first().hasPayload()) {
        Q_EMIT error(i18nc("@info:shell", "Item '%1' has no payload", currentArgument));
    } else {
        writePayload(items.first());
        if (hasQueuedArguments()) {
            Console::out() << '\n';
        }
        Console::out().flush();
    }
    nextQueued();
}

void ShowCommand::writePayload(const Corvane::Item &item)
{
    const QByteArray payload = item.payloadData();
    if (m_raw) {
        // The stored bytes go out whole, zero bytes included, so that a payload redirected
        // into a file comes back exactly as stored instead of silently cut short.
        Console::writeRaw(payload);
        return;
    }
    if (item.mimeType() == mailMimeType && writeMail(payload)) {
        return;
    }
    Console::out() << textUpToFirstZero(payload);
}
