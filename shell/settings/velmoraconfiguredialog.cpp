#include "velmoraconfiguredialog.h"

#include "velmora_debug.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace Velmora {

namespace {

VConfigGroup sizeGroup()
{
    return VSharedConfig::openStateConfig()->group(u"VelmoraConfigureDialog"_s);
}

} // namespace

VelmoraConfigureDialog::VelmoraConfigureDialog(QWidget *parent)
    : VelmoraSettingsDialog(parent)
{
    setFaceType(VPageWidget::Tree);
    // OK and Apply do what they do in every such dialog, and then tell the mail client.
    QPushButton *ok = buttonBox()->button(QDialogButtonBox::Ok);
    disconnect(ok, &QPushButton::clicked, this, &VelmoraConfigureDialog::slotOkClicked);
    connect(ok, &QPushButton::clicked, this, &VelmoraConfigureDialog::slotOk);
    QPushButton *apply = buttonBox()->button(QDialogButtonBox::Apply);
    disconnect(apply, &QPushButton::clicked, this, &VelmoraConfigureDialog::slotApplyClicked);
    connect(apply, &QPushButton::clicked, this, &VelmoraConfigureDialog::slotApply);

    // Sized here rather than by the first show, which would cut a remembered size to a part
    // of the screen; only the screen itself limits it.
    resize(sizeHint().boundedTo(screen()->availableSize()));
}

VelmoraConfigureDialog::~VelmoraConfigureDialog()
{
    VConfigGroup group = sizeGroup();
    group.writeEntry(u"width"_s, width());
    group.writeEntry(u"height"_s, height());
    group.config()->sync();
}

QSize VelmoraConfigureDialog::sizeHint() const
{
    const VConfigGroup group = sizeGroup();
    return QSize(group.readEntry(u"width"_s, 800), group.readEntry(u"height"_s, 600));
}

void VelmoraConfigureDialog::slotApply()
{
    slotApplyClicked();
    emitConfigChanged();
}

void VelmoraConfigureDialog::slotOk()
{
    slotOkClicked();
    emitConfigChanged();
}

void VelmoraConfigureDialog::emitConfigChanged()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.zuq.vmail"_s, u"/VMail"_s, u"org.zuq.vmail.vmail"_s, u"updateConfig"_s);
    call.setAutoStartService(false);
    // Not waiting for the answer: a busy mail client must not hold the dialog up.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusError error = finished->error();
        // No owner of the name: the mail client is not running, and nothing needs telling.
        if (!error.isValid() || error.type() == QDBusError::ServiceUnknown || error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner") {
            return;
        }
        qCCritical(VELMORA_LOG).noquote()
            << u"Communication problem with VMail. Error message was: %1: \"%2\""_s.arg(error.name(), error.message());
    });
}

} // namespace Velmora
