// Opening handbooks: the help centre gets the handbook's help: URL, for the application named
// or this one, at the anchor asked for; a help centre that is not installed is reported to
// the user instead of nothing happening.

#include "messageboxtesting.h"
#include "programstubs.h"

#include <vhelpclient.h>

#include <QTest>

using namespace Qt::StringLiterals;

class TestHelpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensTheHandbook_data();
    void opensTheHandbook();
    void reportsAMissingHelpCentre();
};

void TestHelpClient::initTestCase()
{
    QCoreApplication::setApplicationName(u"velmoratest"_s);
}

void TestHelpClient::opensTheHandbook_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("url");

    QTest::newRow("an application's") << QString() << u"org.zuq.velmora"_s << u"help:/org.zuq.velmora/index.html"_s;
    QTest::newRow("this application's") << QString() << QString() << u"help:/velmoratest/index.html"_s;
    QTest::newRow("at an anchor") << u"configure"_s << u"org.zuq.notes"_s << u"help:/org.zuq.notes/index.html#configure"_s;
}

void TestHelpClient::opensTheHandbook()
{
    QFETCH(QString, anchor);
    QFETCH(QString, application);
    QFETCH(QString, url);
    ProgramStubs stubs;
    QVERIFY(stubs.add(u"vhelpcenter"_s));

    VHelpClient::invokeHelp(anchor, application);

    QTRY_VERIFY(stubs.wasStarted(u"vhelpcenter"_s));
    QCOMPARE(stubs.arguments(u"vhelpcenter"_s), QStringList{url});
}

void TestHelpClient::reportsAMissingHelpCentre()
{
    ProgramStubs stubs;
    QString shown;
    MessageBoxTesting::answerNextBox(&shown);

    VHelpClient::invokeHelp(QString(), u"org.zuq.velmora"_s);

    QTRY_COMPARE(shown, u"The program \"vhelpcenter\" could not be found. Is it installed?"_s);
}

QTEST_MAIN(TestHelpClient)
#include "tst_vhelpclient.moc"
