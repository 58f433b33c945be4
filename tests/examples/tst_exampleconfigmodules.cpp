// The settings pages of the example shell: the shell's own page over its settings object,
// and those of the Notes and Tasks plugins, whose open parts follow a saved change at once.
//
// The pages are loaded as the configuration dialog loads them, from the example plugin folder.

#include "builtpath.h"

#include <notessettings.h>
#include <plugin.h>
#include <prefs.h>
#include <taskssettings.h>
#include <vcmodule.h>
#include <vcmoduleloader.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vpart.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace Qt::StringLiterals;
using Velmora::Prefs;

namespace {

// Compares the whole ID. With no match value(0) returns a default-constructed entry instead of
// reading past the list, so callers can ask isValid().
VPluginMetaData findOne(const QString &pluginNamespace, const QString &id)
{
    const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(pluginNamespace, [&id](const VPluginMetaData &entry) {
        return entry.pluginId() == id;
    });
    return found.value(0);
}

// A host for one plugin at a time, enough for the plugin to make its part.
class PartHost final : public VelmoraInterface::Core
{
public:
    // Creates the plugin with this host and returns the part it makes, or null when the plugin
    // cannot be created. The tests declare the host before they use the part, so it lives until
    // the test function ends.
    VParts::Part *partOf(const QString &pluginId)
    {
        const auto result = VPluginFactory::instantiatePlugin<VelmoraInterface::Plugin>(findOne(u"pim6/velmora"_s, pluginId), this);
        return result ? result.plugin->part() : nullptr;
    }

    // The rest of the interface is stubbed: this host has no window and no list of plugins to
    // offer.
    QList<VelmoraInterface::Plugin *> pluginList() const override { return {}; }
    void partLoaded(VelmoraInterface::Plugin *, VParts::Part *) override {}
    void selectPlugin(VelmoraInterface::Plugin *) override {}
    void selectPlugin(const QString &) override {}
};

// Returns the labels in the order shown, so a comparison checks the order too.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int index = 0; index < box->count(); ++index) {
        texts.append(box->itemText(index));
    }
    return texts;
}

} // namespace

// A test calls loadModule(), works the page's controls by object name and then checks the module,
// the settings and the file. Prefs is one object for the whole process, so init() resets it before
// each test.
class TestExampleConfigModules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyDeclaredNamespaceHoldsAPage();
    void shellPageShowsTheShellSettings();
    void shellPageSavesTheShellSettings();
    void shellPageShowsAStartupPluginGivenByPartOfItsId();
    void shellPageShowsTheDefaults();
    void notesPageSetsTheFontOfOpenNotes();
    void tasksPageStrikesThroughCompletedTasks();

private:
    // Finds a control by both type and object name. It is null when no module is loaded or when
    // either does not match.
    template<typename Widget>
    Widget *control(const QString &name) const
    {
        return m_module ? m_module->widget()->findChild<Widget *>(name) : nullptr;
    }
    void loadModule(const QString &pluginNamespace, const QString &id);
    QString configFile(const QString &name) const;

    QTemporaryDir m_home;
    // Owns the widget that the module is created under; m_module only points to it and is valid as
    // long as this page is.
    std::unique_ptr<QWidget> m_page;
    VCModule *m_module = nullptr;
};

void TestExampleConfigModules::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The three variables have to be set before the first use of Prefs in init(), so that settings
    // and data go to the temporary folder and not to the user's own.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(u"data"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
    // The shell's name, so that the plugins keep their data where they do in the shell.
    QCoreApplication::setApplicationName(u"velmora"_s);
    // Replaces the whole search path, so plugins installed on the system are not found in place of
    // those just built.
    QCoreApplication::setLibraryPaths({builtPath(EXAMPLE_PLUGIN_PATH)});
}

// Saves the defaults as well, so that neither the object nor the file keeps what the previous test
// changed.
void TestExampleConfigModules::init()
{
    Prefs::self()->setDefaults();
    QVERIFY(Prefs::self()->save());
}

// Deleting the page takes the module with it, so the pointer is cleared right after. This runs
// after a failed test too.
void TestExampleConfigModules::cleanup()
{
    m_page.reset();
    m_module = nullptr;
}

// Pages read the settings while loading, so a test that needs particular values sets them before
// this call. Assigning m_page deletes a page loaded earlier.
void TestExampleConfigModules::loadModule(const QString &pluginNamespace, const QString &id)
{
    m_page = std::make_unique<QWidget>();
    m_module = VCModuleLoader::loadModule(findOne(pluginNamespace, id), m_page.get());
}

// The folder is the one that initTestCase() put into XDG_CONFIG_HOME; the two have to agree.
QString TestExampleConfigModules::configFile(const QString &name) const
{
    return m_home.filePath(u"config/"_s + name);
}

void TestExampleConfigModules::everyDeclaredNamespaceHoldsAPage()
{
    QStringList withPages;
    for (const VPluginMetaData &plugin : VPluginMetaData::findPlugins(u"pim6/velmora"_s)) {
        const QString moduleNamespace = plugin.value(u"X-ZUQ-ConfigModuleNamespace"_s);
        // Having a page is optional: a plugin without this key is passed over and must not appear
        // in the list compared at the end.
        if (moduleNamespace.isEmpty()) {
            continue;
        }
        const QList<VPluginMetaData> modules = VPluginMetaData::findPlugins(moduleNamespace);
        // More than one would be as wrong as none; this also makes first() below valid.
        QCOMPARE(modules.size(), 1);
        // Lives for one pass only and takes the module with it.
        QWidget page;
        const VCModule *module = VCModuleLoader::loadModule(modules.first(), &page);
        // A page that loaded, not one saying why it did not.
        QVERIFY2(module->buttons().testFlag(VAbstractConfigModule::Apply), qPrintable(modules.first().pluginId()));
        QVERIFY(!plugin.description().isEmpty());
        withPages.append(plugin.pluginId());
    }
    QCOMPARE(withPages, (QStringList{u"velmora_notesplugin"_s, u"velmora_tasksplugin"_s}));
    // No plugin's key leads to the shell's own page, so the loop does not cover it.
    QVERIFY(findOne(u"pim6/vcms/velmora"_s, u"vcm_velmora"_s).isValid());
}

void TestExampleConfigModules::shellPageShowsTheShellSettings()
{
    // Differs from the default, so an unticked box below shows that the page read the setting. It
    // also explains why the page does not represent the defaults.
    Prefs::setSideBarOpen(false);

    loadModule(u"pim6/vcms/velmora"_s, u"vcm_velmora"_s);

    auto *force = control<QCheckBox>(u"forceStartupPlugin"_s);
    auto *startup = control<QComboBox>(u"startupPlugin"_s);
    auto *sideBar = control<QCheckBox>(u"sideBarOpen"_s);
    QVERIFY(force && startup && sideBar);
    QCOMPARE(force->text(), u"Always start with plugin:"_s);
    QCOMPARE(force->toolTip(), u"Set the initial plugin on each start"_s);
    QCOMPARE(sideBar->text(), u"Show the component sidebar"_s);
    // The plugins with a part, in the window's order.
    QCOMPARE(itemTexts(startup), (QStringList{u"Summary"_s, u"Notes"_s, u"Tasks"_s}));
    QVERIFY(!force->isChecked());
    QVERIFY(!startup->isEnabled());
    QVERIFY(!sideBar->isChecked());
    QVERIFY(!m_module->needsSave());
    QVERIFY(!m_module->representsDefaults());

    // The list of plugins can be used only while the box is ticked.
    force->setChecked(true);
    QVERIFY(startup->isEnabled());
    QVERIFY(m_module->needsSave());
    // Going back to the stored value takes the need to save away again: the page compares values
    // and does not just note that something was touched.
    force->setChecked(false);
    QVERIFY(!m_module->needsSave());
}

void TestExampleConfigModules::shellPageSavesTheShellSettings()
{
    loadModule(u"pim6/vcms/velmora"_s, u"vcm_velmora"_s);
    QVERIFY(m_module->representsDefaults());

    control<QCheckBox>(u"forceStartupPlugin"_s)->setChecked(true);
    // Chosen by its label, but stored as the plugin's ID, as the checks below show.
    control<QComboBox>(u"startupPlugin"_s)->setCurrentText(u"Tasks"_s);
    control<QCheckBox>(u"sideBarOpen"_s)->setChecked(false);
    QVERIFY(m_module->needsSave());
    m_module->save();

    QVERIFY(!m_module->needsSave());
    QVERIFY(Prefs::forceStartupPlugin());
    QCOMPARE(Prefs::forcedStartupPlugin(), u"velmora_tasksplugin"_s);
    QVERIFY(!Prefs::sideBarOpen());
    // On disk, for the next start.
    VConfig file(configFile(u"velmorarc"_s));
    const VConfigGroup view = file.group(u"View"_s);
    // Each fallback is the opposite of the expected value, or empty, so a key missing from the
    // file fails the check. The keys ForceStartupPlugin, a flag, and ForcedStartupPlugin, an ID,
    // differ by one letter.
    QVERIFY(view.readEntry(u"ForceStartupPlugin"_s, false));
    QCOMPARE(view.readEntry(u"ForcedStartupPlugin"_s, QString()), u"velmora_tasksplugin"_s);
    QVERIFY(!view.readEntry(u"SideBarOpen"_s, true));
}

void TestExampleConfigModules::shellPageShowsAStartupPluginGivenByPartOfItsId()
{
    // Written by hand, as the window takes it: the first plugin whose id contains it.
    Prefs::setForceStartupPlugin(true);
    // "tasks" is contained in "velmora_tasksplugin", which the page has to show as Tasks.
    Prefs::setForcedStartupPlugin(u"tasks"_s);

    loadModule(u"pim6/vcms/velmora"_s, u"vcm_velmora"_s);

    QCOMPARE(control<QComboBox>(u"startupPlugin"_s)->currentText(), u"Tasks"_s);
    // Showing the full match for the short text does not count as a change; only another choice
    // does.
    QVERIFY(!m_module->needsSave());
    control<QComboBox>(u"startupPlugin"_s)->setCurrentText(u"Notes"_s);
    QVERIFY(m_module->needsSave());
}

void TestExampleConfigModules::shellPageShowsTheDefaults()
{
    // All three settings are moved away from their defaults, so that each control has something to
    // go back to.
    Prefs::setForceStartupPlugin(true);
    Prefs::setForcedStartupPlugin(u"velmora_notesplugin"_s);
    Prefs::setSideBarOpen(false);
    loadModule(u"pim6/vcms/velmora"_s, u"vcm_velmora"_s);

    m_module->defaults();

    QVERIFY(!control<QCheckBox>(u"forceStartupPlugin"_s)->isChecked());
    QCOMPARE(control<QComboBox>(u"startupPlugin"_s)->currentText(), u"Summary"_s);
    QVERIFY(control<QCheckBox>(u"sideBarOpen"_s)->isChecked());
    // Both hold at once: the controls show the defaults, while the stored settings still differ
    // from them.
    QVERIFY(m_module->representsDefaults());
    QVERIFY(m_module->needsSave());
    // Shown, not stored.
    QVERIFY(Prefs::forceStartupPlugin());
}

void TestExampleConfigModules::notesPageSetsTheFontOfOpenNotes()
{
    PartHost host;
    // The part is open before the page is loaded, so the checks after save() are about an editor
    // that already exists.
    VParts::Part *notes = host.partOf(u"velmora_notesplugin"_s);
    QVERIFY(notes);
    auto *editor = notes->widget()->findChild<QTextEdit *>();
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // With no font stored, the editor uses the desktop's.
    QCOMPARE(editor->font().family(), desktopFont.family());
    loadModule(u"pim6/vcms/notes"_s, u"vcm_notes"_s);
    QVERIFY(m_module->representsDefaults());
    auto *size = control<QSpinBox>(u"fontSize"_s);
    QVERIFY(control<QFontComboBox>(u"fontFamily"_s));

    // An offset from the desktop's size is sure to be a change, whatever that size is: 10 points
    // would become 17.
    size->setValue(desktopFont.pointSize() + 7);
    QVERIFY(m_module->needsSave());
    QVERIFY(!m_module->representsDefaults());
    m_module->save();

    // Checked right after save(), with no waiting in between.
    QCOMPARE(editor->font().pointSize(), desktopFont.pointSize() + 7);
    QVERIFY(!m_module->needsSave());
    QVERIFY(VConfig(configFile(u"velmora_notesrc"_s)).group(u"Editor"_s).hasKey(u"Font"_s));

    // Back to the desktop's font, which is not stored, so that notes follow it.
    m_module->defaults();
    QVERIFY(m_module->needsSave());
    m_module->save();
    QCOMPARE(editor->font().pointSize(), desktopFont.pointSize());
    // A new VConfig reads the file afresh. The key has to be gone, not merely hold the desktop's
    // font, or notes would keep that font when the desktop's changes.
    QVERIFY(!VConfig(configFile(u"velmora_notesrc"_s)).group(u"Editor"_s).hasKey(u"Font"_s));
}

void TestExampleConfigModules::tasksPageStrikesThroughCompletedTasks()
{
    PartHost host;
    VParts::Part *tasks = host.partOf(u"velmora_tasksplugin"_s);
    QVERIFY(tasks);
    // The part's widget is itself the list, so the cast takes the place of a search among its
    // children.
    auto *list = qobject_cast<QListWidget *>(tasks->widget());
    for (const QString &text : {u"Done"_s, u"Open"_s}) {
        // Passing the list appends the item and hands it over, so "Done" is row 0 and "Open" row
        // 1.
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Ticked while the setting is off, so it must not be struck through yet; saving the page has
    // to reach this existing item.
    list->item(0)->setCheckState(Qt::Checked);
    QVERIFY(!list->item(0)->font().strikeOut());
    loadModule(u"pim6/vcms/tasks"_s, u"vcm_tasks"_s);
    auto *strikeOut = control<QCheckBox>(u"strikeOutCompleted"_s);
    QVERIFY(strikeOut);
    QVERIFY(!strikeOut->isChecked());
    QVERIFY(m_module->representsDefaults());

    strikeOut->setChecked(true);
    QVERIFY(m_module->needsSave());
    m_module->save();

    // Saving strikes through the row that was already ticked and leaves the other alone.
    QVERIFY(list->item(0)->font().strikeOut());
    QVERIFY(!list->item(1)->font().strikeOut());
    QVERIFY(VConfig(configFile(u"velmora_tasksrc"_s)).group(u"List"_s).readEntry(u"StrikeOutCompleted"_s, false));
    // Ticking and unticking a task from now on shows at once.
    list->item(1)->setCheckState(Qt::Checked);
    QVERIFY(list->item(1)->font().strikeOut());
    list->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!list->item(0)->font().strikeOut());

    m_module->defaults();
    m_module->save();
    // Row 1 is still ticked, so only the setting can have removed its line. Row 0 is unticked by
    // now and would show nothing.
    QVERIFY(!list->item(1)->font().strikeOut());
}

// The pages and parts are widgets, so this test needs the main function that creates a
// QApplication.
QTEST_MAIN(TestExampleConfigModules)
#include "tst_exampleconfigmodules.moc"
