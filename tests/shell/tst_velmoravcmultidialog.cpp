// The dialog of configuration modules: the buttons each page gets, the question asked when a
// page with changes is left, which components OK and Apply announce, the Restore Defaults,
// Reset and Help buttons, and closing and showing it again.
//
// The modules are the test modules of the test plugin folder (see modules/): "vcm_velmora"
// (Apply, Default), "velmoratest_alpha_general" (Apply, Default, Help; documented on the
// web), "velmoratest_alpha_advanced" (Apply, Help; documented in the help centre) and
// "velmoratest_gamma_overview" (no buttons).

#include "builtpath.h"
#include "settingstesting.h"

#include <settings/velmoravcmultidialog.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SettingsTesting;

namespace {

// Each case builds a VelmoraVCMultiDialog from test modules, drives it through its buttons, page
// changes or close(), and compares what came of it. The test modules count their loads, saves and
// defaults in properties, which calls() reads, and record the order of saves in a property of the
// application. Announcements are caught by a QSignalSpy on configCommitted, and the state of the
// buttons is compared as one line of text. Adding a page already loads its module once, so the
// expected load counts start from 1.
const auto shellModuleId = u"vcm_velmora"_s;
const auto generalId = u"velmoratest_alpha_general"_s;
const auto advancedId = u"velmoratest_alpha_advanced"_s;
const auto overviewId = u"velmoratest_gamma_overview"_s;

VPluginMetaData moduleMetaData(const QString &id)
{
    // A module is found only in these three namespaces; a test module in another one has to be
    // added here.
    for (const QString &moduleNamespace : {u"pim6/vcms/velmora"_s, u"pim6/vcms/velmoratest_alpha"_s, u"pim6/vcms/velmoratest_gamma"_s}) {
        for (const VPluginMetaData &metaData : VPluginMetaData::findPlugins(moduleNamespace)) {
            if (metaData.pluginId() == id) {
                return metaData;
            }
        }
    }
    // An unknown id gives empty metadata and no error here, so a mistyped id shows up only later
    // in the test.
    return {};
}

QStringList committedComponents(const QSignalSpy &spy)
{
    // One entry for each emission, in order, so a component announced twice would appear twice.
    QStringList components;
    for (const QList<QVariant> &arguments : spy) {
        components.append(arguments.at(0).toString());
    }
    return components;
}

int calls(const VCModule *module, const char *counter)
{
    // A missing module gives -1, which no expected count equals, so it cannot pass for a module
    // with 0 calls.
    return module ? module->property(counter).toInt() : -1;
}

// Records the URLs the desktop was asked to open for a scheme.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this by name, so it has to stay a slot that takes one QUrl.
    void openUrl(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestVelmoraVCMultiDialog : public QObject
{
    Q_OBJECT

public:
    static void initMain() { prepareEnvironment(); }

private Q_SLOTS:
    void initTestCase();
    void init();

    void startsAsAPlainConfigureDialog();
    void buttonsFollowTheCurrentPage_data();
    void buttonsFollowTheCurrentPage();
    void leavingAChangedPageAsks_data();
    void leavingAChangedPageAsks();
    void leavingAnUnchangedPageDoesNotAsk();
    void applyAnnouncesEachComponentOnce();
    void okAppliesAndCloses();
    void defaultsAndResetReachTheCurrentModule();
    void helpOpensTheModulesDocumentation();
    void closingDropsTheModulesAndShowingLoadsThemAgain();
    void cancelledChangesAreGoneAtTheNextShow();
    void showingFitsTheSizeToTheScreen();
};

void TestVelmoraVCMultiDialog::initTestCase()
{
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH)});
}

void TestVelmoraVCMultiDialog::init()
{
    // The property sits on the application and would carry the saves of one case into the next.
    // Setting an invalid QVariant removes it.
    qApp->setProperty("velmoratest.savedModules", QVariant());
}

void TestVelmoraVCMultiDialog::startsAsAPlainConfigureDialog()
{
    const VelmoraVCMultiDialog dialog;

    QCOMPARE(dialog.windowTitle(), u"Configure"_s);
    QVERIFY(!dialog.isModal());
    QCOMPARE(pages(dialog)->faceType(), VPageWidget::Auto);
    // Until a page says otherwise: OK, Cancel, Help, Defaults, Apply and Reset, those two off.
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply(off) Reset(off) Defaults Help"_s);
}

void TestVelmoraVCMultiDialog::buttonsFollowTheCurrentPage_data()
{
    QTest::addColumn<QString>("moduleId");
    QTest::addColumn<bool>("needsSave");
    QTest::addColumn<bool>("representsDefaults");
    QTest::addColumn<QString>("buttons");

    // Apply and Reset follow needsSave and Defaults goes off while the module shows its defaults,
    // independently of each other. The four rows for this module cover the combinations.
    QTest::newRow("unchanged") << shellModuleId << false << false << u"OK Cancel Apply(off) Reset(off) Defaults"_s;
    QTest::newRow("changed") << shellModuleId << true << false << u"OK Cancel Apply Reset Defaults"_s;
    QTest::newRow("showing the defaults") << shellModuleId << false << true << u"OK Cancel Apply(off) Reset(off) Defaults(off)"_s;
    QTest::newRow("changed to the defaults") << shellModuleId << true << true << u"OK Cancel Apply Reset Defaults(off)"_s;
    QTest::newRow("with help") << generalId << true << false << u"OK Cancel Apply Reset Defaults Help"_s;
    // A button the module does not support is absent, not merely off.
    QTest::newRow("without defaults") << advancedId << false << false << u"OK Cancel Apply(off) Reset(off) Help"_s;
    QTest::newRow("a module that saves nothing") << overviewId << false << false << u"Close"_s;
    // The empty id makes the test add a plain label as the page.
    QTest::newRow("a page without a module") << QString() << false << false << u"Close"_s;
}

void TestVelmoraVCMultiDialog::buttonsFollowTheCurrentPage()
{
    QFETCH(QString, moduleId);
    QFETCH(bool, needsSave);
    QFETCH(bool, representsDefaults);
    QFETCH(QString, buttons);
    VelmoraVCMultiDialog dialog;
    if (moduleId.isEmpty()) {
        dialog.addPage(new VPageWidgetItem(new QLabel(u"No module here"_s), u"Plain"_s));
    } else {
        dialog.addModulePage(moduleMetaData(moduleId));
        VCModule *shown = module(dialog, moduleId);
        QVERIFY(shown);
        // Set after the page was added, so the buttons have to follow the module's changes and not
        // just its state at the start.
        shown->setNeedsSave(needsSave);
        shown->setRepresentsDefaults(representsDefaults);
    }

    QCOMPARE(shownButtons(dialog.buttonBox()), buttons);
}

void TestVelmoraVCMultiDialog::leavingAChangedPageAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("pageAfter");
    QTest::addColumn<int>("saves");
    // Counts from the load on adding: "discard" reads the settings a second time and gives 2,
    // while "apply" and "cancel" stay at 1.
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<bool>("changedAfter");

    QTest::newRow("apply") << QMessageBox::Apply << u"General"_s << 1 << 1 << QStringList{shellModuleId} << false;
    QTest::newRow("discard") << QMessageBox::Discard << u"General"_s << 0 << 2 << QStringList() << false;
    // Cancel returns to the page that was to be left, with its change still unsaved.
    QTest::newRow("cancel") << QMessageBox::Cancel << u"Velmora"_s << 0 << 1 << QStringList() << true;
}

void TestVelmoraVCMultiDialog::leavingAChangedPageAsks()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, pageAfter);
    QFETCH(int, saves);
    QFETCH(int, loads);
    QFETCH(QStringList, committed);
    QFETCH(bool, changedAfter);
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    VPageWidgetItem *general = dialog.addModulePage(moduleMetaData(generalId));
    dialog.show();
    VCModule *changed = module(dialog, shellModuleId);
    changed->setNeedsSave(true);
    QSignalSpy commits(&dialog, &VelmoraVCMultiDialog::configCommitted);
    // Created after the dialog is shown, so page changes during the setup are not counted.
    QSignalSpy pageChanges(&dialog, &VPageDialog::currentPageChanged);

    Question question;
    // Arranged beforehand, because the question is asked and answered inside setCurrentPage(); the
    // checks follow without any waiting.
    answerNextQuestion(answer, &question);
    dialog.setCurrentPage(general);

    QVERIFY(question.asked);
    QCOMPARE(question.title, u"Apply Settings"_s);
    QCOMPARE(question.text, u"The settings of the current module have changed.\nDo you want to apply the changes or discard them?"_s);
    QCOMPARE(dialog.currentPage()->name(), pageAfter);
    QCOMPARE(calls(changed, "saveCount"), saves);
    QCOMPARE(calls(changed, "loadCount"), loads);
    QCOMPARE(committedComponents(commits), committed);
    QCOMPARE(changed->needsSave(), changedAfter);
    // The buttons are those of the page shown.
    QCOMPARE(shownButtons(dialog.buttonBox()),
             pageAfter == u"General" ? u"OK Cancel Apply(off) Reset(off) Defaults Help"_s : u"OK Cancel Apply Reset Defaults"_s);
    // Its receivers learn of the page asked for; going back and forth to ask is the dialog's
    // own business.
    QCOMPARE(pageChanges.size(), 1);
}

void TestVelmoraVCMultiDialog::leavingAnUnchangedPageDoesNotAsk()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    VPageWidgetItem *general = dialog.addModulePage(moduleMetaData(generalId));
    dialog.show();

    Question question;
    // Cancel is the telling answer: should a question appear after all, the page would go back and
    // the last check would fail too.
    answerNextQuestion(QMessageBox::Cancel, &question);
    dialog.setCurrentPage(general);
    // Gives a question that came late the chance to show up before the check.
    QCoreApplication::processEvents();

    QVERIFY(!question.asked);
    QCOMPARE(dialog.currentPage(), general);
}

void TestVelmoraVCMultiDialog::applyAnnouncesEachComponentOnce()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    dialog.addModulePage(moduleMetaData(generalId));
    dialog.addModulePage(moduleMetaData(advancedId));
    // The same component a second time, as two pages of one plugin would be.
    dialog.addModulePage(moduleMetaData(generalId));
    dialog.show();
    QList<VCModule *> generals;
    // Both modules with this id are needed, so they are picked from the dialog's children by their
    // metadata.
    for (VCModule *candidate : dialog.findChildren<VCModule *>()) {
        if (candidate->metaData().pluginId() == generalId) {
            generals.append(candidate);
        }
    }
    QCOMPARE(generals.size(), 2);
    // The shell's module is changed last although its page is first. The saves expected below
    // therefore show that the order is that of the pages, not that of the changes.
    for (VCModule *changed : {generals.at(0), generals.at(1), module(dialog, shellModuleId)}) {
        changed->setNeedsSave(true);
    }
    QSignalSpy commits(&dialog, &VelmoraVCMultiDialog::configCommitted);

    dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();

    // Three modules are saved but two components announced: both "General" pages share one id, and
    // "Advanced" had no change.
    QCOMPARE(committedComponents(commits), (QStringList{shellModuleId, generalId}));
    QCOMPARE(qApp->property("velmoratest.savedModules").toStringList(), (QStringList{shellModuleId, generalId, generalId}));
    QCOMPARE(calls(module(dialog, advancedId), "saveCount"), 0);
    QVERIFY(dialog.isVisible());
    // The first page is still current, hence no Help button. Apply is off because its module has
    // been saved.
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply(off) Reset(off) Defaults"_s);

    // Nothing left to save: nothing to announce (the button is off, so the slot is called).
    QVERIFY(QMetaObject::invokeMethod(&dialog, "slotApplyClicked"));
    // Still the two announcements from the click above.
    QCOMPARE(commits.size(), 2);
}

void TestVelmoraVCMultiDialog::okAppliesAndCloses()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    dialog.show();
    module(dialog, shellModuleId)->setNeedsSave(true);
    QSignalSpy commits(&dialog, &VelmoraVCMultiDialog::configCommitted);

    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();

    QCOMPARE(committedComponents(commits), QStringList{shellModuleId});
    // The module is still there after OK; had it been deleted, calls() would give -1.
    QCOMPARE(calls(module(dialog, shellModuleId), "saveCount"), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void TestVelmoraVCMultiDialog::defaultsAndResetReachTheCurrentModule()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    dialog.addModulePage(moduleMetaData(generalId));
    dialog.show();
    VCModule *shown = module(dialog, shellModuleId);

    dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->click();

    QCOMPARE(calls(shown, "defaultsCount"), 1);
    // Only the page shown gets its defaults, while Apply above reached pages in the background as
    // well.
    QCOMPARE(calls(module(dialog, generalId), "defaultsCount"), 0);
    // Going to the defaults counts as a change, so Apply and Reset come on while Defaults goes
    // off.
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply Reset Defaults(off)"_s);

    dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();

    // The first load came with adding the page, the second from Reset.
    QCOMPARE(calls(shown, "loadCount"), 2);
    QVERIFY(!shown->needsSave());
    // Reset takes back the change but not the module's statement that it shows its defaults, so
    // Defaults stays off.
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply(off) Reset(off) Defaults(off)"_s);
}

void TestVelmoraVCMultiDialog::helpOpensTheModulesDocumentation()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(generalId));
    VPageWidgetItem *advanced = dialog.addModulePage(moduleMetaData(advancedId));
    dialog.show();

    // Documentation on the web goes to the desktop's handler.
    UrlRecorder browser;
    // While this is set, https addresses end up in the recorder and no browser is started.
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "openUrl");
    dialog.buttonBox()->button(QDialogButtonBox::Help)->click();
    // The handler is shared by the whole process, so it is removed before the recorder goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(u"https://docs.example/velmoratest/general.html"_s)});

    // Help pages go to the help centre, which this machine lacks.
    dialog.setCurrentPage(advanced);
    const QByteArray path = qgetenv("PATH");
    // With an empty folder as the whole PATH no program can be found, whatever the machine has
    // installed.
    const QTemporaryDir emptyFolder;
    qputenv("PATH", QFile::encodeName(emptyFolder.path()));
    // Has to be announced before the click. The test also fails if this warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Could not find vhelpcenter in PATH.");
    dialog.buttonBox()->button(QDialogButtonBox::Help)->click();
    // Restored before the next check, because a failing QCOMPARE returns from the function at
    // once.
    qputenv("PATH", path);
    // The one address is still that of the first click; the help page did not go to the desktop's
    // handler.
    QCOMPARE(browser.opened.size(), 1);
}

void TestVelmoraVCMultiDialog::closingDropsTheModulesAndShowingLoadsThemAgain()
{
    VelmoraVCMultiDialog dialog;
    VPageWidgetItem *page = dialog.addModulePage(moduleMetaData(shellModuleId));
    dialog.show();
    // A QPointer turns null when its object is deleted, which is how the drop is noticed after
    // closing.
    QPointer<VCModule> first = module(dialog, shellModuleId);
    QCOMPARE(calls(first, "loadCount"), 1);

    QVERIFY(dialog.close());

    QVERIFY(!first);
    // The module's widget has to go along with it, or the page would keep a stale one.
    QVERIFY(!dialog.findChild<QWidget *>(shellModuleId + u"_widget"_s));

    dialog.show();

    VCModule *again = module(dialog, shellModuleId);
    QVERIFY(again);
    // A new object starts counting at 0, so 1 means a single load. A surviving module that was
    // loaded again would show 2.
    QCOMPARE(calls(again, "loadCount"), 1);
    // The page item is the same as before closing, and its scroll area now holds the new module's
    // widget.
    QCOMPARE(qobject_cast<QScrollArea *>(page->widget())->widget(), again->widget());
    // The new module's changes reach the buttons as the first one's did.
    again->setNeedsSave(true);
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply Reset Defaults"_s);
}

void TestVelmoraVCMultiDialog::cancelledChangesAreGoneAtTheNextShow()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    dialog.show();
    VCModule *shown = module(dialog, shellModuleId);
    shown->setNeedsSave(true);

    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    // Cancel hides the dialog but keeps the module, unlike close(), so the pointer stays valid
    // here.
    QCOMPARE(calls(shown, "saveCount"), 0);
    dialog.show();

    // The same module loads a second time on showing, which replaces the abandoned change by the
    // stored settings.
    QCOMPARE(calls(shown, "loadCount"), 2);
    QVERIFY(!shown->needsSave());
    QCOMPARE(shownButtons(dialog.buttonBox()), u"OK Cancel Apply(off) Reset(off) Defaults"_s);
}

void TestVelmoraVCMultiDialog::showingFitsTheSizeToTheScreen()
{
    VelmoraVCMultiDialog dialog;
    dialog.addModulePage(moduleMetaData(shellModuleId));
    // Far too small on purpose, so that a size left untouched by showing would fail the check.
    dialog.resize(50, 50);

    dialog.show();

    // Each dimension is the smaller of the hint and the space available: a hint of 900 × 400 on
    // 800 × 600 would give 800 × 400.
    QCOMPARE(dialog.size(), dialog.sizeHint().boundedTo(dialog.screen()->availableSize()));
}

QTEST_MAIN(TestVelmoraVCMultiDialog)
#include "tst_velmoravcmultidialog.moc"
