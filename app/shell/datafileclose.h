// Ending the work on the open data file: the recent-files list, the current account and its
// register position kept in the file, the shared cursors closed and the file closed normally.
#pragma once

class frmMain;

// Does nothing when no file is open. Every step runs even when an earlier one failed, so the
// file is always closed and no cursor or current account is left behind. window may be null
// (no menu to refresh).
void CloseDataFile(frmMain *window);
