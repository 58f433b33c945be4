/*
 * Works out the address of a report once, when the dialog is made, and offers it next to the
 * read-only details. filledIn() runs in the initialiser list, before the widgets are built, so the
 * link text, the Report button and reportUrl() all use the same m_reportUrl. Opening it closes the
 * dialog; a failure shows a label that was hidden until then and leaves the dialog open.
 */
#include "bugreportdialog.h"

#include <vdialogsize.h>
#include <vlocalizedstring.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Velmora {

namespace {

// A mail address becomes a mail with subject and body; a web address gets the details as the
// query its form reads.
QUrl filledIn(const QString &address, const QString &details)
{
    const QUrl given = QUrl::fromUserInput(address);
    // A web address may hold an @ in its path, so an address with "://" is ruled out before the @
    // is looked for.
    const bool mail = !address.contains(u"://"_s) && address.contains(u'@');
    QUrl url = mail ? QUrl(u"mailto:"_s + address) : given;
    // Starts from the query the address already carries, because setQuery() below replaces the
    // whole of it.
    QUrlQuery query(url);
    if (mail) {
        query.addQueryItem(u"subject"_s, details.section(u'\n', 0, 0));
        query.addQueryItem(u"body"_s, details + u"\n\n"_s);
    } else {
        query.addQueryItem(u"details"_s, details);
    }
    url.setQuery(query);
    return url;
}

}

BugReportDialog::BugReportDialog(const QString &address, const QString &details, QWidget *parent)
    : QDialog(parent)
    , m_reportUrl(filledIn(address, details))
    , m_outcome(new QLabel(this))
{
    setWindowTitle(i18nc("@title:window", "Report Bug"));
    auto *layout = new QVBoxLayout(this);

    auto *where = new QLabel(i18nc("@info %1 is an address", "Please report faults to %1, with the details below.",
                                   u"<a href=\"%1\">%2</a>"_s.arg(m_reportUrl.toString(QUrl::FullyEncoded).toHtmlEscaped(), address.toHtmlEscaped())),
                             this);
    where->setObjectName(u"address"_s);
    where->setWordWrap(true);
    where->setTextFormat(Qt::RichText);
    where->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(where);

    auto *text = new QPlainTextEdit(details, this);
    text->setObjectName(u"details"_s);
    text->setReadOnly(true);
    text->setTabChangesFocus(true);
    layout->addWidget(text);

    m_outcome->setObjectName(u"outcome"_s);
    m_outcome->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the label costs nothing until openReport()
    // needs it.
    m_outcome->hide();
    layout->addWidget(m_outcome);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *report = buttons->addButton(i18nc("@action:button", "&Report"), QDialogButtonBox::ActionRole);
    report->setObjectName(u"report"_s);
    report->setDefault(true);
    connect(report, &QPushButton::clicked, this, &BugReportDialog::openReport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    report->setFocus();
    VDialogSize::fitContent(this);
}

BugReportDialog::~BugReportDialog() = default;

QUrl BugReportDialog::reportUrl() const
{
    return m_reportUrl;
}

void BugReportDialog::openReport()
{
    // Success means that a program took the address, not that a report was sent.
    if (QDesktopServices::openUrl(m_reportUrl)) {
        accept();
        return;
    }
    m_outcome->setText(i18nc("@info", "No program could open the address. Please copy it and the details from here."));
    m_outcome->show();
}

}
