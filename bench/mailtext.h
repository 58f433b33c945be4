#pragma once

#include <QByteArray>

namespace Bench {

// Returns mail number `number` of the benchmarks' stores: an RFC 822 message of 1.5 to 2.5
// kilobytes (headers and a plain-text body of words), the same bytes for the same number on
// every run and machine, different for different numbers.
QByteArray benchmarkMail(qint64 number);

}
