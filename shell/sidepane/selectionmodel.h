#pragma once

#include "velmoraprivate_export.h"

#include <QItemSelectionModel>

namespace Velmora {

// A selection that is never emptied: the navigator always shows the current plugin, also after
// a click on empty space, which the view turns into "clear the selection".
class VELMORAPRIVATE_EXPORT SelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    SelectionModel(QAbstractItemModel *model, QObject *parent);
    ~SelectionModel() override;

    // Does nothing.
    void clear() override;

    // Passes the request on, unless it would only clear the selection: an empty selection or
    // an invalid index together with the Clear flag is ignored.
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
};

} // namespace Velmora
