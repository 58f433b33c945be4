// The client in the user's language: which environment chooses German, the German help,
// errors and plural forms of the shipped catalogue, and English wherever no catalogue fits.
// The real client, with the catalogues of the build tree's share folder.

#include "builtpath.h"
#include "clientharness.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Variables to set, a null value for one to unset.
using Environment = QList<std::pair<QString, QString>>;

// Changes the harness itself, which comes by reference, so the variables are meant to be in place
// before run() starts the client. The pairs are applied in list order. Each test below makes its
// own harness, which keeps its settings apart from those of the others.
ClientRun runIn(ClientHarness &harness, const Environment &environment, const QStringList &arguments)
{
    for (const auto &[name, value] : environment) {
        // Null and empty are different here: QString() removes the variable, while an empty string
        // that is not null would be set as an empty value.
        if (value.isNull()) {
            harness.unsetEnvironment(name);
        } else {
            harness.setEnvironment(name, value);
        }
    }
    return harness.run(arguments);
}

} // namespace

class TranslatedOutputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void environmentChoosesTheLanguage_data();
    void environmentChoosesTheLanguage();
    void helpIsGerman();
    void pluralFormsFollowTheCount();
    void storeMessagesAreGerman();
    void infoLinesUpItsLongerLabels();
};

// Each row gives the changes to the harness's environment and the text that the client's error
// output has to begin with.
void TranslatedOutputTest::environmentChoosesTheLanguage_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("err");

    // Program name and mistyped word are the same in both texts; only the severity and the message
    // are translated.
    const QString german = u"corvaneclient (Fehler): Unbekannter Befehl 'frobnicate'\n"_s;
    const QString english = u"corvaneclient (error): Unknown command 'frobnicate'\n"_s;
    // The harness's own locale is C.UTF-8 in LANG and LC_ALL.
    QTest::newRow("LANGUAGE") << Environment{{u"LANGUAGE"_s, u"de"_s}} << german;
    // LANGUAGE is a list in order of preference, separated by colons. French has no catalogue, as
    // the last row shows, so the search must go on to "de" instead of ending in English.
    QTest::newRow("LANGUAGE falls back to its next language") << Environment{{u"LANGUAGE"_s, u"fr:de"_s}} << german;
    QTest::newRow("LANGUAGE of a country") << Environment{{u"LANGUAGE"_s, u"de_CH"_s}} << german;
    // LANG stays at C.UTF-8, so the German can only come from LC_ALL, which outranks it.
    QTest::newRow("LC_ALL of a country")
        << Environment{{u"LANG"_s, u"C.UTF-8"_s}, {u"LC_ALL"_s, u"de_AT.UTF-8"_s}} << german;
    // LC_ALL has to be unset first: it outranks LANG, and the harness's C.UTF-8 in it would give
    // English.
    QTest::newRow("LANG") << Environment{{u"LC_ALL"_s, QString()}, {u"LANG"_s, u"de_DE.UTF-8"_s}} << german;
    // LANG names no German here, so this passes only if LC_MESSAGES is read, and read before LANG.
    // LC_ALL outranks both and is unset again.
    QTest::newRow("LC_MESSAGES over LANG")
        << Environment{{u"LC_ALL"_s, QString()}, {u"LANG"_s, u"C.UTF-8"_s}, {u"LC_MESSAGES"_s, u"de_DE.UTF-8"_s}} << german;
    // The empty list changes nothing, which leaves the harness's own C.UTF-8 in force.
    QTest::newRow("C") << Environment{} << english;
    QTest::newRow("a language without a catalogue") << Environment{{u"LANGUAGE"_s, u"fr"_s}} << english;
}

void TranslatedOutputTest::environmentChoosesTheLanguage()
{
    QFETCH(Environment, environment);
    QFETCH(QString, err);

    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const ClientRun run = runIn(harness, environment, {u"frobnicate"_s});

    // The exit status is the same in every language; only the text varies.
    QCOMPARE(run.status, 1);
    // The list of commands follows the error.
    QVERIFY2(run.errText().startsWith(err), qPrintable(run.errText()));
}

void TranslatedOutputTest::helpIsGerman()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const Environment german{{u"LANGUAGE"_s, u"de"_s}};

    const ClientRun commands = runIn(harness, german, {u"help"_s});
    QCOMPARE(commands.status, 0);
    QCOMPARE(commands.errText(), QString());
    // Every description in German, the command words as they are.
    for (const QString &line : {u"Verfügbare Befehle:"_s, u"  add         Einträge zu einer Sammlung hinzufügen"_s,
                                u"  list        Untersammlungen und/oder Einträge einer angegebenen Sammlung auflisten"_s,
                                u"  tags        Schlagwörter auflisten oder ändern"_s}) {
        // Comparing whole lines checks the column padding too: a description that starts one
        // column off is no longer equal to the expected line.
        QVERIFY2(commands.outText().split(u'\n').contains(line), qPrintable(commands.outText()));
    }

    // The usage line and headings of Qt's parser come from Qt's own catalogue; option names
    // and the command word stay.
    const ClientRun list = runIn(harness, german, {u"help"_s, u"list"_s});
    QCOMPARE(list.status, 0);
    // These lines need two catalogues at once: the description of -R is the client's own text, the
    // rest is Qt's. If either is not loaded, one of them stays English.
    for (const QString &line : {u"Aufruf: corvaneclient list [Optionen] collection"_s, u"Optionen:"_s,
                                u"  -R, --recursive    Untersammlungen rekursiv auflisten"_s, u"Argumente:"_s}) {
        QVERIFY2(list.outText().split(u'\n').contains(line), qPrintable(list.outText()));
    }

    const ClientRun program = runIn(harness, german, {u"--help"_s});
    QCOMPARE(program.status, 0);
    QVERIFY2(program.outText().contains(u"Ein Kommandozeilen- und Shell-Client für Corvane"_s), qPrintable(program.outText()));
    QVERIFY2(program.outText().contains(u"Siehe 'corvaneclient help' für die verfügbaren Befehle."_s), qPrintable(program.outText()));
}

void TranslatedOutputTest::pluralFormsFollowTheCount()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const Environment german{{u"LANGUAGE"_s, u"de"_s}};

    // The first entry is the singular, expected while the root has one child, the second the
    // plural for two.
    const QStringList expected{u"Sammlung 0 (Wurzel) hat 1 Untersammlung:"_s, u"Sammlung 0 (Wurzel) hat 2 Untersammlungen:"_s};
    // The passes build on each other: after /Mail the root has one subcollection and the first
    // heading is due, after /Notes it has two and the second is due. This relies on the root being
    // empty at the start.
    for (const QString &name : {u"/Mail"_s, u"/Notes"_s}) {
        const ClientRun created = runIn(harness, german, {u"create"_s, name});
        QCOMPARE(created.status, 0);
        const ClientRun listed = runIn(harness, german, {u"list"_s, u"-c"_s, u"/"_s});
        QCOMPARE(listed.status, 0);
        const QString header = expected.at(name == u"/Mail"_s ? 0 : 1);
        QVERIFY2(listed.outText().startsWith(header + u'\n'), qPrintable(listed.outText()));
    }
}

void TranslatedOutputTest::storeMessagesAreGerman()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const Environment german{{u"LANGUAGE"_s, u"de"_s}};

    // Nothing was created in this test, so no collection is expected to have this ID. The failure
    // ends with status 2, unlike the 1 of an unknown command.
    const ClientRun missing = runIn(harness, german, {u"list"_s, u"4242"_s});
    QCOMPARE(missing.status, 2);
    QCOMPARE(missing.errText(), u"corvaneclient (Fehler): Keine Sammlung mit der ID 4242\n"_s);

    // What the store keeps stays as every language reads it: the agent's state.
    const ClientRun agents = runIn(harness, german, {u"agents"_s, u"-l"_s});
    QCOMPARE(agents.status, 0);
    QVERIFY2(agents.outText().contains(u"corvane_local_resource_0                  Ready\n"_s), qPrintable(agents.outText()));
}

void TranslatedOutputTest::infoLinesUpItsLongerLabels()
{
    ClientHarness harness(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(harness.isValid());
    const Environment german{{u"LANGUAGE"_s, u"de"_s}};
    QCOMPARE(runIn(harness, german, {u"create"_s, u"/Mail"_s}).status, 0);

    const ClientRun info = runIn(harness, german, {u"info"_s, u"/Mail"_s});
    QCOMPARE(info.status, 0);
    QStringList lines = info.outText().split(u'\n');
    // The output ends with a line break, so split() leaves an empty string at the end. It has to
    // go, because the last loop demands a colon in every line.
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY2(lines.contains(u"Übergeordnet:  0 (\"/\")"_s), qPrintable(info.outText()));
    QVERIFY2(lines.contains(u"Typ:           Sammlung"_s), qPrintable(info.outText()));
    // Every value starts where the widest label's does, two spaces after its colon.
    qsizetype widest = 0;
    for (const QString &line : std::as_const(lines)) {
        // Counts the characters up to and including the first colon: 13 for "Übergeordnet:", 4 for
        // "Typ:".
        widest = std::max(widest, line.indexOf(u':') + 1);
    }
    // With a widest label of 13, values start at index 15. For "Typ:" that means the 11 characters
    // from index 4 are blank and the one at 15 is not. A line without a colon gives an afterColon
    // of 0, as indexOf() returns -1, and fails.
    for (const QString &line : std::as_const(lines)) {
        const qsizetype afterColon = line.indexOf(u':') + 1;
        QVERIFY2(afterColon > 0 && line.mid(afterColon, widest + 2 - afterColon).trimmed().isEmpty() && !line.at(widest + 2).isSpace(),
                 qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TranslatedOutputTest)
#include "tst_translatedoutput.moc"
