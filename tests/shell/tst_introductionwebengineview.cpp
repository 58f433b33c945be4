// The introduction view: its page, its focus, the links the user clicks and its (missing)
// context menu, with real mouse clicks on the rendered page.

#include "webenginetesting.h"

#include <introductionwebenginepage.h>
#include <introductionwebengineview.h>

#include <QApplication>
#include <QTest>

#include <memory>

using Velmora::IntroductionWebEnginePage;
using Velmora::IntroductionWebEngineView;

namespace {
// Shows the view with one link filling it and waits until the page is there to be clicked.
bool showLink(QWebEngineView *view, const QUrl &url)
{
    view->resize(320, 240);
    view->show();
    return QTest::qWaitForWindowExposed(view)
        && WebEngineTesting::loadHtml(view->page(),
                                      QStringLiteral("<body style=\"margin: 0\"><a href=\"%1\" style=\"display: block; height: 100vh\">Read Manual</a></body>")
                                          .arg(url.toString()));
}
}

class IntroductionWebEngineViewTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        WebEngineTesting::prepareEnvironment();
    }

private Q_SLOTS:
    void construction();
    void reportsClickedLinks_data();
    void reportsClickedLinks();
    void contextMenu_data();
    void contextMenu();
};

void IntroductionWebEngineViewTest::construction()
{
    const IntroductionWebEngineView view;
    QVERIFY(qobject_cast<IntroductionWebEnginePage *>(view.page()));
    QCOMPARE(view.page()->parent(), &view);
    QCOMPARE(view.focusPolicy(), Qt::WheelFocus);
}

void IntroductionWebEngineViewTest::reportsClickedLinks_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("manual") << QUrl(QStringLiteral("exec:/help?org.zuq.velmora"));
    QTest::newRow("account setup") << QUrl(QStringLiteral("exec:/enrolla"));
    QTest::newRow("web site") << QUrl(QStringLiteral("https://example.invalid/velmora"));
}

void IntroductionWebEngineViewTest::reportsClickedLinks()
{
    QFETCH(QUrl, url);
    IntroductionWebEngineView view;
    QVERIFY(showLink(&view, url));
    QSignalSpy opened(&view, &IntroductionWebEngineView::openUrl);

    // The engine takes the mouse in the widget that renders the page, the view's focus proxy.
    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.constFirst().constFirst().toUrl(), url);
    QCOMPARE(view.url(), WebEngineTesting::themeBaseUrl());
}

void IntroductionWebEngineViewTest::contextMenu_data()
{
    // The standard web view shows that a right click in this fixture does open a menu.
    QTest::addColumn<bool>("introduction");
    QTest::addColumn<bool>("menuShown");
    QTest::newRow("standard web view") << false << true;
    QTest::newRow("introduction view") << true << false;
}

void IntroductionWebEngineViewTest::contextMenu()
{
    QFETCH(bool, introduction);
    QFETCH(bool, menuShown);
    const std::unique_ptr<QWebEngineView> view = introduction ? std::make_unique<IntroductionWebEngineView>() : std::make_unique<QWebEngineView>();
    QVERIFY(showLink(view.get(), QUrl(QStringLiteral("exec:/help?org.zuq.velmora"))));

    QTest::mouseClick(view->focusProxy(), Qt::RightButton, {}, QPoint(20, 20));
    // The view's context-menu handler has run once the engine's request is known.
    QTRY_VERIFY(view->lastContextMenuRequest());
    QWidget *menu = QApplication::activePopupWidget();
    QCOMPARE(menu != nullptr, menuShown);
    if (menu) {
        menu->close();
    }
}

QTEST_MAIN(IntroductionWebEngineViewTest)
#include "tst_introductionwebengineview.moc"
