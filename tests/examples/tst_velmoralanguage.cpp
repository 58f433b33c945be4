// The example shell in the language the user chose: the velmora executable started with German
// stored as the user's choice, and the example plugins' metadata, which names them in the
// language of the default locale.

#include "builtpath.h"
#include "velmoraprocess.h"

#include <vpluginmetadata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the stored language from two sides. The help test starts the real executable as a child
// process, with its settings in a temporary home, so this process stays as it is. The metadata
// test works inside this process: it changes the default locale and the library paths, collects
// what it needs, and puts both back before it compares.
class TestVelmoraLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpFollowsTheStoredLanguage_data();
    void helpFollowsTheStoredLanguage();
    void pluginsAreNamedInTheLanguage_data();
    void pluginsAreNamedInTheLanguage();
};

void TestVelmoraLanguage::helpFollowsTheStoredLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArrayList>("lines");

    // The usage line names the program as it was started.
    const QByteArray program = QFile::encodeName(builtPath(VELMORA_EXECUTABLE));
    QTest::newRow("German chosen") << QByteArray("[Locale]\nLanguage=de\n")
                                   << QByteArrayList{"Aufruf: " + program + " [Optionen]", "Die Anwendungen der Suite in einem Fenster",
                                                     "  --module <name>  Mit der angegebenen Komponente starten"};
    // The test runs in the C locale.
    QTest::newRow("nothing chosen") << QByteArray()
                                    << QByteArrayList{"Usage: " + program + " [options]", "The suite's applications in one window",
                                                      "  --module <name>  Start with the given component"};
}

void TestVelmoraLanguage::helpFollowsTheStoredLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArrayList, lines);
    const QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(u"XDG_CONFIG_HOME"_s)));
    QFile file(home.filePath(u"XDG_CONFIG_HOME/velmorarc"_s));
    // In the row with nothing chosen the settings are empty: zero bytes are written, zero equals
    // the size, and the program starts with an empty file.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
    // QFile buffers what is written. Closing the file brings the text to disk before the child
    // process reads it.
    file.close();

    QByteArray help;
    QCOMPARE(VelmoraProcess::run(home, {u"--help"_s}, &help), 0);

    for (const QByteArray &line : lines) {
        // Splitting at line breaks makes this a comparison of whole lines, so text before or after
        // the expected words fails the row.
        QVERIFY2(help.split('\n').contains(line), help.constData());
    }
}

void TestVelmoraLanguage::pluginsAreNamedInTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("notesDescription");

    const QStringList german{u"Schnellerfassung"_s, u"Übersicht"_s, u"Notizen"_s, u"Aufgaben"_s};
    QTest::newRow("German") << u"de"_s << german << u"Kurze Notizen, auf diesem Computer gespeichert"_s;
    // The metadata is expected to fall back from a country's locale to its language: de_AT gives
    // the same names as de.
    QTest::newRow("German of a country") << u"de_AT"_s << german << u"Kurze Notizen, auf diesem Computer gespeichert"_s;
    QTest::newRow("a language the metadata lacks") << u"fr"_s
                                                   << QStringList{u"Quick Capture"_s, u"Summary"_s, u"Notes"_s, u"Tasks"_s}
                                                   << u"Short notes, kept on this computer"_s;
}

void TestVelmoraLanguage::pluginsAreNamedInTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, names);
    QFETCH(QString, notesDescription);
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    // Leaves the example plugins' folder as the one library path, as the exact comparison below
    // would fail on additional plugins found elsewhere.
    QCoreApplication::setLibraryPaths({builtPath(EXAMPLE_PLUGIN_PATH)});
    // Has to come before the search, because the names are read while this locale is the default.
    QLocale::setDefault(QLocale(locale));

    QStringList found;
    QString description;
    for (const VPluginMetaData &plugin : VPluginMetaData::findPlugins(u"pim6/velmora"_s)) {
        found.append(plugin.name());
        if (plugin.pluginId() == u"velmora_notesplugin"_s) {
            description = plugin.description();
        }
    }
    // Put back before the comparisons: a failed QCOMPARE returns from the function at once and
    // would leave the next row with this row's locale and paths.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setLibraryPaths(libraryPaths);

    // Both lists are sorted, so the order in which plugins are found does not count.
    found.sort();
    QStringList expected = names;
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(description, notesDescription);
}

QTEST_GUILESS_MAIN(TestVelmoraLanguage)
#include "tst_velmoralanguage.moc"
