#pragma once

#include "velmoravcmultidialog.h"

#include <vcmodule.h>

#include <QList>
#include <QPointer>

class QScrollArea;

class VelmoraVCMultiDialogPrivate
{
public:
    explicit VelmoraVCMultiDialogPrivate(VelmoraVCMultiDialog *dialog);
    virtual ~VelmoraVCMultiDialogPrivate();

    // One page made by addModulePage. The module is gone after the dialog was closed until it
    // is shown again.
    struct CreatedModuleInfo {
        QPointer<VCModule> module;
        VPageWidgetItem *item;
        QString componentName;
        VPluginMetaData metaData;
    };

    // Shows the buttons the current page's module wants, as far as its state allows.
    virtual void _k_clientChanged();
    void _k_slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous);

    // Returns the live module of `item`'s page, or null.
    VCModule *moduleOf(const VPageWidgetItem *item) const;
    // Loads a module into `scrollArea`, makes its widget the area's, and has the buttons
    // follow its state.
    VCModule *loadModule(const VPluginMetaData &metaData, QScrollArea *scrollArea);
    // Asks what to do with unsaved changes of `module` before its page is left. Returns false
    // when the user wants to stay.
    bool confirmLeavePage(VCModule *module);
    // Saves every module with unsaved changes and announces their components.
    void applyChanges();
    // Saves those of `entries` that have unsaved changes, then emits configCommitted once per
    // component, in the order of `entries`.
    void commit(const QList<CreatedModuleInfo> &entries);
    // Brings every page's module back to the stored settings: the modules that were deleted
    // are loaded again, the others load. Run when the dialog is shown again.
    void reloadModules();
    // For the show handling of the dialog and its subclasses: reloads the modules when the
    // dialog was shown before.
    void prepareShow();

    VelmoraVCMultiDialog *const q_ptr;
    QList<CreatedModuleInfo> modules;
    bool shownBefore = false;

private:
    Q_DECLARE_PUBLIC(VelmoraVCMultiDialog)
};
