// The validator of the typed date fields of the transaction editors and the dialogs around them.
//
// An empty field means no date. A typed date is read in the program's date format (the data file
// engine's ConvertToDate, two-digit years 0-29 as 2000-2029 and 30-99 as 1930-1999), its time of
// day dropped, and written back in that format; the latest valid date stands for no date and
// empties the field. Anything unreadable, or outside 1 January 1900 to 31 December 2200, is
// refused with a warning that shows two example dates, and the field gets the focus back.
#pragma once

#include <QDate>

class QLineEdit;

// The inclusive range of a typed date.
inline QDate minTypedDate() { return QDate(1900, 1, 1); }
inline QDate maxTypedDate() { return QDate(2200, 12, 31); }

bool ValidateDateText(QLineEdit *txtDate);

// The warning of a refused date, with its examples in the program's date format.
QString InvalidDateMessage();
