// Grid: the table of every pane, over QTableWidget, with the model the panes are written against:
// fixed rows and columns, a current cell and selection, texts, row data and twips.
//
// Rows and columns are numbered from 0 across the whole grid. FixedRows is 0 to 3: the first
// FixedRows rows (a title row, and under it rows such as totals) stay in place while the data
// rows scroll, and never become the current row. The first FixedCols
// columns are drawn as fixed cells and never become the current column when clicked; they
// scroll with the rest. Each row keeps a 32-bit RowData and each column a ColData, which move
// with their row or column. Widths and heights are in twips; a width of 0 hides its column.
//
// The current cell is (Row, Col); the selection is the rectangle from it to (RowSel, ColSel).
// Setting Row or Col, a click and the arrow keys move the current cell: LeaveCell is raised
// first, while Row and Col still name the old cell, then the cell moves and EnterCell is raised.
// A LeaveCell handler stops the move by moving the current cell itself or by cancelCellMove().
// Return and Enter on a data cell raise DblClick, as a double-click on it does, when anything
// listens to DblClick (MouseRow and MouseCol name the current cell while it runs); otherwise
// they go on to the window.
// Structural changes (Rows, AddItem, RemoveItem, sorting) keep Row and Col as numbers, brought
// within range and onto a data cell when there is one, and raise neither event.
//
// Cell texts break into lines at a carriage return (character 13) when WordWrap is on, and
// numbers are right-aligned under the general alignment. Redraw off stops repainting until it
// is switched on again; GridRedrawOff does that for a scope and puts back what it found.
#pragma once

#include "variant/platform_export.h"

#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

class GridHeader;
class QHelpEvent;

// The alignment codes of the grid's ColAlignment, FixedAlignment and CellAlignment.
namespace FlexAlign {
enum : int {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,  // text left, numbers right, both centred vertically
};
}

class CWLPLATFORM_EXPORT Grid : public QTableWidget {
    Q_OBJECT
public:
    // Answers whether row1 goes above (< 0), below (> 0) or beside (0) row2.
    using Compare = std::function<int(int row1, int row2)>;

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Shape.
    int Rows() const { return static_cast<int>(m_rowData.size()); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols);
    // Inserts a data row before row index (at the end for -1); item holds its cells' texts
    // separated by tabs.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int row);

    // Content.
    QString TextMatrix(int row, int col) const;
    // Whether the cell shows no text; as TextMatrix(row, col).isEmpty(), without a copy.
    bool isTextEmpty(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Text() const { return TextMatrix(m_row, m_col); }  // the current cell
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }
    qint32 RowData(int row) const;
    void setRowData(int row, qint32 value);
    qint32 ColData(int col) const;
    void setColData(int col, qint32 value);

    // Alignment codes (FlexAlign).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int code);
    int FixedAlignment(int col) const;  // -1: the fixed cells follow ColAlignment
    void setFixedAlignment(int col, int code);
    int CellAlignment(int row, int col) const;  // -1: the column's alignment
    void setCellAlignment(int row, int col, int code);
    // Blank room in pixels before the texts of a column, beyond the cells' own margin: a column of
    // words after one of right-aligned figures starts clear of them.
    int ColIndent(int col) const { return col >= 0 && col < Cols() ? m_colIndent[size_t(col)] : 0; }
    void setColIndent(int col, int pixels);

    // Colours and pictures; an invalid colour means the grid's own.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap &picture, int alignment = FlexAlign::CenterCenter);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor &color);
    QColor ForeColorFixed() const;
    void setForeColorFixed(const QColor &color);
    QColor BackColorSel() const;
    void setBackColorSel(const QColor &color);
    QColor ForeColorSel() const;
    void setForeColorSel(const QColor &color);
    QColor GridColor() const;
    void setGridColor(const QColor &color);
    int GridLineWidth() const { return m_gridLineWidth; }  // pixels
    void setGridLineWidth(int pixels);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    // Whether a line of words too wide for its cell ends in an ellipsis where it is cut (the
    // cell's tooltip gives the whole text); off, it is cut at the cell's edge. Figures draw as
    // '#' marks either way.
    bool ElidesText() const { return m_elidesText; }
    void setElidesText(bool on);

    // Sizes in twips.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);  // 0 hides the column; -1 gives back the default
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);  // 0 hides the row; -1 gives back the default
    // Whether any part of the column or row lies in the grid's client area (a zero-wide column
    // counts when its left edge does).
    bool ColIsVisible(int col) const;
    bool RowIsVisible(int row) const;
    // The width of the client area inside the borders and the vertical scroll bar, in twips, as
    // the rows and columns now stand (the scroll bars are brought up to date first).
    double viewportWidthTwips();
    // The current cell's rectangle in twips, from the grid's own top left corner.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    // A cell's rectangle in pixels, in the grid's own coordinates.
    QRect cellRect(int row, int col) const;
    // What the cell draws of its text: its lines as they are, except that a figure (a line with
    // digits and no letters: an amount, a quantity, a date) wider than the cell draws as '#'
    // marks filling it. Cut at either end a figure reads as another number; the marks say that
    // it does not fit, and the cell's tooltip gives the whole text. With ElidesText, a line of
    // words too wide for the cell ends in an ellipsis.
    QString shownText(int row, int col) const;
    // The cell under the mouse at its last move, press or release over the grid; -1 outside.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    int rowAtPoint(const QPoint &gridPoint) const;
    int colAtPoint(const QPoint &gridPoint) const;

    // The current cell and the selection.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    bool isCellSelected(int row, int col) const;
    // Clicks and keys select whole rows.
    bool selectionByRow() const { return m_selectionByRow; }
    void setSelectionByRow(bool byRow);
    // From a LeaveCell handler: the move that raised it does not happen.
    void cancelCellMove();
    int TopRow() const;
    void setTopRow(int row);

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // Whether the grid scrolls itself when the wheel turns over it (Qt's way, the default). Off,
    // it leaves the wheel to its parents, so that a window can scroll its grids by its own rule.
    bool wheelScrolls() const { return m_wheelScrolls; }
    void setWheelScrolls(bool on) { m_wheelScrolls = on; }

    // Scrolled to the end, the rows show from a whole top row (the default), with any room left
    // blank under the last row; on, the last row stands on the grid's bottom edge instead and the
    // top row may be cut, so that a list ending in a row to type into shows it with no gap. On,
    // the grid also keeps its current row whole in view, if it was, when its height changes.
    bool lastRowAtBottom() const { return m_lastRowAtBottom; }
    void setLastRowAtBottom(bool on);

    // Rows written on demand: a long list can show its first rows before it has written the rest.
    // A pending row's cells are written by the filler the first time anything reads or writes
    // one of its cells (text, colour, alignment or picture) or draws it, and every pending row is written
    // before rows are added, removed, sorted or columns changed. Rows cut off by Rows are dropped.
    using RowFiller = std::function<void(int row)>;
    void setRowFiller(RowFiller filler) { m_rowFiller = std::move(filler); }
    void setRowsPending(int first, int last);
    bool isRowPending(int row) const
    {
        return row >= 0 && row < static_cast<int>(m_pending.size()) && m_pending[static_cast<size_t>(row)];
    }
    int pendingRowCount() const { return m_pendingCount; }
    // Writes pending rows, top to bottom: at most `most` of them, every one when negative.
    void fillPendingRows(int most = -1);
    // Forgets which rows are pending; their texts stay unwritten.
    void dropPendingRows();

    // Sorts rows first to last with compare; rows that compare equal keep their order. The rows
    // take their RowData, heights, colours and pictures with them. Nothing changes when compare
    // throws.
    void sortRows(int first, int last, const Compare &compare);
    void sortDataRows(const Compare &compare) { sortRows(m_fixedRows, Rows() - 1, compare); }

signals:
    void LeaveCell();
    void EnterCell();
    void Scroll();
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &gridPoint);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &gridPoint);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &gridPoint);
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyboardSearch(const QString &) override {}

private:
    // Raises DblClick for the current cell, as Return does.
    void activateCurrentCell();
    friend class GridDelegate;
    friend class GridHeader;
    // Puts a cell made with its contents into the grid (a fixed row's or the table's).
    void placeNewCell(int row, int col, QTableWidgetItem *created);
    // The cell's text, or null when none was written.
    const QString *cellText(int row, int col) const;
    // Has the filler write the row when it is pending.
    void fillRow(int row) const;
    void repaintCell(int row, int col);

    struct ClientSize {
        int width;
        int height;
    };

    bool validRow(int row) const { return row >= 0 && row < Rows(); }
    bool validCol(int col) const { return col >= 0 && col < Cols(); }
    bool validCell(int row, int col) const { return validRow(row) && validCol(col); }
    QTableWidgetItem *cellItem(int row, int col) const;
    QTableWidgetItem *cellItemForWrite(int row, int col);
    bool moveCurrentCell(int row, int col);
    void collapseSelection();
    void normaliseCurrent();
    void repaintCells();
    void ensureCellVisible(int row, int col);
    int pageRows() const;
    int colPixels(int col) const;
    int rowPixels(int row) const;
    int fixedRowPixels() const;
    int fixedRowTop(int row) const;  // pixels from the top of the fixed rows
    int defaultRowPixels() const;
    ClientSize clientSize() const;
    void applyColWidth(int col);
    void applyRowHeight(int row);
    void pointerAt(const QPoint &gridPoint);
    void leftPress(bool extend);
    void extendSelectionTo(int row, int col);
    void paintCell(QPainter *painter, const QRect &rect, int row, int col) const;
    QString fittedText(const QString &text, int width) const;
    void alignScrolledEdges();
    // Whether the current row shows whole in a room of the given height, as the rows now stand.
    bool currentRowWhole(int height) const;
    // Scrolls the least distance that shows the current row whole in a room of that height.
    void scrollCurrentRowInto(int height);
    bool showCutText(const QHelpEvent *help, const QPoint &gridPoint);
    QPoint viewportToGrid(const QPoint &point) const;
    QColor ownOrPalette(const QColor &own, QPalette::ColorRole role) const;
    void setOwnColor(QColor &own, const QColor &color);

    GridHeader *m_header = nullptr;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<qint32> m_rowData;
    // Every row's texts, fixed rows included, by the row's number: a register lists tens of
    // thousands of rows, and a table item per cell cost an allocation, its model's bookkeeping
    // and several times the text's memory. A row holds no vector until a text is written to it,
    // and only up to its last written column. The cells' items carry only their colours,
    // alignment and pictures, made for the few cells that have them.
    std::vector<std::vector<QString>> m_texts;
    // Rows whose texts the filler has yet to write (setRowsPending), by row number, and how many.
    mutable std::vector<char> m_pending;
    mutable int m_pendingCount = 0;
    mutable int m_pendingFrom = 0;   // no pending row above it
    mutable bool m_filling = false;
    RowFiller m_rowFiller;
    std::vector<double> m_rowHeight;  // twips as set; negative: the default
    std::vector<qint32> m_colData;
    std::vector<double> m_colWidth;   // twips as set; negative: the default
    std::vector<int> m_colAlignment;
    std::vector<int> m_colIndent;     // pixels
    std::vector<int> m_fixedAlignment;
    // The fixed rows' cells and heights in pixels; they are drawn by the header, so they are not
    // rows of the table. A height is kept for up to kMaxFixedRows rows, so that a row made fixed
    // and then scrolling again keeps its height.
    static constexpr int kMaxFixedRows = 3;
    static constexpr int textMarginX = 2;   // pixels between a cell's text and its sides
    std::vector<std::vector<std::unique_ptr<QTableWidgetItem>>> m_fixedCells;
    std::vector<int> m_fixedRowHeights;
    int m_row = -1;
    int m_col = -1;
    int m_rowSel = -1;
    int m_colSel = -1;
    bool m_selectionByRow = false;
    bool *m_cancelTarget = nullptr;
    bool m_redraw = true;
    bool m_wheelScrolls = true;
    bool m_lastRowAtBottom = false;
    int m_shownHeight = -1;  // the height of the data rows' room at the last layout, in pixels
    bool m_wordWrap = false;
    bool m_elidesText = false;
    int m_gridLineWidth = 1;
    QColor m_backColor, m_foreColor, m_backColorFixed, m_foreColorFixed, m_backColorSel, m_foreColorSel,
        m_gridColor;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_dragging = false;
    bool m_pressedInside = false;
    bool m_afterDoubleClick = false;
};

// Switches a grid's repainting off for a scope and gives it back the state it found.
class CWLPLATFORM_EXPORT GridRedrawOff {
public:
    explicit GridRedrawOff(Grid *grid);
    ~GridRedrawOff();
    GridRedrawOff(const GridRedrawOff &) = delete;
    GridRedrawOff &operator=(const GridRedrawOff &) = delete;

private:
    QPointer<Grid> m_grid;
    bool m_found;
};
