#pragma once

#include "velmoraprivate_export.h"

#include <QString>
#include <QUrl>
#include <QWidget>

namespace Velmora {

class IntroductionView;

// Page 0 of the window's stack of views: the box the introduction view lives in. The view is
// made, and its module loaded, when the page is first shown or asked to be ready beforehand
// (preload): its web engine costs more time and memory to start than the rest of the window
// together, and it takes seconds before the first page appears. Until then the box keeps the
// page it is to show.
class VELMORAPRIVATE_EXPORT IntroductionBox : public QWidget
{
    Q_OBJECT
public:
    explicit IntroductionBox(QWidget *parent = nullptr);
    ~IntroductionBox() override;

    // Shows `html`, whose relative links lead to `baseUrl`, in the view: now when it exists,
    // otherwise once it is made. A later call replaces what an earlier one set.
    void setHtml(const QString &html, const QUrl &baseUrl);
    // The page last set.
    QString html() const;

    // Whether the page set last has loaded into the view.
    bool isPageLoaded() const;

    // Makes the view now, hidden, and loads the page into it, so that it appears at once when
    // the box is first shown. Does nothing when the view exists.
    void preload();

Q_SIGNALS:
    // A link the user followed in the page.
    void openUrl(const QUrl &url);
    // The page set last has loaded and the box is on the screen.
    void pageShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createView();

    IntroductionView *m_view = nullptr;
    QString m_html;
    QUrl m_baseUrl;
    bool m_loaded = false;
};

}
