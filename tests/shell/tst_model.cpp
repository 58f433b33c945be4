// The side pane's model: what each entry shows in the navigator's view modes, which entries
// can be selected or take drops, and how the plugin list becomes rows.

#include "sidepanetesting.h"

#include <prefs.h>
#include <sidepane/model.h>
#include <sidepane/navigator.h>

#include <QSignalSpy>

using SidePaneTesting::TestCore;
using SidePaneTesting::TestPlugin;
using Velmora::Model;
using Velmora::Navigator;
using Velmora::Prefs;

// Checks the rows, roles and item flags that the side pane's model gives for a list of plugins.
// Each test builds a navigator, makes a model on it, hands test plugins to setPluginList() and
// reads the answers through model indexes, as a view would. The view mode travels from the
// settings through the navigator to the model, so settings must be written before the navigator is
// built. A plugin's icon and disabled state are likewise set before the list is handed over.
class ModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void shownRoles_data();
    void shownRoles();
    void iconMissingFromTheTheme();
    void fixedRoles();
    void indexWithoutPluginIsEmpty_data();
    void indexWithoutPluginIsEmpty();
    void indexCarriesPlugin();
    void flags_data();
    void flags();
    void setPluginListReplacesRows();

private:
    // QTemporaryDir deletes its directory when destroyed, so it is held for the whole run. Being
    // declared before m_core, it also outlives the core.
    std::unique_ptr<QTemporaryDir> m_configuration;
    std::unique_ptr<TestCore> m_core;
};

void ModelTest::initTestCase()
{
    // Must come first: the icon theme is installed into this directory.
    m_configuration = SidePaneTesting::isolateConfiguration();
    QVERIFY(SidePaneTesting::installIconTheme(m_configuration->path()));
}

// Runs before each test and each data row. The settings are global to the process: without the
// reset, the last row of shownRoles() would leave icons and text off, and
// iconMissingFromTheTheme() would find no decoration.
void ModelTest::init()
{
    m_core = std::make_unique<TestCore>();
    Prefs::setSidePaneShowIcons(true);
    Prefs::setSidePaneShowText(true);
}

void ModelTest::shownRoles_data()
{
    QTest::addColumn<bool>("showIcons");
    QTest::addColumn<bool>("showText");
    // An invalid QVariant as the expected value means that the role gives nothing, which a QString
    // column could not tell from an empty string.
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<bool>("hasDecoration");
    QTest::addColumn<QVariant>("toolTip");

    const QVariant title(QStringLiteral("Mail"));
    QTest::newRow("icons and text") << true << true << title << true << QVariant();
    // Without the text an entry is an icon alone; the tool tip names it.
    QTest::newRow("icons only") << true << false << QVariant() << true << title;
    QTest::newRow("text only") << false << true << title << false << QVariant();
    // The tool tip depends on the text alone: with the title hidden it is there, whether or not an
    // icon is shown.
    QTest::newRow("neither") << false << false << QVariant() << false << title;
}

void ModelTest::shownRoles()
{
    QFETCH(bool, showIcons);
    QFETCH(bool, showText);
    QFETCH(QVariant, display);
    QFETCH(bool, hasDecoration);
    QFETCH(QVariant, toolTip);

    // The navigator takes its view mode from the settings when it is built.
    Prefs::setSidePaneShowIcons(showIcons);
    Prefs::setSidePaneShowText(showText);
    Navigator navigator;
    auto *model = new Model(&navigator);
    model->setPluginList({m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"))});
    const QModelIndex index = model->index(0);

    QCOMPARE(index.data(Qt::DisplayRole), display);
    QCOMPARE(index.data(Qt::ToolTipRole), toolTip);
    const QVariant decoration = index.data(Qt::DecorationRole);
    QCOMPARE(decoration.isValid(), hasDecoration);
    if (hasDecoration) {
        // QIcon has no comparison operator, so the theme name it was made from identifies it.
        QCOMPARE(decoration.value<QIcon>().name(), SidePaneTesting::redIconName());
    }
}

void ModelTest::iconMissingFromTheTheme()
{
    Navigator navigator;
    auto *model = new Model(&navigator);
    VelmoraInterface::Plugin *plugin = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    plugin->setIcon(QStringLiteral("velmoratest-no-such-icon"));
    model->setPluginList({plugin});

    // A generic icon keeps the entry as tall as its neighbours with icons.
    const QIcon icon = model->index(0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // The three sizes the navigator's menu offers. actualSize() may be smaller than the size asked
    // for, so equality shows that the fallback fills the whole square.
    for (const int size : {22, 32, 48}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), QSize(size, size));
    }
}

void ModelTest::fixedRoles()
{
    Navigator navigator;
    auto *model = new Model(&navigator);
    model->setPluginList({m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail")),
                          m_core->addPlugin(QStringLiteral("contacts"), QStringLiteral("Contacts"))});

    QCOMPARE(model->index(0).data(Qt::UserRole).toString(), QStringLiteral("mail"));
    QCOMPARE(model->index(1).data(Qt::UserRole).toString(), QStringLiteral("contacts"));
    QCOMPARE(model->index(1).data(Qt::TextAlignmentRole).toInt(), static_cast<int>(Qt::AlignCenter));
    // Roles the model does not give meaning to come from the base model, whose strings stay empty.
    QCOMPARE(model->index(1).data(Qt::EditRole).toString(), QString());
}

void ModelTest::indexWithoutPluginIsEmpty_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");

    // With one plugin in the list only row 0 exists; -1 and 1 are the nearest rows outside it. Two
    // rows by five roles make ten cases.
    for (int row : {-1, 1}) {
        for (int role : {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole, Qt::TextAlignmentRole, Qt::UserRole}) {
            QTest::addRow("row %d role %d", row, role) << row << role;
        }
    }
}

void ModelTest::indexWithoutPluginIsEmpty()
{
    QFETCH(int, row);
    QFETCH(int, role);

    Navigator navigator;
    auto *model = new Model(&navigator);
    model->setPluginList({m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"))});

    const QModelIndex index = model->index(row);
    QVERIFY(!index.isValid());
    // An invalid index has a null internal pointer, so data() must turn it away before it uses the
    // plugin behind it.
    QVERIFY(!model->data(index, role).isValid());
    QVERIFY(!model->data(QModelIndex(), role).isValid());
}

void ModelTest::indexCarriesPlugin()
{
    Navigator navigator;
    auto *model = new Model(&navigator);
    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    TestPlugin *notes = m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"));
    model->setPluginList({mail, notes});

    // An index carries the plugin's own address, not a row number or a copy; plugin() gives the
    // same pointer back.
    QCOMPARE(model->index(0).internalPointer(), mail);
    QCOMPARE(model->index(1).internalPointer(), notes);
    QCOMPARE(Model::plugin(model->index(1)), notes);
    QCOMPARE(Model::plugin(QModelIndex()), nullptr);
}

void ModelTest::flags_data()
{
    QTest::addColumn<bool>("validIndex");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("dropEnabled");

    QTest::newRow("enabled plugin") << true << false << true << true << true;
    QTest::newRow("disabled plugin") << true << true << false << false << false;
    // The list still holds an enabled plugin here, so the missing flags come from the invalid
    // index alone.
    QTest::newRow("no entry") << false << false << false << false << false;
}

void ModelTest::flags()
{
    QFETCH(bool, validIndex);
    QFETCH(bool, disabled);
    QFETCH(bool, enabled);
    QFETCH(bool, selectable);
    QFETCH(bool, dropEnabled);

    Navigator navigator;
    auto *model = new Model(&navigator);
    TestPlugin *plugin = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    plugin->setDisabled(disabled);
    model->setPluginList({plugin});

    // An invalid index stands for the space outside the entries, where nothing may be dropped.
    const Qt::ItemFlags flags = model->flags(validIndex ? model->index(0) : QModelIndex());
    QCOMPARE(flags.testFlag(Qt::ItemIsEnabled), enabled);
    QCOMPARE(flags.testFlag(Qt::ItemIsSelectable), selectable);
    QCOMPARE(flags.testFlag(Qt::ItemIsDropEnabled), dropEnabled);
    // Titles come from the plugins; no entry can be renamed in place.
    QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
}

void ModelTest::setPluginListReplacesRows()
{
    Navigator navigator;
    auto *model = new Model(&navigator);
    TestPlugin *mail = m_core->addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"));
    TestPlugin *notes = m_core->addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"));
    TestPlugin *todo = m_core->addPlugin(QStringLiteral("todo"), QStringLiteral("To-do"));
    model->setPluginList({mail, notes});

    // The spies start after the first list is in, so they count the second call alone.
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    model->setPluginList({todo, notes, mail});

    // All old rows go, then all new ones come, so proxies and views rebuild from scratch.
    QCOMPARE(removed.count(), 1);
    // Arguments 1 and 2 are the first and last row, the last one included: two old rows are 0 to
    // 1, three new ones 0 to 2.
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    QCOMPARE(model->rowCount(), 3);
    // The model keeps the order it is given and does not sort. The outer parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    QCOMPARE(model->pluginList(), (QList<VelmoraInterface::Plugin *>{todo, notes, mail}));
    QCOMPARE(model->index(0).data(Qt::UserRole).toString(), QStringLiteral("todo"));

    // Clearing the list is a case of its own: there are rows to remove but none to insert.
    model->setPluginList({});
    QCOMPARE(model->rowCount(), 0);
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
