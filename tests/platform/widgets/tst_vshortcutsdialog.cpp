// The shortcut editor: what it lists, editing a shortcut and its alternate as a user types
// them, refusing a sequence another action has (or clashes with), clearing, defaults, and what
// OK and Cancel do to the actions and the saved settings.

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>
#include <vshortcutsdialog.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Shortcuts = QList<QKeySequence>;

const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S);
// This is just the first stroke of "Cut and Save" (Ctrl+X, Ctrl+S), so it equals no action's
// shortcut and yet clashes with one.
const QKeySequence ctrlX(Qt::CTRL | Qt::Key_X);
const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
const QKeySequence f2(Qt::Key_F2);
// No action of the fixture has F3, so the tests use it as the free sequence.
const QKeySequence f3(Qt::Key_F3);

// Two collections as a window and its part have them: "Quit" (Ctrl+Q), "Rename" (F2) and a
// nameless action in the window's, "&Save" (Ctrl+S) and "Cut and Save" (Ctrl+X, Ctrl+S) in
// the part's; and the dialog listing both.
struct Fixture {
    Fixture()
        : dialog(std::make_unique<VShortcutsDialog>())
    {
        // The part's collection is added to the dialog without a title, and this name is then what
        // its heading shows.
        part.setComponentName(u"testpart"_s);
        add(window, u"quit"_s, u"&Quit"_s, {ctrlQ});
        add(window, u"rename"_s, u"Rename"_s, {f2});
        // An action without text has nothing to show in a line, so the dialog must leave it out.
        window.addAction(u"textless"_s, new QAction);
        add(part, u"save"_s, u"&Save"_s, {ctrlS});
        add(part, u"cut_and_save"_s, u"Cut and Save"_s, {QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_S)});
        dialog->addCollection(&window, u"Window"_s);
        dialog->addCollection(&part);
        // The dialog has to be visible for message(), which relies on isVisible(), and for the
        // checks that OK and Cancel close it or leave it open.
        dialog->show();
    }

    static void add(VActionCollection &collection, const QString &name, const QString &text, const Shortcuts &shortcuts)
    {
        QAction *action = collection.addAction(name, new QAction(text));
        // The sequences are set as defaults and the tests expect them as the current shortcuts
        // too, so each action starts without a custom shortcut.
        VActionCollection::setDefaultShortcuts(action, shortcuts);
    }

    // The window's collection is asked first, then the part's. The names differ between the two,
    // so the order does not matter for the fixture's actions.
    QAction *action(const QString &name) const
    {
        QAction *found = window.action(name);
        return found ? found : part.action(name);
    }

    // Constness does not reach through the unique_ptr, so even a const Fixture can hand out
    // widgets to be changed. The tests use this to select, type and click.
    QTreeWidget *tree() const
    {
        return dialog->findChild<QTreeWidget *>(u"shortcutsTree"_s);
    }

    QKeySequenceEdit *edit(const char *name) const
    {
        return dialog->findChild<QKeySequenceEdit *>(QString::fromLatin1(name));
    }

    // An empty string stands for no complaint. The label counts as hidden while the dialog itself
    // is hidden, so the answer has a meaning only with the dialog shown.
    QString message() const
    {
        const auto *label = dialog->findChild<QLabel *>(u"conflictLabel"_s);
        return label->isVisible() ? label->text() : QString();
    }

    // Selects the line of the action shown as `text`.
    void select(const QString &text) const
    {
        // The text is the one on display, "Save" and not "&Save". The search must be recursive
        // because the actions are children of the collection headings.
        const QList<QTreeWidgetItem *> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // A failing check here leaves this helper but not the test that called it. The test runs
        // on, with its failure recorded.
        QCOMPARE(found.size(), 1);
        tree()->setCurrentItem(found.constFirst());
    }

    // Types `sequence` into the edit as a user does, and waits until the edit takes it.
    void type(const char *editName, const QKeySequence &sequence) const
    {
        QKeySequenceEdit *target = edit(editName);
        QSignalSpy finished(target, &QKeySequenceEdit::editingFinished);
        // Each combination is one stroke, so "Ctrl+X, Ctrl+S" sends two clicks. They go out
        // without a pause, so the edit collects them into one sequence.
        for (int i = 0; i < sequence.count(); ++i) {
            const QKeyCombination combination = sequence[i];
            QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
        }
        // A key sequence edit finishes on its own some time after the last key. The wait covers
        // that pause, and it counts just the signals that arrive while it is waiting.
        QVERIFY(finished.wait(5000));
    }

    void clear(const char *buttonName) const
    {
        dialog->findChild<QToolButton *>(QString::fromLatin1(buttonName))->click();
    }

    void click(QDialogButtonBox::StandardButton which) const
    {
        // The box finds the button by its standard role, so the tests do not depend on its text or
        // on the platform's button order.
        dialog->findChild<QDialogButtonBox *>()->button(which)->click();
    }

    VActionCollection window;
    VActionCollection part;
    // Declared last, the dialog is destroyed first, while the two collections it lists still
    // exist.
    std::unique_ptr<VShortcutsDialog> dialog;
};

// The lines of the tree as "heading: action=shortcut|alternate".
QStringList lines(const QTreeWidget *tree)
{
    QStringList result;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem *heading = tree->topLevelItem(top);
        for (int child = 0; child < heading->childCount(); ++child) {
            const QTreeWidgetItem *item = heading->child(child);
            // Column 0 is the action's text, 1 its shortcut and 2 the alternate, so Rename with F2
            // alone gives "Window: Rename=F2|". Hidden lines are included as well.
            result.append(heading->text(0) + u": "_s + item->text(0) + u'=' + item->text(1) + u'|' + item->text(2));
        }
    }
    return result;
}

// Shortcuts are written differently from platform to platform. Expected texts are built from this
// form so that they match what the dialog displays.
QString nativeText(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}

} // namespace

class TestVShortcutsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void listsTheActionsWithText();
    void editsHaveLabelsWithMnemonics_data();
    void editsHaveLabelsWithMnemonics();
    void searchFiltersTheLines();
    void typedShortcutsApplyOnOk_data();
    void typedShortcutsApplyOnOk();
    void clashingSequenceIsRefused_data();
    void clashingSequenceIsRefused();
    void refusedEditKeepsTheDialogOpen();
    void clearingAndDefaults();
    void cancelChangesNothing();
    void okWithoutSavingLeavesTheFile();

private:
    // The directory lives as long as the test object, so it is there for every test function and
    // is removed at the end.
    QTemporaryDir m_home;
};

void TestVShortcutsDialog::initTestCase()
{
    QVERIFY(m_home.isValid());
    // XDG_CONFIG_HOME is the base directory for a user's configuration. It is set before init()
    // opens a configuration for the first time, so that saved shortcuts land in the temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
}

// QTest calls this before each test function and each data row. It removes the saved shortcuts, so
// that a custom F3 stored by one row is not read as the starting state of the next.
void TestVShortcutsDialog::init()
{
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    config->deleteGroup(u"Shortcuts"_s);
    config->sync();
}

void TestVShortcutsDialog::listsTheActionsWithText()
{
    const Fixture fixture;

    // A collection without a title is listed under its component; mnemonics are not shown.
    QCOMPARE(lines(fixture.tree()), (QStringList{
                                        u"Window: Quit="_s + nativeText(ctrlQ) + u'|',
                                        u"Window: Rename="_s + nativeText(f2) + u'|',
                                        u"testpart: Save="_s + nativeText(ctrlS) + u'|',
                                        u"testpart: Cut and Save="_s + nativeText(QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_S)) + u'|',
                                    }));
    // Nothing selected, nothing to edit.
    QVERIFY(!fixture.edit("primaryEdit")->isEnabled());
    // Selecting a line enables the edit and fills it with that action's shortcut, F2 here.
    fixture.select(u"Rename"_s);
    QVERIFY(fixture.edit("primaryEdit")->isEnabled());
    QCOMPARE(fixture.edit("primaryEdit")->keySequence(), f2);
}

void TestVShortcutsDialog::editsHaveLabelsWithMnemonics_data()
{
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("labelText");

    QTest::newRow("shortcut") << u"primaryEdit"_s << u"&Shortcut:"_s;
    QTest::newRow("alternate") << u"alternateEdit"_s << u"&Alternate:"_s;
}

void TestVShortcutsDialog::editsHaveLabelsWithMnemonics()
{
    QFETCH(QString, editName);
    QFETCH(QString, labelText);
    const Fixture fixture;

    // A label without a buddy shows its "&" instead of underlining the key that reaches the edit.
    const QList<QLabel *> labels = fixture.dialog->findChildren<QLabel *>();
    const auto label = std::find_if(labels.cbegin(), labels.cend(), [&labelText](const QLabel *candidate) {
        return candidate->text() == labelText;
    });
    // The label is looked up by its exact text, so a changed wording or mnemonic fails here,
    // before the buddy is compared.
    QVERIFY(label != labels.cend());
    QCOMPARE((*label)->buddy(), fixture.dialog->findChild<QKeySequenceEdit *>(editName));
}

void TestVShortcutsDialog::searchFiltersTheLines()
{
    const Fixture fixture;

    // Lower-case "save" has to find both "Save" and "Cut and Save", so the search ignores case and
    // matches inside the text. A heading with no matching line is hidden too.
    fixture.dialog->findChild<QLineEdit *>(u"searchLine"_s)->setText(u"save"_s);

    const QTreeWidgetItem *window = fixture.tree()->topLevelItem(0);
    const QTreeWidgetItem *part = fixture.tree()->topLevelItem(1);
    QVERIFY(window->isHidden());
    QVERIFY(!part->isHidden());
    QVERIFY(!part->child(0)->isHidden());
    QVERIFY(!part->child(1)->isHidden());
}

void TestVShortcutsDialog::typedShortcutsApplyOnOk_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QKeySequence>("typed");
    QTest::addColumn<Shortcuts>("expected");

    QTest::newRow("a new shortcut") << u"Rename"_s << QByteArray("primaryEdit") << f3 << Shortcuts{f3};
    // The order in the list matters: the shortcut comes first and the alternate second, so F2
    // stays in front of F3.
    QTest::newRow("an alternate") << u"Rename"_s << QByteArray("alternateEdit") << f3 << Shortcuts{f2, f3};
    // Ctrl+K followed by a plain Q shares no first stroke with another action's shortcut, so it is
    // accepted although Quit already has Ctrl+Q.
    QTest::newRow("two strokes") << u"Quit"_s << QByteArray("primaryEdit") << QKeySequence(Qt::CTRL | Qt::Key_K, QKeyCombination(Qt::Key_Q))
                                 << Shortcuts{QKeySequence(Qt::CTRL | Qt::Key_K, QKeyCombination(Qt::Key_Q))};
    // An alternate equal to the shortcut is dropped and not stored twice. F2 is left alone, which
    // is also the default, so the action ends up with no custom shortcut.
    QTest::newRow("the same as the alternate") << u"Rename"_s << QByteArray("alternateEdit") << f2 << Shortcuts{f2};
}

void TestVShortcutsDialog::typedShortcutsApplyOnOk()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, edit);
    QFETCH(QKeySequence, typed);
    QFETCH(Shortcuts, expected);
    Fixture fixture;
    QSignalSpy saved(fixture.dialog.get(), &VShortcutsDialog::saved);
    const QString name = line == u"Rename" ? u"rename"_s : u"quit"_s;
    // The fixture has just set these defaults, so they serve both as the state before OK and as
    // the defaults for reading the settings back.
    const Shortcuts before = fixture.action(name)->shortcuts();

    fixture.select(line);
    fixture.type(edit.constData(), typed);

    // Shown at once, taken only on OK.
    QCOMPARE(fixture.message(), QString());
    QCOMPARE(fixture.action(name)->shortcuts(), before);
    fixture.click(QDialogButtonBox::Ok);

    QCOMPARE(fixture.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(fixture.action(name)->shortcuts(), expected);
    // A shortcut counts as custom when it differs from the default: true for the first three rows,
    // false for the last, where {F2} stays {F2}.
    QCOMPARE(VActionCollection::hasCustomShortcuts(fixture.action(name)), expected != before);
    QCOMPARE(saved.size(), 1);
    // A fresh collection with the same action name and defaults reads what OK wrote, which shows
    // that the change reached the settings and not just the action. Like the fixture's window
    // collection it sets no component name, so both use the same one.
    VActionCollection reread;
    QAction *reloaded = reread.addAction(name, new QAction);
    VActionCollection::setDefaultShortcuts(reloaded, before);
    reread.readSettings();
    QCOMPARE(reloaded->shortcuts(), expected);
}

void TestVShortcutsDialog::clashingSequenceIsRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QKeySequence>("typed");
    QTest::addColumn<QString>("expectedMessage");

    // Rename is in the window's collection and Save in the part's, so the check has to look across
    // all the collections listed. The message names the action without its "&".
    QTest::newRow("another action's shortcut, in another collection")
        << u"Rename"_s << ctrlS
        << nativeText(ctrlS) + u" is already the shortcut of \"Save\". Choose another shortcut, or first give \"Save\" a different one."_s;
    QTest::newRow("another action's shortcut, in the same collection")
        << u"Rename"_s << ctrlQ
        << nativeText(ctrlQ) + u" is already the shortcut of \"Quit\". Choose another shortcut, or first give \"Quit\" a different one."_s;
    // Ctrl+X alone would take the first stroke of Ctrl+X, Ctrl+S. The two are not equal, so a
    // plain comparison would miss this clash.
    QTest::newRow("the first stroke of another action's shortcut")
        << u"Quit"_s << ctrlX
        << nativeText(ctrlX) + u" clashes with "_s + nativeText(QKeySequence(Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_S))
            + u", the shortcut of \"Cut and Save\": one of them could never be typed. Choose another shortcut, or first give \"Cut and "
              "Save\" a different one."_s;
}

void TestVShortcutsDialog::clashingSequenceIsRefused()
{
    QFETCH(QString, line);
    QFETCH(QKeySequence, typed);
    QFETCH(QString, expectedMessage);
    const Fixture fixture;
    fixture.select(line);
    // The selected action's shortcut is remembered, F2 or Ctrl+Q depending on the row, because a
    // refused sequence must make the edit go back to it.
    const QKeySequence before = fixture.edit("primaryEdit")->keySequence();

    fixture.type("primaryEdit", typed);

    QCOMPARE(fixture.message(), expectedMessage);
    QCOMPARE(fixture.edit("primaryEdit")->keySequence(), before);

    // A sequence that is free afterwards clears the message.
    fixture.type("primaryEdit", f3);
    QCOMPARE(fixture.message(), QString());
}

void TestVShortcutsDialog::refusedEditKeepsTheDialogOpen()
{
    const Fixture fixture;
    fixture.select(u"Rename"_s);

    // Typed, and OK pressed before the edit took it: OK takes the edit and refuses it.
    QTest::keyClick(fixture.edit("primaryEdit"), Qt::Key_S, Qt::ControlModifier);
    fixture.click(QDialogButtonBox::Ok);

    QVERIFY(fixture.dialog->isVisible());
    QVERIFY(fixture.message().startsWith(nativeText(ctrlS)));
    // The action keeps F2, so the refused OK applied nothing.
    QCOMPARE(fixture.action(u"rename"_s)->shortcuts(), Shortcuts{f2});
}

void TestVShortcutsDialog::clearingAndDefaults()
{
    const Fixture fixture;
    fixture.select(u"Rename"_s);
    fixture.clear("clearPrimaryButton");
    QCOMPARE(fixture.tree()->currentItem()->text(1), QString());

    // The freed sequence can go to another action now.
    fixture.select(u"Quit"_s);
    // The Rename action itself still has F2, because nothing is applied before OK. The sequence is
    // accepted only if the check compares with the shortcuts as edited in the dialog.
    fixture.type("primaryEdit", f2);
    QCOMPARE(fixture.message(), QString());

    // "Default" brings back the selected action's defaults; "Reset All" every action's.
    fixture.dialog->findChild<QPushButton *>(u"defaultButton"_s)->click();
    QCOMPARE(fixture.tree()->currentItem()->text(1), nativeText(ctrlQ));
    fixture.select(u"Rename"_s);
    // Rename is still empty after the "Default" click on Quit, so that button touched just the
    // selected action.
    QCOMPARE(fixture.tree()->currentItem()->text(1), QString());
    // This standard button is the "Reset All" one. It restores Rename's F2, which had been cleared
    // in the dialog.
    fixture.click(QDialogButtonBox::RestoreDefaults);
    QCOMPARE(fixture.tree()->currentItem()->text(1), nativeText(f2));
    QCOMPARE(fixture.dialog->findChild<QLabel *>(u"defaultLabel"_s)->text(), u"Default: "_s + nativeText(f2));

    fixture.select(u"Rename"_s);
    fixture.clear("clearPrimaryButton");
    fixture.click(QDialogButtonBox::Ok);
    // Having no shortcut is a choice of its own: the action ends up with an empty list, and that
    // counts as custom because the default is F2.
    QVERIFY(fixture.action(u"rename"_s)->shortcuts().isEmpty());
    QVERIFY(VActionCollection::hasCustomShortcuts(fixture.action(u"rename"_s)));
}

void TestVShortcutsDialog::cancelChangesNothing()
{
    const Fixture fixture;
    QSignalSpy saved(fixture.dialog.get(), &VShortcutsDialog::saved);
    fixture.select(u"Rename"_s);
    fixture.type("primaryEdit", f3);

    // The typed F3 was accepted by the edit, so it is a finished change that Cancel has to throw
    // away.
    fixture.click(QDialogButtonBox::Cancel);

    QCOMPARE(fixture.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(fixture.action(u"rename"_s)->shortcuts(), Shortcuts{f2});
    QCOMPARE(saved.size(), 0);
    // init() deleted the whole group before this test, so a subgroup found here could only have
    // been written by the dialog.
    QVERIFY(!VSharedConfig::openConfig()->group(u"Shortcuts"_s).hasGroup(QCoreApplication::applicationName()));
}

void TestVShortcutsDialog::okWithoutSavingLeavesTheFile()
{
    Fixture fixture;
    // The fixture has already shown the dialog. Hiding it lets configure() bring it up itself, as
    // it does for a caller.
    fixture.dialog->hide();
    fixture.select(u"Rename"_s);
    // configure() returns once the dialog is closed, so the typing and the OK click must be
    // scheduled beforehand. The timer fires inside the event loop that configure() runs, and the
    // fixture outlives that call.
    QTimer::singleShot(0, fixture.dialog.get(), [&fixture] {
        fixture.type("primaryEdit", f3);
        fixture.click(QDialogButtonBox::Ok);
    });

    // A true result stands for OK. The argument false keeps the settings unwritten, while the
    // action itself still gets F3, as the two checks below show.
    QVERIFY(fixture.dialog->configure(false));

    QCOMPARE(fixture.action(u"rename"_s)->shortcuts(), Shortcuts{f3});
    QVERIFY(!VSharedConfig::openConfig()->group(u"Shortcuts"_s).hasGroup(QCoreApplication::applicationName()));
}

QTEST_MAIN(TestVShortcutsDialog)
#include "tst_vshortcutsdialog.moc"
