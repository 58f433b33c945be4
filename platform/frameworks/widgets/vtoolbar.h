#pragma once

#include <QToolBar>

class QMainWindow;

// A toolbar of an XML-GUI window. Its object name is the name the GUI description gives it;
// the window's settings keep its place, visibility, icon size and button style under that name.
class VToolBar : public QToolBar
{
    Q_OBJECT

public:
    VToolBar(const QString &objectName, QWidget *parent);

    // Returns the main window the toolbar belongs to, or null.
    QMainWindow *mainWindow() const;
};
