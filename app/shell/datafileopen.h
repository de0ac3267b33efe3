// Turning a freshly opened data file into the main window's working state: the shared cursors,
// the per-file constants, the window's caption, the start pane, the current account and the
// recent-files list without the open file.
#pragma once

#include <QtGlobal>
#include <functional>

class frmMain;

// Areas that read per-file menus (the Reports menu) register a routine here; InitDataFileSession
// runs them once the cursors are open, before the start pane shows. The shell so never names
// those areas.
void AddDataFileOpenedHook(std::function<void()> hook);

// Precondition: gdbQdf holds the newly opened database and no other file is open.
void InitDataFileSession(frmMain &window);
// True: opens the 26 shared cursors on gdbQdf; false: releases them.
void SetGlobalRecordsets(bool blnOpen);
// Reads the per-file constants (system price type, reserved category names, number type texts,
// system budget) from gdbQdf.
void ReadPerFileConstants();
// General/DefaultViewOnStartup, "0" written back when it is no start pane.
qint32 GetDefaultViewOnStartup();
