#pragma once

// Complete, so that the signal's argument type is the one its receivers register.
#include "vpagewidgetitem.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;

namespace VPageWidgetInternal {
class NavigationView;
}

// Pages, one shown at a time, with a navigation beside them that names each page and a header
// above the page shown. Pages can hold sub-pages, shown as a tree.
//
// The widget owns the items added to it and their widgets. The first page added becomes the
// current one; from then on there always is a current page.
class VPageWidget : public QWidget
{
    Q_OBJECT

public:
    // How the navigation looks: none (Plain), a flat list (List), a tree (Tree), or chosen by
    // the pages (Auto: Plain for one page, Tree once a page has sub-pages, List otherwise).
    enum FaceType {
        Auto,
        Plain,
        List,
        Tree,
    };
    Q_ENUM(FaceType)

    explicit VPageWidget(QWidget *parent = nullptr);
    ~VPageWidget() override;

    FaceType faceType() const;
    void setFaceType(FaceType faceType);

    // Adds `item` after the top-level pages. Returns `item`.
    VPageWidgetItem *addPage(VPageWidgetItem *item);
    // Adds `item` after the sub-pages of `parent`, a page of this widget. Returns `item`.
    VPageWidgetItem *addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item);
    // Returns the sub-pages of `parent`, or the top-level pages for null, in their order.
    QList<VPageWidgetItem *> pages(VPageWidgetItem *parent = nullptr) const;

    // The page shown; null before a page was added.
    VPageWidgetItem *currentPage() const;
    // Shows `item`, a page of this widget; null or an unknown item changes nothing.
    void setCurrentPage(VPageWidgetItem *item);

    // The title shown above the page.
    QWidget *pageHeader() const;

Q_SIGNALS:
    // Emitted whenever another page is shown, whether the user or setCurrentPage chose it.
    void currentPageChanged(VPageWidgetItem *current, VPageWidgetItem *previous);

private:
    void insertPage(QStandardItem *parentRow, VPageWidgetItem *item);
    void showPage(const QModelIndex &index);
    void updateRow(VPageWidgetItem *item);
    void updateHeader();
    void updateFace();

    FaceType m_faceType = Auto;
    QStandardItemModel *m_model;
    VPageWidgetInternal::NavigationView *m_navigation;
    QLabel *m_header;
    QStackedWidget *m_stack;
    QHash<VPageWidgetItem *, QStandardItem *> m_rows;
    VPageWidgetItem *m_current = nullptr;
};
