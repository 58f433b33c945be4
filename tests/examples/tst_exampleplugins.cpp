/*
 * Loads the built example plugins into a minimal window and checks them from the outside, through
 * their metadata, actions, widgets and the file they write. A test typically calls
 * PluginCore::load(), asks the plugin for its part, finds the widgets inside that part and drives
 * them. What the tests share is a temporary home directory and the notes file in it, which is
 * removed before each test. Order matters in two places: notes have to be written before the Notes
 * part that reads them is made, and the answer to a dialog has to be set up before the call that
 * opens it.
 */
#include "builtpath.h"
#include "messageboxtesting.h"
#include "xmlguitestsupport.h"

#include <core.h>
#include <plugin.h>
#include <vpart.h>
#include <vpluginmetadata.h>
#include <vtoolbar.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using VelmoraInterface::Plugin;

namespace {

const QString pluginNamespace = u"pim6/velmora"_s;
// The ids serve twice: they select the metadata entry, and they name the resource directory that
// plugin() expects a part's XML file to come from.
const QString notesId = u"velmora_notesplugin"_s;
const QString tasksId = u"velmora_tasksplugin"_s;
const QString summaryId = u"velmora_summaryplugin"_s;
const QString quickCaptureId = u"velmora_quickcaptureplugin"_s;

// Returns the first entry with exactly this id, or a default-constructed object when there is
// none. Callers that need a real entry have to check for that, as the metaData() test does with
// isValid().
VPluginMetaData metaData(const QString &id)
{
    const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(pluginNamespace, [&id](const VPluginMetaData &entry) {
        return entry.pluginId() == id;
    });
    return found.isEmpty() ? VPluginMetaData() : found.first();
}

// A window that loads plugins the way the shell does (from their metadata, filling in what the
// metadata says) and lists them in loading order. Selecting is left to the test.
class PluginCore final : public VelmoraInterface::Core
{
public:
    // Returns null after printing the factory's error, so tests check the result before using it.
    // The plugin gets this window as its parent and is destroyed with it. It joins m_plugins after
    // its identifier, title, icon and side bar flag are set, so pluginList() does not expose a
    // half-filled plugin.
    Plugin *load(const QString &id)
    {
        const VPluginMetaData entry = metaData(id);
        const auto result = VPluginFactory::instantiatePlugin<Plugin>(entry, this);
        if (!result) {
            qWarning("%s", qPrintable(result.errorText));
            return nullptr;
        }
        Plugin *plugin = result.plugin;
        plugin->setIdentifier(entry.pluginId());
        plugin->setTitle(entry.name());
        plugin->setIcon(entry.iconName());
        // An absent key counts as true, so a plugin without a part has to say so. Quick Capture's
        // metadata holds false here, which keeps it out of the side bar.
        plugin->setShowInSideBar(entry.rawData().value(QLatin1String("X-ZUQ-VelmoraPluginHasPart")).toBool(true));
        m_plugins.append(plugin);
        return plugin;
    }

    QList<Plugin *> pluginList() const override { return m_plugins; }
    // Called when a plugin has made its part. Keeping a list rather than the last part lets
    // plugin() check that one part was announced exactly once.
    void partLoaded(Plugin *, VParts::Part *part) override { loadedParts.append(part); }
    // Records the request and does nothing else: no part is made and no GUI is merged. Tests that
    // need either call part() or createGUI() themselves.
    void selectPlugin(Plugin *plugin) override { selected.append(plugin); }
    void selectPlugin(const QString &) override {}

    QList<VParts::Part *> loadedParts;
    QList<Plugin *> selected;

private:
    QList<Plugin *> m_plugins;
};

// Gives null for a plugin without New actions, such as Summary. Callers trigger the result
// directly, so use it with plugins that plugin_data() lists with an action.
QAction *newAction(const Plugin *plugin)
{
    const QList<QAction *> actions = plugin->newActions();
    return actions.isEmpty() ? nullptr : actions.first();
}

// Reads what is on disk, independent of what the editor shows, which is how the tests tell saved
// from unsaved text. An empty note still counts as an entry: a file holding one empty string gives
// a list of one empty string. A file that cannot be opened gives an empty list.
QStringList storedNotes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList notes;
    for (const QJsonValue &note : QJsonDocument::fromJson(file.readAll()).array()) {
        notes.append(note.toString());
    }
    return notes;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.append(list->item(row)->text());
    }
    return texts;
}

// Answers the input dialog that the next modal event loop shows.
void answerInputDialog(const std::function<void(QInputDialog *)> &answer)
{
    // Call this before triggering the action, because the trigger does not return until its modal
    // dialog is finished. The zero timer then fires inside the dialog's own event loop. If no
    // input dialog is active yet, the function schedules itself again, so the action that follows
    // has to open one. The answer is captured by value since this function has returned by the
    // time the timer runs.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            answer(dialog);
        } else {
            answerInputDialog(answer);
        }
    });
}

// Asks the plugin whether the window may close, answering the question about the unsaved
// note with Cancel, and checks that the answer is no.
void refuseClosing(const Plugin *plugin)
{
    // The text of the question is collected to prove that a box appeared; a false from canClose()
    // alone would not show that the user was asked. A failing QVERIFY leaves this helper but not
    // the test that called it, although the test is still marked as failed.
    QString asked;
    MessageBoxTesting::answerNextBox(&asked, QMessageBox::Cancel);
    QVERIFY(!plugin->canClose());
    QVERIFY(!asked.isEmpty());
}

} // namespace

// The example plugins as the shell finds and uses them: metadata, New actions, parts and the
// GUI they merge into the window, and what their parts do.
class ExamplePluginsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once before the tests and init() before each test, including
    // each data row. A slot ending in _data fills the table for the test it is named after.
    void initTestCase();
    void init();

    void metaData_data();
    void metaData();
    void plugin_data();
    void plugin();
    void partGuiMerges_data();
    void partGuiMerges();
    void syncActionTakesItsPlaceInMainToolBar();

    void notesReadFromFile();
    void notesSaveClearsModified();
    void notesSavedWhenMovingToAnotherNote();
    void notesDelete();
    void notesSavedWhenThePartGoes_data();
    void notesSavedWhenThePartGoes();
    void notesAskBeforeClosing_data();
    void notesAskBeforeClosing();
    void notesListShowsTitles();
    void quickNote_data();
    void quickNote();
    void quickNoteWhileEditing();
    void tasksRemoveCompleted();
    void summaryListsPluginsWhenShown();

private:
    QString notesFileName() const;
    void writeNotes(const QStringList &notes) const;

    // Lives as long as the test object, so the paths put into the environment stay valid for all
    // tests. The directory is deleted with it.
    QTemporaryDir m_home;
};

// Redirects the home, data and configuration directories before any plugin is loaded, so the notes
// that the tests write and delete are not the user's own.
void ExamplePluginsTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Together with the application name set below, this makes data/velmora under the temporary
    // home the place for application data. notesFileName() and writeNotes() spell out the same
    // path, so the three have to change together.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(u"data"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
    // The shell's name, so that the plugins keep their data where they do in the shell.
    QCoreApplication::setApplicationName(u"velmora"_s);
    // Has to come before the first metadata lookup, which otherwise would not see the plugins in
    // the build directory.
    QCoreApplication::addLibraryPath(builtPath(EXAMPLE_PLUGIN_PATH));
}

// Starts each test and each data row without stored notes. The result is ignored because the file
// is often not there.
void ExamplePluginsTest::init()
{
    QFile::remove(notesFileName());
}

QString ExamplePluginsTest::notesFileName() const
{
    return m_home.filePath(u"data/velmora/notes.json"_s);
}

// Call this before the Notes part is made, so that the part finds the notes when it reads the
// file. An existing directory is fine for mkpath(). The file is flushed and closed when it goes
// out of scope, so the content is complete on return.
void ExamplePluginsTest::writeNotes(const QStringList &notes) const
{
    QVERIFY(QDir().mkpath(m_home.filePath(u"data/velmora"_s)));
    QFile file(notesFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonArray::fromStringList(notes)).toJson());
}

void ExamplePluginsTest::metaData_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("hasPart");
    QTest::addColumn<bool>("loadOnStart");

    QTest::newRow("quick capture") << quickCaptureId << "Quick Capture" << "velmora-quickcapture" << 50 << false << false;
    QTest::newRow("summary") << summaryId << "Summary" << "velmora-summary" << 100 << true << false;
    QTest::newRow("notes") << notesId << "Notes" << "velmora-notes" << 200 << true << false;
    QTest::newRow("tasks") << tasksId << "Tasks" << "velmora-tasks" << 300 << true << true;
}

void ExamplePluginsTest::metaData()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(int, weight);
    QFETCH(bool, hasPart);
    QFETCH(bool, loadOnStart);

    // The qualifier is needed: inside this class a plain metaData would mean the test slot, which
    // takes no argument.
    const VPluginMetaData data = ::metaData(id);
    QVERIFY2(data.isValid(), qPrintable(id + u" not found in "_s + pluginNamespace));
    QCOMPARE(data.name(), name);
    QCOMPARE(data.iconName(), icon);
    QVERIFY(data.isEnabledByDefault());
    const QJsonObject raw = data.rawData();
    // A missing version reads as 0 and fails the comparison. For the weight below, the default of
    // -1 keeps a missing key apart from a weight that is really 0.
    QCOMPARE(raw.value(QLatin1String("X-ZUQ-VelmoraPluginVersion")).toInt(), 11);
    QCOMPARE(raw.value(QLatin1String("X-ZUQ-Weight")).toInt(-1), weight);
    // The shell's defaults for absent keys: a part, not loaded at start.
    QCOMPARE(raw.value(QLatin1String("X-ZUQ-VelmoraPluginHasPart")).toBool(true), hasPart);
    QCOMPARE(raw.value(QLatin1String("X-ZUQ-VelmoraPartLoadOnStart")).toBool(false), loadOnStart);
}

// The texts and object names are parallel lists in the order of the plugin's New actions. An empty
// widget class marks a plugin without a part and sends plugin() down its shorter branch.
void ExamplePluginsTest::plugin_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("showsInSideBar");
    QTest::addColumn<QStringList>("newActionTexts");
    QTest::addColumn<QStringList>("newActionNames");
    QTest::addColumn<QString>("partWidgetClass");

    QTest::newRow("quick capture") << quickCaptureId << false << QStringList{u"Quick Note"_s}
                                   << QStringList{u"quick_note"_s} << QString();
    QTest::newRow("summary") << summaryId << true << QStringList() << QStringList() << u"QLabel"_s;
    QTest::newRow("notes") << notesId << true << QStringList{u"New Note"_s} << QStringList{u"new_note"_s}
                           << u"QSplitter"_s;
    QTest::newRow("tasks") << tasksId << true << QStringList{u"New Task"_s} << QStringList{u"new_task"_s}
                           << u"QListWidget"_s;
}

void ExamplePluginsTest::plugin()
{
    QFETCH(QString, id);
    QFETCH(bool, showsInSideBar);
    QFETCH(QStringList, newActionTexts);
    QFETCH(QStringList, newActionNames);
    QFETCH(QString, partWidgetClass);

    PluginCore core;
    Plugin *plugin = core.load(id);
    QVERIFY(plugin);
    QCOMPARE(plugin->parent(), &core);
    // The class's weight has to agree with the metadata's, which it is not given.
    QCOMPARE(plugin->sortWeight(), ::metaData(id).rawData().value(QLatin1String("X-ZUQ-Weight")).toInt());
    QCOMPARE(plugin->showsInSideBar(), showsInSideBar);
    QVERIFY(plugin->canClose());
    // Its icon comes with it, where any icon theme finds it.
    const QString icon = ::metaData(id).iconName();
    // For Notes this looks for :/icons/hicolor/scalable/apps/velmora-notes.svg. The resource is
    // looked up after load(), once the plugin's library is in the process.
    QVERIFY2(QFile::exists(u":/icons/hicolor/scalable/apps/"_s + icon + u".svg"_s), qPrintable(icon));

    QStringList texts;
    QStringList names;
    for (const QAction *action : plugin->newActions()) {
        texts.append(action->text());
        names.append(action->objectName());
        QVERIFY(action->shortcut().isEmpty());
    }
    QCOMPARE(texts, newActionTexts);
    QCOMPARE(names, newActionNames);

    // Asking for the part is what creates it and reports it to partLoaded(). For a plugin without
    // one the answer is null, and the reason is left in the window's lastErrorMessage().
    VParts::Part *part = plugin->part();
    if (partWidgetClass.isEmpty()) {
        QVERIFY(!part);
        QVERIFY(!core.lastErrorMessage().isEmpty());
        return;
    }
    QVERIFY2(part, qPrintable(core.lastErrorMessage()));
    QCOMPARE(part->parent(), plugin);
    QCOMPARE(core.loadedParts, QList<VParts::Part *>{part});
    QVERIFY(part->widget());
    // className() gives the most derived class that has its own meta-object, so replacing the
    // widget with a Q_OBJECT subclass changes the name expected here.
    QCOMPARE(QString::fromLatin1(part->widget()->metaObject()->className()), partWidgetClass);
    QVERIFY(!part->domDocument().isNull());
    QVERIFY(part->xmlFile().startsWith(u":/vxmlgui5/"_s + id + u'/'));
}

// Quick Capture has no row because it has no part to merge.
void ExamplePluginsTest::partGuiMerges_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("toolBar");

    QTest::newRow("summary") << summaryId << "summary[summary_refresh]" << "summary_refresh";
    QTest::newRow("notes") << notesId << "notes[notes_save | notes_delete]" << "notes_save";
    QTest::newRow("tasks") << tasksId << "tasks[tasks_remove_completed]" << "tasks_remove_completed";
}

void ExamplePluginsTest::partGuiMerges()
{
    QFETCH(QString, id);
    QFETCH(QString, menu);
    QFETCH(QString, toolBar);

    PluginCore core;
    Plugin *plugin = core.load(id);
    QVERIFY(plugin);
    VParts::Part *part = plugin->part();
    QVERIFY(part);

    core.createGUI(part);
    QCOMPARE(describe(core.menuBar()), menu);
    QVERIFY(core.toolBar());
    QCOMPARE(describe(core.toolBar()), toolBar);

    // Passing null takes the part's GUI out again. The menu bar then describes as an empty string,
    // so nothing of the part's menu stays behind.
    core.createGUI(nullptr);
    QCOMPARE(describe(core.menuBar()), QString());
}

void ExamplePluginsTest::syncActionTakesItsPlaceInMainToolBar()
{
    PluginCore core;
    // The window's own action has to be in its collection before the GUI is built, or the
    // toolbar's action_new entry would have nothing to refer to.
    core.actionCollection()->addAction(u"action_new"_s, new QAction(u"New"_s));
    // The shell's main toolbar names the plugins' sync action after its New menu.
    core.setXML(gui(u"<ToolBar name=\"mainToolBar\"><Action name=\"action_new\"/>"
                    "<Action name=\"action_sync\"/><Merge/></ToolBar>"_s));
    Plugin *notes = core.load(notesId);
    QVERIFY(notes);
    // Makes the plugin itself a GUI client of the window, separate from its part. The toolbar
    // checked below thus draws on three sources: action_new from the window, action_sync from the
    // plugin, and notes_save from the part at the Merge position.
    core.insertChildClient(notes);
    core.createGUI(notes->part());

    QCOMPARE(describe(core.toolBar()), u"action_new action_sync notes_save"_s);
    QCOMPARE(notes->actionCollection()->action(u"action_sync"_s)->text(), u"Sync Notes"_s);
}

void ExamplePluginsTest::notesReadFromFile()
{
    // The three notes cover the ways to get a title: a plain first line, a blank line to skip
    // followed by a line whose outer spaces are trimmed, and no text at all, which gives the
    // "(Empty note)" placeholder.
    writeNotes({u"Shopping\nmilk, bread"_s, u"\n  Call Anna  \nabout Friday"_s, u""_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes && notes->part());
    auto *list = notes->part()->widget()->findChild<QListWidget *>();
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();
    QVERIFY(list && editor);

    // Titled by the first line that holds something; the first note is open.
    QCOMPARE(itemTexts(list), (QStringList{u"Shopping"_s, u"Call Anna"_s, u"(Empty note)"_s}));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(editor->toPlainText(), u"Shopping\nmilk, bread"_s);
    // Filling the editor from the file must not count as an edit. No answer to a message box is
    // set up here, because no question is expected.
    QVERIFY(notes->canClose());
}

void ExamplePluginsTest::notesSaveClearsModified()
{
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes);
    // There is no notes file at this point, and the part has not been asked for yet. The action
    // adds a note and writes it at once as an empty string, which is why Save is still disabled
    // afterwards.
    newAction(notes)->trigger();
    QCOMPARE(core.selected, QList<Plugin *>{notes});
    VParts::Part *part = notes->part();
    auto *list = part->widget()->findChild<QListWidget *>();
    auto *editor = part->widget()->findChild<QTextEdit *>();
    QAction *save = part->actionCollection()->action(u"notes_save"_s);
    QVERIFY(list && editor && save);
    QCOMPARE(list->count(), 1);
    QVERIFY(editor->isEnabled());
    QCOMPARE(storedNotes(notesFileName()), QStringList{QString()});
    QVERIFY(!save->isEnabled());

    QTest::keyClicks(editor, u"Dentist"_s);
    // Typing changes the editor but not the file. Cancelling the question has to leave both as
    // they are, with Save enabled, so that the explicit save below still has something to write.
    refuseClosing(notes);
    QVERIFY(save->isEnabled());
    QCOMPARE(storedNotes(notesFileName()), QStringList{QString()});

    save->trigger();
    QVERIFY(notes->canClose());
    QVERIFY(!save->isEnabled());
    QCOMPARE(storedNotes(notesFileName()), QStringList{u"Dentist"_s});
    QCOMPARE(itemTexts(list), QStringList{u"Dentist"_s});
}

void ExamplePluginsTest::notesSavedWhenMovingToAnotherNote()
{
    writeNotes({u"first"_s, u"second"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes && notes->part());
    auto *list = notes->part()->widget()->findChild<QListWidget *>();
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();

    // Replacing the text from code counts as an edit, just like typing. Changing the row then
    // writes the edited note before the second one is shown, so canClose() has nothing to ask
    // about.
    editor->setPlainText(u"first, edited"_s);
    list->setCurrentRow(1);
    QCOMPARE(editor->toPlainText(), u"second"_s);
    QVERIFY(notes->canClose());
    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"first, edited"_s, u"second"_s}));

    // A new note is another note too.
    editor->setPlainText(u"second, edited"_s);
    // The action saves "second, edited", appends an empty note as row 2 and opens it. The file
    // therefore holds three entries, the last one empty.
    newAction(notes)->trigger();
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(editor->toPlainText(), QString());
    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"first, edited"_s, u"second, edited"_s, QString()}));
}

void ExamplePluginsTest::notesDelete()
{
    writeNotes({u"first"_s, u"second"_s, u"third"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes && notes->part());
    auto *list = notes->part()->widget()->findChild<QListWidget *>();
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();
    QAction *remove = notes->part()->actionCollection()->action(u"notes_delete"_s);

    // Leaves an unsaved edit on the last note, where deleting could be confused with moving to
    // another note, a step that saves. If it saved here, "third, edited" would end up in the file.
    list->setCurrentRow(2);
    editor->setPlainText(u"third, edited"_s);
    remove->trigger();
    // The unsaved edit goes with its note, and the note before it opens.
    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"first"_s, u"second"_s}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(editor->toPlainText(), u"second"_s);
    QVERIFY(notes->canClose());

    // Two notes are left, so two triggers empty the list. With no note open, the editor and the
    // delete action are disabled.
    remove->trigger();
    remove->trigger();
    QCOMPARE(list->count(), 0);
    QVERIFY(!editor->isEnabled());
    QVERIFY(!remove->isEnabled());
    QCOMPARE(storedNotes(notesFileName()), QStringList());
}

void ExamplePluginsTest::notesSavedWhenThePartGoes_data()
{
    QTest::addColumn<bool>("wholeWindow");

    QTest::newRow("the plugin is unloaded") << false;
    QTest::newRow("the window closes") << true;
}

void ExamplePluginsTest::notesSavedWhenThePartGoes()
{
    QFETCH(bool, wholeWindow);
    writeNotes({u"first"_s, u"second"_s});
    // Held by pointer so that the window can be destroyed in the middle of the test, with the file
    // still there to check.
    auto core = std::make_unique<PluginCore>();
    Plugin *notes = core->load(notesId);
    QVERIFY(notes && notes->part());
    notes->part()->widget()->findChild<QListWidget *>()->setCurrentRow(1);
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();
    // Puts the cursor behind the existing text, so that typing turns "second" into "second,
    // edited" instead of inserting in front of it.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, u", edited"_s);

    // Neither way of going asks canClose() first, so the edit has to be written during
    // destruction, without a question. Deleting the plugin takes the part with it, since the
    // plugin is the part's parent; resetting the window takes both.
    if (wholeWindow) {
        core.reset();
    } else {
        delete notes;
    }

    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"first"_s, u"second, edited"_s}));
}

// Save stores the edit and closes. Discard closes and puts the stored text back into the editor.
// Cancel stays open with the file unchanged and the edit still in the editor.
void ExamplePluginsTest::notesAskBeforeClosing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shown");

    const QStringList edited{u"Dentist, 10:30"_s};
    const QStringList unchanged{u"Dentist"_s};
    QTest::newRow("save") << int(QMessageBox::Save) << true << edited << u"Dentist, 10:30"_s;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << unchanged << u"Dentist"_s;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << unchanged << u"Dentist, 10:30"_s;
}

void ExamplePluginsTest::notesAskBeforeClosing()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    writeNotes({u"Dentist"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes && notes->part());
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, u", 10:30"_s);
    QString question;
    // Has to be set up before canClose(), which shows the box and waits for the answer. The button
    // travels through the data table as an int and is cast back here.
    MessageBoxTesting::answerNextBox(&question, QMessageBox::StandardButton(answer));

    QCOMPARE(notes->canClose(), closes);

    // The title in the question comes from the edited text, not from the stored "Dentist", so the
    // user sees the note as it looks on screen.
    QCOMPARE(question, u"The note \"Dentist, 10:30\" has changes that are not saved.\nDo you want to save them?"_s);
    QCOMPARE(storedNotes(notesFileName()), stored);
    QCOMPARE(editor->toPlainText(), shown);
    // Once answered, closing asks no more, unless the change is still there.
    QCOMPARE(notes->part()->actionCollection()->action(u"notes_save"_s)->isEnabled(), !closes);
}

void ExamplePluginsTest::notesListShowsTitles()
{
    writeNotes({u"Shopping for the weekend"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    QVERIFY(notes && notes->part());
    QWidget *view = notes->part()->widget();
    auto *list = view->findChild<QListWidget *>();

    // The widths below mean something only once the layout has been applied to a shown window,
    // hence the fixed size and the wait. At a width of 1000 the list has to stay below 500.
    view->resize(1000, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    // A title of a few words fits; the editor still has most of the room.
    const QFontMetrics metrics(list->font());
    // Measured in the list's own font, so the check follows whatever font the platform provides.
    QVERIFY(list->viewport()->width() >= metrics.horizontalAdvance(u"Shopping for the weekend"_s));
    QVERIFY(list->width() < view->width() / 2);
}

void ExamplePluginsTest::quickNote_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expectedNotes");
    QTest::addColumn<QStringList>("expectedTitles");

    QTest::newRow("accepted") << u"Buy stamps\nat the post office"_s << true
                              << QStringList{u"old"_s, u"Buy stamps\nat the post office"_s}
                              << QStringList{u"old"_s, u"Buy stamps"_s};
    QTest::newRow("cancelled") << u"Buy stamps"_s << false << QStringList{u"old"_s} << QStringList{u"old"_s};
    // Accepting text that is only white space adds no note, with the same result as cancelling.
    QTest::newRow("blank") << u"  \n "_s << true << QStringList{u"old"_s} << QStringList{u"old"_s};
}

void ExamplePluginsTest::quickNote()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, expectedNotes);
    QFETCH(QStringList, expectedTitles);

    writeNotes({u"old"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    Plugin *quickCapture = core.load(quickCaptureId);
    QVERIFY(notes && quickCapture && notes->part());

    // Set up before the trigger, which blocks while the dialog is open. Notes is loaded with its
    // part already made, so the test also covers a view that is open while another plugin changes
    // the file.
    answerInputDialog([typed, accepted](QInputDialog *dialog) {
        dialog->setTextValue(typed);
        accepted ? dialog->accept() : dialog->reject();
    });
    newAction(quickCapture)->trigger();

    QCOMPARE(storedNotes(notesFileName()), expectedNotes);
    // The open Notes view was synced.
    QCOMPARE(itemTexts(notes->part()->widget()->findChild<QListWidget *>()), expectedTitles);
}

void ExamplePluginsTest::quickNoteWhileEditing()
{
    writeNotes({u"old"_s});
    PluginCore core;
    Plugin *notes = core.load(notesId);
    Plugin *quickCapture = core.load(quickCaptureId);
    QVERIFY(notes && quickCapture && notes->part());
    auto *editor = notes->part()->widget()->findChild<QTextEdit *>();
    // Leaves an unsaved edit in the open view. The capture below changes the same file, so the
    // view has to take in the new note without reloading over the edit.
    editor->setPlainText(u"old, edited"_s);

    answerInputDialog([](QInputDialog *dialog) {
        dialog->setTextValue(u"captured"_s);
        dialog->accept();
    });
    newAction(quickCapture)->trigger();

    // The captured note is kept, and so is the edit, still unsaved.
    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"old"_s, u"captured"_s}));
    QCOMPARE(itemTexts(notes->part()->widget()->findChild<QListWidget *>()), (QStringList{u"old"_s, u"captured"_s}));
    QCOMPARE(editor->toPlainText(), u"old, edited"_s);
    refuseClosing(notes);

    // Saving writes the view's complete list. If the sync had missed the captured note, this save
    // would drop it; instead "old" becomes "old, edited" and "captured" stays behind it.
    notes->part()->actionCollection()->action(u"notes_save"_s)->trigger();
    QCOMPARE(storedNotes(notesFileName()), (QStringList{u"old, edited"_s, u"captured"_s}));
}

void ExamplePluginsTest::tasksRemoveCompleted()
{
    PluginCore core;
    Plugin *tasks = core.load(tasksId);
    QVERIFY(tasks);
    // Each trigger appends a task, makes it the current one and asks the window to select the
    // plugin. Three triggers therefore give three items, current row 2 and three recorded
    // selections.
    for (int count = 0; count < 3; ++count) {
        newAction(tasks)->trigger();
    }
    auto *list = qobject_cast<QListWidget *>(tasks->part()->widget());
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(core.selected.size(), 3);
    list->item(0)->setText(u"water plants"_s);
    list->item(1)->setText(u"pay rent"_s);
    list->item(2)->setText(u"book train"_s);
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);
    }
    // The completed tasks lie on both sides of the one to keep. Once row 0 is removed, the old row
    // 2 becomes row 1, so removal has to cope with shifting rows to leave just "pay rent".
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);

    tasks->part()->actionCollection()->action(u"tasks_remove_completed"_s)->trigger();
    QCOMPARE(itemTexts(list), QStringList{u"pay rent"_s});
}

void ExamplePluginsTest::summaryListsPluginsWhenShown()
{
    PluginCore core;
    Plugin *summary = core.load(summaryId);
    QVERIFY(summary && core.load(notesId));
    auto *label = qobject_cast<QLabel *>(summary->part()->widget());
    QVERIFY(label);

    // Loaded after the part was made: only showing the part brings it in.
    QVERIFY(core.load(quickCaptureId));
    // Showing the label rebuilds its text from the plugins loaded by now. Summary's entry ends
    // right after its name because it has no New action; the others add theirs after a dash.
    label->show();
    QVERIFY(label->text().contains(u"<b>Summary</b></li>"_s));
    QVERIFY(label->text().contains(u"<b>Notes</b> — New Note</li>"_s));
    QVERIFY(label->text().contains(u"<b>Quick Capture</b> — Quick Note</li>"_s));
    QVERIFY(!label->text().contains(u"Tasks"_s));

    // Loading a plugin while the label is visible does not change the text. The refresh action is
    // what brings Tasks in.
    QVERIFY(core.load(tasksId));
    QVERIFY(!label->text().contains(u"Tasks"_s));
    summary->part()->actionCollection()->action(u"summary_refresh"_s)->trigger();
    QVERIFY(label->text().contains(u"<b>Tasks</b> — New Task</li>"_s));
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(ExamplePluginsTest)
#include "tst_exampleplugins.moc"
