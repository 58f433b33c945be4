#pragma once

#include "vcommandlinehelp.h"

#include <QString>

// A manual page in roff with the man(7) macros, written section by section. Every text added
// is plain text: what roff would read as a request, an escape or a non-ASCII byte is escaped,
// so that any help text renders as it reads.
class VManualPage
{
public:
    // Starts the page `name`(`section`) with its NAME section, which says in one line what
    // `summary` says; `source` names the package and version in the footer.
    VManualPage(const QString &name, int section, const QString &source, const QString &summary);

    // Adds the heading of a section (NAME, SYNOPSIS, ...), or of a subsection within one.
    void addSection(const QString &title);
    void addSubsection(const QString &title);
    // Adds a paragraph; its line breaks are kept.
    void addParagraph(const QString &text);
    // Adds the paragraph "`program` `arguments`" with the program's name in bold.
    void addSynopsis(const QString &program, const QString &arguments);
    // Adds the options or arguments of a help text as tagged paragraphs (option names in
    // bold, value names in italics), behind the paragraph `title` unless it is empty; nothing
    // when there are none.
    void addEntries(const QList<VCommandLineHelp::Entry> &entries, const QString &title = QString());

    // Adds the SYNOPSIS, DESCRIPTION and OPTIONS sections of the program `program` from its
    // help `help`; `moreDescription`, unless empty, is one more paragraph of the description.
    void addProgramSections(const QString &program, const VCommandLineHelp &help, const QString &moreDescription = QString());

    // Returns the page's text.
    QString text() const;

private:
    QString m_text;
};
