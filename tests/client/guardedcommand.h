#pragma once

// The check shared by the tests of the destructive commands: without the permission in the
// environment, a command is refused before it looks at its arguments and changes nothing.

#include "builtpath.h"
#include "clientharness.h"
#include "sampletree.h"

#include <QTest>

namespace GuardedCommand {

inline const QString refusal = QStringLiteral(
    "corvaneclient (error): Dangerous or destructive operations are not allowed\n"
    "corvaneclient (error): Set CORVANECLIENT_DANGEROUS=\"enabled\" in environment\n");

// Runs `command` with `arguments` (placeholders of the sample tree filled in) on a fresh
// sample tree, with CORVANECLIENT_DANGEROUS set to `value` when `set`, and checks that it is
// refused with status 2 and the store left as it was.
inline void verifyRefused(const QString &command, bool set, const QString &value, const QStringList &arguments)
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    if (set) {
        harness.setEnvironment(QStringLiteral("CORVANECLIENT_DANGEROUS"), value);
    }
    harness.useStoreInThisProcess();
    const QHash<QString, qint64> ids = SampleTree::build();
    const StoreSnapshot before = StoreSnapshot::take();

    const ClientRun run = harness.run(QStringList{command} + SampleTree::expand(arguments, ids));
    QCOMPARE(run.errText(), refusal);
    QCOMPARE(run.outText(), QString());
    QCOMPARE(run.status, 2);
    QCOMPARE(StoreSnapshot::take().lines(), before.lines());
}

}
