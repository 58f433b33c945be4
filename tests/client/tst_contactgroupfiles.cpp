// Contact groups as files, in and out, with the MIME package the suite ships: add knows the
// type by its name and by the files' suffix, and dump gives a group's file that suffix, also
// where the database lacks the package.

#include "builtpath.h"
#include "clientharness.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString groupType = u"application/x-vnd.zuq.contactgroup"_s;
const QByteArray groupPayload = R"({"kind":"contactgroup","version":1,"name":"Friends","data":[{"name":"Ann","email":"ann@example.org"}]})";

// Writes `payload` to `name` in the harness's home, where the client runs.
bool writeFile(const ClientHarness &harness, const QString &name, const QByteArray &payload)
{
    QFile file(QDir(harness.home()).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(payload) == payload.size();
}

// Returns the ID of the item that add reported adding from `name`, or an empty string.
QString addedItem(const ClientRun &run, const QString &name)
{
    const QRegularExpression added(u"Added file '"_s + QRegularExpression::escape(name) + u"' as item (\\d+)"_s);
    return added.match(run.errText()).captured(1);
}

// Returns the MIME type that info shows for item `id`.
QString mimeTypeOf(const ClientHarness &harness, const QString &id)
{
    static const QRegularExpression line(u"^MIME: +(\\S+)$"_s, QRegularExpression::MultilineOption);
    return line.match(harness.run({u"info"_s, id}).outText()).captured(1);
}

// Dumps the collection `/name` into a new folder of the harness's home and checks that item
// `id` became the file <ID>.group there, with the group's payload.
void checkDumpedAsGroup(const ClientHarness &harness, const QString &name, qint64 id)
{
    QVERIFY(QDir(harness.home()).mkdir(u"out"_s));
    const ClientRun dump = harness.run({u"dump"_s, u'/' + name, u"out"_s});
    QCOMPARE(dump.errText(), QString());
    QCOMPARE(dump.status, 0);
    const QString file = harness.home() + u"/out/%1/%2.group"_s.arg(name).arg(id, 8, 10, QLatin1Char('0'));
    QVERIFY2(dump.outText().contains(u" -> "_s + file + u'\n'), qPrintable(dump.outText()));
    QFile dumped(file);
    QVERIFY2(dumped.open(QIODevice::ReadOnly), qPrintable(dumped.fileName()));
    QCOMPARE(dumped.readAll(), groupPayload);
}

}

class ContactGroupFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addsByTypeName();
    void addsBySuffix_data();
    void addsBySuffix();
    void dumpsWithTheShippedSuffix();
    void dumpsWithTheSuffixWithoutThePackage();
};

// The case that failed with "Invalid MIME type argument" while no package was shipped.
void ContactGroupFilesTest::addsByTypeName()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    QCOMPARE(harness.run({u"create"_s, u"/G"_s}).status, 0);
    QVERIFY(writeFile(harness, u"group.txt"_s, groupPayload));

    const ClientRun run = harness.run({u"add"_s, u"--mime"_s, groupType, u"/G"_s, u"group.txt"_s});
    QCOMPARE(run.status, 0);
    const QString id = addedItem(run, u"group.txt"_s);
    QVERIFY2(!id.isEmpty(), qPrintable(run.errText()));
    QCOMPARE(mimeTypeOf(harness, id), groupType);
}

// The package's glob gives the type by the file's suffix alone, in either case, and only
// where the suffix is the group's.
void ContactGroupFilesTest::addsBySuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("isGroup");

    QTest::newRow("group suffix") << u"friends.group"_s << true;
    QTest::newRow("group suffix in capitals") << u"FRIENDS.GROUP"_s << true;
    QTest::newRow("text suffix") << u"friends.txt"_s << false;
    QTest::newRow("JSON suffix") << u"friends.json"_s << false;
    QTest::newRow("suffix as the name") << u"group"_s << false;
}

void ContactGroupFilesTest::addsBySuffix()
{
    QFETCH(QString, fileName);
    QFETCH(bool, isGroup);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QCOMPARE(harness.run({u"create"_s, u"/G"_s}).status, 0);
    QVERIFY(writeFile(harness, fileName, groupPayload));

    const ClientRun run = harness.run({u"add"_s, u"/G"_s, fileName});
    QCOMPARE(run.status, 0);
    const QString id = addedItem(run, fileName);
    QVERIFY2(!id.isEmpty(), qPrintable(run.errText()));
    const QString type = mimeTypeOf(harness, id);
    QVERIFY(!type.isEmpty());
    QCOMPARE(type == groupType, isGroup);
}

void ContactGroupFilesTest::dumpsWithTheShippedSuffix()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QCOMPARE(harness.run({u"create"_s, u"/G"_s}).status, 0);
    QVERIFY(writeFile(harness, u"group.txt"_s, groupPayload));
    const ClientRun added = harness.run({u"add"_s, u"--mime"_s, groupType, u"/G"_s, u"group.txt"_s});
    const QString id = addedItem(added, u"group.txt"_s);
    QVERIFY2(!id.isEmpty(), qPrintable(added.errText()));
    checkDumpedAsGroup(harness, u"G"_s, id.toLongLong());
}

// A copy of the client in a folder of its own has no data folder beside it: its database is
// the system's alone, which lacks the package unless the suite is installed there.
void ContactGroupFilesTest::dumpsWithTheSuffixWithoutThePackage()
{
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkdir(u"bin"_s));
    const QString copy = elsewhere.filePath(u"bin/corvaneclient"_s);
    QVERIFY(QFile::copy(builtPath(CORVANECLIENT_BINARY), copy));
    ClientHarness harness(copy);
    QVERIFY(harness.isValid());
    QVERIFY(writeFile(harness, u"group.txt"_s, groupPayload));
    const ClientRun refused = harness.run({u"add"_s, u"--mime"_s, groupType, u"/Groups"_s, u"group.txt"_s});
    if (refused.status == 0) {
        QSKIP("The system's MIME database has the suite's package");
    }
    QCOMPARE(refused.errText(), u"corvaneclient (error): Invalid MIME type argument '%1'\n"_s.arg(groupType));

    // Stored as another program of the suite would store it.
    harness.useStoreInThisProcess();
    const Corvane::Item group = StoreFixture::createItem(StoreFixture::createCollection(u"Groups"_s), groupType, groupPayload);
    QVERIFY(group.isValid());
    checkDumpedAsGroup(harness, u"Groups"_s, group.id());
}

QTEST_GUILESS_MAIN(ContactGroupFilesTest)
#include "tst_contactgroupfiles.moc"
