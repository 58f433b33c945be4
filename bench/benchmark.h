#pragma once

#include "childrun.h"
#include "options.h"
#include "report.h"

#include <functional>
#include <optional>

namespace Bench {

// Two programs doing the same work, ours and the reference it is held against.
struct Measurement {
    // What was measured, and on what data, as the report shows it ("list -l", "100k items").
    QString work;
    QString data;
    Command ours;
    Command reference;
    Target target;
    Until until = Until::Exit;
    // Which time the row compares: the time that passed, or the processor time the programs
    // used (when they wait for something that is not theirs, such as a display server).
    Timing timing = Timing::Elapsed;
    // Run before every run of either program, outside the timed part: puts fresh data in
    // place for work that changes its store. Returns false with the error set.
    std::function<bool(QString *error)> freshData = nullptr;
    // Run after the first run of each program: returns what is wrong with the data the run
    // left (a reference that did less than ours would be no reference), or an empty string.
    std::function<QString()> checkResult = nullptr;
};

// The frame of one benchmark program: its options and the measurements it prints.
class Benchmark
{
public:
    // Reads the options of the program's command line (ending the program for a bad one)
    // and prints the table's header unless told not to.
    explicit Benchmark(const QStringList &arguments);

    const Options &options() const;

    // Runs each program of `measurement` once untimed (to warm the caches and check what it
    // did), then `rounds` times each, alternating which goes first, and prints the medians.
    // Returns the row it printed; nothing when the row could not be measured.
    std::optional<Row> measure(const Measurement &measurement);
    // Prints a row that could not be measured, with the reason on standard error.
    void fail(const QString &work, const QString &data, const QString &reason);

    // The program's exit status: 1 when a row could not be measured.
    int exitCode() const;

private:
    // Runs one program of the measurement, with fresh data first when it needs some.
    ChildRun runOne(const Measurement &measurement, const Command &command);

    Options m_options;
    bool m_failed = false;
};

}
