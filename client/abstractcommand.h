#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class CollectionResolveJob;
class QCommandLineParser;
class VJob;

// The base of every command: its own command-line parser with uniform help, the shared
// options, argument checks with uniform error texts, a queue that handles several arguments
// one after another from the event loop, the guard for destructive operations and the
// location of saved-state files.
//
// A command lives for one run: parseArguments() (which calls defineOptions() and prepare()),
// then start() from the event loop, then a chain of job results and queued slot calls that
// ends with exactly one `finished`.
class AbstractCommand : public QObject
{
    Q_OBJECT
public:
    enum Error {
        // Default of `finished`: the runner substitutes the status it has gathered.
        KeepCode = -1,
        Ok = 0,
        BadUsage = 1,
        Failed = 2,
        // Help was printed; the command is not started.
        HelpGiven = 3,
    };
    Q_ENUM(Error)

    explicit AbstractCommand(QObject *parent = nullptr);
    ~AbstractCommand() override;

    // Returns the name the command is registered under.
    virtual QString name() const = 0;

    // Parses `arguments` (the command word or "help" first) with a parser of this command's
    // own. Prints the help and returns HelpGiven when helpOnly is set or help was asked for;
    // otherwise returns what prepare() returns, or BadUsage after a parse error.
    Error parseArguments(const QStringList &arguments, bool helpOnly);

    // Returns the help that the command's help option prints: its usage line, options and
    // arguments as the command-line parser lays them out.
    QString helpText();

    // Returns true when destructive operations are enabled in the environment; otherwise
    // writes how to enable them to standard error and returns false.
    static bool dangerousAllowed();
    // Returns true while the interactive shell runs.
    static bool isInteractive();

public Q_SLOTS:
    virtual void start() = 0;

Q_SIGNALS:
    void finished(AbstractCommand::Error exitCode = KeepCode);
    void error(const QString &message);

protected:
    virtual void defineOptions(QCommandLineParser &parser) = 0;
    virtual Error prepare(QCommandLineParser &parser) = 0;

    void addCollectionItemOptions(QCommandLineParser &parser);
    void addDryRunOption(QCommandLineParser &parser);
    void addOptionsArgument(QCommandLineParser &parser);
    // Reads the shared options that were added. Returns false (after reporting it) when both
    // the collection and the item option are set.
    bool readCommonOptions(const QCommandLineParser &parser);
    // Returns true when `arguments` has at least `minimum` entries; otherwise reports
    // `message` as a usage error and returns false.
    bool requireArgs(const QStringList &arguments, int minimum, const QString &message);
    void reportUsageError(const QString &message);
    // Reports each of `messages` as an error and finishes the command with Failed.
    void failWith(const QStringList &messages);
    // Returns true when `job` succeeded. Otherwise reports `message` (or the job's own error
    // text when `message` is empty), moves on to the next queued argument and returns false.
    bool jobSucceeded(VJob *job, const QString &message = QString());

    void queueArguments(const QStringList &arguments, const QString &endMessage = QString());
    // Starts handling the queued arguments, each by a queued call of the slot `slotName`.
    void beginQueue(const char *slotName);
    // Moves to the next queued argument, or finishes the command when none is left.
    void nextQueued();
    // Returns true when arguments are still waiting after the current one.
    bool hasQueuedArguments() const;

    // Replaces `resolveJob` with a new resolution job for `argument`. Returns true when the
    // argument has a collection form; otherwise reports it, drops the job and returns false.
    bool makeResolveJob(const QString &argument);

    // Returns the absolute path of `fileName` in the directory for saved-state files,
    // creating the directory when `create` is set. Returns an empty string when the directory
    // is unusable; the command has then reported it and finished with Failed.
    QString saveFilePath(const QString &fileName, bool create);

    bool dryRun = false;
    bool wantCollection = false;
    bool wantItem = false;
    // The resolution job of the current argument, a child of this command.
    CollectionResolveJob *resolveJob = nullptr;
    QString currentArgument;

private:
    // Adds what the usage line and help list: the command's name, its options and arguments.
    void describe(QCommandLineParser &parser);
    void showHelp();

    bool m_dryRunOptionAdded = false;
    bool m_collectionItemOptionsAdded = false;
    QStringList m_argumentQueue;
    QByteArray m_nextSlot;
    QString m_endMessage;
};
