/*
 * Adds up the other columns or rows in whole pixels and gives the last one the remainder, never
 * below 0; a grid without a day column or week row is left alone.
 */
#include "calendar/monthgridfit.h"

#include "ui/grid.h"
#include "ui/twips.h"

#include <algorithm>

namespace {

constexpr int kDays = 7;
constexpr int kWeeks = 6;

}  // namespace

void FitMonthGridColumns(Grid *grid)
{
    const int last = std::min(grid->Cols(), kDays) - 1;
    if (last < 0)
        return;
    int used = 0;
    for (int col = 0; col < last; ++col)
        used += Twips::toPixelsX(grid->ColWidth(col));
    const int inside = grid->width() - 2 * grid->frameWidth();
    grid->setColWidth(last, Twips::fromPixelsX(std::max(inside - used, 0)));
}

void FitMonthGridRows(Grid *grid)
{
    const int last = std::min(grid->Rows(), grid->FixedRows() + kWeeks) - 1;
    if (last < grid->FixedRows())
        return;
    int used = 0;
    // Starts at row 0 so that the title row is counted; with one title row and six weeks, last is
    // 6.
    for (int row = 0; row < last; ++row)
        used += Twips::toPixelsY(grid->RowHeight(row));
    const int inside = grid->height() - 2 * grid->frameWidth();
    grid->setRowHeight(last, Twips::fromPixelsY(std::max(inside - used, 0)));
}
