#pragma once

#include "velmoraprivate_export.h"

#include <QScrollArea>

// A scroll area that asks for the room its widget wants, so that a dialog opens with a page
// shown whole; it scrolls only when the dialog is made smaller than that.
class VELMORAPRIVATE_EXPORT UnboundScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit UnboundScrollArea(QWidget *parent = nullptr);
    ~UnboundScrollArea() override;

    // The widget's size hint, widened by a vertical scroll bar so that one appearing does not
    // cover the page; the base size hint without a widget.
    QSize sizeHint() const override;
};
