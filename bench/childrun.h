#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Bench {

// A program to run: its absolute path, arguments and complete environment ("NAME=value";
// nothing is inherited).
struct Command {
    QString program;
    QStringList arguments;
    QStringList environment;

    // The command line as a user would type it, for messages.
    QString display() const;
};

// Where a timed run ends.
enum class Until {
    // When the program has exited: the time of the whole work.
    Exit,
    // When the program's first byte of output arrives: the time it takes to start.
    FirstOutput,
};

// Which of a run's times a measurement compares.
enum class Timing {
    // From the start until the run ended (see Until).
    Elapsed,
    // The processor time of the whole process: meant for programs that end where the work
    // measured ends.
    Processor,
};

// What one run of a program took.
struct ChildRun {
    // Whether it started, exited with status 0 and, when timed until its first output,
    // printed something.
    bool succeeded = false;
    double seconds = 0;
    // The processor time the program used, in user and in system mode together.
    double cpuSeconds = 0;
    // The peak resident memory of the program itself (its own rusage, not this process's).
    qint64 peakBytes = 0;
    // What went wrong when it did not succeed, with what it wrote to standard error.
    QString failure;
};

// Runs `command` once, with standard input and output on /dev/null (output through a pipe
// when timed until the first output), and returns how long it took and its peak memory.
// Everything the program needs is prepared before the clock starts.
ChildRun runChild(const Command &command, Until until);

}
