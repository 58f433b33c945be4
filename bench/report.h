#pragma once

#include <QList>
#include <QString>

namespace Bench {

// Returns the median of `values` (the mean of the middle two for an even count), 0 for none.
double median(QList<double> values);

// "20", "1k", "100k", "1M", "1.5M": a count as the report's size column shows it.
QString countLabel(qint64 count);
// "830 us", "12.4 ms", "3.21 s".
QString durationLabel(double seconds);
// "14.2 MB" (of 2^20 bytes).
QString memoryLabel(qint64 bytes);

// What a measurement should reach: our time at most `maxRatio` times the reference's, and,
// when `maxPeakBytes` is set, our peak memory at most that, and when `maxPeakRatio` is set, at
// most that many times the reference's peak memory.
struct Target {
    double maxRatio = 0;
    qint64 maxPeakBytes = 0;
    double maxPeakRatio = 0;

    // "<= 2x", "<= 2x, <= 64 MB", "<= 3x, mem <= 2x".
    QString text() const;
    bool isMet(double ratio, qint64 peakBytes, qint64 referencePeakBytes = 0) const;
};

// One measured row: what was measured, on what data, and the medians of both programs.
struct Row {
    QString work;
    QString data;
    double oursSeconds = 0;
    double referenceSeconds = 0;
    qint64 oursPeakBytes = 0;
    qint64 referencePeakBytes = 0;
    Target target;
};

// Prints the report's table on standard output, one aligned line per row, in the same
// columns in every benchmark program so that a run of all of them reads as one table.
namespace Table {
void printHeader();
void printRow(const Row &row);
// A row whose measurement could not be taken; `reason` goes to standard error.
void printFailure(const QString &work, const QString &data, const QString &reason);
}

}
