#include "unboundscrollarea.h"

#include <QScrollBar>

UnboundScrollArea::UnboundScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

UnboundScrollArea::~UnboundScrollArea() = default;

QSize UnboundScrollArea::sizeHint() const
{
    if (!widget()) {
        return QScrollArea::sizeHint();
    }
    // A few pixels more keep the widget's edge clear of the scroll bar.
    return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width() + 4, 0);
}
