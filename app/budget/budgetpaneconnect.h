// The budget pane in the main window: its behaviour (BudgetView) attached at load, the view
// button that drops the Budget View menu, the Modify Budget items of the Edit menu and the
// AutoBudget dialog.
#pragma once

#include "shell/editmenu.h"

class BudgetPane;
class BudgetView;
class frmMain;
class MenuModel;

// Shows items 0 (menu bar only) and 1 to 12 of mnuBUDE while the grid's current row is a
// category, sub-category or Unassigned row; nothing for a title row or no row.
void UpdateBudgetEditMenu(MenuModel &menus, const BudgetPane &pane);
EditMenuBuilder::PaneRule BudgetMenuRule(const BudgetPane &pane);

// Called once by the main window's load after the pane is set up.
BudgetView *ConnectBudgetPane(frmMain &window, BudgetPane &pane);
