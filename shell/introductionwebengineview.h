#pragma once

#include <QWebEngineView>

namespace Velmora {

// Page 0 of the window's stack of views: shows the introduction (or the loading page) and
// reports the links the user follows in it instead of opening them.
class IntroductionWebEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit IntroductionWebEngineView(QWidget *parent = nullptr);

Q_SIGNALS:
    void openUrl(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

}
