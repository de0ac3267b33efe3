// The master-record dialogs under their form names in the dialog seam (ui/modaldialogs.h). Each
// opener makes a fresh dialog over the owner, sets the inputs given by their member names, shows
// it and hands back Cancel and the outputs, so that every caller, in the shell, the register or
// the panes, opens them by name alone.
//
// frmMain's load registers them, as it creates the panes that use them; a test registers them
// itself. A name that something else holds already (a test's script) is left to it.
#pragma once

void RegisterMasterRecordDialogs();
