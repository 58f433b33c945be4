#include "iconsidepane.h"

#include "navigator.h"

#include <core.h>
#include <plugin.h>

#include <QLayout>

namespace Velmora {

IconSidePane::IconSidePane(VelmoraInterface::Core *core, QWidget *parent)
    : SidePaneBase(core, parent)
    , m_navigator(new Navigator(this))
{
    layout()->addWidget(m_navigator);
    // Tab reaches the list, where the arrows and Enter choose; a click does not take the
    // keyboard from the plugin's part.
    m_navigator->setFocusPolicy(Qt::TabFocus);
    // Only the shell's main window can hide the side bar; another core leaves the navigator
    // without one. The class is checked by name because the window is built on the pane.
    m_navigator->setMainWindow(core && core->inherits("Velmora::MainWindow") ? core : nullptr);
    connect(m_navigator, &Navigator::pluginActivated, this, &SidePaneBase::pluginSelected);
}

IconSidePane::~IconSidePane() = default;

void IconSidePane::showCurrentPlugin(const QString &pluginIdentifier)
{
    m_navigator->showCurrentPlugin(pluginIdentifier);
}

void IconSidePane::updatePlugins()
{
    m_navigator->updatePlugins(core()->pluginList());
}

} // namespace Velmora
