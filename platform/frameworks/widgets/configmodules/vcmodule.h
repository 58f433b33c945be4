#pragma once

#include "vabstractconfigmodule.h"

#include <vpluginfactory.h>

#include <QPointer>
#include <QVariantList>

class QWidget;

// A configuration module with a widget of its own, which a dialog shows as a page.
//
// A module library declares its class with VCMODULE_FACTORY (below); the class has a
// constructor (QObject *parent, const VPluginMetaData &metaData, const QVariantList &args)
// that builds its controls into widget(). VCModuleLoader loads it.
class VCModule : public VAbstractConfigModule
{
    Q_OBJECT

public:
    VCModule(QObject *parent, const VPluginMetaData &metaData);
    // Deletes the widget, wherever it was put, so that no controls outlive the module.
    ~VCModule() override;

    // The module's widget, made on the first call, as a child of the module's parent when
    // that is a widget.
    QWidget *widget();

private:
    QPointer<QWidget> m_widget;
};

// Declares the factory of a configuration module library, with its metadata file.
#define VCMODULE_FACTORY(ClassName, jsonFile)                                                      \
    class ClassName##Factory final : public VPluginFactory                                         \
    {                                                                                              \
        Q_OBJECT                                                                                   \
        Q_PLUGIN_METADATA(IID VPluginFactory_iid FILE jsonFile)                                    \
    public:                                                                                        \
        QObject *create(const char *iface, QObject *parent, const QVariantList &args) override    \
        {                                                                                          \
            if (!providesInterface(ClassName::staticMetaObject, iface)) {                          \
                return nullptr;                                                                    \
            }                                                                                      \
            return new ClassName(parent, metaData(), args);                                        \
        }                                                                                          \
    }
