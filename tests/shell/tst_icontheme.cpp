// Which icon theme the window uses: the desktop's when it chose one, else a freedesktop theme
// that is installed, else the base theme where the shell's own icons are.

#include <icontheme.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestIconTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesATheme_data();
    void choosesATheme();
    void shellIconIsFoundWithoutADesktopTheme();
};

void TestIconTheme::choosesATheme_data()
{
    QTest::addColumn<QString>("desktopTheme");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");

    // "first/Adwaita": the theme Adwaita installed in the first of two search paths.
    QTest::newRow("the desktop's") << u"breeze"_s << QStringList{u"first/Adwaita"_s} << u"breeze"_s;
    QTest::newRow("none, a fallback installed") << QString() << QStringList{u"first/Adwaita"_s} << u"Adwaita"_s;
    QTest::newRow("the base theme, a fallback installed") << u"hicolor"_s << QStringList{u"second/Adwaita"_s} << u"Adwaita"_s;
    QTest::newRow("none, no fallback installed") << QString() << QStringList{u"first/oxygen"_s} << u"hicolor"_s;
    QTest::newRow("the base theme, nothing installed") << u"hicolor"_s << QStringList() << u"hicolor"_s;
}

void TestIconTheme::choosesATheme()
{
    QFETCH(QString, desktopTheme);
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    const QTemporaryDir root;
    const QDir folder(root.path());
    for (const QString &theme : installed) {
        QVERIFY(folder.mkpath(theme));
        QFile index(folder.filePath(theme + u"/index.theme"_s));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Test\nDirectories=\n");
    }

    QCOMPARE(Velmora::IconTheme::chosenTheme(desktopTheme, {folder.filePath(u"first"_s), folder.filePath(u"second"_s)}), chosen);
}

void TestIconTheme::shellIconIsFoundWithoutADesktopTheme()
{
    // The offscreen platform names no theme and searches only the resources.
    QCOMPARE(QIcon::themeName(), QString());

    Velmora::IconTheme::useChosenTheme();

    QCOMPARE(QIcon::themeName(), u"hicolor"_s);
    QVERIFY(!QIcon::fromTheme(u"velmora"_s).pixmap(32).isNull());
}

QTEST_MAIN(TestIconTheme)
#include "tst_icontheme.moc"
