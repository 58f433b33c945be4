// The manual page corvaneclient(1) that the build writes: a subsection for each command the
// program lists, with what the command's own help says, rendered without a warning, and the
// same as what the program built now would write.

#include "builtpath.h"
#include "clientharness.h"
#include "manualpagerendering.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the commands that `help` lists, by name, with their descriptions.
QMap<QString, QString> listedCommands(const ClientHarness &harness)
{
    static const QRegularExpression row(u"^  (\\S+) +(\\S.*)$"_s);
    QMap<QString, QString> commands;
    for (const QString &line : harness.run({u"help"_s}).outText().split(u'\n')) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch()) {
            commands.insert(match.captured(1), match.captured(2));
        }
    }
    return commands;
}

struct HelpLine {
    QString names;
    QString description;
};

// Returns the options and arguments that `help name` lists, each description as far as its
// first line goes; not the first argument, the command's own name, there for the usage line.
QList<HelpLine> helpLines(const ClientHarness &harness, const QString &name)
{
    static const QRegularExpression entry(u"^  (\\S(?:\\S| (?=\\S))*)  +(\\S.*)$"_s);
    QList<HelpLine> lines;
    bool ownName = false;
    for (const QString &line : harness.run({u"help"_s, name}).outText().split(u'\n')) {
        const QRegularExpressionMatch match = entry.match(line);
        if (line == u"Arguments:"_s) {
            ownName = true;
        } else if (match.hasMatch() && ownName) {
            if (match.captured(1) != name) {
                qFatal("the first argument of %s is not its name", qPrintable(name));
            }
            ownName = false;
        } else if (match.hasMatch()) {
            // The page writes a value's name without the angle brackets.
            lines.append({match.captured(1).remove(u'<').remove(u'>'), match.captured(2)});
        }
    }
    return lines;
}

}

class ManualPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void isWhatTheProgramWritesNow();
    void rendersWithoutWarnings();
    void hasASubsectionPerCommand();
    void saysWhatEachCommandsHelpSays_data();
    void saysWhatEachCommandsHelpSays();

private:
    std::unique_ptr<ClientHarness> m_harness;
    QString m_page;
    QStringList m_commands;
    QMap<QString, QString> m_descriptions;
    // The rendered subsection of each command, its white space made single blanks.
    QMap<QString, QString> m_subsections;
};

void ManualPageTest::initTestCase()
{
    m_harness = std::make_unique<ClientHarness>(builtPath(CORVANECLIENT_BINARY));
    QVERIFY(m_harness->isValid());
    m_page = builtPath(CORVANECLIENT_MANUAL_PAGE);
    QVERIFY2(QFile::exists(m_page), qPrintable(m_page));
    m_descriptions = listedCommands(*m_harness);
    m_commands = m_descriptions.keys();
    QVERIFY(m_commands.contains(u"list"_s));

    const ManualPageRendering rendering = ManualPageRendering::withMan(m_page);
    QVERIFY2(rendering.ran, qPrintable(rendering.warnings));
    // Subsection headings stand alone on their line, indented by three blanks.
    static const QRegularExpression heading(u"^   (\\S+)$"_s, QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator headings = heading.globalMatch(rendering.text);
    QString name;
    qsizetype start = 0;
    while (headings.hasNext() || !name.isEmpty()) {
        const QRegularExpressionMatch match = headings.hasNext() ? headings.next() : QRegularExpressionMatch();
        const qsizetype end = match.hasMatch() ? match.capturedStart() : rendering.text.size();
        if (!name.isEmpty()) {
            m_subsections.insert(name, rendering.text.mid(start, end - start).simplified());
        }
        if (!match.hasMatch()) {
            break;
        }
        name = match.captured(1);
        start = match.capturedEnd();
        QVERIFY2(!m_subsections.contains(name), qPrintable(u"two subsections "_s + name));
    }
}

// Written by the build from the program built now: no text of an older build stays in it.
void ManualPageTest::isWhatTheProgramWritesNow()
{
    QFile page(m_page);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const ClientRun run = m_harness->run({u"--manual-page"_s});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errText(), QString());
    QCOMPARE(QString::fromUtf8(page.readAll()), run.outText());
}

void ManualPageTest::rendersWithoutWarnings()
{
    const ManualPageRendering groff = ManualPageRendering::withGroff(m_page);
    QVERIFY2(groff.ran, qPrintable(groff.warnings));
    QCOMPARE(groff.warnings, QString());
    QVERIFY(groff.text.startsWith(u"CORVANECLIENT(1)"_s));
    for (const QString &section : {u"NAME"_s, u"SYNOPSIS"_s, u"DESCRIPTION"_s, u"OPTIONS"_s, u"COMMANDS"_s}) {
        QVERIFY2(groff.text.contains(u'\n' + section + u'\n'), qPrintable(section));
    }
    QVERIFY(groff.text.contains(u"corvaneclient - A command-line/shell client for Corvane"_s));
}

void ManualPageTest::hasASubsectionPerCommand()
{
    QCOMPARE(m_subsections.keys(), m_commands);
}

void ManualPageTest::saysWhatEachCommandsHelpSays_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : std::as_const(m_commands)) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void ManualPageTest::saysWhatEachCommandsHelpSays()
{
    QFETCH(QString, name);
    const QString subsection = m_subsections.value(name);

    const QString usage = m_harness->run({u"help"_s, name}).outText().section(u'\n', 0, 0);
    QVERIFY(usage.startsWith(u"Usage: corvaneclient "_s));
    QVERIFY2(subsection.contains(usage.mid(u"Usage: "_s.size())), qPrintable(subsection));

    QVERIFY2(subsection.startsWith(m_descriptions.value(name) + u' '), qPrintable(subsection));
    qsizetype position = 0;
    for (const HelpLine &line : helpLines(*m_harness, name)) {
        const qsizetype found = subsection.indexOf(line.names + u' ' + line.description, position);
        QVERIFY2(found >= 0, qPrintable(u"\""_s + line.names + u' ' + line.description + u"\" missing from: "_s + subsection.mid(position)));
        position = found;
    }
}

QTEST_GUILESS_MAIN(ManualPageTest)
#include "tst_manualpage.moc"
