// The client against a PostgreSQL server of the test's own (tests/postgresqlserver.sh) that
// cannot be reached, refuses a password, or goes away in the middle of a command: each ends
// with status 2 and an error that names the server, shows no password, and leaves the store
// whole.

#include "builtpath.h"
#include "clientharness.h"
#include "filecontents.h"
#include "storecontents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the server script with `command` on the state file `state`; returns whether it did.
bool serverScript(const QString &command, const QString &state, QString *output = nullptr)
{
    QProcess script;
    script.start(QStringLiteral("/bin/bash"), {builtPath(POSTGRESQL_SERVER_SCRIPT), command, state});
    // False when the script could not be started or ran longer than two minutes. The errors are
    // handed out below in either case, so that initTestCase can say why it skips.
    const bool finished = script.waitForFinished(120000);
    if (output) {
        *output = QString::fromLocal8Bit(script.readAllStandardError());
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

}

// One server serves the whole class: initTestCase starts it and learns its URL, and
// cleanupTestCase stops it. The test that halts the server has to resume it, both to read its own
// store and to leave it usable for others.
class StoreServerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void unreachableServer_data();
    void unreachableServer();
    void password();
    void serverGoneInTheMiddleOfACommand();

private:
    // A harness whose store is a schema of its own on the test's server.
    std::unique_ptr<ClientHarness> harnessOnServer(const QString &schema) const;

    QTemporaryDir m_folder;
    QString m_state;
    // postgresql://postgres@127.0.0.1:<port>/corvane_tests
    QString m_url;
};

void StoreServerTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_state = m_folder.filePath(QStringLiteral("server"));
    QString output;
    // Skipping in initTestCase skips every test function, so a machine without PostgreSQL reports
    // a skip and no failure.
    if (!serverScript(QStringLiteral("start"), m_state, &output)) {
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server could be started: ") + output));
    }
    QFile state(m_state);
    QVERIFY(state.open(QIODevice::ReadOnly));
    // The first line of the state file is the server's URL; trimming drops its line break, which
    // would otherwise end up inside the URLs built from it.
    m_url = QString::fromUtf8(state.readLine()).trimmed();
}

void StoreServerTest::cleanupTestCase()
{
    // The state path is empty only if the temporary folder could not be made, in which case no
    // server was started.
    if (!m_state.isEmpty()) {
        serverScript(QStringLiteral("stop"), m_state);
    }
}

std::unique_ptr<ClientHarness> StoreServerTest::harnessOnServer(const QString &schema) const
{
    auto harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    // m_url has no query part, so the schema can be appended with a question mark. A schema per
    // test keeps one test's collections out of another's results.
    harness->setEnvironment(QStringLiteral("CORVANE_DATABASE_URL"), m_url + QStringLiteral("?schema=") + schema);
    return harness;
}

void StoreServerTest::unreachableServer_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("reason");

    QTest::newRow("nothing listens on the port") << QStringLiteral("postgresql://postgres@127.0.0.1:1/corvane_tests")
                                                 << QStringLiteral("connection to server at \"127.0.0.1\", port 1 failed: Connection refused");
    // The words in braces stand for the running server's address and port; unreachableServer fills
    // them in before comparing.
    QTest::newRow("no such database") << QStringLiteral("{server}/nothing_here")
                                      << QStringLiteral("connection to server at \"127.0.0.1\", port {port} failed: database \"nothing_here\" does not exist");
}

// One error naming the server, at once, and status 2.
void StoreServerTest::unreachableServer()
{
    QFETCH(QString, url);
    QFETCH(QString, reason);
    // The test's own server: postgresql://postgres@127.0.0.1:<port>
    url.replace(QStringLiteral("{server}"), m_url.section(u'/', 0, 2));
    // Cuts the port out of the URL: the part from the third colon-separated field on is
    // "<port>/corvane_tests", and its first field before the slash is the port.
    reason.replace(QStringLiteral("{port}"), m_url.section(u':', 2).section(u'/', 0, 0));
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.setEnvironment(QStringLiteral("CORVANE_DATABASE_URL"), url);
    QElapsedTimer clock;
    clock.start();
    const ClientRun run = harness.run({QStringLiteral("list"), QStringLiteral("/")});
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.outText(), QString());
    // The whole error output is compared, so a second message would fail. Passing both values to
    // one arg call replaces them in a single pass, so a percent sign in the URL could not be taken
    // for a placeholder.
    QCOMPARE(run.errText(), QStringLiteral("corvaneclient (error): Cannot open the store '%1': %2\n").arg(url, reason));
}

// A wrong password is refused without being shown; the right one, from the user's password
// file, lets the client in.
void StoreServerTest::password()
{
    const QString secret = QStringLiteral("wrong-Secret-4711");
    // replace changes the string in place, hence the copy of m_url.
    const QString url = QString(m_url).replace(QStringLiteral("//postgres@"), QStringLiteral("//corvane_password@"));
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    harness.setEnvironment(QStringLiteral("CORVANE_DATABASE_URL"), url);
    harness.setEnvironment(QStringLiteral("PGPASSWORD"), secret);
    const ClientRun refused = harness.run({QStringLiteral("list"), QStringLiteral("/")});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.errText().contains(QLatin1String("password authentication failed for user \"corvane_password\"")), qPrintable(refused.errText()));
    QVERIFY2(!refused.errText().contains(secret), qPrintable(refused.errText()));

    // libpq prefers PGPASSWORD to the password file, so the wrong password has to go before the
    // file can count.
    harness.unsetEnvironment(QStringLiteral("PGPASSWORD"));
    const QString passwordFile = harness.home() + QStringLiteral("/.pgpass");
    QVERIFY(FileContents::write(passwordFile, "127.0.0.1:*:*:corvane_password:corvane-test-password\n"));
    // libpq ignores a password file that group or others can access.
    QVERIFY(QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner));
    // In a schema of its own the listing below finds just the collection created here.
    harness.setEnvironment(QStringLiteral("CORVANE_DATABASE_URL"), url + QStringLiteral("?schema=password_test"));
    const ClientRun created = harness.run({QStringLiteral("create"), QStringLiteral("/Mine")});
    QCOMPARE(created.errText(), QString());
    QCOMPARE(created.status, 0);
    QCOMPARE(harness.run({QStringLiteral("list"), QStringLiteral("-c"), QStringLiteral("/")}).outText(),
             QStringLiteral("Collection 0 (root) has 1 sub-collection:\n  Mine\n"));
}

// The server stops at once while `add` stores a folder of files: the client ends with status
// 2 saying the connection was lost; once the server is back, every file the client reported
// added is stored whole, and nothing else.
void StoreServerTest::serverGoneInTheMiddleOfACommand()
{
    const std::unique_ptr<ClientHarness> harness = harnessOnServer(QStringLiteral("gone_test"));
    QCOMPARE(harness->run({QStringLiteral("create"), QStringLiteral("/Top")}).status, 0);
    const QDir files(harness->home() + QStringLiteral("/files"));
    QVERIFY(files.mkpath(QStringLiteral(".")));
    // 400 files of 20000 bytes keep the client busy well past the twentieth report. The fill
    // letter repeats every 26 files, so file-000 and file-026 both hold the letter a.
    for (int n = 0; n < 400; ++n) {
        QVERIFY(FileContents::write(files.filePath(QStringLiteral("file-%1.txt").arg(n, 3, 10, QLatin1Char('0'))), QByteArray(20000, char('a' + n % 26))));
    }

    const std::unique_ptr<QProcess> add = harness->start({QStringLiteral("add"), QStringLiteral("/Top"), files.path()});
    // waitForReadyRead watches the current read channel, which is standard output by default,
    // while the reports arrive on standard error.
    add->setReadChannel(QProcess::StandardError);
    QByteArray err;
    // Counting over everything read so far also finds a report that arrived in two pieces. The
    // loop gives up after 30 seconds of silence or when the client ends, which the check below
    // turns into a failure.
    while (err.count("Added file") < 20 && add->waitForReadyRead(30000)) {
        err += add->readAllStandardError();
    }
    QVERIFY2(err.count("Added file") >= 20, err.constData());
    QVERIFY(serverScript(QStringLiteral("halt"), m_state));
    QVERIFY(add->waitForFinished(60000));
    // Reports written between the last read and the lost connection count as well; without them
    // the final comparison of items would be too low.
    err += add->readAllStandardError();
    QCOMPARE(add->exitCode(), 2);
    const QString errText = QString::fromUtf8(err);
    const QString location = m_url + QStringLiteral("?schema=gone_test");
    QVERIFY2(errText.contains(QStringLiteral("The connection to the store '%1' was lost").arg(location)), qPrintable(errText.right(600)));

    QVERIFY(serverScript(QStringLiteral("resume"), m_state));
    const StoreContents contents = StoreContents::read(location);
    QVERIFY2(contents.damage.isEmpty(), qPrintable(contents.damage.join(QLatin1Char('\n'))));
    static const QRegularExpression added(QStringLiteral("Added file '([^']+)' as item (\\d+)"));
    qsizetype reported = 0;
    for (auto match = added.globalMatch(errText); match.hasNext();) {
        const QRegularExpressionMatch file = match.next();
        ++reported;
        const QString line = contents.entities.value(StoreContents::itemKey(file.captured(2).toLongLong()));
        const QByteArray bytes = FileContents::read(harness->home() + u'/' + file.captured(1));
        // An item that is not in the store gives an empty line here, which cannot contain the
        // digest, so a lost file fails as surely as a damaged one.
        QVERIFY2(line.contains(StoreContents::payloadDigest(bytes)), qPrintable(file.captured(0) + QLatin1String(": ") + line));
    }
    qsizetype items = 0;
    for (const QString &key : contents.entities.keys()) {
        items += key.startsWith(QLatin1String("item "));
    }
    // The loop above proves that each reported file is stored; equal counts add that no item was
    // stored without being reported.
    QCOMPARE(items, reported);
}

QTEST_GUILESS_MAIN(StoreServerTest)
#include "tst_storeserver.moc"
