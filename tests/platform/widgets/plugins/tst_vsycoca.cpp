/*
 * Checks how VSycoca tells whether a library path can be used, and when that answer changes. Each
 * test points the application's library paths at entries of a temporary folder, calls
 * ensureCacheValid() to take them in, and reads the kept answer with isAvailable().
 * VSycoca::self() is shared by all the tests, as is the temporary folder, so cleanup() has to undo
 * what a test did to either.
 */
#include <vsycoca.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class VSycocaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void unreadableFolder();
    void answerKeptUntilValidated();

private:
    // Replaces the placeholders "readable", "missing", "file" and "locked" by real paths.
    QStringList paths(const QStringList &kinds) const;

    QStringList m_libraryPaths;
    QTemporaryDir m_root;
};

// Runs before each test and data row, on the same m_root; making a folder that exists already
// succeeds. "missing" is left out on purpose, and opening "file" for writing is enough to create
// it.
void VSycocaTest::init()
{
    m_libraryPaths = QCoreApplication::libraryPaths();
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("readable")));
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("locked")));
    QFile file(m_root.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The order matters at the end: the library paths are restored first, so that the shared cache is
// then validated against them and not against a test's folders. Giving "locked" its permissions
// back also lets the temporary folder be removed.
void VSycocaTest::cleanup()
{
    QFile::setPermissions(m_root.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(m_root.filePath(QStringLiteral("missing"))).removeRecursively();
    QCoreApplication::setLibraryPaths(m_libraryPaths);
    VSycoca::self()->ensureCacheValid();
}

QStringList VSycocaTest::paths(const QStringList &kinds) const
{
    QStringList result;
    for (const QString &kind : kinds) {
        result.append(m_root.filePath(kind));
    }
    return result;
}

void VSycocaTest::availability_data()
{
    QTest::addColumn<QStringList>("libraryPaths");
    QTest::addColumn<bool>("available");

    QTest::newRow("a readable folder") << QStringList{u"readable"_s} << true;
    QTest::newRow("a missing folder before a readable one")
        << QStringList{u"missing"_s, u"readable"_s} << true;
    QTest::newRow("a file before a readable folder") << QStringList{u"file"_s, u"readable"_s} << true;
    QTest::newRow("only a missing folder") << QStringList{u"missing"_s} << false;
    QTest::newRow("only a file") << QStringList{u"file"_s} << false;
    QTest::newRow("a missing folder and a file") << QStringList{u"missing"_s, u"file"_s} << false;
    QTest::newRow("no library paths") << QStringList{} << false;
}

void VSycocaTest::availability()
{
    QFETCH(QStringList, libraryPaths);
    QFETCH(bool, available);

    QCoreApplication::setLibraryPaths(paths(libraryPaths));
    // Makes sure that Qt kept the list as given, missing folders and files included; otherwise the
    // rows would not test what they say.
    QCOMPARE(QCoreApplication::libraryPaths(), paths(libraryPaths));
    // Comes before isAvailable(), which reports the result of the last validation.
    QCOMPARE(VSycoca::self()->ensureCacheValid(), available);
    QCOMPARE(VSycoca::isAvailable(), available);
}

void VSycocaTest::unreadableFolder()
{
    // Skipped before the permissions are touched, as the superuser would find the folder readable
    // and the test would fail.
    if (geteuid() == 0) {
        QSKIP("The superuser can read every folder, whatever its permissions say.");
    }
    // An empty set of flags takes away all permissions, the owner's too. cleanup() gives the
    // owner's back.
    QVERIFY(QFile::setPermissions(m_root.filePath(QStringLiteral("locked")), {}));
    QCoreApplication::setLibraryPaths(paths({QStringLiteral("locked")}));
    QVERIFY(!VSycoca::self()->ensureCacheValid());
    QVERIFY(!VSycoca::isAvailable());
}

void VSycocaTest::answerKeptUntilValidated()
{
    QCoreApplication::setLibraryPaths(paths({QStringLiteral("readable")}));
    QVERIFY(VSycoca::self()->ensureCacheValid());

    // The folders changed, but the cache answers from its last validation.
    QCoreApplication::setLibraryPaths(paths({QStringLiteral("missing")}));
    QVERIFY(VSycoca::isAvailable());
    QVERIFY(!VSycoca::self()->ensureCacheValid());
    QVERIFY(!VSycoca::isAvailable());

    // A folder that appears later counts once the cache is made valid again.
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("missing")));
    QVERIFY(!VSycoca::isAvailable());
    QVERIFY(VSycoca::self()->ensureCacheValid());
    QVERIFY(VSycoca::isAvailable());
}

QTEST_GUILESS_MAIN(VSycocaTest)
#include "tst_vsycoca.moc"
