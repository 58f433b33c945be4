/*
 * Checks where VPluginFolders puts the program's own plugin folder in a list of library paths, and
 * how that folder is derived from the program's location. The placing tests pass in the list, the
 * folder and Qt's plugin folder, so they depend on neither the real installation nor the
 * application's current paths. Their folders are made once in a temporary root and shared by the
 * data rows.
 */
#include "vpluginfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

class TestVPluginFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placesTheProgramFolder_data();
    void placesTheProgramFolder();
    void programFolderIsRelativeToTheProgram();

private:
    QTemporaryDir m_root;
    QString m_own;
    QString m_qt;
    QString m_user;
};

void TestVPluginFolders::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Canonical, as the folder added is: the temporary folder's path may run through a link.
    for (auto [folder, path] : {std::pair{&m_own, u"prefix/lib/qt6/plugins"_s}, {&m_qt, u"qt/plugins"_s}, {&m_user, u"user"_s}}) {
        // The folder has to exist before its canonical path is asked for: canonicalFilePath()
        // returns an empty string for a missing path.
        QVERIFY(QDir().mkpath(m_root.filePath(path)));
        *folder = QFileInfo(m_root.filePath(path)).canonicalFilePath();
    }
}

void TestVPluginFolders::placesTheProgramFolder_data()
{
    QTest::addColumn<QStringList>("libraryPaths");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("expected");

    // Not created on disk; it is one more list entry, showing that what follows Qt's folder keeps
    // its place.
    const QString bin = m_root.filePath(u"prefix/bin"_s);
    QTest::newRow("after QT_PLUGIN_PATH, before Qt's own") << QStringList{m_user, m_qt, bin} << m_own << QStringList{m_user, m_own, m_qt, bin};
    QTest::newRow("no Qt folder listed: at the end") << QStringList{m_user, bin} << m_own << QStringList{m_user, bin, m_own};
    // The last part of m_own is "plugins", so going up and into "plugins" again names m_own
    // itself. The expected entry has neither the dots nor the closing slash.
    QTest::newRow("written with dots: cleaned") << QStringList{m_qt} << m_own + u"/../plugins/"_s << QStringList{m_own, m_qt};
    QTest::newRow("listed already, written otherwise: unchanged")
        << QStringList{m_qt, m_own + u"/"_s} << m_own << QStringList{m_qt, m_own + u"/"_s};
    // Installed under Qt's own prefix, the program's folder is Qt's.
    QTest::newRow("Qt's own folder: unchanged") << QStringList{m_user, m_qt} << m_qt << QStringList{m_user, m_qt};
    QTest::newRow("missing: unchanged") << QStringList{m_qt} << m_root.filePath(u"missing"_s) << QStringList{m_qt};
}

void TestVPluginFolders::placesTheProgramFolder()
{
    QFETCH(QStringList, libraryPaths);
    QFETCH(QString, folder);
    QFETCH(QStringList, expected);

    QCOMPARE(VPluginFolders::withProgramFolder(libraryPaths, folder, m_qt), expected);
}

void TestVPluginFolders::programFolderIsRelativeToTheProgram()
{
    const QString folder = VPluginFolders::programPluginFolder();
    // cleanPath() folds the ".." into the parent folder. The added slash makes the match end at a
    // whole folder name: with the parent /x/app, /x/app2/plugins would not pass.
    QVERIFY2(folder.startsWith(QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/.."_s) + u'/'), qPrintable(folder));
    QVERIFY(folder.endsWith(u"/plugins"_s));
    QVERIFY(!folder.contains(u".."_s));
}

QTEST_GUILESS_MAIN(TestVPluginFolders)
#include "tst_vpluginfolders.moc"
