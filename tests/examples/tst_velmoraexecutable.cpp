// The velmora executable as a user starts it: which plugin comes to the front for its options
// and settings, and that closing leaves the shell settings and the window layout behind.
//
// Each case runs the real program with the example plugins in a fresh home folder, lets it
// save a picture of its window and close (--screenshot), then reads what it wrote.

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestVelmoraExecutable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheChosenPlugin_data();
    void startsWithTheChosenPlugin();
    void helpNamesTheModuleOption();
};

namespace {

// Runs velmora with `arguments` in `home`, whose configuration folder already holds
// `settings` as velmorarc. Returns the exit status, or -1 when it did not end in time.
int runVelmora(const QTemporaryDir &home, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    for (const QString &variable : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s, u"XDG_CACHE_HOME"_s}) {
        environment.insert(variable, home.filePath(variable));
    }
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
    environment.insert(u"XDG_DATA_DIRS"_s, QStringLiteral(SHELL_DATA_DIR));
    environment.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(EXAMPLE_PLUGIN_PATH));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
    QProcess velmora;
    velmora.setProcessEnvironment(environment);
    velmora.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velmora.start(QStringLiteral(VELMORA_EXECUTABLE), arguments);
    if (!velmora.waitForFinished(30000)) {
        velmora.kill();
        velmora.waitForFinished();
        return -1;
    }
    if (output) {
        *output = velmora.readAllStandardOutput();
    }
    return velmora.exitStatus() == QProcess::NormalExit ? velmora.exitCode() : -1;
}

} // namespace

void TestVelmoraExecutable::startsWithTheChosenPlugin_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("front");

    const QByteArray forced = "[View]\nForceStartupPlugin=true\nForcedStartupPlugin=tasks\n";
    QTest::newRow("first start") << QByteArray() << QStringList() << u"velmora_summaryplugin"_s;
    QTest::newRow("--module") << QByteArray() << QStringList{u"--module"_s, u"notes"_s} << u"velmora_notesplugin"_s;
    QTest::newRow("forced startup plugin") << forced << QStringList() << u"velmora_tasksplugin"_s;
    QTest::newRow("--module before the forced plugin") << forced << QStringList{u"--module"_s, u"notes"_s} << u"velmora_notesplugin"_s;
    QTest::newRow("forced plugin switched off")
        << QByteArray("[View]\nActivePlugin=velmora_notesplugin\nForceStartupPlugin=false\nForcedStartupPlugin=tasks\n")
        << QStringList() << u"velmora_notesplugin"_s;
}

void TestVelmoraExecutable::startsWithTheChosenPlugin()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, front);
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString configFolder = home.filePath(u"XDG_CONFIG_HOME"_s);
    if (!settings.isEmpty()) {
        QVERIFY(QDir().mkpath(configFolder));
        QFile file(configFolder + u"/velmorarc"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    const QString picture = home.filePath(u"window.png"_s);

    QCOMPARE(runVelmora(home, arguments + QStringList{u"--screenshot"_s, picture}), 0);

    // The plugin in front when the window closed is the active plugin it saved.
    VConfig written(configFolder + u"/velmorarc"_s);
    QCOMPARE(written.group(u"View"_s).readEntry(u"ActivePlugin"_s, u"velmora_summaryplugin"_s), front);
    QCOMPARE(written.group(u"View"_s).readEntry(u"LastVersionSeen"_s, QString()), u"6.0.0"_s);
    QVERIFY(written.group(u"MainWindow"_s).hasKey(u"Width"_s));
    QVERIFY(written.group(u"MainWindow"_s + front).hasKey(u"State"_s));
    const QImage image(picture);
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), written.group(u"MainWindow"_s).readEntry(u"Width"_s, 0));
}

void TestVelmoraExecutable::helpNamesTheModuleOption()
{
    const QTemporaryDir home;
    QByteArray help;

    QCOMPARE(runVelmora(home, {u"--help"_s}, &help), 0);

    QVERIFY(help.contains("--module <name>"));
    QVERIFY(help.contains("Start with the given component"));
    QVERIFY(!help.contains("--screenshot"));
}

QTEST_GUILESS_MAIN(TestVelmoraExecutable)
#include "tst_velmoraexecutable.moc"
