// The window in the language the user chose: German chosen in the language dialog is what the
// next start shows, in the window's own menus and actions, in those of the frameworks it
// shows and in Qt's own buttons, from the catalogues of the build tree's share folder, with
// every menu's keyboard accelerators apart.
//
// The language is chosen before the window exists, as a start after the choice has it, so it
// takes the whole process: a test of its own.

#include "builtpath.h"
#include "settingstesting.h"

#include <mainwindow.h>
#include <vaboutdata.h>
#include <vactioncollection.h>
#include <vapplicationlanguage.h>
#include <vedittoolbar.h>
#include <vswitchlanguagedialog.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Velmora::MainWindow;

namespace {

// Returns the accelerator key of `text` ("&Datei": "d"), or an empty string.
QString accelerator(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (text.at(i + 1) != u'&') {
                return text.at(i + 1).toLower();
            }
            ++i;
        }
    }
    return {};
}

// Returns the accelerators that more than one of the visible entries of `actions` uses, as
// "key: text, text".
QStringList clashes(const QList<QAction *> &actions)
{
    QMultiMap<QString, QString> users;
    for (const QAction *action : actions) {
        const QString key = accelerator(action->text());
        if (action->isVisible() && !action->isSeparator() && !key.isEmpty()) {
            users.insert(key, action->text());
        }
    }
    QStringList result;
    for (const QString &key : users.uniqueKeys()) {
        if (users.count(key) > 1) {
            result.append(key + u": "_s + QStringList(users.values(key)).join(u", "_s));
        }
    }
    return result;
}

} // namespace

class TestMainWindowLanguage : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        SettingsTesting::prepareEnvironment();
        qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
        VAboutData::setApplicationData(VAboutData(u"velmoratest"_s, u"Velmora Test"_s, u"6.1.0"_s,
                                                  u"The shell's window under test"_s, VAboutData::License::GPL));
    }

private Q_SLOTS:
    void initTestCase();
    void menusAreGerman();
    void actionsAreGerman_data();
    void actionsAreGerman();
    void menusKeepTheirAcceleratorsApart();
    void dialogsAreGerman();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowLanguage::initTestCase()
{
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});

    // The build tree's catalogues make German one of the dialog's choices; choosing it is
    // remembered for the next start.
    QVERIFY(VApplicationLanguage::installedLanguages().contains(u"de"_s));
    {
        VSwitchLanguageDialog dialog;
        auto *combo = dialog.findChild<QComboBox *>(u"languageCombo"_s);
        const int german = combo->findData(u"de"_s);
        QVERIFY(german >= 0);
        QCOMPARE(combo->itemText(german), u"Deutsch (de)"_s);
        combo->setCurrentIndex(german);
        dialog.accept();
    }
    QCOMPARE(VApplicationLanguage::storedLanguage(), u"de"_s);

    // The start: what the shell's main() does before it makes the window.
    VApplicationLanguage::applyStoredLanguage();
    m_window = std::make_unique<MainWindow>();
}

void TestMainWindowLanguage::menusAreGerman()
{
    QStringList titles;
    for (const QAction *action : m_window->menuBar()->actions()) {
        titles.append(action->text());
    }
    for (const QString &title : {u"&Datei"_s, u"&Ansicht"_s, u"&Einstellungen"_s, u"&Hilfe"_s}) {
        QVERIFY2(titles.contains(title), qPrintable(titles.join(u", "_s)));
    }
}

void TestMainWindowLanguage::actionsAreGerman_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The frameworks' standard actions.
    QTest::newRow("quit") << u"file_quit"_s << u"&Beenden"_s;
    QTest::newRow("full screen") << u"fullscreen"_s << u"&Vollbildmodus"_s;
    QTest::newRow("menu bar") << u"options_show_menubar"_s << u"&Menüleiste anzeigen"_s;
    QTest::newRow("shortcuts") << u"options_configure_keybinding"_s << u"&Kurzbefehle festlegen …"_s;
    QTest::newRow("toolbars") << u"options_configure_toolbars"_s << u"&Werkzeugleisten einrichten …"_s;
    QTest::newRow("language") << u"switch_application_language"_s << u"&Sprache festlegen …"_s;
    QTest::newRow("colour schemes") << u"colorscheme_menu"_s << u"&Farbschema"_s;
    // The window's own.
    QTest::newRow("handbook") << u"help_contents"_s << u"&Handbuch zu Velmora"_s;
    QTest::newRow("about") << u"help_about_app"_s << u"Ü&ber Velmora"_s;
    QTest::newRow("settings") << u"settings_configure_velmora"_s << u"Velmora einrichten …"_s;
    QTest::newRow("side bar") << u"hide_show_sidebar"_s << u"Seitenleiste anzeigen"_s;
    // The library of the suite's widgets.
    QTest::newRow("version check") << u"verify_check_version"_s << u"Nach neuer Version suchen …"_s;
}

void TestMainWindowLanguage::actionsAreGerman()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    const QAction *action = m_window->actionCollection()->action(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
}

void TestMainWindowLanguage::menusKeepTheirAcceleratorsApart()
{
    QCOMPARE(clashes(m_window->menuBar()->actions()), QStringList());
    QList<QMenu *> menus;
    for (const QAction *action : m_window->menuBar()->actions()) {
        if (action->menu()) {
            menus.append(action->menu());
        }
    }
    QVERIFY(menus.size() >= 4);
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        // Menus fill some entries only when they open.
        Q_EMIT menu->aboutToShow();
        QVERIFY2(clashes(menu->actions()).isEmpty(), qPrintable(menu->title() + u": "_s + clashes(menu->actions()).join(u"; "_s)));
        for (const QAction *action : menu->actions()) {
            if (action->menu()) {
                menus.append(action->menu());
            }
        }
    }
}

void TestMainWindowLanguage::dialogsAreGerman()
{
    VSwitchLanguageDialog dialog(m_window.get());

    QCOMPARE(dialog.windowTitle(), u"Sprache der Anwendung festlegen"_s);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    // Qt's own buttons, from Qt's catalogue.
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Abbrechen"_s);

    // The toolbar editor names the toolbars as the window's description does, in German.
    VEditToolBar editor(m_window->guiFactory(), m_window.get());
    QCOMPARE(editor.windowTitle(), u"Werkzeugleisten einrichten"_s);
    QCOMPARE(editor.findChild<QComboBox *>(u"toolBarCombo"_s)->currentText(), u"Haupt-Werkzeugleiste"_s);
}

QTEST_MAIN(TestMainWindowLanguage)
#include "tst_mainwindowlanguage.moc"
