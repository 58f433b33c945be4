#pragma once

#include "velmoraprivate_export.h"
#include "velmorasettingsdialog.h"

namespace Velmora {

// The shell's configuration dialog: the settings dialog as a tree, which tells the mail
// client after OK and Apply that settings changed, and which opens at the size it had when
// it was last destroyed (kept in the application's state configuration).
class VELMORAPRIVATE_EXPORT VelmoraConfigureDialog : public VelmoraSettingsDialog
{
    Q_OBJECT

public:
    explicit VelmoraConfigureDialog(QWidget *parent = nullptr);
    // Remembers the dialog's size for the next one.
    ~VelmoraConfigureDialog() override;

    // The size remembered, 800 × 600 at first.
    QSize sizeHint() const override;

protected Q_SLOTS:
    void slotApply();
    void slotOk();
    // Asks a running mail client to read its settings again. A mail client that is not
    // running is not started; a failed call is logged.
    void emitConfigChanged();
};

} // namespace Velmora
