#pragma once

// What the fuzz targets share: the application object Qt needs, in an environment of its
// own; silence; files for the readers that only read files; and a way to report a broken
// promise. Each target is one file, so these are inline.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Drops Qt's messages: readers warn about bad input, which is all a fuzzer feeds them, and
// millions of lines on standard error would slow it down. A fatal message still aborts.
inline void discardMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Returns the folder this process writes its files in, made on the first call and removed
// when the process ends normally; below $TMPDIR, which `scripts/dev fuzz` sets to a folder of
// its own.
inline QString temporaryFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvane-fuzz-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder below %s\n", qPrintable(QDir::tempPath()));
        std::abort();
    }
    return folder.path();
}

// Makes the application object of type `Application` (once per process) in an environment
// of its own, and silences Qt. The user's folders (configuration, data, state) are folders
// of the temporary one, so that no reader sees the files of the machine's user, and widgets
// need no screen. Called from LLVMFuzzerInitialize with the fuzzer's arguments, of which Qt
// sees only the program's name: an option of libFuzzer's must not be taken, or taken away,
// by Qt.
template<typename Application = QCoreApplication>
void initialize(char **argv)
{
    const QString home = temporaryFolder();
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
        qputenv(variable, (home + QLatin1Char('/') + QString::fromLatin1(variable).toLower()).toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(discardMessage);
    static int argumentCount = 1;
    static char *arguments[] = {argv[0], nullptr};
    // Never destroyed: libFuzzer ends the process with exit(), and an application object torn
    // down among the static objects finds Qt's own globals gone.
    static const Application *application = new Application(argumentCount, arguments);
    Q_UNUSED(application)
}

// Returns the fuzzer's input as bytes.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Replaces the file `path` with `content` and returns `path`. A file that cannot be written
// stops the fuzzer: every later run would test nothing.
inline QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        std::abort();
    }
    return path;
}

// Writes `content` to the file `name` in the temporary folder and returns its path.
inline QString writeTemporaryFile(const QString &name, const QByteArray &content)
{
    return writeFile(temporaryFolder() + QLatin1Char('/') + name, content);
}

// Stops the fuzzer with `what` when `condition` is false: a reader broke a promise it makes
// for every input, which is a fault as much as a crash is.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

} // namespace FuzzSupport
