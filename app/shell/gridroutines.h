// The small grid and control routines that every pane and dialog shares: filling a list with a
// coded entry, fitting a label's caption to its width, clearing, sorting and selecting grid rows
// and scrolling the selection into view, giving a control the focus with its text selected,
// a few text and number routines, and the look the panes give their grids (selection colours,
// header and body grid pairs, measured column widths). They keep no state of their own, but for
// the one register grid that SelectGridRow's way 4 belongs to.
//
// Grid conventions the routines rely on:
// - the first FixedRows rows are headings, the data rows follow up to Rows - 1;
// - a data row keeps the number of its record in RowData (the register: a transaction number);
//   a grid that can show one record on several rows keeps a second key in its last column and,
//   where needed, a third key in the column before it, as decimal text;
// - a grid may end with an empty new-entry row that shows no record (the register does); the
//   routines are told whether the grid has one;
// - the grid's cell-change handlers are gated by a flag the caller owns and passes by
//   reference: while it is false they do nothing. The routines clear it while they move the
//   current cell and put back what they found.
//
// Label convention: a label keeps its full text in its Tag (LabelTag) and shows it fitted to its
// width in its caption, so that a refit after a resize starts again from the full text. Widths
// are in twips, measured through TextMeasurer in the label's font.
#pragma once

#include "ui/grid.h"
#include "variant/currency.h"
#include "variant/variant.h"

#include <QColor>
#include <QString>
#include <vector>

class ListView;
class PickList;
class QFont;
class QLabel;
class QListWidget;
class QWidget;

// ---- Lists and labels ----

// Adds the entry at the end, or at its sorted place in a sorted list, keeps code as its item
// data, and selects it when blnSelect is set and it is not selected already.
void AddComboItem(PickList *list, const QString &strText, qint32 lngCode, bool blnSelect);
void AddComboItem(QListWidget *list, const QString &strText, qint32 lngCode, bool blnSelect);
// The item data of an entry that AddComboItem added to a list box.
qint32 ListItemData(const QListWidget *list, int index);

// A label's full text.
QString LabelTag(const QLabel *label);
void setLabelTag(QLabel *label, const QString &text);

// Alignment of FitLabelCaption and SetLabelText: 0 left, 1 right, 2 centre.
// Sets the label's alignment and its caption from its Tag: the whole text (with ":" when
// blnAddColon) when it fits the label's width, else LimitedStr's cut of it, ending in "..." when
// blnAddSuspensionPoints.
void FitLabelCaption(QLabel *label, int lngAlignment, bool blnAddColon, bool blnAddSuspensionPoints);
// Stores strText as the label's full text and, when blnFit, fits its caption; without, the
// caption is not touched.
void SetLabelText(QLabel *label, const QString &strText, bool blnFit, int lngAlignment, bool blnAddColon,
                  bool blnAddSuspensionPoints);

// Gives the control the focus when it is visible and enabled, with all its text selected (an
// editable pick list or combo box, a text box); a drop-down list keeps its selection. A hidden
// or disabled control is left alone.
void SetFocusAndSelect(QWidget *control);

// ---- Text and numbers ----

QString ProperCase(const QString &str);          // "aBC" -> "Abc"
QString StripAccessKeys(const QString &str);     // "&&" -> "&", "&View:" -> "View:"
// "#,##0.##" and "#,##0.######" without a trailing decimal point: 1234 -> "1,234", 1234.5 ->
// "1,234.5", as Variants holding text.
Variant FormatBudgetAmount(Currency curAmount);
Variant FormatQuantity(double dblQuantity);
// The largest element that is a number or a text that reads as one, as it stands; Null when
// there is none.
Variant MaxOfArray(const std::vector<Variant> &varArray);

// ---- Grids ----

// Removes every data row; with blnLeaveOneRow one empty row stays (every cell the empty text).
void ClearGrid(Grid *grid, bool blnLeaveOneRow);

// Scrolls the grid so that its current row shows whole.
void ShowGridCurrentRow(Grid *grid);

// How SelectGridRow finds its row.
enum SelectGridRowWay : int {
    sgrRowNumber = 0,        // the row of that number
    sgrRecord = 1,           // RowData equal to the record number
    sgrRecordKey2 = 2,       // ... and the last column equal to the second key
    sgrRecordKey2Key3 = 3,   // ... and the column before it equal to the third key
    sgrRegisterPosition = 4, // the register grid only: the current account's remembered position
};

// The register grid msgAR(0), the one grid that way 4 works on; the register's set-up gives it.
void SetRegisterGrid(Grid *grid);

// Selects one whole row and scrolls it into view. The row is found by lngHow (rows of one data
// row take that row whatever the way); lngRowOrRecord is a row number for way 0, a record number
// for the others; lngNotFoundRow is taken when no row matches. A new-entry row is never matched.
// Way 4 on any grid but the register grid does nothing at all; it reads the current account's
// CurrTransactionRecordNumber through grecAccount, and searches nothing while that is Null.
void SelectGridRow(int lngHow, Grid *grid, bool &blnEventsOn, bool blnNoNewEntryRow, qint32 lngRowOrRecord,
                   qint32 lngKey2, qint32 lngKey3, qint32 lngNotFoundRow);

// Sorts the data rows with compare (the pane's compare rule) and selects the record that was
// selected again, or the new-entry row when that was selected (it stays last). Key cells of the
// selected row that are not whole numbers raise the conversion error before anything is sorted;
// the gate and the redraw are put back first.
void SortGridKeepSelection(Grid *grid, bool &blnEventsOn, bool blnNoNewEntryRow, bool blnHasKey2, bool blnHasKey3,
                           const Grid::Compare &compare);

// ---- The panes' look of their grids ----

// A grid's selection colours: RGB(40, 105, 155) with the highlight-text colour while it has the
// focus, RGB(210, 230, 240) with the window-text colour without.
QColor GridSelectionBackColor(bool blnHasFocus);
void SetGridSelectionColors(Grid *grid, bool blnHasFocus);
// Keeps the grid's (or the list's) selection colours in step with its focus from now on.
void FollowFocusWithSelectionColors(Grid *grid);
void FollowFocusWithSelectionColors(ListView *list);
void FollowFocusWithSelectionColors(QListWidget *list);
// From now on the grid is a Tab stop only while it has a data row: an empty list shows nothing
// when it has the focus, and no key acts on it. A click still gives it the focus.
void TabStopOnlyWithRows(Grid *grid);
// The same for a list, in each of its views.
void TabStopOnlyWithRows(ListView *list);

// A list that scrolls is a header grid (one fixed row with the titles) above a body grid with
// the same columns: every width given to a body column is given to the header's too.
void SetPairedColWidth(Grid *header, Grid *body, int col, double twips);
// Headers are bottom-aligned: text to the left, numbers to the right.
void SetHeaderAlignment(Grid *header, int col, bool blnNumber);

// Columns that do not stretch are as wide as a sample text in the grid's font, in whole twips.
inline const QString kDateColumnSample = QStringLiteral("8888-88-88XX");
inline const QString kAmountColumnSample = QStringLiteral("1,234,567.00X");
inline const QString kBalanceColumnSample = QStringLiteral("12,345,678.00X");
// The least a payee column keeps: three wide letters and a margin.
inline const QString kPayeeColumnSample = QStringLiteral("收付人X");
double SampleColumnWidth(const QFont &font, const QString &strSample);

// ---- Columns that fit their texts ----
// A header and body grid pair whose columns share the body's width by the one rule of the
// program's lists (ui/columnroom.h): where the grid has room, each listed column is as wide as
// its longest text and the fill column takes what is left; short of room the columns share what
// there is, the least wanting first, and only then are texts cut. Widths are twips in whole
// pixels; the columns not listed keep theirs.

// The width of a column that shows text whole: LimitedStr keeps a text whole, with its reserve of
// two blanks, at this width, and the reserve keeps it clear of the next column's text.
double TextColumnWidth(const QFont &font, const QString &text);

struct GridColumnFit {
    int col = 0;
    double least = 0;   // never narrower
    double need = 0;    // its longest text (TextColumnWidth), heading included
};

// The width the grid's columns can share without a horizontal scroll bar: the grid less its
// frame, less the vertical scroll bar whenever its rows are taller than it. Worked out from the
// sizes, so a fill can size a column before Qt has laid out its scroll bars.
double GridRoomTwips(const Grid *grid);

// The grid's width at which every listed column has its need beside the others' widths, with
// room for a vertical scroll bar: what a layout gives the grid when it can.
double GridWidthForColumns(const Grid *body, const std::vector<GridColumnFit> &columns);

// Gives the listed columns of body and header their widths; fillCol (one of them, or -1) takes
// the room left. A left-aligned last heading also reaches over the body's vertical scroll bar,
// so the headings show no empty cell beside it. Returns whether a width of the body changed.
bool FitGridColumns(Grid *header, Grid *body, const std::vector<GridColumnFit> &columns, int fillCol);
