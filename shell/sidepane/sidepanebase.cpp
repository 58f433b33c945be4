#include "sidepanebase.h"

#include <QVBoxLayout>

namespace Velmora {

SidePaneBase::SidePaneBase(VelmoraInterface::Core *core, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
{
    // Subclasses put their view into this layout (QWidget::layout()).
    auto *paneLayout = new QVBoxLayout(this);
    paneLayout->setContentsMargins(0, 0, 0, 0);
}

SidePaneBase::~SidePaneBase() = default;

VelmoraInterface::Core *SidePaneBase::core() const
{
    return m_core;
}

} // namespace Velmora
