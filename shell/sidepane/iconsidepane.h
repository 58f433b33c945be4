#pragma once

#include "sidepanebase.h"
#include "velmoraprivate_export.h"

namespace Velmora {

class Navigator;

// The side pane as a column of plugin entries (see Navigator), at least as wide as its widest
// entry needs; the user may widen it.
class VELMORAPRIVATE_EXPORT IconSidePane : public SidePaneBase
{
    Q_OBJECT

public:
    IconSidePane(VelmoraInterface::Core *core, QWidget *parent);
    ~IconSidePane() override;

    void showCurrentPlugin(const QString &pluginIdentifier) override;

public Q_SLOTS:
    void updatePlugins() override;

private:
    Navigator *const m_navigator;
};

} // namespace Velmora
