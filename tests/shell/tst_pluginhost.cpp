// The plugins' lifecycle without the shell's window: which plugins are found, which the
// settings enable, loading them in weight order, unloading, and the part of each.
//
// The host runs the real test plugins of the test plugin folder (see plugins/): Alpha (weight
// 300), Beta (100), Hidden (50, no side-bar entry), Gamma (200, off by default), Preload (400,
// off by default, asks for its part at start) and three plugins of interface versions the
// shell does not speak. A bare core stands in for the window, as the plugin factory wants one
// as the plugins' parent.

#include "builtpath.h"
#include "settingstesting.h"
#include "testplugins.h"

#include <core.h>
#include <plugin.h>
#include <pluginhost.h>
#include <prefs.h>
#include <vconfiggroup.h>
#include <vpart.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Velmora::PluginHost;
using Velmora::Prefs;

namespace {

using namespace TestPlugins;

// A core that is no shell window: it lists nothing and takes parts in without showing them.
class BareCore : public VelmoraInterface::Core
{
public:
    QList<VelmoraInterface::Plugin *> pluginList() const override
    {
        return {};
    }
    void partLoaded(VelmoraInterface::Plugin *, VParts::Part *) override
    {
        ++partsLoaded;
    }
    void selectPlugin(VelmoraInterface::Plugin *) override
    {
    }
    void selectPlugin(const QString &) override
    {
    }

    int partsLoaded = 0;
};

// The identifiers of the plugins a spy of pluginLoaded or aboutToUnload saw.
QStringList reported(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy) {
        result.append(arguments.constFirst().value<VelmoraInterface::Plugin *>()->identifier());
    }
    return result;
}

}

class TestPluginHost : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        SettingsTesting::prepareEnvironment();
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void discoversOnlyTheSupportedVersion();
    void loadsEnabledPluginsByWeight_data();
    void loadsEnabledPluginsByWeight();
    void loadsFromTheMetadata();
    void loadingAgainOnlyReloadsSettings();
    void unloadReportsAndDeletesLater();
    void unloadDisabledFollowsTheSettings();
    void preloadPluginsAreListed();
    void partIsMadeOnce();
    void failingPartDisablesThePlugin();
    void destructionDeletesThePlugins();

private:
    std::unique_ptr<BareCore> m_core;
    std::unique_ptr<PluginHost> m_host;
};

void TestPluginHost::initTestCase()
{
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH), QLibraryInfo::path(QLibraryInfo::PluginsPath)});
}

void TestPluginHost::init()
{
    pluginSettings().deleteGroup();
    qApp->setProperty("velmoratest.failingParts", QVariant());
    m_core = std::make_unique<BareCore>();
    m_host = std::make_unique<PluginHost>(m_core.get());
    m_host->discover();
}

void TestPluginHost::cleanup()
{
    m_host.reset();
    m_core.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPluginHost::discoversOnlyTheSupportedVersion()
{
    QStringList found;
    for (const VPluginMetaData &metaData : m_host->metaData()) {
        found.append(metaData.pluginId());
    }
    // Versions 10, 12 and none are not offered, not even as disabled.
    QCOMPARE(found, (QStringList{alphaId, betaId, gammaId, hiddenId, preloadId}));
    QVERIFY(m_host->plugins().isEmpty());
}

void TestPluginHost::loadsEnabledPluginsByWeight_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("loaded");

    QTest::newRow("defaults of the metadata") << QStringList() << QStringList{hiddenId, betaId, alphaId};
    QTest::newRow("enabled by the settings") << QStringList{gammaId + u"=true"_s} << QStringList{hiddenId, betaId, gammaId, alphaId};
    QTest::newRow("disabled by the settings") << QStringList{alphaId + u"=false"_s, hiddenId + u"=false"_s} << QStringList{betaId};
    QTest::newRow("other versions stay out when enabled") << QStringList{u"velmoratest_version10=true"_s, u"velmoratest_noversion=true"_s}
                                                          << QStringList{hiddenId, betaId, alphaId};
}

void TestPluginHost::loadsEnabledPluginsByWeight()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, loaded);
    setEnabled(settings);
    QSignalSpy reports(m_host.get(), &PluginHost::pluginLoaded);

    QCOMPARE(identifiers(m_host->loadEnabled()), loaded);

    QCOMPARE(identifiers(m_host->plugins()), loaded);
    QCOMPARE(reported(reports), loaded);
    // The core owns them, as the factory wants.
    QCOMPARE(m_core->findChildren<VelmoraInterface::Plugin *>().size(), loaded.size());
}

void TestPluginHost::loadsFromTheMetadata()
{
    setEnabled({gammaId + u"=true"_s});
    m_host->loadEnabled();

    const VelmoraInterface::Plugin *alpha = m_host->plugin(alphaId);
    QVERIFY(alpha);
    QCOMPARE(alpha->title(), u"Alpha"_s);
    QCOMPARE(alpha->icon(), u"mail-message"_s);
    QCOMPARE(alpha->partLibraryName(), QByteArrayLiteral("velmoratest_alphapart"));
    QVERIFY(alpha->showsInSideBar());
    QVERIFY(!m_host->plugin(hiddenId)->showsInSideBar());
    QVERIFY(!m_host->plugin(u"velmoratest_nothing"_s));
}

void TestPluginHost::loadingAgainOnlyReloadsSettings()
{
    m_host->loadEnabled();
    setEnabled({gammaId + u"=true"_s});
    QSignalSpy reports(m_host.get(), &PluginHost::pluginLoaded);

    QCOMPARE(identifiers(m_host->loadEnabled()), QStringList{gammaId});

    QCOMPARE(reported(reports), QStringList{gammaId});
    // The whole list is in weight order again.
    QCOMPARE(identifiers(m_host->plugins()), (QStringList{hiddenId, betaId, gammaId, alphaId}));
    QCOMPARE(m_host->plugin(alphaId)->property("reloadCount").toInt(), 1);
    QCOMPARE(m_host->plugin(gammaId)->property("reloadCount").toInt(), 0);
}

void TestPluginHost::unloadReportsAndDeletesLater()
{
    m_host->loadEnabled();
    QPointer<VelmoraInterface::Plugin> beta = m_host->plugin(betaId);
    QStringList listedWhenReported;
    connect(m_host.get(), &PluginHost::aboutToUnload, this, [this, &listedWhenReported] {
        listedWhenReported = identifiers(m_host->plugins());
    });

    QVERIFY(m_host->unload(betaId));

    QCOMPARE(listedWhenReported, (QStringList{hiddenId, betaId, alphaId}));
    QCOMPARE(identifiers(m_host->plugins()), (QStringList{hiddenId, alphaId}));
    // Still there for whoever asks about it in the same turn of the event loop.
    QVERIFY(beta);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!beta);
    QVERIFY(!m_host->unload(betaId));
}

void TestPluginHost::unloadDisabledFollowsTheSettings()
{
    m_host->loadEnabled();
    setEnabled({alphaId + u"=false"_s, gammaId + u"=false"_s});
    QSignalSpy reports(m_host.get(), &PluginHost::aboutToUnload);

    m_host->unloadDisabled();

    // Gamma was not loaded: nothing to report.
    QCOMPARE(reported(reports), QStringList{alphaId});
    QCOMPARE(identifiers(m_host->plugins()), (QStringList{hiddenId, betaId}));
}

void TestPluginHost::preloadPluginsAreListed()
{
    setEnabled({preloadId + u"=true"_s});
    m_host->loadEnabled();
    QCOMPARE(identifiers(m_host->preloadPlugins()), QStringList{preloadId});

    setEnabled({preloadId + u"=false"_s});
    m_host->unloadDisabled();
    QVERIFY(m_host->preloadPlugins().isEmpty());
}

void TestPluginHost::partIsMadeOnce()
{
    m_host->loadEnabled();
    VelmoraInterface::Plugin *beta = m_host->plugin(betaId);

    VParts::Part *part = PluginHost::part(beta);

    QVERIFY(part);
    QCOMPARE(part->widget()->objectName(), betaId + u"_view"_s);
    QCOMPARE(PluginHost::part(beta), part);
    QCOMPARE(m_core->partsLoaded, 1);
    QVERIFY(!beta->disabled());
}

void TestPluginHost::failingPartDisablesThePlugin()
{
    qApp->setProperty("velmoratest.failingParts", QStringList{alphaId});
    m_host->loadEnabled();
    VelmoraInterface::Plugin *alpha = m_host->plugin(alphaId);
    QString error;

    QVERIFY(!PluginHost::part(alpha, &error));

    QCOMPARE(error, u"The test part of velmoratest_alpha was refused."_s);
    QVERIFY(alpha->disabled());
    QCOMPARE(m_core->partsLoaded, 0);
}

void TestPluginHost::destructionDeletesThePlugins()
{
    m_host->loadEnabled();
    QPointer<VelmoraInterface::Plugin> alpha = m_host->plugin(alphaId);

    m_host.reset();

    QVERIFY(!alpha);
    QVERIFY(m_core->findChildren<VelmoraInterface::Plugin *>().isEmpty());
}

QTEST_MAIN(TestPluginHost)
#include "tst_pluginhost.moc"
