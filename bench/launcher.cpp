// Starts one program for the benchmarks and tells what it used:
//
//   launcher REPORT_FD PROGRAM ARGUMENT...
//
// forks, runs PROGRAM with the arguments and this process's environment in the child, waits
// for it, writes "<peak KiB> <user us> <system us> <elapsed ns>" to the file descriptor
// REPORT_FD, and exits as the program did.
//
// The benchmark program cannot start the programs it measures itself: its spawn shares its
// memory with the child until the exec, and Linux then counts the benchmark's own peak
// (tens of megabytes) in the child's. This process has touched next to nothing when it
// forks, so the peak counted is the program's.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: launcher REPORT_FD PROGRAM ARGUMENT...\n");
        return 127;
    }
    const int report = std::atoi(argv[1]);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "launcher: cannot fork: %s\n", std::strerror(errno));
        return 127;
    }
    if (child == 0) {
        close(report);
        execv(argv[2], argv + 2);
        std::fprintf(stderr, "launcher: cannot start %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return 127;
        }
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    const long long elapsed = (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    dprintf(report,
            "%ld %lld %lld %lld\n",
            usage.ru_maxrss,
            static_cast<long long>(usage.ru_utime.tv_sec) * 1000000 + usage.ru_utime.tv_usec,
            static_cast<long long>(usage.ru_stime.tv_sec) * 1000000 + usage.ru_stime.tv_usec,
            elapsed);
    close(report);
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
