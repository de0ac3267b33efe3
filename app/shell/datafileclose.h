// Ending the work on the open data file: the recent-files list, the current account and its
// register position kept in the file, the shared cursors closed and the file closed normally.
#pragma once

#include <functional>

class frmMain;

// Areas that keep state naming the file's records (the register's Find conditions) register a
// routine here that forgets it; CloseDataFile runs them last, after the file is closed. The shell
// so never names those areas.
void AddDataFileClosedHook(std::function<void()> hook);
// Panes that put off a save (the account details' boxes) register a routine here that writes it;
// CommitPutOffSaves and CloseDataFile run them first, while the file is still open.
void AddDataFileClosingHook(std::function<void()> hook);

// The saves that panes put off, written while the file is still open and before anything is
// copied or closed: the shown pane's own commit (its leave check, which warns about a value it
// refuses and keeps the focus in it), then the closing hooks. False when the shown pane refused:
// the caller stops and the file stays as it is. True at once when no file is open.
bool CommitPutOffSaves(frmMain &window);

// Writes where the user is in the open file, as its close does: the current account as the one
// opened last, and the register's position. A copy of the file taken then opens there. Failures
// are logged and leave the old values.
void SaveSessionPlace();

// Does nothing when no file is open. Every step runs even when an earlier one failed, so the
// file is always closed and no cursor or current account is left behind. When the file could not
// be marked closed normally (a full disk), the user is told so and why: its next opening offers a
// repair. window may be null (no menu to refresh).
void CloseDataFile(frmMain *window);
