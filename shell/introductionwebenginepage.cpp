#include "introductionwebenginepage.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QFontInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace Velmora {

namespace {
// The page shows static text and links: anything that runs code, stores data, reaches out on
// its own or grabs the focus has no business here.
constexpr QWebEngineSettings::WebAttribute turnedOffAttributes[] = {
    QWebEngineSettings::JavascriptEnabled,
    QWebEngineSettings::PluginsEnabled,
    QWebEngineSettings::JavascriptCanOpenWindows,
    QWebEngineSettings::JavascriptCanAccessClipboard,
    QWebEngineSettings::LocalStorageEnabled,
    QWebEngineSettings::XSSAuditingEnabled,
    QWebEngineSettings::ErrorPageEnabled,
    QWebEngineSettings::LocalContentCanAccessRemoteUrls,
    QWebEngineSettings::ScreenCaptureEnabled,
    QWebEngineSettings::WebGLEnabled,
    QWebEngineSettings::AutoLoadIconsForPage,
    QWebEngineSettings::Accelerated2dCanvasEnabled,
    QWebEngineSettings::FocusOnNavigationEnabled,
    QWebEngineSettings::AllowRunningInsecureContent,
};
}

// An off-the-record profile of its own keeps no cookies (nor cache or storage) on disk, and
// leaves the default profile, which the plugins' web views share, as they configured it.
IntroductionWebEnginePage::IntroductionWebEnginePage(QObject *parent)
    : QWebEnginePage(new QWebEngineProfile, parent)
{
    // As a child, the profile is deleted after the page has let go of it.
    profile()->setParent(this);

    QWebEngineSettings *webSettings = settings();
    for (const QWebEngineSettings::WebAttribute attribute : turnedOffAttributes) {
        webSettings->setAttribute(attribute, false);
    }

    // The page's text looks like the text of the widgets around it. Web sizes are
    // CSS pixels, which are Qt's device-independent pixels; QFontInfo gives a font sized in
    // points in those pixels at the screen's logical resolution, as widget text is drawn.
    const QFont generalFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    webSettings->setFontFamily(QWebEngineSettings::StandardFont, generalFont.family());
    webSettings->setFontSize(QWebEngineSettings::DefaultFontSize, QFontInfo(generalFont).pixelSize());

    // Until the first frame of the page is drawn, the view shows this colour: the window's, not
    // a black or white flash.
    setBackgroundColor(QGuiApplication::palette().color(QPalette::Window));
}

void IntroductionWebEnginePage::registerCidScheme()
{
    const QByteArray name = QByteArrayLiteral("cid");
    // Qt warns about a scheme registered twice.
    if (QWebEngineUrlScheme::schemeByName(name).name() == name) {
        return;
    }
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed
                    | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}

bool IntroductionWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    // setHtml() hands the rendered page over as a data: URL; any other destination is a link
    // the user followed.
    if (url.scheme() == QLatin1String("data")) {
        return true;
    }
    Q_EMIT urlClicked(url);
    return false;
}

}
