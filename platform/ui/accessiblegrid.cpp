// AccessibleGrid: the grid as assistive tools read it, and its cells.
#include "accessiblegrid.h"

#include "accessiblefactory.h"
#include "grid.h"

#include <QPointer>

#include <algorithm>

namespace {

// One cell of a grid, by the grid's row and column.
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleGridCell(Grid *grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    AccessibleGrid *gridTable() const
    {
        // The cast relies on the grid's interface being the AccessibleGrid that the installed
        // factory makes for it.
        return m_grid ? static_cast<AccessibleGrid *>(QAccessible::queryAccessibleInterface(m_grid.data())) : nullptr;
    }

    bool isValid() const override
    {
        // The bounds are read from the grid at each call, so a cell becomes invalid when rows are
        // removed and valid again when they return. Fixed rows are titles and not cells.
        return m_grid && m_row >= m_grid->FixedRows() && m_row < m_grid->Rows() && m_column < m_grid->Cols();
    }
    // A cell has no QObject of its own; readers reach the grid through parent().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        QString text = m_grid->TextMatrix(m_row, m_column);
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        // Line breaks and runs of blanks become single spaces, so a cell of several lines is read
        // as one.
        return text.simplified();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The rectangle is in the grid's own coordinates while Qt expects screen ones. Only the
        // corner needs mapping; the size stays the same.
        const QRect cell = m_grid->cellRect(m_row, m_column);
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Leaving here keeps the reads below from a deleted grid and from rows or columns that no
        // longer exist.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = m_grid->isCellSelected(m_row, m_column);
        // The same condition as in AccessibleGrid::focusChild: the grid has the focus and this is
        // its current cell.
        state.focused = m_grid->hasFocus() && m_grid->Row() == m_row && m_grid->Col() == m_column;
        if (!m_grid->RowIsVisible(m_row) || !m_grid->ColIsVisible(m_column))
            state.invisible = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the class has two bases, and the caller turns the void pointer
        // straight back into the table cell base, which does not lie at the start of the object.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && m_grid->isCellSelected(m_row, m_column); }
    // Titles are not offered as cells; AccessibleGrid::columnDescription gives them as text.
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        // The index a reader gets counts shown columns only, so it can differ from m_column and
        // changes when a column before it is hidden. A cell in a hidden column gets -1.
        const AccessibleGrid *t = gridTable();
        return t ? t->tableColumn(m_column) : -1;
    }
    int rowIndex() const override
    {
        const AccessibleGrid *t = gridTable();
        return t ? t->tableRow(m_row) : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    int gridRow() const { return m_row; }
    int gridColumn() const { return m_column; }
    const Grid *grid() const { return m_grid.data(); }

private:
    // Becomes null when the grid is destroyed, so a cell that a reader still holds can answer as
    // invalid.
    QPointer<Grid> m_grid;
    int m_row;
    int m_column;
};

}  // namespace

AccessibleGrid::AccessibleGrid(Grid *grid) : QAccessibleWidget(grid, QAccessible::Table)
{
    // The current cell that moves while the grid has the focus is the focus a reader follows.
    QObject::connect(grid, &Grid::EnterCell, grid, [grid] {
        // Skips the work while no assistive tool is listening, and stays silent for a current cell
        // that moves in a grid without the focus.
        if (!QAccessible::isActive() || !grid->hasFocus())
            return;
        auto *table = static_cast<AccessibleGrid *>(QAccessible::queryAccessibleInterface(grid));
        const int row = table->tableRow(grid->Row());
        const int column = table->tableColumn(grid->Col());
        // The current cell may stand in a fixed row or a hidden column, for which the table has no
        // child to name.
        if (row < 0 || column < 0)
            return;
        QAccessibleEvent focus(grid, QAccessible::Focus);
        // The number must count as child() does, row by row over the shown columns: with 4 of
        // them, row 2 and column 1 make child 9, and child(9) goes back to 9 / 4 = 2 and 9 % 4 =
        // 1.
        focus.setChild(row * table->columnCount() + column);
        QAccessible::updateAccessibility(&focus);
    });
}

AccessibleGrid::~AccessibleGrid()
{
    // The cells have no QObject whose end would make Qt drop them, so the table deletes each one
    // that cellAt registered.
    for (const auto &[place, id] : m_cells)
        QAccessible::deleteAccessibleInterface(id);
}

void AccessibleGrid::install()
{
    InstalledAccessibleFactory<AccessibleGrid, Grid>::install();
}

Grid *AccessibleGrid::grid() const
{
    return static_cast<Grid *>(widget());
}

void *AccessibleGrid::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

// The columns a person sees: a column 0 wide is hidden.
std::vector<int> AccessibleGrid::shownColumns() const
{
    // Built anew at each call, so a changed width counts at once and no cached list can go stale.
    std::vector<int> shown;
    const Grid *g = grid();
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->ColWidth(c) > 0)
            shown.push_back(c);
    }
    return shown;
}

int AccessibleGrid::gridRow(int row) const
{
    // With one fixed row, table row 0 is grid row 1.
    return row >= 0 && row < rowCount() ? row + grid()->FixedRows() : -1;
}

int AccessibleGrid::gridColumn(int column) const
{
    // With widths 50, 0 and 80 the shown columns are 0 and 2, so table column 1 is grid column 2.
    const std::vector<int> shown = shownColumns();
    return column >= 0 && column < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(column)] : -1;
}

int AccessibleGrid::tableRow(int gridRow) const
{
    const int row = gridRow - grid()->FixedRows();
    return row >= 0 && row < rowCount() ? row : -1;
}

int AccessibleGrid::tableColumn(int gridColumn) const
{
    const std::vector<int> shown = shownColumns();
    // The way back from gridColumn: with columns 0 and 2 shown, grid column 2 is table column 1,
    // and the hidden column 1 gives -1.
    const auto at = std::find(shown.begin(), shown.end(), gridColumn);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

int AccessibleGrid::rowCount() const
{
    // A grid with fewer rows than fixed ones counts as empty rather than negative.
    return std::max(0, grid()->Rows() - grid()->FixedRows());
}

int AccessibleGrid::columnCount() const
{
    return static_cast<int>(shownColumns().size());
}

QString AccessibleGrid::columnDescription(int column) const
{
    const int c = gridColumn(column);
    if (c < 0)
        return QString();
    // Titles spread over several fixed rows are read from top to bottom: "Amount" above "net"
    // gives "Amount net". Blank ones leave no gap.
    QStringList titles;
    for (int r = 0; r < grid()->FixedRows(); ++r) {
        const QString title = grid()->TextMatrix(r, c).simplified();
        if (!title.isEmpty())
            titles << title;
    }
    return titles.join(QLatin1Char(' '));
}

QAccessibleInterface *AccessibleGrid::cellAt(int row, int column) const
{
    const int r = gridRow(row);
    const int c = gridColumn(column);
    if (r < 0 || c < 0)
        return nullptr;
    // The key is the grid's place and not the table's, so hiding a column does not make a kept
    // cell stand for another one. A new entry starts as 0, which Qt gives to no registered
    // interface, and so means that the cell is still to be made. Later requests get the same
    // interface.
    auto &id = m_cells[{r, c}];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new AccessibleGridCell(grid(), r, c));
    return QAccessible::accessibleInterface(id);
}

int AccessibleGrid::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface *AccessibleGrid::child(int index) const
{
    const int columns = columnCount();
    // Past this test there is at least one column, so the division below is defined.
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int AccessibleGrid::indexOfChild(const QAccessibleInterface *child) const
{
    // These tests must come before the cast: only a cell whose parent is this table may be read as
    // an AccessibleGridCell.
    if (!child || child->role() != QAccessible::Cell || child->parent() != this)
        return -1;
    const auto *cell = static_cast<const AccessibleGridCell *>(child);
    const int row = tableRow(cell->gridRow());
    const int column = tableColumn(cell->gridColumn());
    return row < 0 || column < 0 ? -1 : row * columnCount() + column;
}

QAccessibleInterface *AccessibleGrid::childAt(int x, int y) const
{
    // Readers ask in screen coordinates. A point over the titles finds a grid row but no table
    // row, and so no cell.
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    const int row = tableRow(grid()->rowAtPoint(at));
    const int column = tableColumn(grid()->colAtPoint(at));
    return row < 0 || column < 0 ? nullptr : cellAt(row, column);
}

QAccessibleInterface *AccessibleGrid::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    const int row = tableRow(grid()->Row());
    const int column = tableColumn(grid()->Col());
    return row < 0 || column < 0 ? nullptr : cellAt(row, column);
}

int AccessibleGrid::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface *> AccessibleGrid::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    // The selected rows narrow the search; the grid then decides cell by cell, as a selection need
    // not span all columns. Hidden columns are left out.
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column) {
            if (grid()->isCellSelected(gridRow(row), gridColumn(column)))
                cells << cellAt(row, column);
        }
    }
    return cells;
}

int AccessibleGrid::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> AccessibleGrid::selectedRows() const
{
    QList<int> rows;
    const Grid *g = grid();
    // Without a current row there is no selection to tell.
    if (g->Row() < 0)
        return rows;
    // The selection may run upwards from the current row: Row 7 and RowSel 4 give grid rows 4 to
    // 7, which with one fixed row are table rows 3 to 6.
    const int first = std::min(g->Row(), g->RowSel());
    const int last = std::max(g->Row(), g->RowSel());
    for (int r = first; r <= last; ++r) {
        // Fixed rows inside the range have no table row and are dropped.
        const int row = tableRow(r);
        if (row >= 0)
            rows << row;
    }
    return rows;
}

bool AccessibleGrid::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}
