// A book whose file is deleted or moved while it is open (the file removed or renamed, its folder
// removed). Everything written is still in the open file, but that file is gone for good once it
// is closed. The program notices before a write commits and whenever the main window is
// activated, tells the user, and offers to save the open book to a place they choose, copied from
// the open connection; it then goes on with the saved copy.
#pragma once

#include <QString>

class frmMain;

// Watches the open book for window: the database layer's word before a write commits brings the
// offer once the event that wrote is over; the window's activation checks again.
void WatchForMovedBook(frmMain &window);
// Stops watching (the window goes).
void StopWatchingForMovedBook();

// When the open book's path no longer names its file, tells the user and offers to save it
// elsewhere. Returns false when the book is still without a file of its own (declined, or the
// save failed and the user gave up); true when nothing was wrong or it was saved and reopened.
bool OfferToSaveMovedBook(frmMain &window);

// Copies the open book, as it is, to target: a whole copy marked closed normally, or nothing
// (an existing target is replaced only by a complete copy). Returns the reason of a failure,
// else an empty text.
QString SaveOpenBookAs(const QString &target);
