#pragma once

#include "vxmlguiwindow.h"

namespace VParts {

class Part;

// The main window of an application that embeds parts: the active part's GUI is merged with
// the window's own.
class MainWindow : public VXmlGuiWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

public Q_SLOTS:
    // Rebuilds the GUI from the window's own description and child clients, merged with
    // `part`'s; the part merged before is taken out. Null leaves no part GUI merged.
    void createGUI(VParts::Part *part);
};

} // namespace VParts
