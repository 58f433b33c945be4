#pragma once

// A suite plugin whose behaviour the window tests steer. What differs between the test
// plugins at build time (metadata, weight, "New" action) comes from the generated source that
// includes this header; what a test changes at run time it sets as application properties
// holding lists of plugin identifiers:
//   "velmoratest.failingParts"  plugins whose part cannot be created
//   "velmoratest.refuseClose"   plugins whose canClose() is false
//   "velmoratest.standalone"    plugins that run standalone
// The plugin counts the hooks the window called in dynamic properties of its own
// ("reloadCount", "aboutToSelectCount", "raiseCount", "shortcutsUpdatedCount") and records
// the session group it saved to or restored from ("savedSession", "restoredSession").

#include <plugin.h>
#include <vactioncollection.h>
#include <vconfiggroup.h>
#include <vpart.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

class ConfigurableTestPlugin : public VelmoraInterface::Plugin
{
    Q_OBJECT
public:
    // A plugin with `toolbarActionText` puts the action "action_sync" of that text in the main
    // toolbar through its own GUI description, whichever part is shown.
    ConfigurableTestPlugin(VelmoraInterface::Core *core, int weight, const QString &newActionText, const QString &toolbarActionText)
        : VelmoraInterface::Plugin(core)
        , m_weight(weight)
    {
        if (!toolbarActionText.isEmpty()) {
            actionCollection()->addAction(QStringLiteral("action_sync"), new QAction(toolbarActionText, this));
            setXML(QStringLiteral("<gui name='sync'><ToolBar name='mainToolBar'><Action name='action_sync'/></ToolBar></gui>"));
        }
        if (!newActionText.isEmpty()) {
            auto *action = new QAction(newActionText, this);
            action->setObjectName(newActionText.toLower().replace(u' ', u'_'));
            action->setWhatsThis(newActionText + QStringLiteral(" help"));
            connect(action, &QAction::triggered, this, [this] { count("newTriggeredCount"); });
            insertNewAction(action);
        }
    }

    int sortWeight() const override { return m_weight; }
    bool canClose() const override { return !listed("velmoratest.refuseClose"); }
    bool runsStandalone() const override { return listed("velmoratest.standalone"); }
    void raiseStandalone() override { count("raiseCount"); }
    void reloadConfig() override { count("reloadCount"); }
    void aboutToSelect() override { count("aboutToSelectCount"); }
    void shortcutsUpdated() override { count("shortcutsUpdatedCount"); }
    void saveSession(VConfigGroup &group) override
    {
        group.writeEntry(identifier() + QStringLiteral("Saved"), true);
        setProperty("savedSession", group.name());
    }
    void restoreSession(const VConfigGroup &group) override { setProperty("restoredSession", group.name()); }

protected:
    // A part with two line edits, so that focus can be somewhere inside it, and a menu of its
    // own named after the plugin.
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        if (listed("velmoratest.failingParts")) {
            return {nullptr, QStringLiteral("The test part of %1 was refused.").arg(identifier())};
        }
        auto *part = new VParts::Part(this);
        auto *widget = new QWidget;
        widget->setObjectName(identifier() + QStringLiteral("_view"));
        auto *layout = new QVBoxLayout(widget);
        for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
            auto *edit = new QLineEdit(widget);
            edit->setObjectName(name);
            layout->addWidget(edit);
        }
        part->setWidget(widget);
        part->actionCollection()->addAction(identifier() + QStringLiteral("_action"), new QAction(identifier()));
        part->setXML(QStringLiteral("<gui name='%1'><MenuBar><Menu name='%1menu'><text>%1</text>"
                                    "<Action name='%1_action'/></Menu></MenuBar></gui>")
                         .arg(identifier()));
        return {part, QString()};
    }

private:
    bool listed(const char *property) const
    {
        return qApp->property(property).toStringList().contains(identifier());
    }
    void count(const char *property) { setProperty(property, this->property(property).toInt() + 1); }

    const int m_weight;
};
