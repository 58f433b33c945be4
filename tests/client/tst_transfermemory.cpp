// Moving a tree out of the store holds one item's payload at a time: `dump` of a few thousand
// items of 64 KB each stays below a peak resident size that any copy of the whole tree in
// memory would exceed.
//
// The peak is the largest of all client runs this test has waited for (the kernel's account
// of finished children), so each check covers every run before it too. The store is seeded
// in this process, which that account leaves out.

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
constexpr int collections = 10;
constexpr int itemsPerCollection = 250;
constexpr qsizetype payloadSize = 64 * 1024;
constexpr qint64 payloadTotal = qint64(collections) * itemsPerCollection * payloadSize;
// Half of what the payloads take together, which a copy of the tree needs at the least.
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
}

class TransferMemoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dumpHoldsOnePayloadAtATime();

private:
    std::unique_ptr<ClientHarness> m_harness;
    QTemporaryDir m_files;
    Corvane::Collection m_tree;
};

void TransferMemoryTest::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory resident for a while, so peaks say nothing here");
#endif
    QVERIFY(m_files.isValid());
    m_harness = std::make_unique<ClientHarness>(QStringLiteral(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_harness->useStoreInThisProcess();
    QCOMPARE(childrenPeak(), 0);

    m_tree = StoreFixture::createCollection(QStringLiteral("Tree"));
    QVERIFY(m_tree.isValid());
    for (int collection = 0; collection < collections; ++collection) {
        const Corvane::Collection child = StoreFixture::createCollection(QStringLiteral("Part %1").arg(collection), m_tree);
        QVERIFY(child.isValid());
        Corvane::Internal::Session session(Corvane::Internal::Session::Write);
        Corvane::Internal::ItemStore store(session);
        for (int item = 0; item < itemsPerCollection; ++item) {
            Corvane::Item mail(QStringLiteral("message/rfc822"));
            mail.setPayloadFromData(payload(collection * itemsPerCollection + item));
            QVERIFY2(store.create(mail, child.id()), qPrintable(session.status().text()));
        }
        QVERIFY2(session.commit(), qPrintable(session.status().text()));
    }
}

void TransferMemoryTest::dumpHoldsOnePayloadAtATime()
{
    const QString destination = m_files.filePath(QStringLiteral("dump"));
    QVERIFY(QDir().mkpath(destination));
    const ClientRun run = m_harness->run({QStringLiteral("dump"), QStringLiteral("/Tree"), destination});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.outText().count(QLatin1String(" -> ")), collections * itemsPerCollection);
    QFile last(destination + QLatin1String("/Tree/Part 9/") + run.outText().section(QLatin1Char('/'), -1).trimmed());
    QVERIFY(last.open(QIODevice::ReadOnly));
    QCOMPARE(last.readAll(), payload(collections * itemsPerCollection - 1));

    QVERIFY2(childrenPeak() < peakLimit, qPrintable(QStringLiteral("peak %1 MB of %2 MB of payloads").arg(childrenPeak() >> 20).arg(payloadTotal >> 20)));
}

QTEST_GUILESS_MAIN(TransferMemoryTest)
#include "tst_transfermemory.moc"
