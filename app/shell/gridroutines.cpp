// The grid routines of the grid and control routines: clearing, scrolling, selecting and
// sorting rows, and the look the panes give their grids.
#include "shell/gridroutines.h"

#include "shell/globals.h"
#include "ui/listview.h"
#include "ui/selectioncolors.h"
#include "ui/textmeasurer.h"

#include "db/recordset.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <cmath>
#include <optional>

namespace {

// The grid SetRegisterGrid named. A QPointer turns null when the grid is destroyed, so a later
// grid at the same address is not taken for the register's.
QPointer<Grid> &registerGrid()
{
    static QPointer<Grid> grid;
    return grid;
}

// Puts a grid's redraw back to what it was, however the routine ends.
class RedrawRestore {
public:
    // The state found is read before it is changed, and setRedraw is called only on a real change.
    // Guards may therefore nest: ShowGridCurrentRow can switch drawing on inside a sort and leave
    // it off again.
    RedrawRestore(Grid *grid, bool during) : m_grid(grid), m_found(grid->Redraw())
    {
        if (m_found != during)
            m_grid->setRedraw(during);
    }
    ~RedrawRestore()
    {
        if (m_grid->Redraw() != m_found)
            m_grid->setRedraw(m_found);
    }
    // A copy would restore the state a second time, at the wrong moment.
    RedrawRestore(const RedrawRestore &) = delete;
    RedrawRestore &operator=(const RedrawRestore &) = delete;

private:
    Grid *m_grid;
    bool m_found;
};

// Puts the caller's event gate back to what it was, however the routine ends.
class GateRestore {
public:
    // The gate is held by reference, so the caller's flag must outlive the guard. Nested guards
    // are fine: the inner one finds false and puts back false, leaving the gate shut until the
    // outer one ends.
    GateRestore(bool &gate, bool during) : m_gate(gate), m_found(gate) { m_gate = during; }
    ~GateRestore() { m_gate = m_found; }
    GateRestore(const GateRestore &) = delete;
    GateRestore &operator=(const GateRestore &) = delete;

private:
    bool &m_gate;
    bool m_found;
};

// A key cell matches only when its text reads as a number; a heading or an empty cell never does.
bool cellEquals(const Grid *grid, int row, int col, qint32 key)
{
    // A grid with too few columns for its keys gives a negative column: cols - 2 is -1 when there
    // is one column.
    if (col < 0)
        return false;
    // Compared as doubles so that a fraction is not rounded into a match: "12" equals key 12,
    // "12.5" does not. Every qint32 is exact in a double.
    try {
        return Variant(grid->TextMatrix(row, col)).toDouble() == double(key);
    } catch (const CwlError &) {
        return false;
    }
}

// The register position of the current account: its CurrTransactionRecordNumber, Null when it
// has none (or the account cannot be found).
Variant currentRegisterPosition()
{
    if (!grecAccount)
        return Variant::null();
    // This moves the shared account cursor and sets its index, so code that relied on its earlier
    // position must seek again.
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngCurrAccountNumber)});
    if (grecAccount->NoMatch())
        return Variant::null();
    return grecAccount->Fields(QStringLiteral("CurrTransactionRecordNumber"));
}

}  // namespace

void ClearGrid(Grid *grid, bool blnLeaveOneRow)
{
    RedrawRestore redraw(grid, false);
    if (blnLeaveOneRow) {
        // The row kept may be an old data row, hence the blanking of each of its cells. With one
        // fixed row and ten rows in all, two remain and row 1 is emptied.
        grid->setRows(grid->FixedRows() + 1);
        const int row = grid->FixedRows();
        for (int col = 0; col < grid->Cols(); ++col)
            grid->setTextMatrix(row, col, QString());
    } else {
        grid->setRows(grid->FixedRows());
    }
}

void ShowGridCurrentRow(Grid *grid)
{
    // Visibility is worked out on a grid that draws.
    RedrawRestore redraw(grid, true);
    // Without data rows there is no current row to bring into view.
    if (grid->Rows() <= grid->FixedRows())
        return;
    const int row = grid->Row();
    const int last = grid->Rows() - 1;
    if (!grid->RowIsVisible(row))
        grid->setTopRow(row);
    // The row below the current one is brought in as well, by a single step: if rows 3 to 8 are in
    // view and row 8 is current, the top row becomes 4 and row 9 can appear.
    if (row < last) {
        if (!grid->RowIsVisible(row + 1) && grid->TopRow() < last)
            grid->setTopRow(grid->TopRow() + 1);
    } else if (row == last && grid->TopRow() < row) {
        // On the last row the top moves down one step without a visibility test, unless that row
        // is already at the top.
        grid->setTopRow(grid->TopRow() + 1);
    }
}

void SetRegisterGrid(Grid *grid)
{
    registerGrid() = grid;
}

// Works in two stages: lngHow decides the target row, then that row is selected across all columns
// and scrolled into view. Modes outside the range from sgrRecord to sgrRegisterPosition take
// lngRowOrRecord as a row number. The range test relies on the record modes lying together between
// those two values.
void SelectGridRow(int lngHow, Grid *grid, bool &blnEventsOn, bool blnNoNewEntryRow, qint32 lngRowOrRecord,
                   qint32 lngKey2, qint32 lngKey3, qint32 lngNotFoundRow)
{
    // The stored position belongs to the register alone; for any other grid this mode leaves
    // everything as it is.
    if (lngHow == sgrRegisterPosition && grid != registerGrid().data())
        return;
    const int fixedRows = grid->FixedRows();
    const int rows = grid->Rows();
    if (rows - fixedRows < 1)
        return;

    int target = lngRowOrRecord;
    // A single data row is the target whatever was asked for, even when its record differs.
    if (rows == fixedRows + 1) {
        target = fixedRows;
    } else if (lngHow >= sgrRecord && lngHow <= sgrRegisterPosition) {
        // Set before the search, so it stands both when no row matches and when the account's
        // position is Null.
        target = lngNotFoundRow;
        std::optional<qint32> record = lngRowOrRecord;
        if (lngHow == sgrRegisterPosition) {
            const Variant position = currentRegisterPosition();
            record = position.isNull() ? std::nullopt : std::optional<qint32>(position.toLong());
        }
        if (record) {
            // The new entry row at the end holds no record and is left out. With one fixed row and
            // six rows, rows 1 to 4 are searched, or 1 to 5 when there is no such row.
            const int lastSearched = blnNoNewEntryRow ? rows - 1 : rows - 2;
            const int cols = grid->Cols();
            for (int row = fixedRows; row <= lastSearched; ++row) {
                if (grid->RowData(row) != *record)
                    continue;
                // Several rows may carry the same RowData; the further keys, held as text in the
                // last column and the one before it, tell them apart.
                if (lngHow == sgrRecordKey2 && !cellEquals(grid, row, cols - 1, lngKey2))
                    continue;
                if (lngHow == sgrRecordKey2Key3 &&
                    !(cellEquals(grid, row, cols - 1, lngKey2) && cellEquals(grid, row, cols - 2, lngKey3)))
                    continue;
                target = row;
                break;
            }
        }
    }

    // A target outside the data rows leaves the selection alone. A not-found row of 0 therefore
    // means "keep the current row" wherever the grid has a fixed row.
    if (target >= fixedRows && target <= rows - 1) {
        {
            // The gate is shut only while Row and Col move. The block ends before the selection is
            // widened, so from there on the events see the caller's own setting again.
            GateRestore gate(blnEventsOn, false);
            if (grid->Row() != target)
                grid->setRow(target);
            if (grid->Col() != 0)
                grid->setCol(0);
        }
        if (grid->RowSel() != grid->Row())
            grid->setRowSel(grid->Row());
        if (grid->ColSel() != grid->Cols() - 1)
            grid->setColSel(grid->Cols() - 1);
    }
    ShowGridCurrentRow(grid);
}

void SortGridKeepSelection(Grid *grid, bool &blnEventsOn, bool blnNoNewEntryRow, bool blnHasKey2, bool blnHasKey3,
                           const Grid::Compare &compare)
{
    // Counts the new entry row too, so past this test at least one record remains once that row is
    // taken out.
    if (grid->Rows() - grid->FixedRows() <= 1)
        return;
    RedrawRestore redraw(grid, false);
    GateRestore gate(blnEventsOn, false);

    const int row = grid->Row();
    const bool newEntrySelected = !blnNoNewEntryRow && row == grid->Rows() - 1;
    qint32 record = 0;
    qint32 key2 = 0;
    qint32 key3 = 0;
    if (!newEntrySelected) {
        // The record and its keys are remembered rather than the row number, which the sort makes
        // meaningless. They are read before any row is removed.
        record = grid->RowData(row);
        if (blnHasKey2)
            key2 = Variant(grid->TextMatrix(row, grid->Cols() - 1)).toLong();
        if (blnHasKey3)
            key3 = Variant(grid->TextMatrix(row, grid->Cols() - 2)).toLong();
    }

    // Taken out for the sort so that the comparison never meets it and it ends up last again.
    if (!blnNoNewEntryRow)
        grid->RemoveItem(grid->Rows() - 1);
    grid->sortDataRows(compare);
    if (!blnNoNewEntryRow) {
        grid->AddItem(QString());
        const int last = grid->Rows() - 1;
        // The row above always exists here: with one fixed row and one record, last is 2 and the
        // height comes from row 1.
        grid->setRowHeight(last, grid->RowHeight(last - 1));
    }

    // A third key counts only together with a second one; blnHasKey3 alone falls into the plain
    // record search.
    if (newEntrySelected)
        SelectGridRow(sgrRowNumber, grid, blnEventsOn, blnNoNewEntryRow, grid->Rows() - 1, 0, 0, 0);
    else if (!blnHasKey2)
        SelectGridRow(sgrRecord, grid, blnEventsOn, blnNoNewEntryRow, record, 0, 0, 0);
    else if (blnHasKey3)
        SelectGridRow(sgrRecordKey2Key3, grid, blnEventsOn, blnNoNewEntryRow, record, key2, key3, 0);
    else
        SelectGridRow(sgrRecordKey2, grid, blnEventsOn, blnNoNewEntryRow, record, key2, 0, 0);
}

QColor GridSelectionBackColor(bool blnHasFocus)
{
    return SelectionColors::back(blnHasFocus);
}

void SetGridSelectionColors(Grid *grid, bool blnHasFocus)
{
    grid->setBackColorSel(GridSelectionBackColor(blnHasFocus));
    grid->setForeColorSel(grid->palette().color(blnHasFocus ? QPalette::HighlightedText : QPalette::WindowText));
}

void FollowFocusWithSelectionColors(Grid *grid)
{
    // The signals tell of changes only, so the colors for the present state are set first.
    SetGridSelectionColors(grid, grid->hasFocus());
    QObject::connect(grid, &Grid::GotFocus, grid, [grid] { SetGridSelectionColors(grid, true); });
    QObject::connect(grid, &Grid::LostFocus, grid, [grid] { SetGridSelectionColors(grid, false); });
}

void FollowFocusWithSelectionColors(ListView *list)
{
    const auto follow = [list](bool focused) {
        list->setSelectionColors(GridSelectionBackColor(focused),
                                 list->palette().color(focused ? QPalette::HighlightedText : QPalette::WindowText));
    };
    // The focus may sit on a widget inside the list rather than on the list itself, so both are
    // asked.
    follow(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));
    QObject::connect(list, &ListView::gotFocus, list, [follow] { follow(true); });
    QObject::connect(list, &ListView::lostFocus, list, [follow] { follow(false); });
}

void FollowFocusWithSelectionColors(QListWidget *list)
{
    SelectionColors::follow(list);
}

void TabStopOnlyWithRows(Grid *grid)
{
    // StrongFocus takes Tab and clicks, ClickFocus clicks alone: an empty grid is skipped by Tab
    // but can still be clicked.
    const auto follow = [grid] { grid->setFocusPolicy(grid->model()->rowCount() > 0 ? Qt::StrongFocus : Qt::ClickFocus); };
    follow();
    QAbstractItemModel *model = grid->model();
    // The connections go to the model the grid has at this moment; a model set later would not be
    // followed.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, follow);
}

void TabStopOnlyWithRows(ListView *list)
{
    QAbstractItemModel *model = list->currentItemView()->model();
    const auto follow = [list, model] {
        const Qt::FocusPolicy policy = model->rowCount() > 0 ? Qt::StrongFocus : Qt::ClickFocus;
        for (QAbstractItemView *view : list->findChildren<QAbstractItemView *>()) {
            // Header views share the list's model and are item views too, so they are excluded or
            // they would become tab stops. The children are searched afresh at each change.
            if (view->model() == model && !qobject_cast<QHeaderView *>(view))
                view->setFocusPolicy(policy);
        }
    };
    follow();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, follow);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, follow);
}

void SetPairedColWidth(Grid *header, Grid *body, int col, double twips)
{
    // The headings are a grid of their own, so a width set on only one of the two would put the
    // columns out of line.
    body->setColWidth(col, twips);
    header->setColWidth(col, twips);
}

void SetHeaderAlignment(Grid *header, int col, bool blnNumber)
{
    // Headings of number columns go to the right, the others to the left.
    header->setFixedAlignment(col, blnNumber ? FlexAlign::RightBottom : FlexAlign::LeftBottom);
}

double SampleColumnWidth(const QFont &font, const QString &strSample)
{
    // Rounded to whole twips, halves away from zero: 1234.5 becomes 1235.
    return std::round(TextMeasurer::widthTwips(strSample, font));
}
