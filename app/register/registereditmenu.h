// The Edit menu's standard commands (mnuWDE): Cut, Copy and Paste on the text field that has the
// focus, and the register's search: Find... opens the Find dialog of the current account's kind,
// Find Next (F3) continues its last search from the selected row.
#pragma once

#include <functional>

class MenuModel;
class QWidget;
class RegisterPane;

// Cut (1), Copy (2) and Paste (3) act on the focused text box, editable pick list or rich text
// box; any other focused control (the grid, a button) is left alone.
void EditTextCommand(int index);

// The Click of mnuWDE(index): the three text commands, Find... (5) and Find Next (6); the other
// indexes have no command. The search commands need the register pane (registerPane may return
// nullptr when it is not built) and do nothing for an account of neither kind. Every failure is
// reported here; nothing escapes to the menu's event.
void mnuWDE_Click(int index, QWidget *owner, RegisterPane *registerPane);

// Connects the Clicks of mnuWDE.
void ConnectStandardEditCommands(MenuModel &menus, QWidget *owner, std::function<RegisterPane *()> registerPane);
