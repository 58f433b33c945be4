/*
 * Checks how a plugin creates its part on demand and reports the outcome to its window. Two small
 * subclasses make this visible: a window that records each reported part, and a plugin whose part
 * creation can be told to fail. A test calls part() and compares the result with the attempt
 * count, the recorded list and the window's last error message. Further tests cover properties,
 * actions, default hooks and ownership. initTestCase() adds the folder in which the part library
 * rows find their library.
 */
#include "builtpath.h"

#include <core.h>
#include <plugin.h>
#include <vpart.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using VelmoraInterface::Plugin;

namespace {

// A window that records the parts its plugins report.
class RecordingCore final : public VelmoraInterface::Core
{
public:
    QList<Plugin *> pluginList() const override { return {}; }
    // Reached from within part() when a part has been created, so the list grows by one for each
    // new part and stays unchanged on failure.
    void partLoaded(Plugin *plugin, VParts::Part *part) override
    {
        loaded.append({plugin, part});
    }
    void selectPlugin(Plugin *) override {}
    void selectPlugin(const QString &) override {}

    // In the order reported. The pointers are not owned, and a part's entry stays after the part
    // is deleted, so check that a part still lives before following its pointer.
    QList<std::pair<Plugin *, VParts::Part *>> loaded;
};

// A plugin whose part creation succeeds or fails as the test says, counting its attempts.
class CountingPlugin final : public Plugin
{
public:
    using Plugin::Plugin;

    // Counts calls of createPart(), failed ones included. A part() call answered with the existing
    // part does not count.
    int attempts = 0;
    bool fails = false;
    // Used only when fails is set. If it is empty, the error message is worded by the plugin
    // interface instead.
    QString failureText;

protected:
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        ++attempts;
        if (fails) {
            return {nullptr, failureText};
        }
        // Parented to the plugin, so the part is deleted along with it.
        auto *part = new VParts::Part(this);
        part->setWidget(new QLabel(u"counting"_s));
        return {part, {}};
    }
};

} // namespace

class PluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void partCreatedOnFirstCallOnly();
    void partCreatedAgainAfterDeletion();
    void partFailure_data();
    void partFailure();
    void defaultPartFromLibrary_data();
    void defaultPartFromLibrary();
    void lastErrorKeptAfterSuccess();
    void propertiesKeepWhatWasSet();
    void newActions();
    void disabledFlag();
    void hookDefaults();
    void ownedByCoreAndAGuiClientOfIt();
};

void PluginTest::initTestCase()
{
    // Added in front, so the Qt plugins the application needs are still found.
    QCoreApplication::addLibraryPath(builtPath(TEST_PLUGIN_PATH));
}

void PluginTest::partCreatedOnFirstCallOnly()
{
    RecordingCore core;
    // Not deleted by hand: the core is the plugin's parent and deletes it when the test ends.
    auto *plugin = new CountingPlugin(&core);
    // Constructing a plugin must not create its part yet.
    QCOMPARE(plugin->attempts, 0);

    VParts::Part *part = plugin->part();
    QVERIFY(part);
    QCOMPARE(part->parent(), plugin);
    // The repeated calls must return the existing part: attempts stays at 1 and the core is told
    // only once.
    QCOMPARE(plugin->part(), part);
    QCOMPARE(plugin->part(), part);
    QCOMPARE(plugin->attempts, 1);
    QCOMPARE(core.loaded.size(), 1);
    QCOMPARE(core.loaded.first().first, plugin);
    QCOMPARE(core.loaded.first().second, part);
}

void PluginTest::partCreatedAgainAfterDeletion()
{
    RecordingCore core;
    auto *plugin = new CountingPlugin(&core);
    QPointer<VParts::Part> first = plugin->part();
    QVERIFY(first);
    // The part is deleted behind the plugin's back, so part() has to notice this and create a new
    // one instead of returning a dangling pointer.
    delete first;

    VParts::Part *second = plugin->part();
    QVERIFY(second);
    QCOMPARE(plugin->attempts, 2);
    QCOMPARE(core.loaded.size(), 2);
    // Only the last entry is read, because the first still points to the deleted part.
    QCOMPARE(core.loaded.last().second, second);
}

void PluginTest::partFailure_data()
{
    QTest::addColumn<QString>("failureText");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("plugin says why") << "Mail store unreachable" << "Mail store unreachable";
    // The word "counting" in the expected message is the identifier that partFailure() sets on the
    // plugin.
    QTest::newRow("plugin gives no reason")
        << "" << "The plugin counting did not create a part.";
}

void PluginTest::partFailure()
{
    QFETCH(QString, failureText);
    QFETCH(QString, expectedError);

    RecordingCore core;
    auto *plugin = new CountingPlugin(&core);
    plugin->setIdentifier(u"counting"_s);
    plugin->fails = true;
    plugin->failureText = failureText;

    // A failure shows in two ways, a null part and a message kept by the core, while partLoaded()
    // is not called.
    QVERIFY(!plugin->part());
    QCOMPARE(core.lastErrorMessage(), expectedError);
    QVERIFY(core.loaded.isEmpty());

    // A failure is not remembered: the next call tries again, and may succeed.
    plugin->fails = false;
    QVERIFY(plugin->part());
    QCOMPARE(plugin->attempts, 2);
    QCOMPARE(core.loaded.size(), 1);
}

// An empty expectedError marks the row in which the part must load.
void PluginTest::defaultPartFromLibrary_data()
{
    QTest::addColumn<QByteArray>("partLibrary");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("part library found") << QByteArray("velmoratestpart") << "";
    QTest::newRow("no part library named")
        << QByteArray() << "The plugin mail names no part library.";
    QTest::newRow("part library not installed")
        << QByteArray("velmoramissingpart")
        << "The part library velmoramissingpart was not found in the plugin folders (pim6/parts).";
}

void PluginTest::defaultPartFromLibrary()
{
    QFETCH(QByteArray, partLibrary);
    QFETCH(QString, expectedError);

    RecordingCore core;
    // A plain Plugin, so part() goes through the base class's own createPart(), which works from
    // the part library name.
    auto *plugin = new Plugin(&core);
    plugin->setIdentifier(u"mail"_s);
    plugin->setPartLibraryName(partLibrary);

    VParts::Part *part = plugin->part();
    // Compared before the rows split, so the successful row also proves that no message was left.
    QCOMPARE(core.lastErrorMessage(), expectedError);
    if (!expectedError.isEmpty()) {
        QVERIFY(!part);
        QVERIFY(core.loaded.isEmpty());
        return;
    }
    QVERIFY(part);
    QCOMPARE(part->parent(), plugin);
    auto *label = qobject_cast<QLabel *>(part->widget());
    QVERIFY(label);
    // This text differs from the "counting" label of CountingPlugin, which shows that the part
    // came from the library.
    QCOMPARE(label->text(), u"test part"_s);
    QCOMPARE(core.loaded.size(), 1);
}

// The message belongs to the core and is shared by its plugins, and a later success does not clear
// it. Callers must therefore judge success by the returned part, not by an empty message.
void PluginTest::lastErrorKeptAfterSuccess()
{
    RecordingCore core;
    QVERIFY(core.lastErrorMessage().isEmpty());
    auto *failing = new CountingPlugin(&core);
    failing->fails = true;
    failing->failureText = u"first failure"_s;
    QVERIFY(!failing->part());

    auto *working = new CountingPlugin(&core);
    QVERIFY(working->part());
    QCOMPARE(core.lastErrorMessage(), u"first failure"_s);
}

void PluginTest::propertiesKeepWhatWasSet()
{
    RecordingCore core;
    // Declared after the core so that it is destroyed first and leaves the core's children. In the
    // other order the core would try to delete an object on the stack.
    Plugin plugin(&core);
    QVERIFY(plugin.identifier().isEmpty());
    QVERIFY(plugin.partLibraryName().isEmpty());

    plugin.setIdentifier(u"velmora_mailplugin"_s);
    plugin.setTitle(u"Mail"_s);
    plugin.setIcon(u"mail-client"_s);
    plugin.setPartLibraryName(QByteArray("vmailpart"));
    plugin.setExecutableName(u"vmail"_s);
    QCOMPARE(plugin.identifier(), u"velmora_mailplugin"_s);
    QCOMPARE(plugin.title(), u"Mail"_s);
    QCOMPARE(plugin.icon(), u"mail-client"_s);
    QCOMPARE(plugin.partLibraryName(), QByteArray("vmailpart"));
    QCOMPARE(plugin.executableName(), u"vmail"_s);
    QCOMPARE(plugin.core(), &core);

    QVERIFY(plugin.showsInSideBar());
    plugin.setShowInSideBar(false);
    QVERIFY(!plugin.showsInSideBar());
}

void PluginTest::newActions()
{
    RecordingCore core;
    Plugin plugin(&core);
    QVERIFY(plugin.newActions().isEmpty());

    auto *message = new QAction(u"New Message"_s, &plugin);
    auto *folder = new QAction(u"New Folder"_s, &plugin);
    auto *note = new QAction(u"New Note"_s, &plugin);
    plugin.insertNewAction(message);
    plugin.insertNewAction(folder);
    plugin.insertNewAction(note);
    // The actions come back in the order they were inserted.
    QCOMPARE(plugin.newActions(), (QList<QAction *>{message, folder, note}));

    // The plugin must forget an action deleted elsewhere, or its list would hold a dangling
    // pointer.
    delete folder;
    QCOMPARE(plugin.newActions(), (QList<QAction *>{message, note}));
}

void PluginTest::disabledFlag()
{
    RecordingCore core;
    Plugin plugin(&core);
    QVERIFY(!plugin.disabled());
    plugin.setDisabled(true);
    QVERIFY(plugin.disabled());
    plugin.setDisabled(false);
    QVERIFY(!plugin.disabled());
}

void PluginTest::hookDefaults()
{
    RecordingCore core;
    Plugin plugin(&core);
    QMimeData mail;
    mail.setData(u"message/rfc822"_s, QByteArray("Subject: hi\r\n\r\nbody"));

    QVERIFY(!plugin.runsStandalone());
    QVERIFY(plugin.canClose());
    QCOMPARE(plugin.sortWeight(), 0);
    // The base class refuses even a well-formed mail, and it accepts a null pointer as input; a
    // plugin that takes drops has to override this.
    QVERIFY(!plugin.acceptsDrop(&mail));
    QVERIFY(!plugin.acceptsDrop(nullptr));
}

void PluginTest::ownedByCoreAndAGuiClientOfIt()
{
    // Held by a unique_ptr so that the core can be destroyed in the middle of the test.
    auto core = std::make_unique<RecordingCore>();
    QPointer<Plugin> plugin = new Plugin(core.get());
    QCOMPARE(plugin->parent(), core.get());

    core->insertChildClient(plugin);
    QCOMPARE(core->childClients(), QList<VXmlGuiClient *>{plugin.data()});
    QCOMPARE(plugin->parentClient(), core.get());

    // The plugin is still registered as a child client at this point, so destroying the core has
    // to cope with that link as well as delete the plugin. The QPointer turns null once the plugin
    // is gone.
    core.reset();
    QVERIFY(plugin.isNull());
}

QTEST_MAIN(PluginTest)
#include "tst_velmoraplugin.moc"
