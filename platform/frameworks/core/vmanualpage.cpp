#include "vmanualpage.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Returns `line` with the characters roff acts on escaped.
QString escapedLine(QStringView line)
{
    QString escaped;
    escaped.reserve(line.size());
    for (const char32_t character : line.toUcs4()) {
        if (character == U'\\') {
            escaped += QLatin1String("\\e");
        } else if (character == U'-') {
            // A minus sign, as options are typed, not a hyphen that may be drawn otherwise.
            escaped += QLatin1String("\\-");
        } else if (character > 0x7e || (character < 0x20 && character != U'\t')) {
            // Read as bytes of Latin-1 otherwise; named by its code point it renders anywhere.
            escaped += QLatin1String("\\[u") + QString::number(character, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(']');
        } else {
            escaped += QChar(character);
        }
    }
    // A line starting with "." or "'" is a request; the zero-width "\&" makes it text.
    if (escaped.startsWith(QLatin1Char('.')) || escaped.startsWith(QLatin1Char('\''))) {
        escaped.prepend(QLatin1String("\\&"));
    }
    return escaped;
}

// Returns `text` as one quoted argument of a macro.
QString quotedArgument(const QString &text)
{
    QString argument = escapedLine(text);
    if (argument.startsWith(QLatin1String("\\&"))) {
        argument.remove(0, 2);
    }
    return QLatin1Char('"') + argument.replace(QLatin1Char('"'), QLatin1String("\\(dq")) + QLatin1Char('"');
}

// Returns an option's names as a tag: each name in bold, the value name in italics.
QString optionTag(const VCommandLineHelp::Entry &entry)
{
    const QStringList words = entry.optionWords();
    if (words.isEmpty() || !words.constFirst().startsWith(QLatin1Char('-'))) {
        return QLatin1String("\\fB") + escapedLine(entry.names) + QLatin1String("\\fR");
    }
    QStringList tagged;
    for (const QString &word : words) {
        tagged.append(QLatin1String("\\fB") + escapedLine(word) + QLatin1String("\\fR"));
    }
    QString tag = tagged.join(QLatin1String(", "));
    const QString value = entry.valueName();
    if (!value.isEmpty()) {
        tag += QLatin1String(" \\fI") + escapedLine(value) + QLatin1String("\\fR");
    }
    return tag;
}

}

VManualPage::VManualPage(const QString &name, int section, const QString &source, const QString &summary)
{
    m_text = QLatin1String(".TH ") + quotedArgument(name.toUpper()) + QLatin1Char(' ') + QString::number(section) + QLatin1String(" \"\" ")
        + quotedArgument(source) + QLatin1Char('\n');
    // One line, as the tools that index manual pages read it.
    addSection(QStringLiteral("Name"));
    m_text += escapedLine(QString(name + QLatin1String(" - ") + summary).simplified()) + QLatin1Char('\n');
}

void VManualPage::addSection(const QString &title)
{
    m_text += QLatin1String(".SH ") + quotedArgument(title.toUpper()) + QLatin1Char('\n');
}

void VManualPage::addSubsection(const QString &title)
{
    m_text += QLatin1String(".SS ") + quotedArgument(title) + QLatin1Char('\n');
}

void VManualPage::addParagraph(const QString &text)
{
    m_text += QLatin1String(".PP\n");
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines.at(index).isEmpty()) {
            // An empty input line is a blank line of its own in roff.
            m_text += QLatin1String(".sp\n");
            continue;
        }
        if (index > 0 && !lines.at(index - 1).isEmpty()) {
            m_text += QLatin1String(".br\n");
        }
        m_text += escapedLine(lines.at(index)) + QLatin1Char('\n');
    }
}

void VManualPage::addSynopsis(const QString &program, const QString &arguments)
{
    m_text += QLatin1String(".PP\n\\fB") + escapedLine(program) + QLatin1String("\\fR ") + escapedLine(arguments) + QLatin1Char('\n');
}

void VManualPage::addEntries(const QList<VCommandLineHelp::Entry> &entries, const QString &title)
{
    if (entries.isEmpty()) {
        return;
    }
    if (!title.isEmpty()) {
        m_text += QLatin1String(".PP\n") + escapedLine(title) + QLatin1Char('\n');
    }
    for (const VCommandLineHelp::Entry &entry : entries) {
        m_text += QLatin1String(".TP\n") + optionTag(entry) + QLatin1Char('\n') + escapedLine(entry.description) + QLatin1Char('\n');
    }
}

void VManualPage::addProgramSections(const QString &program, const VCommandLineHelp &help, const QString &moreDescription)
{
    addSection(QStringLiteral("Synopsis"));
    addSynopsis(program, help.synopsis);
    addSection(QStringLiteral("Description"));
    addParagraph(help.description);
    if (!moreDescription.isEmpty()) {
        addParagraph(moreDescription);
    }
    addSection(QStringLiteral("Options"));
    addEntries(help.options);
    addEntries(help.arguments, QCommandLineParser::tr("Arguments:"));
}

QString VManualPage::text() const
{
    return m_text;
}
