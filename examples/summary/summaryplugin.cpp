// The Summary plugin: a side-pane entry whose part gives an overview of the loaded plugins.
#include "summarypart.h"

#include <plugin.h>

class SummaryPlugin final : public VelmoraInterface::Plugin
{
    Q_OBJECT

public:
    SummaryPlugin(VelmoraInterface::Core *core, const QVariantList &)
        : VelmoraInterface::Plugin(core)
    {
    }

    // The same as "X-ZUQ-Weight" in the metadata, which the plugin is not given.
    int sortWeight() const override { return 100; }

protected:
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        return {new SummaryPart(core(), this), {}};
    }
};

VELMORA_PLUGIN_FACTORY(SummaryPlugin, "summaryplugin.json");

#include "summaryplugin.moc"
