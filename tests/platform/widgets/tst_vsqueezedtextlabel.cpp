// A label that shortens a text too wide for it and then offers the full text as tool tip.

#include <vsqueezedtextlabel.h>

#include <QTest>

using namespace Qt::StringLiterals;

// Checks that the full text survives whatever width the label has, while the displayed text and
// the tool tip change with it. One test runs a table of texts and elide modes against a width
// derived from each text. The other takes a single label through narrow, wide and a new text. Both
// show the label before they check what it displays.
class TestVSqueezedTextLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void squeezing_data();
    void squeezing();
    void growingShowsAllAgain();
};

void TestVSqueezedTextLabel::squeezing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<Qt::TextElideMode>("mode");
    QTest::addColumn<bool>("elided");

    const QString longText = u"The quick brown fox jumps over the lazy dog and runs away"_s;
    // The extra width is added to the text's own advance, so 20 leaves spare room and -150 makes
    // the label 150 pixels too narrow, whatever the font.
    QTest::newRow("fits") << u"Ready"_s << 20 << Qt::ElideMiddle << false;
    QTest::newRow("too wide, middle") << longText << -150 << Qt::ElideMiddle << true;
    QTest::newRow("too wide, right") << longText << -150 << Qt::ElideRight << true;
    QTest::newRow("too wide, left") << longText << -150 << Qt::ElideLeft << true;
    // The advance of an empty text is 0, so the label is 10 pixels wide and has nothing to
    // shorten.
    QTest::newRow("empty") << QString() << 10 << Qt::ElideMiddle << false;
}

void TestVSqueezedTextLabel::squeezing()
{
    QFETCH(QString, text);
    QFETCH(int, extraWidth);
    QFETCH(Qt::TextElideMode, mode);
    QFETCH(bool, elided);

    VSqueezedTextLabel label;
    label.setTextElideMode(mode);
    label.setText(text);
    // The text and mode are set first because the width is measured from the text and the height
    // comes from the label's hint.
    label.resize(label.fontMetrics().horizontalAdvance(text) + extraWidth, label.sizeHint().height());
    // Widgets learn their size when they are shown.
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QCOMPARE(label.fullText(), text);
    QCOMPARE(label.text() != text, elided);
    QCOMPARE(label.toolTip(), elided ? text : QString());
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
    if (elided) {
        const QString ellipsis(QChar(0x2026));
        const qsizetype position = label.text().indexOf(ellipsis);
        QVERIFY2(position >= 0, qPrintable(label.text()));
        const qsizetype last = label.text().size() - 1;
        // Both sides are booleans, so each row also rules out the places of the other modes. With
        // ElideRight, the position must be the last index, and neither 0 nor in between.
        QCOMPARE(mode == Qt::ElideLeft, position == 0);
        QCOMPARE(mode == Qt::ElideRight, position == last);
        QCOMPARE(mode == Qt::ElideMiddle, position > 0 && position < last);
    }
}

void TestVSqueezedTextLabel::growingShowsAllAgain()
{
    const QString text = u"Sidebar is hidden. Show the sidebar again using the F9 key."_s;
    VSqueezedTextLabel label(text);
    QCOMPARE(label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(text), true);
    // With a minimum hint of 0 a layout may make the label narrower than its text.
    QCOMPARE(label.minimumSizeHint().width(), 0);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    label.resize(60, 20);
    QVERIFY(label.text() != text);
    QCOMPARE(label.toolTip(), text);

    // The hint has to measure the full text even while a shortened one is displayed; otherwise the
    // label could not grow back to its full width.
    label.resize(label.sizeHint().width(), 20);
    QCOMPARE(label.text(), text);
    QVERIFY(label.toolTip().isEmpty());

    // A new text is squeezed to the present width.
    label.setText(text + text);
    QVERIFY(label.text() != text + text);
    QCOMPARE(label.fullText(), text + text);
}

QTEST_MAIN(TestVSqueezedTextLabel)
#include "tst_vsqueezedtextlabel.moc"
