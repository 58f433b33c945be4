// The shell's settings page: which plugin the window starts with and whether the side bar is
// shown. The window applies what is saved here at once; the start-up plugin counts from the
// next start.
#include <prefs.h>
#include <vcmodule.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using Velmora::Prefs;

namespace {

// Gives a check box the texts of the setting it edits, and locks it when the setting is.
void describe(QWidget *widget, const VConfigSkeletonItem *item)
{
    widget->setToolTip(item->toolTip());
    widget->setWhatsThis(item->whatsThis());
    widget->setEnabled(!item->isImmutable());
}

// The plugins the window can start with: those with a part, as the window orders them.
QList<VPluginMetaData> startablePlugins()
{
    QList<VPluginMetaData> plugins = VPluginMetaData::findPlugins(u"pim6/velmora"_s, [](const VPluginMetaData &metaData) {
        const QJsonObject raw = metaData.rawData();
        return raw.value(u"X-ZUQ-VelmoraPluginVersion"_s).toInt() == 11 && raw.value(u"X-ZUQ-VelmoraPluginHasPart"_s).toBool(true);
    });
    std::stable_sort(plugins.begin(), plugins.end(), [](const VPluginMetaData &left, const VPluginMetaData &right) {
        return left.rawData().value(u"X-ZUQ-Weight"_s).toInt() < right.rawData().value(u"X-ZUQ-Weight"_s).toInt();
    });
    return plugins;
}

} // namespace

class VelmoraConfigModule final : public VCModule
{
    Q_OBJECT

public:
    VelmoraConfigModule(QObject *parent, const VPluginMetaData &metaData, const QVariantList &)
        : VCModule(parent, metaData)
        , m_forceStartupPlugin(new QCheckBox(Prefs::self()->forceStartupPluginItem()->label(), widget()))
        , m_startupPlugin(new QComboBox(widget()))
        , m_sideBarOpen(new QCheckBox(Prefs::self()->sideBarOpenItem()->label(), widget()))
    {
        m_forceStartupPlugin->setObjectName(u"forceStartupPlugin"_s);
        m_startupPlugin->setObjectName(u"startupPlugin"_s);
        m_sideBarOpen->setObjectName(u"sideBarOpen"_s);
        describe(m_forceStartupPlugin, Prefs::self()->forceStartupPluginItem());
        describe(m_sideBarOpen, Prefs::self()->sideBarOpenItem());
        for (const VPluginMetaData &plugin : startablePlugins()) {
            m_startupPlugin->addItem(QIcon::fromTheme(plugin.iconName()), plugin.name(), plugin.pluginId());
        }

        auto *startup = new QGroupBox(tr("Start-up"), widget());
        auto *startupLayout = new QHBoxLayout(startup);
        startupLayout->addWidget(m_forceStartupPlugin);
        startupLayout->addWidget(m_startupPlugin, 1);
        auto *window = new QGroupBox(tr("Window"), widget());
        auto *windowLayout = new QVBoxLayout(window);
        windowLayout->addWidget(m_sideBarOpen);
        auto *layout = new QVBoxLayout(widget());
        layout->addWidget(startup);
        layout->addWidget(window);
        layout->addStretch();

        connect(m_forceStartupPlugin, &QCheckBox::toggled, this, &VelmoraConfigModule::updateState);
        connect(m_startupPlugin, &QComboBox::currentIndexChanged, this, &VelmoraConfigModule::updateState);
        connect(m_sideBarOpen, &QCheckBox::toggled, this, &VelmoraConfigModule::updateState);
    }

    void load() override
    {
        showValues(Prefs::forceStartupPlugin(), Prefs::forcedStartupPlugin(), Prefs::sideBarOpen());
        m_loadedPluginIndex = m_startupPlugin->currentIndex();
        VCModule::load();
        updateState();
    }

    void save() override
    {
        Prefs::setForceStartupPlugin(m_forceStartupPlugin->isChecked());
        Prefs::setForcedStartupPlugin(m_startupPlugin->currentData().toString());
        Prefs::setSideBarOpen(m_sideBarOpen->isChecked());
        Prefs::self()->save();
        m_loadedPluginIndex = m_startupPlugin->currentIndex();
        VCModule::save();
        updateState();
    }

    void defaults() override
    {
        const Prefs *prefs = Prefs::self();
        showValues(prefs->forceStartupPluginItem()->defaultValue(), prefs->forcedStartupPluginItem()->defaultValue(),
             prefs->sideBarOpenItem()->defaultValue());
    }

private:
    void showValues(bool forceStartupPlugin, const QString &startupPlugin, bool sideBarOpen)
    {
        m_forceStartupPlugin->setChecked(forceStartupPlugin);
        m_startupPlugin->setCurrentIndex(pluginIndex(startupPlugin));
        m_sideBarOpen->setChecked(sideBarOpen);
        updateState();
    }

    // The entry of the plugin the window would start with for the setting `startupPlugin`:
    // the window takes the first plugin whose id contains it, so a stored "tasks" is Tasks.
    int pluginIndex(const QString &startupPlugin) const
    {
        const int exact = m_startupPlugin->findData(startupPlugin);
        if (exact != -1) {
            return exact;
        }
        for (int index = 0; index < m_startupPlugin->count(); ++index) {
            if (m_startupPlugin->itemData(index).toString().contains(startupPlugin)) {
                return index;
            }
        }
        return m_startupPlugin->count() > 0 ? 0 : -1;
    }

    void updateState()
    {
        const Prefs *prefs = Prefs::self();
        m_startupPlugin->setEnabled(m_forceStartupPlugin->isChecked() && !prefs->forcedStartupPluginItem()->isImmutable());
        // The plugin is compared by what the list showed when it was loaded, as the stored
        // value may name it by a part of its id.
        setNeedsSave(m_forceStartupPlugin->isChecked() != Prefs::forceStartupPlugin() || m_startupPlugin->currentIndex() != m_loadedPluginIndex
                     || m_sideBarOpen->isChecked() != Prefs::sideBarOpen());
        setRepresentsDefaults(m_forceStartupPlugin->isChecked() == prefs->forceStartupPluginItem()->defaultValue()
                              && m_startupPlugin->currentIndex() == pluginIndex(prefs->forcedStartupPluginItem()->defaultValue())
                              && m_sideBarOpen->isChecked() == prefs->sideBarOpenItem()->defaultValue());
    }

    QCheckBox *const m_forceStartupPlugin;
    QComboBox *const m_startupPlugin;
    QCheckBox *const m_sideBarOpen;
    int m_loadedPluginIndex = -1;
};

VCMODULE_FACTORY(VelmoraConfigModule, "vcm_velmora.json");

#include "velmoraconfigmodule.moc"
