// The side pane as the main window uses it: filled from the core's plugins, told the current
// plugin, passing the user's choice on, and exactly as wide as its navigator wants.

#include "sidepanetesting.h"

#include <prefs.h>
#include <sidepane/iconsidepane.h>
#include <sidepane/navigator.h>

#include <QAction>
#include <QLayout>
#include <QSignalSpy>

using SidePaneTesting::TestCore;
using SidePaneTesting::TestPlugin;
using Velmora::IconSidePane;
using Velmora::Navigator;
using Velmora::Prefs;

class IconSidePaneTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void construction();
    void updatePluginsListsCorePlugins();
    void pluginSelected_data();
    void pluginSelected();
    void widthFollowsNavigator();

private:
    std::unique_ptr<QTemporaryDir> m_configuration;
    std::unique_ptr<TestCore> m_core;
};

void IconSidePaneTest::initTestCase()
{
    m_configuration = SidePaneTesting::isolateConfiguration();
    QVERIFY(SidePaneTesting::installIconTheme(m_configuration->path()));
}

void IconSidePaneTest::init()
{
    m_core = std::make_unique<TestCore>();
    Prefs::setSidePaneIconSize(32);
    Prefs::setSidePaneShowIcons(true);
    Prefs::setSidePaneShowText(true);
}

void IconSidePaneTest::construction()
{
    QWidget parent;
    IconSidePane pane(m_core.get(), &parent);

    QCOMPARE(pane.core(), m_core.get());
    QCOMPARE(pane.parentWidget(), &parent);
    auto *navigator = pane.findChild<Navigator *>();
    QVERIFY(navigator);
    QCOMPARE(pane.layout()->indexOf(navigator), 0);
    QCOMPARE(pane.layout()->contentsMargins(), QMargins());
    // The keyboard reaches the pane with Tab, but clicking an entry must not take the keyboard
    // away from the plugin's part.
    QCOMPARE(navigator->focusPolicy(), Qt::TabFocus);
}

void IconSidePaneTest::updatePluginsListsCorePlugins()
{
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2);
    m_core->addPlugin(QStringLiteral("summary"), QStringLiteral("Summary"), 0)->setShowInSideBar(false);
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    IconSidePane pane(m_core.get(), nullptr);
    pane.updatePlugins();

    const QAbstractItemModel *model = pane.findChild<Navigator *>()->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("mail"));
    QCOMPARE(model->index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("notes"));

    // A plugin loaded later shows up on the next update.
    m_core->addPlugin(QStringLiteral("contacts"), QStringLiteral("Contacts"), 3);
    pane.updatePlugins();
    QCOMPARE(model->rowCount(), 3);
}

void IconSidePaneTest::pluginSelected_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("selected");

    QTest::newRow("listed plugin") << QStringLiteral("notes") << true;
    QTest::newRow("unknown plugin") << QStringLiteral("calendar") << false;
    QTest::newRow("plugin without entry") << QStringLiteral("summary") << false;
}

void IconSidePaneTest::pluginSelected()
{
    QFETCH(QString, identifier);
    QFETCH(bool, selected);

    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 1);
    m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 2);
    m_core->addPlugin(QStringLiteral("summary"), QStringLiteral("Summary"), 0)->setShowInSideBar(false);
    IconSidePane pane(m_core.get(), nullptr);
    pane.updatePlugins();
    QSignalSpy spy(&pane, &Velmora::SidePaneBase::pluginSelected);
    // The window's slot, connected by its signature as the window connects it.
    QVERIFY(connect(&pane, SIGNAL(pluginSelected(VelmoraInterface::Plugin*)), m_core.get(), SLOT(selectPlugin(VelmoraInterface::Plugin*))));

    pane.showCurrentPlugin(identifier);

    QCOMPARE(spy.count(), selected ? 1 : 0);
    QCOMPARE(m_core->selected ? m_core->selected->identifier() : QString(), selected ? identifier : QString());
}

void IconSidePaneTest::widthFollowsNavigator()
{
    m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    QWidget window;
    auto *pane = new IconSidePane(m_core.get(), &window);
    pane->updatePlugins();
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *navigator = pane->findChild<Navigator *>();

    // The pane is at least as wide as the navigator wants, and the user may widen it; the
    // navigator fills it.
    const int normalWidth = navigator->sizeHint().width();
    QTRY_COMPARE(pane->minimumWidth(), normalWidth);
    QVERIFY(pane->maximumWidth() > normalWidth);
    pane->resize(normalWidth + 40, 300);
    QTRY_COMPARE(pane->width(), normalWidth + 40);
    QTRY_COMPARE(navigator->width(), normalWidth + 40);

    // Bigger icons make the entries, and so the pane's least width, wider.
    navigator->actions().at(4)->trigger();
    QCOMPARE(navigator->iconSize(), 48);
    QTRY_COMPARE(pane->minimumWidth(), navigator->sizeHint().width());
    QVERIFY(navigator->sizeHint().width() > normalWidth);
}

QTEST_MAIN(IconSidePaneTest)
#include "tst_iconsidepane.moc"
