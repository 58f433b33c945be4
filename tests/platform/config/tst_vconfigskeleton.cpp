// Typed settings bound to members: defaults, reading, saving only what changed, showing
// defaults, and settings the file makes immutable.

#include "configtestsupport.h"

#include <vconfigskeleton.h>

#include <QSignalSpy>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// TestSettings, file() and the shared configuration all go by this one name, so the file a test
// writes or inspects is the one the settings use.
const QString fileName = u"settingstestrc"_s;

// Settings declared the way the shell's settings object declares its own, with one item of
// each kind it uses and two more types, one in a second group under a name of its own.
class TestSettings : public VConfigSkeleton
{
public:
    // Each item gets its group and key, the member it is bound to and the default.
    // setCurrentGroup() has to come before the items of its group, because currentGroup() is
    // evaluated as each item is made.
    TestSettings()
        : VConfigSkeleton(fileName)
    {
        setCurrentGroup(u"View"_s);
        activePluginItem = addItem(std::make_unique<ItemString>(currentGroup(), u"ActivePlugin"_s, activePlugin, u"summary"_s));
        activePluginItem->setLabel(u"Active plugin"_s);
        activePluginItem->setToolTip(u"The plugin shown"_s);
        activePluginItem->setWhatsThis(u"The plugin shown at start"_s);
        sideBarOpenItem = addItem(std::make_unique<ItemBool>(currentGroup(), u"SideBarOpen"_s, sideBarOpen, true));
        iconSizeItem = addItem(std::make_unique<ItemInt>(currentGroup(), u"SidePaneIconSize"_s, iconSize, 32));
        splitterItem = addItem(std::make_unique<ItemIntList>(currentGroup(), u"SidePaneSplitter"_s, splitter, QList<int>{1}));
        recentItem = addItem(std::make_unique<VConfigSkeletonGenericItem<QStringList>>(currentGroup(), u"Recent"_s, recent, QStringList()));

        setCurrentGroup(u"Window"_s);
        // The second argument registers the item under a name that differs from its key: lookups
        // use ZoomLevel, while the file holds Zoom.
        zoomItem = addItem(std::make_unique<VConfigSkeletonGenericItem<double>>(currentGroup(), u"Zoom"_s, zoom, 1.0), u"ZoomLevel"_s);
    }

    QString activePlugin;
    // The initial values here differ from the items' defaults (false against true, 0 against 32),
    // so a test can tell that the defaults really reached the members.
    bool sideBarOpen = false;
    int iconSize = 0;
    QList<int> splitter;
    QStringList recent;
    double zoom = 0.0;

    // These pointers do not own anything: the unique_ptr went into addItem(), which handed back
    // the plain pointer. Don't delete them or use them after the settings are gone.
    ItemString *activePluginItem = nullptr;
    ItemBool *sideBarOpenItem = nullptr;
    ItemInt *iconSizeItem = nullptr;
    ItemIntList *splitterItem = nullptr;
    VConfigSkeletonGenericItem<QStringList> *recentItem = nullptr;
    VConfigSkeletonGenericItem<double> *zoomItem = nullptr;
};

// The members of TestSettings as one comparable value.
struct Values {
    QString activePlugin;
    bool sideBarOpen;
    int iconSize;
    QList<int> splitter;
    QStringList recent;
    double zoom;

    static Values of(const TestSettings &settings)
    {
        // The braces fill the fields by position, so the order here and in every other Values{...}
        // must follow the declaration order above.
        return Values{settings.activePlugin, settings.sideBarOpen, settings.iconSize, settings.splitter, settings.recent, settings.zoom};
    }
    // Compares every field, zoom with an exact ==. That works because the tests use numbers such
    // as 1.5 and 2.0 that a double holds exactly.
    bool operator==(const Values &) const = default;
};

// Repeats the defaults given in the TestSettings constructor; change both together.
const Values defaults{u"summary"_s, true, 32, {1}, {}, 1.0};

} // namespace

namespace QTest {
// QCOMPARE calls this to print both sides when they differ; the defaults come out as {summary,
// true, 32, [1], [], 1}.
template<>
char *toString(const Values &values)
{
    QStringList splitter;
    for (const int size : values.splitter) {
        splitter.append(QString::number(size));
    }
    // One arg() call with all the strings replaces the markers in a single pass, so a value that
    // itself contains %2 is left as it is.
    const QString text = u"{%1, %2, %3, [%4], [%5], %6}"_s.arg(values.activePlugin,
                                                                 values.sideBarOpen ? u"true"_s : u"false"_s,
                                                                 QString::number(values.iconSize),
                                                                 splitter.join(u','),
                                                                 values.recent.join(u'|'),
                                                                 QString::number(values.zoom));
    // Qt Test releases the returned text with delete[], so it must be a copy from qstrdup() and
    // not a pointer into the temporary byte array.
    return qstrdup(text.toUtf8().constData());
}
}

// Lets a Values object be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(Values)

class TestVConfigSkeleton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsWithDefaults();
    void readsStoredValues_data();
    void readsStoredValues();
    void saveWritesOnlyChangedValues();
    void saveAnnouncesWrittenSettings();
    void loadReadsFileAgain();
    void showsAndRestoresDefaults();
    void immutableItemsKeepStoredValues();
    void findsItemsByName_data();
    void findsItemsByName();
    void sharesTheConfiguration();

private:
    QString file() const;

    // Holds a value only between init() and cleanup(). file() dereferences it without a check, and
    // Qt Test runs the _data functions before init(), so those must not call file().
    std::optional<ConfigTestHome> m_home;
};

void TestVConfigSkeleton::init()
{
    // Runs before each test function and again before each data row, so no row sees the files of
    // the one before.
    m_home.emplace();
}

void TestVConfigSkeleton::cleanup()
{
    m_home.reset();
}

QString TestVConfigSkeleton::file() const
{
    return m_home->configFile(fileName);
}

void TestVConfigSkeleton::startsWithDefaults()
{
    TestSettings settings;
    // Checked before read() as well, since constructing the settings is already enough to put the
    // defaults into the members.
    QCOMPARE(Values::of(settings), defaults);
    settings.read();
    QCOMPARE(Values::of(settings), defaults);

    // Nothing differs from the defaults, so there is nothing to write.
    QVERIFY(settings.save());
    QVERIFY(!QFile::exists(file()));
}

void TestVConfigSkeleton::readsStoredValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Values>("expected");

    QTest::newRow("no file") << QByteArray() << defaults;
    // In the file the list reads a\,1,b: the escaped comma belongs to the first entry, which gives
    // "a,1" and "b".
    QTest::newRow("all stored") << QByteArray("[View]\nActivePlugin=mail\nSideBarOpen=false\nSidePaneIconSize=16\n"
                                              "SidePaneSplitter=120,640\nRecent=a\\,1,b\n[Window]\nZoom=1.5\n")
                                << Values{u"mail"_s, false, 16, {120, 640}, {u"a,1"_s, u"b"_s}, 1.5};
    QTest::newRow("unparsable values give defaults")
        << QByteArray("[View]\nSideBarOpen=maybe\nSidePaneIconSize=big\nSidePaneSplitter=1,x\n[Window]\nZoom=much\n") << defaults;
    QTest::newRow("entries in another group ignored") << QByteArray("[Other]\nActivePlugin=mail\nZoom=2\n") << defaults;
    // A key that is present but empty still overrides the default, so the plugin becomes empty
    // instead of "summary". An empty Recent gives a list with no entries, not a list holding one
    // empty string.
    QTest::newRow("empty string is a value") << QByteArray("[View]\nActivePlugin=\nRecent=\n")
                                             << Values{QString(), true, 32, {1}, {}, 1.0};
}

void TestVConfigSkeleton::readsStoredValues()
{
    QFETCH(QByteArray, content);
    QFETCH(Values, expected);

    // The "no file" row passes a null array, so nothing is written. An empty array that is not
    // null would create an empty file instead.
    if (!content.isNull()) {
        writeFile(file(), content);
    }
    TestSettings settings;
    settings.read();

    QCOMPARE(Values::of(settings), expected);
}

void TestVConfigSkeleton::saveWritesOnlyChangedValues()
{
    writeFile(file(), "[View]\n# mine\nActivePlugin=mail\nSideBarOpen=false\nSidePaneIconSize=16\n");
    TestSettings settings;
    settings.read();
    // Written by other code after the settings were read; the settings did not change it, so
    // saving them must not put their old value back.
    settings.config()->group(u"View"_s).writeEntry(u"ActivePlugin"_s, u"news"_s);

    // Three kinds of change: 48 replaces the stored 16, true equals the default so its line is
    // removed, and the new list is added with its comma escaped. The comment line and the other
    // code's "news" stay.
    settings.iconSize = 48;
    settings.sideBarOpen = true;
    settings.recent = {u"x,y"_s};
    QVERIFY(settings.save());

    QCOMPARE(readFile(file()), QByteArray("[View]\n# mine\nActivePlugin=news\nSidePaneIconSize=48\nRecent=x\\,y\n"));

    // With nothing left to write, the second save() must leave the file alone; the same inode
    // shows that no new file was put in its place.
    const ino_t inode = inodeOf(file());
    QVERIFY(settings.save());
    QCOMPARE(inodeOf(file()), inode);
}

void TestVConfigSkeleton::saveAnnouncesWrittenSettings()
{
    TestSettings settings;
    settings.read();
    QSignalSpy changed(&settings, &VConfigSkeleton::configChanged);

    settings.iconSize = 48;
    QVERIFY(settings.save());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(readFile(file()), QByteArray("[View]\nSidePaneIconSize=48\n"));

    // A file that cannot be written: nothing changed for whoever follows the settings.
    writeFile(m_home->path(u"blocked"_s), "a file where the folder would be");
    // The configuration folder now lies at a regular file, so nothing can be created below it and
    // save() has to fail.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path(u"blocked"_s)));
    TestSettings blocked;
    blocked.read();
    QSignalSpy blockedChanged(&blocked, &VConfigSkeleton::configChanged);
    blocked.iconSize = 16;
    QVERIFY(!blocked.save());
    QCOMPARE(blockedChanged.size(), 0);
}

void TestVConfigSkeleton::loadReadsFileAgain()
{
    writeFile(file(), "[View]\nActivePlugin=mail\n");
    TestSettings settings;
    settings.read();
    QCOMPARE(settings.activePlugin, u"mail"_s);

    writeFile(file(), "[View]\nActivePlugin=news\n");
    // read() takes the values from the configuration already in memory, so it still gives "mail";
    // load() goes back to the file and finds "news".
    settings.read();
    QCOMPARE(settings.activePlugin, u"mail"_s);
    settings.load();
    QCOMPARE(settings.activePlugin, u"news"_s);
}

void TestVConfigSkeleton::showsAndRestoresDefaults()
{
    writeFile(file(), "[View]\nActivePlugin=mail\nSidePaneIconSize=16\n[Window]\nZoom=2\n");
    TestSettings settings;
    settings.read();
    // The side bar and the splitter are not in the file, so their defaults stand among the stored
    // values.
    const Values stored{u"mail"_s, true, 16, {1}, {}, 2.0};
    QCOMPARE(Values::of(settings), stored);

    QCOMPARE(settings.iconSizeItem->defaultValue(), 32);
    QCOMPARE(settings.zoomItem->defaultValue(), 1.0);

    // useDefaults() returns the state it was in before the call, so the four calls with true,
    // true, false, false give false, true, true, false.
    QCOMPARE(settings.useDefaults(true), false);
    QCOMPARE(Values::of(settings), defaults);
    // Asking twice must not set the defaults aside as the values to come back to.
    QCOMPARE(settings.useDefaults(true), true);
    QCOMPARE(settings.useDefaults(false), true);
    QCOMPARE(Values::of(settings), stored);
    QCOMPARE(settings.useDefaults(false), false);
    QCOMPARE(Values::of(settings), stored);

    // Unlike useDefaults(), this is a change meant to be saved: the entries leave the file, while
    // their group headers remain.
    settings.setDefaults();
    QCOMPARE(Values::of(settings), defaults);
    QVERIFY(settings.save());
    // Values equal to their defaults are not kept in the file.
    QCOMPARE(readFile(file()), QByteArray("[View]\n[Window]\n"));
}

void TestVConfigSkeleton::immutableItemsKeepStoredValues()
{
    // The mark after a key fixes that one entry; after a group header it fixes the whole group,
    // which is how Zoom becomes immutable without a mark of its own.
    const QByteArray content = "[View]\nSideBarOpen[$i]=false\nSidePaneIconSize=16\n[Window][$i]\nZoom=2\n";
    writeFile(file(), content);
    TestSettings settings;
    settings.read();

    QVERIFY(settings.isImmutable(u"SideBarOpen"_s));
    QVERIFY(settings.sideBarOpenItem->isImmutable());
    QVERIFY(settings.isImmutable(u"ZoomLevel"_s));
    QVERIFY(!settings.isImmutable(u"SidePaneIconSize"_s));
    QVERIFY(!settings.iconSizeItem->isImmutable());
    QVERIFY(!settings.isImmutable(u"ActivePlugin"_s));
    // An unknown name counts as not immutable.
    QVERIFY(!settings.isImmutable(u"Nope"_s));

    // The program may change the values while it runs; the file keeps the immutable ones.
    settings.sideBarOpenItem->setValue(true);
    QCOMPARE(settings.sideBarOpen, true);
    QCOMPARE(settings.sideBarOpenItem->value(), true);
    // Assigning the member directly has the same effect as setValue() above: the value holds in
    // memory, but save() leaves the entry as it was.
    settings.zoom = 3.0;
    settings.iconSize = 20;
    QVERIFY(settings.save());
    QCOMPARE(readFile(file()), QByteArray(content).replace("SidePaneIconSize=16", "SidePaneIconSize=20"));

    // Loading brings back the file's false and 2.0 for the immutable items, while the icon size
    // keeps the 20 that was saved.
    settings.load();
    QCOMPARE(settings.sideBarOpen, false);
    QCOMPARE(settings.zoom, 2.0);
    QCOMPARE(settings.iconSize, 20);
}

void TestVConfigSkeleton::findsItemsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    QTest::newRow("registered under its key") << u"SideBarOpen"_s << u"View"_s << u"SideBarOpen"_s;
    QTest::newRow("registered under another name") << u"ZoomLevel"_s << u"Window"_s << u"Zoom"_s;
    // Lookup goes by the registered name alone, so the key Zoom finds nothing. An empty key column
    // stands for "no item expected".
    QTest::newRow("key of an item with another name") << u"Zoom"_s << QString() << QString();
    QTest::newRow("unknown") << u"Nope"_s << QString() << QString();
}

void TestVConfigSkeleton::findsItemsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, key);

    const TestSettings settings;
    const VConfigSkeletonItem *item = settings.findItem(name);
    // Checks both directions: a known name must give an item and an unknown one must give null.
    QCOMPARE(item != nullptr, !key.isEmpty());
    if (item) {
        QCOMPARE(item->group(), group);
        QCOMPARE(item->key(), key);
    }
}

void TestVConfigSkeleton::sharesTheConfiguration()
{
    TestSettings settings;
    const VSharedConfig::Ptr shared = VSharedConfig::openConfig(fileName);
    // Opening the same name again gives the very object the settings hold, not a second copy.
    QCOMPARE(settings.sharedConfig().get(), shared.get());
    QCOMPARE(settings.config(), shared.get());
    QCOMPARE(settings.findItem(u"ActivePlugin"_s), settings.activePluginItem);
    QCOMPARE(settings.activePluginItem->label(), u"Active plugin"_s);
    QCOMPARE(settings.activePluginItem->toolTip(), u"The plugin shown"_s);
    QCOMPARE(settings.activePluginItem->whatsThis(), u"The plugin shown at start"_s);

    // A change made elsewhere in the program reaches the settings without a file in between.
    shared->group(u"View"_s).writeEntry(u"SidePaneSplitter"_s, QList<int>{200, 600});
    settings.read();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(settings.splitter, (QList<int>{200, 600}));
    QVERIFY(!QFile::exists(file()));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVConfigSkeleton)
#include "tst_vconfigskeleton.moc"
