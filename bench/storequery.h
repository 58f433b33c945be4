#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace Bench {

// Runs `statement` with `values` bound on the store file `storeFile` (a connection of its
// own, closed again) and returns the first column of its first row as a number, or nothing
// with `error` set. For looking up IDs and checking what a run left behind; never timed.
std::optional<qint64> queryNumber(const QString &storeFile, const QString &statement, const QVariantList &values, QString *error);

// A statement that counts something, and the count it should give.
struct ExpectedCount {
    QString statement;
    qint64 count;
};

// Returns what differs from `expected` in the store file `storeFile` ("... gave 0, not
// 20"), or an empty string when every count is as expected.
QString checkCounts(const QString &storeFile, const QList<ExpectedCount> &expected);

// Returns the ID of the top-level collection `name` of the store file `storeFile`, or
// nothing with `error` set.
std::optional<qint64> topLevelCollectionId(const QString &storeFile, const QString &name, QString *error);

}
