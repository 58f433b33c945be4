// A dialog of pages: its buttons accept and reject it, a button box of the caller's replaces
// the default one, and page changes reach the dialog's receivers unless it blocks them.

#include <vpagedialog.h>
#include <vpagewidgetitem.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A dialog on a page widget it brings itself, as subclasses with their own page widget do.
class OwnPageWidgetDialog : public VPageDialog
{
public:
    // The caller may pass a page widget without a parent, because the dialog adopts it. The
    // using-declaration below puts pageWidget() in the public part, so a test can call it whatever
    // its access in the base class.
    explicit OwnPageWidgetDialog(VPageWidget *pageWidget)
        : VPageDialog(pageWidget, nullptr)
    {
    }

    using VPageDialog::pageWidget;
};

// The label and the page share one name. The item comes back without a parent, and the tests pass
// it straight to addPage() or addSubPage().
VPageWidgetItem *page(const QString &name)
{
    return new VPageWidgetItem(new QLabel(name), name);
}

} // namespace

class TestVPageDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultButtonsCloseTheDialog_data();
    void defaultButtonsCloseTheDialog();
    void replacedButtonBoxIsWiredAndOwned();
    void forwardsPageChangesUnlessBlocked();
    void subclassBringsItsPageWidget();
};

void TestVPageDialog::defaultButtonsCloseTheDialog_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << QDialogButtonBox::Ok << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << int(QDialog::Rejected);
}

void TestVPageDialog::defaultButtonsCloseTheDialog()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(int, result);
    VPageDialog dialog;
    dialog.addPage(page(u"a"_s));
    dialog.show();
    QCOMPARE(dialog.buttonBox()->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A fresh QDialog already has the result 0, which is Rejected. Starting from -1 makes sure
    // that the value compared below was set by the click, in the Cancel row too.
    dialog.setResult(-1);

    dialog.buttonBox()->button(button)->click();

    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

void TestVPageDialog::replacedButtonBoxIsWiredAndOwned()
{
    VPageDialog dialog;
    // The pointer turns null when the default box is destroyed. No event loop runs before the
    // check, so setButtonBox() has to delete the old box at once; a deleteLater() would fail here.
    QPointer<QDialogButtonBox> first = dialog.buttonBox();
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Apply);

    dialog.setButtonBox(box);

    QVERIFY(!first);
    QCOMPARE(dialog.buttonBox(), box);
    QCOMPARE(box->parentWidget(), &dialog);
    dialog.show();
    dialog.setResult(-1);
    // Apply has a role that a QDialogButtonBox reports through neither accepted() nor rejected(),
    // so the dialog must stay open. Close has the reject role and ends it.
    box->button(QDialogButtonBox::Apply)->click();
    QVERIFY(dialog.isVisible());
    box->button(QDialogButtonBox::Close)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestVPageDialog::forwardsPageChangesUnlessBlocked()
{
    VPageDialog dialog;
    dialog.setFaceType(VPageWidget::List);
    QCOMPARE(dialog.faceType(), VPageWidget::List);
    QSignalSpy spy(&dialog, &VPageDialog::currentPageChanged);
    VPageWidgetItem *a = dialog.addPage(page(u"a"_s));
    VPageWidgetItem *b = dialog.addPage(page(u"b"_s));
    VPageWidgetItem *c = dialog.addSubPage(b, page(u"c"_s));
    // Three pages were added but one change is announced: the first page became current, and b and
    // c left it so.
    QCOMPARE(spy.size(), 1);

    dialog.setCurrentPage(c);
    QCOMPARE(dialog.currentPage(), c);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().at(0).value<VPageWidgetItem *>(), c);
    // The signal carries the new page first and the page left second, here c and a.
    QCOMPARE(spy.last().at(1).value<VPageWidgetItem *>(), a);

    // Blocking the dialog silences the dialog's own signal but not the switch itself: b becomes
    // current while the spy stays at 2.
    dialog.blockSignals(true);
    dialog.setCurrentPage(b);
    dialog.blockSignals(false);
    QCOMPARE(dialog.currentPage(), b);
    QCOMPARE(spy.size(), 2);
}

void TestVPageDialog::subclassBringsItsPageWidget()
{
    auto *pageWidget = new VPageWidget;
    OwnPageWidgetDialog dialog(pageWidget);

    VPageWidgetItem *a = dialog.addPage(page(u"a"_s));

    QCOMPARE(dialog.pageWidget(), pageWidget);
    // The page widget was created without a parent, so this adoption is what frees it together
    // with the dialog.
    QCOMPARE(pageWidget->parentWidget(), &dialog);
    QCOMPARE(pageWidget->currentPage(), a);
}

QTEST_MAIN(TestVPageDialog)
#include "tst_vpagedialog.moc"
