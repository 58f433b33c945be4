/*
 * Moves a set of settings between the items that hold them and one shared configuration. The
 * skeleton runs through its items in the order they were added, and each item reads or writes its
 * own entry. read() takes what is in memory, load() parses the file again first, and save() puts
 * the items into the configuration before syncing it to the file.
 */
#include "vconfigskeleton.h"

VConfigSkeletonItem::VConfigSkeletonItem(const QString &group, const QString &key)
    : m_group(group)
    , m_key(key)
{
}

VConfigSkeletonItem::~VConfigSkeletonItem() = default;

QString VConfigSkeletonItem::group() const
{
    return m_group;
}

QString VConfigSkeletonItem::key() const
{
    return m_key;
}

QString VConfigSkeletonItem::label() const
{
    return m_label;
}

void VConfigSkeletonItem::setLabel(const QString &label)
{
    m_label = label;
}

QString VConfigSkeletonItem::toolTip() const
{
    return m_toolTip;
}

void VConfigSkeletonItem::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
}

QString VConfigSkeletonItem::whatsThis() const
{
    return m_whatsThis;
}

void VConfigSkeletonItem::setWhatsThis(const QString &whatsThis)
{
    m_whatsThis = whatsThis;
}

bool VConfigSkeletonItem::isImmutable() const
{
    return m_immutable;
}

void VConfigSkeletonItem::setImmutable(bool immutable)
{
    m_immutable = immutable;
}

VConfigSkeleton::VConfigSkeleton(const QString &configName, QObject *parent)
    : QObject(parent)
    , m_config(VSharedConfig::openConfig(configName))
{
}

VConfigSkeleton::~VConfigSkeleton() = default;

void VConfigSkeleton::setCurrentGroup(const QString &group)
{
    m_currentGroup = group;
}

QString VConfigSkeleton::currentGroup() const
{
    return m_currentGroup;
}

void VConfigSkeleton::insertItem(std::unique_ptr<VConfigSkeletonItem> item, const QString &name)
{
    // The key has to be fetched before the item is moved into the list, after which `item` is
    // null.
    const QString itemName = name.isEmpty() ? item->key() : name;
    m_items.push_back(NamedItem{itemName, std::move(item)});
}

VConfigSkeletonItem *VConfigSkeleton::findItem(const QString &name) const
{
    // The first match wins: of two items under one name, only the earlier is found here, though
    // both are still read and saved.
    for (const NamedItem &named : m_items) {
        if (named.name == name) {
            return named.item.get();
        }
    }
    return nullptr;
}

bool VConfigSkeleton::isImmutable(const QString &name) const
{
    const VConfigSkeletonItem *item = findItem(name);
    return item && item->isImmutable();
}

void VConfigSkeleton::read()
{
    for (const NamedItem &named : m_items) {
        named.item->readConfig(m_config.get());
    }
}

void VConfigSkeleton::load()
{
    // Must come before read(), which looks only at the configuration in memory. Other holders of
    // the shared configuration see the reparsed contents too.
    m_config->reparseConfiguration();
    read();
}

bool VConfigSkeleton::save()
{
    for (const NamedItem &named : m_items) {
        named.item->writeConfig(m_config.get());
    }
    if (!m_config->sync()) {
        return false;
    }
    Q_EMIT configChanged();
    return true;
}

void VConfigSkeleton::setDefaults()
{
    // Changes only the values in the items; the configuration is untouched until save().
    for (const NamedItem &named : m_items) {
        named.item->setDefault();
    }
}

bool VConfigSkeleton::useDefaults(bool on)
{
    // Repeating a call must not reach the items. With value 5 and default 3, a second
    // useDefault(true) would set aside the 3 and lose the 5.
    if (on == m_usingDefaults) {
        return m_usingDefaults;
    }
    for (const NamedItem &named : m_items) {
        named.item->useDefault(on);
    }
    m_usingDefaults = on;
    // `on` differs from the earlier state here, so its opposite is that earlier state.
    return !on;
}

VConfig *VConfigSkeleton::config() const
{
    return m_config.get();
}

VSharedConfig::Ptr VConfigSkeleton::sharedConfig() const
{
    return m_config;
}
