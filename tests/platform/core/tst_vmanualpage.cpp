#include "vmanualpage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Rendering {
    QString text;
    QString warnings;
    bool ran = false;
};

// Returns `page` as groff renders it for a terminal (plain characters, no highlighting),
// with every warning turned on.
Rendering render(const VManualPage &page)
{
    QProcess groff;
    groff.start(u"groff"_s, {u"-ww"_s, u"-man"_s, u"-Tutf8"_s, u"-P-cbou"_s});
    groff.write(page.text().toUtf8());
    groff.closeWriteChannel();
    Rendering rendering;
    rendering.ran = groff.waitForFinished(30000) && groff.exitStatus() == QProcess::NormalExit && groff.exitCode() == 0;
    rendering.text = QString::fromUtf8(groff.readAllStandardOutput());
    rendering.warnings = QString::fromUtf8(groff.readAllStandardError());
    return rendering;
}

// Returns `text` with each run of white space made one blank, as roff fills lines.
QString filled(const QString &text)
{
    return text.simplified();
}

}

class TestVManualPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersTextAsItReads_data();
    void rendersTextAsItReads();
    void writesSectionsInOrder();
};

// Texts that roff would act on, and characters beyond ASCII, come out as they were put in,
// in a paragraph and as an entry's names and description, and draw no warning.
void TestVManualPage::rendersTextAsItReads_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << u"List the collections"_s;
    QTest::newRow("leading dot") << u".hidden folders are listed too"_s;
    QTest::newRow("leading apostrophe") << u"'quoted' words"_s;
    QTest::newRow("backslashes") << u"C:\\path\\to \\fB not bold"_s;
    QTest::newRow("dashes") << u"--recursive, -R and a-b"_s;
    QTest::newRow("quotes") << u"Say \"hello\" to 'them'"_s;
    QTest::newRow("beyond ASCII") << u"Grüße, naïve café — ‘curly’ €"_s;
    QTest::newRow("beyond the basic plane") << u"Notes 🗒 and 𝄞"_s;
}

void TestVManualPage::rendersTextAsItReads()
{
    QFETCH(QString, text);

    VManualPage page(u"tool"_s, 1, u"tool 1.0"_s, text);
    page.addSection(u"Description"_s);
    page.addParagraph(text);
    page.addEntries({{text, text}}, text);
    page.addSubsection(text);
    const Rendering rendering = render(page);
    QVERIFY2(rendering.ran, qPrintable(rendering.warnings));
    QCOMPARE(rendering.warnings, QString());
    // The summary in NAME, the paragraph, the heading, the entry's tag and description, and
    // the subsection's title.
    QCOMPARE(filled(rendering.text).count(filled(text)), 6);
}

void TestVManualPage::writesSectionsInOrder()
{
    VCommandLineHelp help;
    help.synopsis = u"[options] file"_s;
    help.description = u"Frobnicates files\nquickly"_s;
    help.options = {{u"-q, --quiet"_s, u"Say nothing"_s}, {u"--level <number>"_s, u"How hard"_s}};
    help.arguments = {{u"file"_s, u"The file to frobnicate"_s}};

    VManualPage page(u"frob"_s, 1, u"frob 2.0"_s, u"Frobnicates files"_s);
    page.addProgramSections(u"frob"_s, help, u"See also the other tools."_s);
    const Rendering rendering = render(page);
    QVERIFY2(rendering.ran, qPrintable(rendering.warnings));
    QCOMPARE(rendering.warnings, QString());

    const QStringList expected{u"FROB(1)"_s, u"NAME"_s, u"frob - Frobnicates files"_s, u"SYNOPSIS"_s, u"frob [options] file"_s,
                               u"DESCRIPTION"_s, u"Frobnicates files"_s, u"quickly"_s, u"See also the other tools."_s, u"OPTIONS"_s,
                               u"-q, --quiet"_s, u"Say nothing"_s, u"--level number"_s, u"How hard"_s, u"Arguments:"_s, u"file"_s,
                               u"The file to frobnicate"_s, u"frob 2.0"_s};
    qsizetype position = 0;
    for (const QString &piece : expected) {
        const qsizetype found = rendering.text.indexOf(piece, position);
        QVERIFY2(found >= 0, qPrintable(u"\""_s + piece + u"\" missing after position %1 in:\n"_s.arg(position) + rendering.text));
        position = found + piece.size();
    }
    // An empty list has no heading.
    VManualPage bare(u"frob"_s, 1, u"frob 2.0"_s, u"Frobnicates files"_s);
    bare.addEntries({}, u"Arguments:"_s);
    QVERIFY(!bare.text().contains(u"Arguments:"_s));

    // The lines of a description stay lines of their own.
    QVERIFY(rendering.text.contains(QRegularExpression(u"Frobnicates files\\s*\\n\\s*quickly"_s)));
}

QTEST_GUILESS_MAIN(TestVManualPage)
#include "tst_vmanualpage.moc"
