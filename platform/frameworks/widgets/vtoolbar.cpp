/*
 * Names the toolbar at construction and finds its main window, looking no further than the direct
 * parent.
 */
#include "vtoolbar.h"

#include <QMainWindow>

VToolBar::VToolBar(const QString &objectName, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(objectName);
}

QMainWindow *VToolBar::mainWindow() const
{
    return qobject_cast<QMainWindow *>(parentWidget());
}
