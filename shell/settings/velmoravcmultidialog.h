#pragma once

#include "velmoraprivate_export.h"

#include <vpagedialog.h>
#include <vpluginmetadata.h>

#include <memory>

class VelmoraVCMultiDialogPrivate;

// A dialog of configuration modules, one page each, with the buttons the module of the page
// shown wants: OK, Cancel, Apply and Reset for a module that saves, Close otherwise, Help and
// Restore Defaults when the module offers them.
//
// OK and Apply save every module with unsaved changes and then announce each component
// (the module's plugin id) that was saved, once. Leaving a page whose module has unsaved
// changes asks whether to apply or discard them, or to stay. Closing the dialog deletes the
// modules; showing it again loads them anew, so it always opens on the stored settings.
class VELMORAPRIVATE_EXPORT VelmoraVCMultiDialog : public VPageDialog
{
    Q_OBJECT

public:
    explicit VelmoraVCMultiDialog(QWidget *parent = nullptr);
    ~VelmoraVCMultiDialog() override;

    // Loads the module of `metaData` into a new page, a sub-page of `parentItem` when one is
    // given. The first module's page becomes the current one. Returns the page.
    VPageWidgetItem *addModulePage(const VPluginMetaData &metaData, VPageWidgetItem *parentItem = nullptr);

Q_SIGNALS:
    // The modules of component `pluginId` saved their settings.
    void configCommitted(const QString &pluginId);

protected:
    VelmoraVCMultiDialog(VelmoraVCMultiDialogPrivate &dd, VPageWidget *pageWidget, QWidget *parent, Qt::WindowFlags flags = {});

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    const std::unique_ptr<VelmoraVCMultiDialogPrivate> d_ptr;

protected Q_SLOTS:
    void slotDefaultClicked();
    // Reset: the current module shows its stored settings again.
    void slotUser1Clicked();
    void slotApplyClicked();
    void slotOkClicked();
    void slotHelpClicked();

private Q_SLOTS:
    void _k_slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous);
    void _k_clientChanged();

private:
    Q_DECLARE_PRIVATE(VelmoraVCMultiDialog)
};
