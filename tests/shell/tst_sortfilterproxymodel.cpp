// The order of the side pane's entries: lower weight first, equal weights by title as the
// locale collates them.

#include "sidepanetesting.h"

#include <sidepane/model.h>
#include <sidepane/navigator.h>
#include <sidepane/sortfilterproxymodel.h>

#include <QLocale>

using SidePaneTesting::TestCore;
using Velmora::Model;
using Velmora::Navigator;
using Velmora::SortFilterProxyModel;

namespace {
// Plugins with a title and a weight go into a Model, and the titles or ids are read back row by
// row through the SortFilterProxyModel on top of it. In both tests the proxy is attached while the
// model is still empty, so the order has to come about as the plugin list is set. One test runs a
// table of lists, the other sets a second list on a model already in use.
struct PluginEntry {
    QString title;
    int weight;
};
}
// Lets a QVariant carry the list from the data function to QFETCH. The macro specialises a
// template of the global namespace, so it stands outside the anonymous one.
Q_DECLARE_METATYPE(QList<PluginEntry>)

class SortFilterProxyModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void order_data();
    void order();
    void reordersWhenPluginsChange();

private:
    // Held for the life of the test object, because a QTemporaryDir removes its folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_configuration;
};

void SortFilterProxyModelTest::initTestCase()
{
    m_configuration = SidePaneTesting::isolateConfiguration();
    // Collation differs between languages; the expected orders below are English ones.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void SortFilterProxyModelTest::order_data()
{
    QTest::addColumn<QList<PluginEntry>>("plugins");
    QTest::addColumn<QStringList>("expectedTitles");

    QTest::newRow("weight before title")
        << QList<PluginEntry>{{QStringLiteral("Alpha"), 300}, {QStringLiteral("Beta"), 100}, {QStringLiteral("Gamma"), 200}}
        << QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Alpha")};
    // Weights compare as signed numbers: -5 comes before 0, although "Minus" was added last.
    QTest::newRow("negative weights first")
        << QList<PluginEntry>{{QStringLiteral("Zero"), 0}, {QStringLiteral("Minus"), -5}}
        << QStringList{QStringLiteral("Minus"), QStringLiteral("Zero")};
    QTest::newRow("equal weights by title")
        << QList<PluginEntry>{{QStringLiteral("Notes"), 10}, {QStringLiteral("Contacts"), 10}, {QStringLiteral("Mail"), 10}}
        << QStringList{QStringLiteral("Contacts"), QStringLiteral("Mail"), QStringLiteral("Notes")};
    // By code points "Banana" would come first; a collator ignores case at first.
    QTest::newRow("collated, not by code point")
        << QList<PluginEntry>{{QStringLiteral("Banana"), 1}, {QStringLiteral("apple"), 1}}
        << QStringList{QStringLiteral("apple"), QStringLiteral("Banana")};
    // By code point "Ä" (U+00C4) lies behind "Z" (U+005A), which would put "Äpfel" last.
    QTest::newRow("accented letter with its base letter")
        << QList<PluginEntry>{{QStringLiteral("Zebra"), 1}, {QStringLiteral("Birne"), 1}, {QStringLiteral("Äpfel"), 1}}
        << QStringList{QStringLiteral("Äpfel"), QStringLiteral("Birne"), QStringLiteral("Zebra")};
    // "Aardvark" would be first by title, but its weight 3 puts it behind both entries of weight
    // 2.
    QTest::newRow("title only among equal weights")
        << QList<PluginEntry>{{QStringLiteral("Beta"), 2}, {QStringLiteral("Alpha"), 2}, {QStringLiteral("Aardvark"), 3}}
        << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Aardvark")};
}

void SortFilterProxyModelTest::order()
{
    QFETCH(QList<PluginEntry>, plugins);
    QFETCH(QStringList, expectedTitles);

    TestCore core;
    QList<VelmoraInterface::Plugin *> list;
    for (const PluginEntry &entry : plugins) {
        // The lower-case title serves as the id, so titles within one row of the table have to
        // differ by more than case.
        list.append(core.addPlugin(entry.title.toLower(), entry.title, entry.weight));
    }
    Navigator navigator;
    auto *model = new Model(&navigator);
    SortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    model->setPluginList(list);

    QStringList titles;
    // Walks the proxy's rows, not the model's, so the list is in sorted order. A missing or
    // surplus entry fails the comparison too.
    for (int row = 0; row < proxy.rowCount(); ++row) {
        titles.append(proxy.index(row, 0).data(Qt::DisplayRole).toString());
    }
    QCOMPARE(titles, expectedTitles);
}

void SortFilterProxyModelTest::reordersWhenPluginsChange()
{
    TestCore core;
    VelmoraInterface::Plugin *mail = core.addPlugin(QStringLiteral("mail"), QStringLiteral("Mail"), 2);
    VelmoraInterface::Plugin *notes = core.addPlugin(QStringLiteral("notes"), QStringLiteral("Notes"), 1);
    Navigator navigator;
    auto *model = new Model(&navigator);
    // Sorting is on from construction: no sort() call is needed by the user of the proxy.
    SortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    // The first list leaves "mail" alone in row 0. The second brings "notes" with weight 1 against
    // 2, which has to move in front of it.
    model->setPluginList({mail});
    model->setPluginList({mail, notes});

    // A QSortFilterProxyModel that was never sorted reports column -1, so 0 shows that sorting is
    // on.
    QCOMPARE(proxy.sortColumn(), 0);
    QCOMPARE(proxy.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("notes"));
    QCOMPARE(proxy.index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("mail"));
}

QTEST_MAIN(SortFilterProxyModelTest)
#include "tst_sortfilterproxymodel.moc"
