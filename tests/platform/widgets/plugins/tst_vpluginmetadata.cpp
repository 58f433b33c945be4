/*
 * Checks what VPluginMetaData reads from a plugin file and which entries findPlugins() returns, in
 * which order. The reading tests take entries from the built folder through builtEntry(); the
 * order tests lay out copies in temporary library paths and compare the result as "id:name"
 * strings. Both ways replace the application's library paths, which init() saves and cleanup()
 * restores, so a test can set them freely. The last test makes sure that finding a plugin leaves
 * its library unloaded.
 */
#include "builtpath.h"
#include "builtplugins.h"
#include <vpluginmetadata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>

// Lets the filter type be used as a data column: addColumn() and QFETCH in the filter test need it
// known to the meta-type system.
Q_DECLARE_METATYPE(VPluginMetaData::Filter)

using namespace Qt::StringLiterals;

namespace {

using BuiltPlugins::builtEntry;
using BuiltPlugins::pluginNamespace;

// The folder the build puts the test plugins in.
QString builtPluginFolder()
{
    return builtPath(TEST_PLUGIN_PATH) + QStringLiteral("/" TEST_PLUGIN_NAMESPACE);
}

// Full path of a built plugin by its file name without the suffix. It serves both as the expected
// fileName() and as the source of copies.
QString builtPlugin(const QString &name)
{
    return builtPluginFolder() + QLatin1Char('/') + name + QStringLiteral(".so");
}

// "id:name" for each entry, which shows both the order and which copy of an id won.
QStringList idsAndNames(const QList<VPluginMetaData> &entries)
{
    QStringList result;
    for (const VPluginMetaData &entry : entries) {
        result.append(entry.pluginId() + QLatin1Char(':') + entry.name());
    }
    return result;
}

} // namespace

class VPluginMetaDataTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_libraryPaths = QCoreApplication::libraryPaths(); }
    void cleanup() { QCoreApplication::setLibraryPaths(m_libraryPaths); }

    void readsOwnKeys_data();
    void readsOwnKeys();
    void valueReadsStringsOnly_data();
    void valueReadsStringsOnly();
    void rawDataKeepsAllTypes_data();
    void rawDataKeepsAllTypes();
    void defaultEntryIsInvalid();
    void discoveryOrder_data();
    void discoveryOrder();
    void filter_data();
    void filter();
    void discoveryDoesNotLoadLibraries();

private:
    QStringList m_libraryPaths;
};

void VPluginMetaDataTest::readsOwnKeys_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("enabledByDefault");

    QTest::newRow("all keys given") << "alpha" << "alpha" << "Alpha" << "The first test plugin"
                                    << "alpha-icon" << true;
    // beta's metadata is an empty object: the id comes from its file name.
    QTest::newRow("no keys: defaults") << "beta" << "beta" << "" << "" << "" << false;
    // gamma stores "true" as a string, the icon as a number and the description as a list.
    QTest::newRow("keys of the wrong type: defaults") << "gamma" << "gamma" << "Gamma" << ""
                                                      << "" << false;
    // Its name and its enabled flag come from the metadata, so both must be readable although the
    // library itself cannot be loaded.
    QTest::newRow("library that cannot load is still listed")
        << "broken" << "broken" << "Broken" << "" << "" << true;
}

void VPluginMetaDataTest::readsOwnKeys()
{
    QFETCH(QString, id);
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, icon);
    QFETCH(bool, enabledByDefault);

    const VPluginMetaData entry = builtEntry(id);
    QVERIFY(entry.isValid());
    QCOMPARE(entry.pluginId(), id);
    // The entry has to carry the full path, not just the file name, since the path is what a
    // loader is given later.
    QCOMPARE(entry.fileName(), builtPlugin(file));
    QCOMPARE(entry.name(), name);
    QCOMPARE(entry.description(), description);
    QCOMPARE(entry.iconName(), icon);
    QCOMPARE(entry.isEnabledByDefault(), enabledByDefault);
}

void VPluginMetaDataTest::valueReadsStringsOnly_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("string value") << "alpha" << "X-Test-String" << "alpha string";
    QTest::newRow("own key read as string") << "alpha" << "Icon" << "alpha-icon";
    // The key exists in gamma but holds the number 12, as the raw data test shows. It is not
    // turned into "12"; the caller's default comes back.
    QTest::newRow("number value: default") << "gamma" << "X-Test-String" << "fallback";
    // The same key gives true through rawData(), so a caller that needs a boolean has to go there.
    QTest::newRow("boolean value: default") << "alpha" << "EnabledByDefault" << "fallback";
    QTest::newRow("absent key: default") << "alpha" << "X-Test-Absent" << "fallback";
    // beta's plugin id is taken from its file name and is not written into its metadata, so
    // reading the key "Id" still finds nothing.
    QTest::newRow("empty metadata: default") << "beta" << "Id" << "fallback";
}

void VPluginMetaDataTest::valueReadsStringsOnly()
{
    QFETCH(QString, id);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const VPluginMetaData entry = builtEntry(id);
    QVERIFY(entry.isValid());
    QCOMPARE(entry.value(key, QStringLiteral("fallback")), expected);
}

void VPluginMetaDataTest::rawDataKeepsAllTypes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("expected");

    QTest::newRow("integer") << "alpha" << "X-Test-Version" << QJsonValue(11);
    QTest::newRow("boolean") << "alpha" << "EnabledByDefault" << QJsonValue(true);
    QTest::newRow("number where a string is usual") << "gamma" << "X-Test-String" << QJsonValue(12);
    // QJsonObject::value() answers Undefined for an absent key, which is not the same as a stored
    // null.
    QTest::newRow("absent key") << "beta" << "X-Test-Version"
                                << QJsonValue(QJsonValue::Undefined);
}

void VPluginMetaDataTest::rawDataKeepsAllTypes()
{
    QFETCH(QString, id);
    QFETCH(QString, key);
    QFETCH(QJsonValue, expected);

    const VPluginMetaData entry = builtEntry(id);
    QVERIFY(entry.isValid());
    QCOMPARE(entry.rawData().value(key), expected);
}

void VPluginMetaDataTest::defaultEntryIsInvalid()
{
    const VPluginMetaData entry;
    QVERIFY(!entry.isValid());
    QVERIFY(entry.pluginId().isEmpty());
    QVERIFY(entry.fileName().isEmpty());
    QVERIFY(entry.rawData().isEmpty());
    // A default-built entry must not look like a plugin to switch on, even to a caller that skips
    // isValid().
    QVERIFY(!entry.isEnabledByDefault());
}

void VPluginMetaDataTest::discoveryOrder_data()
{
    // Each layout entry is "<library path>/<file>=<source>": library path 1 or 2, a file
    // name inside that path's namespace folder, and a built plugin to copy there or "text"
    // for a file that is no library at all. Between paths 1 and 2 sits a library path that
    // does not exist.
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("expected");

    // a.so holds gamma and b.so holds alpha, so gamma comes first; sorting by id would give the
    // opposite order.
    QTest::newRow("file names decide, not ids")
        << QStringList{u"1/b.so=alpha"_s, u"1/a.so=gamma"_s}
        << QStringList{u"gamma:Gamma"_s, u"alpha:Alpha"_s};
    // z.so in path 1 comes before a.so in path 2: names are compared within a folder, not across
    // library paths.
    QTest::newRow("library paths come before file names")
        << QStringList{u"2/a.so=alpha"_s, u"1/z.so=gamma"_s}
        << QStringList{u"gamma:Gamma"_s, u"alpha:Alpha"_s};
    // alphashadow.so carries the id "alpha" too. One entry remains, and its name tells which file
    // it came from.
    QTest::newRow("duplicate id: the earlier library path wins")
        << QStringList{u"1/b.so=alpha"_s, u"2/a.so=alphashadow"_s} << QStringList{u"alpha:Alpha"_s};
    QTest::newRow("duplicate id in one folder: the first file name wins")
        << QStringList{u"1/a.so=alphashadow"_s, u"1/b.so=alpha"_s}
        << QStringList{u"alpha:Alpha Shadow"_s};
    // garbage.so has the right suffix but no plugin inside, so the suffix alone is not enough.
    // c.so is a copy of beta, which has no id or name of its own: the id becomes "c" and the name
    // stays empty, giving "c:".
    QTest::newRow("files that are no plugins are ignored")
        << QStringList{u"1/notes.txt=text"_s, u"1/garbage.so=text"_s, u"1/c.so=beta"_s}
        << QStringList{u"c:"_s};
    // Path 1 exists here but is left empty, because the loop below makes the namespace folder just
    // for paths that an item names.
    QTest::newRow("a library path without the namespace folder is skipped")
        << QStringList{u"2/a.so=alpha"_s} << QStringList{u"alpha:Alpha"_s};
    QTest::newRow("nothing installed") << QStringList{} << QStringList{};
}

void VPluginMetaDataTest::discoveryOrder()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir rootDir(root.path());
    QVERIFY(rootDir.mkpath(QStringLiteral("1")));
    QVERIFY(rootDir.mkpath(QStringLiteral("2")));
    for (const QString &item : std::as_const(layout)) {
        const QString path = item.section(QLatin1Char('/'), 0, 0);
        // For "1/b.so=alpha" the path is "1"; the rest, "b.so=alpha", is cut at the equals sign
        // into the file "b.so" and the source "alpha".
        const QString file = item.section(QLatin1Char('/'), 1).section(QLatin1Char('='), 0, 0);
        const QString source = item.section(QLatin1Char('='), 1);
        const QString folder = path + QLatin1Char('/') + pluginNamespace;
        // mkpath() also succeeds when the folder is there already, so several items can share one
        // library path.
        QVERIFY(rootDir.mkpath(folder));
        const QString target = rootDir.filePath(folder + QLatin1Char('/') + file);
        if (source == QLatin1String("text")) {
            // The file object is closed at the end of this block, so the text is on disk before
            // the search runs.
            QFile text(target);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("This is not a plugin.\n");
        } else {
            // QFile::copy() does not overwrite, so a layout that names the same target twice fails
            // here.
            QVERIFY2(QFile::copy(builtPlugin(source), target), qPrintable(source));
        }
    }

    QCoreApplication::setLibraryPaths({rootDir.filePath(QStringLiteral("1")),
                                       rootDir.filePath(QStringLiteral("missing")),
                                       rootDir.filePath(QStringLiteral("2"))});
    QCOMPARE(idsAndNames(VPluginMetaData::findPlugins(pluginNamespace)), expected);
}

void VPluginMetaDataTest::filter_data()
{
    QTest::addColumn<VPluginMetaData::Filter>("filter");
    QTest::addColumn<QStringList>("expected");

    // The built folder holds alpha.so and alphashadow.so with the same id "alpha"; only
    // alphashadow has X-Test-Version 10.
    QTest::newRow("no filter") << VPluginMetaData::Filter()
                               << QStringList{u"alpha:Alpha"_s, u"beta:"_s, u"broken:Broken"_s,
                                              u"gamma:Gamma"_s, u"nofactory:No Factory"_s};
    // beta has no such key and gamma stores it as a string; both count as not enabled and drop
    // out.
    QTest::newRow("enabled by default")
        << VPluginMetaData::Filter([](const VPluginMetaData &entry) {
               return entry.isEnabledByDefault();
           })
        << QStringList{u"alpha:Alpha"_s, u"broken:Broken"_s};
    // An absent key converts to 0, so beta is turned down without a check of its own.
    QTest::newRow("version 11")
        << VPluginMetaData::Filter([](const VPluginMetaData &entry) {
               return entry.rawData().value(QLatin1String("X-Test-Version")).toInt() == 11;
           })
        << QStringList{u"alpha:Alpha"_s, u"gamma:Gamma"_s};
    // alpha.so comes first and has version 11, so the filter rejects it; alphashadow.so with
    // version 10 must then get its turn. If an id were marked as seen before the filter ran, the
    // result would be empty.
    QTest::newRow("a rejected copy does not hide a later one")
        << VPluginMetaData::Filter([](const VPluginMetaData &entry) {
               return entry.rawData().value(QLatin1String("X-Test-Version")).toInt() == 10;
           })
        << QStringList{u"alpha:Alpha Shadow"_s};
    QTest::newRow("rejects everything")
        << VPluginMetaData::Filter([](const VPluginMetaData &) { return false; })
        << QStringList{};
}

void VPluginMetaDataTest::filter()
{
    QFETCH(VPluginMetaData::Filter, filter);
    QFETCH(QStringList, expected);

    // The real build folder is searched here, so a test plugin added to the build also has to be
    // added to the expected lists.
    QCoreApplication::setLibraryPaths({builtPath(TEST_PLUGIN_PATH)});
    QCOMPARE(idsAndNames(VPluginMetaData::findPlugins(pluginNamespace, filter)), expected);
}

void VPluginMetaDataTest::discoveryDoesNotLoadLibraries()
{
    // A copy of its own, so that no other test of this process has loaded this file.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(pluginNamespace));
    const QString copy = root.filePath(pluginNamespace + QStringLiteral("/unloaded.so"));
    // alpha is used because its library can be loaded, which the second half of the test relies
    // on.
    QVERIFY(QFile::copy(builtPlugin(QStringLiteral("alpha")), copy));
    QCoreApplication::setLibraryPaths({root.path()});

    const QList<VPluginMetaData> found = VPluginMetaData::findPlugins(pluginNamespace);
    QCOMPARE(found.size(), 1);
    // Creating a loader does not load the file, so the check that follows reports what the search
    // did.
    QPluginLoader loader(found.first().fileName());
    QVERIFY(!loader.isLoaded());

    // The same check sees a load, so the one above could have failed.
    QVERIFY(loader.load());
    QVERIFY(loader.isLoaded());
}

QTEST_GUILESS_MAIN(VPluginMetaDataTest)
#include "tst_vpluginmetadata.moc"
