// The side pane's selection model never loses its selection: requests that would only clear
// it are ignored, every other request goes through.

#include <sidepane/selectionmodel.h>

#include <QStringListModel>
#include <QTest>

using Velmora::SelectionModel;

// Each request runs against a fresh Fixture, so a case never sees what another left behind. The
// two _data functions pair a request with the rows expected afterwards, and their partners send it
// through select(), as an index or as a range, and compare the selected rows. The last case calls
// the clearing functions directly and also looks at the current index.
class SelectionModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectIndex_data();
    void selectIndex();
    void selectSelection_data();
    void selectSelection();
    void clearKeepsSelection();

private:
    // A three-row model whose row 0 is selected and current.
    struct Fixture {
        QStringListModel model{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
        // Declared after the model it points to: members are built in this order and destroyed in
        // reverse, so the model outlives the selection.
        SelectionModel selection{&model, nullptr};
        Fixture()
        {
            selection.setCurrentIndex(model.index(0), QItemSelectionModel::SelectCurrent);
        }
    };
};

void SelectionModelTest::selectIndex_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QItemSelectionModel::SelectionFlags>("command");
    QTest::addColumn<QList<int>>("expectedRows");

    using F = QItemSelectionModel;
    // Row -1 makes selectIndex() pass an invalid index. A plain QItemSelectionModel would end up
    // empty here, but row 0 has to survive.
    QTest::newRow("invalid index, clear") << -1 << F::SelectionFlags(F::Clear) << QList<int>{0};
    QTest::newRow("invalid index, clear and select") << -1 << F::SelectionFlags(F::ClearAndSelect) << QList<int>{0};
    QTest::newRow("invalid index, deselect") << -1 << F::SelectionFlags(F::Deselect) << QList<int>{0};
    QTest::newRow("valid index, clear and select") << 2 << F::SelectionFlags(F::ClearAndSelect) << QList<int>{2};
    // Select without Clear adds to what is there, so row 1 joins row 0.
    QTest::newRow("valid index, select") << 1 << F::SelectionFlags(F::Select) << QList<int>{0, 1};
    // Only clearing through an invalid index is refused; an explicit deselect goes through.
    QTest::newRow("valid index, deselect") << 0 << F::SelectionFlags(F::Deselect) << QList<int>{};
}

void SelectionModelTest::selectIndex()
{
    QFETCH(int, row);
    QFETCH(QItemSelectionModel::SelectionFlags, command);
    QFETCH(QList<int>, expectedRows);

    Fixture fixture;
    const QModelIndex index = row < 0 ? QModelIndex() : fixture.model.index(row);
    fixture.selection.select(index, command);

    QList<int> rows;
    for (const QModelIndex &selected : fixture.selection.selectedIndexes()) {
        rows.append(selected.row());
    }
    // selectedIndexes() promises no order, so the rows are sorted before they are compared.
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, expectedRows);
}

void SelectionModelTest::selectSelection_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QItemSelectionModel::SelectionFlags>("command");
    QTest::addColumn<QList<int>>("expectedRows");

    using F = QItemSelectionModel;
    QTest::newRow("empty selection, clear") << -1 << -1 << F::SelectionFlags(F::Clear) << QList<int>{0};
    QTest::newRow("empty selection, clear and select") << -1 << -1 << F::SelectionFlags(F::ClearAndSelect) << QList<int>{0};
    QTest::newRow("rows, clear and select") << 1 << 2 << F::SelectionFlags(F::ClearAndSelect) << QList<int>{1, 2};
    // The range 2 to 2 is a single row. Without Clear it joins row 0, giving 0 and 2, while the
    // range 1 to 2 above replaces row 0.
    QTest::newRow("rows, select") << 2 << 2 << F::SelectionFlags(F::Select) << QList<int>{0, 2};
}

void SelectionModelTest::selectSelection()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(QItemSelectionModel::SelectionFlags, command);
    QFETCH(QList<int>, expectedRows);

    Fixture fixture;
    QItemSelection requested;
    // With -1 nothing is added and the request stays an empty selection.
    if (firstRow >= 0) {
        requested.select(fixture.model.index(firstRow), fixture.model.index(lastRow));
    }
    fixture.selection.select(requested, command);

    QList<int> rows;
    for (const QModelIndex &selected : fixture.selection.selectedIndexes()) {
        rows.append(selected.row());
    }
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, expectedRows);
}

void SelectionModelTest::clearKeepsSelection()
{
    Fixture fixture;
    fixture.selection.clear();
    fixture.selection.clearSelection();

    // In the base class clear() drops the current index as well as the selection, so both are
    // checked.
    QCOMPARE(fixture.selection.selectedIndexes(), QModelIndexList{fixture.model.index(0)});
    QCOMPARE(fixture.selection.currentIndex(), fixture.model.index(0));
}

QTEST_MAIN(SelectionModelTest)
#include "tst_selectionmodel.moc"
