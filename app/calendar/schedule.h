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

#include <algorithm>
#include <vector>

class PickList;
class QLineEdit;
namespace db {
class TableCursor;
}

// The last day of month lngMonth of lngYear; a month above 12 counts on into later years.
QDate LastDayOfMonth(qint32 lngYear, qint32 lngMonth);

// The occurrence after dtmDueDate for the frequency (FrequencyTypeConstants) and every-N
// lngExtInfo; qdfMaxDate for a one-time schedule and for a type the engine does not know. A day
// that the target month lacks becomes its last day and is not restored later. An every-N below 1
// steps as 1, so that the answer always lies after dtmDueDate and every walk of occurrences ends;
// a step past qdfMaxDate raises overflow (6).
QDate NextDueDate(const QDate &dtmDueDate, qint32 lngFrequencyType, qint32 lngExtInfo);

// ---- Walking the occurrences ----

// A schedule's timing as stored: its next due date and its PaymentCalendar row.
struct StoredSchedule {
    qint32 number = 0;
    QDate next;
    qint32 type = 0;
    qint32 n = 1;
    QDate last;
};

// Every schedule's timing, read with one query, in schedule number order.
std::vector<StoredSchedule> ReadStoredSchedules();
// One schedule's timing; false when it has no PaymentCalendar or TransactionRecord row.
bool ReadStoredSchedule(qint32 lngScheduleNumber, StoredSchedule &timing);

// Calls visit(date) for each occurrence of the schedule from its next due date up to dtmEnd and
// never past its expiry, in date order; visit returns false to stop early.
template <class Visit>
void WalkOccurrences(const StoredSchedule &timing, const QDate &dtmEnd, Visit &&visit)
{
    const QDate end = std::min(dtmEnd, timing.last);
    QDate d = timing.next;
    while (d.isValid() && d <= end) {
        if (!visit(d))
            return;
        const QDate next = NextDueDate(d, timing.type, timing.n);
        // No further occurrence (one-time or unknown frequency) or the end of the date range.
        if (next <= d || next >= QDate(9999, 12, 31))
            return;
        d = next;
    }
}

// For each of lngDays days from dtmFirst: whether any schedule falls due on it. Reads the
// schedules once and walks each once, however many days are asked.
std::vector<bool> DueDays(const QDate &dtmFirst, qint32 lngDays);
// The same for the schedules given.
std::vector<bool> DueDays(const std::vector<StoredSchedule> &timings, const QDate &dtmFirst, qint32 lngDays);
// Whether at least one schedule has an occurrence on dtmDay.
bool IsPaymentDueOn(const QDate &dtmDay);

// ---- The frequency fields ----

// Empties the list and adds every frequency in the engine's order, ItemData its value.
void FillFrequencyTypeCombo(PickList *cboFrequencyType);
// Enables or disables (and empties) the every-N and the expiration box for the chosen frequency;
// nothing while the list's changed flag is clear. Always true.
bool EnableFrequencyControls(PickList *cboFrequencyType, QLineEdit *txtFrequencyExtInfo, QLineEdit *txtLastDueDate);
// The every-N box when it is left: trimmed, empty becomes "1", a whole number from 1 to 32767;
// otherwise a warning and the focus back. True at once while its changed flag is clear.
bool ValidateFrequencyExtInfo(QLineEdit *txtFrequencyExtInfo);
// A dialog's leave checks of its every-N and expiration boxes: a disabled box passes; an accepted
// one has its whole text selected again.
bool CheckFrequencyExtInfoBox(QLineEdit *txtFrequencyExtInfo);
bool CheckLastDueDateBox(QLineEdit *txtLastDueDate);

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
// together with the transaction it entered, so an occurrence is never entered twice. Reschedule
// runs it alone, in a transaction of its own.
ScheduleStep FinishEnteringDueOccurrence(qint32 lngScheduleNumber, const QDate &dtmDueDate);
