#pragma once

#include <QWebEnginePage>

namespace Velmora {

// The page behind the introduction view: a still rendering of a theme template. It runs no
// script, keeps nothing on disk and never leaves the rendered HTML; a followed link is reported
// instead, so that the window decides what the link means.
class IntroductionWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit IntroductionWebEnginePage(QObject *parent = nullptr);

    // Makes the web engine know "cid:" URLs, with which HTML mail refers to its own parts. The
    // engine takes new schemes only until its first profile exists (that is, until the first
    // web view or page is created; the application object may already exist), so the
    // introduction module calls this before it makes its view. Calling it again does nothing.
    static void registerCidScheme();

Q_SIGNALS:
    void urlClicked(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};

}
