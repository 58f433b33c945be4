#pragma once

#include "velmoraprivate_export.h"

#include <QString>
#include <QUrl>
#include <QWidget>

namespace Velmora {

class IntroductionView;

// Page 0 of the window's stack of views: the box the introduction view lives in. The view is
// made, and its module loaded, when the page is first shown: its web engine costs more time and
// memory to start than the rest of the window together, and a start that brings a plugin to
// the front never shows the page. Until then the box keeps the page it is to show.
class VELMORAPRIVATE_EXPORT IntroductionBox : public QWidget
{
    Q_OBJECT
public:
    explicit IntroductionBox(QWidget *parent = nullptr);
    ~IntroductionBox() override;

    // Shows `html`, whose relative links lead to `baseUrl`, in the view: now when it exists,
    // otherwise once it is made. A later call replaces what an earlier one set.
    void setHtml(const QString &html, const QUrl &baseUrl);

Q_SIGNALS:
    // A link the user followed in the page.
    void openUrl(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createView();

    IntroductionView *m_view = nullptr;
    QString m_html;
    QUrl m_baseUrl;
};

}
