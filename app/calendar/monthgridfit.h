// The month calendar's fit to its grid: the last day column and the last week row take what the
// other columns and rows leave of the grid's inside, counted in the pixels the grid draws, so
// that the days end exactly at its frame whatever the rounding of the others.
#pragma once

class Grid;

// The last of the seven day columns (a zero-wide column after it is left as it is).
void FitMonthGridColumns(Grid *grid);
// The last of the week rows below the title row (a zero-high row after it is left as it is).
void FitMonthGridRows(Grid *grid);
