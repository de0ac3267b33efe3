// The mouse wheel of the main window: the grids of the panes do not scroll by themselves; the
// window sees every wheel turn that its controls leave to it and scrolls the grid under the
// pointer, or over anything else the grid that has the keyboard focus, by the larger of 5 rows
// and a fifth of the rows that fit into the grid, one step per wheel event whatever its size
// (only its direction counts). Away from the grids, with the focus on any other control, the
// wheel changes nothing here, and the event goes on as it came.
//
// HookMouseWheel is installed once, by the main window's load, and removed first thing by its
// unload. The hook switches off the wheel of every Grid the window holds at that moment
// (Grid::setWheelScrolls(false)); a grid created later must be switched off by its creator.
#pragma once

class Grid;
class QWidget;

void HookMouseWheel(QWidget *frm);
void UnhookMouseWheel();

// Scrolls one step the grid of frm under the pointer (lngX, lngY, in frm's coordinates), or else
// frm's focused grid: a delta of 0 or less (the wheel turned towards the user) scrolls down, a
// positive one up. A grid without rows to scroll leaves the turn to the focused grid. lngKeys
// (the key state) is not used.
void ScrollGridByWheel(QWidget *frm, int lngKeys, int lngDelta, int lngX, int lngY);

// The rows one wheel step scrolls grid: Height / RowHeight(0) / 5, cut to a whole number, at
// least 5 (also when the row height cannot be read).
int WheelStepRows(Grid *grid);
