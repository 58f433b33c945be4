// The "Check for New Version..." action and the download location it shows.

#include <verifynewversionwidget.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using Trellum::VerifyNewVersionWidget;

// The tests trigger the action and then look for the resulting dialog among the application's
// windows, since nothing here hands the dialog out directly.
class TestVerifyNewVersionWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void actionIsMadeOnce();
    void downloadLocation_data();
    void downloadLocation();
    void secondTriggerReusesTheDialog();

private:
    static QList<QDialog *> openDialogs();
};

// A dialog is a window even when it has a parent, so topLevelWidgets() includes it. Hidden dialogs
// are left out, and the caller does not own the returned pointers.
QList<QDialog *> TestVerifyNewVersionWidget::openDialogs()
{
    QList<QDialog *> dialogs;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible()) {
            dialogs.append(dialog);
        }
    }
    return dialogs;
}

// Runs after every function and data row, even one that a failed check ended early, so a dialog
// left open cannot upset the next count of open dialogs.
void TestVerifyNewVersionWidget::cleanup()
{
    const QList<QDialog *> dialogs = openDialogs();
    for (QDialog *dialog : dialogs) {
        delete dialog;
    }
}

void TestVerifyNewVersionWidget::actionIsMadeOnce()
{
    VerifyNewVersionWidget checker;

    QAction *action = checker.verifyNewVersionAction();

    QVERIFY(action);
    QCOMPARE(action->text(), u"Check for New Version..."_s);
    // The checker owns the action, so the action must not be used after the checker is gone.
    QCOMPARE(action->parent(), &checker);
    QCOMPARE(checker.verifyNewVersionAction(), action);
}

void TestVerifyNewVersionWidget::downloadLocation_data()
{
    QTest::addColumn<VerifyNewVersionWidget::OsVersion>("os");
    // Empty means that the dialog must show no link. The address is matched as it stands in rich
    // text, so "a=1&b=2" is expected as "a=1&amp;b=2".
    QTest::addColumn<QString>("expectedLink");

    // Registered: Windows and macOS, as the application does; the address holds an "&".
    QTest::newRow("windows") << VerifyNewVersionWidget::Windows << u"<a href=\"https://example.org/win?a=1&amp;b=2\">"_s;
    QTest::newRow("macos") << VerifyNewVersionWidget::MacOs << u"<a href=\"https://example.org/mac\">"_s;
    QTest::newRow("linux, none registered") << VerifyNewVersionWidget::Linux << QString();
    QTest::newRow("unknown system") << VerifyNewVersionWidget::Unknown << QString();
}

void TestVerifyNewVersionWidget::downloadLocation()
{
    QFETCH(VerifyNewVersionWidget::OsVersion, os);
    QFETCH(QString, expectedLink);
    QWidget window;
    // Owned by the window, which deletes it when the test ends.
    auto *checker = new VerifyNewVersionWidget(&window);
    checker->addOsUrlInfo(VerifyNewVersionWidget::Windows, u"https://example.org/win?a=1&b=2"_s);
    checker->addOsUrlInfo(VerifyNewVersionWidget::MacOs, u"https://example.org/mac"_s);
    // Values outside the enumeration are not systems.
    checker->addOsUrlInfo(0, u"https://example.org/unknown"_s);
    checker->addOsUrlInfo(7, u"https://example.org/seven"_s);
    checker->setCurrentOs(os);

    // trigger() has to return while the dialog is still open. A dialog run with exec() would block
    // here until someone closed it.
    checker->verifyNewVersionAction()->trigger();

    const QList<QDialog *> dialogs = openDialogs();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first()->parentWidget(), &window);
    // findChild() without a name takes the first label found, so the message has to be in that
    // label.
    const QString text = dialogs.first()->findChild<QLabel *>()->text();
    if (expectedLink.isEmpty()) {
        QVERIFY2(text.contains(u"No download location is known for this system."_s), qPrintable(text));
        // Every address registered above contains example.org, so this catches another system's
        // address shown by mistake.
        QVERIFY2(!text.contains(u"example.org"_s), qPrintable(text));
    } else {
        QVERIFY2(text.contains(expectedLink), qPrintable(text));
        QCOMPARE(text.count(u"<a "_s), 1);
    }
}

void TestVerifyNewVersionWidget::secondTriggerReusesTheDialog()
{
    QWidget window;
    VerifyNewVersionWidget checker(&window);
    // Windows is current but has no address yet, so the first trigger opens the dialog without a
    // link.
    checker.setCurrentOs(VerifyNewVersionWidget::Windows);
    checker.verifyNewVersionAction()->trigger();
    QCOMPARE(openDialogs().size(), 1);
    QDialog *first = openDialogs().first();

    checker.addOsUrlInfo(VerifyNewVersionWidget::Windows, u"https://example.org/win"_s);
    checker.verifyNewVersionAction()->trigger();

    // The same pointer, and no other, must be open. The label then has to show the address added
    // after the dialog was made, so a second trigger must refresh the text.
    QCOMPARE(openDialogs(), QList<QDialog *>{first});
    QVERIFY(first->findChild<QLabel *>()->text().contains(u"https://example.org/win"_s));
}

QTEST_MAIN(TestVerifyNewVersionWidget)
#include "tst_verifynewversionwidget.moc"
