#pragma once

#include "velmoraprivate_export.h"
#include "velmoravcmultidialog.h"

class VelmoraSettingsDialogPrivate;

// The multi-module dialog with a page for each registered plugin component: the component's
// icon and description, with its modules as sub-pages. The pages are built when the dialog is
// first shown. A committed component has its configuration file ("<component>rc") read again.
class VELMORAPRIVATE_EXPORT VelmoraSettingsDialog : public VelmoraVCMultiDialog
{
    Q_OBJECT

public:
    explicit VelmoraSettingsDialog(QWidget *parent = nullptr);
    ~VelmoraSettingsDialog() override;

    // Registers the component of `pluginMetaData` with the modules of `modules`, in that order,
    // for the pages built at the first show; a component without modules still gets its page.
    void registerPluginModules(const VPluginMetaData &pluginMetaData, const QList<VPluginMetaData> &modules);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Q_DECLARE_PRIVATE(VelmoraSettingsDialog)
};
