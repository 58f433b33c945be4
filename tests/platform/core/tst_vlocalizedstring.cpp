/*
 * Checks how localized messages become text: argument substitution, plural choice, markup,
 * catalogue lookup by domain, and the list of languages. Most tests come in pairs: a `_data` slot
 * builds rows of messages with their expected text, and the slot of the same name fetches a row
 * and passes it to compareRendered(), which renders it in two formats. Catalogues are in-memory
 * translators owned by the test object and installed per domain through a static call, so they are
 * state shared by all tests. For that reason initTestCase() and cleanup() set both domains to no
 * catalogue. Only usesInstalledCatalogue() installs them; the other message tests expect the
 * English source text.
 */
#include "vlocalizedstring.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <limits>

using namespace Qt::StringLiterals;

// QTest::addColumn() needs the type declared to the meta-type system to hold messages in test
// rows. The macro has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(VLocalizedString)

namespace {

// TRANSLATION_DOMAIN of this test's target; every vli18n*/i18n* message here belongs to it.
const QByteArray testDomain = QByteArrayLiteral(TRANSLATION_DOMAIN);
// A second domain, to show that one domain's catalogue is not used for another's messages.
const QByteArray otherDomain = QByteArrayLiteral("vcoretest-other");

// Shared by three tests: rendered raw, through i18n(), and with subs(). The `<nl/>` on either side
// of the code block merges with the block's own line break, so no empty line appears, while the
// two blanks inside the block are kept.
const char *const restoreHint =
    "Quit all running PIM applications and stop the Corvane server, then<nl/>execute the command:<nl/>"
    "<bcode>  %1 %2 --restore</bcode><nl/>to implement the changes.";

// Made before the application object exists, as messages in static tables are; it must pick
// up the catalogue that is installed much later.
const VLocalizedString messageMadeBeforeTheApplication = vli18nc("@action:inmenu", "Open");

// A catalogue held in memory, keyed the way Qt hands messages to a translator: the domain
// as Qt context and the message context as disambiguation. Plural entries hold the singular
// and the plural translation and pick one by the count, as a compiled catalogue would.
class MemoryCatalogue : public QTranslator
{
public:
    // Takes one translation for an ordinary message, or singular then plural for a counted one. A
    // second call with the same three key parts replaces the first entry, and an empty list counts
    // as no entry in translate().
    void add(const QByteArray &context, const QByteArray &disambiguation, const QByteArray &source,
             const QStringList &translations)
    {
        m_entries.insert(key(context, disambiguation, source), translations);
    }

    // The domain arrives as `context`, and the message's own context as `disambiguation`. A null
    // disambiguation becomes an empty byte array and so finds entries added with QByteArray().
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        const QStringList translations = m_entries.value(key(context, disambiguation, sourceText));
        if (translations.isEmpty()) {
            // A null string is how a QTranslator reports that it has no translation, which is what
            // leads to the source text being shown.
            return QString();
        }
        // With two translations, n = 1 gives the first, and 0, 5 or -1 the second. A single
        // translation is returned whatever n is, so ordinary messages need no special count.
        return translations.size() > 1 && n != 1 ? translations.at(1) : translations.at(0);
    }

    // The base class judges by data loaded from a translation file, which this class never has, so
    // without the override a filled catalogue would report itself empty.
    bool isEmpty() const override
    {
        return m_entries.isEmpty();
    }

private:
    // The separator keeps the parts apart: without it, context "ab" with source "c" would share a
    // key with context "a" and source "bc". It relies on no part containing that byte.
    static QByteArray key(const QByteArray &context, const QByteArray &disambiguation, const QByteArray &source)
    {
        return context + '\x04' + disambiguation + '\x04' + source;
    }

    // Maps the joined key to one translation, or to the singular and plural pair in that order.
    QHash<QByteArray, QStringList> m_entries;
};

} // namespace

// QTest pairs a slot with its row source by name, so renaming a test means renaming its `_data`
// slot as well; otherwise QFETCH finds no data.
class TestVLocalizedString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void substitutesArguments_data();
    void substitutesArguments();
    void substitutesNumbers_data();
    void substitutesNumbers();
    void choosesEnglishPluralForm_data();
    void choosesEnglishPluralForm();
    void immediateHelpersTranslateAtOnce_data();
    void immediateHelpersTranslateAtOnce();
    void rendersMarkup_data();
    void rendersMarkup();
    void substitutesAfterRendering_data();
    void substitutesAfterRendering();
    void usesInstalledCatalogue_data();
    void usesInstalledCatalogue();
    void languagesServeTheirCountries_data();
    void languagesServeTheirCountries();

private:
    // The check macros return from this helper only, not from the test that called it. A caller
    // with more steps to do must ask QTest::currentTestFailed() afterwards.
    void compareRendered(const VLocalizedString &message, const QString &expected);

    // Both catalogues are handed over by address, so they must outlive every installation;
    // cleanup() takes them out again while the test object still exists.
    MemoryCatalogue m_catalogue;
    MemoryCatalogue m_otherCatalogue;
};

// Without this, the first message of a domain would look for a catalogue file of the
// machine's language in its data folders, and the results would depend on the machine.
void TestVLocalizedString::initTestCase()
{
    VLocalizedString::setCatalogue(testDomain, nullptr);
    VLocalizedString::setCatalogue(otherDomain, nullptr);

    // The entries with and without context differ by the " …", so the rendered text shows which of
    // the two was found.
    m_catalogue.add(testDomain, QByteArray(), "Open", {u"Öffnen"_s});
    m_catalogue.add(testDomain, "@action:inmenu", "Open", {u"Öffnen …"_s});
    // Plural messages are filed under their singular source text alone; "%1 folders" is no part of
    // the key.
    m_catalogue.add(testDomain, QByteArray(), "One folder", {u"Ein Ordner"_s, u"%1 Ordner"_s});
    m_catalogue.add(testDomain, "@info:status", "One folder", {u"Ein Ordner (Status)"_s, u"%1 Ordner (Status)"_s});
    m_catalogue.add(testDomain, QByteArray(), "%1 of %2", {u"%2: %1"_s});
    // The source has no markup but its translation has, which shows that markup is rendered after
    // the lookup, on the translated text.
    m_catalogue.add(testDomain, QByteArray(), "Line one", {u"Zeile eins<nl/>Zeile zwei &amp; drei"_s});

    m_otherCatalogue.add(otherDomain, QByteArray(), "Open", {u"Ouvrir"_s});
    // Each catalogue also holds the other domain's message, so that a message looked up in
    // the wrong domain's catalogue shows.
    m_catalogue.add(otherDomain, QByteArray(), "Open", {u"Öffnen (wrong catalogue)"_s});
    m_otherCatalogue.add(testDomain, QByteArray(), "Open", {u"Ouvrir (wrong catalogue)"_s});
}

// A test that fails half-way must not leave its catalogue installed for the next one.
void TestVLocalizedString::cleanup()
{
    // QTest calls this after every data row, not just after the last row of a test, so each row
    // starts without catalogues.
    VLocalizedString::setCatalogue(testDomain, nullptr);
    VLocalizedString::setCatalogue(otherDomain, nullptr);
}

// Both formats are for plain terminals here: they agree, and neither may carry escape
// sequences, which would reach users' scripts reading the output.
void TestVLocalizedString::compareRendered(const VLocalizedString &message, const QString &expected)
{
    for (const auto format : {VLocalizedString::PlainText, VLocalizedString::TermText}) {
        const QString rendered = message.toString(format);
        QVERIFY2(!rendered.contains(u'\x1b'), qPrintable(rendered));
        QCOMPARE(rendered, expected);
    }
}

void TestVLocalizedString::substitutesArguments_data()
{
    QTest::addColumn<VLocalizedString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("in order") << vli18n("Moved %1 to %2").subs(u"Inbox"_s).subs(u"Archive"_s)
                              << u"Moved Inbox to Archive"_s;
    // Arguments are numbered by the order of the subs() calls, not by where the placeholders
    // stand: the first call fills %1 even though %2 comes first in the text.
    QTest::newRow("reordered") << vli18n("%2 gets %1").subs(u"Inbox"_s).subs(u"Archive"_s) << u"Archive gets Inbox"_s;
    QTest::newRow("repeated") << vli18n("%1/%1").subs(u"x"_s) << u"x/x"_s;
    QTest::newRow("adjacent") << vli18n("%1%2%1").subs(u"a"_s).subs(u"b"_s) << u"aba"_s;

    // Letters, so that "%11" read as "%1" followed by "1" cannot pass for the right result.
    VLocalizedString eleven = vli18n("%11 %10 %9 %2 %1");
    // subs() returns a new message and leaves its object unchanged, so the result must be assigned
    // back. After eleven rounds %1 is "a", %9 is "i", %10 is "j" and %11 is "k".
    for (char letter = 'a'; letter <= 'k'; ++letter) {
        eleven = eleven.subs(QString(QLatin1Char(letter)));
    }
    QTest::newRow("more than nine") << eleven << u"k j i b a"_s;

    // One pass: text brought in by an argument is never taken for a placeholder.
    QTest::newRow("argument holding a later placeholder") << vli18n("%1 and %2").subs(u"%2"_s).subs(u"b"_s)
                                                          << u"%2 and b"_s;
    // Scanning the inserted text again would replace "%1" with "%1%1" without end.
    QTest::newRow("argument holding its own placeholder") << vli18n("%1").subs(u"%1%1"_s) << u"%1%1"_s;

    // The second argument belongs to %2, which the pattern lacks, so "b" is dropped and does not
    // move up to fill %3.
    QTest::newRow("missing argument left in place") << vli18n("%1 of %3").subs(u"a"_s).subs(u"b"_s) << u"a of %3"_s;
    QTest::newRow("no arguments at all") << vli18n("%1 and %2") << u"%1 and %2"_s;
    // A percent sign followed by a blank, a letter, a zero or nothing stays as text; placeholder
    // numbers start at 1.
    QTest::newRow("percent that is no placeholder") << vli18n("100% of %1, %a, %0, %").subs(u"x"_s)
                                                    << u"100% of x, %a, %0, %"_s;
    // Doubling is no escape: the first percent sign is kept as text and the second starts %1,
    // giving "%5".
    QTest::newRow("percent before a placeholder") << vli18n("%%1").subs(u"5"_s) << u"%5"_s;
    QTest::newRow("unused extra argument") << vli18n("Done").subs(u"x"_s) << u"Done"_s;
    // The pattern is a byte string and has to be decoded as UTF-8; read byte by byte, each of "ö"
    // and "ß" would turn into two wrong characters.
    QTest::newRow("UTF-8 pattern") << vli18n("Größe: %1").subs(u"3 MiB"_s) << u"Größe: 3 MiB"_s;
}

void TestVLocalizedString::substitutesArguments()
{
    QFETCH(VLocalizedString, message);
    QFETCH(QString, expected);
    compareRendered(message, expected);
}

void TestVLocalizedString::substitutesNumbers_data()
{
    QTest::addColumn<VLocalizedString>("message");
    QTest::addColumn<QString>("expected");

    // One constant pattern serves all rows, since each subs() yields a message of its own. The
    // brackets make a stray blank or sign around the number visible.
    const VLocalizedString pattern = vli18n("[%1]");
    QTest::newRow("int min") << pattern.subs(std::numeric_limits<int>::min()) << u"[-2147483648]"_s;
    QTest::newRow("uint max") << pattern.subs(std::numeric_limits<uint>::max()) << u"[4294967295]"_s;
    // The width of long differs between platforms, so the expected text is computed here, while
    // the 64-bit types below can use literals.
    QTest::newRow("long min") << pattern.subs(std::numeric_limits<long>::min())
                              << u"["_s + QString::number(std::numeric_limits<long>::min()) + u"]"_s;
    QTest::newRow("ulong max") << pattern.subs(std::numeric_limits<ulong>::max())
                               << u"["_s + QString::number(std::numeric_limits<ulong>::max()) + u"]"_s;
    QTest::newRow("qlonglong min") << pattern.subs(std::numeric_limits<qlonglong>::min())
                                   << u"[-9223372036854775808]"_s;
    QTest::newRow("qulonglong max") << pattern.subs(std::numeric_limits<qulonglong>::max())
                                    << u"[18446744073709551615]"_s;
    // 2.5 is exact in binary, so the expected text does not hang on rounding.
    QTest::newRow("double") << pattern.subs(2.5) << u"[2.5]"_s;
    // A QChar must go in as a character; treated as an integer, "ß" would come out as 223.
    QTest::newRow("QChar") << pattern.subs(QChar(u'ß')) << u"[ß]"_s;
}

void TestVLocalizedString::substitutesNumbers()
{
    QFETCH(VLocalizedString, message);
    QFETCH(QString, expected);
    compareRendered(message, expected);
}

void TestVLocalizedString::choosesEnglishPluralForm_data()
{
    QTest::addColumn<VLocalizedString>("message");
    QTest::addColumn<QString>("expected");

    // The singular form has no %1, so with a count of 1 the number chooses the form but is not
    // shown.
    const VLocalizedString folders = vli18np("One folder", "%1 folders");
    QTest::newRow("0") << folders.subs(0) << u"0 folders"_s;
    QTest::newRow("1") << folders.subs(1) << u"One folder"_s;
    QTest::newRow("2") << folders.subs(2) << u"2 folders"_s;
    // Only exactly 1 is singular; the sign is not ignored, so -1 takes the plural.
    QTest::newRow("-1") << folders.subs(-1) << u"-1 folders"_s;
    // This row and the next four repeat the count 1 in the other integer types, as each must take
    // part in choosing the form.
    QTest::newRow("uint 1") << folders.subs(1u) << u"One folder"_s;
    QTest::newRow("long 1") << folders.subs(1L) << u"One folder"_s;
    QTest::newRow("ulong 1") << folders.subs(1UL) << u"One folder"_s;
    QTest::newRow("qlonglong 1") << folders.subs(Q_INT64_C(1)) << u"One folder"_s;
    QTest::newRow("qulonglong 1") << folders.subs(Q_UINT64_C(1)) << u"One folder"_s;
    // Counts past the int range are not cut down to one that happens to read 1.
    QTest::newRow("qlonglong 2^32+1") << folders.subs(Q_INT64_C(4294967297)) << u"4294967297 folders"_s;
    // Cut down to a signed type this would read -1, which is plural too, so what this row guards
    // is the digits shown.
    QTest::newRow("qulonglong max") << folders.subs(std::numeric_limits<qulonglong>::max())
                                    << u"18446744073709551615 folders"_s;

    // The count is the first integer argument, and it is %1.
    const VLocalizedString sizes = vli18np("%1 file, %2 bytes", "%1 files, %2 bytes");
    QTest::newRow("later integer does not choose: 1, 2") << sizes.subs(1).subs(2) << u"1 file, 2 bytes"_s;
    // The 1 given for %2 has no say: the count 2 has already chosen the plural, hence "1 bytes".
    QTest::newRow("later integer does not choose: 2, 1") << sizes.subs(2).subs(1) << u"2 files, 1 bytes"_s;
    QTest::newRow("count with text after it") << vli18np("%1 item in %2", "%1 items in %2").subs(3).subs(u"Inbox"_s)
                                              << u"3 items in Inbox"_s;
    QTest::newRow("with context") << vli18ncp("@info:status", "One folder", "%1 folders").subs(7) << u"7 folders"_s;
}

void TestVLocalizedString::choosesEnglishPluralForm()
{
    QFETCH(VLocalizedString, message);
    QFETCH(QString, expected);
    compareRendered(message, expected);
}

// The i18n*() calls run while the rows are being built, so the columns hold finished strings
// rather than messages. No catalogue is installed at that point, hence the English texts.
void TestVLocalizedString::immediateHelpersTranslateAtOnce_data()
{
    QTest::addColumn<QString>("rendered");
    QTest::addColumn<QString>("expected");

    QTest::newRow("i18n without arguments") << i18n("Ready") << u"Ready"_s;
    QTest::newRow("i18n with mixed arguments")
        << i18n("%1 %2 %3 %4", u"text"_s, 42, QChar(u'c'), 0.5) << u"text 42 c 0.5"_s;
    // Three-digit arguments expose a misread placeholder: "%12" taken as "%1" and a "2" would give
    // "1012" instead of "112".
    QTest::newRow("i18n with twelve arguments")
        << i18n("%12 %11 %10 %9 %2 %1", 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112)
        << u"112 111 110 109 102 101"_s;
    QTest::newRow("i18nc") << i18nc("@title", "Folder %1", u"Inbox"_s) << u"Folder Inbox"_s;
    QTest::newRow("i18np singular") << i18np("One folder", "%1 folders", 1) << u"One folder"_s;
    // The count is always %1, so the further argument "Archive" fills %2.
    QTest::newRow("i18np plural with more arguments")
        << i18np("%1 folder in %2", "%1 folders in %2", 4, u"Archive"_s) << u"4 folders in Archive"_s;
    QTest::newRow("i18ncp") << i18ncp("@info", "One item", "%1 items", 0) << u"0 items"_s;
    QTest::newRow("i18n renders markup") << i18n(restoreHint, u"corvaneclient"_s, u"folders"_s)
                                         << u"Quit all running PIM applications and stop the Corvane server, then\n"
                                            "execute the command:\n"
                                            "  corvaneclient folders --restore\n"
                                            "to implement the changes."_s;
}

void TestVLocalizedString::immediateHelpersTranslateAtOnce()
{
    QFETCH(QString, rendered);
    QFETCH(QString, expected);
    // The text is already rendered and cannot go through compareRendered(), so the check for
    // escape sequences is made here.
    QVERIFY(!rendered.contains(u'\x1b'));
    QCOMPARE(rendered, expected);
}

void TestVLocalizedString::rendersMarkup_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Text without markup is not message markup at all and is left exactly as written.
    QTest::newRow("no markup") << u"Plain text"_s << u"Plain text"_s;
    QTest::newRow("entity without markup") << u"Fish &amp; chips &lt;3"_s << u"Fish &amp; chips &lt;3"_s;
    // "< b && c >" looks a little like a tag, yet it must not switch the text over to markup
    // handling.
    QTest::newRow("angle brackets without markup") << u"a < b && c > d"_s << u"a < b && c > d"_s;

    QTest::newRow("line break") << u"one<nl/>two"_s << u"one\ntwo"_s;
    // Explicit line breaks add up; only those next to a code block are merged with the block's
    // own.
    QTest::newRow("two line breaks") << u"one<nl/><nl/>two"_s << u"one\n\ntwo"_s;
    QTest::newRow("line break at the end") << u"one<nl/>"_s << u"one\n"_s;
    QTest::newRow("line break at the start") << u"<nl/>one"_s << u"\none"_s;

    // A code block starts on a new line when text comes before it, and adds no line break after
    // itself at the end of the message.
    QTest::newRow("code block after text") << u"Run:<bcode>make</bcode>"_s << u"Run:\nmake"_s;
    // With nothing before the block no line break is added, and its leading blanks survive.
    QTest::newRow("code block alone") << u"<bcode>  make</bcode>"_s << u"  make"_s;
    QTest::newRow("code block within text") << u"Run<bcode>make</bcode>now"_s << u"Run\nmake\nnow"_s;
    // Each `<nl/>` here counts as the line break the block needs anyway, so the result equals that
    // of the row above with its "Run:" and "now", without empty lines.
    QTest::newRow("code block between line breaks") << u"Run:<nl/><bcode>make</bcode><nl/>now"_s
                                                    << u"Run:\nmake\nnow"_s;
    QTest::newRow("code block keeps its blanks") << u"<bcode>  a  b </bcode><nl/>c"_s << u"  a  b \nc"_s;
    // Rendering markup does not touch placeholders, so %1 and %2 are still there to be filled
    // afterwards.
    QTest::newRow("restore hint") << QString::fromUtf8(restoreHint)
                                  << u"Quit all running PIM applications and stop the Corvane server, then\n"
                                     "execute the command:\n"
                                     "  %1 %2 --restore\n"
                                     "to implement the changes."_s;

    QTest::newRow("entities in marked-up text") << u"&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;<nl/>d"_s
                                                << u"<a> & \"b\" 'c'\nd"_s;
    // "&amp;lt;" becomes "&lt;" and stops there; a second pass would turn it into "<".
    QTest::newRow("entities decoded once") << u"&amp;lt;<nl/>&amp;amp;"_s << u"&lt;\n&amp;"_s;
    QTest::newRow("entities in a code block") << u"<bcode>a &lt; b</bcode>"_s << u"a < b"_s;
    // Tags are recognised before entities are decoded. The escaped one ends up as the visible text
    // "<nl/>", and only the real one breaks the line.
    QTest::newRow("escaped tag is text") << u"&lt;nl/&gt;<nl/>"_s << u"<nl/>\n"_s;
}

void TestVLocalizedString::rendersMarkup()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    // The renderer is tested directly first, then through a whole message without arguments, which
    // must give the same text.
    QCOMPARE(VLocalizedStringInternal::renderMarkup(pattern), expected);
    // The bytes need a named owner, so that the pointer passed to vli18n() stays valid for as long
    // as the message is used.
    const QByteArray source = pattern.toUtf8();
    compareRendered(vli18n(source.constData()), expected);
}

void TestVLocalizedString::substitutesAfterRendering_data()
{
    QTest::addColumn<VLocalizedString>("message");
    QTest::addColumn<QString>("expected");

    // Arguments are names and paths from the user's data, never markup.
    QTest::newRow("markup in argument") << vli18n("Name:<nl/>%1").subs(u"a<nl/>b"_s) << u"Name:\na<nl/>b"_s;
    // The `<nl/>` makes the pattern markup, so entities in the pattern would be decoded, but the
    // one in the argument stays as it is.
    QTest::newRow("entity in argument") << vli18n("%1<nl/>").subs(u"Fish &amp; chips"_s) << u"Fish &amp; chips\n"_s;
    // Here only the argument contains a tag, and that must not make the message count as markup.
    QTest::newRow("code tag in argument") << vli18n("%1").subs(u"<bcode>x</bcode>"_s) << u"<bcode>x</bcode>"_s;
    QTest::newRow("restore hint") << vli18n(restoreHint).subs(u"corvaneclient"_s).subs(u"folders"_s)
                                  << u"Quit all running PIM applications and stop the Corvane server, then\n"
                                     "execute the command:\n"
                                     "  corvaneclient folders --restore\n"
                                     "to implement the changes."_s;
    QTest::newRow("restore hint, markup in arguments")
        << vli18n(restoreHint).subs(u"<nl/>"_s).subs(u"&lt;"_s)
        << u"Quit all running PIM applications and stop the Corvane server, then\n"
           "execute the command:\n"
           "  <nl/> &lt; --restore\n"
           "to implement the changes."_s;
}

void TestVLocalizedString::substitutesAfterRendering()
{
    QFETCH(VLocalizedString, message);
    QFETCH(QString, expected);
    compareRendered(message, expected);
}

void TestVLocalizedString::usesInstalledCatalogue_data()
{
    QTest::addColumn<VLocalizedString>("message");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QString>("untranslated");

    // Built during static initialisation, before main() runs, this message must still find the
    // entry for its context.
    QTest::newRow("made before the application") << messageMadeBeforeTheApplication << u"Öffnen …"_s << u"Open"_s;
    QTest::newRow("without context") << vli18n("Open") << u"Öffnen"_s << u"Open"_s;
    QTest::newRow("context chooses the entry") << vli18nc("@action:inmenu", "Open") << u"Öffnen …"_s << u"Open"_s;
    QTest::newRow("not in the catalogue") << vli18n("Save") << u"Save"_s << u"Save"_s;
    QTest::newRow("context not in the catalogue") << vli18nc("@action:button", "Save") << u"Save"_s << u"Save"_s;
    // Placeholders stay tied to their arguments: "%2: %1" with "3" and "7" gives "7: 3".
    QTest::newRow("arguments reordered by the translation") << vli18n("%1 of %2").subs(u"3"_s).subs(u"7"_s)
                                                            << u"7: 3"_s << u"3 of 7"_s;
    QTest::newRow("markup in the translation") << vli18n("Line one") << u"Zeile eins\nZeile zwei & drei"_s
                                               << u"Line one"_s;

    const VLocalizedString folders = vli18np("One folder", "%1 folders");
    QTest::newRow("plural, 1") << folders.subs(1) << u"Ein Ordner"_s << u"One folder"_s;
    QTest::newRow("plural, 0") << folders.subs(0) << u"0 Ordner"_s << u"0 folders"_s;
    QTest::newRow("plural, 5") << folders.subs(5) << u"5 Ordner"_s << u"5 folders"_s;
    // The low 32 bits of 4294967297 are 1, so a count simply cut down to the int that translate()
    // takes would pick "Ein Ordner".
    QTest::newRow("plural, 2^32+1") << folders.subs(Q_INT64_C(4294967297)) << u"4294967297 Ordner"_s
                                    << u"4294967297 folders"_s;
    QTest::newRow("plural with context") << vli18ncp("@info:status", "One folder", "%1 folders").subs(2)
                                         << u"2 Ordner (Status)"_s << u"2 folders"_s;

    // Each domain has its own catalogue.
    QTest::newRow("other domain") << VLocalizedString(otherDomain.constData(), nullptr, "Open", nullptr)
                                  << u"Ouvrir"_s << u"Open"_s;
    // Without a domain there is no catalogue to ask, so the source text stays even while both
    // catalogues are installed.
    QTest::newRow("no domain") << VLocalizedString(nullptr, nullptr, "Open", nullptr) << u"Open"_s << u"Open"_s;
}

// Messages are translated when they are shown, by the catalogue installed for their domain
// at that moment; without one, or for a message it lacks, the source text is shown.
void TestVLocalizedString::usesInstalledCatalogue()
{
    QFETCH(VLocalizedString, message);
    QFETCH(QString, translated);
    QFETCH(QString, untranslated);

    // The same message object is rendered before, during and after the installation, so a
    // translation remembered from an earlier rendering would fail the test.
    compareRendered(message, untranslated);
    if (QTest::currentTestFailed()) {
        return;
    }

    // Both are installed together, so that a lookup in the wrong domain's catalogue finds its
    // "(wrong catalogue)" entry rather than nothing.
    VLocalizedString::setCatalogue(testDomain, &m_catalogue);
    VLocalizedString::setCatalogue(otherDomain, &m_otherCatalogue);
    compareRendered(message, translated);
    if (QTest::currentTestFailed()) {
        return;
    }

    // Although cleanup() would remove the catalogues too, doing it here is part of the test: the
    // message must fall back to its source text.
    VLocalizedString::setCatalogue(testDomain, nullptr);
    VLocalizedString::setCatalogue(otherDomain, nullptr);
    compareRendered(message, untranslated);
}

void TestVLocalizedString::languagesServeTheirCountries_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");

    // Locale and language are the same name here, so it must appear once and also be the last
    // entry.
    QTest::newRow("a language") << u"de"_s << u"de"_s;
    QTest::newRow("a country's") << u"de_AT"_s << u"de"_s;
    QTest::newRow("another language's of a country") << u"pt_BR"_s << u"pt"_s;
}

void TestVLocalizedString::languagesServeTheirCountries()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    // A default-constructed QLocale copies the current default. It is put back before the first
    // check, because a failing check returns at once and would leave the changed locale to later
    // tests.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QStringList languages = VLocalizedString::languages();
    QLocale::setDefault(before);

    // The locale's own name before the language alone, which comes last, each name once.
    QVERIFY2(languages.contains(locale), qPrintable(languages.join(u' ')));
    // constLast() needs a non-empty list; the check above has already returned if the list was
    // empty.
    QCOMPARE(languages.constLast(), language);
    QCOMPARE(QSet<QString>(languages.cbegin(), languages.cend()).size(), languages.size());
}

QTEST_GUILESS_MAIN(TestVLocalizedString)
#include "tst_vlocalizedstring.moc"
