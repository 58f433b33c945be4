/*
 * Tests the seeding program from outside: seed() runs it as a process on a fresh temporary folder,
 * then Bench::queryNumber reads one number from the store file it left there. The first test needs
 * no store; it pins down the mail generator, whose repeatable output lets a later test find a mail
 * in the store by its bytes. seedsTheShape runs once per row of its data function, with a new
 * store each time. No state passes from one test to the next.
 */
#include "mailtext.h"
#include "programs.h"
#include "storequery.h"
#include "storeshape.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the seeding program into `dataHome`; returns its exit status, -1 when it crashed.
int seed(const QString &dataHome, const QStringList &counts)
{
    // A child still running when this object goes out of scope is killed by its destructor, so a
    // timeout leaves no process writing to the folder.
    QProcess seeding;
    seeding.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The data folder comes last, after the options.
    seeding.start(Bench::Programs::seedStore(), counts + QStringList{dataHome});
    // waitForFinished also returns false when the program could not be started or takes longer
    // than 60 seconds, so -1 covers those cases as well as a crash.
    if (!seeding.waitForFinished(60000) || seeding.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return seeding.exitCode();
}

}

class TestSeedStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mailsAreDeterministic();
    void seedsTheShape_data();
    void seedsTheShape();
    void storesMailsInNumberOrder();
    void refusesAnExistingStore();
};

void TestSeedStore::mailsAreDeterministic()
{
    // Each number is also compared with its successor, so 0 is checked against mail 1 and 999999
    // against mail 1000000.
    for (qint64 number : {0, 1, 41, 999999}) {
        const QByteArray mail = Bench::mailForBenchmark(number);
        QCOMPARE(Bench::mailForBenchmark(number), mail);
        QVERIFY(Bench::mailForBenchmark(number + 1) != mail);
        QVERIFY2(mail.size() >= 1536 && mail.size() < 2700, qPrintable(QString::number(mail.size())));
        QVERIFY(mail.startsWith("From: "));
        // The colon ends the number: without it, the subject of mail 1 would also be found in
        // "Message 10". The leading line break ties the match to the start of a header line.
        const QByteArray subject = "\r\nSubject: Message " + QByteArray::number(number) + ':';
        QVERIFY(mail.contains(subject));
        // Headers and body, as a mail parser needs them.
        QVERIFY(mail.contains("\r\n\r\n"));
        // Naming the default size must give the same bytes as leaving it out.
        QCOMPARE(Bench::mailForBenchmark(number, Bench::defaultMailSize), mail);

        // The size is a target, not an exact length: for 8192 the lower bound is three quarters of
        // it (6144), the upper one about a quarter above it.
        const QByteArray large = Bench::mailForBenchmark(number, 8192);
        QCOMPARE(Bench::mailForBenchmark(number, 8192), large);
        QVERIFY2(large.size() >= 6144 && large.size() < 10300, qPrintable(QString::number(large.size())));
        QVERIFY(large.contains(subject));
    }
}

// Each row holds the options for the seeding program, a statement that yields a single number, and
// the number expected. A new row needs no code elsewhere.
void TestSeedStore::seedsTheShape_data()
{
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<qint64>("count");

    const QStringList both{QStringLiteral("--mails"), QStringLiteral("7"), QStringLiteral("--collections"), QStringLiteral("25")};
    const QString inboxItems = QStringLiteral("SELECT COUNT(*) FROM items i JOIN collections c ON c.id = i.collection_id WHERE c.name = 'Inbox' AND c.parent_id = 0");
    QTest::newRow("mails in the inbox") << both << inboxItems << qint64(7);
    QTest::newRow("all mails are messages") << both << QStringLiteral("SELECT COUNT(*) FROM items WHERE mime_type = 'message/rfc822'") << qint64(7);
    // Of the numbers 0 to 6, every third from 0 on has no \SEEN flag, which makes three. The cast
    // matters because SQLite never finds a text equal to a blob: against flags stored as blobs,
    // plain text would match none and count all seven mails.
    QTest::newRow("mails 0, 3 and 6 are unread")
        << both << QStringLiteral("SELECT COUNT(*) FROM items i WHERE NOT EXISTS (SELECT 1 FROM item_flags f WHERE f.item_id = i.id AND f.flag = CAST('\\SEEN' AS BLOB))")
        << qint64(3);
    // Counts archives without items, so a missing archive gives 0 and fails just as a filled one
    // does.
    QTest::newRow("the archive is empty")
        << both << QStringLiteral("SELECT COUNT(*) FROM collections c WHERE c.name = 'Archive' AND c.parent_id = 0 AND NOT EXISTS (SELECT 1 FROM items i WHERE i.collection_id = c.id)")
        << qint64(1);
    QTest::newRow("folders") << both << QStringLiteral("SELECT COUNT(*) FROM collections WHERE name LIKE 'Folder %'") << qint64(25);
    // The other 15 of the 25 folders must have a parent; the next two rows check one from each
    // block of ten. Folder 10 lies below folder 0 and folder 24 below folder 1, which fits 24 / 10
    // - 1 = 1 in whole numbers.
    QTest::newRow("ten folders at the top") << both << QStringLiteral("SELECT COUNT(*) FROM collections WHERE name LIKE 'Folder %' AND parent_id = 0") << qint64(10);
    QTest::newRow("folder 10 below folder 0")
        << both << QStringLiteral("SELECT COUNT(*) FROM collections c JOIN collections p ON p.id = c.parent_id WHERE c.name = 'Folder 10' AND p.name = 'Folder 0'")
        << qint64(1);
    QTest::newRow("folder 24 below folder 1")
        << both << QStringLiteral("SELECT COUNT(*) FROM collections c JOIN collections p ON p.id = c.parent_id WHERE c.name = 'Folder 24' AND p.name = 'Folder 1'")
        << qint64(1);
    const QStringList large{QStringLiteral("--mails"), QStringLiteral("20"), QStringLiteral("--mail-size"), QStringLiteral("8192")};
    QTest::newRow("mails of a chosen size") << large << QStringLiteral("SELECT COUNT(*) FROM items WHERE size BETWEEN 6144 AND 10300") << qint64(20);
    // The comparison itself is the number, 1 when it holds. It catches what the previous row lets
    // through, such as 20 mails all close to 6144 bytes.
    QTest::newRow("mails of a chosen size, about that on average")
        << large << QStringLiteral("SELECT AVG(size) BETWEEN 7000 AND 9400 FROM items") << qint64(1);
    const QStringList foldersOnly{QStringLiteral("--collections"), QStringLiteral("3")};
    // Exactly three collections at the top means that neither an inbox nor an archive was added to
    // the three folders.
    QTest::newRow("no inbox without mails") << foldersOnly << QStringLiteral("SELECT COUNT(*) FROM collections WHERE parent_id = 0") << qint64(3);
    QTest::newRow("no items without mails") << foldersOnly << QStringLiteral("SELECT COUNT(*) FROM items") << qint64(0);
}

void TestSeedStore::seedsTheShape()
{
    QFETCH(QStringList, counts);
    QFETCH(QString, statement);
    QTemporaryDir dataHome;
    QCOMPARE(seed(dataHome.path(), counts), 0);
    QString error;
    const std::optional<qint64> count = Bench::queryNumber(Bench::storeFileIn(dataHome.path()), statement, {}, &error);
    // An empty result means the query failed, which is kept apart from a count of 0.
    QVERIFY2(count, qPrintable(error));
    QTEST(*count, "count");
}

void TestSeedStore::storesMailsInNumberOrder()
{
    QTemporaryDir dataHome;
    QCOMPARE(seed(dataHome.path(), {QStringLiteral("--mails"), QStringLiteral("5")}), 0);
    for (qint64 number = 0; number < 5; ++number) {
        QString error;
        // The position is the number of items whose id is not above that of the item holding this
        // mail: 1 for mail 0, 5 for mail 4. If no payload has these bytes, the inner select is
        // NULL, no row passes the comparison and the count of 0 fails the test.
        const std::optional<qint64> position = Bench::queryNumber(Bench::storeFileIn(dataHome.path()),
                                                                  QStringLiteral("SELECT COUNT(*) FROM items i JOIN payloads p ON p.id = i.payload_id"
                                                                                 " WHERE i.id <= (SELECT i.id FROM items i JOIN payloads p ON p.id = i.payload_id WHERE p.data = ?)"),
                                                                  {Bench::mailForBenchmark(number)},
                                                                  &error);
        QVERIFY2(position, qPrintable(error));
        QCOMPARE(*position, number + 1);
    }
}

void TestSeedStore::refusesAnExistingStore()
{
    QTemporaryDir dataHome;
    QCOMPARE(seed(dataHome.path(), {QStringLiteral("--mails"), QStringLiteral("2")}), 0);
    // The exit code must be 1, so a crash or timeout (-1) does not pass as a refusal. The count
    // below shows that the first run's two mails are still there and no others were added.
    QCOMPARE(seed(dataHome.path(), {QStringLiteral("--mails"), QStringLiteral("2")}), 1);
    QString error;
    const std::optional<qint64> count = Bench::queryNumber(Bench::storeFileIn(dataHome.path()), QStringLiteral("SELECT COUNT(*) FROM items"), {}, &error);
    QVERIFY2(count, qPrintable(error));
    QCOMPARE(*count, 2);
}

QTEST_GUILESS_MAIN(TestSeedStore)
#include "tst_seedstore.moc"
