/*
 * Turns measurements into a plain-text table on standard output and judges each against its
 * target. The label functions shorten raw numbers, Target compares them with its limits, and the
 * Table functions pass the resulting cells to one line writer. Header and rows line up because
 * they use the same width constants in the same order; a column added to one must be added to the
 * other.
 */
#include "report.h"

#include <QTextStream>

#include <algorithm>
#include <initializer_list>

namespace Bench {

namespace {

struct Cell {
    QString text;
    // The least width in characters; 0 adds no padding.
    int width;
};

// The columns: work, data, ours, reference, ratio, target, met, peak ours, peak reference.
constexpr int workWidth = 22;
constexpr int dataWidth = 16;
constexpr int timeWidth = 9;
constexpr int ratioWidth = 6;
constexpr int targetWidth = 16;
constexpr int metWidth = 3;
constexpr int memoryWidth = 9;

// A single stream, created on first use, serves the whole table, so that lines do not end up in
// separate buffers.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Writes one line of cells, each left-justified to its width (never cut) and two spaces
// apart, and flushes it: a long report shows each row as soon as it is measured.
void writeLine(std::initializer_list<Cell> cells)
{
    QString line;
    for (const Cell &cell : cells) {
        // A text longer than its width pushes the cells after it to the right.
        line += cell.text.leftJustified(cell.width) + QLatin1String("  ");
    }
    // Trimming drops the padding after the last cell.
    out() << line.trimmed() << Qt::endl;
}

QString ratioLabel(double ratio)
{
    return QString::number(ratio, 'f', 2) + QLatin1Char('x');
}

}

// Takes its own copy because it sorts. {3, 1, 2} gives 2; {4, 1, 3, 2} has two middle values, 2
// and 3, and gives 2.5. An empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 == 1 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QString countLabel(qint64 count)
{
    // The larger unit must come first, since the first one that fits is used: 2000000 prints as
    // "2M", 1500 as "1.5k", and 999 falls through to the plain number.
    const std::pair<qint64, char> units[] = {{1000000, 'M'}, {1000, 'k'}};
    for (const auto &[unit, suffix] : units) {
        if (count >= unit) {
            // Whole multiples print without decimals; others keep what tells them apart.
            const double value = double(count) / double(unit);
            return QString::number(value, 'g', 4) + QLatin1Char(suffix);
        }
    }
    return QString::number(count);
}

QString durationLabel(double seconds)
{
    // The unit is chosen before rounding: 0.00025 prints as "250 us", while 0.99996 is still below
    // a second and prints as "1000.0 ms".
    if (seconds < 0.001) {
        return QString::number(seconds * 1e6, 'f', 0) + QLatin1String(" us");
    }
    if (seconds < 1) {
        return QString::number(seconds * 1e3, 'f', 1) + QLatin1String(" ms");
    }
    return QString::number(seconds, 'f', 2) + QLatin1String(" s");
}

QString memoryLabel(qint64 bytes)
{
    // A megabyte here is 1024 * 1024 bytes, so 1572864 prints as "1.5 MB".
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QLatin1String(" MB");
}

QString Target::text() const
{
    // The time limit is always shown; memory limits of 0 or less count as unset and are left out,
    // as isMet ignores them. A ratio of 1.5 with 67108864 bytes reads "<= 1.5x, <= 64 MB".
    QString text = QLatin1String("<= ") + QString::number(maxRatio) + QLatin1Char('x');
    if (maxPeakBytes > 0) {
        text += QLatin1String(", <= ") + QString::number(maxPeakBytes / (1024 * 1024)) + QLatin1String(" MB");
    }
    if (maxPeakRatio > 0) {
        text += QLatin1String(", mem <= ") + QString::number(maxPeakRatio) + QLatin1Char('x');
    }
    return text;
}

bool Target::isMet(double ratio, qint64 peakBytes, qint64 referencePeakBytes) const
{
    // Without a reference peak a relative memory target cannot be met.
    const bool peakRatioMet = maxPeakRatio <= 0 || (referencePeakBytes > 0 && double(peakBytes) <= maxPeakRatio * double(referencePeakBytes));
    // Limits are inclusive, and all that are set must hold. With maxPeakRatio 2 and a reference
    // peak of 10 MB, a peak of exactly 20 MB still passes.
    return ratio <= maxRatio && (maxPeakBytes <= 0 || peakBytes <= maxPeakBytes) && peakRatioMet;
}

namespace Table {

void printHeader()
{
    writeLine({{QStringLiteral("work"), workWidth},
               {QStringLiteral("data"), dataWidth},
               {QStringLiteral("ours"), timeWidth},
               {QStringLiteral("reference"), timeWidth},
               {QStringLiteral("ratio"), ratioWidth},
               {QStringLiteral("target"), targetWidth},
               {QStringLiteral("met"), metWidth},
               {QStringLiteral("peak ours"), memoryWidth},
               {QStringLiteral("peak ref"), memoryWidth}});
}

void printRow(const Row &row)
{
    // A reference time of 0 gives the ratio 0 instead of a division by zero. Otherwise below 1
    // means ours was faster: 0.1 s against 0.2 s prints "0.50x".
    const double ratio = row.referenceSeconds > 0 ? row.oursSeconds / row.referenceSeconds : 0;
    writeLine({{row.work, workWidth},
               {row.data, dataWidth},
               {durationLabel(row.oursSeconds), timeWidth},
               {durationLabel(row.referenceSeconds), timeWidth},
               {ratioLabel(ratio), ratioWidth},
               {row.target.text(), targetWidth},
               {row.target.isMet(ratio, row.oursPeakBytes, row.referencePeakBytes) ? QStringLiteral("yes") : QStringLiteral("no"), metWidth},
               {memoryLabel(row.oursPeakBytes), memoryWidth},
               {memoryLabel(row.referencePeakBytes), memoryWidth}});
}

void printFailure(const QString &work, const QString &data, const QString &reason)
{
    // The table keeps a line for the failed measurement, while the reason goes to standard error,
    // where its length cannot disturb the columns.
    writeLine({{work, workWidth}, {data, dataWidth}, {QStringLiteral("FAILED (see standard error)"), 0}});
    QTextStream err(stderr);
    err << work << QLatin1String(" (") << data << QLatin1String("): ") << reason << Qt::endl;
}

}

}
