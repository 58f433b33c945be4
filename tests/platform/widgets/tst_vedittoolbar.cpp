// The toolbar editor: which toolbars it offers, adding, removing and moving actions and
// separators, keeping what it does not show, saving the user's copy that a restarted window
// reads, Apply and Cancel, a copy that cannot be saved, and going back to the defaults.

#include "xmlguitestsupport.h"

#include <vedittoolbar.h>
#include <vtoolbar.h>
#include <vxmlguifactory.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window's description: a main toolbar holding, besides its actions and a separator, a
// merge point and an action the client lacks, which the editor keeps without showing them.
const QString windowDescription = u"<!DOCTYPE gui SYSTEM \"vpartgui.dtd\"><gui name=\"editor\" version=\"2\">"
                                  "<MenuBar><Menu name='file'><Action name='open'/></Menu></MenuBar>"
                                  "<ToolBar name='mainToolBar'><text>Main Toolbar</text><Action name='open'/><Separator/>"
                                  "<Action name='save'/><Merge/><Action name='missing'/></ToolBar>"
                                  "<ToolBar name='extraToolBar'><text>Extra</text><Action name='print'/></ToolBar>"
                                  "</gui>"_s;
// Uses the window's toolbar name, so its action lands at the window's merge point: the built
// toolbar reads "open | save sync". It has no title of its own.
const QString partDescription = u"<gui name=\"part\" version=\"1\"><ToolBar name='mainToolBar'><Action name='sync'/></ToolBar></gui>"_s;

// Writes `text` to `path`, making its folder.
bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

// A client reading its description from a shipped file of the given component.
class FileClient : public TestClient
{
public:
    // The base class gets neither description nor actions; both are supplied here. A name such as
    // "open" becomes the label "&Open", which the editor lists as "Open". Names must not be empty,
    // as the first letter is taken from them.
    FileClient(const QString &component, const QString &path, const QStringList &actionNames)
        : TestClient(QString(), {})
    {
        setComponentName(component);
        for (const QString &name : actionNames) {
            actionCollection()->addAction(name, new QAction(u'&' + name.at(0).toUpper() + name.mid(1)));
        }
        setXMLFile(path);
    }
};

// Answers the next modal message box with `button` and returns its text through `text`.
void answerNextBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // Must be called before the click that opens the box, because that click does not return until
    // the box is closed. The timer fires inside the box's own event loop. If no message box is
    // active then, nothing is clicked and `text` stays unchanged; the string it points to must
    // live until the timer has fired.
    QTimer::singleShot(0, qApp, [button, text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (text) {
                *text = box->text();
            }
            box->button(button)->click();
        }
    });
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        result.append(list->item(row)->text());
    }
    return result;
}

// Returns the entries of `file`'s toolbar `name`: "open", "|" for a separator, "<Merge>" and
// the like for the rest.
QString savedToolBar(const QString &file, const QString &name)
{
    // Reads the file rather than the editor, so the tests see what was stored, hidden entries
    // included. Toolbars of the same name are joined, and a name that is not found gives an empty
    // string, unlike "(unreadable)" for a file that cannot be opened or parsed.
    QFile device(file);
    QDomDocument document;
    if (!device.open(QIODevice::ReadOnly) || !document.setContent(&device)) {
        return u"(unreadable)"_s;
    }
    QStringList words;
    for (QDomElement toolBar = document.documentElement().firstChildElement(u"ToolBar"_s); !toolBar.isNull();
         toolBar = toolBar.nextSiblingElement(u"ToolBar"_s)) {
        if (toolBar.attribute(u"name"_s) != name) {
            continue;
        }
        for (QDomElement child = toolBar.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == u"Action") {
                words.append(child.attribute(u"name"_s));
            } else if (child.tagName() == u"Separator") {
                words.append(u"|"_s);
            } else if (child.tagName() != u"text") {
                // The title is skipped and other elements keep their tag, so the shipped main
                // toolbar would read "open | save <Merge> missing".
                words.append(u'<' + child.tagName() + u'>');
            }
        }
    }
    return words.join(u' ');
}

// A window with the file-based window client and part client, a client with a description
// from text (which the editor cannot save), and the editor over the window's factory.
struct Fixture {
    explicit Fixture(const QString &shippedFolder)
        : window(std::make_unique<QMainWindow>())
        , factory(std::make_unique<VXmlGuiFactory>(window.get()))
    {
        // Rewrites the shipped files but leaves the user's data folder alone, which is why a
        // second Fixture on the same folder behaves like a restarted window.
        writeFile(shippedFolder + u"/editorui.rc"_s, windowDescription);
        writeFile(shippedFolder + u"/partui.rc"_s, partDescription);
        // The list leaves out "missing", which the description names, and adds "quit", which no
        // toolbar holds, so that one entry is hidden and one action is free to add.
        client = std::make_unique<FileClient>(u"editor"_s, shippedFolder + u"/editorui.rc"_s,
                                              QStringList{u"open"_s, u"save"_s, u"print"_s, u"quit"_s});
        part = std::make_unique<FileClient>(u"part"_s, shippedFolder + u"/partui.rc"_s, QStringList{u"sync"_s});
        textClient = std::make_unique<TestClient>(gui(u"<ToolBar name='textToolBar'><Action name='t'/></ToolBar>"_s), QStringList{u"t"_s});
        // The window's client goes first, as its description holds the merge point that the part
        // fills. The editor is made last, when all three clients are in the factory.
        factory->addClient(client.get());
        factory->addClient(part.get());
        factory->addClient(textClient.get());
        editor = std::make_unique<VEditToolBar>(factory.get());
        editor->show();
    }

    QComboBox *combo() const
    {
        return editor->findChild<QComboBox *>(u"toolBarCombo"_s);
    }
    QListWidget *list(const char *name) const
    {
        return editor->findChild<QListWidget *>(QString::fromLatin1(name));
    }
    QToolButton *button(const char *name) const
    {
        return editor->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    QPushButton *dialogButton(QDialogButtonBox::StandardButton which) const
    {
        return editor->findChild<QDialogButtonBox *>()->button(which);
    }
    // Describes the toolbar the factory built, not the editor's lists, so a test can tell an edit
    // that is only pending from one that was applied.
    QString toolBar(const QString &name = u"mainToolBar"_s) const
    {
        for (VToolBar *candidate : factory->toolBars()) {
            if (candidate->objectName() == name) {
                return describe(candidate);
            }
        }
        return u"(none)"_s;
    }

    // Runs one step of the form "available:Text", "current:Text" (select that line) or
    // "insert", "remove", "up", "down" (click that button).
    void run(const QString &step) const
    {
        // "current:Save" splits into two parts and selects a line, while "up" stays one part and
        // clicks "upButton". A text to select must not contain a colon itself.
        const QStringList parts = step.split(u':');
        if (parts.size() == 2) {
            QListWidget *target = list(parts.at(0) == u"available" ? "availableList" : "currentList");
            const QList<QListWidgetItem *> found = target->findItems(parts.at(1), Qt::MatchExactly);
            // A failed check here marks the test as failed but returns only from run(); the
            // calling test goes on with its next statement.
            QVERIFY2(!found.isEmpty(), qPrintable(step));
            target->setCurrentItem(found.constFirst());
        } else {
            QToolButton *target = button((step + u"Button"_s).toLatin1().constData());
            // Clicking a disabled button does nothing, so without this check a step could be lost
            // unnoticed and the test would fail somewhere later.
            QVERIFY2(target && target->isEnabled(), qPrintable(step));
            target->click();
        }
    }

    // The order matters. The factory is built on the window, so the window comes first, and
    // destruction runs backwards: the editor, the clients, the factory, then the window.
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<VXmlGuiFactory> factory;
    std::unique_ptr<FileClient> client;
    std::unique_ptr<FileClient> part;
    std::unique_ptr<TestClient> textClient;
    std::unique_ptr<VEditToolBar> editor;
};

// Has to equal the text the editor shows for a separator, as run() looks lines up by exact match.
const QString separator = u"--- separator ---"_s;

} // namespace

class TestVEditToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offersTheToolBarsOfClientsWithFiles();
    void showsActionsAndSeparators();
    void componentIsListedOnceByItsName();
    void editsAndSaves_data();
    void editsAndSaves();
    void savedToolBarSurvivesARestart();
    void applyKeepsTheDialogOpen();
    void cancelChangesNothing();
    void failedSaveIsReported();
    void defaultsRemoveTheUsersCopies_data();
    void defaultsRemoveTheUsersCopies();

private:
    // Made anew for each test and data row, so a toolbar saved in one cannot be read as the user's
    // copy in the next.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_shipped;
};

void TestVEditToolBar::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Set before a Fixture exists, so that the user's copies go below the temporary folder. The
    // "data" folder itself is not made here, which failedSaveIsReported() relies on.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(u"data"_s)));
    m_shipped = m_home->filePath(u"shipped"_s);
}

void TestVEditToolBar::cleanup()
{
    m_home.reset();
}

void TestVEditToolBar::offersTheToolBarsOfClientsWithFiles()
{
    const Fixture fixture(m_shipped);

    QStringList items;
    for (int index = 0; index < fixture.combo()->count(); ++index) {
        items.append(fixture.combo()->itemText(index));
    }
    // Two clients fill the main toolbar, so it says whose part is which.
    // The part's description adds to the window's main toolbar and borrows its title.
    QCOMPARE(items, (QStringList{u"Main Toolbar <editor>"_s, u"Extra"_s, u"Main Toolbar <part>"_s}));

    // Takes the toolbar's name, not its title, and also works on a dialog that is already open.
    fixture.editor->setDefaultToolBar(u"extraToolBar"_s);
    QCOMPARE(fixture.combo()->currentText(), u"Extra"_s);
    QCOMPARE(texts(fixture.list("currentList")), QStringList{u"Print"_s});
}

void TestVEditToolBar::showsActionsAndSeparators()
{
    const Fixture fixture(m_shipped);

    QCOMPARE(texts(fixture.list("currentList")), (QStringList{u"Open"_s, separator, u"Save"_s}));
    // The separator stays on offer although the toolbar has one, since it can be used again.
    // "Open" and "Save" are missing because they are already placed.
    QCOMPARE(texts(fixture.list("availableList")), (QStringList{separator, u"Print"_s, u"Quit"_s}));
    // Nothing selected: only what needs no selection is possible.
    for (const char *name : {"insertButton", "removeButton", "upButton", "downButton"}) {
        QVERIFY2(!fixture.button(name)->isEnabled(), name);
    }
    QVERIFY(!fixture.dialogButton(QDialogButtonBox::Apply)->isEnabled());
}

void TestVEditToolBar::componentIsListedOnceByItsName()
{
    // A plugin and its part, two clients of one component, both add to the main toolbar; a
    // third client of another component is not shown now.
    const Fixture fixture(m_shipped);
    // Names only "refresh", so the plugin's second action, "other", is left to be offered by the
    // editor.
    writeFile(m_shipped + u"/pluginui.rc"_s, u"<gui name=\"plugin\" version=\"1\"><ToolBar name='mainToolBar'><Action name='refresh'/></ToolBar></gui>"_s);
    FileClient plugin(u"part"_s, m_shipped + u"/pluginui.rc"_s, {u"refresh"_s, u"other"_s});
    FileClient hidden(u"hidden"_s, m_shipped + u"/pluginui.rc"_s, {u"refresh"_s});
    hidden.setGuiShown(false);
    fixture.factory->addClient(&plugin);
    fixture.factory->addClient(&hidden);
    for (FileClient *client : {fixture.part.get(), &plugin}) {
        client->setComponentDisplayName(u"Notes"_s);
    }
    // The fixture's editor was filled before the plugin and the display names were there, so a
    // second one is needed. Being declared last, it is destroyed before the two clients on the
    // stack.
    VEditToolBar editor(fixture.factory.get());

    auto *combo = editor.findChild<QComboBox *>(u"toolBarCombo"_s);
    QStringList items;
    for (int index = 0; index < combo->count(); ++index) {
        items.append(combo->itemText(index));
    }
    // The part and the plugin share one entry under the name "Notes", and the hidden client adds
    // none.
    QCOMPARE(items, (QStringList{u"Main Toolbar <editor>"_s, u"Extra"_s, u"Main Toolbar <Notes>"_s}));

    combo->setCurrentIndex(2);
    auto *current = editor.findChild<QListWidget *>(u"currentList"_s);
    auto *available = editor.findChild<QListWidget *>(u"availableList"_s);
    QCOMPARE(texts(current), (QStringList{u"Sync"_s, u"Refresh"_s}));
    QCOMPARE(texts(available), (QStringList{separator, u"Other"_s}));
    // Entries of different clients do not trade places.
    current->setCurrentRow(0);
    QVERIFY(!editor.findChild<QToolButton *>(u"downButton"_s)->isEnabled());

    // An action goes to the description of the client it belongs to.
    available->setCurrentRow(1);
    // "Sync" is still selected but belongs to the part, while "Other" is the plugin's. It
    // therefore lands behind "Refresh", the plugin's last entry, and not right after "Sync".
    editor.findChild<QToolButton *>(u"insertButton"_s)->click();
    QCOMPARE(texts(current), (QStringList{u"Sync"_s, u"Refresh"_s, u"Other"_s}));
    editor.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    QCOMPARE(savedToolBar(plugin.localXMLFile(), u"mainToolBar"_s), u"refresh other"_s);
    // The part's entries were not changed, so Apply must not write a copy for it although it
    // shares the combo entry.
    QVERIFY(!QFile::exists(fixture.part->localXMLFile()));
}

void TestVEditToolBar::editsAndSaves_data()
{
    // "shown" is the built toolbar, with the part's "sync" at the merge point. "saved" is the
    // window's own file, where <Merge> and "missing" stand in its stead.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");

    QTest::newRow("add after the selected entry") << QStringList{u"current:Open"_s, u"available:Quit"_s, u"insert"_s}
                                                  << u"open quit | save sync"_s << u"open quit | save <Merge> missing"_s;
    // The new entry goes behind the hidden ones in the file. On the toolbar it therefore follows
    // "sync", which sits at the merge point before it.
    QTest::newRow("add at the end without a selection")
        << QStringList{u"available:Print"_s, u"insert"_s} << u"open | save sync print"_s << u"open | save <Merge> missing print"_s;
    QTest::newRow("add a separator") << QStringList{u"current:Save"_s, u"available:"_s + separator, u"insert"_s}
                                     << u"open | save | sync"_s << u"open | save | <Merge> missing"_s;
    QTest::newRow("remove an action") << QStringList{u"current:Save"_s, u"remove"_s} << u"open | sync"_s << u"open | <Merge> missing"_s;
    QTest::newRow("remove the separator") << QStringList{u"current:"_s + separator, u"remove"_s} << u"open save sync"_s
                                          << u"open save <Merge> missing"_s;
    // Two steps up: "open | save" becomes "open save |" and then "save open |". The separator
    // counts as an entry to step over.
    QTest::newRow("move up") << QStringList{u"current:Save"_s, u"up"_s, u"up"_s} << u"save open | sync"_s
                             << u"save open | <Merge> missing"_s;
    // "Open" goes down past the separator and "Save" and ends last of the visible entries, yet
    // still ahead of <Merge> and "missing".
    QTest::newRow("move down keeps the hidden entries in place")
        << QStringList{u"current:Open"_s, u"down"_s, u"down"_s} << u"| save open sync"_s << u"| save open <Merge> missing"_s;
}

void TestVEditToolBar::editsAndSaves()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    const Fixture fixture(m_shipped);
    QSignalSpy newConfig(fixture.editor.get(), &VEditToolBar::newToolBarConfig);

    for (const QString &step : std::as_const(steps)) {
        fixture.run(step);
    }
    // Nothing changes before OK.
    QCOMPARE(fixture.toolBar(), u"open | save sync"_s);
    QVERIFY(fixture.dialogButton(QDialogButtonBox::Apply)->isEnabled());
    fixture.dialogButton(QDialogButtonBox::Ok)->click();

    QVERIFY(!fixture.editor->isVisible());
    QCOMPARE(newConfig.size(), 1);
    QCOMPARE(fixture.toolBar(), shown);
    // After saving, the client names the user's copy as its description file, no longer the
    // shipped one.
    QCOMPARE(fixture.client->xmlFile(), fixture.client->localXMLFile());
    QCOMPARE(savedToolBar(fixture.client->localXMLFile(), u"mainToolBar"_s), saved);
    // The clients left alone keep their shipped files.
    QVERIFY(!QFile::exists(fixture.part->localXMLFile()));
}

void TestVEditToolBar::savedToolBarSurvivesARestart()
{
    {
        // The inner block destroys the first window and its editor before the second is built, so
        // the saved file is all that passes between them.
        const Fixture fixture(m_shipped);
        fixture.run(u"current:Save"_s);
        fixture.run(u"remove"_s);
        fixture.dialogButton(QDialogButtonBox::Ok)->click();
    }

    // A new window reads the user's copy instead of the shipped file.
    const Fixture restarted(m_shipped);
    QCOMPARE(restarted.toolBar(), u"open | sync"_s);
    QCOMPARE(texts(restarted.list("currentList")), (QStringList{u"Open"_s, separator}));
}

void TestVEditToolBar::applyKeepsTheDialogOpen()
{
    const Fixture fixture(m_shipped);
    QSignalSpy newConfig(fixture.editor.get(), &VEditToolBar::newToolBarConfig);
    fixture.run(u"current:Save"_s);
    fixture.run(u"up"_s);

    fixture.dialogButton(QDialogButtonBox::Apply)->click();

    QVERIFY(fixture.editor->isVisible());
    QCOMPARE(newConfig.size(), 1);
    QCOMPARE(fixture.toolBar(), u"open save | sync"_s);
    QVERIFY(!fixture.dialogButton(QDialogButtonBox::Apply)->isEnabled());
    // The selection stays on the moved entry, so that editing can go on.
    QCOMPARE(fixture.list("currentList")->currentItem()->text(), u"Save"_s);
    // Works only if the rebuilt list kept its selection; otherwise the button would be disabled
    // and run() would report the step.
    fixture.run(u"up"_s);
    fixture.dialogButton(QDialogButtonBox::Ok)->click();
    QCOMPARE(fixture.toolBar(), u"save open | sync"_s);
    QCOMPARE(newConfig.size(), 2);
}

void TestVEditToolBar::cancelChangesNothing()
{
    const Fixture fixture(m_shipped);
    QSignalSpy newConfig(fixture.editor.get(), &VEditToolBar::newToolBarConfig);
    fixture.run(u"current:Save"_s);
    fixture.run(u"remove"_s);

    fixture.dialogButton(QDialogButtonBox::Cancel)->click();

    QCOMPARE(newConfig.size(), 0);
    QCOMPARE(fixture.toolBar(), u"open | save sync"_s);
    // Cancel must leave no file either, since a copy left behind would be read at the next start.
    QVERIFY(!QFile::exists(fixture.client->localXMLFile()));
}

void TestVEditToolBar::failedSaveIsReported()
{
    // The user's data folder is a file: no copy can be written there.
    QVERIFY(writeFile(m_home->filePath(u"data"_s), u"in the way"_s));
    // The shipped files lie in a folder of their own beside "data", so the window is still built
    // as usual and only saving fails.
    const Fixture fixture(m_shipped);
    QSignalSpy newConfig(fixture.editor.get(), &VEditToolBar::newToolBarConfig);
    fixture.run(u"current:Save"_s);
    fixture.run(u"remove"_s);

    QString shown;
    // Queued before the click on OK, which does not return while the box is open.
    answerNextBox(QMessageBox::Ok, &shown);
    fixture.dialogButton(QDialogButtonBox::Ok)->click();

    QCOMPARE(shown, u"The toolbars could not be saved to %1."_s.arg(fixture.client->localXMLFile()));
    // After the failure the edit stays pending: the dialog is open, the toolbar is unchanged and
    // Apply is enabled, so saving can be tried again.
    QVERIFY(fixture.editor->isVisible());
    QCOMPARE(newConfig.size(), 0);
    QCOMPARE(fixture.toolBar(), u"open | save sync"_s);
    QVERIFY(fixture.dialogButton(QDialogButtonBox::Apply)->isEnabled());
}

void TestVEditToolBar::defaultsRemoveTheUsersCopies_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("toolBar");

    QTest::newRow("confirmed") << QMessageBox::Yes << u"open | save sync"_s;
    // Declining keeps the saved edit, so "save" stays off the toolbar.
    QTest::newRow("declined") << QMessageBox::No << u"open | sync"_s;
}

void TestVEditToolBar::defaultsRemoveTheUsersCopies()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, toolBar);
    const Fixture fixture(m_shipped);
    QSignalSpy newConfig(fixture.editor.get(), &VEditToolBar::newToolBarConfig);
    fixture.run(u"current:Save"_s);
    fixture.run(u"remove"_s);
    // Gives the reset something to remove: the user's copy without "save". This also sends the
    // first newToolBarConfig.
    fixture.dialogButton(QDialogButtonBox::Apply)->click();
    QVERIFY(QFile::exists(fixture.client->localXMLFile()));

    answerNextBox(answer);
    fixture.dialogButton(QDialogButtonBox::RestoreDefaults)->click();

    const bool reset = answer == QMessageBox::Yes;
    QCOMPARE(fixture.toolBar(), toolBar);
    QCOMPARE(QFile::exists(fixture.client->localXMLFile()), !reset);
    // One signal comes from Apply above and a second from the confirmed reset; a declined reset
    // sends none.
    QCOMPARE(newConfig.size(), reset ? 2 : 1);
    // The editor's own list must follow as well: "Save" is back after a reset and still absent
    // when it was declined.
    QCOMPARE(texts(fixture.list("currentList")).contains(u"Save"_s), reset);
}

QTEST_MAIN(TestVEditToolBar)
#include "tst_vedittoolbar.moc"
