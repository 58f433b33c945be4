#include "childrun.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// A null-terminated array of C strings, as exec takes them, kept alive with their bytes.
class CStringArray
{
public:
    explicit CStringArray(const QStringList &strings)
    {
        for (const QString &string : strings) {
            m_bytes.push_back(string.toLocal8Bit());
        }
        for (QByteArray &bytes : m_bytes) {
            m_pointers.push_back(bytes.data());
        }
        m_pointers.push_back(nullptr);
    }
    char *const *data()
    {
        return m_pointers.data();
    }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

// Returns what `file` holds, from its start.
QByteArray contents(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, qsizetype(read));
    }
    return bytes;
}

// Reads `fd` to its end; returns when the first byte arrived, or nothing when none did.
std::optional<Clock::time_point> drainNotingFirstByte(int fd)
{
    std::optional<Clock::time_point> first;
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read > 0) {
            if (!first) {
                first = Clock::now();
            }
        } else if (read == 0 || errno != EINTR) {
            return first;
        }
    }
}

}

QString Command::display() const
{
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

ChildRun runChild(const Command &command, Until until)
{
    ChildRun run;
    // Through the launcher, which counts the program's own peak memory (see launcher.cpp);
    // it writes what the program used to the descriptor named here.
    constexpr int reportDescriptor = 3;
    const QString launcher = QStringLiteral(LAUNCHER_BINARY);
    CStringArray argv(QStringList{launcher, QString::number(reportDescriptor), command.program} + command.arguments);
    CStringArray envp(command.environment);
    const QByteArray program = launcher.toLocal8Bit();

    // Standard error and the report go to anonymous files: a pipe could fill up while
    // nobody reads it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> errors(std::tmpfile(), &std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> report(std::tmpfile(), &std::fclose);
    int output[2] = {-1, -1};
    if (!errors || !report || (until == Until::FirstOutput && ::pipe2(output, O_CLOEXEC) != 0)) {
        run.failure = QStringLiteral("cannot set up the output of %1: %2").arg(command.display(), QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    ::fcntl(fileno(errors.get()), F_SETFD, FD_CLOEXEC);
    ::fcntl(fileno(report.get()), F_SETFD, FD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (until == Until::FirstOutput) {
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(errors.get()), STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(report.get()), reportDescriptor);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    std::optional<Clock::time_point> firstOutput;
    if (until == Until::FirstOutput) {
        ::close(output[1]);
        if (spawned == 0) {
            firstOutput = drainNotingFirstByte(output[0]);
        }
        ::close(output[0]);
    }
    if (spawned != 0) {
        run.failure = QStringLiteral("cannot start %1: %2").arg(command.display(), QString::fromLocal8Bit(std::strerror(spawned)));
        return run;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const Clock::time_point end = Clock::now();

    // What the launcher counted for the program: the peak resident set in kilobytes (as
    // Linux counts it), user and system time in microseconds, the time from its start to
    // its end in nanoseconds.
    const QList<QByteArray> used = contents(report.get()).trimmed().split(' ');
    if (used.size() == 4) {
        run.peakBytes = used.at(0).toLongLong() * 1024;
        run.cpuSeconds = double(used.at(1).toLongLong() + used.at(2).toLongLong()) / 1e6;
    }
    const double elapsed = used.size() == 4 ? double(used.at(3).toLongLong()) / 1e9 : secondsBetween(start, end);
    run.seconds = until == Until::FirstOutput && firstOutput ? secondsBetween(start, *firstOutput) : elapsed;
    const QString errorText = QString::fromLocal8Bit(contents(errors.get())).trimmed();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const QString how = WIFEXITED(status) ? QStringLiteral("exited with status %1").arg(WEXITSTATUS(status))
                                              : QStringLiteral("was killed by signal %1").arg(WTERMSIG(status));
        run.failure = QStringLiteral("%1 %2: %3").arg(command.display(), how, errorText);
    } else if (until == Until::FirstOutput && !firstOutput) {
        run.failure = QStringLiteral("%1 printed nothing: %2").arg(command.display(), errorText);
    } else {
        run.succeeded = true;
    }
    return run;
}

}
