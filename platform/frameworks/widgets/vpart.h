#pragma once

#include "vxmlguiclient.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace VParts {

class PartManager;

// A component embedded in a main window: a widget, the actions that work on it and a GUI
// description that the window merges while the part is active. The part deletes its widget
// when it is destroyed, unless the widget is gone already.
class Part : public QObject, public VXmlGuiClient
{
    Q_OBJECT

public:
    explicit Part(QObject *parent = nullptr);
    ~Part() override;

    QWidget *widget() const;
    // The part takes over `widget` (it is deleted with the part); a previous widget is left
    // to its parent.
    void setWidget(QWidget *widget);

    // Returns the part manager the part is registered with, or null.
    PartManager *manager() const;

private:
    friend class PartManager;

    QPointer<QWidget> m_widget;
    PartManager *m_manager = nullptr;
};

} // namespace VParts
