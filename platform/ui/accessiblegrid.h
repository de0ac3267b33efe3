// AccessibleGrid: what a screen reader learns of a Grid: a table of its data rows (the fixed rows
// are the columns' titles) and its shown columns, each cell named by the text it holds, the
// current cell focused and the selected ones selected. The grid keeps its texts itself rather
// than in the view's model, from which Qt's own table interface would read nothing but empty
// cells.
//
// Cells are made as a reader asks for them, one interface per cell, registered with Qt and
// deleted with the grid's interface, which Qt deletes with the grid. A cell reads its grid as it
// stands when asked; once its row or column is gone it is no longer valid.
//
// install() adds the factory that gives every Grid this interface.
#pragma once

#include "variant/platform_export.h"

#include <QAccessibleWidget>

#include <map>
#include <utility>

class Grid;

class CWLPLATFORM_EXPORT AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(Grid *grid);
    ~AccessibleGrid() override;

    // Once the application is made; a second call adds nothing.
    static void install();

    // The grid's row and column of a table cell, and back; -1 where there is none.
    int gridRow(int row) const;
    int gridColumn(int column) const;
    int tableRow(int gridRow) const;
    int tableColumn(int gridColumn) const;
    Grid *grid() const;

    void *interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    std::vector<int> shownColumns() const;

    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;   // by grid row and column
};
