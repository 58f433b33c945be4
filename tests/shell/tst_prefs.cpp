// The shell's settings: defaults on a first start, one reading per process, and settings the
// file marks immutable.
//
// Prefs is read once per process, so each scenario runs in a child process of its own: this
// test starts itself with the scenario's name and a prepared configuration folder.

#include <prefs.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
// Tells the two roles of this executable apart. runChild() sets the variable for the child, and
// main() runs the named scenario when it is not empty. Without it a child would run the whole test
// again and start children of its own.
const char scenarioVariable[] = "PREFS_SCENARIO";

// What a scenario prints: one "key=value" line per setting, in the order of the file.
QString describe()
{
    using Velmora::Prefs;
    QStringList splitter;
    // The sizes are joined with commas, the form they have in the file: {120, 600} is shown as
    // "120,600".
    for (int size : Prefs::sidePaneSplitter()) {
        splitter.append(QString::number(size));
    }
    // settings() compares the whole text at once, so keys, order and spelling must match the
    // expected texts in settings_data(). A setting added here has to be added there too.
    return QStringList{
               QLatin1String("ActivePlugin=") + Prefs::activePlugin(),
               QLatin1String("ForceStartupPlugin=") + QLatin1String(Prefs::forceStartupPlugin() ? "true" : "false"),
               QLatin1String("ForcedStartupPlugin=") + Prefs::forcedStartupPlugin(),
               QLatin1String("SideBarOpen=") + QLatin1String(Prefs::sideBarOpen() ? "true" : "false"),
               QLatin1String("SidePaneSplitter=") + splitter.join(QLatin1Char(',')),
               QLatin1String("SidePaneIconSize=") + QString::number(Prefs::sidePaneIconSize()),
               QLatin1String("SidePaneShowIcons=") + QLatin1String(Prefs::sidePaneShowIcons() ? "true" : "false"),
               QLatin1String("SidePaneShowText=") + QLatin1String(Prefs::sidePaneShowText() ? "true" : "false"),
               QLatin1String("LastVersionSeen=") + Prefs::lastVersionSeen(),
               QLatin1String("ShowMenuBar=") + QLatin1String(Prefs::showMenuBar() ? "true" : "false"),
           }
        .join(QLatin1Char('\n'));
}

// Runs in the child process. Returns the process status.
int runScenario(const QByteArray &scenario)
{
    using Velmora::Prefs;
    QTextStream out(stdout);
    if (scenario == "read") {
        out << describe() << Qt::endl;
    } else if (scenario == "change-and-save") {
        // The four changes differ from the defaults, so each leaves a line in the saved file. In
        // the row with the immutable SideBarOpen the first call has no effect, and describe()
        // still shows true.
        Prefs::setSideBarOpen(false);
        Prefs::setSidePaneSplitter({120, 600});
        Prefs::setShowMenuBar(false);
        Prefs::setActivePlugin(QStringLiteral("velmora_mailplugin"));
        // A status other than 0 makes runChild() return a "child failed" text, which matches no
        // expected text. 3 stands for a failed file operation, 4 for an unknown scenario name.
        if (!Prefs::self()->save()) {
            return 3;
        }
        out << describe() << Qt::endl;
    } else if (scenario == "read-once") {
        // This reading must come before the file is rewritten: it picks up the 16 that the parent
        // stored.
        Prefs *first = Prefs::self();
        // Changed on disk after the first reading: a second self() must not see it.
        QFile file(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("velmorarc")));
        if (!file.open(QIODevice::WriteOnly)) {
            return 3;
        }
        file.write("[View]\nSidePaneIconSize=64\n");
        // Closing flushes the text to disk, so a second reading would find 64. The row expects 16
        // to be shown and 64 to be in the file.
        file.close();
        out << (Prefs::self() == first ? "same" : "other") << Qt::endl << describe() << Qt::endl;
    } else {
        return 4;
    }
    return 0;
}
}

// settings() looks at Prefs only through the output of child processes; itemsDescribeThemselves()
// uses Prefs in the test's own process.
class PrefsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settings_data();
    void settings();
    void itemsDescribeThemselves();

private:
    QString runChild(const QString &scenario, const QString &configHome, const QByteArray &fileContent);
};

// Writes the settings file, runs this executable on the scenario and waits for its end, so the
// caller can then look at the file the child left. Returns what the child printed, a text starting
// with "child failed: ", or a null string when the settings file could not be opened.
QString PrefsTest::runChild(const QString &scenario, const QString &configHome, const QByteArray &fileContent)
{
    // A null array, as QByteArray() gives, means no file at all. An empty but non-null one would
    // create an empty file.
    if (!fileContent.isNull()) {
        QFile file(QDir(configHome).filePath(QStringLiteral("velmorarc")));
        if (!file.open(QIODevice::WriteOnly)) {
            return QString();
        }
        file.write(fileContent);
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the parent's environment, so the child still gets whatever else it needs
    // to start.
    environment.insert(QLatin1String(scenarioVariable), scenario);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("HOME"), configHome);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Also true when the child did not start or took longer than 30 seconds. The exit code is only
    // valid after a normal exit, so that is tested first.
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        return QStringLiteral("child failed: ") + QString::fromUtf8(child.readAllStandardError());
    }
    // Trimming drops the line end after the last setting, which the expected texts do not have.
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

void PrefsTest::settings_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    // Empty means that the scenario must leave the size of the file as it was.
    QTest::addColumn<QByteArray>("fileAfter");

    const QString defaults = QStringLiteral(
        "ActivePlugin=velmora_summaryplugin\nForceStartupPlugin=false\nForcedStartupPlugin=\nSideBarOpen=true\n"
        "SidePaneSplitter=1\nSidePaneIconSize=32\nSidePaneShowIcons=true\nSidePaneShowText=true\nLastVersionSeen=\nShowMenuBar=true");

    QTest::newRow("first start") << QStringLiteral("read") << QByteArray() << defaults << QByteArray();
    QTest::newRow("stored values")
        << QStringLiteral("read")
        << QByteArray("[View]\nActivePlugin=velmora_mailplugin\nSidePaneSplitter=200,800\nSidePaneIconSize=22\nShowMenuBar=false\n"
                      "ForceStartupPlugin=true\nForcedStartupPlugin=velmora_todoplugin\n")
        << QStringLiteral("ActivePlugin=velmora_mailplugin\nForceStartupPlugin=true\nForcedStartupPlugin=velmora_todoplugin\nSideBarOpen=true\n"
                          "SidePaneSplitter=200,800\nSidePaneIconSize=22\nSidePaneShowIcons=true\nSidePaneShowText=true\nLastVersionSeen=\n"
                          "ShowMenuBar=false")
        << QByteArray();
    // "big" is no number, so the icon size stays 32, and "perhaps" leaves the side bar open.
    QTest::newRow("unreadable values give defaults")
        << QStringLiteral("read") << QByteArray("[View]\nSidePaneIconSize=big\nSideBarOpen=perhaps\n") << defaults << QByteArray();
    // Only the four changed settings are saved. The file is compared byte by byte, so the order of
    // its keys counts; it is not the order of the setter calls.
    QTest::newRow("saved changes")
        << QStringLiteral("change-and-save") << QByteArray()
        << QStringLiteral("ActivePlugin=velmora_mailplugin\nForceStartupPlugin=false\nForcedStartupPlugin=\nSideBarOpen=false\n"
                          "SidePaneSplitter=120,600\nSidePaneIconSize=32\nSidePaneShowIcons=true\nSidePaneShowText=true\nLastVersionSeen=\n"
                          "ShowMenuBar=false")
        << QByteArray("[View]\nActivePlugin=velmora_mailplugin\nSideBarOpen=false\nSidePaneSplitter=120,600\nShowMenuBar=false\n");
    // [$i] is KConfig's mark for an immutable entry. Its line survives the saving as it stands,
    // and the other three changes are added after it.
    QTest::newRow("immutable entry keeps its value")
        << QStringLiteral("change-and-save") << QByteArray("[View]\nSideBarOpen[$i]=true\n")
        << QStringLiteral("ActivePlugin=velmora_mailplugin\nForceStartupPlugin=false\nForcedStartupPlugin=\nSideBarOpen=true\n"
                          "SidePaneSplitter=120,600\nSidePaneIconSize=32\nSidePaneShowIcons=true\nSidePaneShowText=true\nLastVersionSeen=\n"
                          "ShowMenuBar=false")
        << QByteArray("[View]\nSideBarOpen[$i]=true\nActivePlugin=velmora_mailplugin\nSidePaneSplitter=120,600\nShowMenuBar=false\n");
    // replace() changes the string it is called on, hence the copy of the defaults.
    QTest::newRow("read once per process") << QStringLiteral("read-once") << QByteArray("[View]\nSidePaneIconSize=16\n")
                                           << QStringLiteral("same\n") + QString(defaults).replace(QLatin1String("IconSize=32"), QLatin1String("IconSize=16"))
                                           << QByteArray("[View]\nSidePaneIconSize=64\n");
}

void PrefsTest::settings()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(QByteArray, fileAfter);

    QTemporaryDir configHome;
    QVERIFY(configHome.isValid());
    QCOMPARE(runChild(scenario, configHome.path(), file), shown);
    QFile written(configHome.filePath(QStringLiteral("velmorarc")));
    if (fileAfter.isEmpty()) {
        // A missing file counts as size 0, so after a first start there may be no file or an empty
        // one.
        QCOMPARE(written.exists() ? written.size() : 0, qint64(file.size()));
    } else {
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), fileAfter);
    }
}

void PrefsTest::itemsDescribeThemselves()
{
    QTemporaryDir configHome;
    // Has to be set before the first Prefs::self() of this process, which would otherwise read the
    // configuration of whoever runs the test. settings() does not use Prefs in this process.
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    using Velmora::Prefs;
    QCOMPARE(Prefs::self(), Prefs::self());
    QCOMPARE(Prefs::self()->sideBarOpenItem()->label(), QStringLiteral("Show the component sidebar"));
    QCOMPARE(Prefs::self()->sideBarOpenItem()->toolTip(), QStringLiteral("Show/Hide the icon sidebar"));
    QCOMPARE(Prefs::self()->forceStartupPluginItem()->label(), QStringLiteral("Always start with plugin:"));
    QCOMPARE(Prefs::self()->activePluginItem()->whatsThis(), QStringLiteral("The currently active plugin"));
    // Compares pointers: looking up by name must give the very item that the accessor returns.
    QCOMPARE(Prefs::self()->findItem(QStringLiteral("SidePaneIconSize")), Prefs::self()->sidePaneIconSizeItem());
    QCOMPARE(Prefs::self()->sidePaneIconSizeItem()->key(), QStringLiteral("SidePaneIconSize"));
    QCOMPARE(Prefs::self()->sidePaneIconSizeItem()->group(), QStringLiteral("View"));
}

int main(int argc, char **argv)
{
    const QByteArray scenario = qgetenv(scenarioVariable);
    // Needed in both roles: runChild() asks it for the path of the executable.
    QCoreApplication application(argc, argv);
    if (!scenario.isEmpty()) {
        return runScenario(scenario);
    }
    PrefsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prefs.moc"
