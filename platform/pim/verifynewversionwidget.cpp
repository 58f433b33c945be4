/*
 * Offers an action that opens a small dialog with the running build and a download link. The
 * caller registers an address per system and sets the build date; the text is put together from
 * these when the action is triggered. The dialog deletes itself when closed, which clears the
 * guarded pointer to it, so that pointer also tells whether a dialog exists.
 */
#include "verifynewversionwidget.h"

#include <vaboutdata.h>
#include <vdialogsize.h>
#include <vlocalizedstring.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace Trellum;

namespace {

// Decided while compiling. Any other system gives Unknown, for which addOsUrlInfo() takes no
// address, so the dialog then names no download location unless setCurrentOs() picks another
// system.
constexpr VerifyNewVersionWidget::OsVersion buildOs()
{
#if defined(Q_OS_WIN)
    return VerifyNewVersionWidget::Windows;
#elif defined(Q_OS_MACOS)
    return VerifyNewVersionWidget::MacOs;
#elif defined(Q_OS_LINUX)
    return VerifyNewVersionWidget::Linux;
#else
    return VerifyNewVersionWidget::Unknown;
#endif
}

}

VerifyNewVersionWidget::VerifyNewVersionWidget(QObject *parent)
    : QObject(parent)
    , m_currentOs(buildOs())
{
}

VerifyNewVersionWidget::~VerifyNewVersionWidget()
{
    // The dialog has no owner of its own when this object's parent is not a widget.
    delete m_dialog;
}

void VerifyNewVersionWidget::addOsUrlInfo(int os, const QString &url)
{
    // Unknown is refused along with values outside the enum, so m_urls has no entry for it. A
    // second address for the same system replaces the first.
    if (os == Windows || os == MacOs || os == Linux) {
        m_urls.insert(os, url);
    }
}

QAction *VerifyNewVersionWidget::verifyNewVersionAction()
{
    if (!m_action) {
        m_action = new QAction(QIcon::fromTheme(u"system-software-update"_s), i18nc("@action", "Check for New Version..."), this);
        m_action->setObjectName(u"verify_check_version"_s);
        connect(m_action, &QAction::triggered, this, &VerifyNewVersionWidget::showDownloadLocation);
    }
    return m_action;
}

void VerifyNewVersionWidget::setCurrentOs(OsVersion os)
{
    m_currentOs = os;
}

void VerifyNewVersionWidget::setBuildDate(const QDate &date)
{
    m_buildDate = date;
}

void VerifyNewVersionWidget::showDownloadLocation()
{
    // One dialog at a time: triggering the action again brings it back to the front.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
    } else {
        m_dialog = new QDialog(qobject_cast<QWidget *>(parent()));
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->setWindowTitle(i18nc("@title:window", "Check for New Version"));

        auto *message = new QLabel(m_dialog);
        // The end of this function finds the label by this name, also when the dialog was built by
        // an earlier call.
        message->setObjectName(u"message"_s);
        message->setWordWrap(true);
        message->setTextFormat(Qt::RichText);
        message->setTextInteractionFlags(Qt::TextBrowserInteraction);
        message->setOpenExternalLinks(true);

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_dialog);
        // The Close button has the reject role, so pressing it arrives as rejected().
        connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);

        auto *layout = new QVBoxLayout(m_dialog);
        layout->addWidget(message);
        layout->addWidget(buttons);
    }

    // What is known here, said plainly: the build, and that there is no looking online.
    const VAboutData about = VAboutData::applicationData();
    QStringList paragraphs;
    // A QDate that was not set is invalid, so the sentence without a date is used until
    // setBuildDate() is called.
    paragraphs.append(m_buildDate.isValid()
                          ? i18nc("@info %1 program, %2 version, %3 date", "This is %1 %2, built on %3.", about.displayName(), about.version(),
                                  QLocale().toString(m_buildDate, QLocale::LongFormat))
                          : i18nc("@info %1 program, %2 version", "This is %1 %2.", about.displayName(), about.version()));
    paragraphs.append(i18nc("@info", "It cannot check online whether a newer version exists."));
    const QString url = m_urls.value(m_currentOs);
    // An empty address covers both a system without an entry and one registered with an empty
    // string. Otherwise arg() fills both %1 places with the same escaped address, so the link's
    // target and its visible text agree.
    paragraphs.append(url.isEmpty() ? i18nc("@info", "No download location is known for this system.")
                                    : i18nc("@info %1 is a link", "New versions for your system are downloaded from:<br/>%1",
                                            u"<a href=\"%1\">%1</a>"_s.arg(url.toHtmlEscaped())));
    // Set on each trigger, so a dialog that is already open also picks up a changed date, system
    // or address.
    m_dialog->findChild<QLabel *>(u"message"_s)->setText(u"<p>"_s + paragraphs.join(u"</p><p>"_s) + u"</p>"_s);
    VDialogSize::fitContent(m_dialog);
    m_dialog->show();
}
