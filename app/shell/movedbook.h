// A book whose file is deleted, moved or replaced while it is open (the file removed or renamed,
// its folder removed, another file copied over it). What was written is still in the open book,
// but the book's path no longer leads to it, and a deleted file is gone for good once the book is
// closed. The program notices at a write and when the main window is activated, tells the user
// once, and offers to save the open book to a place they choose, copied from the open connection;
// it then goes on with the saved copy in the same pane and account. After a No the user works on
// (the window's title says that the file is missing) and is asked again only when the book is
// backed up or closed.
#pragma once

#include <QString>

class frmMain;

// Watches the open book for window: the database layer's word at a write, and the window's
// activation, bring the offer once the program is idle, with no dialog, box or menu open.
void WatchForMovedBook(frmMain &window);
// Stops watching (the window goes).
void StopWatchingForMovedBook();

// Back Up's offer: when the open book's path no longer leads to its file, tells the user and
// offers to save it; before the copy, what is pending is settled as File > Open settles it (the
// register's question, the shown pane's field). Returns false when the book is still without a file of its
// own (declined, or the save failed and the user gave up); true when nothing was wrong or it was
// saved and reopened.
bool OfferToSaveMovedBook(frmMain &window);

// Before the open book is closed (File > New, Open, the sample, a recent file, the exit): when its
// path no longer leads to its file, asks whether to save it first. Yes saves it and goes on with
// the copy, No closes it without saving; false when the user stays (Cancel): the book stays open.
bool LetMovedBookClose(frmMain &window);

// Copies the open book, as it is, to target: a whole copy marked closed normally, or nothing
// (an existing target is replaced only by a complete copy). Returns the reason of a failure,
// else an empty text.
QString SaveOpenBookAs(const QString &target);
