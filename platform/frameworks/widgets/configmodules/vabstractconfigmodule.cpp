/*
 * Holds the state a settings dialog follows: the wanted buttons and two flags whose setters signal
 * changes. load() and save() clear needsSave through its setter, so a subclass calls them last,
 * after its own widget updates may have raised the flag. None of load(), save() and defaults()
 * touches representsDefaults here.
 */
#include "vabstractconfigmodule.h"

VAbstractConfigModule::VAbstractConfigModule(QObject *parent, const VPluginMetaData &metaData)
    : QObject(parent)
    , m_metaData(metaData)
{
}

VAbstractConfigModule::~VAbstractConfigModule() = default;

VPluginMetaData VAbstractConfigModule::metaData() const
{
    return m_metaData;
}

VAbstractConfigModule::Buttons VAbstractConfigModule::buttons() const
{
    return m_buttons;
}

void VAbstractConfigModule::setButtons(Buttons buttons)
{
    m_buttons = buttons;
}

bool VAbstractConfigModule::needsSave() const
{
    return m_needsSave;
}

void VAbstractConfigModule::setNeedsSave(bool needsSave)
{
    // Stopping here keeps a slot that sets the same value again from signalling endlessly.
    if (needsSave == m_needsSave) {
        return;
    }
    m_needsSave = needsSave;
    Q_EMIT needsSaveChanged();
}

bool VAbstractConfigModule::representsDefaults() const
{
    return m_representsDefaults;
}

void VAbstractConfigModule::setRepresentsDefaults(bool representsDefaults)
{
    if (representsDefaults == m_representsDefaults) {
        return;
    }
    m_representsDefaults = representsDefaults;
    Q_EMIT representsDefaultsChanged();
}

void VAbstractConfigModule::load()
{
    setNeedsSave(false);
}

void VAbstractConfigModule::save()
{
    setNeedsSave(false);
}

void VAbstractConfigModule::defaults()
{
}
