// Reading a file that is to become a payload, with a small limit in place of the store's: the
// bytes of a file that fits, and a refusal that names the file and the limit for one that does
// not, found before reading when the file tells its size and while reading when it grows or
// never ends.

#include "payloadfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 limit = 10;

QString tooLarge(const QString &fileName)
{
    return QStringLiteral("File ‘%1’ is too large for the store, which takes at most 10 bytes for one item").arg(fileName);
}

}

class PayloadFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void growingFile();
    void endlessDevice();
};

void PayloadFileTest::read_data()
{
    QTest::addColumn<QByteArray>("content");
    // Where reading starts.
    QTest::addColumn<qint64>("position");
    // Null when the file is refused.
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("empty") << QByteArray() << qint64(0) << QByteArray("");
    QTest::newRow("below the limit") << QByteArray("12345") << qint64(0) << QByteArray("12345");
    QTest::newRow("at the limit") << QByteArray("1234567890") << qint64(0) << QByteArray("1234567890");
    QTest::newRow("one byte above") << QByteArray("1234567890x") << qint64(0) << QByteArray();
    QTest::newRow("far above") << QByteArray(100000, 'x') << qint64(0) << QByteArray();
    QTest::newRow("rest within the limit") << QByteArray("abcde1234567890") << qint64(5) << QByteArray("1234567890");
}

void PayloadFileTest::read()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, position);
    QFETCH(QByteArray, payload);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(content), content.size());
    QVERIFY(file.seek(position));

    QString error;
    const std::optional<QByteArray> read = PayloadFile::read(file, &error, limit);
    QCOMPARE(read.has_value(), !payload.isNull());
    if (read) {
        QCOMPARE(*read, payload);
        QCOMPARE(error, QString());
    } else {
        QCOMPARE(error, tooLarge(file.fileName()));
        // Refused from its size alone.
        QCOMPARE(file.pos(), position);
    }
}

void PayloadFileTest::growingFile()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("growing")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    QCOMPARE(file.write("small"), 5);
    QVERIFY(file.seek(0));
    // Grows by another writer between the look at its size and the reading.
    QFile writer(file.fileName());
    QVERIFY(writer.open(QIODevice::Append | QIODevice::Unbuffered));
    QCOMPARE(writer.write(QByteArray(1000, 'x')), 1000);

    QString error;
    QVERIFY(!PayloadFile::read(file, &error, limit));
    QCOMPARE(error, tooLarge(file.fileName()));
}

void PayloadFileTest::endlessDevice()
{
    QFile zero(QStringLiteral("/dev/zero"));
    QVERIFY(zero.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY(!PayloadFile::read(zero, &error, limit));
    QCOMPARE(error, tooLarge(QStringLiteral("/dev/zero")));
    // It stopped right after the limit.
    QVERIFY(zero.pos() <= limit + 1);
}

QTEST_GUILESS_MAIN(PayloadFileTest)
#include "tst_payloadfile.moc"
