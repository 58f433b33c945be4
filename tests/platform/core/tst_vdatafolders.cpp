/*
 * Checks how a folder is put at the front of a colon-separated list of data folders, and where the
 * program's own data folder lies. The expected lists use Unix paths and separators.
 */
#include "vdatafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestVDataFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void putsTheFolderFirst_data();
    void putsTheFolderFirst();
    void programDataIsBesideTheProgramFolder();

private:
    // A member, because the rows store its path and the folder must still exist when they are run.
    QTemporaryDir m_folder;
};

void TestVDataFolders::putsTheFolderFirst_data()
{
    QTest::addColumn<QString>("dataDirs");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QVERIFY(m_folder.isValid());
    const QString share = m_folder.path();
    const QString missing = share + u"/missing"_s;

    QTest::newRow("unset: the default stays after it") << QString() << share << share + u":/usr/local/share:/usr/share"_s;
    QTest::newRow("set: before the listed folders") << u"/a:/b"_s << share << share + u":/a:/b"_s;
    QTest::newRow("a path with dots and a slash is cleaned") << u"/a"_s << share + u"/x/../"_s << share + u":/a"_s;
    // The trailing slash does not hide the match, and the list comes back exactly as given, slash
    // included.
    QTest::newRow("listed already: unchanged") << u"/a:"_s + share + u"/:/b"_s << share << u"/a:"_s + share + u"/:/b"_s;
    // The default list already holds this folder, so an unset value stays empty instead of being
    // spelled out.
    QTest::newRow("listed by the default: unchanged") << QString() << u"/usr/share"_s << QString();
    QTest::newRow("missing: unchanged") << u"/a"_s << missing << u"/a"_s;
    QTest::newRow("missing, unset: unchanged") << QString() << missing << QString();
}

void TestVDataFolders::putsTheFolderFirst()
{
    QFETCH(QString, dataDirs);
    QFETCH(QString, folder);
    QFETCH(QString, expected);

    QCOMPARE(VDataFolders::withFolderFirst(dataDirs, folder), expected);
}

void TestVDataFolders::programDataIsBesideTheProgramFolder()
{
    // For a program in /opt/bin this gives /opt/share.
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share"_s);
    QCOMPARE(VDataFolders::programDataFolder(), expected);
    QVERIFY(!VDataFolders::programDataFolder().contains(u".."_s));
}

QTEST_GUILESS_MAIN(TestVDataFolders)
#include "tst_vdatafolders.moc"
