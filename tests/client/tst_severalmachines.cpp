// One store, several machines: eight processes, each a program of a machine of its own (a
// home and configuration of its own), use the client against one store at once for a while:
// they create, rename, copy, move collections across each other, add and change items, add
// tags and attributes, a command a process; then each runs many commands in one shell, so
// that their transactions meet. In the PostgreSQL pass they reach the server over TCP, as
// machines would; with SQLite they share the store's file.
//
// Afterwards every write a command reported is in the store, no number names two entities,
// the tree has no cycle, the counters agree with a recount, and no command failed but the
// moves that the other machine's move had made impossible (a collection cannot go below
// itself), each refused in the store's own words.

#include "builtpath.h"
#include "clientharness.h"
#include "storefixture.h"
#include "storetestsupport.h"

#include <collectionjobs.h>
#include <itemjobs.h>
#include <tagjobs.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int machines = 8;
constexpr int rounds = 3;
constexpr int races = 60;

// One machine's work, a round at a time: each command's exit status, arguments and output go
// to the log, a line each.
const QByteArray workerScript = R"script(#!/bin/bash
machine=$1 rounds=$2 races=$3 first=$4 second=$5 shared=$6 log=$7
run() {
    output=$(corvaneclient "$@" 2>&1)
    status=$?
    printf '%s\t%s\t%s\n' "$status" "$*" "$(printf '%s' "$output" | tr '\n\t' '  ')" >>"$log"
}
for round in $(seq 1 "$rounds"); do
    name=M$machine-$round
    run create "/$name"
    printf 'payload %s' "$name" >payload
    run add "/$name" payload
    item=$(printf '%s' "$output" | sed -n "s/.*as item \([0-9]*\).*/\1/p")
    printf 'changed %s' "$name" >changed
    run update "$item" changed
    run tags -a "T$name"
    run attributes -a "/$name" "K$round" "V$name"
    run rename "/$name" "R$name"
    run copy "/R$name" /Shared
    # The two machines of a pair move their collections across each other, and back.
    run move "$first" "$second"
    run move "$first" /
done
# Then many commands in one process, so that the machines' transactions meet all the time:
# the moves again, and attributes added to one collection that every machine adds to.
for race in $(seq 1 "$races"); do
    echo "move $first $second"
    echo "move $first /"
    echo "attributes -a $shared K$machine-$race V$machine-$race"
done | corvaneclient shell >shell.out 2>&1
echo "$?" >shell.status
)script";

struct Command {
    int status = -1;
    QStringList arguments;
    QString output;
};

QList<Command> readLog(const QString &fileName)
{
    QList<Command> commands;
    QFile log(fileName);
    if (!log.open(QIODevice::ReadOnly)) {
        return commands;
    }
    while (!log.atEnd()) {
        const QStringList fields = QString::fromUtf8(log.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (fields.size() == 3) {
            commands.append({fields.at(0).toInt(), fields.at(1).split(QLatin1Char(' ')), fields.at(2)});
        }
    }
    return commands;
}

}

class SeveralMachinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writersAtOnce();
};

void SeveralMachinesTest::writersAtOnce()
{
    ClientHarness store(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(store.isValid());
    store.useStoreInThisProcess();
    const Corvane::Collection shared = StoreFixture::createCollection(QStringLiteral("Shared"));
    QVERIFY(shared.isValid());
    // Each pair of machines has two collections to move across each other.
    QList<std::pair<qint64, qint64>> pairs;
    for (int pair = 0; pair < machines / 2; ++pair) {
        const qint64 first = StoreFixture::createCollection(QStringLiteral("P%1A").arg(pair)).id();
        const qint64 second = StoreFixture::createCollection(QStringLiteral("P%1B").arg(pair)).id();
        QVERIFY(first > 0 && second > 0);
        pairs.append({first, second});
    }
    Corvane::Internal::Store::reset();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("machine.sh"));
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly) && scriptFile.write(workerScript) == workerScript.size());
    scriptFile.close();

    std::vector<std::unique_ptr<QProcess>> running;
    for (int machine = 0; machine < machines; ++machine) {
        // A machine of its own: its own home and folders, the store shared.
        const QDir home(folder.filePath(QStringLiteral("machine-%1").arg(machine)));
        QProcessEnvironment environment;
        for (const char *path : {"home", "config", "state", "cache", "runtime", "data"}) {
            QVERIFY(home.mkpath(QLatin1String(path)));
        }
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("PATH"), QFileInfo(builtPath(CORVANECLIENT_BINARY)).absolutePath() + QLatin1String(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("HOME"), home.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("CORVANECLIENT_DANGEROUS"), QStringLiteral("enabled"));
        if (TestStore::onPostgreSql()) {
            environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
            environment.insert(QStringLiteral("CORVANE_DATABASE_URL"), store.storeLocation());
        } else {
            environment.insert(QStringLiteral("XDG_DATA_HOME"), store.dataHome());
        }
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home.filePath(QStringLiteral("home")));
        const auto [first, second] = pairs.at(machine / 2);
        const bool isFirst = machine % 2 == 0;
        process->start(QStringLiteral("/bin/bash"),
                       {script, QString::number(machine), QString::number(rounds), QString::number(races), QString::number(isFirst ? first : second),
                        QString::number(isFirst ? second : first), QString::number(shared.id()), home.filePath(QStringLiteral("log"))});
        running.push_back(std::move(process));
    }
    for (const auto &process : running) {
        QVERIFY(process->waitForFinished(240000));
        QCOMPARE(process->exitCode(), 0);
    }

    store.useStoreInThisProcess();
    const Inspector inspector(store.storeLocation());
    int commands = 0;
    int refusedMoves = 0;
    for (int machine = 0; machine < machines; ++machine) {
        const QList<Command> log = readLog(folder.filePath(QStringLiteral("machine-%1/log").arg(machine)));
        QCOMPARE(log.size(), rounds * 9);
        commands += log.size();
        for (qsizetype index = 0; index < log.size(); ++index) {
            const Command &command = log.at(index);
            const QString what = command.arguments.join(QLatin1Char(' ')) + QLatin1String(": ") + command.output;
            // A move across the other machine's collection is refused once that lies below.
            if (command.arguments.constFirst() == QLatin1String("move") && command.status != 0) {
                QVERIFY2(command.output.contains(QLatin1String("cannot be moved into itself or one of its sub-collections")), qPrintable(what));
                ++refusedMoves;
                continue;
            }
            QVERIFY2(command.status == 0 && !command.output.contains(QLatin1String("corvaneclient (error)")), qPrintable(what));
        }
        // In the shell, errors are the refused moves alone, and every attribute is there.
        QFile shellOutput(folder.filePath(QStringLiteral("machine-%1/home/shell.out").arg(machine)));
        QVERIFY(shellOutput.open(QIODevice::ReadOnly));
        while (!shellOutput.atEnd()) {
            const QString line = QString::fromUtf8(shellOutput.readLine()).trimmed();
            if (line.startsWith(QLatin1String("corvaneclient (error)"))) {
                QVERIFY2(line.contains(QLatin1String("cannot be moved into itself or one of its sub-collections")), qPrintable(line));
                ++refusedMoves;
            }
        }
        for (int race = 1; race <= races; ++race) {
            const QByteArray key = "K" + QByteArray::number(machine) + '-' + QByteArray::number(race);
            QCOMPARE(inspector.value(QStringLiteral("SELECT value FROM collection_attributes WHERE collection_id = %1 AND type = %2").arg(shared.id()).arg(inspector.bytes(key)))
                         .toByteArray(),
                     "V" + key.mid(1));
        }
        // What each round reported is stored.
        for (int round = 1; round <= rounds; ++round) {
            const QString name = QStringLiteral("M%1-%2").arg(machine).arg(round);
            const qint64 collection = inspector.value(QStringLiteral("SELECT id FROM collections WHERE parent_id = 0 AND name = 'R%1'").arg(name)).toLongLong();
            QVERIFY2(collection > 0, qPrintable(name));
            const QByteArray payload = inspector
                                           .value(QStringLiteral("SELECT p.data FROM items i JOIN payloads p ON p.id = i.payload_id WHERE i.collection_id = %1")
                                                      .arg(collection))
                                           .toByteArray();
            QCOMPARE(payload, QByteArray("changed " + name.toUtf8()));
            QCOMPARE(inspector.value(QStringLiteral("SELECT COUNT(*) FROM tags WHERE name = 'T%1'").arg(name)).toInt(), 1);
            QCOMPARE(inspector.value(QStringLiteral("SELECT value FROM collection_attributes WHERE collection_id = %1 AND type = %2")
                                         .arg(collection)
                                         .arg(inspector.bytes("K" + QByteArray::number(round))))
                         .toByteArray(),
                     QByteArray("V" + name.toUtf8()));
            QCOMPARE(inspector.value(QStringLiteral("SELECT COUNT(*) FROM collections c JOIN collections s ON s.id = c.parent_id"
                                                    " WHERE s.parent_id = 0 AND s.name = 'Shared' AND c.name = 'R%1'")
                                         .arg(name))
                         .toInt(),
                     1);
        }
    }
    QCOMPARE(commands, machines * rounds * 9);
    qInfo("%d of the moves found the other machine's collection moved below their own", refusedMoves);

    // One number names one entity; every collection hangs from the root.
    QCOMPARE(inspector.value(QStringLiteral("SELECT COUNT(*) FROM collections c JOIN items i ON i.id = c.id")).toInt(), 0);
    const int collections = inspector.value(QStringLiteral("SELECT COUNT(*) FROM collections")).toInt();
    const int reachable = inspector
                              .value(QStringLiteral("WITH RECURSIVE tree (id, depth) AS (SELECT id, 0 FROM collections WHERE id = 0"
                                                    " UNION ALL SELECT c.id, tree.depth + 1 FROM collections c JOIN tree ON c.parent_id = tree.id"
                                                    " WHERE c.id <> 0 AND tree.depth < 1000)"
                                                    " SELECT COUNT(DISTINCT id) FROM tree"))
                              .toInt();
    QCOMPARE(reachable, collections);
    QCOMPARE(miscountedCollections(store.storeLocation()), QStringList());
}

QTEST_GUILESS_MAIN(SeveralMachinesTest)
#include "tst_severalmachines.moc"
