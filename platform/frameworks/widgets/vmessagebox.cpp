/*
 * Builds each box on the stack as a QMessageBox and keeps, per box name, a boolean entry telling
 * whether it is still wanted. A named information box is shown only while that entry reads true,
 * and false is written when it closes with the check box ticked. The error box passes an empty
 * name, so it neither reads nor stores a choice.
 */
#include "vmessagebox.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

VConfigGroup notificationGroup(const VSharedConfig::Ptr &config)
{
    return config->group(QStringLiteral("Notification Messages"));
}

void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &caption,
             const QString &dontShowAgainName)
{
    QMessageBox box(icon, caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption, text,
                    QMessageBox::Ok, parent);
    if (!dontShowAgainName.isEmpty()) {
        // The box takes the check box over.
        box.setCheckBox(new QCheckBox(QMessageBox::tr("Do not show this message again")));
    }
    box.exec();
    // Without a name no check box was set, so checkBox() is null here and nothing is saved.
    if (box.checkBox() && box.checkBox()->isChecked()) {
        VMessageBox::saveDontShowAgainContinue(dontShowAgainName);
    }
}

} // namespace

void VMessageBox::information(QWidget *parent, const QString &text, const QString &caption,
                              const QString &dontShowAgainName)
{
    if (shouldBeShownContinue(dontShowAgainName)) {
        showBox(parent, QMessageBox::Information, text, caption, dontShowAgainName);
    }
}

void VMessageBox::error(QWidget *parent, const QString &text, const QString &caption)
{
    showBox(parent, QMessageBox::Critical, text, caption, QString());
}

bool VMessageBox::shouldBeShownContinue(const QString &dontShowAgainName)
{
    if (dontShowAgainName.isEmpty()) {
        return true;
    }
    // A missing entry reads as true, so a box keeps appearing until false is stored under its
    // name.
    return notificationGroup(VSharedConfig::openConfig()).readEntry(dontShowAgainName, true);
}

void VMessageBox::saveDontShowAgainContinue(const QString &dontShowAgainName)
{
    if (dontShowAgainName.isEmpty()) {
        return;
    }
    const VSharedConfig::Ptr config = VSharedConfig::openConfig();
    VConfigGroup group = notificationGroup(config);
    group.writeEntry(dontShowAgainName, false);
    config->sync();
}
