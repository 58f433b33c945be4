// The module that the introduction box loads when its page is first shown: the web engine and
// the libraries it needs come with it.
#include "introductionview.h"
#include "introductionwebenginepage.h"
#include "introductionwebengineview.h"

namespace Velmora {

namespace {

class WebIntroductionView : public IntroductionWebEngineView, public IntroductionView
{
public:
    WebIntroductionView(QWidget *parent, std::function<void(const QUrl &)> linkFollowed, std::function<void()> pageLoaded)
        : IntroductionWebEngineView(parent)
    {
        connect(this, &IntroductionWebEngineView::openUrl, this, std::move(linkFollowed));
        connect(this, &QWebEngineView::loadFinished, this, [pageLoaded = std::move(pageLoaded)](bool ok) {
            if (ok) {
                pageLoaded();
            }
        });
    }

    QWidget *widget() override
    {
        return this;
    }

    void setHtml(const QString &html, const QUrl &baseUrl) override
    {
        IntroductionWebEngineView::setHtml(html, baseUrl);
    }
};

}

}

extern "C" Q_DECL_EXPORT Velmora::IntroductionView *velmoraCreateIntroductionView(QWidget *parent, std::function<void(const QUrl &)> linkFollowed,
                                                                                   std::function<void()> pageLoaded)
{
    // The engine takes new schemes only until its first page exists, and this module makes the
    // window's first one.
    Velmora::IntroductionWebEnginePage::registerCidScheme();
    return new Velmora::WebIntroductionView(parent, std::move(linkFollowed), std::move(pageLoaded));
}
