#pragma once

// The factory macro below needs the whole Core class.
#include "core.h"

#include <vpluginfactory.h>
#include <vxmlguiclient.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

class QAction;
class QDropEvent;
class QMimeData;
class VConfigGroup;

namespace VParts {
class Part;
}

namespace VelmoraInterface {

// One application of the suite (mail, calendar, ...) as the shell hosts it: a title and icon
// for the side pane, "New" actions, and a part that the shell embeds once the plugin is
// selected. A plugin is also an XML-GUI client: its own actions are the window's for as long as
// it is loaded, and the shell shows its GUI description while the plugin is current (always,
// for a plugin without a side-pane entry, which never is).
//
// A plugin library declares its plugin class with VELMORA_PLUGIN_FACTORY (below). The shell
// creates the plugin from its metadata, with the window as parent, and fills in identifier,
// title, icon, part library and executable from the metadata.
class Plugin : public QObject, public VXmlGuiClient
{
    Q_OBJECT

public:
    // The plugin becomes a child of core, which deletes it.
    explicit Plugin(Core *core);
    ~Plugin() override;

    Core *core() const;

    // The plugin's id from its metadata: the one key of the plugin in settings, action names
    // and the side pane.
    void setIdentifier(const QString &identifier);
    QString identifier() const;

    void setTitle(const QString &title);
    QString title() const;

    // An icon-theme name.
    void setIcon(const QString &icon);
    QString icon() const;

    // The id of the part library that the default createPart() loads.
    void setPartLibraryName(const QByteArray &name);
    QByteArray partLibraryName() const;

    // The program of the plugin's standalone application.
    void setExecutableName(const QString &name);
    QString executableName() const;

    // Returns the plugin's part, creating it on the first call through createPart() and then
    // reporting it to core()->partLoaded(). Returns null when it cannot be created; the
    // reason is then core()->lastErrorMessage(), and the next call tries again.
    VParts::Part *part();

    // The plugin's "New" actions, the first one being its default. Actions deleted meanwhile
    // are left out.
    QList<QAction *> newActions() const;
    // Appends an action to the "New" actions; its owner stays who it was.
    void insertNewAction(QAction *action);

    // A disabled plugin's side-pane entry is greyed and cannot be selected.
    bool disabled() const;
    void setDisabled(bool disabled);

    void setShowInSideBar(bool show);

    // Hooks the shell calls; the defaults suit a plugin that is embedded, has no session
    // state and takes no drops.

    // Called just before the plugin's part becomes the active one. Does nothing by default.
    virtual void aboutToSelect();
    // Whether the plugin's application runs as a program of its own; false by default.
    virtual bool runsStandalone() const;
    // Brings the standalone application to the front. Does nothing by default.
    virtual void raiseStandalone();
    // Re-reads the plugin's settings. Does nothing by default.
    virtual void reloadConfig();
    // Whether the plugin has a side-pane entry; what setShowInSideBar set, true by default.
    virtual bool showsInSideBar() const;
    // False vetoes closing the window, for example while an edit is unsaved; true by default.
    virtual bool canClose() const;
    // The plugin's place in the side pane, lower first; 0 by default.
    virtual int sortWeight() const;
    // Whether a drag carrying mimeData may be dropped on the plugin; false by default.
    virtual bool acceptsDrop(const QMimeData *mimeData) const;
    // Takes a drop that acceptsDrop() allowed. Does nothing by default.
    virtual void handleDrop(QDropEvent *event);
    // Restores and saves the plugin's share of a desktop session. Do nothing by default.
    virtual void restoreSession(const VConfigGroup &group);
    virtual void saveSession(VConfigGroup &group);
    // Called after the window's shortcuts changed. Does nothing by default.
    virtual void shortcutsUpdated();

protected:
    // Creates the plugin's part, with the plugin as its parent. By default it loads the part
    // from the plugin library in the namespace "pim6/parts" whose id is partLibraryName().
    // A failure gives a null part and a text saying why.
    virtual VPluginFactory::Result<VParts::Part> createPart();

private:
    Core *const m_core;
    QString m_identifier;
    QString m_title;
    QString m_icon;
    QByteArray m_partLibraryName;
    QString m_executableName;
    QPointer<VParts::Part> m_part;
    QList<QPointer<QAction>> m_newActions;
    bool m_disabled = false;
    bool m_showInSideBar = true;
};

} // namespace VelmoraInterface

// Declares the factory of a plugin library whose plugin class is ClassName (a subclass of
// VelmoraInterface::Plugin named without namespace, with a constructor taking
// (VelmoraInterface::Core *, const QVariantList &)) and whose metadata is the JSON file
// jsonFile. Put it in a .cpp file that ends with #include "<file>.moc", and build the library
// with velmora_add_plugin(), which lets moc see through the macro.
#define VELMORA_PLUGIN_FACTORY(ClassName, jsonFile)                                              \
    class ClassName##Factory final : public VPluginFactory                                         \
    {                                                                                              \
        Q_OBJECT                                                                                   \
        Q_PLUGIN_METADATA(IID VPluginFactory_iid FILE jsonFile)                                    \
    public:                                                                                        \
        QObject *create(const char *iface, QObject *parent, const QVariantList &args) override    \
        {                                                                                          \
            auto *core = qobject_cast<VelmoraInterface::Core *>(parent);                           \
            if (!core || !providesInterface(ClassName::staticMetaObject, iface)) {                 \
                return nullptr;                                                                    \
            }                                                                                      \
            return new ClassName(core, args);                                                      \
        }                                                                                          \
    }
