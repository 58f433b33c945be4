#pragma once

#include <vpart.h>

class QLabel;

namespace VelmoraInterface {
class Core;
}

// An overview of the suite: the plugins the window has loaded and what each can create.
// Plugins come and go while the window runs, so the overview is rebuilt whenever it is shown.
class SummaryPart : public VParts::Part
{
    Q_OBJECT

public:
    SummaryPart(VelmoraInterface::Core *core, QObject *parent);

    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VelmoraInterface::Core *const m_core;
    QLabel *const m_label;
};
