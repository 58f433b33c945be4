/*
 * Makes the module's widget on demand; the QPointer turns null if a parent deletes the widget
 * first, so the destructor's delete then does nothing.
 */
#include "vcmodule.h"

#include <QWidget>

VCModule::VCModule(QObject *parent, const VPluginMetaData &metaData)
    : VAbstractConfigModule(parent, metaData)
{
}

VCModule::~VCModule()
{
    delete m_widget;
}

QWidget *VCModule::widget()
{
    if (!m_widget) {
        m_widget = new QWidget(qobject_cast<QWidget *>(parent()));
    }
    return m_widget;
}
