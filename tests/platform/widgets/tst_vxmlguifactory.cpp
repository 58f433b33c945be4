// Building a window's menus and toolbars from GUI descriptions, and merging and unmerging the
// descriptions of further clients; description files and the user's copies of them, and the
// user's shortcuts that come with a client.

#include "xmlguitestsupport.h"

#include <vactioncollection.h>
#include <vlocalizedstring.h>
#include <vtoolbar.h>
#include <vxmlguifactory.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two lists share no name, so an action's name in a result tells whether it came from the
// window's client or from a part.
const QStringList windowActions{u"a"_s, u"b"_s, u"c"_s, u"quit"_s};
const QStringList partActions{u"p1"_s, u"p2"_s, u"p3"_s};

// A window, its factory and the window's own client, added first.
struct Fixture {
    // The members are built in the order of their declaration: the factory needs the window, and
    // the client can only be added once the factory exists.
    explicit Fixture(const QString &xml)
        : window(std::make_unique<QMainWindow>())
        , factory(std::make_unique<VXmlGuiFactory>(window.get()))
        , client(std::make_unique<TestClient>(xml, windowActions))
    {
        factory->addClient(client.get());
    }

    QString menuBar() const
    {
        return describe(window->menuBar());
    }

    // Destruction runs in reverse, so the client goes first, while its factory still exists, and
    // the factory goes before the window it works on.
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<VXmlGuiFactory> factory;
    std::unique_ptr<TestClient> client;
};

// The catalogue of the domain "xmlguitest", which holds the texts of a description as they are
// looked up: the domain as Qt's context, a text's context attribute as the disambiguation.
class DescriptionCatalogue : public QTranslator
{
public:
    // Returns a null string for another domain or an unknown text, which leaves the source text in
    // use. The plural number is ignored. For example, "&Edit" with the context "@title:menu" is
    // looked up as "@title:menu|&Edit", and "&File" without a context as "|&File".
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "xmlguitest") != 0) {
            return {};
        }
        static const QHash<QByteArray, QString> translations{
            {"|&File", u"&Datei"_s},
            {"@title:menu|&Edit", u"&Bearbeiten"_s},
            {"|Main Toolbar", u"Haupt-Werkzeugleiste"_s},
        };
        return translations.value(QByteArray(disambiguation) + '|' + sourceText);
    }

    // Nothing is loaded from a file, so the base class would call this catalogue empty, and code
    // that passes over empty translators would skip it.
    bool isEmpty() const override
    {
        return false;
    }
};

} // namespace

// Most tests add TestClient objects to the factory of a Fixture and compare the resulting
// containers with a compact text. In it, "file[a | b]" is the menu "file" with action a, a
// separator and action b. Many then remove or change a client and check that the window returns to
// the right earlier state. The last tests set the data or configuration folder to a temporary one
// before they use files.
class TestVXmlGuiFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsMenus_data();
    void buildsMenus();
    void buildsToolBars_data();
    void buildsToolBars();
    void translatesTheTextsOfItsDomain_data();
    void translatesTheTextsOfItsDomain();
    void mergesAndUnmerges_data();
    void mergesAndUnmerges();
    void removingMiddleClientKeepsOthers();
    void mergedToolBarComesAndGoes();
    void hiddenClientKeepsOnlyItsActions();
    void actionLists_data();
    void actionLists();
    void childClientsFollowTheirParent();
    void destroyedClientLeaves();
    void changedDescriptionRebuilds();
    void clientActionsReachTheWindow();
    void descriptionFiles();
    void usersCopyOfADescription_data();
    void usersCopyOfADescription();
    void clientsBringTheUsersShortcuts();
};

void TestVXmlGuiFactory::buildsMenus_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // b stands before a although the client's collection was filled the other way round: the
    // document decides the order. The result shows the menu's name, not its text.
    QTest::newRow("actions in document order")
        << u"<MenuBar><Menu name='file'><text>&amp;File</text><Action name='b'/><Action name='a'/></Menu></MenuBar>"_s << u"file[b a]"_s;
    QTest::newRow("separators between actions")
        << u"<MenuBar><Menu name='file'><Action name='a'/><Separator/><Action name='b'/></Menu></MenuBar>"_s << u"file[a | b]"_s;
    QTest::newRow("submenu in place") << u"<MenuBar><Menu name='file'><Action name='a'/><Menu name='sub'><Action name='c'/></Menu>"
                                         "<Action name='b'/></Menu></MenuBar>"_s
                                      << u"file[a sub[c] b]"_s;
    // No action "nowhere" exists in the collection, so the entry is skipped without leaving a gap
    // or stopping the build.
    QTest::newRow("missing action left out")
        << u"<MenuBar><Menu name='file'><Action name='a'/><Action name='nowhere'/><Action name='b'/></Menu></MenuBar>"_s << u"file[a b]"_s;
    // Merge, DefineGroup and ActionList only mark places for later content, so with nothing to
    // insert the menu holds just a.
    QTest::newRow("markers show nothing")
        << u"<MenuBar><Menu name='file'><Merge/><Action name='a'/><DefineGroup name='g'/><ActionList name='l'/></Menu></MenuBar>"_s
        << u"file[a]"_s;
    QTest::newRow("menus in order, menu bar separator ignored")
        << u"<MenuBar><Menu name='file'/><Separator/><Menu name='help'><Action name='quit'/></Menu></MenuBar>"_s << u"file[] help[quit]"_s;
    // A second element of the same name adds to the menu already built and does not create another
    // one.
    QTest::newRow("same menu twice in one document merges")
        << u"<MenuBar><Menu name='file'><Action name='a'/></Menu><Menu name='file'><Action name='b'/></Menu></MenuBar>"_s << u"file[a b]"_s;
    QTest::newRow("menu outside the menu bar ignored") << u"<Menu name='stray'><Action name='a'/></Menu>"_s << QString();
}

void TestVXmlGuiFactory::buildsMenus()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);

    const Fixture fixture(gui(body));

    QCOMPARE(fixture.menuBar(), expected);
}

void TestVXmlGuiFactory::buildsToolBars_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<Qt::ToolBarArea>("area");
    QTest::addColumn<bool>("hidden");

    // Without attributes, a toolbar is placed at the top and is visible.
    QTest::newRow("defaults") << QString() << Qt::TopToolBarArea << false;
    QTest::newRow("left, hidden") << u"position='left' hidden='true'"_s << Qt::LeftToolBarArea << true;
    QTest::newRow("right") << u"position='right'"_s << Qt::RightToolBarArea << false;
    // The capital letter shows that the position is compared without regard to case, and
    // hidden='false' that the attribute's value counts, not its presence.
    QTest::newRow("bottom, not hidden") << u"position='Bottom' hidden='false'"_s << Qt::BottomToolBarArea << false;
    QTest::newRow("top, noMerge") << u"position='top' noMerge='1'"_s << Qt::TopToolBarArea << false;
}

void TestVXmlGuiFactory::buildsToolBars()
{
    QFETCH(QString, attributes);
    QFETCH(Qt::ToolBarArea, area);
    QFETCH(bool, hidden);

    // The attributes replace %1 in the first toolbar only. The missing action behind the separator
    // must vanish without a trace, which gives "a | b".
    const Fixture fixture(gui(u"<ToolBar name='mainToolBar' %1><text>Main Toolbar</text><Action name='a'/><Separator/>"
                              "<Action name='nowhere'/><Action name='b'/></ToolBar><ToolBar name='second'/>"_s.arg(attributes)));

    const QList<VToolBar *> toolBars = fixture.factory->toolBars();
    QCOMPARE(toolBars.size(), 2);
    VToolBar *toolBar = toolBars.at(0);
    QCOMPARE(toolBar->objectName(), u"mainToolBar"_s);
    QCOMPARE(toolBar->windowTitle(), u"Main Toolbar"_s);
    QCOMPARE(toolBar->mainWindow(), fixture.window.get());
    QCOMPARE(fixture.window->toolBarArea(toolBar), area);
    QCOMPARE(toolBar->isHidden(), hidden);
    QCOMPARE(describe(toolBar), u"a | b"_s);
    // This toolbar has no text element, so its name serves as the title.
    QCOMPARE(toolBars.at(1)->windowTitle(), u"second"_s);
}

void TestVXmlGuiFactory::translatesTheTextsOfItsDomain_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("editContext");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("toolBar");

    QTest::newRow("the description's domain") << u"translationDomain='xmlguitest'"_s << u"@title:menu"_s
                                              << QStringList{u"&Datei"_s, u"&Bearbeiten"_s} << u"Haupt-Werkzeugleiste"_s;
    // The context is part of the key: "@title:window|&Edit" is not in the table, so this one text
    // stays English while the others are translated.
    QTest::newRow("a context the catalogue lacks")
        << u"translationDomain='xmlguitest'"_s << u"@title:window"_s << QStringList{u"&Datei"_s, u"&Edit"_s} << u"Haupt-Werkzeugleiste"_s;
    QTest::newRow("no domain") << QString() << u"@title:menu"_s << QStringList{u"&File"_s, u"&Edit"_s} << u"Main Toolbar"_s;
    // The catalogue is registered, but for another domain than the one named here, so no text is
    // found in it.
    QTest::newRow("another domain") << u"translationDomain='other'"_s << u"@title:menu"_s << QStringList{u"&File"_s, u"&Edit"_s}
                                    << u"Main Toolbar"_s;
}

void TestVXmlGuiFactory::translatesTheTextsOfItsDomain()
{
    QFETCH(QString, domain);
    QFETCH(QString, editContext);
    QFETCH(QStringList, menus);
    QFETCH(QString, toolBar);
    DescriptionCatalogue catalogue;
    VLocalizedString::setCatalogue("xmlguitest", &catalogue);
    // The catalogue is a local object known elsewhere by its address. A failing QCOMPARE returns
    // early, so a guard is needed to unregister it. Declared after the catalogue, the guard runs
    // before the catalogue is destroyed.
    const auto forget = qScopeGuard([] {
        VLocalizedString::setCatalogue("xmlguitest", nullptr);
    });

    // Written out in full because the domain is an attribute of the root element. An empty domain
    // simply leaves the attribute out. Only the "edit" menu has a context, so the other texts are
    // looked up with an empty one.
    const Fixture fixture(u"<!DOCTYPE gui SYSTEM \"vpartgui.dtd\"><gui name='test' version='1' %1><MenuBar>"
                          "<Menu name='file'><text>&amp;File</text><Action name='a'/></Menu>"
                          "<Menu name='edit'><text context='%2'>&amp;Edit</text><Action name='b'/></Menu></MenuBar>"
                          "<ToolBar name='mainToolBar'><text>Main Toolbar</text><Action name='c'/></ToolBar></gui>"_s.arg(domain, editContext));

    QStringList titles;
    for (const QAction *action : fixture.window->menuBar()->actions()) {
        titles.append(action->text());
    }
    QCOMPARE(titles, menus);
    QCOMPARE(fixture.factory->toolBars().constFirst()->windowTitle(), toolBar);
}

void TestVXmlGuiFactory::mergesAndUnmerges_data()
{
    QTest::addColumn<QString>("windowBody");
    QTest::addColumn<QStringList>("clientBodies");
    QTest::addColumn<QString>("merged");

    // Has two merge points: one in the menu "file" between a and quit, for single actions, and one
    // in the menu bar between "file" and "help", for whole menus.
    const QString fileMenu = u"<MenuBar><Menu name='file'><Action name='a'/><Merge/><Action name='quit'/></Menu>"
                             "<Merge/><Menu name='help'><Action name='b'/></Menu></MenuBar>"_s;
    QTest::newRow("at the merge point") << fileMenu << QStringList{u"<MenuBar><Menu name='file'><Action name='p1'/><Action name='p2'/></Menu></MenuBar>"_s}
                                        << u"file[a p1 p2 quit] help[b]"_s;
    // The second client's separator comes along with its action, so it ends up between p2 and the
    // window's quit.
    QTest::newRow("clients in insertion order")
        << fileMenu
        << QStringList{u"<MenuBar><Menu name='file'><Action name='p1'/></Menu></MenuBar>"_s,
                       u"<MenuBar><Menu name='file'><Action name='p2'/><Separator/></Menu></MenuBar>"_s}
        << u"file[a p1 p2 | quit] help[b]"_s;
    // The first client creates "edit" at the menu bar's merge point. The second adds p3 to that
    // menu, since it exists by then, and only "go" is new and follows it. So a client can extend
    // what another client brought.
    QTest::newRow("new menus at the menu bar's merge point")
        << fileMenu
        << QStringList{u"<MenuBar><Menu name='edit'><Action name='p1'/></Menu></MenuBar>"_s,
                       u"<MenuBar><Menu name='go'><Action name='p2'/></Menu><Menu name='edit'><Action name='p3'/></Menu></MenuBar>"_s}
        << u"file[a quit] edit[p1 p3] go[p2] help[b]"_s;
    QTest::newRow("no merge point: at the end")
        << u"<MenuBar><Menu name='help'><Action name='a'/><Action name='b'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='help'><Action name='p1'/></Menu></MenuBar>"_s} << u"help[a b p1]"_s;
    // p2 names no group and goes to the merge point, which stands before the group. p1 and p3 go
    // to the group and keep their order there, so p2 comes first although the client lists it
    // second.
    QTest::newRow("into a group")
        << u"<MenuBar><Menu name='settings'><Action name='a'/><Merge/><DefineGroup name='configure'/><Action name='b'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='settings'><Action name='p1' group='configure'/><Action name='p2'/>"
                       "<Action name='p3' group='configure'/></Menu></MenuBar>"_s}
        << u"settings[a p2 p1 p3 b]"_s;
    // Without a matching DefineGroup the action is not lost but treated like one that names no
    // group.
    QTest::newRow("unknown group: at the merge point")
        << u"<MenuBar><Menu name='settings'><Action name='a'/><Merge/><Action name='b'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='settings'><Action name='p1' group='elsewhere'/></Menu></MenuBar>"_s}
        << u"settings[a p1 b]"_s;
    // The append attribute picks the merge point by its name. p1 therefore lands before a, while
    // p2, which has no such attribute, goes to the unnamed one.
    QTest::newRow("appended at a named merge point")
        << u"<MenuBar><Menu name='settings'><Merge name='handler'/><Action name='a'/><Merge/><Action name='b'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='settings'><Action name='p1' append='handler'/><Action name='p2'/></Menu></MenuBar>"_s}
        << u"settings[p1 a p2 b]"_s;
    // The group attribute moves only entries that are merged in. The window's a stays where it is
    // written, and p1 goes to the group's place behind it.
    QTest::newRow("own group entries stay in place")
        << u"<MenuBar><Menu name='settings'><Action name='a' group='g'/><Merge/><DefineGroup name='g'/><Action name='b'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='settings'><Action name='p1' group='g'/></Menu></MenuBar>"_s}
        << u"settings[a p1 b]"_s;
    // The first client brings its own merge point between p1 and p2, and the second client's p3
    // goes there, not to the window's. This gives p1 p3 p2.
    QTest::newRow("nested merge points")
        << fileMenu
        << QStringList{u"<MenuBar><Menu name='file'><Action name='p1'/><Merge/><Action name='p2'/></Menu></MenuBar>"_s,
                       u"<MenuBar><Menu name='file'><Action name='p3'/></Menu></MenuBar>"_s}
        << u"file[a p1 p3 p2 quit] help[b]"_s;
    // The menus are matched by name level by level, so p1 reaches the merge point of "recent" and
    // not the end of "file".
    QTest::newRow("into a submenu")
        << u"<MenuBar><Menu name='file'><Menu name='recent'><Action name='a'/><Merge/></Menu><Action name='quit'/></Menu></MenuBar>"_s
        << QStringList{u"<MenuBar><Menu name='file'><Menu name='recent'><Action name='p1'/></Menu></Menu></MenuBar>"_s}
        << u"file[recent[a p1] quit]"_s;
    QTest::newRow("client's missing actions left out")
        << fileMenu << QStringList{u"<MenuBar><Menu name='file'><Action name='gone'/><Action name='a'/></Menu></MenuBar>"_s}
        << u"file[a quit] help[b]"_s;
}

// A client's actions are looked up in its own collection: the part's "a" above does not find
// the window's "a". Removing the clients in reverse order restores each earlier state exactly.
void TestVXmlGuiFactory::mergesAndUnmerges()
{
    QFETCH(QString, windowBody);
    QFETCH(QStringList, clientBodies);
    QFETCH(QString, merged);

    Fixture fixture(gui(windowBody));
    // Begins with the window's own menus and gains one entry for each client added, so the entry
    // before the last always shows what must remain once the last client is removed.
    QStringList states{fixture.menuBar()};
    std::vector<std::unique_ptr<TestClient>> clients;
    for (const QString &body : clientBodies) {
        clients.push_back(std::make_unique<TestClient>(gui(body), partActions));
        fixture.factory->addClient(clients.back().get());
        states.append(fixture.menuBar());
    }
    QCOMPARE(states.constLast(), merged);

    while (!clients.empty()) {
        // Removed from the factory before it is destroyed, so this covers the explicit way out.
        // Destruction of a client that is still added has its own test.
        fixture.factory->removeClient(clients.back().get());
        clients.pop_back();
        states.removeLast();
        QCOMPARE(fixture.menuBar(), states.constLast());
    }
    QCOMPARE(fixture.factory->clients(), QList<VXmlGuiClient *>{fixture.client.get()});
}

void TestVXmlGuiFactory::removingMiddleClientKeepsOthers()
{
    Fixture fixture(gui(u"<MenuBar><Menu name='file'><Action name='a'/><Merge/><Action name='quit'/></Menu></MenuBar>"_s));
    // The window's menu bar has no merge point, so the new menu "edit" goes to its end.
    TestClient first(gui(u"<MenuBar><Menu name='file'><Action name='p1'/></Menu><Menu name='edit'><Action name='p2'/></Menu></MenuBar>"_s), partActions);
    TestClient second(gui(u"<MenuBar><Menu name='file'><Action name='p3'/></Menu></MenuBar>"_s), partActions);
    fixture.factory->addClient(&first);
    fixture.factory->addClient(&second);
    QCOMPARE(fixture.menuBar(), u"file[a p1 p3 quit] edit[p2]"_s);

    fixture.factory->removeClient(&first);

    // "edit" disappears too, because only the removed client had put anything there. p3 stays in
    // "file" although it was merged after p1.
    QCOMPARE(fixture.menuBar(), u"file[a p3 quit]"_s);
    QCOMPARE(fixture.factory->clients(), (QList<VXmlGuiClient *>{fixture.client.get(), &second}));
}

void TestVXmlGuiFactory::mergedToolBarComesAndGoes()
{
    // The Merge between the toolbars, outside any of them, marks a place for whole toolbars. The
    // one inside takes single actions.
    Fixture fixture(gui(u"<ToolBar name='mainToolBar'><Action name='a'/><Merge/><Action name='b'/></ToolBar><Merge/>"_s));
    VToolBar *mainToolBar = fixture.factory->toolBars().constFirst();
    TestClient part(gui(u"<ToolBar name='mainToolBar'><Action name='p1'/></ToolBar><ToolBar name='partToolBar' position='bottom'>"
                        "<Action name='p2'/></ToolBar>"_s),
                    partActions);

    fixture.factory->addClient(&part);
    QCOMPARE(fixture.factory->toolBars().size(), 2);
    // Guarded, because the toolbar is deleted during the test, and not necessarily at once.
    QPointer<VToolBar> partToolBar = fixture.factory->toolBars().at(1);
    QCOMPARE(partToolBar->objectName(), u"partToolBar"_s);
    QCOMPARE(fixture.window->toolBarArea(partToolBar), Qt::BottomToolBarArea);
    QCOMPARE(describe(mainToolBar), u"a p1 b"_s);

    fixture.factory->removeClient(&part);
    // The window's toolbar must be the same object as before, so removing a client does not
    // rebuild the toolbars it had merged into.
    QCOMPARE(fixture.factory->toolBars(), QList<VToolBar *>{mainToolBar});
    QCOMPARE(describe(mainToolBar), u"a b"_s);
    // The toolbar has to leave the window immediately, but its deletion may wait for the event
    // loop. The check below therefore runs the loop until the pointer is null.
    QVERIFY(!fixture.window->findChildren<VToolBar *>().contains(partToolBar.data()));
    QTRY_VERIFY(partToolBar.isNull());
}

void TestVXmlGuiFactory::hiddenClientKeepsOnlyItsActions()
{
    Fixture fixture(gui(u"<MenuBar><Menu name='file'><Action name='a'/><Merge/></Menu></MenuBar>"
                        "<ToolBar name='mainToolBar'><Action name='b'/><Merge/></ToolBar>"_s));
    VToolBar *mainToolBar = fixture.factory->toolBars().constFirst();
    TestClient plugin(gui(u"<MenuBar><Menu name='file'><Action name='p1'/></Menu></MenuBar>"
                          "<ToolBar name='mainToolBar'><Action name='p2'/></ToolBar>"_s),
                      partActions);
    fixture.factory->addClient(&plugin);
    QCOMPARE(describe(mainToolBar), u"b p2"_s);

    // The plugin stays in the factory; only its menu and toolbar entries go.
    plugin.setGuiShown(false);

    QCOMPARE(describe(mainToolBar), u"b"_s);
    QVERIFY(!fixture.menuBar().contains(u"p1"_s));
    // Its shortcuts still reach the window.
    QVERIFY(fixture.window->actions().contains(plugin.actionCollection()->action(u"p2"_s)));

    plugin.setGuiShown(true);
    // The entries return to their merge points, so hiding a client has not lost its place.
    QCOMPARE(describe(mainToolBar), u"b p2"_s);
    QVERIFY(fixture.menuBar().contains(u"p1"_s));
}

void TestVXmlGuiFactory::actionLists_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("containerName");

    QTest::newRow("in a menu") << u"<MenuBar><Menu name='go'><Action name='a'/><ActionList name='list'/><Action name='b'/></Menu></MenuBar>"_s
                               << u"go"_s;
    // The toolbar is hidden, yet its list must be filled like a visible one.
    QTest::newRow("on a toolbar") << u"<ToolBar name='navigatorToolBar' hidden='true'><Action name='a'/><ActionList name='list'/>"
                                     "<Action name='b'/></ToolBar>"_s
                                  << u"navigatorToolBar"_s;
}

void TestVXmlGuiFactory::actionLists()
{
    QFETCH(QString, body);
    QFETCH(QString, containerName);

    Fixture fixture(gui(body));
    // Looks the container up by name each time, which serves a menu and a toolbar alike and keeps
    // no pointer to a widget that a rebuild could replace.
    auto container = [&] {
        return fixture.window->findChild<QWidget *>(containerName);
    };
    QAction one(u"one"_s);
    one.setObjectName(u"one"_s);
    // Held by a smart pointer so that it can be deleted in mid-test. Both actions belong to the
    // test, and the client only refers to them.
    auto two = std::make_unique<QAction>(u"two"_s);
    two->setObjectName(u"two"_s);
    QCOMPARE(describe(container()), u"a b"_s);

    fixture.client->plugActionList(u"list"_s, {&one, two.get()});
    QCOMPARE(describe(container()), u"a one two b"_s);

    // Plugging under a name already in use replaces the earlier list, so one disappears and two is
    // not shown twice.
    fixture.client->plugActionList(u"list"_s, {two.get()});
    QCOMPARE(describe(container()), u"a two b"_s);

    // A plugged action that is deleted simply disappears.
    fixture.client->plugActionList(u"list"_s, {&one, two.get()});
    two.reset();
    QCOMPARE(describe(container()), u"a one b"_s);
    // The client's own list must forget the deleted action as well, or the next rebuild would use
    // a dangling pointer.
    QCOMPARE(fixture.client->actionList(u"list"_s), QList<QAction *>{&one});

    fixture.client->unplugActionList(u"list"_s);
    QCOMPARE(describe(container()), u"a b"_s);

    // Another client's list of the same name does not fill this client's place.
    TestClient other(gui(u"<MenuBar/>"_s));
    // Plugged before the client joins the factory. The list belongs to the client it was plugged
    // into, so the place with the same name in the window's description stays empty.
    other.plugActionList(u"list"_s, {&one});
    fixture.factory->addClient(&other);
    QCOMPARE(describe(container()), u"a b"_s);
}

void TestVXmlGuiFactory::childClientsFollowTheirParent()
{
    const QString fileMenu = u"<MenuBar><Menu name='file'><Action name='a'/><Merge/><Action name='quit'/></Menu></MenuBar>"_s;
    Fixture fixture(gui(fileMenu));
    TestClient parent(gui(u"<MenuBar><Menu name='file'><Action name='p1'/></Menu></MenuBar>"_s), partActions);
    TestClient early(gui(u"<MenuBar><Menu name='file'><Action name='p2'/></Menu></MenuBar>"_s), partActions);
    TestClient late(gui(u"<MenuBar><Menu name='file'><Action name='p3'/></Menu></MenuBar>"_s), partActions);
    // Linked while neither client is in a factory. Adding the parent alone must bring this child
    // along.
    parent.insertChildClient(&early);
    QCOMPARE(early.parentClient(), &parent);

    fixture.factory->addClient(&parent);
    // The parent's entries come first and those of its child follow.
    QCOMPARE(fixture.menuBar(), u"file[a p1 p2 quit]"_s);
    QCOMPARE(early.factory(), fixture.factory.get());

    // The parent is already in the factory here, so the new child is merged at once, without
    // another call to addClient().
    parent.insertChildClient(&late);
    QCOMPARE(fixture.menuBar(), u"file[a p1 p2 p3 quit]"_s);

    // Cuts both ties: the child leaves the factory, and it no longer has a parent.
    parent.removeChildClient(&early);
    QCOMPARE(fixture.menuBar(), u"file[a p1 p3 quit]"_s);
    QCOMPARE(early.factory(), nullptr);
    QCOMPARE(early.parentClient(), nullptr);
    QCOMPARE(parent.childClients(), QList<VXmlGuiClient *>{&late});

    fixture.factory->removeClient(&parent);
    QCOMPARE(fixture.menuBar(), u"file[a quit]"_s);
    QCOMPARE(late.factory(), nullptr);
    // Removing the parent takes its children out of the factory but keeps them linked to it, so
    // adding the parent again can bring them back.
    QCOMPARE(late.parentClient(), &parent);
}

void TestVXmlGuiFactory::destroyedClientLeaves()
{
    Fixture fixture(gui(u"<MenuBar><Menu name='file'><Action name='a'/><Merge/></Menu><Merge/></MenuBar>"_s));
    auto part = std::make_unique<TestClient>(gui(u"<MenuBar><Menu name='file'><Action name='p1'/></Menu><Menu name='edit'>"
                                                 "<Action name='p2'/></Menu></MenuBar>"_s),
                                             partActions);
    // Has no description and outlives its parent, so that its link can be checked afterwards.
    auto child = std::make_unique<TestClient>();
    part->insertChildClient(child.get());
    fixture.factory->addClient(part.get());
    QCOMPARE(fixture.menuBar(), u"file[a p1] edit[p2]"_s);

    // The client is destroyed without removeClient(), so its destructor has to take the entries
    // out and drop it from the factory's list.
    part.reset();

    QCOMPARE(fixture.menuBar(), u"file[a]"_s);
    QCOMPARE(fixture.factory->clients(), QList<VXmlGuiClient *>{fixture.client.get()});
    // A link left in place would now point to a destroyed object.
    QCOMPARE(child->parentClient(), nullptr);
}

void TestVXmlGuiFactory::changedDescriptionRebuilds()
{
    Fixture fixture(gui(u"<MenuBar><Menu name='file'><Action name='a'/></Menu></MenuBar>"_s));

    // The client is already in the factory, so the new description takes effect at once. The old
    // entry a goes, and the menu "view" appears although it is empty.
    QVERIFY(fixture.client->setXML(gui(u"<MenuBar><Menu name='file'><Action name='b'/></Menu><Menu name='view'/></MenuBar>"_s)));
    QCOMPARE(fixture.menuBar(), u"file[b] view[]"_s);

    // The expected warning has to be announced before the call that causes it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"VXmlGuiClient: <string>:.*"_s));
    // The elements are never closed, so parsing fails. The old description is not kept: the client
    // ends up with a null document and the menus vanish.
    QVERIFY(!fixture.client->setXML(u"<gui><MenuBar>"_s));
    QCOMPARE(fixture.menuBar(), QString());
    QVERIFY(fixture.client->domDocument().isNull());
}

void TestVXmlGuiFactory::clientActionsReachTheWindow()
{
    // An empty body and, below, a client without any description: actions reach the window, and
    // with them their shortcuts, even if no menu shows them.
    Fixture fixture(gui(QString()));
    TestClient part(QString(), partActions);

    fixture.factory->addClient(&part);
    QVERIFY(fixture.window->actions().contains(part.action(u"p1"_s)));
    QVERIFY(fixture.window->actions().contains(fixture.client->action(u"quit"_s)));

    // An action added later is there at once.
    QAction *later = part.actionCollection()->addAction(u"later"_s, new QAction);
    QVERIFY(fixture.window->actions().contains(later));

    fixture.factory->removeClient(&part);
    QVERIFY(!fixture.window->actions().contains(part.action(u"p1"_s)));
    QVERIFY(fixture.window->actions().contains(fixture.client->action(u"quit"_s)));
}

void TestVXmlGuiFactory::descriptionFiles()
{
    QTemporaryDir dataHome;
    // Description files are looked up below this folder as vxmlgui5, then the component's name,
    // then the file's name.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString relative = u"vxmlgui5/testcomponent/testui.rc"_s;
    QVERIFY(QDir(dataHome.path()).mkpath(u"vxmlgui5/testcomponent"_s));
    QFile file(dataHome.filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gui(u"<MenuBar><Menu name='file'><Action name='a'/></Menu></MenuBar>"_s).toUtf8());
    // Closing writes the buffered text out before a client reads the file.
    file.close();

    TestClient client(QString(), windowActions);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot find the GUI description testui.rc for .*"_s));
    // The client has no component name yet, so the folder with the file is not searched. The same
    // call succeeds below once the name is set.
    QVERIFY(!client.setXMLFile(u"testui.rc"_s));

    client.setComponentName(u"testcomponent"_s);
    QVERIFY(client.setXMLFile(u"testui.rc"_s));
    QCOMPARE(client.xmlFile(), file.fileName());

    // An absolute path is used as given.
    QVERIFY(client.setXMLFile(file.fileName()));
    QCOMPARE(client.xmlFile(), file.fileName());

    QMainWindow window;
    // Declared after the client, so the factory is destroyed first here. In Fixture it is the
    // other way round, and both orders have to work.
    VXmlGuiFactory factory(&window);
    factory.addClient(&client);
    QCOMPARE(describe(window.menuBar()), u"file[a]"_s);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot find the GUI description .*absent.rc.*"_s));
    QVERIFY(!client.setXMLFile(dataHome.filePath(u"absent.rc"_s)));
    // A failed load does not fall back to the earlier file: the path is cleared and the menu it
    // had built disappears.
    QVERIFY(client.xmlFile().isEmpty());
    QCOMPARE(describe(window.menuBar()), QString());
}

void TestVXmlGuiFactory::usersCopyOfADescription_data()
{
    QTest::addColumn<QString>("shippedVersion");
    QTest::addColumn<QString>("copyVersion");
    QTest::addColumn<bool>("copyRead");

    QTest::newRow("the same version") << u"3"_s << u"3"_s << true;
    // Only an older copy is passed over, so 4 against a shipped 3 still counts as the user's
    // current choice.
    QTest::newRow("a copy made from a newer file") << u"3"_s << u"4"_s << true;
    // A newer program's description may hold what an old copy lacks.
    QTest::newRow("a copy older than the shipped file") << u"4"_s << u"3"_s << false;
    // Two empty versions are no reason to ignore the copy.
    QTest::newRow("no version given anywhere") << QString() << QString() << true;
}

void TestVXmlGuiFactory::usersCopyOfADescription()
{
    QFETCH(QString, shippedVersion);
    QFETCH(QString, copyVersion);
    QFETCH(bool, copyRead);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
    // The action tells which file was read: a stands for the shipped description and b for the
    // user's copy.
    const auto description = [](const QString &version, const QString &action) {
        return u"<gui name='test' version='%1'><MenuBar><Menu name='file'><Action name='%2'/></Menu></MenuBar></gui>"_s.arg(version, action);
    };
    // Lies outside the data folder, so the shipped file and the copy can't be taken for each other
    // although they have the same name.
    const QString shipped = home.filePath(u"shipped/testui.rc"_s);
    QVERIFY(QDir().mkpath(home.filePath(u"shipped"_s)));
    QFile shippedFile(shipped);
    QVERIFY(shippedFile.open(QIODevice::WriteOnly));
    shippedFile.write(description(shippedVersion, u"a"_s).toUtf8());
    shippedFile.close();

    TestClient client(QString(), windowActions);
    client.setComponentName(u"testcomponent"_s);
    QVERIFY(client.setXMLFile(shipped));
    // The place of the copy follows from the component's name and the file's name, and is known
    // before any copy exists.
    QCOMPARE(client.localXMLFile(), home.filePath(u"data/vxmlgui5/testcomponent/testui.rc"_s));
    QDomDocument copy;
    QVERIFY(copy.setContent(description(copyVersion, u"b"_s)));
    // The test creates no data folder, so saving has to create the missing folders itself.
    QVERIFY(client.saveLocalXML(copy));
    QCOMPARE(client.xmlFile(), client.localXMLFile());

    // A second client plays the part of the next program start and learns of the copy only from
    // the disk.
    TestClient restarted(QString(), windowActions);
    restarted.setComponentName(u"testcomponent"_s);
    QVERIFY(restarted.setXMLFile(shipped));
    QMainWindow window;
    VXmlGuiFactory factory(&window);
    factory.addClient(&restarted);
    QCOMPARE(describe(window.menuBar()), copyRead ? u"file[b]"_s : u"file[a]"_s);
    // The path must agree with the menu: it names the file that was really read. For shipped
    // version 4 and copy version 3 that is the shipped one.
    QCOMPARE(restarted.xmlFile(), copyRead ? restarted.localXMLFile() : shipped);

    // Without the copy, the shipped file is read again.
    QVERIFY(restarted.removeLocalXML());
    QVERIFY(!QFile::exists(restarted.localXMLFile()));
    // The client is still in the factory, so removing the copy also rebuilds the menu at once. In
    // the row with the old copy it showed a already.
    QCOMPARE(describe(window.menuBar()), u"file[a]"_s);

    // A description given as text has no place for a copy.
    TestClient textOnly(gui(u"<MenuBar/>"_s), windowActions);
    QVERIFY(textOnly.localXMLFile().isEmpty());
    // Saving fails with false and nothing is written.
    QVERIFY(!textOnly.saveLocalXML(copy));
}

void TestVXmlGuiFactory::clientsBringTheUsersShortcuts()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    {
        // Lives only in this block, so the shortcut can reach the later client only through the
        // settings it writes.
        TestClient earlier(QString(), partActions);
        earlier.setComponentName(u"testpart"_s);
        VActionCollection::setCustomShortcuts(earlier.action(u"p1"_s), {QKeySequence(Qt::Key_F7)});
        earlier.actionCollection()->writeSettings();
    }
    Fixture fixture(gui(u"<MenuBar/>"_s));
    TestClient part(QString(), partActions);
    // The same component name as the earlier client, so that both refer to the same settings.
    part.setComponentName(u"testpart"_s);
    // Creating and naming a client does not read the user's shortcuts. Adding it to a factory
    // does, which is the step under test.
    QVERIFY(part.action(u"p1"_s)->shortcuts().isEmpty());

    fixture.factory->addClient(&part);

    QCOMPARE(part.action(u"p1"_s)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F7)});
    // Only p1 was given a shortcut of its own, so the other actions keep theirs, here none.
    QVERIFY(part.action(u"p2"_s)->shortcuts().isEmpty());
}

QTEST_MAIN(TestVXmlGuiFactory)
#include "tst_vxmlguifactory.moc"
