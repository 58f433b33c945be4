// Loading configuration modules from their metadata: a module arrives loaded, with its
// parent, metadata and arguments; one that cannot be made is replaced by a page saying why.

#include "builtpath.h"

#include <vcmodule.h>
#include <vcmoduleloader.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Looks up the entry whose plugin id is `id` through a filter handed to the search. With no match
// the list is empty and value(0) gives a default-built entry instead of reading out of range, so
// callers have to check isValid().
VPluginMetaData testModule(const QString &id)
{
    const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(QStringLiteral(TEST_MODULE_NAMESPACE), [&id](const VPluginMetaData &entry) {
        return entry.pluginId() == id;
    });
    return found.value(0);
}

} // namespace

class TestVCModuleLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void loadsTheModuleWithItsSettings();
    void replacesAModuleThatCannotBeMade_data();
    void replacesAModuleThatCannotBeMade();
};

void TestVCModuleLoader::initTestCase()
{
    // Replaces the whole list of library paths, so that the search in testModule() sees the test
    // folder and no plugins installed elsewhere. It has to run before the first lookup.
    QCoreApplication::setLibraryPaths({builtPath(TEST_MODULE_PATH)});
}

void TestVCModuleLoader::init()
{
    // The stored value lives in a property of the application and outlasts the module. Saving in
    // one test leaves it false, so it goes back to true before each test and data row.
    qApp->setProperty("checkboxmodule.stored", true);
}

void TestVCModuleLoader::loadsTheModuleWithItsSettings()
{
    QWidget page;
    const VPluginMetaData metaData = testModule(u"checkboxmodule"_s);
    QVERIFY(metaData.isValid());

    VCModule *module = VCModuleLoader::loadModule(metaData, &page, {u"an argument"_s});

    QVERIFY(module);
    QCOMPARE(module->parent(), &page);
    QCOMPARE(module->metaData().fileName(), metaData.fileName());
    QCOMPARE(module->property("arguments").toList(), QVariantList{u"an argument"_s});
    // Loaded once, so it shows what is stored and has nothing to save.
    QCOMPARE(module->property("loadCount").toInt(), 1);
    auto *checkBox = module->widget()->findChild<QCheckBox *>(u"checkBox"_s);
    QVERIFY(checkBox);
    QVERIFY(checkBox->isChecked());
    QVERIFY(!module->needsSave());
    // The stored value is true and the default is unchecked: the freshly loaded box matches the
    // store but not the default. Unchecking it below turns both answers round.
    QVERIFY(!module->representsDefaults());

    checkBox->setChecked(false);
    QVERIFY(module->needsSave());
    QVERIFY(module->representsDefaults());
    module->save();
    QVERIFY(!qApp->property("checkboxmodule.stored").toBool());
    QVERIFY(!module->needsSave());
}

void TestVCModuleLoader::replacesAModuleThatCannotBeMade_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("reason");

    QTest::newRow("the library offers no module") << u"nomodule"_s << u"does not provide an object of type VCModule"_s;
    // A null id makes the test pass default-built metadata, without any search.
    QTest::newRow("no metadata") << QString() << u"the plugin metadata is empty"_s;
}

void TestVCModuleLoader::replacesAModuleThatCannotBeMade()
{
    QFETCH(QString, id);
    QFETCH(QString, reason);
    QWidget page;
    const VPluginMetaData metaData = id.isEmpty() ? VPluginMetaData() : testModule(id);
    // Announced before the load, because the warning comes out during it; the test also fails if
    // the warning never appears. The reason is escaped so that it is matched as plain text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Cannot load the configuration module .*"_s + QRegularExpression::escape(reason)));

    VCModule *module = VCModuleLoader::loadModule(metaData, &page);

    QVERIFY(module);
    QCOMPARE(module->parent(), &page);
    QCOMPARE(module->buttons(), VAbstractConfigModule::NoAdditionalButton);
    QVERIFY(!module->needsSave());
    const auto *label = module->widget()->findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY2(label->text().startsWith(u"The settings page could not be loaded."_s), qPrintable(label->text()));
    QVERIFY2(label->text().contains(reason), qPrintable(label->text()));
}

QTEST_MAIN(TestVCModuleLoader)
#include "tst_vcmoduleloader.moc"
