#include "delegate.h"

#include "navigator.h"

#include <QIcon>
#include <QPainter>

namespace Velmora {

namespace {

// The entry's title in the colours of its state, so that a selected entry stays readable and a
// disabled one looks greyed.
void drawTitle(const QStyle *style, QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, const QString &title)
{
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QPalette::ColorRole role = option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    style->drawItemText(painter, rect, Qt::AlignCenter, option.palette, enabled, title, role);
}

// The icon in a square of `size` centred in `rect`: a scalable icon fills what it is given,
// and would be stretched to the width of the entry.
void drawIcon(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, int size, const QIcon &icon)
{
    const QIcon::Mode mode = option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    QRect square(0, 0, size, size);
    square.moveCenter(rect.center());
    icon.paint(painter, square, Qt::AlignCenter, mode);
}

} // namespace

Delegate::Delegate(Navigator *parentNavigator)
    : QStyledItemDelegate(parentNavigator)
    , m_navigator(parentNavigator)
{
}

Delegate::~Delegate() = default;

void Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid()) {
        return;
    }
    QStyleOptionViewItem entryOption(option);
    entryOption.decorationPosition = QStyleOptionViewItem::Top;

    painter->save();
    const QStyle *style = m_navigator->style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &entryOption, painter, m_navigator);

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QString title = index.data(Qt::DisplayRole).toString();
    const QRect &rect = entryOption.rect;
    const bool showIcons = m_navigator->showIcons();
    const bool showText = m_navigator->showText();
    const int iconSize = m_navigator->iconSize();
    if (showIcons && showText) {
        // Icon and title together form one block, centred vertically in the entry.
        const int fontHeight = entryOption.fontMetrics.height();
        const int spacing = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &entryOption, m_navigator);
        const int iconTop = rect.top() + (rect.height() - fontHeight - spacing - iconSize) / 2;
        drawIcon(painter, entryOption, QRect(rect.x(), iconTop, rect.width(), iconSize), iconSize, icon);
        drawTitle(style, painter, entryOption, QRect(rect.x(), iconTop + spacing + iconSize, rect.width(), fontHeight), title);
    } else if (showIcons) {
        drawIcon(painter, entryOption, rect, iconSize, icon);
    } else if (showText) {
        drawTitle(style, painter, entryOption, rect, title);
    }
    painter->restore();
}

QSize Delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !index.data(Qt::UserRole).isValid()) {
        return {};
    }
    QStyleOptionViewItem entryOption(option);
    entryOption.decorationPosition = QStyleOptionViewItem::Top;
    const int iconSize = m_navigator->iconSize();
    entryOption.decorationSize = m_navigator->showIcons() ? QSize(iconSize, iconSize) : QSize();
    entryOption.textElideMode = Qt::ElideNone;
    return QStyledItemDelegate::sizeHint(entryOption, index);
}

} // namespace Velmora
