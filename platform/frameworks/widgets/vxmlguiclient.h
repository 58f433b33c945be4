#pragma once

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class VActionCollection;
class VXmlGuiFactory;

// Something that contributes actions and a GUI description placing them in menus and
// toolbars: a window, an embedded part, a plugin. A factory builds the widgets from the
// descriptions of all clients it holds.
//
// A description is an XML document with root <gui>, holding <MenuBar> with <Menu name=...>
// elements, and <ToolBar name=...> elements. Containers hold <text>, <Action name=.../>,
// <Separator/>, nested <Menu>, <Merge/> (where later clients' contents go), <DefineGroup
// name=.../> (where later clients' entries with group="..." go) and <ActionList name=.../>
// (where the actions of plugActionList go). Actions are looked up by name in this client's
// collection.
//
// Child clients follow their parent into and out of a factory. A client removes itself from
// its factory and from its parent when it is destroyed.
class VXmlGuiClient
{
public:
    VXmlGuiClient();
    virtual ~VXmlGuiClient();
    Q_DISABLE_COPY_MOVE(VXmlGuiClient)

    VActionCollection *actionCollection() const;

    // The component a relative description file name is looked up for and the client's saved
    // shortcuts are named after; by default the application name.
    QString componentName() const;
    void setComponentName(const QString &componentName);
    // The component's name as users know it ("Notes"), for dialogs that list clients; the
    // component name until one is set.
    QString componentDisplayName() const;
    void setComponentDisplayName(const QString &displayName);

    // Whether the client's description takes part in its factory's menus and toolbars; true
    // by default. A client left out still has its actions with the window, so their
    // shortcuts work, and its child clients are not affected.
    bool isGuiShown() const;
    void setGuiShown(bool shown);

    // Replaces the description with the file `file`: an absolute path or a Qt resource path
    // (":/...") is used as given; a plain name is looked for as "vxmlgui5/<component>/<file>"
    // in the resources, then in the generic data folders. The user's own copy (see
    // localXMLFile) replaces that file unless its root's version attribute is lower. Returns
    // false (and leaves an empty description) when no file is found or it is no valid XML.
    bool setXMLFile(const QString &file);
    // Replaces the description with the document text `document`. Returns false (and leaves
    // an empty description) when it is no valid XML.
    bool setXML(const QString &document);
    // Returns the path of the file the description was read from, or an empty string.
    QString xmlFile() const;

    // Returns where the user's own copy of the description file goes, in the user's generic
    // data folder as "vxmlgui5/<component>/<file name>"; empty when the description was not
    // set from a file.
    QString localXMLFile() const;
    // Writes `document` as the user's own copy and makes it the description. Returns false
    // when the description was not set from a file or the copy cannot be written.
    bool saveLocalXML(const QDomDocument &document);
    // Removes the user's own copy and reads the description file again. Returns false when the
    // description was not set from a file or the copy cannot be removed.
    bool removeLocalXML();
    QDomDocument domDocument() const;

    // Returns the factory this client's GUI is built by, or null.
    VXmlGuiFactory *factory() const;

    VXmlGuiClient *parentClient() const;
    QList<VXmlGuiClient *> childClients() const;
    // Adds `child` after the existing children; when this client is in a factory, the child's
    // GUI is merged at once. A child of another client is moved here.
    void insertChildClient(VXmlGuiClient *child);
    // Removes `child` and its GUI; the child itself is not deleted.
    void removeChildClient(VXmlGuiClient *child);

    // Puts `actions` at the places <ActionList name="name"/> of this client's description,
    // replacing what was plugged there before.
    void plugActionList(const QString &name, const QList<QAction *> &actions);
    void unplugActionList(const QString &name);
    // Returns the actions plugged under `name` that still exist.
    QList<QAction *> actionList(const QString &name) const;

private:
    friend class VXmlGuiFactory;

    bool setDocument(const QString &text, const QString &origin);
    void guiChanged();

    std::unique_ptr<VActionCollection> m_actionCollection;
    QString m_componentName;
    QString m_componentDisplayName;
    bool m_guiShown = true;
    // The file as setXMLFile was given it, and the path it was read from.
    QString m_requestedXmlFile;
    QString m_xmlFile;
    QDomDocument m_document;
    VXmlGuiFactory *m_factory = nullptr;
    VXmlGuiClient *m_parent = nullptr;
    QList<VXmlGuiClient *> m_children;
    QHash<QString, QList<QPointer<QAction>>> m_actionLists;
};
