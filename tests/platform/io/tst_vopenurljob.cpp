// Opening URLs with the desktop's application for them: a handler registered for the scheme
// gets the URL, and a URL that nothing opens (the offscreen platform opens none) fails with
// a text naming it.

#include "urlcatcher.h"

#include <vopenurljob.h>

#include <QDesktopServices>
#include <QTest>

using namespace Qt::StringLiterals;

class TestOpenUrlJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheSchemesApplication();
    void failsWithoutAnApplication();
};

void TestOpenUrlJob::opensWithTheSchemesApplication()
{
    UrlCatcher browser;
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    const QUrl url(u"https://apps.zuq.org/velmora/"_s);

    auto *job = new VIO::OpenUrlJob(url);
    QCOMPARE(job->url(), url);
    QVERIFY(job->exec());

    QCOMPARE(browser.opened, QList<QUrl>{url});
    QDesktopServices::unsetUrlHandler(u"https"_s);
}

void TestOpenUrlJob::failsWithoutAnApplication()
{
    VIO::OpenUrlJob job(QUrl(u"https://apps.zuq.org/velmora/"_s));
    job.setAutoDelete(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not support"_s));

    QVERIFY(!job.exec());

    QCOMPARE(job.error(), int(VIO::OpenUrlJob::NoApplicationError));
    QCOMPARE(job.errorString(), u"No application could be found to open https://apps.zuq.org/velmora/."_s);
}

QTEST_MAIN(TestOpenUrlJob)
#include "tst_vopenurljob.moc"
