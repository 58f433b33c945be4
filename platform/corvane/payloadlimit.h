#pragma once

#include <QtGlobal>

namespace Corvane {

// The largest payload, in bytes, that the store keeps for one item. A job that would store a
// larger one fails and changes nothing; a program that reads a payload from elsewhere (a file)
// stops reading past it. It lies a little under SQLite's limit of 1,000,000,000 bytes for one
// row, since the row of a payload also holds its item's ID.
inline constexpr qint64 maximumPayloadSize = 999'000'000;

}
