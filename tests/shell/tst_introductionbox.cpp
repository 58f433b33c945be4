// The box of the introduction page in a program that, like the shell, does not link the web
// engine: the engine is loaded when the page is first shown, not before, and the page it shows
// reports the links the user clicks through the box.

#include "webenginetesting.h"

#include <introductionbox.h>

#include <QFile>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>

using Velmora::IntroductionBox;

namespace {
bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore.so");
}

QWidget *webView(const IntroductionBox &box)
{
    const QList<QWidget *> children = box.findChildren<QWidget *>();
    const auto view = std::find_if(children.cbegin(), children.cend(), [](const QWidget *child) {
        return child->inherits("QWebEngineView");
    });
    return view == children.cend() ? nullptr : *view;
}
}

class IntroductionBoxTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        WebEngineTesting::prepareEnvironment();
    }

private Q_SLOTS:
    void loadsTheEngineWhenFirstShown();
};

void IntroductionBoxTest::loadsTheEngineWhenFirstShown()
{
    QVERIFY2(!webEngineLoaded(), "the test program must not link the web engine");
    const QUrl link(QStringLiteral("exec:/help?org.zuq.velmora"));
    IntroductionBox box;
    box.setHtml(QStringLiteral("<body style=\"margin: 0\"><a href=\"%1\" style=\"display: block; height: 100vh\">Read Manual</a></body>")
                    .arg(link.toString()),
                WebEngineTesting::themeBaseUrl());
    box.resize(320, 240);
    QVERIFY(!webEngineLoaded());
    QVERIFY(!webView(box));

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(webEngineLoaded());
    // Which the engine, loaded after the application object was made, needs to find (it
    // crashes without one where it draws with OpenGL, as on an X display).
    QVERIFY(QOpenGLContext::globalShareContext());
    QWidget *view = webView(box);
    QVERIFY(view);
    QVERIFY(view->isVisible());

    // The page set before the view existed is the one it shows: its link reaches the box. The
    // page may still be loading, and ignores clicks until it is there: so click until one counts.
    QTRY_COMPARE(view->property("url").toUrl(), WebEngineTesting::themeBaseUrl());
    QSignalSpy opened(&box, &IntroductionBox::openUrl);
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20)), !opened.isEmpty()), 5000);
    QCOMPARE(opened.constFirst().constFirst().toUrl(), link);
}

QTEST_MAIN(IntroductionBoxTest)
#include "tst_introductionbox.moc"
