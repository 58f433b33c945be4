// Colour schemes: reading scheme files, faulty ones refused, finding the installed schemes,
// applying one to the application palette and remembering it for the next start, and the menu
// that offers them.

#include <vactionmenu.h>
#include <vcolorschememanager.h>
#include <vcolorschememenu.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A scheme file's text: the name (none when empty) and the lines of group "Colors".
QString schemeText(const QString &name, const QString &colours)
{
    // An empty name drops the whole ColorScheme group, which is how the rows about a missing name
    // are made. The name "Dusk" gives "[ColorScheme]", "Name=Dusk", "[Colors]" and then the
    // colours. As the colours come last, a caller can start a further group such as
    // "[Colors][Disabled]" inside that string.
    QString text;
    if (!name.isEmpty()) {
        text += u"[ColorScheme]\nName="_s + name + u'\n';
    }
    return text + u"[Colors]\n"_s + colours;
}

// Makes the folders first, because QFile creates a missing file but not its folder. An empty text
// counts as a failure, since write() then returns 0.
bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

// Marks a checked entry with " *", so that one list comparison covers order, texts and check mark:
// with "dusk" active the result is "Default", "Apricot", "Dusk *".
QStringList entryTexts(const VActionMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->menu()->actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text() + (action->isChecked() ? u" *"_s : QString()));
        }
    }
    return texts;
}

// Compares the bare text, without the mark that entryTexts() adds, and returns null when nothing
// matches. The callers use the result at once, so they must ask for an entry the menu has.
QAction *entry(const VActionMenu *menu, const QString &text)
{
    for (QAction *action : menu->menu()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// The environment is redirected once for the whole run. init() then rewrites the installed schemes
// and clears the remembered one before each test and data row, and cleanup() puts the palette
// back, so the tests do not depend on their order.
class TestVColorSchemeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void readsSchemeFiles_data();
    void readsSchemeFiles();
    void refusesFaultyFiles_data();
    void refusesFaultyFiles();
    void findsTheInstalledSchemes();
    void activatingAppliesAndRemembers();
    void unknownSchemeChangesNothing();
    void forgottenSchemeLeavesThePlatformPalette();
    void menuOffersTheSchemes();

private:
    QString userFolder() const;
    QString systemFolder() const;

    QTemporaryDir m_home;
    // Taken before a manager exists. It serves both to undo a scheme and as the expected palette
    // when no scheme is active.
    QPalette m_platformPalette;
};

// Must stay "colorschemes" below the folder that initTestCase() puts in XDG_DATA_HOME;
// systemFolder() matches XDG_DATA_DIRS in the same way.
QString TestVColorSchemeManager::userFolder() const
{
    return m_home.filePath(u"data/colorschemes"_s);
}

QString TestVColorSchemeManager::systemFolder() const
{
    return m_home.filePath(u"system/colorschemes"_s);
}

// The variables have to be set before the first manager or configuration is opened, otherwise the
// tests would read and change the settings of whoever runs them.
void TestVColorSchemeManager::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(u"data"_s)));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_home.filePath(u"system"_s)));
    m_platformPalette = QApplication::palette();
}

void TestVColorSchemeManager::init()
{
    // Clears what an earlier test left behind, such as the user's own "dusk" or the faulty
    // "broken" scheme, before the two standard schemes are written anew.
    QDir(userFolder()).removeRecursively();
    QDir(systemFolder()).removeRecursively();
    QVERIFY(writeFile(systemFolder() + u"/dusk.colorscheme"_s, schemeText(u"Dusk"_s, u"Window=#203040\nHighlight=#ff8000\n"_s)));
    QVERIFY(writeFile(systemFolder() + u"/apricot.colorscheme"_s, schemeText(u"Apricot"_s, u"Window=#ffe0c0\n"_s)));
    // Activating a scheme stores its id in this group, and a new manager applies the stored id.
    // Without the reset, a test would start with the scheme of the one before it.
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    config->deleteGroup(u"UiSettings"_s);
    config->sync();
}

// The palette belongs to the application and outlives the managers. Qt Test calls cleanup() after
// a failed check too, so a scheme does not leak into the next test.
void TestVColorSchemeManager::cleanup()
{
    QApplication::setPalette(m_platformPalette);
}

void TestVColorSchemeManager::readsSchemeFiles_data()
{
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("expected");

    // Sets five roles and no Disabled or Inactive group, so the rows built on it show what is
    // derived and what an added group overrides.
    const QString full = u"Window=#202020\nWindowText=#e0e0e0\nBase=#000000\nText=#ffffff\nButton=#404040\n"_s;
    QTest::newRow("a colour as given") << full << QPalette::Active << QPalette::Base << QColor(0x00, 0x00, 0x00);
    QTest::newRow("the same in every group") << full << QPalette::Inactive << QPalette::Text << QColor(0xff, 0xff, 0xff);
    QTest::newRow("an SVG colour name") << u"Window=navy\n"_s << QPalette::Active << QPalette::Window << QColor(0x00, 0x00, 0x80);
    // White Text on black Base meets halfway: (255 + 0) / 2 is 127.5, which fromRgbF(0.5) turns
    // into #808080.
    QTest::newRow("disabled text dimmed towards its background")
        << full << QPalette::Disabled << QPalette::Text << QColor::fromRgbF(0.5, 0.5, 0.5);
    // The mean of WindowText and Window. 0xe0 + 0x20 is 256, and dividing by 510, twice 255, gives
    // about 0.502 or 128 of 255, hence #808080.
    QTest::newRow("disabled window text too")
        << full << QPalette::Disabled << QPalette::WindowText << QColor::fromRgbF((0xe0 + 0x20) / 510.0, (0xe0 + 0x20) / 510.0, (0xe0 + 0x20) / 510.0);
    // A disabled colour named in the file wins over the dimmed one, which would have been #808080.
    QTest::newRow("a disabled colour given") << full + u"[Colors][Disabled]\nText=#808000\n"_s << QPalette::Disabled << QPalette::Text
                                             << QColor(0x80, 0x80, 0x00);
    QTest::newRow("an inactive colour given") << full + u"[Colors][Inactive]\nHighlight=#112233\n"_s << QPalette::Inactive
                                              << QPalette::Highlight << QColor(0x11, 0x22, 0x33);
    QTest::newRow("an override stays in its group") << full + u"[Colors][Inactive]\nHighlight=#112233\n"_s << QPalette::Active
                                                    << QPalette::Window << QColor(0x20, 0x20, 0x20);
    // Light is not in the file. lighter(150) raises the button's brightness by half, from 128 to
    // 192, so #c0c0c0 is expected.
    QTest::newRow("a shade derived from the button") << u"Window=#ffffff\nButton=#808080\n"_s << QPalette::Active << QPalette::Light
                                                     << QColor(0x80, 0x80, 0x80).lighter(150);
}

void TestVColorSchemeManager::readsSchemeFiles()
{
    QFETCH(QString, colours);
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, expected);
    // This folder is not among the installed ones, as load() takes a path. The id comes from the
    // file name, "night", and the name from the Name entry, "Night".
    const QString path = m_home.filePath(u"loose/night.colorscheme"_s);
    QVERIFY(writeFile(path, schemeText(u"Night"_s, colours)));

    const std::optional<VColorScheme> scheme = VColorScheme::load(path);

    QVERIFY(scheme);
    QCOMPARE(scheme->id(), u"night"_s);
    QCOMPARE(scheme->name(), u"Night"_s);
    QCOMPARE(scheme->path(), path);
    // Compares the #rrggbb names because QColor keeps 16 bits a channel: fromRgbF(0.5) holds
    // 0x8000 and an 8-bit 128 holds 0x8080, which are unequal as colours but both read as 80.
    QCOMPARE(scheme->palette().color(group, role).name(), expected.name());
}

void TestVColorSchemeManager::refusesFaultyFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");

    QTest::newRow("no name") << schemeText(QString(), u"Window=#000000\n"_s) << u"no Name in group ColorScheme"_s;
    QTest::newRow("no window colour") << schemeText(u"Broken"_s, u"Text=#000000\n"_s) << u"no Window colour"_s;
    QTest::newRow("an unknown role") << schemeText(u"Broken"_s, u"Window=#000000\nBackdrop=#000000\n"_s) << u"unknown colour role Backdrop"_s;
    QTest::newRow("not a colour") << schemeText(u"Broken"_s, u"Window=#00000g\n"_s) << u"Window is no colour"_s;
    QTest::newRow("not a colour in a group") << schemeText(u"Broken"_s, u"Window=#000000\n[Colors][Disabled]\nText=dark\n"_s)
                                             << u"Text is no colour"_s;
    // The empty text makes the test write no file at all; a missing file is reported like one
    // without a name.
    QTest::newRow("no file") << QString() << u"no Name in group ColorScheme"_s;
}

void TestVColorSchemeManager::refusesFaultyFiles()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    const QString path = m_home.filePath(u"loose/broken.colorscheme"_s);
    // The rows share one path and init() does not clear this folder, so without the removal the
    // "no file" row would find the file of the row before.
    QFile::remove(path);
    if (!text.isEmpty()) {
        QVERIFY(writeFile(path, text));
    }

    // Has to be announced before load() runs. The whole text must match, and Qt Test fails the row
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(u"VColorScheme: "_s + path + u": "_s + fault));
    QVERIFY(!VColorScheme::load(path));
}

void TestVColorSchemeManager::findsTheInstalledSchemes()
{
    // The user's own "dusk" replaces the system's; a faulty file is left out.
    QVERIFY(writeFile(userFolder() + u"/dusk.colorscheme"_s, schemeText(u"My Dusk"_s, u"Window=#304050\n"_s)));
    QVERIFY(writeFile(systemFolder() + u"/broken.colorscheme"_s, schemeText(QString(), u"Window=#000000\n"_s)));
    QVERIFY(writeFile(systemFolder() + u"/notes.txt"_s, u"not a scheme"_s));
    // A pattern suffices here, so the folder in front of the file name need not be spelled out.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"broken.colorscheme: no Name"_s));

    const VColorSchemeManager manager;

    QStringList names;
    for (const VColorScheme &scheme : manager.schemes()) {
        // Joining id and name shows that the user's file keeps the id "dusk" while its own name,
        // "My Dusk", replaces "Dusk".
        names.append(scheme.id() + u'=' + scheme.name());
    }
    QCOMPARE(names, (QStringList{u"apricot=Apricot"_s, u"dusk=My Dusk"_s}));
    QCOMPARE(manager.scheme(u"dusk"_s)->palette().color(QPalette::Window), QColor(0x30, 0x40, 0x50));
    QVERIFY(!manager.scheme(u"broken"_s));
    QCOMPARE(manager.activeSchemeId(), QString());
}

void TestVColorSchemeManager::activatingAppliesAndRemembers()
{
    {
        VColorSchemeManager manager;
        QSignalSpy changed(&manager, &VColorSchemeManager::activeSchemeChanged);

        QVERIFY(manager.activateScheme(u"dusk"_s));

        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor(0xff, 0x80, 0x00));
        QCOMPARE(manager.activeSchemeId(), u"dusk"_s);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.constFirst().constFirst().toString(), u"dusk"_s);
    }
    // Opens the configuration file by its path, after the manager is gone, to see the choice in
    // the file that the application's name leads to.
    VConfig file(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u'/' + QCoreApplication::applicationName() + u"rc"_s);
    QCOMPARE(file.group(u"UiSettings"_s).readEntry(u"ColorScheme"_s, QString()), u"dusk"_s);

    // At the next start, the remembered scheme is there from the beginning.
    QApplication::setPalette(m_platformPalette);
    // The platform palette was put back just before, so the scheme's colours can come only from
    // this constructor.
    VColorSchemeManager restarted;
    QCOMPARE(restarted.activeSchemeId(), u"dusk"_s);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));

    // The default brings back the palette the application had, and forgets the choice.
    QVERIFY(restarted.activateScheme(QString()));
    QCOMPARE(QApplication::palette().color(QPalette::Window), m_platformPalette.color(QPalette::Window));
    QVERIFY(!VSharedConfig::openConfig()->group(u"UiSettings"_s).hasKey(u"ColorScheme"_s));
}

void TestVColorSchemeManager::unknownSchemeChangesNothing()
{
    VColorSchemeManager manager;
    QVERIFY(manager.activateScheme(u"apricot"_s));
    // Created after the first activation, so that the expected count of 0 covers the refused call
    // alone.
    QSignalSpy changed(&manager, &VColorSchemeManager::activeSchemeChanged);

    QVERIFY(!manager.activateScheme(u"nowhere"_s));

    QCOMPARE(manager.activeSchemeId(), u"apricot"_s);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xff, 0xe0, 0xc0));
    QCOMPARE(VSharedConfig::openConfig()->group(u"UiSettings"_s).readEntry(u"ColorScheme"_s, QString()), u"apricot"_s);
    QCOMPARE(changed.size(), 0);
}

void TestVColorSchemeManager::forgottenSchemeLeavesThePlatformPalette()
{
    {
        VColorSchemeManager manager;
        QVERIFY(manager.activateScheme(u"apricot"_s));
    }
    QApplication::setPalette(m_platformPalette);
    // The configuration still names "apricot" but its file is gone, so the next manager has to
    // start with no active scheme and leave the palette as it is.
    QVERIFY(QFile::remove(systemFolder() + u"/apricot.colorscheme"_s));

    const VColorSchemeManager restarted;

    QCOMPARE(restarted.activeSchemeId(), QString());
    QCOMPARE(QApplication::palette().color(QPalette::Window), m_platformPalette.color(QPalette::Window));
}

void TestVColorSchemeManager::menuOffersTheSchemes()
{
    VColorSchemeManager manager;
    // Becomes the menu's parent and deletes it. Declared after the manager, it is destroyed first,
    // so the menu does not outlive the manager it shows.
    QObject owner;
    const VActionMenu *menu = VColorSchemeMenu::createMenu(&manager, &owner);

    QCOMPARE(menu->parent(), &owner);
    QVERIFY(!menu->text().isEmpty());
    QVERIFY(!menu->statusTip().isEmpty());
    QCOMPARE(entryTexts(menu), (QStringList{u"Default *"_s, u"Apricot"_s, u"Dusk"_s}));
    QVERIFY(!entry(menu, u"Dusk"_s)->icon().isNull());

    entry(menu, u"Dusk"_s)->trigger();
    QCOMPARE(manager.activeSchemeId(), u"dusk"_s);
    QCOMPARE(entryTexts(menu), (QStringList{u"Default"_s, u"Apricot"_s, u"Dusk *"_s}));

    // Changed by other means, the menu follows.
    manager.activateScheme(u"apricot"_s);
    QCOMPARE(entryTexts(menu), (QStringList{u"Default"_s, u"Apricot *"_s, u"Dusk"_s}));
    // "Default" stands for the empty id, the same choice as activateScheme(QString()).
    entry(menu, u"Default"_s)->trigger();
    QCOMPARE(manager.activeSchemeId(), QString());
    QCOMPARE(entryTexts(menu), (QStringList{u"Default *"_s, u"Apricot"_s, u"Dusk"_s}));
}

QTEST_MAIN(TestVColorSchemeManager)
#include "tst_vcolorschememanager.moc"
