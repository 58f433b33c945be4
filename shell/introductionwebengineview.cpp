#include "introductionwebengineview.h"

#include "introductionwebenginepage.h"

namespace Velmora {

IntroductionWebEngineView::IntroductionWebEngineView(QWidget *parent)
    : QWebEngineView(parent)
{
    auto *introductionPage = new IntroductionWebEnginePage(this);
    setPage(introductionPage);
    setFocusPolicy(Qt::WheelFocus);
    connect(introductionPage, &IntroductionWebEnginePage::urlClicked, this, &IntroductionWebEngineView::openUrl);
}

void IntroductionWebEngineView::contextMenuEvent(QContextMenuEvent *)
{
    // The page has nothing worth copying, saving or inspecting, and the web view's standard
    // menu (back, reload, view source) would only lead away from it.
}

}
