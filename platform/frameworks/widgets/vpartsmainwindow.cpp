/*
 * Hands the part on to the base window's createGUI, which does the merging.
 */
#include "vpartsmainwindow.h"

#include "vpart.h"

namespace VParts {

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : VXmlGuiWindow(parent, flags)
{
}

void MainWindow::createGUI(Part *part)
{
    VXmlGuiWindow::createGUI(part);
}

} // namespace VParts
