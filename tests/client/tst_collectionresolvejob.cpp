// Collection and item arguments: their forms, their resolution against a real store, and the
// display texts.

#include "abstractcommand.h"
#include "collectionpathjob.h"
#include "collectionresolvejob.h"
#include "entityarguments.h"

#include <collectionjobs.h>
#include <item.h>

#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the requests a resolution makes to the store.
class CountingResolveJob : public CollectionResolveJob
{
public:
    using CollectionResolveJob::CollectionResolveJob;
    // Compared with the requests column of resolve_data(), which pins down how many store round
    // trips each argument form costs.
    int requests = 0;

protected:
    bool addSubjob(VJob *job) override
    {
        // Counted before forwarding, so a subjob the base class refuses is still a request made.
        // The call must still reach the base class, or the subjob would never be registered with
        // the resolution.
        ++requests;
        return CollectionResolveJob::addSubjob(job);
    }
};

// Gives the tests the command base's resolution step.
class ResolvingCommand : public AbstractCommand
{
public:
    using AbstractCommand::AbstractCommand;
    using AbstractCommand::makeResolveJob;
    using AbstractCommand::resolveJob;
    // This override and the three below are stubs: makeResolveJob() is called directly on the
    // command, which is never started or given options.
    QString name() const override
    {
        return QStringLiteral("resolving");
    }
    void start() override
    {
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

// Runs the creation synchronously and returns the job's collection rather than the local one,
// because the local one lacks the ID that children and placeholders need. Failure aborts the whole
// run with qFatal(), since QVERIFY returns without a value and does not fit a function that
// returns a collection.
Corvane::Collection createCollection(const QString &name, const Corvane::Collection &parent)
{
    Corvane::Collection collection;
    collection.setName(name);
    collection.setParentCollection(parent);
    auto *job = new Corvane::CollectionCreateJob(collection);
    if (!job->exec()) {
        qFatal("cannot create collection %s: %s", qPrintable(name), qPrintable(job->errorString()));
    }
    return job->collection();
}

}

class CollectionResolveJobTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resolve_data();
    void resolve();
    void itemArguments_data();
    void itemArguments();
    void collectionPath_data();
    void collectionPath();
    void makeResolveJob();

private:
    QString substituted(QString text) const;

    // Removed with its contents when the test object is destroyed, so it has to be a member to
    // outlast every test function.
    QTemporaryDir m_home;
    // The four collections are filled once by initTestCase() and only read afterwards. They form
    // the tree mail/inbox and mail/hidden/deep.
    Corvane::Collection m_mail;
    Corvane::Collection m_inbox;
    Corvane::Collection m_hidden;
    Corvane::Collection m_underHidden;
};

// QtTest runs this once before the other test functions and skips them if it fails, so they can
// rely on the tree being there.
void CollectionResolveJobTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both variables have to be set before the first job runs, so that whatever looks up these XDG
    // directories finds the temporary one instead of the user's own.
    qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_home.path().toUtf8());

    m_mail = createCollection(QStringLiteral("mail"), Corvane::Collection::root());
    m_inbox = createCollection(QStringLiteral("inbox"), m_mail);
    m_hidden = createCollection(QStringLiteral("hidden"), m_mail);
    // This changes only the local object; the modify job below carries the attribute to the store.
    // The child is created after that, so its parent is already hidden by then.
    m_hidden.addAttribute(new Corvane::EntityHiddenAttribute);
    auto *modify = new Corvane::CollectionModifyJob(m_hidden);
    QVERIFY2(modify->exec(), qPrintable(modify->errorString()));
    m_underHidden = createCollection(QStringLiteral("deep"), m_hidden);
}

// Replaces the placeholders of the tables with the IDs the store gave.
QString CollectionResolveJobTest::substituted(QString text) const
{
    // Works on the by-value copy. With an inbox ID of 3, "{inbox}/" becomes "3/"; text without
    // placeholders comes back unchanged.
    return text.replace(QLatin1String("{mail}"), QString::number(m_mail.id()))
        .replace(QLatin1String("{inbox}"), QString::number(m_inbox.id()))
        .replace(QLatin1String("{deep}"), QString::number(m_underHidden.id()));
}

void CollectionResolveJobTest::resolve_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("syntaxValid");
    QTest::addColumn<int>("error");
    // Compared only in rows whose error is 0, so failing rows leave it empty.
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("endedWithSlash");
    QTest::addColumn<int>("requests");

    QTest::newRow("zero is the root") << "0" << true << 0 << "0 (root)" << false << 0;
    // A lone slash is the root itself and does not count as a trailing slash, unlike
    // "/mail/inbox/" below.
    QTest::newRow("slash is the root") << "/" << true << 0 << "0 (root)" << false << 0;
    QTest::newRow("ID") << "{inbox}" << true << 0 << "{inbox} (\"inbox\")" << false << 1;
    QTest::newRow("ID with a slash") << "{inbox}/" << true << 0 << "{inbox} (\"inbox\")" << true << 1;
    QTest::newRow("URL") << "corvane://?collection={mail}" << true << 0 << "{mail} (\"mail\")" << false << 1;
    // A path costs one request more than an ID. The number does not grow with depth: the
    // three-level path below also expects 2.
    QTest::newRow("path") << "/mail/inbox" << true << 0 << "{inbox} (\"inbox\")" << false << 2;
    QTest::newRow("path with a slash") << "/mail/inbox/" << true << 0 << "{inbox} (\"inbox\")" << true << 2;
    QTest::newRow("path through a hidden collection") << "/mail/hidden/deep" << true << 0 << "{deep} (\"deep\")" << false << 2;
    // Well-formed arguments that match nothing: the syntax is valid and the error, 103, comes only
    // after asking the store. The missing path stops after its first request.
    QTest::newRow("missing ID") << "987654" << true << 103 << QString() << false << 1;
    QTest::newRow("missing path") << "/mail/nothing" << true << 103 << QString() << false << 1;
    // From here on the syntax itself is rejected with 142, and no request may reach the store.
    QTest::newRow("negative number") << "-5" << false << 142 << QString() << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 142 << QString() << false << 0;
    QTest::newRow("word") << "inbox" << false << 142 << QString() << false << 0;
    QTest::newRow("other scheme") << "http://example.org/?collection={mail}" << false << 142 << QString() << false << 0;
    QTest::newRow("relative path") << "mail/inbox" << false << 142 << QString() << false << 0;
}

void CollectionResolveJobTest::resolve()
{
    QFETCH(QString, argument);
    QFETCH(bool, syntaxValid);
    QFETCH(int, error);
    QFETCH(QString, displayName);
    QFETCH(bool, endedWithSlash);
    QFETCH(int, requests);

    CountingResolveJob job(substituted(argument), nullptr);
    // Checked before start(): the constructor alone has to settle the syntax, the trailing slash
    // and, for a malformed argument, the error and its text.
    QCOMPARE(job.syntaxValid(), syntaxValid);
    QCOMPARE(job.endedWithSlash(), endedWithSlash);
    if (!syntaxValid) {
        QCOMPARE(job.error(), error);
        QCOMPARE(job.errorString(), QStringLiteral("Unknown Corvane collection format '%1'").arg(substituted(argument)));
    }

    // Connected before start(), so that a result emitted from within start() is recorded too.
    QSignalSpy result(&job, &VJob::result);
    job.start();
    // The count is tested first because wait() looks for a further emission and would time out if
    // the result had already arrived.
    QVERIFY(result.count() == 1 || result.wait());
    QCOMPARE(result.count(), 1);
    QCOMPARE(job.error(), error);
    QCOMPARE(job.requests, requests);
    if (error == 0) {
        QCOMPARE(job.displayName(), substituted(displayName));
        // A fetched collection is complete, the root stays a bare reference.
        if (job.collection() != Corvane::Collection::root()) {
            QVERIFY(!job.collection().resource().isEmpty());
            QVERIFY(!job.collection().contentMimeTypes().isEmpty());
        }
    } else {
        QVERIFY(!job.errorString().isEmpty());
    }
    // Nothing else arrives once the result is out.
    QTest::qWait(20);
    // The wait above ran the event loop, so a second, queued result would have raised the count to
    // 2.
    QCOMPARE(result.count(), 1);
}

void CollectionResolveJobTest::itemArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qint64>("id");

    QTest::newRow("number") << "42" << qint64(42);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("URL") << "corvane://?item=7" << qint64(7);
    // A URL naming a collection must not pass for an item, even though its number would be a
    // usable ID.
    QTest::newRow("collection URL") << "corvane://?collection=7" << qint64(-1);
    QTest::newRow("path") << "/mail/inbox" << qint64(-1);
    QTest::newRow("word") << "mail" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
}

void CollectionResolveJobTest::itemArguments()
{
    QFETCH(QString, argument);
    QFETCH(qint64, id);

    const Corvane::Item item = itemFromArgument(argument, false);
    // An ID of -1 in the table means no item. Zero counts as valid, hence the comparison with >=
    // 0.
    QCOMPARE(item.isValid(), id >= 0);
    QCOMPARE(item.id(), id);
}

void CollectionResolveJobTest::collectionPath_data()
{
    // A key into the hash built in collectionPath(), not an argument to parse.
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("displayPath");

    // An invalid collection is no error here: the job succeeds with an empty path and shows the ID
    // -1.
    QTest::newRow("invalid collection") << "invalid" << QString() << "-1 (\"/\")";
    QTest::newRow("root") << "root" << QString() << "0 (\"/\")";
    // The plain path has no leading slash; the display path adds it and puts the ID in front.
    QTest::newRow("nested") << "inbox" << "mail/inbox" << "{inbox} (\"/mail/inbox\")";
    QTest::newRow("below a hidden collection") << "deep" << "mail/hidden/deep" << "{deep} (\"/mail/hidden/deep\")";
}

void CollectionResolveJobTest::collectionPath()
{
    QFETCH(QString, collection);
    QFETCH(QString, path);
    QFETCH(QString, displayPath);

    const QHash<QString, Corvane::Collection> collections{
        {QStringLiteral("invalid"), Corvane::Collection()},
        {QStringLiteral("root"), Corvane::Collection::root()},
        {QStringLiteral("inbox"), m_inbox},
        {QStringLiteral("deep"), m_underHidden},
    };
    // value() yields a default-constructed collection for an unknown key, so a mistyped key in the
    // table would behave like "invalid".
    CollectionPathJob job(collections.value(collection), nullptr);
    QSignalSpy result(&job, &VJob::result);
    job.start();
    QVERIFY(result.count() == 1 || result.wait());
    QCOMPARE(job.error(), 0);
    QCOMPARE(job.path(), path);
    QCOMPARE(job.displayPath(), substituted(displayPath));
}

void CollectionResolveJobTest::makeResolveJob()
{
    ResolvingCommand command;
    QSignalSpy errors(&command, &AbstractCommand::error);

    QVERIFY(command.makeResolveJob(QStringLiteral("/mail/inbox")));
    // A QPointer turns null when its object is destroyed, which lets the test see the old job go
    // without touching freed memory.
    QPointer<CollectionResolveJob> first = command.resolveJob;
    QVERIFY(first);
    QCOMPARE(first->parent(), &command);

    // The next argument's job replaces the previous one.
    QVERIFY(command.makeResolveJob(QString::number(m_inbox.id())));
    // No event loop runs between the two calls, so the old job has to be deleted at once; a
    // deferred deletion would fail here.
    QVERIFY(!first);
    QVERIFY(command.resolveJob);
    QCOMPARE(errors.count(), 0);

    // A malformed argument must return false, leave no job behind and emit exactly one error. The
    // spy has been counting since the start, so the two successful calls contributed nothing.
    QVERIFY(!command.makeResolveJob(QStringLiteral("inbox")));
    QCOMPARE(command.resolveJob, nullptr);
    QCOMPARE(errors.count(), 1);
    // The command puts its own prefix before the job's error text, the same text resolve() checks
    // for malformed arguments.
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Invalid collection/item argument 'inbox', Unknown Corvane collection format 'inbox'"));
}

// Provides a QCoreApplication, so the event loop needed by the jobs and waits exists without a
// display.
QTEST_GUILESS_MAIN(CollectionResolveJobTest)
#include "tst_collectionresolvejob.moc"
