// Small commands that exist only in the test build of the client. They drive the command
// framework through each of its paths (dispatch, queue, exit statuses, reporting levels,
// the destructive-operation guard, the save location) without needing a store.

#include "abstractcommand.h"
#include "commandregistry.h"
#include "console.h"
#include "reporter.h"

#include <vlocalizedstring.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {

// Writes each argument on a line of standard output, one queued step per argument. The
// argument "fail" is reported as an error instead, and the queue goes on.
class RepeatCommand : public AbstractCommand
{
    Q_OBJECT
public:
    using AbstractCommand::AbstractCommand;
    // The word that selects this command. It must equal the name passed to registerCommand at the
    // end of this file.
    QString name() const override
    {
        return QStringLiteral("repeat");
    }

public Q_SLOTS:
    void start() override
    {
        // The flags line appears only when a shared option was given, so a plain run writes
        // nothing but its texts. With "-n" alone it reads "dryrun=1 collection=0 item=0".
        if (dryRun || wantCollection || wantItem) {
            Console::out() << "dryrun=" << dryRun << " collection=" << wantCollection << " item=" << wantItem << Qt::endl;
        }
        // The step is named by a string, which the compiler does not check against the slot.
        // Renaming repeatNext means changing this string too.
        beginQueue("repeatNext");
    }

    // Handles one queued argument per call, found in currentArgument, and then asks for the next
    // step.
    void repeatNext()
    {
        // The comparison is exact, so "Fail" is repeated like other text. For the texts a, fail, b
        // the run writes "a" and "b" and ends with status 2.
        if (currentArgument == QLatin1String("fail")) {
            Q_EMIT error(QStringLiteral("Cannot repeat '%1'").arg(currentArgument));
        } else {
            Console::out() << currentArgument << Qt::endl;
        }
        // Reached on both branches. If the error branch skipped it, the queue would stop at the
        // first "fail" and the closing message would not appear.
        nextQueued();
    }

protected:
    void defineOptions(QCommandLineParser &parser) override
    {
        // Added before the text argument, so that the usage line reads "repeat [options] text...".
        addOptionsArgument(parser);
        addCollectionItemOptions(parser);
        addDryRunOption(parser);
        parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("Texts to repeat"), QStringLiteral("text..."));
    }

    Error prepare(QCommandLineParser &parser) override
    {
        // Giving both -c and -i fails here. The call has then already reported the conflict, so
        // only the result is returned.
        if (!readCommonOptions(parser)) {
            return BadUsage;
        }
        const QStringList texts = parser.positionalArguments();
        // At least one text is needed. Without one the user sees "Missing text argument" with a
        // pointer to the command's help, and the client exits with status 1.
        if (!requireArgs(texts, 1, QStringLiteral("Missing text argument"))) {
            return BadUsage;
        }
        // The queue has to be filled here, before start() begins it. The second argument is the
        // message shown once the queue has run out, even when some steps reported errors.
        queueArguments(texts, QStringLiteral("All repeated"));
        return Ok;
    }
};

// Ends with the status word given ("ok", "failed", "keep" or "none" for no finish at all),
// after reporting the given errors, and optionally calls fatal while running or preparing.
class FinishCommand : public AbstractCommand
{
    Q_OBJECT
public:
    using AbstractCommand::AbstractCommand;
    QString name() const override
    {
        return QStringLiteral("finish");
    }

public Q_SLOTS:
    // Works in a fixed order: the errors first, then the fatal call, and the status word last, so
    // a run can combine all three.
    void start() override
    {
        for (const QString &message : std::as_const(m_errors)) {
            Q_EMIT error(message);
        }
        // Nothing returns after this call. Should control come back from it, the status word below
        // still applies.
        if (!m_fatal.isEmpty()) {
            Reporter::fatal(m_fatal);
        }
        // A word that matches no branch, such as "none" or a misspelling, emits no finished signal
        // at all.
        if (m_code == QLatin1String("ok")) {
            Q_EMIT finished(Ok);
        } else if (m_code == QLatin1String("failed")) {
            Q_EMIT finished(Failed);
        } else if (m_code == QLatin1String("keep")) {
            // No status is passed, so the default argument of the signal applies, unlike the
            // explicit Ok sent for "ok".
            Q_EMIT finished();
        }
    }

protected:
    void defineOptions(QCommandLineParser &parser) override
    {
        // May be given several times, because prepare() reads it with values(). The options below
        // are read with value(), where the last one given counts.
        parser.addOption(QCommandLineOption(QStringLiteral("error"), QStringLiteral("Report an error"), QStringLiteral("message")));
        parser.addOption(QCommandLineOption(QStringLiteral("fatal"), QStringLiteral("Call fatal while running"), QStringLiteral("message")));
        parser.addOption(QCommandLineOption(QStringLiteral("prepare"), QStringLiteral("Result of preparing"), QStringLiteral("result")));
        parser.addPositionalArgument(QStringLiteral("code"), QStringLiteral("How to finish"), QStringLiteral("ok|failed|keep|none"));
    }

    Error prepare(QCommandLineParser &parser) override
    {
        m_errors = parser.values(QStringLiteral("error"));
        m_fatal = parser.value(QStringLiteral("fatal"));
        // Without a code argument the command behaves as if "keep" had been given.
        m_code = parser.positionalArguments().value(0, QStringLiteral("keep"));
        const QString result = parser.value(QStringLiteral("prepare"));
        // The line after the fatal call reaches standard output only if Reporter::fatal returns,
        // which makes such a return visible to a test.
        if (result == QLatin1String("fatal")) {
            Reporter::fatal(QStringLiteral("Fatal while preparing"));
            Console::out() << "fatal returned" << Qt::endl;
        } else if (result == QLatin1String("badusage")) {
            reportUsageError(QStringLiteral("Bad usage asked for"));
            return BadUsage;
        } else if (result == QLatin1String("failed")) {
            Q_EMIT error(QStringLiteral("Preparing failed"));
            return Failed;
        }
        // Also reached without --prepare and for a result word that matches no branch, so a
        // misspelled word prepares successfully.
        return Ok;
    }

private:
    // These three fields are filled by prepare() and read by start().
    QStringList m_errors;
    QString m_fatal;
    QString m_code;
};

// Writes its argument once with every reporting level.
class ReportCommand : public AbstractCommand
{
    Q_OBJECT
public:
    using AbstractCommand::AbstractCommand;
    QString name() const override
    {
        return QStringLiteral("report");
    }

public Q_SLOTS:
    void start() override
    {
        // The calls differ only in their level, so differences in the output come from the
        // reporter. Their order fixes the order of the output.
        Reporter::error(m_message);
        Reporter::warning(m_message);
        Reporter::notice(m_message);
        Reporter::success(m_message);
        Reporter::info(m_message);
        Reporter::progress(m_message);
        Reporter::instruction(m_message);
        // A longer instruction with line breaks, a code section and two placeholders. Filled in,
        // the command inside it reads "corvaneclient folders --restore".
        Reporter::instruction(i18nc("@info:shell",
                                    "Quit all running PIM applications and stop the Corvane server, then<nl/>execute the command:<nl/>"
                                    "<bcode>  %1 %2 --restore</bcode><nl/>to implement the changes.",
                                    QStringLiteral("corvaneclient"),
                                    QStringLiteral("folders")));
        // The status is Ok although an error was reported above. That report went straight to the
        // reporter and not through the error signal.
        Q_EMIT finished(Ok);
    }

protected:
    void defineOptions(QCommandLineParser &parser) override
    {
        parser.addPositionalArgument(QStringLiteral("message"), QStringLiteral("Message to report"), QStringLiteral("message"));
    }

    Error prepare(QCommandLineParser &parser) override
    {
        // Without an argument the message is an empty string, and each level is still called with
        // it.
        m_message = parser.positionalArguments().value(0);
        return Ok;
    }

private:
    QString m_message;
};

// A destructive operation behind the guard.
class GuardCommand : public AbstractCommand
{
    Q_OBJECT
public:
    using AbstractCommand::AbstractCommand;
    QString name() const override
    {
        return QStringLiteral("guard");
    }

public Q_SLOTS:
    void start() override
    {
        // On refusal the explanation comes from dangerousAllowed() itself, so this branch only
        // sets the status. "allowed" is written solely past this check.
        if (!dangerousAllowed()) {
            Q_EMIT finished(Failed);
            return;
        }
        Console::out() << "allowed" << Qt::endl;
        Q_EMIT finished(Ok);
    }

protected:
    void defineOptions(QCommandLineParser &) override
    {
    }

    Error prepare(QCommandLineParser &) override
    {
        return Ok;
    }
};

// Prints where a saved-state file of the given name goes.
class SavePathCommand : public AbstractCommand
{
    Q_OBJECT
public:
    using AbstractCommand::AbstractCommand;
    QString name() const override
    {
        return QStringLiteral("savepath");
    }

public Q_SLOTS:
    void start() override
    {
        // Looks the path up, and creates the save directory only when m_create is set.
        const QString path = saveFilePath(m_fileName, m_create);
        // An empty path means failure. No finished signal is emitted here, so ending the run with
        // status 2, as the tests expect, rests with saveFilePath().
        if (path.isEmpty()) {
            return;
        }
        Console::out() << path << Qt::endl;
        Q_EMIT finished();
    }

protected:
    void defineOptions(QCommandLineParser &parser) override
    {
        parser.addOption(QCommandLineOption(QStringLiteral("create"), QStringLiteral("Create the save directory")));
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("File name"), QStringLiteral("file"));
    }

    Error prepare(QCommandLineParser &parser) override
    {
        m_create = parser.isSet(QStringLiteral("create"));
        m_fileName = parser.positionalArguments().value(0);
        return Ok;
    }

private:
    QString m_fileName;
    bool m_create = false;
};

// Writes how many objects of this command exist while it runs, itself included. A shell
// that keeps the commands of earlier lines alive shows a growing number.
class AliveCommand : public AbstractCommand
{
    Q_OBJECT
public:
    // Counting happens on construction, so an object that is created but not started is counted as
    // well.
    explicit AliveCommand(QObject *parent)
        : AbstractCommand(parent)
    {
        ++s_alive;
    }
    ~AliveCommand() override
    {
        --s_alive;
    }
    QString name() const override
    {
        return QStringLiteral("alive");
    }

public Q_SLOTS:
    void start() override
    {
        // Writes 1 when this is the sole object. If the object of an earlier shell line still
        // existed, the second "alive" would write 2.
        Console::out() << s_alive << Qt::endl;
        Q_EMIT finished();
    }

protected:
    void defineOptions(QCommandLineParser &) override
    {
    }

    Error prepare(QCommandLineParser &) override
    {
        return Ok;
    }

private:
    // Shared by all objects of the class. It is a plain int, so they have to be created and
    // destroyed in the same thread.
    static inline int s_alive = 0;
};

// Registered under a name and under that name plus a letter: a word equal to the shorter
// name is still ambiguous, since an exact name has no preference.
class NoopCommand : public AbstractCommand
{
    Q_OBJECT
public:
    // Takes its name as a parameter because the class is registered twice, under different names.
    NoopCommand(const QString &name, QObject *parent)
        : AbstractCommand(parent)
        , m_name(name)
    {
    }
    QString name() const override
    {
        return m_name;
    }

public Q_SLOTS:
    void start() override
    {
        // The name in the output tells which of the two registrations ran: "noop ran" or "noopx
        // ran".
        Console::out() << m_name << " ran" << Qt::endl;
        Q_EMIT finished();
    }

protected:
    void defineOptions(QCommandLineParser &) override
    {
    }

    Error prepare(QCommandLineParser &) override
    {
        return Ok;
    }

private:
    QString m_name;
};

// The variable exists for its initializer, which registers the commands when the program starts.
// The calls are chained with &&, so a false result skips the registrations after it. The names and
// descriptions also appear in testBuildCommandList(), which has to change along with them.
[[maybe_unused]] const bool registered = registerCommand(QStringLiteral("repeat"), vli18nc("info:shell", "Repeat texts"), &makeCommand<RepeatCommand>)
    && registerCommand(QStringLiteral("finish"), vli18nc("info:shell", "Finish with a given status"), &makeCommand<FinishCommand>)
    && registerCommand(QStringLiteral("report"), vli18nc("info:shell", "Report a message at every level"), &makeCommand<ReportCommand>)
    && registerCommand(QStringLiteral("guard"), vli18nc("info:shell", "Run a guarded destructive operation"), &makeCommand<GuardCommand>)
    && registerCommand(QStringLiteral("savepath"), vli18nc("info:shell", "Show a saved-state file path"), &makeCommand<SavePathCommand>)
    && registerCommand(QStringLiteral("alive"), vli18nc("info:shell", "Show how many of these commands exist"), &makeCommand<AliveCommand>)
    && registerCommand(QStringLiteral("noop"),
                       vli18nc("info:shell", "Do nothing"),
                       [](QObject *parent) -> AbstractCommand * {
                           // A lambda takes the place of makeCommand because the constructor needs
                           // the name besides the parent. This name must match the registered one.
                           return new NoopCommand(QStringLiteral("noop"), parent);
                       })
    && registerCommand(QStringLiteral("noopx"), vli18nc("info:shell", "Do nothing either"), [](QObject *parent) -> AbstractCommand * {
           return new NoopCommand(QStringLiteral("noopx"), parent);
       });

}

#include "testcommands.moc"
