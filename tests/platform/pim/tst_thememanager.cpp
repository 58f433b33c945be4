// Finding page themes in the generic data folders.

#include <thememanager.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Themara::Theme;
using Themara::ThemeManager;

// Qt Test calls init() before each test function and each data row, so every row starts from an
// empty temporary tree and rows cannot see each other's themes.
class TestThemeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lookup_data();
    void lookup();
    void descriptionWithoutName();

private:
    // Writes a theme folder "<data folder>/pages/<theme>/", with a description file naming
    // it `title` unless `title` is null.
    void writeTheme(const QString &dataFolder, const QString &theme, const QString &title);
    QString dataFolder(const QString &name) const;

    // Holds the tree of the current row. Assigning a new one in init() destroys the old
    // QTemporaryDir, which removes its folder from disk.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestThemeManager::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The environment is changed before a manager is built, so that the lookup sees this row's
    // folders and not the data folders of the machine running the test.
    qputenv("HOME", QFile::encodeName(m_root->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder(u"home"_s)));
    // XDG_DATA_DIRS is a colon-separated list in order of preference, so "first" outranks
    // "second".
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataFolder(u"first"_s) + u':' + dataFolder(u"second"_s)));
}

QString TestThemeManager::dataFolder(const QString &name) const
{
    // This only joins a path and creates nothing, so "home" and "first" exist on disk only when a
    // test writes into them.
    return m_root->filePath(name);
}

void TestThemeManager::writeTheme(const QString &folder, const QString &theme, const QString &title)
{
    // For example, ("home", "default", "Mine") gives <root>/home/pages/default/page.theme with the
    // line Name=Mine.
    const QString themeFolder = dataFolder(folder) + u"/pages/"_s + theme;
    QVERIFY(QDir().mkpath(themeFolder));
    // An empty title that is not null would pass this check and write a file with an empty Name.
    if (title.isNull()) {
        return;
    }
    QFile description(themeFolder + u"/page.theme"_s);
    QVERIFY(description.open(QIODevice::WriteOnly));
    // The QFile goes out of scope right after this, which flushes and closes it, so the text is on
    // disk before lookup() builds its manager.
    description.write("[Theme]\nName=" + title.toUtf8() + "\nDescription=A page theme\n");
}

void TestThemeManager::lookup_data()
{
    // Each theme: the data folder it is written to, its folder name, and its description's
    // name (null: no description file).
    QTest::addColumn<QStringList>("folders");
    // The lists folders, themes and titles run in parallel: entry i of each describes the same
    // theme. They must be equally long, because lookup() indexes all of them by the length of
    // folders.
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("wanted");
    // Empty means that no valid theme is expected; expectedName is then not compared.
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedName");

    QTest::newRow("in a system folder") << QStringList{u"second"_s} << QStringList{u"default"_s} << QStringList{u"Default"_s}
                                        << u"default"_s << u"second"_s << u"Default"_s;
    // Both copies are complete, so only the search order can decide: "home" comes before "first",
    // which gives the name Mine.
    QTest::newRow("user's copy wins") << QStringList{u"first"_s, u"home"_s} << QStringList{u"default"_s, u"default"_s}
                                      << QStringList{u"System"_s, u"Mine"_s} << u"default"_s << u"home"_s << u"Mine"_s;
    QTest::newRow("first system folder wins") << QStringList{u"second"_s, u"first"_s} << QStringList{u"default"_s, u"default"_s}
                                              << QStringList{u"Second"_s, u"First"_s} << u"default"_s << u"first"_s << u"First"_s;
    QTest::newRow("other theme only") << QStringList{u"first"_s} << QStringList{u"dark"_s} << QStringList{u"Dark"_s}
                                      << u"default"_s << QString() << QString();
    QTest::newRow("no theme at all") << QStringList() << QStringList() << QStringList() << u"default"_s << QString() << QString();
    QTest::newRow("folder without description") << QStringList{u"first"_s} << QStringList{u"default"_s} << QStringList{QString()}
                                                << u"default"_s << QString() << QString();
    // A folder without a description is no theme, so a complete one further down is used.
    QTest::newRow("incomplete copy is skipped") << QStringList{u"home"_s, u"second"_s} << QStringList{u"default"_s, u"default"_s}
                                                << QStringList{QString(), u"Installed"_s} << u"default"_s << u"second"_s << u"Installed"_s;
    // With an empty name the path would be the pages folder itself, which exists here, so the name
    // has to be refused.
    QTest::newRow("empty name") << QStringList{u"first"_s} << QStringList{u"default"_s} << QStringList{u"Default"_s}
                                << QString() << QString() << QString();
    // A theme name is one folder below the theme path, never a way out of it.
    QTest::newRow("parent folder") << QStringList{u"first"_s} << QStringList{u"default"_s} << QStringList{u"Default"_s}
                                   << u".."_s << QString() << QString();
    // This path leads back to the complete theme written in "first", so a plain check for the
    // description file would accept it. The refusal has to come from the form of the name.
    QTest::newRow("nested path") << QStringList{u"first"_s} << QStringList{u"default"_s} << QStringList{u"Default"_s}
                                 << u"../pages/default"_s << QString() << QString();
}

void TestThemeManager::lookup()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, themes);
    QFETCH(QStringList, titles);
    QFETCH(QString, wanted);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedName);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        writeTheme(folders.at(i), themes.at(i), titles.at(i));
    }
    // A description file with the wrong name does not make a theme either.
    QVERIFY(QDir().mkpath(dataFolder(u"second"_s) + u"/pages/default"_s));
    // This runs in every row, so second/pages/default always exists. In "no theme at all" it is
    // the only candidate and must be passed over; in "in a system folder" the file lies beside a
    // valid page.theme and must do no harm.
    QFile otherDescription(dataFolder(u"second"_s) + u"/pages/default/other.theme"_s);
    QVERIFY(otherDescription.open(QIODevice::WriteOnly));

    const ThemeManager manager(u"page"_s, u"page.theme"_s, nullptr, u"pages/"_s);
    const Theme theme = manager.theme(wanted);

    QCOMPARE(theme.isValid(), !expectedFolder.isEmpty());
    if (theme.isValid()) {
        // The path must be the folder of the winning copy: for "first system folder wins" that is
        // <root>/first/pages/default, although "second" holds a complete copy too.
        QCOMPARE(theme.absolutePath(), dataFolder(expectedFolder) + u"/pages/"_s + wanted);
        QCOMPARE(theme.name(), expectedName);
    } else {
        // QString compares null and empty as equal, so either is accepted as the path of an
        // invalid theme.
        QCOMPARE(theme.absolutePath(), QString());
    }
}

void TestThemeManager::descriptionWithoutName()
{
    // Built by hand because writeTheme() always writes a Name line and always uses the pages
    // folder.
    const QString folder = dataFolder(u"first"_s) + u"/about/plain"_s;
    QVERIFY(QDir().mkpath(folder));
    QFile description(folder + u"/page.theme"_s);
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write("[Theme]\nDescription=No name given\n");
    // The QFile lives until the end of the test, so it is closed here; otherwise the text could
    // still be in its buffer during the lookup.
    description.close();

    // The theme path may be given with or without a trailing slash.
    const Theme theme = ThemeManager(u"page"_s, u"page.theme"_s, nullptr, u"about"_s).theme(u"plain"_s);

    // The manager was a temporary and is already destroyed, so the theme has to carry its own
    // data. With no Name in the description, the name falls back to the folder name, "plain".
    QVERIFY(theme.isValid());
    QCOMPARE(theme.name(), u"plain"_s);
    QCOMPARE(theme.absolutePath(), folder);
}

QTEST_GUILESS_MAIN(TestThemeManager)
#include "tst_thememanager.moc"
