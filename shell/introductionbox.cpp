#include "introductionbox.h"

#include "introductionview.h"
#include "velmora_debug.h"

#include <vmodule.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QOpenGLContext>

// Qt's setter of the context that all OpenGL contexts of the application share, which the
// application object calls at its start when asked to share them. Exported by Qt's GUI
// library for its own modules; the public interface has only the getter.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace Velmora {

namespace {

// The web engine draws into textures that the window's own OpenGL contexts must see: it makes
// its contexts share with the application's global share context, which a program linking the
// engine gets made at its start (the window's contexts share with it as soon as it exists).
// Loaded later, the engine finds none and crashes: so it is made here, once, before the module
// loads. Made at the start, it would cost more than the rest of the window's start, for a page
// that most starts never show.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext()) {
        return;
    }
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
    // The application's clean-up runs before it lets go of the windowing system, and after the
    // engine's own (registered later, called first), as an application's own context would go.
    qAddPostRoutine([] {
        delete QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
    });
}

}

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
        m_loaded = false;
        m_view->setHtml(m_html, m_baseUrl);
    }
}

QString IntroductionBox::html() const
{
    return m_html;
}

bool IntroductionBox::isPageLoaded() const
{
    return m_loaded;
}

void IntroductionBox::preload()
{
    if (!m_view) {
        createView();
    }
}

void IntroductionBox::showEvent(QShowEvent *event)
{
    if (!m_view) {
        createView();
    }
    QWidget::showEvent(event);
    if (m_loaded) {
        Q_EMIT pageShown();
    }
}

void IntroductionBox::createView()
{
    shareOpenGLContexts();
    static const auto createIntroductionView = reinterpret_cast<CreateIntroductionViewFunction>(
        VModule::resolve(QStringLiteral(VELMORA_INTRODUCTION_MODULE), createIntroductionViewFunctionName));
    if (!createIntroductionView) {
        // The window works without its welcome page; the page stays empty.
        qCCritical(VELMORA_LOG) << "cannot load the module that shows the introduction page:" << QStringLiteral(VELMORA_INTRODUCTION_MODULE);
        return;
    }
    m_view = createIntroductionView(
        this,
        [this](const QUrl &url) {
            Q_EMIT openUrl(url);
        },
        [this] {
            m_loaded = true;
            if (isVisible()) {
                Q_EMIT pageShown();
            }
        });
    layout()->addWidget(m_view->widget());
    // Shown with the box: now, when the box is being shown, rather than once the layout gets
    // to it.
    m_view->widget()->show();
    if (!m_html.isEmpty()) {
        m_view->setHtml(m_html, m_baseUrl);
    }
}

}
