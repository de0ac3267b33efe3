// Grid: shape, content, look, sizes, sorting and drawing. The current cell, selection, mouse and
// keys are in grid_navigation.cpp; what a cell draws of a text too wide for it, in grid_celltext.cpp.
#include "grid.h"

#include "griddelegate.h"
#include "twips.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Item roles for a cell's own text alignment and its picture's alignment. Items carry only looks;
// the texts are kept apart in m_texts, so a cell with text and no look of its own needs no item.
constexpr int alignmentRole = Qt::UserRole + 1;
constexpr int pictureAlignmentRole = Qt::UserRole + 2;
constexpr int defaultColumnPixels = 64;

// Counts on the codes running without a gap from LeftTop to General. -1, which means no alignment
// of its own, is not a valid code, so setters that accept it test for it separately.
bool validCode(int code)
{
    return code >= FlexAlign::LeftTop && code <= FlexAlign::General;
}

// Only the yes or no is used, so it does not matter that 12,5 is read here as 125 once its comma
// is gone. The C locale is tried first, then the default locale on the text with its commas still
// in place.
bool looksNumeric(const QString &text)
{
    QString trimmed = text.trimmed();
    // An empty or blank text is no number, so a General cell holding one is aligned left.
    if (trimmed.isEmpty())
        return false;
    trimmed.remove(QLatin1Char(','));
    bool ok = false;
    QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

// The codes run down one column of positions after another: code 5 gives 5 / 3 = 1, horizontally
// centred, and 5 % 3 = 2, bottom. The tables have three entries each, so a code must have passed
// validCode before it comes here. General looks at the text instead: right for a number, left for
// anything else.
Qt::Alignment qtAlignment(int code, const QString &text)
{
    if (code == FlexAlign::General)
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// Bottom-up merge sort on a permutation: stable, and safe with a compare that is not a strict
// order (it reads the data file, which may answer oddly), where std::sort could run out of range.
void mergeSort(std::vector<int> &rows, const Grid::Compare &compare)
{
    std::vector<int> buffer(rows.size());
    // Each pass merges neighbouring sorted runs of the given width into runs twice as long. Five
    // rows take passes of width 1, 2 and 4.
    for (size_t width = 1; width < rows.size(); width *= 2) {
        for (size_t start = 0; start < rows.size(); start += 2 * width) {
            // The limits cut short the last runs. With five rows and width 2, the run starting at
            // 4 has middle and end both at 5, so its single row is simply copied.
            const size_t middle = std::min(start + width, rows.size());
            const size_t end = std::min(start + 2 * width, rows.size());
            size_t left = start;
            size_t right = middle;
            size_t out = start;
            while (left < middle && right < end) {
                // The right row goes first only when it is strictly less. On a tie the left one is
                // taken, which is what keeps equal rows in their old order.
                if (compare(rows[right], rows[left]) < 0)
                    buffer[out++] = rows[right++];
                else
                    buffer[out++] = rows[left++];
            }
            while (left < middle)
                buffer[out++] = rows[left++];
            while (right < end)
                buffer[out++] = rows[right++];
        }
        // A pass has written every place of the buffer, so the swap leaves a full permutation in
        // rows and the old one as scratch space for the next pass.
        rows.swap(buffer);
    }
}

}  // namespace

// The horizontal header is the place where the fixed rows are shown, and the table itself holds
// only the rows that scroll. The vertical header is never shown here but still keeps the height
// and hidden state of the scrolling rows, which rowPixels reads back.
Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    m_header = new GridHeader(this);
    setHorizontalHeader(m_header);
    m_header->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's own minimum would keep low rows from getting the height they are
    // given.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(defaultRowPixels());
    // There is a height for every fixed row the grid may ever have, so setFixedRows can use the
    // entry of a row before that row is counted as fixed.
    m_fixedRowHeights.assign(kMaxFixedRows, defaultRowPixels());
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table's own selection is off; paintCell asks isCellSelected instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    // The lines are drawn by paintCell, in the grid's own colour and width.
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    m_header->viewport()->setMouseTracking(true);
    // Mouse events over the fixed rows go to the header's viewport, so the grid has to filter them
    // there to see them.
    m_header->viewport()->installEventFilter(this);
}

Grid::~Grid()
{
    // The table's model is a child that QWidget's destructor deletes, and deleting it resets it:
    // whatever follows the model for this grid (its own handlers and the panes') ends here, while
    // the grid is whole.
    disconnect(model(), nullptr, this, nullptr);
}

// One line of text in the current font plus 4 pixels. It is the height of a row whose own height
// is set to -1.
int Grid::defaultRowPixels() const
{
    return QFontMetrics(font()).height() + 4;
}

// ---------------------------------------------------------------- shape

void Grid::setRows(int rows)
{
    // Row numbers count the fixed rows, the table's do not: with 2 fixed rows, 10 rows make a
    // table of 8. The fixed rows cannot be cut away here, so a smaller number is raised to theirs.
    rows = std::max(rows, m_fixedRows);
    if (rows == Rows())
        return;
    setRowCount(rows - m_fixedRows);
    // Rows that are cut off leave the pending count while their flags can still be read. An empty
    // m_pending stands for no pending row at all.
    for (int row = rows; row < static_cast<int>(m_pending.size()); ++row)
        m_pendingCount -= m_pending[static_cast<size_t>(row)];
    if (m_pendingCount == 0)
        m_pending.clear();
    else
        m_pending.resize(static_cast<size_t>(rows), 0);
    // These lists are indexed by grid row, fixed rows included, and must keep the same length as
    // Rows(). A height of -1 means none has been set.
    m_rowData.resize(rows, 0);
    m_texts.resize(rows);
    m_rowHeight.resize(rows, -1.0);
    normaliseCurrent();
    repaintCells();
}

void Grid::setCols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    if (cols == Cols())
        return;
    const int before = Cols();
    // The filler writes the waiting rows while the columns are still those they were left pending
    // with.
    fillPendingRows();
    setColumnCount(cols);
    m_colData.resize(cols, 0);
    m_colWidth.resize(cols, -1.0);
    m_colAlignment.resize(cols, FlexAlign::General);
    m_colIndent.resize(cols, 0);
    m_fixedAlignment.resize(cols, -1);
    // The cells of the fixed rows are outside the table, so setColumnCount does not reach them.
    // Shrinking the list deletes the items of the lost columns.
    for (auto &cells : m_fixedCells)
        cells.resize(cols);
    // The texts of columns taken away are gone, as their items are.
    for (std::vector<QString> &texts : m_texts) {
        // Only longer rows are cut. A row's list may be shorter than the column count, and what is
        // missing at its end reads as empty.
        if (static_cast<int>(texts.size()) > cols)
            texts.resize(cols);
    }
    for (int col = before; col < cols; ++col)
        m_header->resizeSection(col, defaultColumnPixels);
    normaliseCurrent();
    repaintCells();
}

// Moves rows between the table and the header without changing their grid numbers: the row that
// crosses is always table row 0, which is grid row m_fixedRows. That is why row data, set heights
// and texts stay where they are, and only items and pixel heights move.
void Grid::setFixedRows(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > kMaxFixedRows) {
        qWarning("Grid::setFixedRows: only 0 to %d fixed rows, not %d", kMaxFixedRows, fixedRows);
        return;
    }
    if (fixedRows == m_fixedRows)
        return;
    GridRedrawOff quiet(this);
    while (m_fixedRows < fixedRows) {
        // The first scrolling row (or a new one) becomes the next fixed row: its cells and
        // height go to the header.
        const int row = m_fixedRows;
        std::vector<std::unique_ptr<QTableWidgetItem>> cells(Cols());
        // The table has no row left to give, so the grid grows by one empty fixed row and its
        // lists grow with it.
        if (Rows() <= row) {
            m_rowData.push_back(0);
            m_rowHeight.push_back(-1.0);
            m_texts.emplace_back();
        } else {
            // takeItem hands the items over to the list of fixed cells. It has to come before
            // removeRow, which deletes whatever items the row still holds; the height must be read
            // before that too.
            for (int col = 0; col < Cols(); ++col)
                cells[col].reset(takeItem(0, col));
            m_fixedRowHeights[row] = isRowHidden(0) ? 0 : verticalHeader()->sectionSize(0);
            removeRow(0);
        }
        m_fixedCells.push_back(std::move(cells));
        ++m_fixedRows;
    }
    while (m_fixedRows > fixedRows) {
        // The last fixed row scrolls again, as the first row of the table.
        const int row = m_fixedRows - 1;
        // The table gets its row before the fixed count goes down, and the count goes down before
        // the items and height are put in, so that the grid row then stands for table row 0.
        insertRow(0);
        std::vector<std::unique_ptr<QTableWidgetItem>> cells = std::move(m_fixedCells.back());
        m_fixedCells.pop_back();
        --m_fixedRows;
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
            if (cells[col])
                setItem(0, col, cells[col].release());
        }
        // Goes by m_fixedRows, so it now sizes the table row and no longer the header's.
        applyRowHeight(row);
        // With no height set, applyRowHeight has just given the default; this puts back the pixels
        // the row had while it was fixed.
        if (m_rowHeight[row] < 0)
            verticalHeader()->resizeSection(0, m_fixedRowHeights[row]);
    }
    m_header->setVisible(m_fixedRows > 0);
    m_header->updateGeometry();
    // The fixed rows take their space from the scrolling area, so the layout of both is worked out
    // again.
    updateGeometries();
    normaliseCurrent();
}

int Grid::fixedRowPixels() const
{
    return fixedRowTop(m_fixedRows);
}

// The distance from the top of the fixed rows to the given one. With heights 20 and 18, row 1 is
// at 20 and row 2, one past the last, gives the whole 38, which is how fixedRowPixels gets its
// answer.
int Grid::fixedRowTop(int row) const
{
    int top = 0;
    for (int r = 0; r < std::min(row, m_fixedRows); ++r)
        top += m_fixedRowHeights[r];
    return top;
}

// Unlike fixed rows, fixed columns stay in the table. The number only changes how their cells are
// treated, such as the colours paintCell picks and their never being drawn as selected.
void Grid::setFixedCols(int fixedCols)
{
    fixedCols = std::clamp(fixedCols, 0, Cols());
    m_fixedCols = fixedCols;
    normaliseCurrent();
    repaintCells();
}

// Inserts a row and fills it from tab-separated texts. A negative index appends; texts beyond the
// last column are dropped, so three texts in a grid of two columns write the first two.
void Grid::AddItem(const QString &item, int index)
{
    if (index < 0)
        index = Rows();
    if (index < m_fixedRows || index > Rows()) {
        qWarning("Grid::AddItem: cannot insert a row at %d", index);
        return;
    }
    // Pending flags go by row number, and the insertion shifts the numbers of the rows after it.
    // Nothing may be waiting when that happens.
    fillPendingRows();
    insertRow(index - m_fixedRows);
    // The lists take the grid index and the table the index without the fixed rows: with 1 fixed
    // row, index 3 is table row 2.
    m_rowData.insert(m_rowData.begin() + index, 0);
    m_rowHeight.insert(m_rowHeight.begin() + index, -1.0);
    m_texts.emplace(m_texts.begin() + index);
    const QStringList cells = item.split(QLatin1Char('\t'));
    for (int col = 0; col < std::min(static_cast<int>(cells.size()), Cols()); ++col)
        setTextMatrix(index, col, cells.at(col));
    normaliseCurrent();
    repaintCells();
}

// Only scrolling rows can be removed; fixed ones are given up through setFixedRows.
void Grid::RemoveItem(int row)
{
    if (row < m_fixedRows || row >= Rows()) {
        qWarning("Grid::RemoveItem: no data row %d", row);
        return;
    }
    // As in AddItem, the rows after this one are about to change number, so the pending ones are
    // written first.
    fillPendingRows();
    removeRow(row - m_fixedRows);
    m_rowData.erase(m_rowData.begin() + row);
    m_rowHeight.erase(m_rowHeight.begin() + row);
    m_texts.erase(m_texts.begin() + row);
    normaliseCurrent();
    repaintCells();
}

// ---------------------------------------------------------------- content

QTableWidgetItem *Grid::cellItem(int row, int col) const
{
    // Null means either no such cell or a cell without looks of its own, so a caller that must
    // tell them apart has to ask validCell.
    if (!validCell(row, col))
        return nullptr;
    // A cell's colour, alignment or picture belongs to its row as much as its text does.
    fillRow(row);
    if (row < m_fixedRows)
        return m_fixedCells[row][col].get();
    return item(row - m_fixedRows, col);
}

// Gives the cell's item and makes one when there is none. The item belongs to the fixed cells or
// to the table from then on, so callers must not delete it.
QTableWidgetItem *Grid::cellItemForWrite(int row, int col)
{
    if (!validCell(row, col)) {
        qWarning("Grid: no cell %d, %d", row, col);
        return nullptr;
    }
    if (QTableWidgetItem *existing = cellItem(row, col))
        return existing;
    auto *created = new QTableWidgetItem;
    if (row < m_fixedRows) {
        m_fixedCells[row][col].reset(created);
        m_header->viewport()->update();
    } else {
        setItem(row - m_fixedRows, col, created);
    }
    return created;
}

// Points into the row's own list, so the pointer holds only until the row's texts are changed.
// Null covers both a cell that does not exist and a column past the last one written in the row.
const QString *Grid::cellText(int row, int col) const
{
    if (!validCell(row, col))
        return nullptr;
    fillRow(row);
    const std::vector<QString> &texts = m_texts[static_cast<size_t>(row)];
    return col < static_cast<int>(texts.size()) ? &texts[static_cast<size_t>(col)] : nullptr;
}

QString Grid::TextMatrix(int row, int col) const
{
    const QString *text = cellText(row, col);
    return text ? *text : QString();
}

bool Grid::isTextEmpty(int row, int col) const
{
    const QString *text = cellText(row, col);
    return !text || text->isEmpty();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (!validCell(row, col)) {
        qWarning("Grid: no cell %d, %d", row, col);
        return;
    }
    // A pending row is written whole first, so that the filler never overwrites this text.
    fillRow(row);
    // Taken only after fillRow, because the filler may itself lengthen this list.
    std::vector<QString> &texts = m_texts[static_cast<size_t>(row)];
    if (col >= static_cast<int>(texts.size())) {
        if (text.isEmpty())
            return;  // nothing was there, and nothing is
        // A row that takes one text mostly takes several: room for all of them at once.
        if (texts.empty())
            texts.reserve(static_cast<size_t>(Cols()));
        // Columns skipped on the way get empty texts: a first text in column 3 makes a list of
        // four.
        texts.resize(static_cast<size_t>(col) + 1);
    }
    QString &cell = texts[static_cast<size_t>(col)];
    if (cell == text)
        return;  // the same text again is no change
    cell = text;
    repaintCell(row, col);
}

// A change in a fixed row repaints the whole header, a change in a scrolling row only the cell's
// own rectangle.
void Grid::repaintCell(int row, int col)
{
    // A row written on demand is being read or drawn already.
    if (!m_redraw || m_filling)
        return;
    if (row < m_fixedRows)
        m_header->viewport()->update();
    else
        viewport()->update(visualRect(model()->index(row - m_fixedRows, col)));
}

// Writes a pending row the first time something needs it. It is const because reading and drawing
// call it, and it does nothing for a row that is not pending.
void Grid::fillRow(int row) const
{
    if (!isRowPending(row))
        return;
    // Cleared before the filler runs: the filler writes through setTextMatrix, which calls fillRow
    // for the same row and would otherwise go round without end.
    m_pending[static_cast<size_t>(row)] = 0;
    --m_pendingCount;
    if (!m_rowFiller)
        return;
    // A filler may read another pending row and so start a fill inside this one. The inner fill
    // puts back true, and only the outermost one puts back false.
    const bool outer = m_filling;
    m_filling = true;
    // Writing a pending row's texts changes nothing that anyone has seen of it.
    auto *self = const_cast<Grid *>(this);
    // A destructor does the restoring so that m_filling is also put back when the filler throws;
    // left on, it would stop repaintCell for good.
    struct Restore {
        bool &filling;
        bool value;
        ~Restore() { filling = value; }
    } restore{m_filling, outer};
    self->m_rowFiller(row);
}

// Marks rows to be written by the filler when they are first needed. The range is cut to the rows
// there are, and texts already in them stay until the filler writes over them.
void Grid::setRowsPending(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, Rows() - 1);
    if (first > last)
        return;
    if (m_pending.size() != m_texts.size())
        m_pending.resize(m_texts.size(), 0);
    const bool none = m_pendingCount == 0;
    for (int row = first; row <= last; ++row) {
        char &pending = m_pending[static_cast<size_t>(row)];
        // A row already waiting is not counted twice: with 2 to 5 pending, marking 4 to 7 adds
        // only 2 to the count.
        m_pendingCount += pending ? 0 : 1;
        pending = 1;
    }
    // No pending row lies before m_pendingFrom, so fillPendingRows can begin there. With nothing
    // pending the old value says nothing and is replaced.
    m_pendingFrom = none ? first : std::min(m_pendingFrom, first);
}

// Writes pending rows from the top, all of them when most is negative. With a limit it can be
// called again and again to do the work in portions.
void Grid::fillPendingRows(int most)
{
    if (m_pendingCount == 0) {
        m_pendingFrom = 0;
        return;
    }
    int filled = 0;
    for (int row = m_pendingFrom; row < static_cast<int>(m_pending.size()) && m_pendingCount > 0; ++row) {
        // Only rows filled here count towards the limit. With rows 10 to 99 pending and a limit of
        // 50, rows 10 to 59 are written and the next call begins at 60.
        if (most >= 0 && filled >= most) {
            m_pendingFrom = row;
            return;
        }
        if (m_pending[static_cast<size_t>(row)]) {
            fillRow(row);
            ++filled;
        }
    }
    m_pendingFrom = 0;
    if (m_pendingCount == 0)
        m_pending.clear();
}

// Forgets the waiting rows without calling the filler; they keep whatever texts they have.
void Grid::dropPendingRows()
{
    m_pending.clear();
    m_pendingCount = 0;
    m_pendingFrom = 0;
}

// A row that does not exist reads as 0, and setting its number does nothing, without a warning.
// The number follows its row through AddItem, RemoveItem and sortRows.
qint32 Grid::RowData(int row) const
{
    return validRow(row) ? m_rowData[row] : 0;
}

void Grid::setRowData(int row, qint32 value)
{
    if (validRow(row))
        m_rowData[row] = value;
}

qint32 Grid::ColData(int col) const
{
    return validCol(col) ? m_colData[col] : 0;
}

void Grid::setColData(int col, qint32 value)
{
    if (validCol(col))
        m_colData[col] = value;
}

// ---------------------------------------------------------------- look

int Grid::ColAlignment(int col) const
{
    return validCol(col) ? m_colAlignment[col] : FlexAlign::General;
}

// An unknown column or code is ignored without a warning, as in the two setters below.
void Grid::setColAlignment(int col, int code)
{
    if (validCol(col) && validCode(code)) {
        m_colAlignment[col] = code;
        repaintCells();
    }
}

// In pixels, not twips as the column widths are. paintCell adds it to the left margin of the text.
void Grid::setColIndent(int col, int pixels)
{
    if (validCol(col) && pixels >= 0) {
        m_colIndent[col] = pixels;
        repaintCells();
    }
}

int Grid::FixedAlignment(int col) const
{
    return validCol(col) ? m_fixedAlignment[col] : -1;
}

// -1 takes the setting away, and the fixed rows then follow the column's alignment again.
void Grid::setFixedAlignment(int col, int code)
{
    if (validCol(col) && (code == -1 || validCode(code))) {
        m_fixedAlignment[col] = code;
        repaintCells();
    }
}

// -1 says the cell has no alignment of its own; paintCell then turns to the fixed rows' or the
// column's.
int Grid::CellAlignment(int row, int col) const
{
    const QTableWidgetItem *item = cellItem(row, col);
    const QVariant code = item ? item->data(alignmentRole) : QVariant();
    return code.isValid() ? code.toInt() : -1;
}

void Grid::setCellAlignment(int row, int col, int code)
{
    if (code != -1 && !validCode(code))
        return;
    if (QTableWidgetItem *item = cellItemForWrite(row, col))
        item->setData(alignmentRole, code == -1 ? QVariant() : QVariant(code));
}

QColor Grid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *item = cellItem(row, col);
    return item ? item->data(Qt::BackgroundRole).value<QColor>() : QColor();
}

// An invalid colour removes the cell's own, and paintCell falls back to the grid's colour for its
// kind of cell.
void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *item = cellItemForWrite(row, col))
        item->setData(Qt::BackgroundRole, color.isValid() ? QVariant(color) : QVariant());
}

QColor Grid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem *item = cellItem(row, col);
    return item ? item->data(Qt::ForegroundRole).value<QColor>() : QColor();
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *item = cellItemForWrite(row, col))
        item->setData(Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
}

QPixmap Grid::CellPicture(int row, int col) const
{
    const QTableWidgetItem *item = cellItem(row, col);
    return item ? item->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

// Takes an alignment that is not a valid code as centred. A null picture removes the one that is
// there.
void Grid::setCellPicture(int row, int col, const QPixmap &picture, int alignment)
{
    const int code = validCode(alignment) ? alignment : FlexAlign::CenterCenter;
    if (QTableWidgetItem *existing = cellItem(row, col)) {
        // The same picture again is no change, as the same text is none: a list that puts its
        // tick boxes back on every row does not announce thousands of cells.
        const QVariant before = existing->data(Qt::DecorationRole);
        // Compared by cache key, which copies of one pixmap share; the same image loaded twice
        // counts as different. The type is checked first because the cast below reads the
        // variant's raw data.
        const bool samePicture =
            picture.isNull() ? !before.isValid()
                             : before.metaType() == QMetaType::fromType<QPixmap>() &&
                                   static_cast<const QPixmap *>(before.constData())->cacheKey() == picture.cacheKey();
        if (!samePicture)
            existing->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
        const QVariant beforeCode = existing->data(pictureAlignmentRole);
        if (!beforeCode.isValid() || beforeCode.toInt() != code)
            existing->setData(pictureAlignmentRole, code);
        return;
    }
    const QVariant shown = picture.isNull() ? QVariant() : QVariant(picture);
    // cellItem also gave null for a cell outside the grid, so that case is sorted out here, before
    // an item is made that nobody would own.
    if (!validCell(row, col)) {
        qWarning("Grid: no cell %d, %d", row, col);
        return;
    }
    // A new cell takes its picture before the model holds it (see setTextMatrix).
    auto *created = new QTableWidgetItem;
    created->setData(Qt::DecorationRole, shown);
    created->setData(pictureAlignmentRole, code);
    placeNewCell(row, col, created);
}

// Takes over the item. The caller must have checked the cell, as the fixed cells are indexed here
// without a test.
void Grid::placeNewCell(int row, int col, QTableWidgetItem *created)
{
    if (row < m_fixedRows) {
        m_fixedCells[row][col].reset(created);
        if (m_redraw)
            m_header->viewport()->update();
    } else {
        setItem(row - m_fixedRows, col, created);
    }
}

// Each colour is the palette's until the program sets one; an invalid colour gives it back.
QColor Grid::ownOrPalette(const QColor &own, QPalette::ColorRole role) const
{
    // The palette is asked at each call, so a colour that was never set follows a later change of
    // palette.
    return own.isValid() ? own : palette().color(role);
}

void Grid::setOwnColor(QColor &own, const QColor &color)
{
    own = color;
    repaintCells();
}

QColor Grid::BackColor() const { return ownOrPalette(m_backColor, QPalette::Base); }
void Grid::setBackColor(const QColor &color) { setOwnColor(m_backColor, color); }
QColor Grid::ForeColor() const { return ownOrPalette(m_foreColor, QPalette::Text); }
void Grid::setForeColor(const QColor &color) { setOwnColor(m_foreColor, color); }
QColor Grid::BackColorFixed() const { return ownOrPalette(m_backColorFixed, QPalette::Button); }
void Grid::setBackColorFixed(const QColor &color) { setOwnColor(m_backColorFixed, color); }
QColor Grid::ForeColorFixed() const { return ownOrPalette(m_foreColorFixed, QPalette::ButtonText); }
void Grid::setForeColorFixed(const QColor &color) { setOwnColor(m_foreColorFixed, color); }
QColor Grid::BackColorSel() const { return ownOrPalette(m_backColorSel, QPalette::Highlight); }
void Grid::setBackColorSel(const QColor &color) { setOwnColor(m_backColorSel, color); }
QColor Grid::ForeColorSel() const { return ownOrPalette(m_foreColorSel, QPalette::HighlightedText); }
void Grid::setForeColorSel(const QColor &color) { setOwnColor(m_foreColorSel, color); }
QColor Grid::GridColor() const { return ownOrPalette(m_gridColor, QPalette::Mid); }
void Grid::setGridColor(const QColor &color) { setOwnColor(m_gridColor, color); }

// 0 means no lines, and a negative width is taken as 0.
void Grid::setGridLineWidth(int pixels)
{
    m_gridLineWidth = std::max(0, pixels);
    repaintCells();
}

void Grid::setWordWrap(bool on)
{
    m_wordWrap = on;
    repaintCells();
}

// ---------------------------------------------------------------- sizes

int Grid::colPixels(int col) const
{
    if (!validCol(col) || isColumnHidden(col))
        return 0;
    return m_header->sectionSize(col);
}

int Grid::rowPixels(int row) const
{
    if (!validRow(row))
        return 0;
    if (row < m_fixedRows)
        return m_fixedRowHeights[row];
    const int tableRow = row - m_fixedRows;
    return isRowHidden(tableRow) ? 0 : verticalHeader()->sectionSize(tableRow);
}

// Gives back the width exactly as it was set, without the rounding to pixels. Only when none is
// set, or it was set to -1, is the width on the screen converted.
double Grid::ColWidth(int col) const
{
    if (!validCol(col))
        return 0;
    return m_colWidth[col] >= 0 ? m_colWidth[col] : Twips::fromPixelsX(colPixels(col));
}

// -1 is the one negative width allowed and asks for the default of 64 pixels; 0 hides the column.
void Grid::setColWidth(int col, double twips)
{
    if (!validCol(col) || (twips < 0 && twips != -1)) {
        qWarning("Grid::setColWidth: cannot give column %d a width of %g", col, twips);
        return;
    }
    m_colWidth[col] = twips;
    applyColWidth(col);
}

void Grid::applyColWidth(int col)
{
    const int pixels = m_colWidth[col] >= 0 ? Twips::toPixelsX(m_colWidth[col]) : defaultColumnPixels;
    // A width too small to make one pixel hides the column just as 0 does. A later larger width
    // shows it again.
    if (pixels <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        m_header->resizeSection(col, pixels);
    }
    repaintCells();
}

// Pending changes to the geometry are carried out first, so that the viewport's width is the one
// that goes with the present scroll bars and header.
double Grid::viewportWidthTwips()
{
    updateGeometries();
    return Twips::fromPixelsX(viewport()->width());
}

double Grid::RowHeight(int row) const
{
    if (!validRow(row))
        return 0;
    return m_rowHeight[row] >= 0 ? m_rowHeight[row] : Twips::fromPixelsY(rowPixels(row));
}

void Grid::setRowHeight(int row, double twips)
{
    if (!validRow(row) || (twips < 0 && twips != -1)) {
        qWarning("Grid::setRowHeight: cannot give row %d a height of %g", row, twips);
        return;
    }
    m_rowHeight[row] = twips;
    applyRowHeight(row);
}

void Grid::applyRowHeight(int row)
{
    const int pixels = m_rowHeight[row] >= 0 ? Twips::toPixelsY(m_rowHeight[row]) : defaultRowPixels();
    // A fixed row has no hidden state, only a height of 0. A scrolling row without height is
    // hidden in the table instead.
    if (row < m_fixedRows) {
        m_fixedRowHeights[row] = std::max(0, pixels);
        m_header->updateGeometry();
        updateGeometries();
    } else {
        const int tableRow = row - m_fixedRows;
        if (pixels <= 0) {
            setRowHidden(tableRow, true);
        } else {
            setRowHidden(tableRow, false);
            verticalHeader()->resizeSection(tableRow, pixels);
        }
    }
    repaintCells();
}

Grid::ClientSize Grid::clientSize() const
{
    // Worked out from the grid's own size rather than read from the viewport, which a hidden
    // grid does not resize until it is shown; the panes lay out hidden grids too.
    const QRect area = contentsRect();
    int width = area.width();
    int height = area.height() - fixedRowPixels();
    int totalWidth = 0;
    for (int col = 0; col < Cols(); ++col)
        totalWidth += colPixels(col);
    // The row header keeps the sum of its shown rows' heights, which is what rowPixels adds up
    // over the data rows; the column fit asks this once per pixel over thousands of rows.
    const int totalHeight = verticalHeader()->length();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const auto needed = [](Qt::ScrollBarPolicy policy, int content, int room) {
        return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && content > room);
    };
    // Each scroll bar can make the other necessary. In a room of 100 by 100 with bars of 16, a
    // content 95 wide and 120 high needs the vertical bar, which leaves 84, and so the horizontal
    // one too.
    bool vertical = needed(verticalScrollBarPolicy(), totalHeight, height);
    if (vertical)
        width -= extent;
    if (needed(horizontalScrollBarPolicy(), totalWidth, width)) {
        height -= extent;
        // The other way round: a content 110 wide and 90 high needs the horizontal bar first,
        // which leaves a height of 84, and so the vertical one. There is no need to go round
        // again, as less width cannot make the horizontal bar unnecessary.
        if (!vertical && needed(verticalScrollBarPolicy(), totalHeight, height))
            width -= extent;
    }
    // The fixed rows and bars may need more than the grid has, so the result is kept from going
    // below 0.
    return ClientSize{std::max(0, width), std::max(0, height)};
}

// A column that shows only in part counts as visible. One without width is treated as 1 pixel
// wide, so a hidden column counts when its place lies in view.
bool Grid::ColIsVisible(int col) const
{
    if (!validCol(col))
        return false;
    int left = -m_header->offset();
    for (int c = 0; c < col; ++c)
        left += colPixels(c);
    return left < clientSize().width && left + std::max(colPixels(col), 1) > 0;
}

bool Grid::RowIsVisible(int row) const
{
    if (!validRow(row))
        return false;
    if (row < m_fixedRows)
        return true;
    // Measured from the lower edge of the fixed rows, which clientSize has already taken off the
    // height.
    int top = -verticalHeader()->offset();
    for (int r = m_fixedRows; r < row; ++r)
        top += rowPixels(r);
    return top < clientSize().height && top + std::max(rowPixels(row), 1) > 0;
}

// The place of a cell in the grid's own coordinates, not cut to what shows: a cell scrolled away
// has a position outside the grid. The horizontal offset applies to all columns, fixed ones too.
QRect Grid::cellRect(int row, int col) const
{
    if (!validCell(row, col))
        return QRect();
    const QRect area = contentsRect();
    int left = area.left() - m_header->offset();
    for (int c = 0; c < col; ++c)
        left += colPixels(c);
    int top = area.top() + (row < m_fixedRows ? fixedRowTop(row) : 0);
    if (row >= m_fixedRows) {
        // With one fixed row of 20 pixels, rows of 18 and a scroll offset of 36, row 4 is at 20 -
        // 36 + 3 * 18 = 38 below the top of the contents.
        top += fixedRowPixels() - verticalHeader()->offset();
        for (int r = m_fixedRows; r < row; ++r)
            top += rowPixels(r);
    }
    return QRect(left, top, colPixels(col), rowPixels(row));
}

// This and the three below describe the current cell in twips. Without a valid current cell the
// rectangle is empty and they come to 0.
double Grid::CellLeft() const
{
    return Twips::fromPixelsX(cellRect(m_row, m_col).left());
}

double Grid::CellTop() const
{
    return Twips::fromPixelsY(cellRect(m_row, m_col).top());
}

double Grid::CellWidth() const
{
    return Twips::fromPixelsX(cellRect(m_row, m_col).width());
}

double Grid::CellHeight() const
{
    return Twips::fromPixelsY(cellRect(m_row, m_col).height());
}

// Takes a point in the grid's coordinates and gives -1 where there is no row, such as below the
// last one.
int Grid::rowAtPoint(const QPoint &gridPoint) const
{
    const QRect area = contentsRect();
    const int y = gridPoint.y() - area.top();
    if (y < 0 || gridPoint.x() < area.left() || gridPoint.x() > area.right())
        return -1;
    if (y < fixedRowPixels()) {
        for (int row = 0; row < m_fixedRows; ++row) {
            // The first row whose lower edge is below the point. A row of height 0 is passed over:
            // with heights 20, 0 and 18, y = 20 gives row 2.
            if (y < fixedRowTop(row + 1))
                return row;
        }
    }
    // The header adds its own scroll offset, so it is given the distance from the top of the
    // scrolling area.
    const int tableRow = verticalHeader()->logicalIndexAt(y - fixedRowPixels());
    return tableRow < 0 ? -1 : tableRow + m_fixedRows;
}

int Grid::colAtPoint(const QPoint &gridPoint) const
{
    const QRect area = contentsRect();
    if (gridPoint.y() < area.top() || gridPoint.y() > area.bottom())
        return -1;
    return m_header->logicalIndexAt(gridPoint.x() - area.left());
}

// ---------------------------------------------------------------- redraw and sort

void Grid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    // Set before the repaint below, which repaintCells would skip while the flag is still off.
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on) {
        // Laid out at once rather than at the next event: the scroll range, the top row and the
        // rows' places then answer for the rows the grid now holds, for the code that goes on to
        // ask which rows show.
        executeDelayedItemsLayout();
        repaintCells();
    }
}

void Grid::repaintCells()
{
    if (!m_redraw)
        return;
    viewport()->update();
    m_header->viewport()->update();
}

// Sorts the scrolling rows in the given range; fixed rows are left out even when the range covers
// them. The order is worked out on row numbers first, and rows are moved only if it differs from
// the present one.
void Grid::sortRows(int first, int last, const Compare &compare)
{
    first = std::max(first, m_fixedRows);
    last = std::min(last, Rows() - 1);
    if (!compare || last - first < 1)
        return;
    std::vector<int> order(last - first + 1);
    // After sorting, order[i] is the old number of the row that belongs at first + i.
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        order[i] = first + i;
    mergeSort(order, compare);  // may throw: nothing has moved yet
    bool moved = false;
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        moved = moved || order[i] != first + i;
    if (!moved)
        return;
    // The rows are about to change places while pending flags stay with the numbers, so whatever
    // the comparison did not read is written now.
    fillPendingRows();

    GridRedrawOff quiet(this);
    const int cols = Cols();
    const int count = static_cast<int>(order.size());
    std::vector<std::vector<QTableWidgetItem *>> items(count, std::vector<QTableWidgetItem *>(cols, nullptr));
    std::vector<int> pixels(count);
    std::vector<qint32> data(count);
    std::vector<double> heights(count);
    std::vector<std::vector<QString>> texts(count);
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        // All items are taken out before any is put back, because setItem deletes an item it finds
        // in its cell. Until then only this list knows them, and as the order is a permutation
        // each one returns exactly once.
        for (int col = 0; col < cols; ++col)
            items[i][col] = takeItem(row - m_fixedRows, col);
        pixels[i] = rowPixels(row);
        data[i] = m_rowData[row];
        heights[i] = m_rowHeight[row];
        texts[i] = std::move(m_texts[row]);
    }
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        // The saved lists count from 0 and the order holds grid rows: with first at 3, an entry of
        // 7 is found at 4.
        const int from = order[i] - first;
        for (int col = 0; col < cols; ++col) {
            if (items[from][col])
                setItem(row - m_fixedRows, col, items[from][col]);
        }
        m_rowData[row] = data[from];
        m_rowHeight[row] = heights[from];
        m_texts[row] = std::move(texts[from]);
        // Height and hidden state belong to the place in the vertical header and do not travel
        // with the items, so they are set again for each row.
        setRowHidden(row - m_fixedRows, pixels[from] == 0);
        if (pixels[from] > 0)
            verticalHeader()->resizeSection(row - m_fixedRows, pixels[from]);
    }
}

// ---------------------------------------------------------------- drawing

void Grid::paintCell(QPainter *painter, const QRect &rect, int row, int col) const
{
    if (!validCell(row, col) || rect.isEmpty())
        return;
    // Asking for the item fills a pending row, so a row can get its texts the moment it is first
    // drawn.
    const QTableWidgetItem *item = cellItem(row, col);
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    const bool selected = !fixed && isCellSelected(row, col);

    QColor back = item ? item->data(Qt::BackgroundRole).value<QColor>() : QColor();
    QColor fore = item ? item->data(Qt::ForegroundRole).value<QColor>() : QColor();
    // The selection colours win even over colours set for the cell itself.
    if (selected) {
        back = BackColorSel();
        fore = ForeColorSel();
    } else {
        if (!back.isValid())
            back = fixed ? BackColorFixed() : BackColor();
        if (!fore.isValid())
            fore = fixed ? ForeColorFixed() : ForeColor();
    }

    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, back);
    // The grid lines take the right and bottom edges, so picture and text are kept out of them.
    const QRect content = rect.adjusted(0, 0, -m_gridLineWidth, -m_gridLineWidth);

    if (item) {
        const QPixmap picture = item->data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull()) {
            const int code = item->data(pictureAlignmentRole).toInt();
            const QSize size = picture.deviceIndependentSize().toSize();
            // The empty text passed here is no number, so a picture with the General code goes to
            // the left. It is drawn before the text, which lies over it.
            const QRect place = QStyle::alignedRect(layoutDirection(), qtAlignment(code, QString()), size, content);
            painter->drawPixmap(place, picture);
        }
    }
    if (const QString *written = cellText(row, col)) {
        QString text = shownText(row, col);
        if (!text.isEmpty()) {
            int code = CellAlignment(row, col);
            // The cell's own alignment comes first, then in fixed rows the one set for them, then
            // the column's. Cells in fixed columns use the column's.
            if (code < 0)
                code = row < m_fixedRows && m_fixedAlignment[col] >= 0 ? m_fixedAlignment[col] : m_colAlignment[col];
            // The text as written decides a General alignment, not the one shown, which can be
            // different.
            int flags = static_cast<int>(qtAlignment(code, *written));
            if (m_wordWrap) {
                // Lines are joined by a carriage return alone.
                text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                // Any carriage return left by now stands alone. Replacing single ones first would
                // turn each pair into two line breaks.
                text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                flags |= Qt::TextWordWrap;
            } else {
                text.replace(QLatin1Char('\r'), QLatin1Char(' '));
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                flags |= Qt::TextSingleLine;
            }
            painter->setPen(fore);
            painter->setFont(font());
            // The margin is kept on both sides, while the column's indent moves only the left
            // edge.
            painter->drawText(content.adjusted(textMarginX + m_colIndent[col], 0, -textMarginX, 0), flags, text);
        }
    }

    // Drawn last so that nothing covers them. QRect's right edge is the last pixel inside, so a
    // cell at 0 that is 64 wide has its line of 1 pixel at 63 - 1 + 1 = 63.
    if (m_gridLineWidth > 0) {
        const QColor lines = GridColor();
        painter->fillRect(QRect(rect.right() - m_gridLineWidth + 1, rect.top(), m_gridLineWidth, rect.height()), lines);
        painter->fillRect(QRect(rect.left(), rect.bottom() - m_gridLineWidth + 1, rect.width(), m_gridLineWidth), lines);
    }
    painter->restore();
}

// Turns redrawing off for as long as the object lives. One made inside another finds it already
// off and leaves it alone, so the grid is laid out and repainted once, when the outermost ends. A
// null grid is accepted and nothing happens.
GridRedrawOff::GridRedrawOff(Grid *grid) : m_grid(grid), m_found(grid && grid->Redraw())
{
    if (m_found)
        grid->setRedraw(false);
}

GridRedrawOff::~GridRedrawOff()
{
    // Compared with the present state, so that a grid already back in the state found is not
    // switched again.
    if (m_grid && m_grid->Redraw() != m_found)
        m_grid->setRedraw(m_found);
}
