#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Bench {

// The average size of the benchmarks' mails, in bytes, unless a store asks for others.
constexpr qsizetype defaultMailSize = 2048;

// Returns mail number `number` of the benchmarks' stores: an RFC 822 message (headers and a
// plain-text body of words) of three quarters to five quarters of `averageSize` bytes (1.5 to
// 2.5 kilobytes by default), the same bytes for the same number and size on every run and
// machine, different for different numbers.
QByteArray mailForBenchmark(qint64 number, qsizetype averageSize = defaultMailSize);

}
