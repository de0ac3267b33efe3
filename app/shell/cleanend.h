// Ending the program cleanly when nobody is there to answer: a termination signal (SIGTERM,
// SIGINT, SIGHUP) or the desktop session's end. The book is closed as on a normal exit, so that
// the next start finds it closed normally and asks no repair.
#pragma once

#include "ui/messagebox.h"

class frmMain;

// Once, before the message loop: the three signals and the session manager's commit request
// then run EndUnattended(window). The signals reach the event loop through a pipe, so that the
// handler itself does nothing but write one byte. An exit() from inside the loop (Qt's answer to
// a lost display) still marks the open book closed normally, unless a write is half done.
void InstallCleanEnd(frmMain &window);

// The window's unload with nobody to answer: every message box takes its most careful answer
// without showing, no backup is offered, the panes' put-off saves are written, then the file is
// closed and the program ends. When the shown pane refuses to let go of a value, that value is
// dropped and the file is closed all the same. Runs once; later calls do nothing.
void EndUnattended(frmMain &window);

// The answers while a transaction being typed into the register is entered at the end: the first
// question, when it is the register's Yes/No/Cancel whether to save the transaction, gets leave;
// every other question, a second Yes/No/Cancel raised by the saving too, gets the answer that
// changes nothing (Cancel, else No, else Abort).
MessageBox::Handler PendingEditAnswers(Msg::Answer leave);
