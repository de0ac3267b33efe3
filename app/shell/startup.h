// The program's start: one copy per user, then a data file that must be open before the user
// works: the file named on the command line, else the file used last, else "My Family.cwl" in
// the program folder (created when missing), else whatever the open dialog gives.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class SingleInstanceLock;
class frmMain;

// The program from its start to its message loop, once the application object exists and the
// single-instance lock is held: splash window, program-wide state, the engine's version and date
// format, the main window loaded, shown and painted for the first time, then the data file of the
// command line (arguments as the application got them). Returns the window, or null when the user
// chose to end the program without a data file.
std::unique_ptr<frmMain> StartProgram(const QStringList &arguments);

// Registers the shell's dialogs (Options, Back Up, About, New version) with the dialog seam.
void RegisterShellDialogs();

// Takes the lock; when another copy holds it, says so and returns false (the caller ends).
bool TakeSingleInstance(SingleInstanceLock &lock);

// The path named on the command line: the arguments after the program's name, joined again by
// blanks, so that a path with blanks opens whether or not the shell quoted it. Empty when none.
QString CommandLinePath(const QStringList &arguments);

// Opens a data file and sets it up for the window. blnFileCreated tells whether a new file was
// created on the way. Returns false when the user chose to end the program instead (the window
// has then been closed).
bool OpenDataFileAtStartup(frmMain &window, bool &blnFileCreated, const QString &commandLinePath);

// Everything after the window is shown: the data file, the closing of the data file plugged
// into the window, and the welcome page when a file was created. False: the program ends.
bool StartWithDataFile(frmMain &window, const QString &commandLinePath);
