// The grid as a screen reader reads it through Qt's accessibility interfaces: a table of its data
// rows and shown columns whose cells read the grid's texts, titled by its fixed rows, with the
// current cell focused and the selected row selected; cells that go when their rows go, and with
// their grid.
#include "ui/accessiblegrid.h"
#include "ui/grid.h"

#include <QAccessible>
#include <QTest>

class AccessibleGridTest : public QObject {
    Q_OBJECT

private:
    // A title row over three payments, the middle column hidden.
    static std::unique_ptr<Grid> payments()
    {
        auto grid = std::make_unique<Grid>();
        grid->resize(400, 200);
        grid->setCols(3);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setRows(4);
        const QStringList titles{"Payee", "Kept", "Amount"};
        for (int c = 0; c < 3; ++c)
            grid->setTextMatrix(0, c, titles.at(c));
        const QStringList payees{"Grocer", "Baker\rand sons", "Garage"};
        for (int r = 1; r <= 3; ++r) {
            grid->setTextMatrix(r, 0, payees.at(r - 1));
            grid->setTextMatrix(r, 1, QStringLiteral("hidden"));
            grid->setTextMatrix(r, 2, QStringLiteral("%1.00").arg(r * 10));
        }
        grid->setColWidth(1, 0);
        grid->setSelectionByRow(true);
        return grid;
    }

    static QString cellName(QAccessibleTableInterface *table, int row, int column)
    {
        QAccessibleInterface *cell = table->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }

private slots:
    void initTestCase() { AccessibleGrid::install(); }

    void readsAsATableOfItsTexts()
    {
        auto grid = payments();
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(grid.get());
        QVERIFY(reading);
        QCOMPARE(reading->role(), QAccessible::Table);
        QAccessibleTableInterface *table = reading->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->columnDescription(0), QStringLiteral("Payee"));
        QCOMPARE(table->columnDescription(1), QStringLiteral("Amount"));
        QCOMPARE(cellName(table, 0, 0), QStringLiteral("Grocer"));
        QCOMPARE(cellName(table, 1, 0), QStringLiteral("Baker and sons"));
        QCOMPARE(cellName(table, 2, 1), QStringLiteral("30.00"));
        QCOMPARE(table->cellAt(3, 0), nullptr);
        // The cells are the table's children, in rows.
        QCOMPARE(reading->childCount(), 6);
        QCOMPARE(reading->child(3), table->cellAt(1, 1));
        QCOMPARE(reading->indexOfChild(table->cellAt(2, 0)), 4);
        QAccessibleTableCellInterface *cell = table->cellAt(2, 1)->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(table->cellAt(2, 1)->parent(), reading);
        QVERIFY(grid->rect().contains(grid->mapFromGlobal(table->cellAt(0, 1)->rect().center())));

        // The current cell, with the focus, is the focused one; its row is selected.
        grid->setFocus();
        grid->setRow(2);
        grid->setCol(2);
        QTRY_VERIFY(grid->hasFocus());
        QCOMPARE(reading->focusChild(), table->cellAt(1, 1));
        QVERIFY(table->cellAt(1, 1)->state().focused);
        QVERIFY(!table->cellAt(0, 1)->state().focused);
        QCOMPARE(table->selectedRows(), QList<int>{1});
        QVERIFY(table->cellAt(1, 0)->state().selected);
        QVERIFY(!table->cellAt(2, 0)->state().selected);

        // A new text reads at once.
        grid->setTextMatrix(1, 0, QStringLiteral("Grocer's"));
        QCOMPARE(cellName(table, 0, 0), QStringLiteral("Grocer's"));
    }

    // A cell whose row goes is no longer valid; the grid's cells go with it.
    void cellsGoWithTheirRowsAndTheirGrid()
    {
        auto grid = payments();
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(grid.get())->tableInterface();
        QAccessibleInterface *last = table->cellAt(2, 1);
        QVERIFY(last && last->isValid());
        const QAccessible::Id lastId = QAccessible::uniqueId(last);
        const QAccessible::Id firstId = QAccessible::uniqueId(table->cellAt(0, 0));
        grid->setRows(3);
        QVERIFY(!last->isValid());
        QCOMPARE(table->rowCount(), 2);
        grid.reset();
        QCOMPARE(QAccessible::accessibleInterface(lastId), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(firstId), nullptr);
    }
};

QTEST_MAIN(AccessibleGridTest)
#include "tst_accessiblegrid.moc"
