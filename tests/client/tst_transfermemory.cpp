// Moving a tree out of the store and back in holds little of it at a time: `dump`, `export`
// and `import` of a few thousand items of 64 KB each stay below a peak resident size that any
// copy of the tree's payloads in memory would exceed.
//
// The peak is the largest of all client runs this test has waited for (the kernel's account
// of finished children), so each check covers every run before it too. A child counts what
// this process holds when it starts the child, so this process stays small: it seeds the
// store one item at a time and lets the client write the exchange file.

#include "builtpath.h"
#include "clientharness.h"
#include "storefixture.h"

#include <storage/itemstore.h>
#include <storage/session.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/resource.h>

namespace {
// All in one collection, so that holding a collection whole is as bad as holding the tree.
constexpr int items = 2500;
constexpr qsizetype payloadSize = 64 * 1024;
constexpr qint64 payloadTotal = qint64(items) * payloadSize;
// Half of what the payloads take together, which a copy of them needs at the least.
constexpr qint64 peakLimit = payloadTotal / 2;

// Returns payload `number`: bytes of every value, different for every number.
QByteArray payload(int number)
{
    QByteArray bytes(payloadSize, Qt::Uninitialized);
    quint32 state = 2654435761u * quint32(number + 1);
    for (char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

// Returns the largest peak resident size of the finished children of this process, in bytes.
qint64 childrenPeak()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // Linux counts it in kilobytes.
    return qint64(usage.ru_maxrss) * 1024;
}

void verifyPeak()
{
    const QString peak = QStringLiteral("peak %1 MB with %2 MB of payloads").arg(childrenPeak() >> 20).arg(payloadTotal >> 20);
    qInfo("%s", qPrintable(peak));
    QVERIFY2(childrenPeak() < peakLimit, qPrintable(peak));
}
}

class TransferMemoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dumpHoldsOnePayloadAtATime();
    void exportHoldsOneBatchAtATime();
    void importHoldsOnePayloadAtATime();

private:
    QString exchangeFile() const;

    std::unique_ptr<ClientHarness> m_harness;
    QTemporaryDir m_files;
};

void TransferMemoryTest::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory resident for a while, so peaks say nothing here");
#endif
    QVERIFY(m_files.isValid());
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->useStoreInThisProcess();
    QCOMPARE(childrenPeak(), 0);

    const Corvane::Collection tree = StoreFixture::createCollection(QStringLiteral("Tree"));
    const Corvane::Collection mail = StoreFixture::createCollection(QStringLiteral("Mail"), tree);
    QVERIFY(mail.isValid());
    Corvane::Internal::Session session(Corvane::Internal::Session::Write);
    Corvane::Internal::ItemStore store(session);
    for (int number = 0; number < items; ++number) {
        Corvane::Item item(QStringLiteral("message/rfc822"));
        item.setPayloadFromData(payload(number));
        QVERIFY2(store.create(item, mail.id()), qPrintable(session.status().text()));
    }
    QVERIFY2(session.commit(), qPrintable(session.status().text()));
}

QString TransferMemoryTest::exchangeFile() const
{
    return m_files.filePath(QStringLiteral("tree.xml"));
}

void TransferMemoryTest::dumpHoldsOnePayloadAtATime()
{
    const QString destination = m_files.filePath(QStringLiteral("dump"));
    QVERIFY(QDir().mkpath(destination));
    const ClientRun run = m_harness->run({QStringLiteral("dump"), QStringLiteral("/Tree"), destination});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.outText().count(QLatin1String(" -> ")), items);
    QFile last(destination + QLatin1String("/Tree/Mail/") + run.outText().section(QLatin1Char('/'), -1).trimmed());
    QVERIFY(last.open(QIODevice::ReadOnly));
    QCOMPARE(last.readAll(), payload(items - 1));

    verifyPeak();
}

void TransferMemoryTest::exportHoldsOneBatchAtATime()
{
    const ClientRun run = m_harness->run({QStringLiteral("export"), QStringLiteral("/Tree"), exchangeFile()});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
    // Base64 takes four bytes for every three.
    QVERIFY(QFileInfo(exchangeFile()).size() > payloadTotal * 4 / 3);

    verifyPeak();
}

// Imports the file that the export wrote.
void TransferMemoryTest::importHoldsOnePayloadAtATime()
{
    QVERIFY(QFileInfo::exists(exchangeFile()));
    const Corvane::Collection target = StoreFixture::createCollection(QStringLiteral("Target"));
    QVERIFY(target.isValid());

    const ClientRun run = m_harness->run({QStringLiteral("import"), QStringLiteral("/Target"), exchangeFile()});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errText().count(QLatin1String("** Created item '")), items);
    const Corvane::CollectionList tree = StoreFixture::subCollections(target);
    QCOMPARE(tree.size(), 1);
    const Corvane::CollectionList mail = StoreFixture::subCollections(tree.constFirst());
    QCOMPARE(mail.size(), 1);
    QCOMPARE(StoreFixture::itemsIn(mail.constFirst()).constLast().payloadData(), payload(items - 1));

    verifyPeak();
}

QTEST_GUILESS_MAIN(TransferMemoryTest)
#include "tst_transfermemory.moc"
