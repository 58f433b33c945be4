// The introduction page: what it turns off, where its data goes, its fonts, the "cid" scheme,
// and that it shows only its own rendered HTML while reporting every other destination.

#include "webenginetesting.h"

#include <introductionwebenginepage.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

using Velmora::IntroductionWebEnginePage;

namespace {
// Records the "cid:" URLs the engine asks for; it has no parts to give.
class CidHandler : public QWebEngineUrlSchemeHandler
{
public:
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        requested.append(job->requestUrl());
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }

    QList<QUrl> requested;
};
}

class IntroductionWebEnginePageTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        WebEngineTesting::prepareEnvironment();
    }

private Q_SLOTS:
    void initTestCase();
    void turnedOffAttributes_data();
    void turnedOffAttributes();
    void keepsItsDataToItself();
    void usesTheSystemFont();
    void loadsItsRenderedHtml();
    void reportsOtherDestinations_data();
    void reportsOtherDestinations();
    void cidScheme();
};

void IntroductionWebEnginePageTest::initTestCase()
{
    // As the window does: the application object exists, no web view or profile does yet.
    IntroductionWebEnginePage::registerCidScheme();
}

void IntroductionWebEnginePageTest::turnedOffAttributes_data()
{
    QTest::addColumn<QWebEngineSettings::WebAttribute>("attribute");
    QTest::newRow("JavaScript") << QWebEngineSettings::JavascriptEnabled;
    QTest::newRow("plugins") << QWebEngineSettings::PluginsEnabled;
    QTest::newRow("JavaScript opening windows") << QWebEngineSettings::JavascriptCanOpenWindows;
    QTest::newRow("JavaScript clipboard access") << QWebEngineSettings::JavascriptCanAccessClipboard;
    QTest::newRow("local storage") << QWebEngineSettings::LocalStorageEnabled;
    QTest::newRow("XSS auditing") << QWebEngineSettings::XSSAuditingEnabled;
    QTest::newRow("error pages") << QWebEngineSettings::ErrorPageEnabled;
    QTest::newRow("local content accessing remote URLs") << QWebEngineSettings::LocalContentCanAccessRemoteUrls;
    QTest::newRow("screen capture") << QWebEngineSettings::ScreenCaptureEnabled;
    QTest::newRow("WebGL") << QWebEngineSettings::WebGLEnabled;
    QTest::newRow("automatic page icons") << QWebEngineSettings::AutoLoadIconsForPage;
    QTest::newRow("accelerated 2D canvas") << QWebEngineSettings::Accelerated2dCanvasEnabled;
    QTest::newRow("focus on navigation") << QWebEngineSettings::FocusOnNavigationEnabled;
    QTest::newRow("running insecure content") << QWebEngineSettings::AllowRunningInsecureContent;
}

void IntroductionWebEnginePageTest::turnedOffAttributes()
{
    QFETCH(QWebEngineSettings::WebAttribute, attribute);
    const IntroductionWebEnginePage page;
    QVERIFY(!page.settings()->testAttribute(attribute));
}

void IntroductionWebEnginePageTest::keepsItsDataToItself()
{
    QWebEngineProfile *defaultProfile = QWebEngineProfile::defaultProfile();
    const IntroductionWebEnginePage page;
    QWebEngineProfile *profile = page.profile();
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
    // Not even a cache or local storage reaches the disk.
    QVERIFY(profile->isOffTheRecord());
    QCOMPARE(profile->parent(), &page);
    // The plugins' web views share the default profile: the page leaves it as it was.
    QVERIFY(profile != defaultProfile);
    QVERIFY(defaultProfile->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
}

void IntroductionWebEnginePageTest::usesTheSystemFont()
{
    const QFont generalFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A size in points becomes pixels at the screen's logical resolution, as for widget text.
    const int pixelSize = generalFont.pixelSize() > 0
        ? generalFont.pixelSize()
        : qRound(generalFont.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72);

    const IntroductionWebEnginePage page;
    QCOMPARE(page.settings()->fontFamily(QWebEngineSettings::StandardFont), generalFont.family());
    QCOMPARE(page.settings()->fontSize(QWebEngineSettings::DefaultFontSize), pixelSize);
}

void IntroductionWebEnginePageTest::loadsItsRenderedHtml()
{
    IntroductionWebEnginePage page;
    QSignalSpy clicked(&page, &IntroductionWebEnginePage::urlClicked);
    QVERIFY(WebEngineTesting::loadHtml(&page,
                                       QStringLiteral("<html><head><title>Welcome to Velmora</title></head><body>"
                                                      "<script>document.title = 'a script ran';</script></body></html>")));
    // The title shows both that the HTML is there and that its script did not run.
    QCOMPARE(page.title(), QStringLiteral("Welcome to Velmora"));
    QCOMPARE(page.url(), WebEngineTesting::themeBaseUrl());
    QVERIFY(clicked.isEmpty());
}

void IntroductionWebEnginePageTest::reportsOtherDestinations_data()
{
    // Links the user clicks, "exec:" ones among them, are the view's test: a page alone cannot
    // be clicked, and the engine follows "exec:" URLs only on a user's gesture.
    QTest::addColumn<bool>("fromThePage");
    QTest::addColumn<QUrl>("url");
    const QUrl webSite(QStringLiteral("https://example.invalid/velmora"));
    const QUrl localFile(QStringLiteral("file:///usr/share/velmora/themes/default/introduction_velmora.html"));
    QTest::newRow("web site, loaded") << false << webSite;
    QTest::newRow("web site, from the page") << true << webSite;
    QTest::newRow("local file, loaded") << false << localFile;
    QTest::newRow("local file, from the page") << true << localFile;
}

void IntroductionWebEnginePageTest::reportsOtherDestinations()
{
    QFETCH(bool, fromThePage);
    QFETCH(QUrl, url);
    IntroductionWebEnginePage page;
    QSignalSpy clicked(&page, &IntroductionWebEnginePage::urlClicked);
    // A refresh leaves the page from within, as a followed link does, and needs no script.
    const QString html = fromThePage ? QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(url.toString())
                                     : QStringLiteral("<p>Velmora</p>");
    QVERIFY(WebEngineTesting::loadHtml(&page, html));
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    if (!fromThePage) {
        page.load(url);
    }

    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.constFirst().constFirst().toUrl(), url);
    // Refused: the load ends without success and the page keeps what it showed.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!finished.constFirst().constFirst().toBool());
    QCOMPARE(page.url(), WebEngineTesting::themeBaseUrl());
    QCOMPARE(clicked.count(), 1);
}

void IntroductionWebEnginePageTest::cidScheme()
{
    // Qt warns when a scheme is registered twice or too late, or when a handler is installed
    // for a scheme it does not know.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("registerScheme")));
    IntroductionWebEnginePage::registerCidScheme();

    const QWebEngineUrlScheme scheme = QWebEngineUrlScheme::schemeByName(QByteArrayLiteral("cid"));
    QCOMPARE(scheme.name(), QByteArrayLiteral("cid"));
    QCOMPARE(scheme.syntax(), QWebEngineUrlScheme::Syntax::Path);
    QCOMPARE(scheme.flags(),
             QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed
                 | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);

    // Registered in time, the engine asks the profile's handler for a part the HTML refers to.
    CidHandler handler;
    IntroductionWebEnginePage page;
    page.profile()->installUrlSchemeHandler(QByteArrayLiteral("cid"), &handler);
    QVERIFY(WebEngineTesting::loadHtml(&page, QStringLiteral("<img src=\"cid:logo@velmora\">")));
    QTRY_COMPARE(handler.requested, QList<QUrl>{QUrl(QStringLiteral("cid:logo@velmora"))});
}

QTEST_MAIN(IntroductionWebEnginePageTest)
#include "tst_introductionwebenginepage.moc"
