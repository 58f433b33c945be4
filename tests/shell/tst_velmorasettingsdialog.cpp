// The settings dialog: a page for each registered plugin component with its modules below,
// built when the dialog is first shown, and the component's file read again once its modules
// committed.
//
// The components are the test plugins Alpha (modules "General" and "Advanced") and Beta (a
// module namespace without modules); see plugins/ and modules/.

#include "builtpath.h"
#include "settingstesting.h"

#include <settings/velmorasettingsdialog.h>
#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace SettingsTesting;

namespace {

VPluginMetaData pluginMetaData(const QString &id)
{
    for (const VPluginMetaData &metaData : VPluginMetaData::findPlugins(u"pim6/velmora"_s)) {
        if (metaData.pluginId() == id) {
            return metaData;
        }
    }
    return {};
}

QList<VPluginMetaData> modulesOf(const QString &pluginId)
{
    return VPluginMetaData::findPlugins(pluginMetaData(pluginId).value(u"X-ZUQ-ConfigModuleNamespace"_s));
}

// A dialog with the shell's module first and the components Alpha and Beta registered.
void registerComponents(VelmoraSettingsDialog &dialog)
{
    dialog.addModulePage(VPluginMetaData::findPlugins(u"pim6/vcms/velmora"_s).value(0));
    dialog.registerPluginModules(pluginMetaData(u"velmoratest_alpha"_s), modulesOf(u"velmoratest_alpha"_s));
    dialog.registerPluginModules(pluginMetaData(u"velmoratest_beta"_s), modulesOf(u"velmoratest_beta"_s));
}

} // namespace

class TestVelmoraSettingsDialog : public QObject
{
    Q_OBJECT

public:
    static void initMain() { prepareEnvironment(); }

private Q_SLOTS:
    void initTestCase();
    void buildsComponentPagesWhenFirstShown();
    void componentPageWithoutModules();
    void showingAgainBuildsNothingMore();
    void committedComponentsFileIsReadAgain();
};

void TestVelmoraSettingsDialog::initTestCase()
{
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH)});
}

void TestVelmoraSettingsDialog::buildsComponentPagesWhenFirstShown()
{
    VelmoraSettingsDialog dialog;
    registerComponents(dialog);
    QCOMPARE(pageNames(dialog), QStringList{u"Velmora"_s});
    QVERIFY(modulesOf(u"velmoratest_alpha"_s).size() == 2);

    dialog.show();

    QCOMPARE(pageNames(dialog), (QStringList{u"Velmora"_s, u"Alpha"_s, u"Beta"_s}));
    // The modules in the order they were registered, as sub-pages of their component.
    QCOMPARE(pageNames(dialog, page(dialog, u"Alpha"_s)), (QStringList{u"Advanced"_s, u"General"_s}));
    QCOMPARE(pageNames(dialog, page(dialog, u"Beta"_s)), QStringList());
    QVERIFY(module(dialog, u"velmoratest_alpha_general"_s));
    // The shell's module stays the page shown.
    QCOMPARE(dialog.currentPage()->name(), u"Velmora"_s);
    QVERIFY(dialog.updatesEnabled());
}

void TestVelmoraSettingsDialog::componentPageWithoutModules()
{
    VelmoraSettingsDialog dialog;
    registerComponents(dialog);
    dialog.show();

    dialog.setCurrentPage(page(dialog, u"Beta"_s));

    // The plugin's description, as rich text, and only a button to close.
    const QWidget *component = dialog.currentPage()->widget();
    QStringList texts;
    for (const QLabel *label : component->findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    QCOMPARE(texts, QStringList{u"A test plugin with an empty <b>module</b> namespace"_s});
    QCOMPARE(component->findChildren<QLabel *>().constLast()->textFormat(), Qt::RichText);
    QCOMPARE(shownButtons(dialog.buttonBox()), u"Close"_s);
}

void TestVelmoraSettingsDialog::showingAgainBuildsNothingMore()
{
    VelmoraSettingsDialog dialog;
    registerComponents(dialog);
    dialog.show();
    QVERIFY(dialog.close());

    dialog.show();

    QCOMPARE(pageNames(dialog), (QStringList{u"Velmora"_s, u"Alpha"_s, u"Beta"_s}));
    QCOMPARE(pageNames(dialog, page(dialog, u"Alpha"_s)), (QStringList{u"Advanced"_s, u"General"_s}));
    // The modules deleted by closing are back on their pages.
    QCOMPARE(dialog.findChildren<VCModule *>().size(), 3);
}

void TestVelmoraSettingsDialog::committedComponentsFileIsReadAgain()
{
    const VSharedConfig::Ptr file = VSharedConfig::openConfig(u"velmoratest_alpha_generalrc"_s);
    QCOMPARE(file->group(u"General"_s).readEntry(u"Colour"_s, QString()), QString());
    VelmoraSettingsDialog dialog;
    registerComponents(dialog);
    dialog.show();
    // Written behind the back of the open object, as a module with a file object of its own does.
    {
        VConfig other(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + u"/velmoratest_alpha_generalrc"_s);
        other.group(u"General"_s).writeEntry(u"Colour"_s, u"green"_s);
        QVERIFY(other.sync());
    }
    QCOMPARE(file->group(u"General"_s).readEntry(u"Colour"_s, QString()), QString());

    dialog.setCurrentPage(page(dialog, u"General"_s));
    module(dialog, u"velmoratest_alpha_general"_s)->setNeedsSave(true);
    QSignalSpy commits(&dialog, &VelmoraVCMultiDialog::configCommitted);
    dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();

    QCOMPARE(commits.size(), 1);
    QCOMPARE(file->group(u"General"_s).readEntry(u"Colour"_s, QString()), u"green"_s);
}

QTEST_MAIN(TestVelmoraSettingsDialog)
#include "tst_velmorasettingsdialog.moc"
