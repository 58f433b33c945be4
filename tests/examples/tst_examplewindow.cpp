// The shell's window with the example plugins, as a user meets it: what each plugin brings to
// the toolbars, how the editors of the GUI name the components, and the icons of every action
// under the icon theme the window falls back on without a desktop's own.

#include "builtpath.h"
#include "settingstesting.h"

#include <icontheme.h>
#include <mainwindow.h>
#include <plugin.h>
#include <vactioncollection.h>
#include <vedittoolbar.h>
#include <vpart.h>
#include <vshortcutsdialog.h>
#include <vtoolbar.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLibraryInfo>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Velmora::MainWindow;

namespace {

const auto notesId = u"velmora_notesplugin"_s;
const auto tasksId = u"velmora_tasksplugin"_s;

QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (!action->isSeparator()) {
            result.append(action->text());
        }
    }
    return result;
}

// Runs `steps` on the modal dialog of type Dialog that the next event loop shows, then rejects
// it; no such dialog fails the test and closes whatever is modal, so that the test goes on.
template<typename Dialog>
void whenModal(const std::function<void(Dialog *)> &steps)
{
    QTimer::singleShot(0, qApp, [steps] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget()) {
                other->close();
            }
            QFAIL("The expected dialog is not shown.");
        }
        steps(dialog);
        dialog->reject();
    });
}

}

class TestExampleWindow : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        SettingsTesting::prepareEnvironment();
    }

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void syncNotesStaysWithNotes();
    void editorsNameTheComponents();
    void everyActionHasAnIconInTheFallbackTheme();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestExampleWindow::initTestCase()
{
    QCoreApplication::setLibraryPaths({builtPath(EXAMPLE_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});
}

void TestExampleWindow::cleanup()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestExampleWindow::syncNotesStaysWithNotes()
{
    m_window = std::make_unique<MainWindow>();

    m_window->selectPlugin(notesId);
    QVERIFY(texts(m_window->toolBar()->actions()).contains(u"Sync Notes"_s));

    m_window->selectPlugin(tasksId);
    QVERIFY(!texts(m_window->toolBar()->actions()).contains(u"Sync Notes"_s));
}

void TestExampleWindow::editorsNameTheComponents()
{
    m_window = std::make_unique<MainWindow>();
    m_window->selectPlugin(notesId);
    QStringList headings;
    QStringList toolBars;

    whenModal<VShortcutsDialog>([&headings](VShortcutsDialog *dialog) {
        const auto *tree = dialog->findChild<QTreeWidget *>(u"shortcutsTree"_s);
        for (int index = 0; index < tree->topLevelItemCount(); ++index) {
            headings.append(tree->topLevelItem(index)->text(0));
        }
    });
    m_window->actionCollection()->action(u"options_configure_keybinding"_s)->trigger();
    whenModal<VEditToolBar>([&toolBars](VEditToolBar *editor) {
        const auto *combo = editor->findChild<QComboBox *>(u"toolBarCombo"_s);
        for (int index = 0; index < combo->count(); ++index) {
            toolBars.append(combo->itemText(index));
        }
    });
    m_window->actionCollection()->action(u"options_configure_toolbars"_s)->trigger();

    QCOMPARE(headings, (QStringList{u"Velmora"_s, u"Notes"_s}));
    // The Notes plugin and its part both add to the main toolbar: one entry.
    QCOMPARE(toolBars, (QStringList{u"Main Toolbar <Velmora>"_s, u"Navigator"_s, u"Main Toolbar <Notes>"_s}));
}

void TestExampleWindow::everyActionHasAnIconInTheFallbackTheme()
{
    // The machine's icon themes, and no desktop that chose one.
    QIcon::setThemeSearchPaths({u"/usr/share/icons"_s, u":/icons"_s});
    QIcon::setThemeName(QString());
    Velmora::IconTheme::useChosenTheme();
    QCOMPARE(QIcon::themeName(), u"Adwaita"_s);
    m_window = std::make_unique<MainWindow>();
    QList<const VActionCollection *> collections{m_window->actionCollection()};
    for (VelmoraInterface::Plugin *loaded : m_window->pluginList()) {
        collections.append(loaded->actionCollection());
        if (loaded->showsInSideBar()) {
            m_window->selectPlugin(loaded);
            collections.append(loaded->part()->actionCollection());
        }
    }

    QStringList missing;
    for (const VActionCollection *collection : std::as_const(collections)) {
        for (const QAction *action : collection->actions()) {
            if (action->icon().isNull()) {
                missing.append(action->objectName() + u" ("_s + action->icon().name() + u')');
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
}

QTEST_MAIN(TestExampleWindow)
#include "tst_examplewindow.moc"
