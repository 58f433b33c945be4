#include "editcommand.h"

#include "commandregistry.h"
#include "console.h"
#include "entityarguments.h"
#include "payloadfile.h"

#include <itemjobs.h>
#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <cstdlib>

#include <sys/wait.h>

namespace {
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("edit"),
                                                         vli18nc("info:shell", "Edit the raw payload for the specified item using $EDITOR"),
                                                         &makeCommand<EditCommand>);

// Returns `text` as one word for a POSIX shell: in single quotes, where nothing is special,
// each single quote of its own written as '\'' (end the quote, a quoted quote, quote again).
QString shellQuoted(QString text)
{
    text.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Returns why running the editor `editor` failed, given what std::system() returned; an empty
// string when the editor ended successfully.
QString failureOf(const QString &editor, int status)
{
    if (status == -1) {
        return i18nc("@info:shell", "Cannot launch text editor '%1'", editor);
    }
    if (WIFSIGNALED(status)) {
        return i18nc("@info:shell", "Text editor '%1' was ended by signal %2, nothing was saved", editor, WTERMSIG(status));
    }
    if (WEXITSTATUS(status) != 0) {
        return i18nc("@info:shell", "Text editor '%1' exited with status %2, nothing was saved", editor, WEXITSTATUS(status));
    }
    return QString();
}
}

EditCommand::EditCommand(QObject *parent)
    : AbstractCommand(parent)
{
}

EditCommand::~EditCommand() = default;

QString EditCommand::name() const
{
    return QStringLiteral("edit");
}

void EditCommand::defineOptions(QCommandLineParser &parser)
{
    addOptionsArgument(parser);
    addDryRunOption(parser);
    parser.addPositionalArgument(QStringLiteral("item"), i18nc("@info:shell", "The item to edit"));
}

AbstractCommand::Error EditCommand::prepare(QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    if (!requireArgs(arguments, 1, i18nc("@info:shell", "No item specified")) || !readCommonOptions(parser)) {
        return BadUsage;
    }
    m_itemArgument = arguments.first();
    return Ok;
}

void EditCommand::start()
{
    // An invalid item has been reported already.
    const Corvane::Item item = itemFromArgument(m_itemArgument);
    if (!item.isValid()) {
        Q_EMIT finished(BadUsage);
        return;
    }
    auto *job = new Corvane::ItemFetchJob(item, this);
    job->fetchScope().setFetchModificationTime(false);
    job->fetchScope().fetchAllAttributes(false);
    job->fetchScope().fetchFullPayload();
    connect(job, &VJob::result, this, &EditCommand::onItemFetched);
}

void EditCommand::onItemFetched(VJob *job)
{
    if (!jobSucceeded(job)) {
        return;
    }
    const Corvane::ItemList items = static_cast<Corvane::ItemFetchJob *>(job)->items();
    if (items.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "No result found for item '%1'", m_itemArgument));
        Q_EMIT finished(Failed);
        return;
    }
    Corvane::Item item = items.first();
    if (!item.hasPayload()) {
        Q_EMIT error(i18nc("@info:shell", "Item '%1' has no payload", m_itemArgument));
        Q_EMIT finished(Failed);
        return;
    }
    const QString editor = QString::fromLocal8Bit(qgetenv("EDITOR"));
    if (editor.isEmpty()) {
        Q_EMIT error(i18nc("@info:shell", "EDITOR environment variable needs to be set"));
        Q_EMIT finished(Failed);
        return;
    }

    m_temporaryFile = new QTemporaryFile(this);
    const QByteArray payload = item.payloadData();
    if (!m_temporaryFile->open() || m_temporaryFile->write(payload) != payload.size() || !m_temporaryFile->flush()) {
        Q_EMIT error(i18nc("@info:shell", "Cannot write the payload to a temporary file, %1", m_temporaryFile->errorString()));
        Q_EMIT finished(Failed);
        return;
    }
    m_temporaryFile->close();

    // The editor's value goes to the shell as it is, so that a program with options works;
    // the path is quoted, so that no character of the temporary directory's name can change
    // the command.
    const QString commandLine = editor + QLatin1Char(' ') + shellQuoted(m_temporaryFile->fileName());
    const QString editorFailure = failureOf(editor, std::system(commandLine.toLocal8Bit().constData()));
    if (!editorFailure.isEmpty()) {
        Q_EMIT error(editorFailure);
        Q_EMIT finished(Failed);
        return;
    }

    // Opened by name, since many editors save by replacing the file, and only for reading:
    // a file the editor removed must not come back as an empty payload.
    QFile edited(m_temporaryFile->fileName());
    if (!edited.open(QIODevice::ReadOnly)) {
        Q_EMIT error(i18nc("@info:shell", "Cannot read the edited payload back, %1", edited.errorString()));
        Q_EMIT finished(Failed);
        return;
    }
    QString failure;
    const std::optional<QByteArray> editedPayload = PayloadFile::read(edited, &failure);
    if (!editedPayload) {
        keepEdit(failure);
        return;
    }
    if (dryRun) {
        Console::out() << i18nc("@info:shell", "Dry run: changes to item '%1' would have been saved", m_itemArgument) << '\n';
        Q_EMIT finished(Ok);
        return;
    }
    item.setPayloadFromData(*editedPayload);
    auto *modifyJob = new Corvane::ItemModifyJob(item);
    connect(modifyJob, &VJob::result, this, &EditCommand::onItemModified);
}

void EditCommand::onItemModified(VJob *job)
{
    if (job->error() != VJob::NoError) {
        keepEdit(job->errorString());
        return;
    }
    Console::out() << i18nc("@info:shell", "Changes to item '%1' have been saved", m_itemArgument) << '\n';
    Q_EMIT finished(Ok);
}

void EditCommand::keepEdit(const QString &reason)
{
    // The user's work is not thrown away: it can be saved again from there.
    m_temporaryFile->setAutoRemove(false);
    Q_EMIT error(i18nc("@info:shell %1 is the item, %2 why it was not saved, %3 a file name",
                       "Cannot save the changes to item '%1', %2; the edited payload is kept in ‘%3’",
                       m_itemArgument,
                       reason,
                       m_temporaryFile->fileName()));
    Q_EMIT finished(Failed);
}
