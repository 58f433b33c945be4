/*
 * Holds a page's widget, fixed at construction, and its name, header and icon. The setters store
 * the value and then emit changed, even for an equal value; VPageWidget answers by rereading the
 * item.
 */
#include "vpagewidgetitem.h"

#include <QWidget>

VPageWidgetItem::VPageWidgetItem(QWidget *widget, const QString &name)
    : m_widget(widget)
    , m_name(name)
{
}

VPageWidgetItem::~VPageWidgetItem() = default;

QWidget *VPageWidgetItem::widget() const
{
    return m_widget;
}

QString VPageWidgetItem::name() const
{
    return m_name;
}

void VPageWidgetItem::setName(const QString &name)
{
    m_name = name;
    Q_EMIT changed();
}

QString VPageWidgetItem::header() const
{
    return m_header;
}

void VPageWidgetItem::setHeader(const QString &header)
{
    m_header = header;
    Q_EMIT changed();
}

QIcon VPageWidgetItem::icon() const
{
    return m_icon;
}

void VPageWidgetItem::setIcon(const QIcon &icon)
{
    m_icon = icon;
    Q_EMIT changed();
}
