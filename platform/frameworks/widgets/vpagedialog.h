#pragma once

#include "vpagewidget.h"

#include <QDialog>

class QDialogButtonBox;

// A dialog of pages (see VPageWidget) above a row of buttons, by default OK and Cancel.
//
// The button box's accepted and rejected signals accept and reject the dialog; the dialog
// forwards the page widget's currentPageChanged, so blocking the dialog's signals keeps page
// changes it makes itself from its own receivers.
class VPageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VPageDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~VPageDialog() override;

    VPageWidget::FaceType faceType() const;
    void setFaceType(VPageWidget::FaceType faceType);

    VPageWidgetItem *addPage(VPageWidgetItem *item);
    VPageWidgetItem *addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item);
    VPageWidgetItem *currentPage() const;
    void setCurrentPage(VPageWidgetItem *item);

    QDialogButtonBox *buttonBox() const;
    // Puts `box` below the pages in place of the current button box, which is deleted. The
    // dialog takes `box` over.
    void setButtonBox(QDialogButtonBox *box);

Q_SIGNALS:
    void currentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous);

protected:
    // For subclasses that bring a page widget of their own; the dialog takes it over.
    VPageDialog(VPageWidget *pageWidget, QWidget *parent, Qt::WindowFlags flags = {});

    VPageWidget *pageWidget() const;

private:
    VPageWidget *m_pageWidget;
    QDialogButtonBox *m_buttonBox = nullptr;
};
