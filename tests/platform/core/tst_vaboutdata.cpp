/*
 * Checks that application data, once installed, can be read back unchanged and also reaches Qt's
 * own application name and version. Each row fills a VAboutData through its constructor and
 * setters, installs it, then alters the local object before reading the installed one. Installing
 * changes state of the whole process, so what one row installs is still there when the next
 * begins.
 */
#include "vaboutdata.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets the enum travel in a QVariant, which test data columns are stored as. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(VAboutData::License)

namespace {

// Each author as {name, task, e-mail address}, so that lists compare and print in tests.
QList<QStringList> flatten(const QList<VAboutData::Person> &people)
{
    QList<QStringList> flat;
    for (const VAboutData::Person &person : people) {
        // The order matches the arguments of addAuthor(), so a row's author list serves both as
        // input and as expected result.
        flat << QStringList{person.name, person.task, person.emailAddress};
    }
    return flat;
}

} // namespace

class TestVAboutData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installsApplicationData_data();
    void installsApplicationData();
};

void TestVAboutData::installsApplicationData_data()
{
    QTest::addColumn<QString>("componentName");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shortDescription");
    QTest::addColumn<VAboutData::License>("license");
    QTest::addColumn<QString>("homepage");
    QTest::addColumn<QString>("bugAddress");
    QTest::addColumn<QList<QStringList>>("authors");

    // The authors are deliberately listed out of alphabetical order, so a list that came back
    // sorted would fail. The last one has neither task nor address.
    QTest::newRow("command-line client")
        << u"corvaneclient"_s << u"Corvane Client"_s << u"24.11.70"_s << u"A command-line client for the Corvane store"_s
        << VAboutData::License::GPL << u"https://corvane.example.org"_s << u"bugs@corvane.example.org"_s
        << QList<QStringList>{{u"Zoe Abbott"_s, u"Maintainer"_s, u"zoe@example.org"_s},
                              {u"Adam Young"_s, u"Original author"_s, u"adam@example.org"_s},
                              {u"Mia Berg"_s, QString(), QString()}};
    // Run after the row above, the empty homepage, bug address and author list also show that
    // nothing of the earlier data remains.
    QTest::newRow("shell without credits")
        << u"velmora"_s << u"Velmora"_s << u"1.0.0-beta2"_s << QString() << VAboutData::License::LGPL << QString()
        << QString() << QList<QStringList>();
}

// Installing the data makes it the application's, visible to Qt (for paths and messages)
// and to anyone asking for it later, authors in the order they were credited.
void TestVAboutData::installsApplicationData()
{
    QFETCH(QString, componentName);
    QFETCH(QString, displayName);
    QFETCH(QString, version);
    QFETCH(QString, shortDescription);
    QFETCH(VAboutData::License, license);
    QFETCH(QString, homepage);
    QFETCH(QString, bugAddress);
    QFETCH(QList<QStringList>, authors);

    VAboutData aboutData(componentName, displayName, version, shortDescription, license);
    aboutData.setHomepage(homepage);
    aboutData.setBugAddress(bugAddress);
    for (const QStringList &author : std::as_const(authors)) {
        // Every author in the table needs all three strings, even if empty, because at() requires
        // a valid index.
        aboutData.addAuthor(author.at(0), author.at(1), author.at(2));
    }
    QCOMPARE(flatten(aboutData.authors()), authors);

    VAboutData::setApplicationData(aboutData);
    // What was installed is a copy: later changes to the caller's object do not leak in.
    aboutData.setHomepage(u"https://changed.example.org"_s);
    aboutData.addAuthor(u"Late Comer"_s, QString(), QString());

    // Qt is given the component name, not the display name. The two differ in both rows, if only
    // by a capital letter in the second, so a mix-up shows.
    QCOMPARE(QCoreApplication::applicationName(), componentName);
    QCOMPARE(QCoreApplication::applicationVersion(), version);

    const VAboutData installed = VAboutData::applicationData();
    QCOMPARE(installed.componentName(), componentName);
    QCOMPARE(installed.displayName(), displayName);
    QCOMPARE(installed.version(), version);
    QCOMPARE(installed.shortDescription(), shortDescription);
    QCOMPARE(installed.license(), license);
    QCOMPARE(installed.homepage(), homepage);
    QCOMPARE(installed.bugAddress(), bugAddress);
    QCOMPARE(flatten(installed.authors()), authors);
}

QTEST_GUILESS_MAIN(TestVAboutData)
#include "tst_vaboutdata.moc"
