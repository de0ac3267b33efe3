// The width, in twips, that a grid's columns can share without a horizontal scroll bar: the grid
// less its frame, less the vertical scroll bar whenever its rows are taller than it. Worked out
// from the sizes, so a fill can size a column before Qt has laid out its scroll bars.
#pragma once

class Grid;

double GridRoomTwips(const Grid *grid);
