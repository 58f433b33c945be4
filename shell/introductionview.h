#pragma once

#include <QUrl>

#include <functional>

class QString;
class QWidget;

namespace Velmora {

// What the introduction page is shown in. The view that does so runs a web engine, which costs
// more time and memory to load than the rest of the window together; it lives in a module of
// its own, loaded when the page is first shown (see IntroductionBox). The interface is all in
// this header, so that the module needs nothing of the window's library.
class IntroductionView
{
public:
    virtual ~IntroductionView() = default;

    // The widget showing the page, owned by its parent.
    virtual QWidget *widget() = 0;

    // Shows `html`, whose relative links lead to `baseUrl`.
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
};

// The module's one entry point: makes a view whose widget is a child of `parent` and which
// calls `linkFollowed` with each link the user follows in the page, and `pageLoaded` each time
// a page it was given has loaded.
using CreateIntroductionViewFunction = IntroductionView *(*)(QWidget *parent, std::function<void(const QUrl &)> linkFollowed,
                                                           std::function<void()> pageLoaded);
inline constexpr char createIntroductionViewFunctionName[] = "velmoraCreateIntroductionView";

}
