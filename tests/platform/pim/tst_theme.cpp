// Rendering a theme's Mustache templates, and the shell's own theme as installed.

#include "builtpath.h"

#include <thememanager.h>

#include <vlocalizedstring.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;
using Themara::Theme;
using Themara::ThemeManager;

namespace {

// A catalogue for the domain "themetest" that knows one message.
class GermanCatalogue : public QTranslator
{
public:
    // Recognises the message with its placeholder still in it, so the lookup has to happen before
    // {{name}} is filled in. A null string for other texts means "not translated", and the source
    // text is then used.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        return qstrcmp(sourceText, "Welcome to {{name}}") == 0 ? u"Willkommen bei {{name}}"_s : QString();
    }

    // A QTranslator that has loaded no file reports itself as empty. This one gets its message
    // from code, so it has to say otherwise.
    bool isEmpty() const override
    {
        return false;
    }
};

}

// The tests fall into two groups. Most of the rendering rules are checked on a small theme that
// writeTheme puts into a temporary data folder, while the two shell tests render the pages found
// under SHELL_DATA_DIR.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void render_data();
    void render();
    void unreadableTemplates_data();
    void unreadableTemplates();
    void invalidThemeRendersNothing();
    void translation_data();
    void translation();
    void shellLoadingPage();
    void shellIntroductionPage();

private:
    // Writes the theme "test" with one template, returning it.
    Theme writeTheme(const QString &templateName, const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_root;
    // Registered by address for the whole run, so it must live until cleanupTestCase has taken it
    // out again.
    GermanCatalogue m_catalogue;
};

void TestTheme::initTestCase()
{
    VLocalizedString::setCatalogue("themetest", &m_catalogue);
}

void TestTheme::cleanupTestCase()
{
    VLocalizedString::setCatalogue("themetest", nullptr);
}

void TestTheme::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    qputenv("HOME", QFile::encodeName(m_root->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root->filePath(u"data"_s)));
    // This folder is never created, so themes installed on the machine cannot be found and affect
    // a result.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_root->filePath(u"nothing"_s)));
}

// Creates the folder and its description file, adds the template if a name is given, and then
// looks the theme up through a ThemeManager as an application would. The folder "data/pages/test"
// has to match XDG_DATA_HOME from init, the "pages" path given to the manager and the theme name.
Theme TestTheme::writeTheme(const QString &templateName, const QByteArray &content)
{
    const QString folder = m_root->filePath(u"data/pages/test"_s);
    [&] {
        // On failure QVERIFY executes a plain return, which does not compile in a function that
        // returns a Theme. The surrounding lambda returns nothing and so makes the checks
        // possible.
        QVERIFY(QDir().mkpath(folder));
        QFile description(folder + u"/page.theme"_s);
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write("[Theme]\nName=Test\n");
        // Without a name the theme has only its description, which is what the "missing" row
        // needs.
        if (!templateName.isEmpty()) {
            QFile page(folder + u'/' + templateName);
            QVERIFY(page.open(QIODevice::WriteOnly));
            QCOMPARE(page.write(content), content.size());
        }
    }();
    // The manager is a temporary that is gone after this line, so the returned theme has to work
    // without it.
    return ThemeManager(u"page"_s, u"page.theme"_s, nullptr, u"pages"_s).theme(u"test"_s);
}

void TestTheme::render_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QVariantHash>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray("<h1>{{name}}</h1>") << QVariantHash{{u"name"_s, u"Velmora"_s}} << u"<h1>Velmora</h1>"_s;
    // The three escaped bytes are an em dash in UTF-8, so both the template and the value contain
    // characters outside ASCII.
    QTest::newRow("non-ASCII") << QByteArray("{{name}} \xe2\x80\x94 {{name}}") << QVariantHash{{u"name"_s, u"Ærø"_s}}
                               << u"Ærø — Ærø"_s;
    // Double braces escape all five special characters, the single quote as &apos;.
    QTest::newRow("escaped") << QByteArray("{{name}}") << QVariantHash{{u"name"_s, uR"(<b>"Tom" & 'Jerry'</b>)"_s}}
                             << u"&lt;b&gt;&quot;Tom&quot; &amp; &apos;Jerry&apos;&lt;/b&gt;"_s;
    QTest::newRow("triple braces are raw") << QByteArray("{{{name}}}") << QVariantHash{{u"name"_s, u"<b>&</b>"_s}} << u"<b>&</b>"_s;
    QTest::newRow("numbers") << QByteArray("{{count}}/{{ratio}}") << QVariantHash{{u"count"_s, 42}, {u"ratio"_s, 0.5}} << u"42/0.5"_s;
    QTest::newRow("missing key") << QByteArray("[{{nothing}}]") << QVariantHash() << u"[]"_s;
    // A key that is present but holds a null value counts as false: the plain section is skipped
    // and the inverted one is shown.
    QTest::newRow("null value") << QByteArray("[{{#x}}set{{/x}}{{^x}}unset{{/x}}]") << QVariantHash{{u"x"_s, QVariant()}} << u"[unset]"_s;
    QTest::newRow("true") << QByteArray("{{#on}}yes{{/on}}{{^on}}no{{/on}}") << QVariantHash{{u"on"_s, true}} << u"yes"_s;
    QTest::newRow("false") << QByteArray("{{#on}}yes{{/on}}{{^on}}no{{/on}}") << QVariantHash{{u"on"_s, false}} << u"no"_s;
    // Inside the section names are looked up in "app" first, and the dotted name then steps into
    // the nested hash.
    QTest::newRow("nested hash") << QByteArray("{{#app}}{{name}} {{version.major}}{{/app}}")
                                 << QVariantHash{{u"app"_s, QVariantHash{{u"name"_s, u"Velmora"_s}, {u"version"_s, QVariantHash{{u"major"_s, 6}}}}}}
                                 << u"Velmora 6"_s;
    // A QVariantMap has to work just like a QVariantHash.
    QTest::newRow("map") << QByteArray("{{app.name}}") << QVariantHash{{u"app"_s, QVariantMap{{u"name"_s, u"Velmora"_s}}}} << u"Velmora"_s;
    // The section is repeated for each element in list order. The "&" in the first address becomes
    // "&amp;" because values are escaped inside attributes too.
    QTest::newRow("list of hashes") << QByteArray("<ul>{{#links}}<li><a href=\"{{url}}\">{{title}}</a></li>{{/links}}</ul>")
                                    << QVariantHash{{u"links"_s,
                                                     QVariantList{QVariantHash{{u"url"_s, u"exec:/a?x=1&y=2"_s}, {u"title"_s, u"A"_s}},
                                                                  QVariantHash{{u"url"_s, u"https://b.example"_s}, {u"title"_s, u"B"_s}}}}}
                                    << u"<ul><li><a href=\"exec:/a?x=1&amp;y=2\">A</a></li><li><a href=\"https://b.example\">B</a></li></ul>"_s;
    // {{.}} stands for the current element and is escaped like any named value.
    QTest::newRow("string list") << QByteArray("{{#tags}}({{.}}){{/tags}}") << QVariantHash{{u"tags"_s, QStringList{u"x"_s, u"<y>"_s}}}
                                 << u"(x)(&lt;y&gt;)"_s;
    // An empty list counts as false, so only the inverted section appears.
    QTest::newRow("empty list") << QByteArray("{{#tags}}item{{/tags}}{{^tags}}none{{/tags}}") << QVariantHash{{u"tags"_s, QVariantList()}}
                                << u"none"_s;
    // The elements are plain numbers without a "site", so that name is found in the surrounding
    // data. The space inside the section is repeated as well, which leaves one at the end.
    QTest::newRow("outer value inside a list") << QByteArray("{{#items}}{{.}}@{{site}} {{/items}}")
                                               << QVariantHash{{u"items"_s, QVariantList{1, 2}}, {u"site"_s, u"home"_s}} << u"1@home 2@home "_s;
}

void TestTheme::render()
{
    QFETCH(QByteArray, page);
    QFETCH(QVariantHash, data);
    QFETCH(QString, expected);

    const Theme theme = writeTheme(u"page.html"_s, page);

    QVERIFY(theme.isValid());
    QCOMPARE(theme.render(u"page.html"_s, data), expected);
}

// Each row names the template that is written and the one that is rendered; where they differ, the
// requested file does not exist.
void TestTheme::unreadableTemplates_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("rendered");

    QTest::newRow("missing") << QString() << u"page.html"_s;
    QTest::newRow("other name") << u"other.html"_s << u"page.html"_s;
    // The template exists, but the empty name asked for leads to no file, only to the theme's
    // folder.
    QTest::newRow("a folder") << u"page.html"_s << QString();
    QTest::newRow("unclosed section") << u"broken.html"_s << u"broken.html"_s;
}

void TestTheme::unreadableTemplates()
{
    QFETCH(QString, written);
    QFETCH(QString, rendered);
    const bool broken = written == u"broken.html"_s;
    const QByteArray content = broken ? QByteArray("{{#open}}never closed") : QByteArray("{{name}}");
    if (broken) {
        // This must come before the rendering. It also makes the warning compulsory, as Qt Test
        // fails a test whose expected message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Malformed template .*broken.html"_s));
    }

    const Theme theme = writeTheme(written, content);

    QVERIFY(theme.isValid());
    QCOMPARE(theme.render(rendered, QVariantHash{{u"name"_s, u"Velmora"_s}}), QString());
    // A template that cannot be rendered does not make the theme itself invalid.
    QVERIFY(theme.isValid());
}

void TestTheme::invalidThemeRendersNothing()
{
    // A real theme is written next to the missing one, so the lookup fails because of the name and
    // not because the folder is absent.
    writeTheme(u"page.html"_s, "{{name}}");

    const Theme theme = ThemeManager(u"page"_s, u"page.theme"_s, nullptr, u"pages"_s).theme(u"absent"_s);

    QVERIFY(!theme.isValid());
    QCOMPARE(theme.render(u"page.html"_s, QVariantHash{{u"name"_s, u"Velmora"_s}}), QString());
    // A default-constructed theme is invalid as well.
    QVERIFY(!Theme().isValid());
}

void TestTheme::translation_data()
{
    QTest::addColumn<QByteArray>("domain");
    QTest::addColumn<QString>("expected");

    // The value is inserted after translation and still escaped, so "A&B" appears as "A&amp;B".
    // The second text is not in the catalogue and stays as written.
    QTest::newRow("translated") << QByteArray("themetest") << u"<p>Willkommen bei A&amp;B</p><p>Untranslated</p>"_s;
    QTest::newRow("other domain") << QByteArray("otherdomain") << u"<p>Welcome to A&amp;B</p><p>Untranslated</p>"_s;
    // Without a domain the i18n sections still render, with their source text.
    QTest::newRow("no domain") << QByteArray() << u"<p>Welcome to A&amp;B</p><p>Untranslated</p>"_s;
}

void TestTheme::translation()
{
    QFETCH(QByteArray, domain);
    QFETCH(QString, expected);
    const Theme theme = writeTheme(u"page.html"_s, "<p>{{#i18n}}Welcome to {{name}}{{/i18n}}</p><p>{{#i18n}}Untranslated{{/i18n}}</p>");

    QCOMPARE(theme.render(u"page.html"_s, QVariantHash{{u"name"_s, u"A&B"_s}}, domain), expected);
}

void TestTheme::shellLoadingPage()
{
    // Replaces the unused folder set by init. XDG_DATA_HOME still points to an empty temporary
    // folder, so the theme can come only from the shell's data; init resets the variable before
    // the next test.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
    const Theme theme = ThemeManager(u"splashPage"_s, u"splash.theme"_s, nullptr, u"lettrino/about/"_s, QString(), nullptr).theme(u"default"_s);
    QVERIFY(theme.isValid());
    // The path given to the manager ends with a slash, yet the result has no doubled one.
    QCOMPARE(theme.absolutePath(), builtPath(SHELL_DATA_DIR) + u"/lettrino/about/default"_s);

    const QString page = theme.render(u"loading_velmora.html"_s, QVariantHash(), "velmora");

    QVERIFY2(page.contains(u"Loading"_s), qPrintable(page));
    QVERIFY(page.contains(u"</html>"_s));
    // Nothing that would run or reach out of the page.
    QVERIFY(!page.contains(u"<script"_s, Qt::CaseInsensitive));
    // Stricter than looking for links: the letters "http" may not occur anywhere in the page, not
    // even in a namespace or a comment.
    QVERIFY(!page.contains(u"http"_s));
}

void TestTheme::shellIntroductionPage()
{
    qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
    const Theme theme = ThemeManager(u"splashPage"_s, u"splash.theme"_s, nullptr, u"lettrino/about/"_s, QString(), nullptr).theme(u"default"_s);
    QVERIFY(theme.isValid());
    // Builds one entry of the "links" list; the four keys are the names the template is given to
    // look up.
    auto link = [](const QString &url, const QString &icon, const QString &title, const QString &subtext) {
        return QVariantHash{{u"url"_s, url}, {u"icon"_s, icon}, {u"title"_s, title}, {u"subtext"_s, subtext}};
    };
    // Names, texts and one address contain characters that need escaping, so the checks below also
    // cover the escaping in the shell's own template.
    const QVariantHash data{
        {u"icon"_s, u"velmora"_s},
        {u"name"_s, u"Velmora & <Friends>"_s},
        {u"subtitle"_s, u"The \"PIM\" Suite."_s},
        {u"version"_s, u"6.5.1"_s},
        {u"links"_s,
         QVariantList{link(u"exec:/help?org.zuq.velmora"_s, u"help-contents"_s, u"Read Manual"_s, u"Learn more"_s),
                      link(u"https://velmora.example/?a=1&b=2"_s, u"velmora"_s, u"Visit Website"_s, u"Tutorials & more"_s),
                      link(u"exec:/enrolla"_s, u"tools-wizard"_s, u"Setup your Accounts"_s, u"Prepare <Velmora>"_s)}},
    };

    const QString page = theme.render(u"introduction_velmora.html"_s, data, "velmora");

    for (const QString &expected : {u"Velmora &amp; &lt;Friends&gt;"_s, u"The &quot;PIM&quot; Suite."_s, u"6.5.1"_s,
                                    u"href=\"exec:/help?org.zuq.velmora\""_s, u"href=\"https://velmora.example/?a=1&amp;b=2\""_s,
                                    u"href=\"exec:/enrolla\""_s, u"Read Manual"_s, u"Tutorials &amp; more"_s, u"Prepare &lt;Velmora&gt;"_s,
                                    u"help-contents"_s, u"tools-wizard"_s}) {
        // The strings are checked one at a time so that a failure names the one that is missing.
        QVERIFY2(page.contains(expected), qPrintable(expected));
    }
    QVERIFY(!page.contains(u"<Friends>"_s));
    // The links keep their order.
    QVERIFY(page.indexOf(u"Read Manual"_s) < page.indexOf(u"Visit Website"_s));
    // A missing title cannot slip through: indexOf would give -1 for it, "Read Manual" has been
    // found above, and -1 for either later title makes a comparison fail.
    QVERIFY(page.indexOf(u"Visit Website"_s) < page.indexOf(u"Setup your Accounts"_s));
    QVERIFY(!page.contains(u"<script"_s, Qt::CaseInsensitive));
    // Only the links given lead anywhere: no remote style sheets, fonts or images.
    static const QRegularExpression remote(u"(src|href)=\"(https?:)?//"_s);
    // The pattern finds http, https and scheme-less "//" addresses in src and href. Of the three
    // links only the website matches, since the others start with "exec:/", so a count above 1
    // means that the template loads or links something of its own.
    QCOMPARE(page.count(remote), 1);
}

QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"
