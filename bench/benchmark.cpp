/*
 * Takes a measurement from warm-up to printed row. measure() passes each run through runOne(),
 * which prepares data and starts the child, then gathers times and peak memory for the row. The
 * first failed run or check ends that measurement through fail(), and the times gathered so far
 * are dropped.
 */
#include "benchmark.h"

#include <algorithm>

namespace Bench {

Benchmark::Benchmark(const QStringList &arguments)
    : m_options(Options::fromCommandLine(arguments))
{
    if (m_options.header) {
        Table::printHeader();
    }
}

const Options &Benchmark::options() const
{
    return m_options;
}

std::optional<Row> Benchmark::measure(const Measurement &measurement)
{
    // The check follows its own program's run directly, before fresh data for the next run can
    // replace what it left. Warm-up times and peaks stay out of the row.
    for (const Command *command : {&measurement.ours, &measurement.reference}) {
        const ChildRun warmUp = runOne(measurement, *command);
        const QString wrong = !warmUp.succeeded || !measurement.checkResult ? QString() : measurement.checkResult();
        if (!warmUp.succeeded || !wrong.isEmpty()) {
            fail(measurement.work, measurement.data, warmUp.succeeded ? command->display() + QLatin1String(": ") + wrong : warmUp.failure);
            return std::nullopt;
        }
    }

    QList<double> ours;
    QList<double> reference;
    Row row{measurement.work, measurement.data, 0, 0, 0, 0, measurement.target};
    for (int round = 0; round < m_options.rounds; ++round) {
        // Alternating the order spreads whatever drifts during a run (caches, other load on
        // the machine) over both programs.
        const bool oursFirst = round % 2 == 0;
        // Round 0 yields {true, false}, ours first; round 1 yields {false, true}, the reference
        // first.
        for (const bool isOurs : {oursFirst, !oursFirst}) {
            const ChildRun run = runOne(measurement, isOurs ? measurement.ours : measurement.reference);
            if (!run.succeeded) {
                fail(measurement.work, measurement.data, run.failure);
                return std::nullopt;
            }
            (isOurs ? ours : reference).append(measurement.timing == Timing::Processor ? run.cpuSeconds : run.seconds);
            // Memory is reported as the highest peak of the timed rounds, not the median.
            qint64 &peak = isOurs ? row.oursPeakBytes : row.referencePeakBytes;
            peak = std::max(peak, run.peakBytes);
        }
    }
    row.oursSeconds = median(ours);
    row.referenceSeconds = median(reference);
    Table::printRow(row);
    return row;
}

ChildRun Benchmark::runOne(const Measurement &measurement, const Command &command)
{
    QString error;
    if (measurement.freshData && !measurement.freshData(&error)) {
        // This relies on a default ChildRun having succeeded false, so measure() handles failed
        // preparation like a failed run.
        ChildRun failed;
        failed.failure = error;
        return failed;
    }
    return runChild(command, measurement.until);
}

void Benchmark::fail(const QString &work, const QString &data, const QString &reason)
{
    // Nothing resets this, so a later good row keeps the exit status at 1.
    m_failed = true;
    Table::printFailure(work, data, reason);
}

int Benchmark::exitCode() const
{
    return m_failed ? 1 : 0;
}

}
