#include "introductionbox.h"

#include "introductionwebengineview.h"

#include <QHBoxLayout>

namespace Velmora {

IntroductionBox::IntroductionBox(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
}

IntroductionBox::~IntroductionBox() = default;

void IntroductionBox::setHtml(const QString &html, const QUrl &baseUrl)
{
    m_html = html;
    m_baseUrl = baseUrl;
    if (m_view) {
        m_view->setHtml(m_html, m_baseUrl);
    }
}

void IntroductionBox::showEvent(QShowEvent *event)
{
    if (!m_view) {
        createView();
    }
    QWidget::showEvent(event);
}

void IntroductionBox::createView()
{
    m_view = new IntroductionWebEngineView(this);
    layout()->addWidget(m_view);
    connect(m_view, &IntroductionWebEngineView::openUrl, this, &IntroductionBox::openUrl);
    // The box is being shown: so is the view, now rather than once the layout gets to it.
    m_view->show();
    if (!m_html.isEmpty()) {
        m_view->setHtml(m_html, m_baseUrl);
    }
}

}
