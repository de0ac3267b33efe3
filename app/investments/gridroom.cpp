/*
 * Sums the row heights and takes the scroll bar's width off only when they exceed the grid's inner
 * height.
 */
#include "investments/gridroom.h"

#include "ui/grid.h"
#include "ui/twips.h"

#include <QStyle>

double GridRoomTwips(const Grid *grid)
{
    const int frame = 2 * grid->frameWidth();
    double rowsTwips = 0;
    for (int row = 0; row < grid->Rows(); ++row)
        rowsTwips += grid->RowHeight(row);
    int width = grid->width() - frame;
    // Rows that just fit need no bar.
    if (Twips::toPixelsY(rowsTwips) > grid->height() - frame)
        width -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return Twips::fromPixelsX(width);
}
