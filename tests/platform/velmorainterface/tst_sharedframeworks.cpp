#include "builtpath.h"

#include <core.h>
#include <plugin.h>
#include <vconfiggroup.h>
#include <vpluginmetadata.h>
#include <vsharedconfig.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using VelmoraInterface::Plugin;

namespace {

class IdleCore final : public VelmoraInterface::Core
{
public:
    QList<Plugin *> pluginList() const override { return {}; }
    void partLoaded(Plugin *, VParts::Part *) override {}
    void selectPlugin(Plugin *) override {}
    void selectPlugin(const QString &) override {}
};

} // namespace

// A host and the plugins it loads share one copy of the frameworks, whatever the host does
// with its own symbols: this test exports none, as an ordinary program would not. The probe
// plugins (fixtures/probeplugin.cpp.in) are created as the plugin interface's classes and
// write through the process's shared configuration object.
class SharedFrameworksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pluginsWriteToTheHostsSharedConfig();
};

void SharedFrameworksTest::initTestCase()
{
    QCoreApplication::addLibraryPath(builtPath(TEST_PLUGIN_PATH));
}

void SharedFrameworksTest::pluginsWriteToTheHostsSharedConfig()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(u"proberc"_s);
    const VSharedConfig::Ptr config = VSharedConfig::openConfig(fileName);

    const QList<VPluginMetaData> probes = VPluginMetaData::findPlugins(u"velmoraprobe"_s);
    QCOMPARE(probes.size(), 2);
    IdleCore core;
    for (const VPluginMetaData &metaData : probes) {
        const auto result = VPluginFactory::instantiatePlugin<Plugin>(metaData, &core, {fileName});
        QVERIFY2(result, qPrintable(result.errorText));
    }

    // Unsaved, so the marks can only have come through this very object.
    const VConfigGroup loaded = config->group(u"Loaded plugins"_s);
    QCOMPARE(loaded.keyList(), (QStringList{u"probealpha"_s, u"probebeta"_s}));
}

QTEST_MAIN(SharedFrameworksTest)
#include "tst_sharedframeworks.moc"
