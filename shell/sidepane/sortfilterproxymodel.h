#pragma once

#include "velmoraprivate_export.h"

#include <QSortFilterProxyModel>

namespace Velmora {

// Orders the navigator's entries: by the plugins' sort weight, lower first, and plugins of
// equal weight by title as the current locale collates them.
class VELMORAPRIVATE_EXPORT SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);
    ~SortFilterProxyModel() override;

protected:
    bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;
};

} // namespace Velmora
