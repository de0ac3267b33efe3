// Scheduled transactions: the stepping rule of their due dates, the frequency fields that every
// schedule dialog shows, and the upkeep after one due occurrence has been entered.
//
// A schedule is a TransactionRecord row of record type 2 dated at its next due date, with one
// PaymentCalendar row (FrequencyType, FrequencyExtInfo, LastDueDate; qdfMaxDate never expires)
// and one CheckInfo row per ticked occurrence.
#pragma once

#include "variant/variant.h"

#include <QDate>
#include <QtGlobal>

class PickList;
class QLineEdit;
namespace db {
class TableCursor;
}

// The last day of month lngMonth of lngYear; a month above 12 counts on into later years.
QDate LastDayOfMonth(qint32 lngYear, qint32 lngMonth);

// The occurrence after dtmDueDate for the frequency (FrequencyTypeConstants) and every-N
// lngExtInfo; qdfMaxDate for a one-time schedule. A day that the target month lacks becomes its
// last day and is not restored later.
QDate NextDueDate(const QDate &dtmDueDate, qint32 lngFrequencyType, qint32 lngExtInfo);

// ---- The frequency fields ----

// Empties the list and adds every frequency in the engine's order, ItemData its value.
void FillFrequencyTypeCombo(PickList *cboFrequencyType);
// Enables or disables (and empties) the every-N and the expiration box for the chosen frequency;
// nothing while the list's changed flag is clear. Always true.
bool EnableFrequencyControls(PickList *cboFrequencyType, QLineEdit *txtFrequencyExtInfo, QLineEdit *txtLastDueDate);
// The every-N box when it is left: trimmed, empty becomes "1", a whole number from 1 to 32767;
// otherwise a warning and the focus back. True at once while its changed flag is clear.
bool ValidateFrequencyExtInfo(QLineEdit *txtFrequencyExtInfo);

// The schedule of the row that recTransactionRecord stands on. Mode 0 gives a text to show,
// mode 1 a value (Null when the row has no PaymentCalendar row).
qint32 GetScheduleFrequencyType(const db::TableCursor &recTransactionRecord);
Variant GetScheduleFrequencyExtInfo(qint32 lngMode, const db::TableCursor &recTransactionRecord);
Variant GetScheduleLastDueDate(qint32 lngMode, const db::TableCursor &recTransactionRecord);

// ---- Entering a due occurrence ----

// What became of the schedule after one of its occurrences was entered.
enum class ScheduleStep { Moved, Deleted };

// Removes the tick of the occurrence dtmDueDate of schedule lngScheduleNumber and moves the
// schedule to the occurrence after it, or deletes it when that lies past its expiration date.
// Runs inside the caller's database transaction and raises on any failure; the caller rolls back
// together with the transaction it entered, so an occurrence is never entered twice.
ScheduleStep StepScheduleAfterEntry(qint32 lngScheduleNumber, const QDate &dtmDueDate);
