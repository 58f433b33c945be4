/*
 * Builds a private set of folders, environment variables and a store, then runs the client in it
 * and collects its output and exit status. The environment is assembled once in the constructor,
 * and later runs use it with whatever the setters changed. run() builds on start(), which feeds
 * the input and closes it. Calls that copy or remove the store first make this process let go of
 * it.
 */
#include "clientharness.h"

#include <storage/store.h>
#include <teststore.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
constexpr int runTimeoutMs = 60000;
}

QString ClientRun::outText() const
{
    return QString::fromUtf8(out);
}

QString ClientRun::errText() const
{
    return QString::fromUtf8(err);
}

ClientHarness::ClientHarness(const QString &binary)
    : m_binary(binary)
{
    const QDir root(m_root.path());
    for (const char *folder : {"home", "data", "config", "state", "cache", "runtime"}) {
        root.mkpath(QLatin1String(folder));
    }
    // The XDG rules want the runtime folder open to its owner alone, which mkpath() does not
    // ensure.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The binary's folder comes first, so the name "corvaneclient" finds it before an installed
    // one.
    m_environment.insert(QStringLiteral("PATH"), QFileInfo(binary).absolutePath() + QLatin1String(":/usr/bin:/bin"));
    m_environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    m_store = std::make_unique<TestStore>(root.filePath(QStringLiteral("data")));
    if (!m_store->databaseUrl().isEmpty()) {
        m_environment.insert(QStringLiteral("CORVANE_DATABASE_URL"), m_store->databaseUrl());
    }
}

// Members go in reverse order after this body, so the store is destroyed while its temporary
// folder still exists.
ClientHarness::~ClientHarness()
{
    // The schema of a PostgreSQL store goes, which this process's connection must not hold.
    Corvane::Internal::Store::reset();
}

QString ClientHarness::storeLocation() const
{
    return m_store->location();
}

bool ClientHarness::saveStore(const QString &file) const
{
    Corvane::Internal::Store::reset();
    return m_store->save(file);
}

bool ClientHarness::restoreStore(const QString &file) const
{
    Corvane::Internal::Store::reset();
    return m_store->restore(file);
}

bool ClientHarness::removeStore() const
{
    Corvane::Internal::Store::reset();
    return m_store->remove();
}

// The file name matters because start() looks the client up by name on the PATH, not by m_binary.
bool ClientHarness::isValid() const
{
    return m_root.isValid() && QFileInfo(m_binary).isExecutable() && QFileInfo(m_binary).fileName() == QLatin1String("corvaneclient");
}

QString ClientHarness::home() const
{
    return m_environment.value(QStringLiteral("HOME"));
}

QString ClientHarness::dataHome() const
{
    return m_environment.value(QStringLiteral("XDG_DATA_HOME"));
}

QString ClientHarness::configHome() const
{
    return m_environment.value(QStringLiteral("XDG_CONFIG_HOME"));
}

QString ClientHarness::stateHome() const
{
    return m_environment.value(QStringLiteral("XDG_STATE_HOME"));
}

void ClientHarness::useStoreInThisProcess() const
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
        qputenv(name, m_environment.value(QLatin1String(name)).toUtf8());
    }
    m_store->useInThisProcess();
    // Comes last, so that the next use of the store opens it with the settings just made.
    Corvane::Internal::Store::reset();
}

// The folder getters read the same map, so changing HOME also changes home() and the working
// directory of later runs.
void ClientHarness::setEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

void ClientHarness::unsetEnvironment(const QString &name)
{
    m_environment.remove(name);
}

void ClientHarness::setStandardOutputFile(const QString &path)
{
    m_standardOutputFile = path;
}

void ClientHarness::setLauncher(const QStringList &launcher)
{
    m_launcher = launcher;
}

std::unique_ptr<QProcess> ClientHarness::start(const QStringList &arguments, const QByteArray &input) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setWorkingDirectory(home());
    if (!m_standardOutputFile.isEmpty()) {
        process->setStandardOutputFile(m_standardOutputFile);
    }
    // Started through env so that the program sees itself as "corvaneclient", as it does
    // when a user runs it from the PATH.
    process->start(QStringLiteral("/usr/bin/env"), m_launcher + QStringList{QStringLiteral("corvaneclient")} + arguments);
    // Proves only that env started; a client missing from the PATH shows up later as env's exit
    // status 127.
    if (!process->waitForStarted()) {
        QTest::qFail("corvaneclient could not be started", __FILE__, __LINE__);
        return process;
    }
    if (!input.isEmpty()) {
        process->write(input);
    }
    // Ends the input, without which a client reading to the end would wait for ever.
    process->closeWriteChannel();
    return process;
}

ClientRun ClientHarness::run(const QStringList &arguments, const QByteArray &input) const
{
    const std::unique_ptr<QProcess> process = start(arguments, input);
    ClientRun result;
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart) {
        return result;
    }
    if (!process->waitForFinished(runTimeoutMs)) {
        process->kill();
        // Waits for the killed process to be gone before its QProcess is destroyed; the result
        // keeps status -1 and no output.
        process->waitForFinished();
        QTest::qFail(qPrintable(QLatin1String("corvaneclient did not finish: ") + arguments.join(QLatin1Char(' '))), __FILE__, __LINE__);
        return result;
    }
    result.out = process->readAllStandardOutput();
    result.err = process->readAllStandardError();
    // An exit code of 3 gives 3, a crash gives -1. With a standard output file set, out stays
    // empty.
    result.status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    // Called directly because the QVERIFY macro returns without a value, which a function
    // returning ClientRun cannot do; the result goes back even after a failure.
    QTest::qVerify(!result.out.contains('\x1b') && !result.err.contains('\x1b'),
                   "no escape character in the output",
                   "the client wrote a terminal control sequence",
                   __FILE__,
                   __LINE__);
    return result;
}
