// The File menu's commands: New, Open, the sample file, a recent file, the password, Print and
// Print Setup. Each switch gets the new file from the engine first and closes the old one only
// when that succeeded, so a failed switch leaves the open file as it was.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
}
class frmMain;
class QPrinter;
class QTextDocument;
class QTextEdit;

// Connects the commands to the window's File menu.
void ConnectFileMenu(frmMain &window);

void mnuFileNew_Click(frmMain &window);
void mnuFileOpen_Click(frmMain &window);
void mnuFileOpenSample_Click(frmMain &window);
void mnuFileRecentFile_Click(frmMain &window, int index);
void mnuFilePassword_Click();
void mnuFilePrint_Click(frmMain &window);
void mnuFilePrintSetup_Click(frmMain &window);

// The shown report's rich-text box (rtfCRD(0) of the chart and report pane), or none.
QTextEdit *ReportTextBox(const frmMain &window);
// What Print prints of a report: its selection when it has one, else the whole report.
std::unique_ptr<QTextDocument> ReportToPrint(const QTextEdit &report);

// Before the data file changes or is backed up, the register's leave check asks whether to save a
// transaction being typed into it (Yes, No, Cancel). False while the user stays with it: the
// command ends.
bool LeavePendingRegisterEdit(frmMain &window);

// Closes the open file and sets up database in its place; nothing happens without one.
void SwapDataFile(frmMain &window, std::shared_ptr<db::Database> database);
