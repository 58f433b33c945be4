/*
 * Builds the settings object on first use and ties each value member to an entry of the
 * configuration file. The constructor registers the entries with their defaults and help texts;
 * self() then reads the file into the members, which the static accessors hand out. The instance
 * lives in a function-local pointer, so that the exit routine can reach and destroy it.
 */
#include "prefs.h"

#include <vlocalizedstring.h>

#include <QCoreApplication>

#include <memory>

namespace Velmora {

namespace {
// Returns the holder by reference, since self() fills it and the exit routine empties it.
std::unique_ptr<Prefs> &instance()
{
    static std::unique_ptr<Prefs> prefs;
    return prefs;
}

// Sets an item's texts and returns it with its concrete type, so that the constructor can
// register, describe and store it in one expression.
template<typename Item>
Item *described(Item *item, const QString &label, const QString &toolTip = QString(), const QString &whatsThis = QString())
{
    item->setLabel(label);
    item->setToolTip(toolTip);
    item->setWhatsThis(whatsThis);
    return item;
}
}

Prefs *Prefs::self()
{
    std::unique_ptr<Prefs> &prefs = instance();
    if (!prefs) {
        // Not a plain local static: Prefs has a protected constructor and must go before the
        // application's own objects at exit.
        prefs.reset(new Prefs);
        // Read after the holder is filled, so a static accessor used during reading finds this
        // instance. The constructor itself must not use one: self() would still see an empty
        // holder and construct again without end.
        prefs->read();
        // Runs when the application object is destroyed. The lambda captures nothing because
        // qAddPostRoutine takes a plain function pointer, hence the second call of instance().
        qAddPostRoutine([] {
            instance().reset();
        });
    }
    return prefs.get();
}

Prefs::Prefs()
    : VConfigSkeleton(QStringLiteral("velmorarc"))
{
    // The group is given to each item explicitly below, so an item added later has to pass it too.
    setCurrentGroup(QStringLiteral("View"));
    const QString group = currentGroup();

    const QString activePluginHelp = i18n("The currently active plugin");
    // addItem takes over the item, and the pointer it returns is kept without ownership. The item
    // is bound to the member given here, which is how reading the file reaches the getter.
    m_activePluginItem = described(addItem(std::make_unique<ItemString>(group, QStringLiteral("ActivePlugin"), m_activePlugin, QStringLiteral("velmora_summaryplugin"))),
                                   i18n("ActivePlugin"),
                                   activePluginHelp,
                                   activePluginHelp);
    m_forceStartupPluginItem = described(addItem(std::make_unique<ItemBool>(group, QStringLiteral("ForceStartupPlugin"), m_forceStartupPlugin, false)),
                                         i18n("Always start with plugin:"),
                                         i18n("Set the initial plugin on each start"),
                                         i18n("Usually Velmora will come up with the plugin used before shutdown. Check this box if you would like "
                                              "the specified plugin to come up on start instead."));
    // This key differs by one letter from the one before: "ForceStartupPlugin" is the check box,
    // "ForcedStartupPlugin" the name of the plugin it refers to.
    m_forcedStartupPluginItem = described(addItem(std::make_unique<ItemString>(group, QStringLiteral("ForcedStartupPlugin"), m_forcedStartupPlugin, QString())),
                                          i18n("ForcedStartupPlugin"));
    m_sideBarOpenItem = described(addItem(std::make_unique<ItemBool>(group, QStringLiteral("SideBarOpen"), m_sideBarOpen, true)),
                                  i18n("Show the component sidebar"),
                                  i18n("Show/Hide the icon sidebar"),
                                  i18n("To save screen real estate you might choose to hide the icon sidebar. Uncheck this box to hide the "
                                       "component sidebar. Note that the F9 key will hide/show the icon sidebar."));
    // The default is a list of one element, so readers of this setting must not count on one size
    // per splitter pane.
    m_sidePaneSplitterItem = described(addItem(std::make_unique<ItemIntList>(group, QStringLiteral("SidePaneSplitter"), m_sidePaneSplitter, QList<int>{1})),
                                       i18n("SidePaneSplitter"));
    m_sidePaneIconSizeItem = described(addItem(std::make_unique<ItemInt>(group, QStringLiteral("SidePaneIconSize"), m_sidePaneIconSize, 32)),
                                       i18n("SidePaneIconSize"));
    m_sidePaneShowIconsItem = described(addItem(std::make_unique<ItemBool>(group, QStringLiteral("SidePaneShowIcons"), m_sidePaneShowIcons, true)),
                                        i18n("SidePaneShowIcons"));
    m_sidePaneShowTextItem = described(addItem(std::make_unique<ItemBool>(group, QStringLiteral("SidePaneShowText"), m_sidePaneShowText, true)),
                                       i18n("SidePaneShowText"));
    m_lastVersionSeenItem = described(addItem(std::make_unique<ItemString>(group, QStringLiteral("LastVersionSeen"), m_lastVersionSeen, QString())),
                                      i18n("LastVersionSeen"));
    m_showMenuBarItem = described(addItem(std::make_unique<ItemBool>(group, QStringLiteral("ShowMenuBar"), m_showMenuBar, true)),
                                  i18n("ShowMenuBar"));
}

// Nothing is written here, so changed values have to be saved before the application object goes.
Prefs::~Prefs() = default;

}
