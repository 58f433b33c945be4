// Pages beside a navigation: the face the navigation takes, which page is shown with which
// header, the signal announcing a change, and a receiver that goes back to the page before.

#include <vpagewidget.h>
#include <vpagewidgetitem.h>

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

// The face is a column of test data, and QTest keeps such values by their meta type, so the enum
// has to be known to that system.
Q_DECLARE_METATYPE(VPageWidget::FaceType)

namespace {

// Adds the pages named in `paths`, in order: "a" is a top-level page, "a/b" a sub-page of
// "a" (added before). Each page's widget is a label named after the page.
QHash<QString, VPageWidgetItem *> addPages(VPageWidget &widget, const QStringList &paths)
{
    // Keys are the last part of each path, so names must be unique within one call: "a" and "b/a"
    // would share a key, and the later would replace the earlier.
    QHash<QString, VPageWidgetItem *> items;
    for (const QString &path : paths) {
        const QString name = path.section(u'/', -1);
        auto *label = new QLabel(name);
        label->setObjectName(name);
        auto *item = new VPageWidgetItem(label, name);
        // For "a/c" the name is "c" and the parent "a"; for "a" the parent is empty and the page
        // goes to the top level. A path of three parts would not work, since the parent "a/b" is
        // no key of the hash.
        const QString parent = path.section(u'/', 0, -2);
        items.insert(name, parent.isEmpty() ? widget.addPage(item) : widget.addSubPage(items.value(parent), item));
    }
    return items;
}

// One view serves as both list and tree, told apart by rootIsDecorated(). It is found even while
// hidden, which the rows without navigation rely on.
QTreeView *navigation(const VPageWidget &widget)
{
    return widget.findChild<QTreeView *>();
}

// The answer is the object name that addPages() gave the label, so it shows which widget is really
// in front, independently of currentPage(). At least one page must have been added, as an empty
// stack has no current widget.
QString shownPage(const VPageWidget &widget)
{
    return widget.findChild<QStackedWidget *>()->currentWidget()->objectName();
}

QString headerText(const VPageWidget &widget)
{
    const auto *header = qobject_cast<QLabel *>(widget.pageHeader());
    // isVisibleTo() tells whether the header would show if the widget were shown, so tests that do
    // not call show() can use this too.
    return header->isVisibleTo(&widget) ? header->text() : u"(hidden)"_s;
}

QStringList names(const QList<VPageWidgetItem *> &items)
{
    QStringList result;
    for (const VPageWidgetItem *item : items) {
        result.append(item->name());
    }
    return result;
}

// The page announced in each signal of `spy`, as "current<previous" with "-" for none.
QStringList changes(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy) {
        const auto *current = arguments.at(0).value<VPageWidgetItem *>();
        const auto *previous = arguments.at(1).value<VPageWidgetItem *>();
        // Going from a to b gives "b<a", and the first page ever gives "a<-".
        result.append((current ? current->name() : u"-"_s) + u'<' + (previous ? previous->name() : u"-"_s));
    }
    return result;
}

} // namespace

class TestVPageWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faceFollowsThePages_data();
    void faceFollowsThePages();
    void keepsPagesInOrder();
    void firstPageBecomesCurrent();
    void settingThePageShowsIt_data();
    void settingThePageShowsIt();
    void headerFollowsTheItem();
    void receiverCanGoBackFromAClick();
};

void TestVPageWidget::faceFollowsThePages_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<VPageWidget::FaceType>("face");
    QTest::addColumn<bool>("navigationShown");
    // The column is compared with rootIsDecorated(), the expanders that set a tree apart from a
    // flat list.
    QTest::addColumn<bool>("tree");

    QTest::newRow("auto, one page") << QStringList{u"a"_s} << VPageWidget::Auto << false << false;
    QTest::newRow("auto, two pages") << QStringList{u"a"_s, u"b"_s} << VPageWidget::Auto << true << false;
    // With the automatic face the pages decide: one page needs no navigation, two make a list, and
    // a sub-page makes a tree. The rows after this one ask for a face outright and get it whatever
    // the pages are.
    QTest::newRow("auto, a sub-page") << QStringList{u"a"_s, u"a/b"_s} << VPageWidget::Auto << true << true;
    QTest::newRow("plain with two pages") << QStringList{u"a"_s, u"b"_s} << VPageWidget::Plain << false << false;
    QTest::newRow("list of one page") << QStringList{u"a"_s} << VPageWidget::List << true << false;
    QTest::newRow("tree without sub-pages") << QStringList{u"a"_s, u"b"_s} << VPageWidget::Tree << true << true;
}

void TestVPageWidget::faceFollowsThePages()
{
    QFETCH(QStringList, pages);
    QFETCH(VPageWidget::FaceType, face);
    QFETCH(bool, navigationShown);
    QFETCH(bool, tree);

    VPageWidget widget;
    widget.setFaceType(face);
    addPages(widget, pages);
    // isVisible() is false for children of a hidden window, so the widget has to be shown before
    // the navigation is checked.
    widget.show();

    // The getter gives back the face that was asked for, so Auto stays Auto even when a list or
    // tree is on display.
    QCOMPARE(widget.faceType(), face);
    QCOMPARE(navigation(widget)->isVisible(), navigationShown);
    QCOMPARE(navigation(widget)->rootIsDecorated(), tree);
    if (navigationShown) {
        // Wide enough for its entries, which the pages do not squeeze.
        QTreeView *view = navigation(widget);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect entry = view->visualRect(view->model()->index(row, 0));
            // The left edge includes the indentation, and adding the text's width gives the place
            // where the text ends. That place must lie inside the viewport, or the entry would be
            // cut off.
            QVERIFY(entry.left() + view->fontMetrics().horizontalAdvance(view->model()->index(row, 0).data().toString()) < view->viewport()->width());
        }
    }
}

void TestVPageWidget::keepsPagesInOrder()
{
    VPageWidget widget;
    // The sub-pages of a come after b, so this order tells apart a widget that sorts siblings
    // under their parent from one that keeps a single flat list.
    const auto items = addPages(widget, {u"a"_s, u"b"_s, u"a/c"_s, u"a/d"_s, u"b/e"_s});

    QCOMPARE(names(widget.pages()), (QStringList{u"a"_s, u"b"_s}));
    QCOMPARE(names(widget.pages(items.value(u"a"_s))), (QStringList{u"c"_s, u"d"_s}));
    // A page without sub-pages gives an empty list, not the top-level pages that the call without
    // an argument returns.
    QCOMPARE(names(widget.pages(items.value(u"e"_s))), QStringList());
    // The widget owns what was added.
    QCOMPARE(items.value(u"c"_s)->parent(), &widget);
    QVERIFY(widget.isAncestorOf(items.value(u"c"_s)->widget()));

    VPageWidgetItem stranger(new QLabel);
    // The expected warning has to be announced before the call that causes it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "VPageWidget::addSubPage: the parent is no page of this widget");
    // A refused page stays the caller's.
    VPageWidgetItem refused(new QLabel);
    QCOMPARE(widget.addSubPage(&stranger, &refused), nullptr);
    // Neither label was taken over by the widget, so the test deletes both itself.
    delete stranger.widget();
    delete refused.widget();
}

void TestVPageWidget::firstPageBecomesCurrent()
{
    VPageWidget widget;
    QSignalSpy spy(&widget, &VPageWidget::currentPageChanged);
    // An empty widget has no current page and hides its header, the state before the first page
    // arrives.
    QCOMPARE(widget.currentPage(), nullptr);
    QCOMPARE(headerText(widget), u"(hidden)"_s);

    addPages(widget, {u"a"_s, u"b"_s, u"a/c"_s});

    QCOMPARE(widget.currentPage()->name(), u"a"_s);
    QCOMPARE(shownPage(widget), u"a"_s);
    // Adding b and c after a announces nothing more.
    QCOMPARE(changes(spy), QStringList{u"a<-"_s});
}

void TestVPageWidget::settingThePageShowsIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("signalled");

    QTest::newRow("another page") << u"b"_s << u"b"_s << QStringList{u"b<a"_s};
    QTest::newRow("a sub-page") << u"c"_s << u"c"_s << QStringList{u"c<a"_s};
    QTest::newRow("the current page again") << u"a"_s << u"a"_s << QStringList();
    // A null string is no key of the hash, so items.value() gives nullptr. Setting that as the
    // page must leave a in place without a signal.
    QTest::newRow("no page") << QString() << u"a"_s << QStringList();
}

void TestVPageWidget::settingThePageShowsIt()
{
    QFETCH(QString, page);
    QFETCH(QString, shown);
    QFETCH(QStringList, signalled);
    VPageWidget widget;
    const auto items = addPages(widget, {u"a"_s, u"b"_s, u"a/c"_s});
    // The spy starts after the pages were added, so the change to the first page is not among the
    // recorded ones.
    QSignalSpy spy(&widget, &VPageWidget::currentPageChanged);

    widget.setCurrentPage(items.value(page));

    QCOMPARE(widget.currentPage()->name(), shown);
    QCOMPARE(shownPage(widget), shown);
    QCOMPARE(headerText(widget), shown);
    QCOMPARE(changes(spy), signalled);
    // The navigation has to move along when the page is set from code, for a sub-page as well as a
    // top-level one.
    QCOMPARE(navigation(widget)->currentIndex().data().toString(), shown);
}

void TestVPageWidget::headerFollowsTheItem()
{
    VPageWidget widget;
    const auto items = addPages(widget, {u"a"_s, u"b"_s});
    VPageWidgetItem *a = items.value(u"a"_s);

    a->setHeader(u"All about a"_s);
    QCOMPARE(headerText(widget), u"All about a"_s);

    // A header of its own wins over the name, so renaming reaches the navigation but not the
    // header.
    a->setName(u"Alpha"_s);
    QCOMPARE(navigation(widget)->model()->index(0, 0).data().toString(), u"Alpha"_s);
    QCOMPARE(headerText(widget), u"All about a"_s);

    // Without a header of its own the page falls back to its name, which by now is "Alpha".
    a->setHeader(QString());
    QCOMPARE(headerText(widget), u"Alpha"_s);

    // Another page's changes leave the header alone.
    items.value(u"b"_s)->setHeader(u"All about b"_s);
    QCOMPARE(headerText(widget), u"Alpha"_s);
}

void TestVPageWidget::receiverCanGoBackFromAClick()
{
    VPageWidget widget;
    const auto items = addPages(widget, {u"a"_s, u"b"_s});
    widget.show();
    // The click below needs a laid-out view, so the test waits until the window is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    VPageWidgetItem *a = items.value(u"a"_s);
    // The receiver calls setCurrentPage() from inside the signal, which announces a second change.
    // That one carries a, so the condition ends the recursion.
    connect(&widget, &VPageWidget::currentPageChanged, &widget, [&widget, a](VPageWidgetItem *current) {
        if (current != a) {
            widget.setCurrentPage(a);
        }
    });

    QTreeView *view = navigation(widget);
    const QModelIndex b = view->model()->index(1, 0);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(b).center());
    // Work that the click may have queued gets its turn here, so the checks see the settled state.
    QCoreApplication::processEvents();

    // The click selected b after the receiver went back; the navigation follows the page.
    QCOMPARE(widget.currentPage(), a);
    QCOMPARE(shownPage(widget), u"a"_s);
    QCOMPARE(view->currentIndex().row(), 0);
    // A view keeps its current index and its selection apart. Checking both catches b staying
    // highlighted while a is current.
    QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{view->model()->index(0, 0)});
}

QTEST_MAIN(TestVPageWidget)
#include "tst_vpagewidget.moc"
