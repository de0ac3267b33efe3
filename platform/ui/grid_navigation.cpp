// Grid: the current cell and the selection, and the mouse, keys, focus and scrolling that move
// them. LeaveCell and EnterCell are raised here and nowhere else.
#include "grid.h"

#include "griddelegate.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

// ---------------------------------------------------------------- current cell and selection

bool Grid::moveCurrentCell(int row, int col)
{
    if (row == m_row && col == m_col)
        return true;
    const int oldRow = m_row;
    const int oldCol = m_col;
    bool cancelled = false;
    bool *outer = std::exchange(m_cancelTarget, &cancelled);
    emit LeaveCell();
    m_cancelTarget = outer;
    // The handler kept the cell, or moved it somewhere itself: this move is off.
    if (cancelled || m_row != oldRow || m_col != oldCol)
        return false;
    // The handler may have changed the grid's shape.
    if (!validCell(row, col))
        return false;
    m_row = row;
    m_col = col;
    emit EnterCell();
    return true;
}

void Grid::cancelCellMove()
{
    if (m_cancelTarget)
        *m_cancelTarget = true;
}

void Grid::collapseSelection()
{
    m_rowSel = m_row;
    m_colSel = m_selectionByRow ? Cols() - 1 : m_col;
    repaintCells();
}

void Grid::setRow(int row)
{
    if (!validRow(row)) {
        qWarning("Grid::setRow: no row %d", row);
        return;
    }
    if (row != m_row && moveCurrentCell(row, m_col))
        collapseSelection();
}

void Grid::setCol(int col)
{
    if (!validCol(col)) {
        qWarning("Grid::setCol: no column %d", col);
        return;
    }
    if (col != m_col && moveCurrentCell(m_row, col))
        collapseSelection();
}

void Grid::setRowSel(int row)
{
    if (!validRow(row)) {
        qWarning("Grid::setRowSel: no row %d", row);
        return;
    }
    m_rowSel = row;
    repaintCells();
}

void Grid::setColSel(int col)
{
    if (!validCol(col)) {
        qWarning("Grid::setColSel: no column %d", col);
        return;
    }
    m_colSel = col;
    repaintCells();
}

bool Grid::isCellSelected(int row, int col) const
{
    if (m_row < 0 || m_col < 0)
        return false;
    const bool inRows = row >= std::min(m_row, m_rowSel) && row <= std::max(m_row, m_rowSel);
    const bool inCols = m_selectionByRow || (col >= std::min(m_col, m_colSel) && col <= std::max(m_col, m_colSel));
    return inRows && inCols;
}

void Grid::setSelectionByRow(bool byRow)
{
    m_selectionByRow = byRow;
    repaintCells();
}

void Grid::normaliseCurrent()
{
    // Keeps the current cell and the selection inside the grid. A grid that had no data cell puts
    // its current cell on the first one it gets.
    const auto fit = [](int value, int count, int fixed) {
        if (count == 0)
            return -1;
        if (value < 0 || (value < fixed && count > fixed))
            return count > fixed ? fixed : 0;
        return std::min(value, count - 1);
    };
    const int row = fit(m_row, Rows(), m_fixedRows);
    const int col = fit(m_col, Cols(), m_fixedCols);
    const bool rowMoved = row != m_row;
    const bool colMoved = col != m_col;
    m_row = row;
    m_col = col;
    m_rowSel = m_row < 0 ? -1 : (m_rowSel < 0 || rowMoved ? m_row : std::min(m_rowSel, Rows() - 1));
    m_colSel = m_col < 0 ? -1 : (m_colSel < 0 || colMoved ? m_col : std::min(m_colSel, Cols() - 1));
}

int Grid::TopRow() const
{
    const int tableRow = verticalHeader()->logicalIndexAt(0);
    return tableRow < 0 ? m_fixedRows : tableRow + m_fixedRows;
}

void Grid::setTopRow(int row)
{
    if (Rows() <= m_fixedRows)
        return;
    row = std::clamp(row, m_fixedRows, Rows() - 1);
    // Per-row scrolling counts the rows that show; a hidden row takes no step.
    int value = 0;
    for (int r = m_fixedRows; r < row; ++r)
        value += rowPixels(r) > 0 ? 1 : 0;
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(value);  // the scroll bar stops at the last row that can be top
}

void Grid::ensureCellVisible(int row, int col)
{
    if (!validCell(row, col) || row < m_fixedRows || rowPixels(row) == 0)
        return;
    executeDelayedItemsLayout();
    const int column = colPixels(col) > 0 ? col : std::max(0, m_header->logicalIndexAt(0));
    scrollTo(model()->index(row - m_fixedRows, column), QAbstractItemView::EnsureVisible);
}

int Grid::pageRows() const
{
    const int room = clientSize().height;
    int used = 0;
    int count = 0;
    for (int row = TopRow(); row < Rows(); ++row) {
        used += rowPixels(row);
        if (used > room)
            break;
        ++count;
    }
    return std::max(1, count);
}

// ---------------------------------------------------------------- mouse

QPoint Grid::viewportToGrid(const QPoint &point) const
{
    return viewport()->mapTo(this, point);
}

void Grid::pointerAt(const QPoint &gridPoint)
{
    m_mouseRow = rowAtPoint(gridPoint);
    m_mouseCol = colAtPoint(gridPoint);
}

void Grid::leftPress(bool extend)
{
    const int row = m_mouseRow;
    const int col = m_mouseCol;
    m_pressedInside = validCell(row, col);
    if (!m_pressedInside || row < m_fixedRows || col < m_fixedCols)
        return;  // fixed cells and the space beyond the last row do not take the current cell
    if (extend) {
        extendSelectionTo(row, col);
    } else if (moveCurrentCell(row, col)) {
        collapseSelection();
        m_dragging = true;
    }
}

void Grid::extendSelectionTo(int row, int col)
{
    if (!validCell(row, col) || row < m_fixedRows)
        return;
    m_rowSel = row;
    if (!m_selectionByRow && col >= m_fixedCols)
        m_colSel = col;
    repaintCells();
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = viewportToGrid(event->position().toPoint());
    pointerAt(point);
    m_afterDoubleClick = false;
    emit MouseDown(event->button(), event->modifiers(), point);
    if (event->button() == Qt::LeftButton)
        leftPress(event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = viewportToGrid(event->position().toPoint());
    pointerAt(point);
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        extendSelectionTo(m_mouseRow, m_mouseCol);
    emit MouseMove(event->buttons(), event->modifiers(), point);
    event->accept();
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = viewportToGrid(event->position().toPoint());
    pointerAt(point);
    m_dragging = false;
    emit MouseUp(event->button(), event->modifiers(), point);
    if (event->button() == Qt::LeftButton && m_pressedInside && !m_afterDoubleClick)
        emit Click();
    m_pressedInside = false;
    m_afterDoubleClick = false;
    event->accept();
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint point = viewportToGrid(event->position().toPoint());
    pointerAt(point);
    if (event->button() == Qt::LeftButton)
        leftPress(false);
    m_dragging = false;
    m_afterDoubleClick = true;
    emit DblClick();
    event->accept();
}

void Grid::activateCurrentCell()
{
    // The handlers read the cell double-clicked as the one under the mouse.
    const int mouseRow = m_mouseRow, mouseCol = m_mouseCol;
    m_mouseRow = m_row;
    m_mouseCol = m_col;
    const QPointer<Grid> alive = this;
    emit DblClick();
    if (!alive)
        return;
    m_mouseRow = mouseRow;
    m_mouseCol = mouseCol;
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    // The fixed rows are drawn by the header: its mouse events are the grid's too.
    if (watched != m_header->viewport())
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint point = m_header->viewport()->mapTo(this, mouse->position().toPoint());
        pointerAt(point);
        if (event->type() == QEvent::MouseMove) {
            emit MouseMove(mouse->buttons(), mouse->modifiers(), point);
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
            emit MouseUp(mouse->button(), mouse->modifiers(), point);
        } else {
            if (focusPolicy() & Qt::ClickFocus)
                setFocus(Qt::MouseFocusReason);
            if (event->type() == QEvent::MouseButtonPress)
                emit MouseDown(mouse->button(), mouse->modifiers(), point);
            else
                emit DblClick();
        }
        return true;
    }
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (showCutText(help, m_header->viewport()->mapTo(this, help->pos())))
            return true;
        return QTableWidget::eventFilter(watched, event);
    }
    default:
        return QTableWidget::eventFilter(watched, event);
    }
}

// ---------------------------------------------------------------- keys, focus, scrolling

void Grid::keyPressEvent(QKeyEvent *event)
{
    if (Rows() <= m_fixedRows || Cols() <= m_fixedCols) {
        event->ignore();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    int row = extend ? m_rowSel : m_row;
    int col = extend ? m_colSel : m_col;
    const int firstRow = m_fixedRows;
    const int lastRow = Rows() - 1;
    const int firstCol = m_fixedCols;
    const int lastCol = Cols() - 1;
    switch (event->key()) {
    case Qt::Key_Up: row -= 1; break;
    case Qt::Key_Down: row += 1; break;
    case Qt::Key_Left: col -= 1; break;
    case Qt::Key_Right: col += 1; break;
    case Qt::Key_PageUp: row -= pageRows(); break;
    case Qt::Key_PageDown: row += pageRows(); break;
    case Qt::Key_Home:
        col = firstCol;
        if (control)
            row = firstRow;
        break;
    case Qt::Key_End:
        col = lastCol;
        if (control)
            row = lastRow;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return on a row does what a double-click on it does, where a double-click does
        // something; elsewhere it goes on to the window (a dialog's default button).
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && validCell(m_row, m_col) &&
            m_row >= firstRow && isSignalConnected(QMetaMethod::fromSignal(&Grid::DblClick))) {
            if (!event->isAutoRepeat())
                activateCurrentCell();
            event->accept();
            return;
        }
        event->ignore();
        return;
    default:
        event->ignore();  // Escape and the rest go to the window
        return;
    }
    row = std::clamp(row, firstRow, lastRow);
    col = std::clamp(col, firstCol, lastCol);
    // Hidden columns and rows are stepped over in the direction of travel.
    const int colStep = event->key() == Qt::Key_Left ? -1 : 1;
    while (colPixels(col) == 0 && col + colStep >= firstCol && col + colStep <= lastCol)
        col += colStep;
    const int rowStep = (event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp) ? -1 : 1;
    while (rowPixels(row) == 0 && row + rowStep >= firstRow && row + rowStep <= lastRow)
        row += rowStep;

    if (extend) {
        extendSelectionTo(row, col);
        ensureCellVisible(row, col);
    } else if (moveCurrentCell(row, col)) {
        collapseSelection();
        ensureCellVisible(m_row, m_col);
    }
    event->accept();
}

void Grid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // A popup menu takes the keyboard for a moment; the grid keeps the focus for its user.
    if (event->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

void Grid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

void Grid::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelScrolls) {
        event->ignore();
        return;
    }
    QTableWidget::wheelEvent(event);
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    alignScrolledEdges();
    emit Scroll();
}

void Grid::updateGeometries()
{
    // The table keeps its top row when its room changes height, so a smaller grid would drop
    // the rows at the bottom, among them the row a register's user types into. A grid that
    // keeps its last row at the bottom keeps its current row whole in view instead, if it was.
    const int height = clientSize().height;
    const bool keepCurrent = m_lastRowAtBottom && height != m_shownHeight && currentRowWhole(m_shownHeight);
    m_shownHeight = height;
    QTableWidget::updateGeometries();
    alignScrolledEdges();
    if (keepCurrent && !currentRowWhole(height))
        scrollCurrentRowInto(height);
}

bool Grid::currentRowWhole(int height) const
{
    if (m_row < m_fixedRows || !validRow(m_row) || rowPixels(m_row) == 0)
        return false;
    const int top = verticalHeader()->sectionViewportPosition(m_row - m_fixedRows);
    return top >= 0 && top + rowPixels(m_row) <= height;
}

void Grid::scrollCurrentRowInto(int height)
{
    // A row cut at the top becomes the top row; one cut at the bottom goes to the bottom edge,
    // with whole rows above it (and the last row flush with the edge at the end of the range).
    int top = m_row;
    if (verticalHeader()->sectionViewportPosition(m_row - m_fixedRows) >= 0) {
        int used = rowPixels(m_row);
        while (top > m_fixedRows && used + rowPixels(top - 1) <= height)
            used += rowPixels(--top);
    }
    int value = 0;
    for (int r = m_fixedRows; r < top; ++r)
        value += rowPixels(r) > 0 ? 1 : 0;
    verticalScrollBar()->setValue(value);
}

void Grid::setLastRowAtBottom(bool on)
{
    if (on == m_lastRowAtBottom)
        return;
    m_lastRowAtBottom = on;
    alignScrolledEdges();
}

void Grid::alignScrolledEdges()
{
    // At the end of its range the table puts the last row flush with the bottom edge, and a
    // change of row heights can leave the rows where the old heights put them: either way the
    // top row is cut, or rows sit above the top while the scroll bar shows the top. The grid
    // starts at a whole row and a whole column, as many steps in as its scroll bar says; a
    // first column cut on its left would show a figure as another number. A grid that keeps its
    // last row at the bottom puts that row on the bottom edge at the end of the range instead.
    const auto align = [](QHeaderView *header, const QScrollBar *bar, int bottomEdge) {
        const int before = header->offset();
        if (bar->value() == 0 || header->count() == 0)
            header->setOffset(0);
        else if (bottomEdge >= 0 && bar->value() >= bar->maximum())
            header->setOffset(std::max(0, header->length() - bottomEdge));
        else
            header->setOffsetToSectionPosition(bar->value());
        return header->offset() != before;
    };
    bool moved = false;
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        moved = align(verticalHeader(), verticalScrollBar(), m_lastRowAtBottom ? clientSize().height : -1);
    if (horizontalScrollMode() == QAbstractItemView::ScrollPerItem)
        moved = align(m_header, horizontalScrollBar(), -1) || moved;
    if (moved) {
        viewport()->update();
        m_header->viewport()->update();
    }
}

bool Grid::showCutText(const QHelpEvent *help, const QPoint &gridPoint)
{
    const int row = rowAtPoint(gridPoint);
    const int col = colAtPoint(gridPoint);
    const QString text = TextMatrix(row, col);
    if (!validCell(row, col) || shownText(row, col) == text)
        return false;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QToolTip::showText(help->globalPos(), lines, this, cellRect(row, col));
    return true;
}

bool Grid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (showCutText(help, viewportToGrid(help->pos())))
            return true;
    }
    return QTableWidget::viewportEvent(event);
}
