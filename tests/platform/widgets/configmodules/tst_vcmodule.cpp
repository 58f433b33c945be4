// A configuration module's state as a dialog follows it (needsSave, representsDefaults and
// their signals, what load and save do to them) and the widget a module keeps.

#include <vcmodule.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A module whose settings a test changes by hand.
class PlainModule : public VCModule
{
public:
    using VCModule::VCModule;
};

} // namespace

// Each test builds its own module with empty metadata, so no module plugin has to be installed.
class TestVCModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsCleanWithApplyAndDefault();
    void stateChangesAreSignalledOnce_data();
    void stateChangesAreSignalledOnce();
    void loadAndSaveLeaveNothingToSave();
    void widgetIsMadeOnceUnderTheParent();
    void widgetGoesWithTheModule();
    void widgetDeletedElsewhereIsMadeAgain();
};

void TestVCModule::startsCleanWithApplyAndDefault()
{
    const PlainModule module(nullptr, VPluginMetaData());

    QVERIFY(!module.needsSave());
    QVERIFY(!module.representsDefaults());
    QCOMPARE(module.buttons(), VAbstractConfigModule::Apply | VAbstractConfigModule::Default);
    QVERIFY(!module.metaData().isValid());
}

void TestVCModule::stateChangesAreSignalledOnce_data()
{
    // The values are set one after another on a module that starts at false, and signals is the
    // number of real changes. {true, true, true} changes once; {true, false, true} changes three
    // times.
    QTest::addColumn<QList<bool>>("values");
    QTest::addColumn<int>("signals");

    QTest::newRow("the same value") << QList<bool>{false, false} << 0;
    QTest::newRow("one change, repeated") << QList<bool>{true, true, true} << 1;
    QTest::newRow("back and forth") << QList<bool>{true, false, true} << 3;
}

void TestVCModule::stateChangesAreSignalledOnce()
{
    QFETCH(QList<bool>, values);
    QFETCH(int, signals);
    PlainModule module(nullptr, VPluginMetaData());
    // Both spies are attached before the first change, so no signal is missed.
    QSignalSpy needsSave(&module, &VAbstractConfigModule::needsSaveChanged);
    QSignalSpy representsDefaults(&module, &VAbstractConfigModule::representsDefaultsChanged);

    for (const bool value : std::as_const(values)) {
        module.setNeedsSave(value);
    }
    QCOMPARE(needsSave.size(), signals);
    QCOMPARE(module.needsSave(), values.last());
    // The two states are independent: changing one must not signal the other. The last check of
    // this test covers the opposite direction.
    QCOMPARE(representsDefaults.size(), 0);

    for (const bool value : std::as_const(values)) {
        module.setRepresentsDefaults(value);
    }
    QCOMPARE(representsDefaults.size(), signals);
    QCOMPARE(module.representsDefaults(), values.last());
    QCOMPARE(needsSave.size(), signals);
}

void TestVCModule::loadAndSaveLeaveNothingToSave()
{
    PlainModule module(nullptr, VPluginMetaData());
    QSignalSpy needsSave(&module, &VAbstractConfigModule::needsSaveChanged);

    module.setNeedsSave(true);
    module.save();
    QVERIFY(!module.needsSave());
    module.setNeedsSave(true);
    module.load();
    QVERIFY(!module.needsSave());
    // Setting true, saving, setting true again and loading each change the state, which makes four
    // signals.
    QCOMPARE(needsSave.size(), 4);

    // Showing the defaults is the subclass's to do; the base changes nothing.
    module.setRepresentsDefaults(false);
    // Both states are false before this call, so the checks below show that the base class sets
    // neither.
    module.defaults();
    QVERIFY(!module.needsSave());
    QVERIFY(!module.representsDefaults());
}

void TestVCModule::widgetIsMadeOnceUnderTheParent()
{
    QWidget page;
    PlainModule module(&page, VPluginMetaData());

    QWidget *widget = module.widget();

    // The first call creates the widget and later calls return the same one, so callers may keep
    // asking for it.
    QCOMPARE(module.widget(), widget);
    QCOMPARE(widget->parentWidget(), &page);

    QObject notAWidget;
    PlainModule orphan(&notAWidget, VPluginMetaData());
    // A parent that is not a widget cannot hold the module's widget, which is then made without a
    // parent.
    QCOMPARE(orphan.widget()->parentWidget(), nullptr);
}

void TestVCModule::widgetGoesWithTheModule()
{
    QWidget page;
    // On the heap, so that the module can be deleted while the page still lives.
    auto *module = new PlainModule(&page, VPluginMetaData());
    QPointer<QWidget> widget = module->widget();
    new QLabel(u"A setting"_s, widget);

    // The widget is a child of the page, which would keep it alive, so the module itself has to
    // delete it along with anything placed inside.
    delete module;

    QVERIFY(!widget);
}

void TestVCModule::widgetDeletedElsewhereIsMadeAgain()
{
    QWidget page;
    PlainModule module(&page, VPluginMetaData());
    // The module must notice that its widget is gone; otherwise the next call would return a
    // dangling pointer.
    delete module.widget();

    QWidget *widget = module.widget();

    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &page);
}

QTEST_MAIN(TestVCModule)
#include "tst_vcmodule.moc"
