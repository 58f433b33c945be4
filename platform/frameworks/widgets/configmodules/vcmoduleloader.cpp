/*
 * Turns plugin metadata into a configuration module ready to show: the factory creates it, load()
 * then brings in the stored settings, and a failure yields an error page instead, so callers need
 * no null check.
 */
#include "vcmoduleloader.h"

#include "vcmodule.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(configModulesLog, "org.zuq.configmodules", QtWarningMsg)

// Stands in for a module that could not be loaded: a page that tells the user why.
class ErrorModule final : public VCModule
{
    Q_OBJECT

public:
    ErrorModule(QWidget *parent, const VPluginMetaData &metaData, const QString &errorText)
        : VCModule(parent, metaData)
    {
        setButtons(NoAdditionalButton);
        // The layout installs itself on the widget, which then owns it along with the label, so
        // both go when the module deletes its widget.
        auto *layout = new QVBoxLayout(widget());
        auto *label = new QLabel(QCoreApplication::translate("VCModuleLoader", "The settings page could not be loaded.\n%1").arg(errorText),
                                 widget());
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        layout->addStretch();
    }
};

} // namespace

VCModule *VCModuleLoader::loadModule(const VPluginMetaData &metaData, QWidget *parent, const QVariantList &args)
{
    const auto result = VPluginFactory::instantiatePlugin<VCModule>(metaData, parent, args);
    if (!result) {
        qCWarning(configModulesLog) << "Cannot load the configuration module" << metaData.pluginId() << ":" << result.errorText;
        return new ErrorModule(parent, metaData, result.errorText);
    }
    // Comes after construction because the module's constructor builds the controls; the error
    // page above returns without this step.
    result.plugin->load();
    return result.plugin;
}

#include "vcmoduleloader.moc"
