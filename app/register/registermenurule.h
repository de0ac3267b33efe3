// The register pane's part of the Edit menu, the array mnuARE, which is also the right-click
// menu of the register grid and of the edit area. Three states give three menus:
// - an edit open: OK, Cancel, Split... (when the account splits and the activity is no
//   transfer), Mark As and Del; the Mark As checks then belong to the edit and are left alone;
// - a transaction row selected: Edit, Split..., the go-to items naming the records of the
//   transaction as the register's account sees it, Mark As checked for the viewing side, Add to
//   Payment Calendar... (fund accounts, and a Buy in an investment account), Move to..., Del and
//   New Transaction;
// - the blank new-transaction row or no rows: New Transaction alone.
// The leading separators show only in the menu bar's form (while mnuWDE(3), Paste, is visible).
#pragma once

#include "shell/editmenu.h"

class MenuModel;
class RegisterPane;

// Rebuilds mnuARE for the pane's state. EditMenuBuilder hides every pane item before; this shows
// what applies. Reads only: nothing is written to the file.
void UpdateRegisterEditMenu(MenuModel &menus, RegisterPane &pane);

// The rule for EditMenuBuilder::setPaneRule(wtAccountRegister, ...). The pane outlives the rule.
EditMenuBuilder::PaneRule RegisterMenuRule(RegisterPane &pane);
