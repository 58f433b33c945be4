// The status-line channel every component posts to and the main window listens on.

#include <broadcaststatus.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Trellum::BroadcastStatus;

// Checks that the status channel is one shared object and that a text posted with setStatusMsg
// leaves it through statusMsg once and unchanged.
class TestBroadcastStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneInstance();
    void messagesReachListeners_data();
    void messagesReachListeners();
};

void TestBroadcastStatus::oneInstance()
{
    QVERIFY(BroadcastStatus::instance());
    QCOMPARE(BroadcastStatus::instance(), BroadcastStatus::instance());
}

void TestBroadcastStatus::messagesReachListeners_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << u"Checking mail in Inbox..."_s;
    // An empty message clears the status line.
    QTest::newRow("empty") << QString();
}

void TestBroadcastStatus::messagesReachListeners()
{
    QFETCH(QString, message);
    // The spy records only what is emitted after it is attached, so it has to exist before the
    // message is posted.
    QSignalSpy spy(BroadcastStatus::instance(), &BroadcastStatus::statusMsg);

    BroadcastStatus::instance()->setStatusMsg(message);

    // The empty row matters here: an empty text must be signalled too, not dropped.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), message);
}

QTEST_GUILESS_MAIN(TestBroadcastStatus)
#include "tst_broadcaststatus.moc"
