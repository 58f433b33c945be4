// The velmora executable as a user starts it: which plugin comes to the front for its options
// and settings, that closing leaves the shell settings and the window layout behind, that a
// second start hands its command line to the running shell, what the window looks like, and
// that the manual page the build wrote says what the help says.
//
// Each case runs the real program with the example plugins in a fresh home folder, lets it
// save a picture of its window and close (--screenshot), then reads what it wrote. The
// programs meet on a session bus of the test's own (dbus-run-session).

#include "builtpath.h"
#include "manualpagerendering.h"
#include "velmoraprocess.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestVelmoraExecutable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheChosenPlugin_data();
    void startsWithTheChosenPlugin();
    void helpNamesTheModuleOption();
    void manualPageSaysWhatTheHelpSays();
    void listsTheLoadedPlugins_data();
    void listsTheLoadedPlugins();
    void laterStartHandsOverItsCommandLine();
    void sidePaneShowsDistinctIcons();
};

namespace {

using VelmoraProcess::exitStatus;

// The colourful shapes in the side pane of a picture of the window, top to bottom, each cut
// out of the picture: the plugins' icons. The side pane is the left edge of the window, and
// its entries run across its whole width, so the colour most of a row of it has is the row's
// background, plain or that of the selected entry. A pixel of an icon stands out from it in a
// strong colour, which neither the titles nor the generic icon of a theme that lacks the
// plugin's have.
QList<QImage> sidePaneIcons(const QImage &window)
{
    // The side pane draws icons of 32 pixels by default; a line of text is about 12 high.
    constexpr int minimumIconHeight = 20;
    const int paneWidth = window.width() / 10;
    QList<QImage> icons;
    QRect shape;
    for (int y = 0; y < window.height(); ++y) {
        QHash<QRgb, int> colourCounts;
        for (int x = 0; x < paneWidth; ++x) {
            ++colourCounts[window.pixel(x, y)];
        }
        const QColor background(std::max_element(colourCounts.cbegin(), colourCounts.cend()).key());
        int left = paneWidth;
        int right = -1;
        for (int x = 0; x < paneWidth; ++x) {
            const QColor pixel = window.pixelColor(x, y);
            const int difference = qAbs(pixel.red() - background.red()) + qAbs(pixel.green() - background.green())
                + qAbs(pixel.blue() - background.blue());
            if (pixel.hsvSaturationF() > 0.4 && pixel.valueF() > 0.25 && difference > 90) {
                left = std::min(left, x);
                right = x;
            }
        }
        if (right >= 0) {
            shape = shape.united(QRect(left, y, right - left + 1, 1));
        } else if (shape.isValid()) {
            // The edges of a title on the selected entry are coloured too, but lower than an icon.
            if (shape.height() >= minimumIconHeight) {
                icons.append(window.copy(shape));
            }
            shape = QRect();
        }
    }
    return icons;
}

// Whether two cut-out icons look alike: the same size and nearly the same pixels.
bool lookAlike(const QImage &first, const QImage &second)
{
    if (first.size() != second.size()) {
        return false;
    }
    qint64 difference = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QColor a = first.pixelColor(x, y);
            const QColor b = second.pixelColor(x, y);
            difference += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        }
    }
    return difference < qint64(first.width()) * first.height() * 30;
}

// Gives velmora in `home` the shell settings `settings` (the contents of a velmorarc), unless
// they are empty.
bool writeSettings(const QTemporaryDir &home, const QByteArray &settings)
{
    if (settings.isEmpty()) {
        return true;
    }
    QFile file(home.filePath(u"XDG_CONFIG_HOME/velmorarc"_s));
    return QDir().mkpath(home.filePath(u"XDG_CONFIG_HOME"_s)) && file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
}

QString activePlugin(const QTemporaryDir &home)
{
    VConfig written(home.filePath(u"XDG_CONFIG_HOME/velmorarc"_s));
    return written.group(u"View"_s).readEntry(u"ActivePlugin"_s, u"velmora_summaryplugin"_s);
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
    QVERIFY(writeSettings(home, settings));
    const QString picture = home.filePath(u"window.png"_s);

    QCOMPARE(VelmoraProcess::run(home, arguments + QStringList{u"--screenshot"_s, picture}), 0);

    // The plugin in front when the window closed is the active plugin it saved.
    VConfig written(configFolder + u"/velmorarc"_s);
    QCOMPARE(activePlugin(home), front);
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

    QCOMPARE(VelmoraProcess::run(home, {u"--help"_s}, &help), 0);

    QVERIFY(help.contains("--module <name>"));
    QVERIFY(help.contains("Start with the given component"));
    QVERIFY(!help.contains("--screenshot"));
    QVERIFY(!help.contains("--quit-after-first-paint"));
    QVERIFY(!help.contains("--list-plugins"));
}

void TestVelmoraExecutable::listsTheLoadedPlugins_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("all enabled, by weight") << QByteArray()
                                            << QByteArray("velmora_quickcaptureplugin\tQuick Capture\nvelmora_summaryplugin\tSummary\n"
                                                          "velmora_notesplugin\tNotes\nvelmora_tasksplugin\tTasks\n");
    // A plugin the settings switch off is found but not loaded.
    QTest::newRow("Notes switched off") << QByteArray("[Plugins]\nvelmora_notespluginEnabled=false\n")
                                        << QByteArray("velmora_quickcaptureplugin\tQuick Capture\nvelmora_summaryplugin\tSummary\n"
                                                      "velmora_tasksplugin\tTasks\n");
}

void TestVelmoraExecutable::listsTheLoadedPlugins()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, expected);
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(writeSettings(home, settings));
    QByteArray output;

    QCOMPARE(VelmoraProcess::run(home, {u"--list-plugins"_s}, &output), 0);

    QCOMPARE(output, expected);
}

// The page the build wrote is the one the program built now writes, renders without a
// warning, and lists the options of the help, the hidden ones not.
void TestVelmoraExecutable::manualPageSaysWhatTheHelpSays()
{
    const QTemporaryDir home;
    QByteArray written;
    QCOMPARE(VelmoraProcess::run(home, {u"--manual-page"_s}, &written), 0);
    QFile page(builtPath(VELMORA_MANUAL_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    QCOMPARE(page.readAll(), written);

    const ManualPageRendering rendering = ManualPageRendering::withGroff(page.fileName());
    QVERIFY2(rendering.ran, qPrintable(rendering.warnings));
    QCOMPARE(rendering.warnings, QString());
    const QString text = rendering.text.simplified();
    QVERIFY2(text.startsWith(u"VELMORA(1)"_s), qPrintable(text));
    QVERIFY(text.contains(u"NAME velmora - The suite's applications in one window SYNOPSIS velmora [options]"_s));
    for (const QString &option : {u"-h, --help"_s, u"-v, --version"_s, u"--module name Start with the given component"_s}) {
        QVERIFY2(text.contains(u" OPTIONS "_s) && text.indexOf(option) > text.indexOf(u" OPTIONS "_s), qPrintable(option));
    }
    QVERIFY(!text.contains(u"screenshot"_s));
    QVERIFY(!text.contains(u"manual-page"_s));
}

void TestVelmoraExecutable::sidePaneShowsDistinctIcons()
{
    const QTemporaryDir home;
    const QString picture = home.filePath(u"window.png"_s);
    QCOMPARE(VelmoraProcess::run(home, {u"--screenshot"_s, picture}), 0);
    const QImage window(picture);
    QVERIFY(!window.isNull());

    // Summary, Notes and Tasks, each with an icon of its own: the user tells them apart by it.
    const QList<QImage> icons = sidePaneIcons(window);
    QCOMPARE(icons.size(), 3);
    for (qsizetype i = 0; i < icons.size(); ++i) {
        for (qsizetype j = i + 1; j < icons.size(); ++j) {
            QVERIFY2(!lookAlike(icons.at(i), icons.at(j)), qPrintable(u"icons %1 and %2"_s.arg(i).arg(j)));
        }
    }
}

void TestVelmoraExecutable::laterStartHandsOverItsCommandLine()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QSKIP("This test runs with a session bus of its own (dbus-run-session).");
    }
    const QTemporaryDir home;
    QProcess running;
    VelmoraProcess::start(running, home, {});
    QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(u"org.zuq.velmora"_s), 30000);
    const QString picture = home.filePath(u"window.png"_s);

    // The later start hands over and ends; the running shell selects the plugin, saves the
    // picture (in the folder the later start was made in) and closes.
    QCOMPARE(VelmoraProcess::run(home, {u"--module"_s, u"notes"_s, u"--screenshot"_s, picture}), 0);
    QVERIFY(running.waitForFinished(30000));

    QCOMPARE(exitStatus(running), 0);
    QCOMPARE(activePlugin(home), u"velmora_notesplugin"_s);
    QVERIFY(!QImage(picture).isNull());
    QVERIFY(!bus.interface()->isServiceRegistered(u"org.zuq.velmora"_s));
}

QTEST_GUILESS_MAIN(TestVelmoraExecutable)
#include "tst_velmoraexecutable.moc"
