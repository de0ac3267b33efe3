// The File menu's data file commands: New, Open, the sample file, a recent file and the
// password. Each switch gets the new file from the engine first and closes the old one only
// when that succeeded, so a failed switch leaves the open file as it was.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
}
class frmMain;

// Connects the commands to the window's File menu.
void ConnectFileMenu(frmMain &window);

void mnuFileNew_Click(frmMain &window);
void mnuFileOpen_Click(frmMain &window);
void mnuFileOpenSample_Click(frmMain &window);
void mnuFileRecentFile_Click(frmMain &window, int index);
void mnuFilePassword_Click();

// Closes the open file and sets up database in its place; nothing happens without one.
void SwapDataFile(frmMain &window, std::shared_ptr<db::Database> database);
