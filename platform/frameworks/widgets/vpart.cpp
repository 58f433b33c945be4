/*
 * Ties a part to its manager and its widget: on destruction it leaves the manager first, then
 * deletes the widget.
 */
#include "vpart.h"

#include "vpartmanager.h"

namespace VParts {

Part::Part(QObject *parent)
    : QObject(parent)
{
}

Part::~Part()
{
    if (m_manager) {
        m_manager->removePart(this);
    }
    delete m_widget.data();
}

QWidget *Part::widget() const
{
    return m_widget;
}

void Part::setWidget(QWidget *widget)
{
    m_widget = widget;
}

PartManager *Part::manager() const
{
    return m_manager;
}

} // namespace VParts
