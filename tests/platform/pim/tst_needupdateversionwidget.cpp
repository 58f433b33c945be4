// The banner that tells the user the build is obsolete or of unknown age.

#include <needupdateversionwidget.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using Trellum::NeedUpdateVersionWidget;
namespace Utils = Trellum::NeedUpdateVersionUtils;
using Utils::ObsoleteVersion;

// Drives the banner through setObsoleteVersion and its two buttons, then checks its text, its
// visibility, its height and whether the version check is still enabled. BannerWindow supplies the
// surrounding window, and init gives each test row a new configuration folder, so a check turned
// off by one test is on again for the next. Visibility is asked relative to the window, which
// works without showing it; only the height test needs a window on screen. The label and buttons
// are found by object name, so renaming them in the widget breaks these tests.
class TestNeedUpdateVersionWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void message_data();
    void message();
    void notObsoleteHidesAgain();
    void staysAsTallAsItsText();
    void closeHides();
    void disableTurnsTheCheckOff();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// The banner lives in a window, as it does in the application.
class BannerWindow
{
public:
    BannerWindow()
        : banner(new NeedUpdateVersionWidget(&window))
    {
    }

    QString message() const
    {
        // The label must exist under this name, as the result of findChild is used without a null
        // check.
        return banner->findChild<QLabel *>(u"message"_s)->text();
    }

    // The window is declared before the banner because members are initialised in that order and
    // the banner needs its parent. The window then owns the banner and deletes it.
    QWidget window;
    NeedUpdateVersionWidget *banner;
};

void TestNeedUpdateVersionWidget::initTestCase()
{
    QApplication::setApplicationName(u"bannertest"_s);
}

void TestNeedUpdateVersionWidget::init()
{
    // The previous folder is removed together with its QTemporaryDir, and any stored setting goes
    // with it.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(u"config"_s)));
}

void TestNeedUpdateVersionWidget::message_data()
{
    QTest::addColumn<ObsoleteVersion>("status");
    QTest::addColumn<QString>("fragment");

    // Only a fragment is compared, so the rest of the wording can change without breaking the
    // test.
    QTest::newRow("obsolete") << ObsoleteVersion::ObsoleteVersion << u"Your version is obsolete"_s;
    QTest::newRow("unknown") << ObsoleteVersion::Unknown << u"release date of your version is unknown"_s;
}

void TestNeedUpdateVersionWidget::message()
{
    QFETCH(ObsoleteVersion, status);
    QFETCH(QString, fragment);
    BannerWindow w;

    w.banner->setObsoleteVersion(status);

    QVERIFY2(w.message().contains(fragment), qPrintable(w.message()));
    QVERIFY(w.banner->isVisibleTo(&w.window));
}

void TestNeedUpdateVersionWidget::notObsoleteHidesAgain()
{
    BannerWindow w;
    // The banner is shown first, so that the check below proves it was hidden again and not merely
    // never shown.
    w.banner->setObsoleteVersion(ObsoleteVersion::ObsoleteVersion);
    QVERIFY(w.banner->isVisibleTo(&w.window));

    w.banner->setObsoleteVersion(ObsoleteVersion::NotObsoleteYet);

    QVERIFY(!w.banner->isVisibleTo(&w.window));
    QCOMPARE(w.message(), QString());
}

void TestNeedUpdateVersionWidget::staysAsTallAsItsText()
{
    BannerWindow w;
    auto *layout = new QVBoxLayout(&w.window);
    layout->addWidget(w.banner);
    // As in a main window: a splitter below, which asks for no more than its preferred size.
    auto *content = new QSplitter(&w.window);
    content->addWidget(new QTextEdit);
    layout->addWidget(content);
    w.banner->setObsoleteVersion(ObsoleteVersion::ObsoleteVersion);
    w.window.resize(900, 700);
    w.window.show();
    // The heights are meaningful only once the window is on screen and its layout has been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    // The content below takes the height the banner does not need.
    QVERIFY(w.banner->height() <= w.banner->sizeHint().height());
    // One banner height is allowed for the banner itself and one more for margins and spacing.
    // With a size hint of 40, the content must be taller than 620 of the 700 pixels.
    QVERIFY(content->height() > 700 - 2 * w.banner->sizeHint().height());
}

void TestNeedUpdateVersionWidget::closeHides()
{
    BannerWindow w;
    w.banner->setObsoleteVersion(ObsoleteVersion::Unknown);

    // click() runs the connected slots before it returns, so the result can be checked at once.
    w.banner->findChild<QToolButton *>(u"close"_s)->click();

    QVERIFY(!w.banner->isVisibleTo(&w.window));
    // Closing is for this session only.
    QVERIFY(Utils::checkVersion());
}

void TestNeedUpdateVersionWidget::disableTurnsTheCheckOff()
{
    BannerWindow w;
    w.banner->setObsoleteVersion(ObsoleteVersion::ObsoleteVersion);
    // The check has to be on beforehand, or the last line would prove nothing about the button.
    QVERIFY(Utils::checkVersion());

    w.banner->findChild<QPushButton *>(u"disableVersionCheck"_s)->click();

    QVERIFY(!w.banner->isVisibleTo(&w.window));
    QVERIFY(!Utils::checkVersion());
}

QTEST_MAIN(TestNeedUpdateVersionWidget)
#include "tst_needupdateversionwidget.moc"
