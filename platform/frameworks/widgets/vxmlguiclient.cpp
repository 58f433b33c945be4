/*
 * Keeps a client's GUI description, plugged action lists and place in the client tree, and asks
 * the factory for a rebuild when the description, its visibility or a list changes. Descriptions
 * from a file, a string or the user's own copy all pass through setDocument(), which parses and
 * stores them. The requested file name is kept beside the path actually read, because the place of
 * the user's copy is derived from the former. Without a factory, changes are just stored until the
 * client joins one.
 */
#include "vxmlguiclient.h"

#include "vactioncollection.h"
#include "vxmlguifactory.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <vsavefile.h>
#include <QStandardPaths>

namespace {

// Returns the user's own copy of the description file `file` for `component`: where it is or
// would be, whether it exists or not.
QString localCopyPath(const QString &file, const QString &component)
{
    // Only the last part of the name is kept: ":/ui/main.rc" for component "notes" gives
    // ".../vxmlgui5/notes/main.rc". Files of one component that differ only in their folder
    // therefore share one copy.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vxmlgui5/") + component + u'/'
        + QFileInfo(file).fileName();
}

// Returns the path of the description file `file` that the program ships for `component`, or
// an empty string. The user's own copy is not one of them.
QString locateShippedXmlFile(const QString &file, const QString &component)
{
    // An explicit path is never searched for elsewhere: it exists or the result is empty.
    if (file.startsWith(u':') || QFileInfo(file).isAbsolute()) {
        return QFile::exists(file) ? file : QString();
    }
    const QString relative = QStringLiteral("vxmlgui5/") + component + u'/' + file;
    const QString resource = u":/" + relative;
    if (QFile::exists(resource)) {
        return resource;
    }
    // locateAll() also searches the writable folder, so the user's copy can turn up among the
    // candidates. It is skipped, or the version check in locateXmlFile() would compare the copy
    // with itself.
    const QString localCopy = QFileInfo(localCopyPath(file, component)).absoluteFilePath();
    const QStringList candidates = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, relative);
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).absoluteFilePath() != localCopy) {
            return candidate;
        }
    }
    return QString();
}

// Returns the version attribute of the description in `path`, or 0.
int documentVersion(const QString &path)
{
    QFile device(path);
    QDomDocument document;
    if (!device.open(QIODevice::ReadOnly) || !document.setContent(&device)) {
        // An unreadable or malformed file thus counts like one without a version and loses to a
        // shipped file with version 1 or more.
        return 0;
    }
    return document.documentElement().attribute(QStringLiteral("version")).toInt();
}

// Returns the description file to read for `file`: the user's own copy when there is one that
// is not older than the shipped file (a newer program may ship a description whose changes
// the copy lacks), else the shipped file; an empty string when there is neither.
QString locateXmlFile(const QString &file, const QString &component)
{
    const QString shipped = locateShippedXmlFile(file, component);
    const QString localCopy = localCopyPath(file, component);
    // A tie goes to the user: copy 3 against shipped 3 reads the copy, while shipped 4 wins and
    // leaves the copy on disk unread.
    if (QFile::exists(localCopy) && (shipped.isEmpty() || documentVersion(localCopy) >= documentVersion(shipped))) {
        return localCopy;
    }
    return shipped;
}

} // namespace

VXmlGuiClient::VXmlGuiClient()
    : m_actionCollection(std::make_unique<VActionCollection>())
{
}

VXmlGuiClient::~VXmlGuiClient()
{
    // Must happen while the children and the action collection still exist, since the factory
    // walks both when it detaches this client. The child clients leave the factory too.
    if (m_factory) {
        m_factory->removeClient(this);
    }
    if (m_parent) {
        m_parent->m_children.removeOne(this);
    }
    for (VXmlGuiClient *child : std::as_const(m_children)) {
        // Children are not owned and may live on; a stale parent pointer would be followed in
        // their own destructors.
        child->m_parent = nullptr;
    }
}

VActionCollection *VXmlGuiClient::actionCollection() const
{
    return m_actionCollection.get();
}

QString VXmlGuiClient::componentName() const
{
    return m_componentName.isEmpty() ? QCoreApplication::applicationName() : m_componentName;
}

void VXmlGuiClient::setComponentName(const QString &componentName)
{
    // Set the name before calling setXMLFile(), which looks under the name in force at that
    // moment; a later change does not read the file again.
    m_componentName = componentName;
    m_actionCollection->setComponentName(componentName);
}

QString VXmlGuiClient::componentDisplayName() const
{
    return m_componentDisplayName.isEmpty() ? componentName() : m_componentDisplayName;
}

void VXmlGuiClient::setComponentDisplayName(const QString &displayName)
{
    m_componentDisplayName = displayName;
}

bool VXmlGuiClient::isGuiShown() const
{
    return m_guiShown;
}

void VXmlGuiClient::setGuiShown(bool shown)
{
    if (shown != m_guiShown) {
        m_guiShown = shown;
        guiChanged();
    }
}

bool VXmlGuiClient::setXMLFile(const QString &file)
{
    const QString path = locateXmlFile(file, componentName());
    QFile device(path);
    if (path.isEmpty() || !device.open(QIODevice::ReadOnly)) {
        qWarning("VXmlGuiClient: cannot find the GUI description %s for %s", qPrintable(file), qPrintable(componentName()));
        m_requestedXmlFile.clear();
        m_xmlFile.clear();
        // An empty document also makes the factory drop what the previous description had placed.
        setDocument(QString(), QString());
        return false;
    }
    // Both paths are set before parsing, so a malformed file still has a localXMLFile() that
    // removeLocalXML() can delete.
    m_requestedXmlFile = file;
    m_xmlFile = path;
    return setDocument(QString::fromUtf8(device.readAll()), path);
}

bool VXmlGuiClient::setXML(const QString &document)
{
    m_requestedXmlFile.clear();
    m_xmlFile.clear();
    return setDocument(document, QStringLiteral("<string>"));
}

bool VXmlGuiClient::setDocument(const QString &text, const QString &origin)
{
    QDomDocument document;
    bool ok = true;
    // Empty text is a valid way to clear the description and returns true.
    if (!text.isEmpty()) {
        QString message;
        int line = 0;
        int column = 0;
        if (!document.setContent(text, &message, &line, &column)) {
            qWarning("VXmlGuiClient: %s:%d:%d: %s", qPrintable(origin), line, column, qPrintable(message));
            document.clear();
            ok = false;
        }
    }
    m_document = document;
    // Runs after a failed parse as well, so the widgets match the now empty description.
    guiChanged();
    return ok;
}

QString VXmlGuiClient::xmlFile() const
{
    return m_xmlFile;
}

QString VXmlGuiClient::localXMLFile() const
{
    return m_requestedXmlFile.isEmpty() ? QString() : localCopyPath(m_requestedXmlFile, componentName());
}

bool VXmlGuiClient::saveLocalXML(const QDomDocument &document)
{
    const QString path = localXMLFile();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // QSaveFile writes to a temporary file, so an existing copy stays intact until the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(document.toByteArray());
    if (!VSaveFile::commit(file)) {
        qWarning("VXmlGuiClient: cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    m_xmlFile = path;
    // Parsing the text again gives this client its own tree; a plain QDomDocument copy would share
    // its nodes with the caller's.
    return setDocument(document.toString(), path);
}

bool VXmlGuiClient::removeLocalXML()
{
    const QString path = localXMLFile();
    if (path.isEmpty()) {
        return false;
    }
    // A copy that does not exist is no failure; the description is simply read again.
    if (QFile::exists(path) && !QFile::remove(path)) {
        return false;
    }
    // setXMLFile() takes a reference and may clear this member while running, so it gets a
    // separate string.
    const QString file = m_requestedXmlFile;
    return setXMLFile(file);
}

QDomDocument VXmlGuiClient::domDocument() const
{
    // The returned document shares its nodes with m_document: edits to it change this client's
    // description without a rebuild.
    return m_document;
}

VXmlGuiFactory *VXmlGuiClient::factory() const
{
    return m_factory;
}

VXmlGuiClient *VXmlGuiClient::parentClient() const
{
    return m_parent;
}

QList<VXmlGuiClient *> VXmlGuiClient::childClients() const
{
    return m_children;
}

void VXmlGuiClient::insertChildClient(VXmlGuiClient *child)
{
    if (!child || child == this || child->m_parent == this) {
        return;
    }
    // The child leaves its old parent's factory first. Under a parent in the same factory it is
    // then added again at the end, which changes its place in the merge order.
    if (child->m_parent) {
        child->m_parent->removeChildClient(child);
    }
    m_children.append(child);
    child->m_parent = this;
    if (m_factory) {
        m_factory->addClient(child);
    }
}

void VXmlGuiClient::removeChildClient(VXmlGuiClient *child)
{
    if (!child || child->m_parent != this) {
        return;
    }
    // The child may have been taken out of the factory separately, or be in another one, which is
    // left alone.
    if (m_factory && child->m_factory == m_factory) {
        m_factory->removeClient(child);
    }
    m_children.removeOne(child);
    child->m_parent = nullptr;
}

void VXmlGuiClient::plugActionList(const QString &name, const QList<QAction *> &actions)
{
    // The actions belong to others and may be deleted while plugged; QPointer then turns null and
    // actionList() skips the entry.
    QList<QPointer<QAction>> guarded;
    guarded.reserve(actions.size());
    for (QAction *action : actions) {
        guarded.append(action);
    }
    m_actionLists.insert(name, guarded);
    guiChanged();
}

void VXmlGuiClient::unplugActionList(const QString &name)
{
    // An unknown name removes nothing and so causes no rebuild.
    if (m_actionLists.remove(name)) {
        guiChanged();
    }
}

QList<QAction *> VXmlGuiClient::actionList(const QString &name) const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : m_actionLists.value(name)) {
        if (action) {
            actions.append(action);
        }
    }
    return actions;
}

void VXmlGuiClient::guiChanged()
{
    // The rebuild covers all clients of the factory and runs before this returns. Changes made
    // before joining a factory cost no rebuild of their own.
    if (m_factory) {
        m_factory->refresh();
    }
}
