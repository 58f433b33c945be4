/*
 * Presents plugin components as top-level pages with their modules as sub-pages. Registration only
 * collects plugin data; the first show that the program itself causes turns it into pages, and
 * addModulePage loads each module as its page is made. Each such show, the first included, also
 * goes through the inherited prepareShow, which decides whether the modules must return to their
 * stored settings. Shows reported by the window system skip both steps.
 */
#include "velmorasettingsdialog.h"

#include "velmoravcmultidialog_p.h"

#include <vpagewidgetitem.h>
#include <vsharedconfig.h>

#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

class VelmoraSettingsDialogPrivate : public VelmoraVCMultiDialogPrivate
{
public:
    explicit VelmoraSettingsDialogPrivate(VelmoraSettingsDialog *dialog)
        : VelmoraVCMultiDialogPrivate(dialog)
    {
    }

    struct Component {
        VPluginMetaData plugin;
        QList<VPluginMetaData> modules;
    };

    void buildPages();
    VPageWidgetItem *createComponentPage(const QString &name, const QString &description, const QString &iconName);

    QList<Component> registeredComponents;
    bool firstShow = true;

private:
    Q_DECLARE_PUBLIC(VelmoraSettingsDialog)
};

// Runs once, so a component has to be registered before the first show to get a page. The
// component's page is made before its modules' pages because addModulePage takes it as their
// parent.
void VelmoraSettingsDialogPrivate::buildPages()
{
    Q_Q(VelmoraSettingsDialog);
    for (const Component &component : std::as_const(registeredComponents)) {
        VPageWidgetItem *page = createComponentPage(component.plugin.name(), component.plugin.description(), component.plugin.iconName());
        for (const VPluginMetaData &module : component.modules) {
            q->addModulePage(module, page);
        }
    }
    // A module may have written the component's file through an object of its own.
    QObject::connect(q, &VelmoraVCMultiDialog::configCommitted, q, [](const QString &componentName) {
        // The name is the plugin id that addModulePage recorded for the saved module: an id of
        // "abc" has "abcrc" read again.
        VSharedConfig::openConfig(componentName + u"rc"_s)->reparseConfiguration();
    });
}

VPageWidgetItem *VelmoraSettingsDialogPrivate::createComponentPage(const QString &name, const QString &description, const QString &iconName)
{
    Q_Q(VelmoraSettingsDialog);
    const QIcon icon = QIcon::fromTheme(iconName);
    auto *page = new QWidget(q);
    auto *layout = new QVBoxLayout(page);
    auto *iconLabel = new QLabel(page);
    iconLabel->setPixmap(icon.pixmap(128, 128));
    layout->addWidget(iconLabel);
    auto *descriptionLabel = new QLabel(description, page);
    // The description is always read as markup, even when it contains no tags.
    descriptionLabel->setTextFormat(Qt::RichText);
    descriptionLabel->setWordWrap(true);
    layout->addWidget(descriptionLabel);
    layout->addStretch();

    auto *item = new VPageWidgetItem(page, name);
    item->setIcon(icon);
    return q->addPage(item);
}

VelmoraSettingsDialog::VelmoraSettingsDialog(QWidget *parent)
    : VelmoraVCMultiDialog(*new VelmoraSettingsDialogPrivate(this), new VPageWidget, parent)
{
}

VelmoraSettingsDialog::~VelmoraSettingsDialog() = default;

void VelmoraSettingsDialog::registerPluginModules(const VPluginMetaData &pluginMetaData, const QList<VPluginMetaData> &modules)
{
    Q_D(VelmoraSettingsDialog);
    d->registeredComponents.append({pluginMetaData, modules});
}

void VelmoraSettingsDialog::showEvent(QShowEvent *event)
{
    Q_D(VelmoraSettingsDialog);
    // Unlike the plain dialog's, the size stays what the user made it from one showing to
    // the next.
    if (!event->spontaneous()) {
        if (d->firstShow) {
            // Holds back painting until the whole tree is in place, so the pages do not appear one
            // after another.
            setUpdatesEnabled(false);
            d->buildPages();
            d->firstShow = false;
            setUpdatesEnabled(true);
        }
        // On the first show this only notes that the dialog was shown, as buildPages has just
        // loaded the modules.
        d->prepareShow();
    }
    // Passes over VelmoraVCMultiDialog::showEvent on purpose: it would call prepareShow a second
    // time, reloading modules just loaded, and would resize the dialog.
    VPageDialog::showEvent(event);
}
