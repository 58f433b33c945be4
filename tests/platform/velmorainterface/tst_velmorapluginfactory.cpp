/*
 * Creates a plugin through its factory from the metadata found on the library path and checks what
 * the new object is given. initTestCase() has to add the plugin folder first, since every later
 * lookup of the metadata depends on it. One test passes a window as parent and varies the
 * arguments; the other passes an ordinary QObject and expects an error and no plugin.
 */
#include "builtpath.h"

#include <core.h>
#include <plugin.h>
#include <vpluginmetadata.h>

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using VelmoraInterface::Plugin;

namespace {

// Does nothing with what it is told; the factory only needs an object of type Core as the parent.
class IdleCore final : public VelmoraInterface::Core
{
public:
    QList<Plugin *> pluginList() const override { return {}; }
    void partLoaded(Plugin *, VParts::Part *) override {}
    void selectPlugin(Plugin *) override {}
    void selectPlugin(const QString &) override {}
};

// Searches anew on each call. Anything but exactly one match gives invalid metadata, so a second
// copy on the library path also fails the check in initTestCase().
VPluginMetaData testPlugin()
{
    const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(u"velmoratest"_s);
    return found.size() == 1 ? found.first() : VPluginMetaData();
}

} // namespace

// VELMORA_PLUGIN_FACTORY, as the shell uses it: a plugin is created from its metadata with
// the window as parent and no arguments.
class VelmoraPluginFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void createsPluginWithCoreAsParent_data();
    void createsPluginWithCoreAsParent();
    void refusesParentThatIsNoCore();
};

void VelmoraPluginFactoryTest::initTestCase()
{
    QCoreApplication::addLibraryPath(builtPath(TEST_PLUGIN_PATH));
    const VPluginMetaData metaData = testPlugin();
    QVERIFY(metaData.isValid());
    QCOMPARE(metaData.pluginId(), u"velmoratestplugin"_s);
    // A missing key would read as 0 here, so this also proves that the entry is present.
    QCOMPARE(metaData.rawData().value(QLatin1String("X-ZUQ-VelmoraPluginVersion")).toInt(), 11);
}

void VelmoraPluginFactoryTest::createsPluginWithCoreAsParent_data()
{
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("sortWeight");

    // The test plugin's weight is 100 plus the number of arguments it got.
    QTest::newRow("no arguments, as the shell passes") << QVariantList{} << 100;
    QTest::newRow("arguments reach the plugin") << QVariantList{1, 2} << 102;
}

void VelmoraPluginFactoryTest::createsPluginWithCoreAsParent()
{
    QFETCH(QVariantList, args);
    QFETCH(int, sortWeight);

    IdleCore core;
    const auto result = VPluginFactory::instantiatePlugin<Plugin>(testPlugin(), &core, args);
    QVERIFY2(result, qPrintable(result.errorText));
    QCOMPARE(result.plugin->parent(), &core);
    QCOMPARE(result.plugin->core(), &core);
    QCOMPARE(result.plugin->sortWeight(), sortWeight);
}

void VelmoraPluginFactoryTest::refusesParentThatIsNoCore()
{
    QObject notAWindow;
    const auto result = VPluginFactory::instantiatePlugin<Plugin>(testPlugin(), &notAWindow);
    QVERIFY(!result);
    QCOMPARE(result.errorText,
             u"The plugin %1 does not provide an object of type VelmoraInterface::Plugin."_s.arg(
                 testPlugin().fileName()));
    // A refused creation must not leave a half-made object behind under the parent.
    QVERIFY(notAWindow.children().isEmpty());
}

QTEST_MAIN(VelmoraPluginFactoryTest)
#include "tst_velmorapluginfactory.moc"
