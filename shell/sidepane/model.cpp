#include "model.h"

#include "navigator.h"

#include <plugin.h>

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace Velmora {

Model::Model(Navigator *parentNavigator)
    : QStringListModel(parentNavigator)
    , m_parentNavigator(parentNavigator)
{
}

Model::~Model() = default;

void Model::setPluginList(const QList<VelmoraInterface::Plugin *> &plugins)
{
    // The rows go before the list changes: while they are removed, listeners may still ask
    // for the plugins they showed.
    removeRows(0, rowCount());
    m_pluginList = plugins;
    insertRows(0, static_cast<int>(m_pluginList.size()));
}

QList<VelmoraInterface::Plugin *> Model::pluginList() const
{
    return m_pluginList;
}

VelmoraInterface::Plugin *Model::plugin(const QModelIndex &index)
{
    return static_cast<VelmoraInterface::Plugin *>(index.internalPointer());
}

QModelIndex Model::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_pluginList.size()) {
        return {};
    }
    return createIndex(row, column, m_pluginList.at(row));
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    const VelmoraInterface::Plugin *entry = index.isValid() ? plugin(index) : nullptr;
    if (!entry) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_parentNavigator->showText() ? QVariant(entry->title()) : QVariant();
    case Qt::DecorationRole:
        if (!m_parentNavigator->showIcons()) {
            return QVariant();
        }
        // The entry's layout keeps room for an icon; a theme that lacks the plugin's icon gets a
        // generic one, so that the title is not drawn outside its entry.
        return QIcon::fromTheme(entry->icon(), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    case Qt::ToolTipRole:
        // Without its text an entry is only an icon; the tool tip then names it.
        return m_parentNavigator->showText() ? QVariant() : QVariant(entry->title());
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    case Qt::UserRole:
        return entry->identifier();
    default:
        return QStringListModel::data(index, role);
    }
}

Qt::ItemFlags Model::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QStringListModel::flags(index) & ~Qt::ItemIsEditable;
    if (!index.isValid()) {
        return result & ~Qt::ItemIsDropEnabled;
    }
    const VelmoraInterface::Plugin *entry = plugin(index);
    if (entry && entry->disabled()) {
        return result & ~(Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    }
    return result | Qt::ItemIsDropEnabled;
}

} // namespace Velmora
