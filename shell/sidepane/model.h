#pragma once

#include "velmoraprivate_export.h"

#include <QList>
#include <QStringListModel>

namespace VelmoraInterface {
class Plugin;
}

namespace Velmora {

class Navigator;

// The navigator's entries: one row per plugin, in the order of the plugin list. Each index
// carries its plugin as internal pointer; titles and icons are shown as the navigator's view
// mode asks. The base model only counts the rows, its strings stay empty.
class VELMORAPRIVATE_EXPORT Model : public QStringListModel
{
    Q_OBJECT

public:
    explicit Model(Navigator *parentNavigator);
    ~Model() override;

    // Replaces the entries by one row per plugin: all rows are removed, then the new ones
    // inserted, so that views and proxies rebuild from scratch.
    void setPluginList(const QList<VelmoraInterface::Plugin *> &plugins);
    QList<VelmoraInterface::Plugin *> pluginList() const;

    // Returns the plugin an index of this model stands for, or null.
    static VelmoraInterface::Plugin *plugin(const QModelIndex &index);

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<VelmoraInterface::Plugin *> m_pluginList;
    Navigator *const m_parentNavigator;
};

} // namespace Velmora
