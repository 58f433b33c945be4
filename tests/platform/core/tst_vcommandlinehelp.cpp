/*
 * Checks that the help text QCommandLineParser lays out can be taken apart again into synopsis,
 * description, options and arguments. The first test sets up a real parser from each row, passes
 * its helpText() to VCommandLineHelp::parse() and compares the result with what went in. The
 * second builds single entries by hand and checks how their names split into words and a value
 * name, independent of any parser.
 */
#include "vcommandlinehelp.h"

#include <QCommandLineParser>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<VCommandLineHelp::Entry>;

// A description long enough for Qt to wrap it over several lines of its column.
const QString longDescription = u"A description that goes on and on, far longer than the column that the help text has room for in one line"_s;

}

Q_DECLARE_METATYPE(VCommandLineHelp::Entry)

class TestVCommandLineHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesApartWhatQtLaysOut_data();
    void takesApartWhatQtLaysOut();
    void namesOptionWordsAndValues_data();
    void namesOptionWordsAndValues();
};

// Each parser's help text, as Qt writes it, gives back what the parser was told.
void TestVCommandLineHelp::takesApartWhatQtLaysOut_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<QCommandLineOption>>("options");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("synopsis");
    QTest::addColumn<QStringList>("optionNames");
    QTest::addColumn<QStringList>("optionDescriptions");

    // Without options Qt writes no "[options]" in its usage line, so the synopsis is empty.
    QTest::newRow("nothing but a name") << QString() << QList<QCommandLineOption>() << QStringList() << u""_s << QStringList() << QStringList();
    QTest::newRow("description and one option")
        << u"Does one thing"_s << QList<QCommandLineOption>{QCommandLineOption({u"f"_s, u"flat"_s}, u"Flat mode"_s)} << QStringList()
        << u"[options]"_s << QStringList{u"-f, --flat"_s} << QStringList{u"Flat mode"_s};
    // The line break in the application's description must survive, whereas the breaks Qt puts
    // into the long option description must be undone.
    QTest::newRow("value, long description, arguments")
        << u"First line\nsecond line"_s
        << QList<QCommandLineOption>{QCommandLineOption({u"b"_s, u"base"_s}, longDescription, u"directory"_s),
                                     QCommandLineOption(u"long-only"_s, u"Only a long name"_s)}
        << QStringList{u"collection"_s, u"files"_s} << u"[options] collection files..."_s
        << QStringList{u"-b, --base <directory>"_s, u"--long-only"_s} << QStringList{longDescription, u"Only a long name"_s};
}

void TestVCommandLineHelp::takesApartWhatQtLaysOut()
{
    QFETCH(QString, description);
    QFETCH(QList<QCommandLineOption>, options);
    QFETCH(QStringList, arguments);
    QFETCH(QString, synopsis);
    QFETCH(QStringList, optionNames);
    QFETCH(QStringList, optionDescriptions);

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    // No help or version option is added, so the text lists just the options of the row.
    parser.addOptions(options);
    for (const QString &argument : arguments) {
        // Qt prints the syntax in the usage line and the plain name in the list of arguments. So
        // "files" is expected as "files..." in the synopsis but as "files" in its entry.
        const QString syntax = argument == u"files"_s ? argument + u"..."_s : argument;
        parser.addPositionalArgument(argument, u"About "_s + argument + u": "_s + longDescription, syntax);
    }
    // Qt starts the usage line with this same string, so parse() is told what to expect before the
    // synopsis.
    const QString program = QCoreApplication::arguments().constFirst();
    const VCommandLineHelp help = VCommandLineHelp::parse(parser.helpText(), program);

    QCOMPARE(help.synopsis, synopsis);
    QCOMPARE(help.description, description);
    QStringList names;
    QStringList descriptions;
    // Collecting into lists first makes a missing or extra option fail in the comparison, not as
    // an index out of range.
    for (const VCommandLineHelp::Entry &entry : help.options) {
        names.append(entry.names);
        descriptions.append(entry.description);
    }
    QCOMPARE(names, optionNames);
    QCOMPARE(descriptions, optionDescriptions);
    // QCOMPARE returns on a mismatch, so the loop below cannot index past the end of
    // help.arguments.
    QCOMPARE(help.arguments.size(), arguments.size());
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        QCOMPARE(help.arguments.at(index).names, arguments.at(index));
        QCOMPARE(help.arguments.at(index).description, u"About "_s + arguments.at(index) + u": "_s + longDescription);
    }
}

void TestVCommandLineHelp::namesOptionWordsAndValues_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("value");

    QTest::newRow("short and long") << u"-f, --flat"_s << QStringList{u"-f"_s, u"--flat"_s} << QString();
    // The value name comes without its angle brackets and is not among the words.
    QTest::newRow("long with value") << u"--mime <mimetype>"_s << QStringList{u"--mime"_s} << u"mimetype"_s;
    QTest::newRow("short and long with value") << u"-I, --id <id>"_s << QStringList{u"-I"_s, u"--id"_s} << u"id"_s;
    // An entry without dashes is a positional argument: its name is its only word, and it has no
    // value.
    QTest::newRow("argument") << u"collection"_s << QStringList{u"collection"_s} << QString();
}

void TestVCommandLineHelp::namesOptionWordsAndValues()
{
    QFETCH(QString, names);
    QFETCH(QStringList, words);
    QFETCH(QString, value);

    const VCommandLineHelp::Entry entry{names, u"About it"_s};
    QCOMPARE(entry.optionWords(), words);
    QCOMPARE(entry.valueName(), value);
}

QTEST_GUILESS_MAIN(TestVCommandLineHelp)
#include "tst_vcommandlinehelp.moc"
