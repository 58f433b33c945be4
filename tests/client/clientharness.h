#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;
class TestStore;

// What one run of the client produced.
struct ClientRun {
    QByteArray out;
    QByteArray err;
    int status = -1;

    QString outText() const;
    QString errText() const;
};

// Runs a built client binary the way a user meets it: as "corvaneclient" found on the PATH,
// in a fresh environment of its own (temporary HOME and XDG folders, LANG=C.UTF-8, nothing
// inherited from the machine but the system PATH), with optional standard input.
//
// Every run is checked for escape characters in its output; a run that finds one fails the
// current test.
//
// The store is the harness's own: a file in its data folder, or, in the suite's PostgreSQL
// pass, a schema of its own on the test server (teststore.h).
class ClientHarness
{
public:
    // `binary` is the absolute path of a client executable named "corvaneclient".
    explicit ClientHarness(const QString &binary);
    ~ClientHarness();

    bool isValid() const;
    QString home() const;
    QString dataHome() const;
    QString configHome() const;
    QString stateHome() const;
    // The store as TestStore::Connection opens it and as the client's messages name it: the
    // file, or the database URL.
    QString storeLocation() const;
    // Removes the store, as a user who starts afresh does (nothing may have it open);
    // returns false when there was none.
    bool removeStore() const;
    // Keeps the store as it is now in `file`, and puts it back from there (nothing may have
    // it open for writing); return false on failure.
    bool saveStore(const QString &file) const;
    bool restoreStore(const QString &file) const;

    // Points this test process's storage library at the client's store, so that jobs run
    // here seed (or inspect) exactly the data the client sees.
    void useStoreInThisProcess() const;

    void setEnvironment(const QString &name, const QString &value);
    void unsetEnvironment(const QString &name);
    // Sends the standard output of the runs from now on to the file `path`, as a shell's
    // redirection does (an empty path: back to the run's result).
    void setStandardOutputFile(const QString &path);
    // Starts the runs from now on through `launcher` (a tracer, say), which finds the client
    // on the PATH as a user's shell would; empty: directly.
    void setLauncher(const QStringList &launcher);

    ClientRun run(const QStringList &arguments, const QByteArray &input = QByteArray()) const;
    // Starts a run that goes on in the background (a writer alongside other runs, say), with
    // `input` as its whole standard input; the caller waits for it to finish.
    std::unique_ptr<QProcess> start(const QStringList &arguments, const QByteArray &input = QByteArray()) const;

private:
    QString m_binary;
    QTemporaryDir m_root;
    std::unique_ptr<TestStore> m_store;
    QProcessEnvironment m_environment;
    QString m_standardOutputFile;
    QStringList m_launcher;
};
