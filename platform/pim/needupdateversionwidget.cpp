/*
 * Builds a banner row of a message, a button that turns the version check off and a close button.
 * The constructor leaves the message empty, so setObsoleteVersion must run to give it text and
 * settle whether the banner shows. Both buttons hide the banner, but only the disabling one also
 * writes the configuration.
 */
#include "needupdateversionwidget.h"

#include <vlocalizedstring.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace Trellum;

NeedUpdateVersionWidget::NeedUpdateVersionWidget(QWidget *parent)
    : QWidget(parent)
    , m_message(new QLabel(this))
{
    // A tinted strip, so that the notice stands apart from the content below it.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    // A strip as tall as its text, however much room the window around it has.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_message->setObjectName(u"message"_s);
    // Without wrapping, the full length of the message would set the banner's minimum width.
    m_message->setWordWrap(true);

    auto *disableButton = new QPushButton(i18nc("@action:button", "Disable version check"), this);
    disableButton->setObjectName(u"disableVersionCheck"_s);
    connect(disableButton, &QPushButton::clicked, this, &NeedUpdateVersionWidget::disableVersionCheck);

    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(u"close"_s);
    closeButton->setIcon(QIcon::fromTheme(u"window-close"_s));
    closeButton->setText(i18nc("@action:button", "Close"));
    closeButton->setToolTip(i18nc("@info:tooltip", "Hide this message"));
    closeButton->setAutoRaise(true);
    // Hiding stores nothing, so a later setObsoleteVersion call can show the banner again.
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_message, 1);
    layout->addWidget(disableButton);
    layout->addWidget(closeButton);
}

// The stored choice is not consulted here: a call made after the check was disabled still shows
// the banner for an obsolete or unknown status.
void NeedUpdateVersionWidget::setObsoleteVersion(NeedUpdateVersionUtils::ObsoleteVersion status)
{
    using NeedUpdateVersionUtils::ObsoleteVersion;
    switch (status) {
    case ObsoleteVersion::ObsoleteVersion:
        m_message->setText(i18nc("@info", "Your version is obsolete: it was released more than six months ago. Please update to a newer version."));
        break;
    case ObsoleteVersion::Unknown:
        m_message->setText(i18nc("@info", "The release date of your version is unknown, so it may be obsolete. Please check for a newer version."));
        break;
    case ObsoleteVersion::NotObsoleteYet:
        m_message->clear();
        break;
    }
    setVisible(status != ObsoleteVersion::NotObsoleteYet);
}

void NeedUpdateVersionWidget::disableVersionCheck()
{
    NeedUpdateVersionUtils::setCheckVersion(false);
    hide();
}
