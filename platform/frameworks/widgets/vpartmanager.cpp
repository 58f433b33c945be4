/*
 * Tracks a window's parts through a list here and a back pointer in each part, which are changed
 * together. Activation changes go through setActivePart, which announces them last.
 */
#include "vpartmanager.h"

#include "vpart.h"

namespace VParts {

PartManager::PartManager(QWidget *parent)
    : QObject(parent)
{
}

PartManager::~PartManager()
{
    // A part may outlive the manager; its destructor must then find null here, not a dead manager.
    for (Part *part : std::as_const(m_parts)) {
        part->m_manager = nullptr;
    }
}

void PartManager::addPart(Part *part, bool setActive)
{
    if (!part) {
        return;
    }
    if (!m_parts.contains(part)) {
        // A part has one manager at most, so the previous one lets go first.
        if (part->m_manager) {
            part->m_manager->removePart(part);
        }
        m_parts.append(part);
        part->m_manager = this;
    }
    if (setActive) {
        setActivePart(part);
    }
}

void PartManager::removePart(Part *part)
{
    if (!m_parts.removeOne(part)) {
        return;
    }
    part->m_manager = nullptr;
    if (part == m_activePart) {
        setActivePart(nullptr);
    }
}

QList<Part *> PartManager::parts() const
{
    return m_parts;
}

void PartManager::setActivePart(Part *part, QWidget *widget)
{
    if (part && !m_parts.contains(part)) {
        return;
    }
    QWidget *activeWidget = widget ? widget : (part ? part->widget() : nullptr);
    if (part == m_activePart && activeWidget == m_activeWidget) {
        return;
    }
    // Both fields are set before the signal, so receivers read the new state.
    m_activePart = part;
    m_activeWidget = activeWidget;
    Q_EMIT activePartChanged(part);
}

Part *PartManager::activePart() const
{
    return m_activePart;
}

QWidget *PartManager::activeWidget() const
{
    return m_activeWidget;
}

} // namespace VParts
