/*
 * Filters requests before Qt's selection model sees them, so that a Clear without a replacement
 * has no effect.
 */
#include "selectionmodel.h"

namespace Velmora {

SelectionModel::SelectionModel(QAbstractItemModel *model, QObject *parent)
    : QItemSelectionModel(model, parent)
{
}

SelectionModel::~SelectionModel() = default;

// Qt's reset() comes through here too, so the navigator's reset() keeps the current entry.
void SelectionModel::clear()
{
}

void SelectionModel::select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    if (!index.isValid() && command.testFlag(QItemSelectionModel::Clear)) {
        return;
    }
    QItemSelectionModel::select(index, command);
}

void SelectionModel::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    // ClearAndSelect contains Clear, so it is dropped too when nothing is given to select.
    if (selection.isEmpty() && command.testFlag(QItemSelectionModel::Clear)) {
        return;
    }
    QItemSelectionModel::select(selection, command);
}

} // namespace Velmora
