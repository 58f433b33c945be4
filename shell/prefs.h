/*
 * Gives typed access to the stored shell settings through static getters and setters that work on
 * one shared object. A setting consists of a member holding its value, an item describing it to
 * the configuration framework, and accessors that go through self(), so that the first use of a
 * static one also loads the file. The key strings in the setters and the immutability queries have
 * to match those under which the constructor registers the items; the compiler does not check
 * this.
 */
#pragma once

#include "velmoraprivate_export.h"

#include <vconfigskeleton.h>

#include <QList>
#include <QString>

namespace Velmora {

// The shell's settings in "velmorarc", group "View": one instance per process, read once.
// Setters change a value only when the file does not mark it immutable; the values reach
// the file when the main window saves them.
class VELMORAPRIVATE_EXPORT Prefs : public VConfigSkeleton
{
    Q_OBJECT
public:
    // Returns the instance, creating it and reading the file on the first call.
    static Prefs *self();
    // Public because the std::unique_ptr that holds the instance has to be able to delete it.
    ~Prefs() override;

    static QString activePlugin() { return self()->m_activePlugin; }
    // Returns nothing, so a refused change goes unnoticed; a caller that must know asks
    // isActivePluginImmutable() first. The other setters work alike.
    static void setActivePlugin(const QString &value) { setUnlessImmutable(QStringLiteral("ActivePlugin"), self()->m_activePlugin, value); }
    static bool isActivePluginImmutable() { return self()->isImmutable(QStringLiteral("ActivePlugin")); }
    // Not static, unlike the value accessors: it is called on the object from self(). The item
    // belongs to the settings object, so callers must not delete it or keep it beyond the
    // application's life.
    ItemString *activePluginItem() const { return m_activePluginItem; }

    static bool forceStartupPlugin() { return self()->m_forceStartupPlugin; }
    static void setForceStartupPlugin(bool value) { setUnlessImmutable(QStringLiteral("ForceStartupPlugin"), self()->m_forceStartupPlugin, value); }
    static bool isForceStartupPluginImmutable() { return self()->isImmutable(QStringLiteral("ForceStartupPlugin")); }
    ItemBool *forceStartupPluginItem() const { return m_forceStartupPluginItem; }

    static QString forcedStartupPlugin() { return self()->m_forcedStartupPlugin; }
    static void setForcedStartupPlugin(const QString &value) { setUnlessImmutable(QStringLiteral("ForcedStartupPlugin"), self()->m_forcedStartupPlugin, value); }
    static bool isForcedStartupPluginImmutable() { return self()->isImmutable(QStringLiteral("ForcedStartupPlugin")); }
    ItemString *forcedStartupPluginItem() const { return m_forcedStartupPluginItem; }

    static bool sideBarOpen() { return self()->m_sideBarOpen; }
    static void setSideBarOpen(bool value) { setUnlessImmutable(QStringLiteral("SideBarOpen"), self()->m_sideBarOpen, value); }
    static bool isSideBarOpenImmutable() { return self()->isImmutable(QStringLiteral("SideBarOpen")); }
    ItemBool *sideBarOpenItem() const { return m_sideBarOpenItem; }

    // Returns a copy: changing the returned list leaves the setting as it was, so a new width has
    // to go back as a whole list through the setter.
    static QList<int> sidePaneSplitter() { return self()->m_sidePaneSplitter; }
    static void setSidePaneSplitter(const QList<int> &value) { setUnlessImmutable(QStringLiteral("SidePaneSplitter"), self()->m_sidePaneSplitter, value); }
    static bool isSidePaneSplitterImmutable() { return self()->isImmutable(QStringLiteral("SidePaneSplitter")); }
    ItemIntList *sidePaneSplitterItem() const { return m_sidePaneSplitterItem; }

    static int sidePaneIconSize() { return self()->m_sidePaneIconSize; }
    // The number is stored as given, with no check of its range, which is left to the caller.
    static void setSidePaneIconSize(int value) { setUnlessImmutable(QStringLiteral("SidePaneIconSize"), self()->m_sidePaneIconSize, value); }
    static bool isSidePaneIconSizeImmutable() { return self()->isImmutable(QStringLiteral("SidePaneIconSize")); }
    ItemInt *sidePaneIconSizeItem() const { return m_sidePaneIconSizeItem; }

    static bool sidePaneShowIcons() { return self()->m_sidePaneShowIcons; }
    static void setSidePaneShowIcons(bool value) { setUnlessImmutable(QStringLiteral("SidePaneShowIcons"), self()->m_sidePaneShowIcons, value); }
    static bool isSidePaneShowIconsImmutable() { return self()->isImmutable(QStringLiteral("SidePaneShowIcons")); }
    ItemBool *sidePaneShowIconsItem() const { return m_sidePaneShowIconsItem; }

    static bool sidePaneShowText() { return self()->m_sidePaneShowText; }
    static void setSidePaneShowText(bool value) { setUnlessImmutable(QStringLiteral("SidePaneShowText"), self()->m_sidePaneShowText, value); }
    static bool isSidePaneShowTextImmutable() { return self()->isImmutable(QStringLiteral("SidePaneShowText")); }
    ItemBool *sidePaneShowTextItem() const { return m_sidePaneShowTextItem; }

    static QString lastVersionSeen() { return self()->m_lastVersionSeen; }
    static void setLastVersionSeen(const QString &value) { setUnlessImmutable(QStringLiteral("LastVersionSeen"), self()->m_lastVersionSeen, value); }
    static bool isLastVersionSeenImmutable() { return self()->isImmutable(QStringLiteral("LastVersionSeen")); }
    ItemString *lastVersionSeenItem() const { return m_lastVersionSeenItem; }

    static bool showMenuBar() { return self()->m_showMenuBar; }
    static void setShowMenuBar(bool value) { setUnlessImmutable(QStringLiteral("ShowMenuBar"), self()->m_showMenuBar, value); }
    static bool isShowMenuBarImmutable() { return self()->isImmutable(QStringLiteral("ShowMenuBar")); }
    ItemBool *showMenuBarItem() const { return m_showMenuBarItem; }

protected:
    // Kept from general use because the static accessors work on the instance of self() alone;
    // values set through them would not show in a second object.
    Prefs();

private:
    // T is deduced from both arguments, so member and value must have exactly the same type. The
    // callers' self()->member argument has already created the instance when the body runs.
    template<typename T>
    static void setUnlessImmutable(const QString &itemName, T &member, const T &value)
    {
        // With the icon size locked at 32, setSidePaneIconSize(48) leaves 32 in place. Otherwise
        // the member changes at once and the next getter call returns 48; no signal is sent from
        // here.
        if (!self()->isImmutable(itemName)) {
            member = value;
        }
    }

    // The constructor binds an item to each of these value members, so a new setting needs a
    // member, a registration there and its accessors. Initialisers here repeat the defaults given
    // to the items; change both together.
    QString m_activePlugin;
    bool m_forceStartupPlugin = false;
    QString m_forcedStartupPlugin;
    bool m_sideBarOpen = true;
    // Has no initialiser here: its default, the list {1}, comes from the item in the constructor.
    QList<int> m_sidePaneSplitter;
    int m_sidePaneIconSize = 32;
    bool m_sidePaneShowIcons = true;
    bool m_sidePaneShowText = true;
    QString m_lastVersionSeen;
    bool m_showMenuBar = true;

    // Pointers without ownership, assigned once in the constructor; the base class keeps the items
    // themselves. The null initialisers therefore do not outlast construction.
    ItemString *m_activePluginItem = nullptr;
    ItemBool *m_forceStartupPluginItem = nullptr;
    ItemString *m_forcedStartupPluginItem = nullptr;
    ItemBool *m_sideBarOpenItem = nullptr;
    ItemIntList *m_sidePaneSplitterItem = nullptr;
    ItemInt *m_sidePaneIconSizeItem = nullptr;
    ItemBool *m_sidePaneShowIconsItem = nullptr;
    ItemBool *m_sidePaneShowTextItem = nullptr;
    ItemString *m_lastVersionSeenItem = nullptr;
    ItemBool *m_showMenuBarItem = nullptr;
};

}
