#include "sortfilterproxymodel.h"

#include "model.h"

#include <plugin.h>

#include <QCollator>

namespace Velmora {

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Set before any source model arrives, so the entries are sorted from the first one on.
    sort(0, Qt::AscendingOrder);
}

SortFilterProxyModel::~SortFilterProxyModel() = default;

bool SortFilterProxyModel::lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const
{
    const VelmoraInterface::Plugin *left = Model::plugin(sourceLeft);
    const VelmoraInterface::Plugin *right = Model::plugin(sourceRight);
    const int leftWeight = left->sortWeight();
    const int rightWeight = right->sortWeight();
    if (leftWeight != rightWeight) {
        return leftWeight < rightWeight;
    }
    // The collator follows the locale at the time of comparing, so a changed locale orders
    // the next sort its way.
    return QCollator().compare(left->title(), right->title()) < 0;
}

} // namespace Velmora
