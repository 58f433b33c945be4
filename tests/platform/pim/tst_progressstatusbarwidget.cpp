// The status-bar indicator of running operations.

#include <progressitem.h>
#include <progressmanager.h>
#include <progressstatusbarwidget.h>

#include <QProgressBar>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;
using VPIM::ProgressItem;
using VPIM::ProgressManager;
using VPIM::ProgressStatusBarWidget;

// Checks what the status-bar progress bar shows for none, one or several running operations: its
// visibility, range, value and tooltip. The tests never set the bar directly. They create, advance
// and complete items in the shared ProgressManager, and the widget is expected to follow at once.
// As the manager outlives each StatusBarFixture, cleanup completes the remaining items so that the
// next test starts with none.
class TestProgressStatusBarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void nothingRunningIsHidden();
    void itemsShown_data();
    void itemsShown();
    void completionUpdates();
    void itemsRunningBeforehandAreShown();
};

// The indicator placed in a status bar, as the main window does.
class StatusBarFixture
{
public:
    StatusBarFixture()
        : progress(&statusBar, &statusBar)
        , bar(qobject_cast<QProgressBar *>(progress.littleProgress()))
    {
        // This places the bar inside the status bar, the parent that visibility is measured
        // against.
        statusBar.addPermanentWidget(progress.littleProgress());
    }

    bool shown() const
    {
        return bar->isVisibleTo(&statusBar);
    }

    // The order of these members matters: the widget is built with the status bar, and the bar
    // pointer is then taken from the widget.
    QStatusBar statusBar;
    ProgressStatusBarWidget progress;
    QProgressBar *bar;
};

void TestProgressStatusBarWidget::cleanup()
{
    // The list is copied because completing an item removes it from the manager's own list.
    const QList<ProgressItem *> items = ProgressManager::instance()->items();
    for (ProgressItem *item : items) {
        item->setComplete();
    }
}

void TestProgressStatusBarWidget::nothingRunningIsHidden()
{
    StatusBarFixture f;

    // The cast in the fixture gives null if the indicator is not a QProgressBar, so this is
    // checked before the bar is used.
    QVERIFY(f.bar);
    QCOMPARE(f.bar->parentWidget(), &f.statusBar);
    QVERIFY(!f.shown());
}

void TestProgressStatusBarWidget::itemsShown_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    // One operation shows how far it got; several have no common percentage.
    QTest::newRow("one") << QStringList{u"Sending mail"_s} << 100 << 40;
    // A maximum of 0 puts QProgressBar into its busy state without a percentage. The -1 tells the
    // test not to compare a value.
    QTest::newRow("two") << QStringList{u"Sending mail"_s, u"Checking mail"_s} << 0 << -1;
}

void TestProgressStatusBarWidget::itemsShown()
{
    QFETCH(QStringList, labels);
    QFETCH(int, maximum);
    QFETCH(int, value);
    StatusBarFixture f;

    for (const QString &label : std::as_const(labels)) {
        ProgressManager::instance()->createProgressItem(label)->setProgress(40);
    }

    QVERIFY(f.shown());
    QCOMPARE(f.bar->maximum(), maximum);
    if (value >= 0) {
        QCOMPARE(f.bar->value(), value);
    }
    // The tooltip has one label per line, in the order the operations were created.
    QCOMPARE(f.bar->toolTip(), labels.join(u'\n'));
}

void TestProgressStatusBarWidget::completionUpdates()
{
    StatusBarFixture f;
    ProgressItem *sending = ProgressManager::instance()->createProgressItem(u"Sending mail"_s);
    ProgressItem *checking = ProgressManager::instance()->createProgressItem(u"Checking mail"_s);
    checking->setProgress(75);
    // With two operations running the 75 percent of one is not shown; the bar is busy.
    QCOMPARE(f.bar->maximum(), 0);

    sending->setComplete();

    QVERIFY(f.shown());
    // Once a single operation is left, the bar returns to percentages and takes up the 75 that was
    // set while it was busy.
    QCOMPARE(f.bar->maximum(), 100);
    QCOMPARE(f.bar->value(), 75);
    QCOMPARE(f.bar->toolTip(), u"Checking mail"_s);

    checking->setProgress(90);
    QCOMPARE(f.bar->value(), 90);

    checking->setComplete();

    QVERIFY(!f.shown());
    // The tooltip must be emptied too, not keep the last label.
    QCOMPARE(f.bar->toolTip(), QString());
}

void TestProgressStatusBarWidget::itemsRunningBeforehandAreShown()
{
    // The item exists before the indicator does, so the widget has to read the manager's list when
    // it is built and cannot rely on change signals alone.
    ProgressManager::instance()->createProgressItem(u"Sending mail"_s)->setProgress(20);

    StatusBarFixture f;

    QVERIFY(f.shown());
    QCOMPARE(f.bar->value(), 20);
}

QTEST_MAIN(TestProgressStatusBarWidget)
#include "tst_progressstatusbarwidget.moc"
