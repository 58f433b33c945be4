#pragma once

#include "vconfiggroup.h"
#include "vsharedconfig.h"

#include <QObject>

#include <memory>
#include <vector>

// One setting of a VConfigSkeleton: where it lives in the file, the texts a configuration
// dialog shows for it, and whether the file lets it change.
class VConfigSkeletonItem
{
public:
    VConfigSkeletonItem(const QString &group, const QString &key);
    virtual ~VConfigSkeletonItem();
    Q_DISABLE_COPY_MOVE(VConfigSkeletonItem)

    QString group() const;
    QString key() const;

    QString label() const;
    void setLabel(const QString &label);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QString whatsThis() const;
    void setWhatsThis(const QString &whatsThis);

    // Returns whether the file marked the entry immutable when it was last read.
    bool isImmutable() const;

    // Sets the value from `config`: the stored one, or the default when the entry is absent
    // or unreadable.
    virtual void readConfig(VConfig *config) = 0;
    // Stores the value in `config` when it changed since it was read or last stored: as an
    // entry, or by removing the entry when the value is the default, so that the file holds
    // only what differs from the defaults. The configuration refuses immutable entries.
    virtual void writeConfig(VConfig *config) = 0;
    virtual void setDefault() = 0;
    // With `on`, keeps the value aside and shows the default; without, brings the value back.
    virtual void useDefault(bool on) = 0;

protected:
    void setImmutable(bool immutable);

private:
    QString m_group;
    QString m_key;
    QString m_label;
    QString m_toolTip;
    QString m_whatsThis;
    bool m_immutable = false;
};

// An item whose value lives in a member of the skeleton's subclass (`reference`), which it
// sets to the default on construction. T is any type VConfigGroup reads and writes.
template<typename T>
class VConfigSkeletonGenericItem : public VConfigSkeletonItem
{
public:
    VConfigSkeletonGenericItem(const QString &group, const QString &key, T &reference, const T &defaultValue)
        : VConfigSkeletonItem(group, key)
        , m_reference(reference)
        , m_default(defaultValue)
        , m_stored(defaultValue)
    {
        m_reference = defaultValue;
    }

    T value() const { return m_reference; }
    T defaultValue() const { return m_default; }
    // Changes the value whether or not the file marks the entry immutable; the configuration
    // still refuses to store an immutable entry.
    void setValue(const T &value) { m_reference = value; }

    void readConfig(VConfig *config) override
    {
        const VConfigGroup configGroup = config->group(group());
        m_reference = configGroup.readEntry(key(), m_default);
        m_stored = m_reference;
        setImmutable(configGroup.isEntryImmutable(key()));
    }

    void writeConfig(VConfig *config) override
    {
        if (m_reference == m_stored) {
            return;
        }
        VConfigGroup configGroup = config->group(group());
        if (m_reference == m_default) {
            configGroup.deleteEntry(key());
        } else {
            configGroup.writeEntry(key(), m_reference);
        }
        m_stored = m_reference;
    }

    void setDefault() override
    {
        m_reference = m_default;
    }

    void useDefault(bool on) override
    {
        if (on) {
            m_setAside = m_reference;
            m_reference = m_default;
        } else {
            m_reference = m_setAside;
        }
    }

private:
    T &m_reference;
    const T m_default;
    // The value as last read or stored, to tell whether writing is needed.
    T m_stored;
    T m_setAside{};
};

// Typed settings of one configuration file, bound to members of a subclass. The subclass
// declares its items in its constructor, each under a group (setCurrentGroup) and a key:
//
//     setCurrentGroup(u"View"_s);
//     m_sideBarOpenItem = addItem(std::make_unique<ItemBool>(currentGroup(), u"SideBarOpen"_s, m_sideBarOpen, true));
//
// and calls read() (or load()) to fill the members. The skeleton owns its items.
class VConfigSkeleton : public QObject
{
    Q_OBJECT

public:
    using ItemString = VConfigSkeletonGenericItem<QString>;
    using ItemBool = VConfigSkeletonGenericItem<bool>;
    using ItemInt = VConfigSkeletonGenericItem<int>;
    using ItemIntList = VConfigSkeletonGenericItem<QList<int>>;

    // Opens the shared configuration `configName` (see VSharedConfig::openConfig).
    explicit VConfigSkeleton(const QString &configName = QString(), QObject *parent = nullptr);
    ~VConfigSkeleton() override;

    void setCurrentGroup(const QString &group);
    QString currentGroup() const;

    // Takes the item and registers it under `name`, by default its key. Returns the item.
    template<typename Item>
    Item *addItem(std::unique_ptr<Item> item, const QString &name = QString())
    {
        Item *added = item.get();
        insertItem(std::move(item), name);
        return added;
    }
    // Returns the item registered under `name`, or null.
    VConfigSkeletonItem *findItem(const QString &name) const;
    // Returns whether the item registered under `name` is immutable (false for no such item).
    bool isImmutable(const QString &name) const;

    // Sets every item from the configuration as it is in memory.
    void read();
    // Reads the file again, then sets every item from it.
    void load();
    // Stores the items that changed and writes the file, then emits configChanged. Returns
    // false (without the signal) when the file could not be written.
    bool save();
    // Sets every item to its default.
    void setDefaults();
    // Shows the defaults (true) or brings back the values they replaced (false). Returns
    // whether the defaults were shown before.
    bool useDefaults(bool on);

    VConfig *config() const;
    VSharedConfig::Ptr sharedConfig() const;

Q_SIGNALS:
    // Emitted after save() wrote the settings, so that whoever shows them can follow at once.
    void configChanged();

private:
    struct NamedItem {
        QString name;
        std::unique_ptr<VConfigSkeletonItem> item;
    };

    void insertItem(std::unique_ptr<VConfigSkeletonItem> item, const QString &name);

    VSharedConfig::Ptr m_config;
    QString m_currentGroup;
    std::vector<NamedItem> m_items;
    bool m_usingDefaults = false;
};
