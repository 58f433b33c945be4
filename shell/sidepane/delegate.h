#pragma once

#include "velmoraprivate_export.h"

#include <QStyledItemDelegate>

namespace Velmora {

class Navigator;

// Draws a navigator entry as the navigator's view mode asks: the icon above the title, the
// icon alone or the title alone, each centred in the entry.
class VELMORAPRIVATE_EXPORT Delegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit Delegate(Navigator *parentNavigator);
    ~Delegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Returns an invalid size for an index that stands for no plugin.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Navigator *const m_navigator;
};

} // namespace Velmora
