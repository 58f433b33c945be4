/*
 * Builds the whole dialog in the constructor from an About record: a heading with version,
 * description and home page, then licence and authors, then a table of components, and a Close
 * button last. Empty optional parts are left out, while a missing version or licence is stated as
 * such. The record is read only during construction, so the dialog does not follow later changes
 * to it.
 */
#include "aboutdialog.h"

#include <vdialogsize.h>
#include <vlocalizedstring.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Velmora {

namespace {

QString link(const QString &url, const QString &text)
{
    // Both arguments are escaped here, so callers pass plain text. The two-argument arg() fills
    // both places at once, so an address that itself contains "%2" is not filled in again.
    return u"<a href=\"%1\">%2</a>"_s.arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel *textLabel(const QString &richText, QWidget *parent)
{
    auto *label = new QLabel(richText, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    // Links open in the browser; the text can be selected and copied with the keyboard too.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    return label;
}

}

AboutDialog::AboutDialog(const About &about, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(i18nc("@title:window", "About %1", about.name));
    auto *layout = new QVBoxLayout(this);

    QString heading = u"<h2>%1</h2>"_s.arg(about.name.toHtmlEscaped());
    // The sentence is escaped as a whole, after the version was put in, so a "<" in the
    // translation or the version shows as a character.
    heading += u"<p>"_s + i18nc("@info", "Version %1", about.version.isEmpty() ? i18nc("@info version", "unknown") : about.version).toHtmlEscaped()
        + u"</p>"_s;
    if (!about.description.isEmpty()) {
        heading += u"<p>"_s + about.description.toHtmlEscaped() + u"</p>"_s;
    }
    if (!about.homepage.isEmpty()) {
        heading += u"<p>"_s + link(about.homepage, about.homepage) + u"</p>"_s;
    }
    auto *summary = textLabel(heading, this);
    summary->setObjectName(u"summary"_s);
    layout->addWidget(summary);

    QString credits = u"<p>"_s + i18nc("@info", "Licence: %1", about.licence.isEmpty() ? i18nc("@info licence", "not stated") : about.licence).toHtmlEscaped()
        + u"</p>"_s;
    if (!about.authors.isEmpty()) {
        credits += u"<p>"_s + i18nc("@info", "Authors:").toHtmlEscaped() + u"<br/>"_s;
        QStringList names;
        for (const Person &author : about.authors) {
            // A name without an address does not pass through link(), so it is escaped here.
            names.append(author.emailAddress.isEmpty() ? author.name.toHtmlEscaped() : link(u"mailto:"_s + author.emailAddress, author.name));
        }
        credits += names.join(u"<br/>"_s) + u"</p>"_s;
    }
    auto *creditsLabel = textLabel(credits, this);
    creditsLabel->setObjectName(u"credits"_s);
    layout->addWidget(creditsLabel);

    if (!about.components.isEmpty()) {
        auto *components = new QTreeWidget(this);
        components->setObjectName(u"components"_s);
        components->setRootIsDecorated(false);
        components->setHeaderLabels({i18nc("@title:column", "Component"), i18nc("@title:column", "Version")});
        for (const Component &component : about.components) {
            // The tree given as parent takes the item in and owns it, so the pointer is not kept.
            new QTreeWidgetItem(components, {component.name, component.version.isEmpty() ? i18nc("@info version", "unknown") : component.version});
        }
        components->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        layout->addWidget(components);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The labels and the table can take keyboard focus too and were created earlier; this makes
    // Close the starting point.
    buttons->button(QDialogButtonBox::Close)->setFocus();
    // Comes last, when all widgets are in the layout and the content is complete.
    VDialogSize::fitContent(this);
}

AboutDialog::~AboutDialog() = default;

}
