/*
 * Runs a dialog of configuration modules, keeping one entry per module page that ties the page to
 * its module, component name and metadata. Page changes and the modules' own state signals both
 * end in _k_clientChanged, which derives the buttons from the current page's module. OK, Apply and
 * the question asked on leaving a page all save through commit, which announces the components
 * afterwards. Closing deletes the modules but keeps the entries, from which prepareShow has them
 * loaded again at the next show.
 */
#include "velmoravcmultidialog.h"

#include "unboundscrollarea.h"
#include "velmora_debug.h"
#include "velmoravcmultidialog_p.h"

#include <vcmoduleloader.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vpagewidgetitem.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

VelmoraVCMultiDialogPrivate::VelmoraVCMultiDialogPrivate(VelmoraVCMultiDialog *dialog)
    : q_ptr(dialog)
{
}

VelmoraVCMultiDialogPrivate::~VelmoraVCMultiDialogPrivate() = default;

// Null has several causes that callers treat alike: no page at all, a page that was not made by
// addModulePage (such as a component's description page), or a module already deleted by
// closeEvent, which clears the entry's QPointer.
VCModule *VelmoraVCMultiDialogPrivate::moduleOf(const VPageWidgetItem *item) const
{
    const auto found = std::find_if(modules.cbegin(), modules.cend(), [item](const CreatedModuleInfo &entry) {
        return entry.item == item;
    });
    return found == modules.cend() ? nullptr : found->module.data();
}

VCModule *VelmoraVCMultiDialogPrivate::loadModule(const VPluginMetaData &metaData, QScrollArea *scrollArea)
{
    Q_Q(VelmoraVCMultiDialog);
    VCModule *module = VCModuleLoader::loadModule(metaData, scrollArea);
    // QScrollArea takes ownership of the widget and deletes the one it held before, so the same
    // area can be used again when a module is reloaded.
    scrollArea->setWidget(module->widget());
    QObject::connect(module, &VAbstractConfigModule::needsSaveChanged, q, &VelmoraVCMultiDialog::_k_clientChanged);
    // Restore Defaults follows this state, which can change while needsSave does not.
    QObject::connect(module, &VAbstractConfigModule::representsDefaultsChanged, q, &VelmoraVCMultiDialog::_k_clientChanged);
    return module;
}

// Recomputes every button from scratch, so it may be called at any time and as often as needed.
// Without a module no button flag is set, which leaves Close as the only visible button.
void VelmoraVCMultiDialogPrivate::_k_clientChanged()
{
    Q_Q(VelmoraVCMultiDialog);
    const VCModule *module = moduleOf(q->currentPage());
    const bool needsSave = module && module->needsSave();
    const bool representsDefaults = module && module->representsDefaults();
    const VAbstractConfigModule::Buttons buttons = module ? module->buttons() : VAbstractConfigModule::NoAdditionalButton;
    const bool offersApply = buttons.testFlag(VAbstractConfigModule::Apply);

    const QDialogButtonBox *box = q->buttonBox();
    box->button(QDialogButtonBox::Reset)->setVisible(offersApply);
    box->button(QDialogButtonBox::Reset)->setEnabled(needsSave);
    box->button(QDialogButtonBox::Apply)->setVisible(offersApply);
    box->button(QDialogButtonBox::Apply)->setEnabled(needsSave);
    box->button(QDialogButtonBox::Cancel)->setVisible(offersApply);
    box->button(QDialogButtonBox::Ok)->setVisible(offersApply);
    // Close stands in for OK and Cancel: exactly one of the two sets is visible, depending on
    // whether the module offers Apply.
    box->button(QDialogButtonBox::Close)->setVisible(!offersApply);
    box->button(QDialogButtonBox::Help)->setVisible(buttons.testFlag(VAbstractConfigModule::Help));
    box->button(QDialogButtonBox::RestoreDefaults)->setVisible(buttons.testFlag(VAbstractConfigModule::Default));
    // Disabled while the module already shows its defaults. Without a module this enables the
    // button, but the line above has hidden it.
    box->button(QDialogButtonBox::RestoreDefaults)->setEnabled(!representsDefaults);
}

// By the time this runs the page has already changed. With unsaved changes on A and a click on B,
// the dialog goes back to A and asks; Apply or Discard then moves on to B, while Cancel leaves A
// current.
void VelmoraVCMultiDialogPrivate::_k_slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous)
{
    Q_Q(VelmoraVCMultiDialog);
    VCModule *previousModule = moduleOf(previous);
    if (previousModule && previousModule->needsSave()) {
        // The question is asked from the page that has the changes; going back and forth is
        // the dialog's own doing, which its receivers are not told about.
        {
            // Blocking the dialog's signals also keeps this slot from being entered again by its
            // own page change. The block has to end before the question, because applying emits
            // configCommitted from the same dialog and receivers would miss it.
            const QSignalBlocker blocker(q);
            q->setCurrentPage(previous);
        }
        if (confirmLeavePage(previousModule)) {
            const QSignalBlocker blocker(q);
            q->setCurrentPage(current);
        }
    }
    // Needed on every path, since the page changes made above were silent and the buttons must
    // match whichever page is current now.
    _k_clientChanged();
}

bool VelmoraVCMultiDialogPrivate::confirmLeavePage(VCModule *module)
{
    Q_Q(VelmoraVCMultiDialog);
    if (!module || !module->needsSave()) {
        return true;
    }
    QMessageBox question(QMessageBox::Warning,
                         i18nc("@title:window", "Apply Settings"),
                         i18n("The settings of the current module have changed.\nDo you want to apply the changes or discard them?"),
                         QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
                         q);
    question.setDefaultButton(QMessageBox::Apply);
    switch (question.exec()) {
    case QMessageBox::Apply: {
        // Applied like the Apply button does, so that the component learns of it.
        QList<CreatedModuleInfo> left;
        // Picks out just the entry of the page being left, so that unsaved changes on other pages
        // stay pending.
        std::copy_if(modules.cbegin(), modules.cend(), std::back_inserter(left), [module](const CreatedModuleInfo &entry) {
            return entry.module == module;
        });
        commit(left);
        return true;
    }
    case QMessageBox::Discard:
        // Loading the stored settings again is what drops the changes; nothing is saved or
        // announced.
        module->load();
        return true;
    // Covers Cancel and also closing the question without choosing, so that changes are not lost
    // by accident.
    default:
        return false;
    }
}

void VelmoraVCMultiDialogPrivate::applyChanges()
{
    commit(modules);
}

// Works in two passes, so that a receiver of configCommitted finds all modules of this call saved,
// not just the first ones. With unsaved modules of components a, b and a, three saves are followed
// by two signals, a and then b. Entries whose module is deleted or unchanged are skipped, and if
// none is left nothing is emitted.
void VelmoraVCMultiDialogPrivate::commit(const QList<CreatedModuleInfo> &entries)
{
    Q_Q(VelmoraVCMultiDialog);
    QStringList committed;
    for (const CreatedModuleInfo &entry : entries) {
        if (!entry.module || !entry.module->needsSave()) {
            continue;
        }
        entry.module->save();
        if (!committed.contains(entry.componentName)) {
            committed.append(entry.componentName);
        }
    }
    for (const QString &componentName : std::as_const(committed)) {
        Q_EMIT q->configCommitted(componentName);
    }
}

void VelmoraVCMultiDialogPrivate::reloadModules()
{
    for (CreatedModuleInfo &entry : modules) {
        if (entry.module) {
            entry.module->load();
        } else {
            // The cast relies on addModulePage having made a scroll area the widget of each
            // recorded page. The new module is stored back in the entry, which is why the loop
            // takes entries by reference.
            entry.module = loadModule(entry.metaData, qobject_cast<QScrollArea *>(entry.item->widget()));
        }
    }
    // The modules may have changed state or been replaced, so the buttons are worked out once more
    // at the end.
    _k_clientChanged();
}

void VelmoraVCMultiDialogPrivate::prepareShow()
{
    // At the first show the modules come fresh from addModulePage, and loading them again would be
    // wasted work.
    if (shownBefore) {
        reloadModules();
    }
    shownBefore = true;
}

VelmoraVCMultiDialog::VelmoraVCMultiDialog(QWidget *parent)
    : VelmoraVCMultiDialog(*new VelmoraVCMultiDialogPrivate(this), new VPageWidget, parent)
{
}

// Takes ownership of the private object through d_ptr, which lets a subclass pass its own extended
// one; the virtual destructor of the private class makes that deletion correct. The private object
// is created before the dialog's base is constructed, so its constructor may store the dialog
// pointer but not use the dialog.
VelmoraVCMultiDialog::VelmoraVCMultiDialog(VelmoraVCMultiDialogPrivate &dd, VPageWidget *pageWidget, QWidget *parent, Qt::WindowFlags flags)
    : VPageDialog(pageWidget, parent, flags)
    , d_ptr(&dd)
{
    setFaceType(VPageWidget::Auto);
    setWindowTitle(i18nc("@title:window", "Configure"));
    setModal(false);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close | QDialogButtonBox::Help
                                     | QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::RestoreDefaults);
    // A starting state for the time before any module exists; _k_clientChanged takes over with the
    // first module page.
    box->button(QDialogButtonBox::Close)->setVisible(false);
    box->button(QDialogButtonBox::Reset)->setEnabled(false);
    box->button(QDialogButtonBox::Apply)->setEnabled(false);
    connect(box->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &VelmoraVCMultiDialog::slotApplyClicked);
    connect(box->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &VelmoraVCMultiDialog::slotOkClicked);
    connect(box->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, &VelmoraVCMultiDialog::slotDefaultClicked);
    connect(box->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &VelmoraVCMultiDialog::slotHelpClicked);
    connect(box->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &VelmoraVCMultiDialog::slotUser1Clicked);
    setButtonBox(box);
    connect(this, &VPageDialog::currentPageChanged, this, &VelmoraVCMultiDialog::_k_slotCurrentPageChanged);

    // The pages reach the dialog's edges; the header and the buttons keep the style's margins.
    const QStyle *dialogStyle = style();
    const int left = dialogStyle->pixelMetric(QStyle::PM_LayoutLeftMargin);
    const int top = dialogStyle->pixelMetric(QStyle::PM_LayoutTopMargin);
    const int right = dialogStyle->pixelMetric(QStyle::PM_LayoutRightMargin);
    const int bottom = dialogStyle->pixelMetric(QStyle::PM_LayoutBottomMargin);
    // The outer margins are removed here and given back below to the header and the button box
    // alone, so the page between them gets the full width.
    layout()->setContentsMargins({});
    pageWidget->layout()->setSpacing(0);
    pageWidget->pageHeader()->setContentsMargins(left, top, right, bottom);
    box->setContentsMargins(left, 0, right, bottom);
}

VelmoraVCMultiDialog::~VelmoraVCMultiDialog() = default;

VPageWidgetItem *VelmoraVCMultiDialog::addModulePage(const VPluginMetaData &metaData, VPageWidgetItem *parentItem)
{
    Q_D(VelmoraVCMultiDialog);
    auto *scrollArea = new UnboundScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameStyle(QFrame::NoFrame);
    scrollArea->viewport()->setAutoFillBackground(false);
    VCModule *module = d->loadModule(metaData, scrollArea);

    auto *item = new VPageWidgetItem(scrollArea, metaData.name());
    item->setHeader(metaData.name());
    item->setIcon(QIcon::fromTheme(metaData.iconName()));
    // Recorded before the page is added, because adding it may make it current, and the page
    // change then looks the module up in this list.
    d->modules.append({module, item, metaData.pluginId(), metaData});
    if (parentItem) {
        addSubPage(parentItem, item);
    } else {
        addPage(item);
    }

    // Only the first module's page is brought to the front. The buttons are updated explicitly,
    // since no page change is signalled if that page was current already.
    if (d->modules.size() == 1) {
        setCurrentPage(item);
        d->_k_clientChanged();
    }
    return item;
}

void VelmoraVCMultiDialog::closeEvent(QCloseEvent *event)
{
    Q_D(VelmoraVCMultiDialog);
    VPageDialog::closeEvent(event);
    // Only the modules go. Each QPointer turns null by itself, while the page, component name and
    // metadata stay for reloadModules. An entry that is already null is harmless to delete.
    for (const VelmoraVCMultiDialogPrivate::CreatedModuleInfo &entry : std::as_const(d->modules)) {
        delete entry.module;
    }
}

void VelmoraVCMultiDialog::showEvent(QShowEvent *event)
{
    Q_D(VelmoraVCMultiDialog);
    VPageDialog::showEvent(event);
    // Shown again by the window system after being minimised: nothing to start afresh.
    if (event->spontaneous()) {
        return;
    }
    // Has to precede the sizing below, since reloaded modules bring new widgets that can alter the
    // size hint.
    d->prepareShow();
    adjustSize();
    // No screen is found when the dialog's position lies outside all of them, and the size from
    // adjustSize then stands. Otherwise the hint is cut per dimension: 1200 × 700 on an available
    // 1024 × 768 gives 1024 × 700.
    if (const QScreen *screen = QGuiApplication::screenAt(pos())) {
        resize(sizeHint().boundedTo(screen->availableSize()));
    }
}

// Only the current page's module is set to its defaults, and nothing is committed: saving and the
// signal wait for OK or Apply.
void VelmoraVCMultiDialog::slotDefaultClicked()
{
    Q_D(VelmoraVCMultiDialog);
    if (VCModule *module = d->moduleOf(currentPage())) {
        module->defaults();
    }
    d->_k_clientChanged();
}

void VelmoraVCMultiDialog::slotUser1Clicked()
{
    Q_D(VelmoraVCMultiDialog);
    if (VCModule *module = d->moduleOf(currentPage())) {
        module->load();
    }
    d->_k_clientChanged();
}

void VelmoraVCMultiDialog::slotApplyClicked()
{
    Q_D(VelmoraVCMultiDialog);
    // Moving the focus to the button takes it from an input field that may still hold an edit, so
    // a field that hands over its value on losing focus does so before the modules are saved.
    buttonBox()->button(QDialogButtonBox::Apply)->setFocus();
    d->applyChanges();
}

void VelmoraVCMultiDialog::slotOkClicked()
{
    Q_D(VelmoraVCMultiDialog);
    // Matters most when Enter triggers OK from within a field, as the focus would otherwise stay
    // there during the save.
    buttonBox()->button(QDialogButtonBox::Ok)->setFocus();
    d->applyChanges();
    accept();
}

void VelmoraVCMultiDialog::slotHelpClicked()
{
    Q_D(VelmoraVCMultiDialog);
    const VPageWidgetItem *item = currentPage();
    if (!item) {
        return;
    }
    const VCModule *module = d->moduleOf(item);
    const QString docPath = module ? module->metaData().value(u"X-DocPath"_s) : QString();
    // A relative path is completed to a help address, while one with its own scheme is kept:
    // "abc/index.html" becomes "help:/abc/index.html", but an https address stays as it is.
    // Without a path the result is the bare "help:/".
    const QUrl url = QUrl(u"help:/"_s).resolved(QUrl(docPath));
    // The three documentation schemes go to the help centre; anything else is left to the
    // desktop's handler for its scheme.
    if (url.scheme() != u"help" && url.scheme() != u"man" && url.scheme() != u"info") {
        QDesktopServices::openUrl(url);
        return;
    }
    const QString helpCenter = QStandardPaths::findExecutable(u"vhelpcenter"_s);
    if (helpCenter.isEmpty()) {
        qCWarning(VELMORA_LOG) << "Could not find vhelpcenter in PATH.";
        return;
    }
    // Started detached, so the help centre outlives this application. The error box reports only a
    // failure to start, not a page that is missing.
    if (!QProcess::startDetached(helpCenter, {url.toString()})) {
        VMessageBox::error(this, i18n("The help centre %1 could not be started.", helpCenter));
    }
}

// This slot and the next exist because the private class is no QObject and cannot receive signals
// itself; they only pass the call on.
void VelmoraVCMultiDialog::_k_slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous)
{
    Q_D(VelmoraVCMultiDialog);
    d->_k_slotCurrentPageChanged(current, previous);
}

void VelmoraVCMultiDialog::_k_clientChanged()
{
    Q_D(VelmoraVCMultiDialog);
    d->_k_clientChanged();
}
