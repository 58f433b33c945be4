// Whether a build is old enough to tell its user, and whether the user wants to be told.

#include <needupdateversionutils.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
namespace Utils = Trellum::NeedUpdateVersionUtils;
using Utils::ObsoleteVersion;

// Checks how a release string and a date are turned into an obsolescence status, and how the
// user's wish to be told is read from and written to a configuration file. The status rows pass in
// today's date, so their results do not depend on the clock. The checkVersion tests do depend on
// the environment: init points the configuration folder at a new temporary one before each test
// row, and the file name in it follows from the application name set in initTestCase.
class TestNeedUpdateVersionUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void status_data();
    void status();
    void checkVersion_data();
    void checkVersion();
    void setCheckVersionIsStored();

private:
    QString configFile() const;
    void writeConfig(const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestNeedUpdateVersionUtils::initTestCase()
{
    // The configuration file is named after the application, so this name and the "versiontestrc"
    // in configFile must change together.
    QCoreApplication::setApplicationName(u"versiontest"_s);
}

// Each test gets an empty configuration folder of its own.
void TestNeedUpdateVersionUtils::init()
{
    // Assigning a new folder destroys the previous QTemporaryDir, which removes its files. A
    // setting stored by one row therefore cannot reach the next.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(u"config"_s)));
}

QString TestNeedUpdateVersionUtils::configFile() const
{
    return m_home->filePath(u"config/versiontestrc"_s);
}

void TestNeedUpdateVersionUtils::writeConfig(const QByteArray &content)
{
    // The temporary folder starts empty and opening a file does not create missing folders, so the
    // folder is made first.
    QVERIFY(QDir().mkpath(m_home->filePath(u"config"_s)));
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and its buffer written out, when it goes out of scope on return, so the
    // caller can read the setting straight away.
    QCOMPARE(file.write(content), content.size());
}

void TestNeedUpdateVersionUtils::status_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<ObsoleteVersion>("expected");

    const QString release = u"25.07.03"_s;
    QTest::newRow("release day") << release << QDate(2025, 7, 3) << ObsoleteVersion::NotObsoleteYet;
    QTest::newRow("before release") << release << QDate(2025, 1, 1) << ObsoleteVersion::NotObsoleteYet;
    QTest::newRow("within six months") << release << QDate(2025, 11, 20) << ObsoleteVersion::NotObsoleteYet;
    // The limit itself still counts as current: 3 July 2025 plus six months is 3 January 2026, and
    // only the 4th is obsolete.
    QTest::newRow("six months to the day") << release << QDate(2026, 1, 3) << ObsoleteVersion::NotObsoleteYet;
    QTest::newRow("a day past six months") << release << QDate(2026, 1, 4) << ObsoleteVersion::ObsoleteVersion;
    QTest::newRow("years later") << release << QDate(2030, 5, 1) << ObsoleteVersion::ObsoleteVersion;
    // Two-digit years are of this century, not 1925.
    QTest::newRow("two-digit year is 20xx") << u"25.07.03"_s << QDate(1926, 1, 1) << ObsoleteVersion::NotObsoleteYet;
    QTest::newRow("four-digit year") << u"2025.07.03"_s << QDate(2026, 1, 4) << ObsoleteVersion::ObsoleteVersion;
    // Six months after the last of August is the end of February.
    QTest::newRow("month end") << u"25.08.31"_s << QDate(2026, 2, 28) << ObsoleteVersion::NotObsoleteYet;
    // 31 August plus six months would be 31 February, which is cut to the 28th, so 1 March is the
    // first obsolete day.
    QTest::newRow("past month end") << u"25.08.31"_s << QDate(2026, 3, 1) << ObsoleteVersion::ObsoleteVersion;

    QTest::newRow("empty") << QString() << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    QTest::newRow("words") << u"last summer"_s << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    QTest::newRow("dashes") << u"25-07-03"_s << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    // This row and the next have the right shape but name no real date, so checking the digits
    // alone is not enough.
    QTest::newRow("no such month") << u"25.13.03"_s << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    QTest::newRow("no such day") << u"25.02.30"_s << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    // The whole string has to be a date; a valid beginning is not accepted.
    QTest::newRow("trailing text") << u"25.07.03 beta"_s << QDate(2026, 1, 4) << ObsoleteVersion::Unknown;
    // An invalid current date gives Unknown even though the release can be read.
    QTest::newRow("invalid today") << release << QDate() << ObsoleteVersion::Unknown;
}

void TestNeedUpdateVersionUtils::status()
{
    QFETCH(QString, release);
    QFETCH(QDate, today);
    QFETCH(ObsoleteVersion, expected);

    QCOMPARE(Utils::obsoleteVersionStatus(release, today), expected);
}

void TestNeedUpdateVersionUtils::checkVersion_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("expected");

    QTest::newRow("no file") << QByteArray() << true;
    // The key counts only in its own group: in another one it is ignored and the check stays on,
    // as it does without a file.
    QTest::newRow("other group") << QByteArray("[General]\ncheckerVersionEnabled=false\n") << true;
    QTest::newRow("disabled") << QByteArray("[Check Version]\ncheckerVersionEnabled=false\n") << false;
    QTest::newRow("enabled") << QByteArray("[Check Version]\ncheckerVersionEnabled=true\n") << true;
}

void TestNeedUpdateVersionUtils::checkVersion()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, expected);
    // For the "no file" row nothing is written, so the default is tested with the file absent
    // rather than empty.
    if (!config.isEmpty()) {
        writeConfig(config);
    }

    QCOMPARE(Utils::checkVersion(), expected);
}

void TestNeedUpdateVersionUtils::setCheckVersionIsStored()
{
    Utils::setCheckVersion(false);
    QVERIFY(!Utils::checkVersion());

    // Reading the file directly shows that the setting reached the disk and was not just
    // remembered in the process.
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("checkerVersionEnabled=false"), qPrintable(configFile()));

    // Switching back on shows that a stored "false" can be replaced.
    Utils::setCheckVersion(true);
    QVERIFY(Utils::checkVersion());
}

QTEST_GUILESS_MAIN(TestNeedUpdateVersionUtils)
#include "tst_needupdateversionutils.moc"
