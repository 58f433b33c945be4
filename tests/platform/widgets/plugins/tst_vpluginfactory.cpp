/*
 * Checks how VPluginFactory::instantiatePlugin() turns a plugin's metadata into an object of the
 * requested type, and what it reports when it cannot. A test first gets an entry, from the built
 * folder through builtEntry() or from a private copy found by a search, then instantiates it under
 * a parent that lives on the stack. The outcome is judged by the result's truth value, its plugin
 * pointer, its error text and the children left on the parent. The lookups replace the
 * application's library paths, so init() saves these and cleanup() puts them back around each
 * test.
 */
#include "builtpath.h"
#include "builtplugins.h"
#include "testgreeter.h"

#include <vpluginfactory.h>
#include <vpluginmetadata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using BuiltPlugins::builtEntry;
using BuiltPlugins::pluginNamespace;

class VPluginFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_libraryPaths = QCoreApplication::libraryPaths(); }
    void cleanup() { QCoreApplication::setLibraryPaths(m_libraryPaths); }

    void createsPluginObject_data();
    void createsPluginObject();
    void eachCallCreatesNewObject();
    void failsWithReadableText_data();
    void failsWithReadableText();
    void refusesOtherType_data();
    void refusesOtherType();

private:
    QStringList m_libraryPaths;
};

void VPluginFactoryTest::createsPluginObject_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("greeting");

    QTest::newRow("no arguments") << "alpha" << QVariantList{} << "alpha";
    // Two values of different types; the whole list is compared later, so their order counts too.
    QTest::newRow("arguments passed on") << "beta" << QVariantList{1, u"two"_s}
                                         << "beta";
    QTest::newRow("factory that does not check the type") << "gamma" << QVariantList{true}
                                                          << "gamma";
}

void VPluginFactoryTest::createsPluginObject()
{
    QFETCH(QString, id);
    QFETCH(QVariantList, args);
    QFETCH(QString, greeting);

    // The parent owns the created plugin and deletes it at the end of the test, so nothing here
    // deletes result.plugin.
    QObject parent;
    const VPluginMetaData entry = builtEntry(id);
    const auto result = VPluginFactory::instantiatePlugin<TestGreeter>(entry, &parent, args);
    QVERIFY2(result, qPrintable(result.errorText));
    QVERIFY(result.errorText.isEmpty());
    QCOMPARE(result.plugin->greeting(), greeting);
    QCOMPARE(result.plugin->parent(), &parent);
    QCOMPARE(result.plugin->arguments(), args);
    // The factory knew the entry it was asked for (the test factories name their objects
    // after it).
    QCOMPARE(result.plugin->objectName(), entry.name());
}

void VPluginFactoryTest::eachCallCreatesNewObject()
{
    const VPluginMetaData alpha = builtEntry(QStringLiteral("alpha"));
    QObject parent;
    const auto first = VPluginFactory::instantiatePlugin<TestGreeter>(alpha, &parent);
    const auto second = VPluginFactory::instantiatePlugin<TestGreeter>(alpha, &parent);
    QVERIFY(first && second);
    QVERIFY(first.plugin != second.plugin);
    // Both objects hang on the same parent; one shared object handed out twice would leave a
    // single child.
    QCOMPARE(parent.children().size(), 2);
}

void VPluginFactoryTest::failsWithReadableText_data()
{
    // The plugin is copied into a folder of its own and found there; "%1" in the expected
    // parts stands for the path of that copy.
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("removeAfterDiscovery");
    QTest::addColumn<QStringList>("expectedParts");

    QTest::newRow("library cannot be loaded")
        << "broken" << false << QStringList{u"%1"_s, u"velmoraTestUndefinedVariable"_s};
    QTest::newRow("library removed after discovery") << "alpha" << true << QStringList{u"%1"_s};
    QTest::newRow("root object is no factory")
        << "nofactory" << false << QStringList{u"%1"_s, u"no plugin factory"_s};
    QTest::newRow("empty metadata") << "" << false << QStringList{u"metadata is empty"_s};
}

void VPluginFactoryTest::failsWithReadableText()
{
    QFETCH(QString, plugin);
    QFETCH(bool, removeAfterDiscovery);
    QFETCH(QStringList, expectedParts);

    // Stays default-built for the row with an empty plugin name, which skips the copying below and
    // so tests the empty metadata.
    VPluginMetaData entry;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    if (!plugin.isEmpty()) {
        QVERIFY(QDir(root.path()).mkpath(pluginNamespace));
        const QString copy = root.filePath(pluginNamespace + QLatin1Char('/') + plugin
                                           + QStringLiteral("-copy.so"));
        QVERIFY(QFile::copy(builtPath(TEST_PLUGIN_PATH) + QStringLiteral("/" TEST_PLUGIN_NAMESPACE "/") + plugin
                                + QStringLiteral(".so"),
                            copy));
        QCoreApplication::setLibraryPaths({root.path()});
        const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(pluginNamespace);
        // The folder is new and holds just the one copy. The count is 1 for "broken" as well,
        // because finding a plugin does not need its library to load.
        QCOMPARE(found.size(), 1);
        entry = found.first();
        if (removeAfterDiscovery) {
            // Removed between finding and loading: the entry still names the file, so the failure
            // has to come from the attempt to load it.
            QVERIFY(QFile::remove(copy));
        }
    }

    QObject parent;
    const auto result = VPluginFactory::instantiatePlugin<TestGreeter>(entry, &parent);
    QVERIFY(!result);
    QVERIFY(!result.plugin);
    // A failed call must not leave an object behind on the caller's parent.
    QVERIFY(parent.children().isEmpty());
    for (const QString &part : std::as_const(expectedParts)) {
        // arg() is called just for parts with a place marker, since Qt prints a warning when there
        // is none to replace. For "alpha" the marker becomes the full path of alpha-copy.so.
        const QString expected = part.contains(QLatin1String("%1")) ? part.arg(entry.fileName())
                                                                   : part;
        QVERIFY2(result.errorText.contains(expected),
                 qPrintable(result.errorText + QStringLiteral(" lacks ") + expected));
    }
}

void VPluginFactoryTest::refusesOtherType_data()
{
    QTest::addColumn<QString>("id");

    // alpha's factory declines a type it does not offer; gamma's hands out its greeter
    // anyway, and the type check on the host's side has to catch and delete it.
    QTest::newRow("factory declines") << "alpha";
    QTest::newRow("factory returns the wrong type") << "gamma";
}

void VPluginFactoryTest::refusesOtherType()
{
    QFETCH(QString, id);

    const VPluginMetaData entry = builtEntry(id);
    QObject parent;
    // QTimer is a QObject class that neither plugin offers, so both rows must end in the same text
    // although they fail at different points.
    const auto result = VPluginFactory::instantiatePlugin<QTimer>(entry, &parent);
    QVERIFY(!result);
    QCOMPARE(result.errorText,
             QStringLiteral("The plugin %1 does not provide an object of type QTimer.")
                 .arg(entry.fileName()));
    QVERIFY(parent.children().isEmpty());
}

// No widgets are created here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(VPluginFactoryTest)
#include "tst_vpluginfactory.moc"
