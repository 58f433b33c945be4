#pragma once

// A configuration module whose offer the tests read from its metadata and whose state they
// set through the module itself (setNeedsSave, setRepresentsDefaults):
//   "X-VelmoraTest-Buttons"  the buttons it wants, a list of "Help", "Default" and "Apply"
// It counts the calls it got in dynamic properties of its own ("loadCount", "saveCount",
// "defaultsCount"), and every save in the application property "velmoratest.savedModules",
// a list of module ids in the order they saved.

#include <vcmodule.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

class ConfigurableTestModule : public VCModule
{
    Q_OBJECT
public:
    ConfigurableTestModule(QObject *parent, const VPluginMetaData &metaData, const QVariantList &)
        : VCModule(parent, metaData)
    {
        Buttons buttons = NoAdditionalButton;
        for (const QJsonValue &button : metaData.rawData().value(QStringLiteral("X-VelmoraTest-Buttons")).toArray()) {
            if (button == QStringLiteral("Help")) {
                buttons |= Help;
            } else if (button == QStringLiteral("Default")) {
                buttons |= Default;
            } else if (button == QStringLiteral("Apply")) {
                buttons |= Apply;
            }
        }
        setButtons(buttons);
        widget()->setObjectName(metaData.pluginId() + QStringLiteral("_widget"));
        auto *layout = new QVBoxLayout(widget());
        layout->addWidget(new QLabel(metaData.name(), widget()));
    }

    void load() override
    {
        count("loadCount");
        VCModule::load();
    }

    void save() override
    {
        count("saveCount");
        qApp->setProperty("velmoratest.savedModules", qApp->property("velmoratest.savedModules").toStringList() << metaData().pluginId());
        VCModule::save();
    }

    void defaults() override
    {
        count("defaultsCount");
        setRepresentsDefaults(true);
        setNeedsSave(true);
    }

private:
    void count(const char *property) { setProperty(property, this->property(property).toInt() + 1); }
};
