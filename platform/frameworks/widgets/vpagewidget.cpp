/*
 * Keeps a model row for each page: the row carries its item under itemRole, and m_rows leads from
 * the item back to the row. The navigation's current index drives page changes, so a click and
 * setCurrentPage both end in showPage, which updates m_current, the stack and the header before it
 * emits currentPageChanged. Later edits to an item arrive through its changed signal and refresh
 * its row and, for the page shown, the header.
 */
#include "vpagewidget.h"

#include "vpagewidgetitem.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int itemRole = Qt::UserRole + 1;

VPageWidgetItem *itemAt(const QModelIndex &index)
{
    return index.data(itemRole).value<VPageWidgetItem *>();
}

} // namespace

namespace VPageWidgetInternal {

// The navigation, as wide as its longest entry needs: the pages take the rest.
class NavigationView : public QTreeView
{
public:
    explicit NavigationView(QWidget *parent)
        : QTreeView(parent)
    {
        setHeaderHidden(true);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(SingleSelection);
        setIconSize(QSize(22, 22));
        // As wide as its entries, so it never needs to scroll sideways.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override
    {
        // Room for the vertical scroll bar is always included, so its appearance doesn't cut into
        // the entries.
        const int contents = widestEntry(QModelIndex(), 0);
        const int width = contents + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        return QSize(width, QTreeView::sizeHint().height());
    }

private:
    // Walks the whole subtree, collapsed entries included. With an indentation of 20 and a
    // decorated root, an entry at depth 1 starts at (1 + 1) * 20 = 40 before its own width is
    // added; in a flat list depth 0 starts at 0.
    int widestEntry(const QModelIndex &parent, int depth) const
    {
        int widest = 0;
        for (int row = 0; row < model()->rowCount(parent); ++row) {
            const QModelIndex index = model()->index(row, 0, parent);
            const int indent = (depth + (rootIsDecorated() ? 1 : 0)) * indentation();
            widest = std::max({widest, indent + sizeHintForIndex(index).width(), widestEntry(index, depth + 1)});
        }
        return widest;
    }
};

} // namespace VPageWidgetInternal

VPageWidget::VPageWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel(this))
    , m_navigation(new VPageWidgetInternal::NavigationView(this))
    , m_header(new QLabel(this))
    , m_stack(new QStackedWidget(this))
{
    // Must precede the connect below: setModel gives the view a new selection model, and a
    // connection to an earlier one would miss the page changes.
    m_navigation->setModel(m_model);
    connect(m_navigation->selectionModel(), &QItemSelectionModel::currentChanged, this, &VPageWidget::showPage);

    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.2);
    m_header->setFont(headerFont);
    // Page names and headers are shown literally, even if they contain something that looks like
    // markup.
    m_header->setTextFormat(Qt::PlainText);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_navigation);
    auto *pageLayout = new QVBoxLayout;
    pageLayout->addWidget(m_header);
    pageLayout->addWidget(m_stack, 1);
    layout->addLayout(pageLayout, 1);

    updateHeader();
    updateFace();
}

VPageWidget::~VPageWidget() = default;

VPageWidget::FaceType VPageWidget::faceType() const
{
    return m_faceType;
}

void VPageWidget::setFaceType(FaceType faceType)
{
    m_faceType = faceType;
    updateFace();
}

VPageWidgetItem *VPageWidget::addPage(VPageWidgetItem *item)
{
    insertPage(m_model->invisibleRootItem(), item);
    return item;
}

VPageWidgetItem *VPageWidget::addSubPage(VPageWidgetItem *parent, VPageWidgetItem *item)
{
    QStandardItem *parentRow = m_rows.value(parent);
    // Returns before the item is touched, so it stays with the caller.
    if (!parentRow) {
        qWarning("VPageWidget::addSubPage: the parent is no page of this widget");
        return nullptr;
    }
    insertPage(parentRow, item);
    return item;
}

void VPageWidget::insertPage(QStandardItem *parentRow, VPageWidgetItem *item)
{
    item->setParent(this);
    if (QWidget *widget = item->widget()) {
        m_stack->addWidget(widget);
    }
    auto *row = new QStandardItem;
    // Set before the row joins the model, so that itemAt finds the page for any index the view
    // reports.
    row->setData(QVariant::fromValue(item), itemRole);
    // updateRow looks the row up in m_rows, so the entry has to exist before that call.
    m_rows.insert(item, row);
    parentRow->appendRow(row);
    updateRow(item);
    connect(item, &VPageWidgetItem::changed, this, [this, item] {
        updateRow(item);
        if (item == m_current) {
            updateHeader();
        }
    });

    // One more page can change an Auto face, for example from Plain to List with the second
    // top-level page, and a new sub-page needs its parent expanded. The navigation's size hint
    // depends on the entries too, hence updateGeometry.
    updateFace();
    m_navigation->updateGeometry();
    // The first page is shown through the usual path, so currentPageChanged is emitted, with a
    // null previous page, before addPage returns.
    if (!m_current) {
        setCurrentPage(item);
    }
}

QList<VPageWidgetItem *> VPageWidget::pages(VPageWidgetItem *parent) const
{
    const QStandardItem *parentRow = parent ? m_rows.value(parent) : m_model->invisibleRootItem();
    QList<VPageWidgetItem *> result;
    // An unknown parent has a null row, which ends the loop at once and gives an empty list.
    for (int row = 0; parentRow && row < parentRow->rowCount(); ++row) {
        result.append(itemAt(parentRow->child(row)->index()));
    }
    return result;
}

VPageWidgetItem *VPageWidget::currentPage() const
{
    return m_current;
}

void VPageWidget::setCurrentPage(VPageWidgetItem *item)
{
    const QStandardItem *row = m_rows.value(item);
    if (!row) {
        return;
    }
    m_navigation->selectionModel()->setCurrentIndex(row->index(), QItemSelectionModel::ClearAndSelect);
}

QWidget *VPageWidget::pageHeader() const
{
    return m_header;
}

void VPageWidget::showPage(const QModelIndex &index)
{
    VPageWidgetItem *item = itemAt(index);
    // An invalid index yields a null item and leaves the page as it is. The second test lets the
    // queued call below move the navigation back to the shown page without emitting again.
    if (!item || item == m_current) {
        return;
    }
    // Updated before the signal, so a receiver that asks for the current page gets the new one and
    // may itself call setCurrentPage, which enters showPage again.
    VPageWidgetItem *previous = std::exchange(m_current, item);
    if (QWidget *widget = item->widget()) {
        m_stack->setCurrentWidget(widget);
    }
    updateHeader();
    Q_EMIT currentPageChanged(item, previous);

    // A receiver may have gone back to another page. A mouse press or key press on the
    // navigation selects the entry it hit after this returns, so the navigation is brought
    // in line with the page shown once that event is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reads m_current when it runs, not the item of this call: if the user goes from A to
            // B and a receiver returns to A, the row of A is selected here.
            const QStandardItem *row = m_rows.value(m_current);
            QItemSelectionModel *selection = m_navigation->selectionModel();
            if (row && selection->selectedIndexes() != QModelIndexList{row->index()}) {
                selection->setCurrentIndex(row->index(), QItemSelectionModel::ClearAndSelect);
            }
        },
        Qt::QueuedConnection);
}

void VPageWidget::updateRow(VPageWidgetItem *item)
{
    QStandardItem *row = m_rows.value(item);
    row->setText(item->name());
    row->setIcon(item->icon());
}

void VPageWidget::updateHeader()
{
    // A page without a header of its own is titled with its name; if both are empty the label is
    // hidden and takes no space.
    const QString text = !m_current ? QString() : m_current->header().isEmpty() ? m_current->name() : m_current->header();
    m_header->setText(text);
    m_header->setVisible(!text.isEmpty());
}

void VPageWidget::updateFace()
{
    FaceType face = m_faceType;
    if (face == Auto) {
        const QStandardItem *root = m_model->invisibleRootItem();
        bool hasSubPages = false;
        for (int row = 0; row < root->rowCount(); ++row) {
            // Looking at the top level is enough, since deeper pages always lie below a top-level
            // one that has children.
            hasSubPages = hasSubPages || root->child(row)->hasChildren();
        }
        face = hasSubPages ? Tree : root->rowCount() > 1 ? List : Plain;
    }
    m_navigation->setVisible(face != Plain);
    m_navigation->setRootIsDecorated(face == Tree);
    // Without root decoration the user has no arrow to open a top-level entry, so sub-pages are
    // kept expanded. This also reopens branches the user had collapsed.
    m_navigation->expandAll();
}
