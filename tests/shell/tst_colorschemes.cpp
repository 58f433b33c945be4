// The colour schemes the shell ships, as the widgets draw with them: every pair of a text and
// the background it is drawn on, and the frame of an unchecked check box against the window
// behind it, reach the contrast WCAG asks of text (4.5:1), so that nothing is barely visible.

#include "builtpath.h"

#include <vcolorschememanager.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double textContrast = 4.5;

// The relative luminance of a colour as WCAG defines it.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &first, const QColor &second)
{
    // The list form: the two-argument one returns references to the temporaries.
    const auto [darker, lighter] = std::minmax({luminance(first), luminance(second)});
    return (lighter + 0.05) / (darker + 0.05);
}

}

class TestColorSchemes : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        qputenv("XDG_DATA_DIRS", QFile::encodeName(builtPath(SHELL_DATA_DIR)));
    }

private Q_SLOTS:
    void cleanup();
    void textStandsOut_data();
    void textStandsOut();
    void uncheckedCheckBoxStandsOut_data();
    void uncheckedCheckBoxStandsOut();

private:
    static void addSchemes();
};

void TestColorSchemes::cleanup()
{
    VColorSchemeManager::instance()->activateScheme(QString());
}

void TestColorSchemes::addSchemes()
{
    QTest::addColumn<QString>("scheme");
    const QStringList files = QDir(builtPath(SHELL_DATA_DIR) + u"/colorschemes"_s).entryList({u"*.colorscheme"_s}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const QString id = file.section(u'.', 0, 0);
        QTest::newRow(qPrintable(id)) << id;
    }
}

void TestColorSchemes::textStandsOut_data()
{
    addSchemes();
}

void TestColorSchemes::textStandsOut()
{
    QFETCH(QString, scheme);
    QVERIFY(VColorSchemeManager::instance()->activateScheme(scheme));
    const QPalette palette = QApplication::palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},       {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},      {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
        // A check box's mark on its box.
        {QPalette::Text, QPalette::Base},
    };
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto &[foreground, background] : pairs) {
            const double ratio = contrast(palette.color(group, foreground), palette.color(group, background));
            QVERIFY2(ratio >= textContrast, qPrintable(u"%1 on %2 in group %3: %4:1"_s.arg(foreground).arg(background).arg(group).arg(ratio, 0, 'f', 2)));
        }
    }
}

void TestColorSchemes::uncheckedCheckBoxStandsOut_data()
{
    addSchemes();
}

void TestColorSchemes::uncheckedCheckBoxStandsOut()
{
    QFETCH(QString, scheme);
    QVERIFY(VColorSchemeManager::instance()->activateScheme(scheme));
    QWidget window;
    window.setAutoFillBackground(true);
    auto *box = new QCheckBox(u"Remember"_s, &window);
    window.resize(200, 60);
    box->move(10, 10);
    box->resize(box->sizeHint());

    // The box is drawn as a frame on the window's colour: the frame must stand out from it.
    const QImage drawn = window.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).translated(box->pos());
    const QColor windowColour = window.palette().color(QPalette::Window);
    double best = 1;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            best = std::max(best, contrast(drawn.pixelColor(x, y), windowColour));
        }
    }
    QVERIFY2(best >= textContrast, qPrintable(u"the box's frame: %1:1"_s.arg(best, 0, 'f', 2)));
}

QTEST_MAIN(TestColorSchemes)
#include "tst_colorschemes.moc"
