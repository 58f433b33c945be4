// How a side pane entry is sized and drawn in each view mode: icon above title, icon alone,
// title alone.

#include "sidepanetesting.h"

#include <prefs.h>
#include <sidepane/delegate.h>
#include <sidepane/model.h>
#include <sidepane/navigator.h>

#include <QPainter>
#include <QStyle>

#include <algorithm>

using SidePaneTesting::TestCore;
using Velmora::Delegate;
using Velmora::Model;
using Velmora::Navigator;
using Velmora::Prefs;

class DelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sizeHintOfNoEntryIsInvalid();
    void sizeHint_data();
    void sizeHint();
    void paint_data();
    void paint();

private:
    // A navigator in the given view mode, as the settings would start it.
    static std::unique_ptr<Navigator> navigatorFor(bool showIcons, bool showText, int iconSize);
    static QStyleOptionViewItem optionFor(const Navigator &navigator, const QRect &rect);

    std::unique_ptr<QTemporaryDir> m_configuration;
};

void DelegateTest::initTestCase()
{
    m_configuration = SidePaneTesting::isolateConfiguration();
    QVERIFY(SidePaneTesting::installIconTheme(m_configuration->path()));
}

std::unique_ptr<Navigator> DelegateTest::navigatorFor(bool showIcons, bool showText, int iconSize)
{
    Prefs::setSidePaneShowIcons(showIcons);
    Prefs::setSidePaneShowText(showText);
    Prefs::setSidePaneIconSize(iconSize);
    return std::make_unique<Navigator>();
}

QStyleOptionViewItem DelegateTest::optionFor(const Navigator &navigator, const QRect &rect)
{
    QStyleOptionViewItem option;
    option.initFrom(&navigator);
    option.rect = rect;
    option.state |= QStyle::State_Enabled;
    return option;
}

void DelegateTest::sizeHintOfNoEntryIsInvalid()
{
    auto navigator = navigatorFor(true, true, 32);
    Delegate delegate(navigator.get());
    QVERIFY(!delegate.sizeHint(optionFor(*navigator, QRect(0, 0, 100, 100)), QModelIndex()).isValid());
}

void DelegateTest::sizeHint_data()
{
    QTest::addColumn<bool>("showIcons");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<bool>("textBelowIcon");

    QTest::newRow("icons and text, big") << true << true << 48 << true;
    QTest::newRow("icons and text, small") << true << true << 22 << true;
    QTest::newRow("icons only, big") << true << false << 48 << false;
    QTest::newRow("icons only, normal") << true << false << 32 << false;
    QTest::newRow("icons only, small") << true << false << 22 << false;
    QTest::newRow("text only") << false << true << 48 << false;
}

void DelegateTest::sizeHint()
{
    QFETCH(bool, showIcons);
    QFETCH(bool, showText);
    QFETCH(int, iconSize);
    QFETCH(bool, textBelowIcon);

    TestCore core;
    auto navigator = navigatorFor(showIcons, showText, iconSize);
    auto *model = new Model(navigator.get());
    // A title wider than any icon would make the width meaningless for icons only.
    model->setPluginList({core.addPlugin(QStringLiteral("mail"), QStringLiteral("M"))});
    Delegate delegate(navigator.get());
    const QStyleOptionViewItem option = optionFor(*navigator, QRect(0, 0, 200, 200));
    const QSize hint = delegate.sizeHint(option, model->index(0));
    const int fontHeight = option.fontMetrics.height();

    QVERIFY(hint.isValid());
    if (showIcons) {
        QVERIFY2(hint.width() >= iconSize && hint.height() >= iconSize, qPrintable(QStringLiteral("%1x%2").arg(hint.width()).arg(hint.height())));
    } else {
        // Without the icon the entry is about one line high, far less than a big icon.
        QVERIFY(hint.height() >= fontHeight);
        QVERIFY(hint.height() < fontHeight + iconSize);
    }
    if (textBelowIcon) {
        QVERIFY(hint.height() >= iconSize + fontHeight);
    } else if (showIcons) {
        QVERIFY(hint.height() < iconSize + fontHeight);
    }
}

void DelegateTest::paint_data()
{
    QTest::addColumn<bool>("showIcons");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<QString>("icon");

    const QString fixed = SidePaneTesting::redIconName();
    const QString scalable = SidePaneTesting::scalableRedIconName();
    QTest::newRow("icons only") << true << false << fixed;
    QTest::newRow("icons and text") << true << true << fixed;
    QTest::newRow("text only") << false << true << fixed;
    // A scalable icon fills what it is given: it must be given a square.
    QTest::newRow("scalable icons only") << true << false << scalable;
    QTest::newRow("scalable icons and text") << true << true << scalable;
}

void DelegateTest::paint()
{
    QFETCH(bool, showIcons);
    QFETCH(bool, showText);
    QFETCH(QString, icon);

    const int iconSize = 22;
    TestCore core;
    auto navigator = navigatorFor(showIcons, showText, iconSize);
    auto *model = new Model(navigator.get());
    auto *plugin = core.addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    plugin->setIcon(icon);
    model->setPluginList({plugin});
    Delegate delegate(navigator.get());

    // An entry much higher than its content, whose block of icon and title sits centred in it.
    const QRect rect(0, 0, 100, 200);
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QStyleOptionViewItem option = optionFor(*navigator, rect);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model->index(0));
    }

    // The rows and columns that show some of the (red) icon.
    int firstRedRow = -1;
    int lastRedRow = -1;
    int firstRedColumn = image.width();
    int lastRedColumn = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red)) {
                firstRedRow = firstRedRow < 0 ? y : firstRedRow;
                lastRedRow = y;
                firstRedColumn = std::min(firstRedColumn, x);
                lastRedColumn = std::max(lastRedColumn, x);
            }
        }
    }
    // The square icon stays square, at the size asked for.
    if (showIcons) {
        QCOMPARE(lastRedColumn - firstRedColumn + 1, iconSize);
        QCOMPARE(lastRedRow - firstRedRow + 1, iconSize);
    }

    if (!showIcons) {
        QCOMPARE(firstRedRow, -1);
    } else if (showText) {
        // The icon in its own band, the title's line below it.
        const int fontHeight = option.fontMetrics.height();
        const int spacing = navigator->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, navigator.get());
        const int iconTop = (rect.height() - fontHeight - spacing - iconSize) / 2;
        QCOMPARE(firstRedRow, iconTop);
        QCOMPARE(lastRedRow, iconTop + iconSize - 1);
    } else {
        // The icon alone, centred in the whole entry.
        QVERIFY(firstRedRow >= 0);
        QVERIFY2(qAbs(firstRedRow + lastRedRow - rect.height() + 1) <= 1, qPrintable(QStringLiteral("rows %1 to %2").arg(firstRedRow).arg(lastRedRow)));
    }
}

QTEST_MAIN(DelegateTest)
#include "tst_delegate.moc"
