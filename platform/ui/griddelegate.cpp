/*
 * Paints a Grid's cells by passing rectangles to its paintCell, whose rows count from the first
 * fixed row. The header passes fixed rows as they are, while the delegate shifts the model's row
 * past them: with 2 fixed rows, model row 0 is painted as grid row 2.
 */
#include "griddelegate.h"

#include "grid.h"

#include <QPainter>

GridDelegate::GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_grid->paintCell(painter, option.rect, index.row() + m_grid->FixedRows(), index.column());
}

GridHeader::GridHeader(Grid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // Without this, the style's own minimum width would keep a column from being made very narrow.
    setMinimumSectionSize(0);
    setDefaultSectionSize(64);
    setStretchLastSection(false);
}

QSize GridHeader::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    hint.setHeight(m_grid->fixedRowPixels());
    return hint;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The header draws every fixed row, one strip each.
    for (int row = 0; row < m_grid->FixedRows(); ++row) {
        const QRect strip(rect.left(), rect.top() + m_grid->fixedRowTop(row), rect.width(),
                          m_grid->rowPixels(row));
        m_grid->paintCell(painter, strip, row, logicalIndex);
    }
}
