// Scheduled transactions: due-date stepping, the frequency fields and the upkeep after an entry.
#include "calendar/schedule.h"

#include "register/datevalidator.h"
#include "register/transactionsave.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Steps scheduled transactions from one due date to the next and updates their stored rows once an
// occurrence is entered. NextDueDate holds the stepping rule; the due-day functions load timings
// by query and walk them through it, and FinishEnteringDueOccurrence uses the same rule to move or
// delete a schedule. The box helpers fill, enable and check the dialog fields that supply the
// frequency values. The GetSchedule functions and FinishEnteringDueOccurrence share the cursor
// grecPaymentCalendar, so its fields have to be read before anything else seeks on it.
constexpr long kOverflow = 6;

[[noreturn]] void overflow()
{
    throw CwlError(kOverflow, QStringLiteral("Overflow"));
}

// Month step: day d of month M + k, or that month's last day when it has no day d. The month
// count is a 16-bit number, as the stored frequencies assume.
QDate addMonths(const QDate &d, qint64 k)
{
    // Computed in 64 bits so that a large every-N cannot wrap before the check below: quarterly
    // with N = 32767 gives k = 98301, which ends in overflow instead of a wrong month.
    const qint64 target = d.month() + k;
    if (target > 32767)
        overflow();
    const QDate last = LastDayOfMonth(d.year(), static_cast<qint32>(target));
    // 31 January plus one month has no day 31 in February, so the last day is taken; 15 January
    // simply becomes 15 February.
    return d.day() > last.day() ? last : QDate(last.year(), last.month(), d.day());
}

// Alternates between a first-half day and the day 15 later, without leaving the month in the first
// half: 10 June gives 25 June, and 25 June gives 10 July.
QDate semimonthly(const QDate &d)
{
    if (d.day() <= 15) {
        const QDate next = d.addDays(15);
        // In February the 15 days can run over: 14 February 2023 plus 15 is 1 March, so the answer
        // is pulled back to 28 February.
        return next.month() != d.month() ? LastDayOfMonth(d.year(), d.month()) : next;
    }
    // In December this asks for month 13, which LastDayOfMonth turns into January of the next
    // year.
    const QDate last = LastDayOfMonth(d.year(), d.month() + 1);
    // Day 31 would give 16; the cap makes it 15, the same as day 30, so the result stays in the
    // first half and the next step takes the first branch.
    const int day = std::min(d.day() - 15, 15);
    return QDate(last.year(), last.month(), std::min(day, last.day()));
}

// Seeks the PaymentCalendar row of the schedule; false when it has none.
bool seekSchedule(qint32 lngScheduleNumber)
{
    // Seek searches by the current index, so the index is set first on each call. On success the
    // shared cursor stays on the found row, and callers read their fields from there.
    grecPaymentCalendar->SetIndex(QStringLiteral("PrimaryIndex"));
    grecPaymentCalendar->Seek({Variant::fromLong(lngScheduleNumber)});
    return !grecPaymentCalendar->NoMatch();
}

qint32 scheduleNumberOf(const db::TableCursor &recTransactionRecord)
{
    return recTransactionRecord.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
}

// The inner join leaves out a schedule that lacks either row. timingOf reads these columns by
// position, so a change in the SELECT list must be made there too.
const QString kTimingQuery = QStringLiteral(
    "SELECT P.TransactionRecordNumber, T.TransactionDate, P.FrequencyType, P.FrequencyExtInfo, P.LastDueDate "
    "FROM PaymentCalendar AS P INNER JOIN TransactionRecord AS T "
    "ON T.TransactionRecordNumber=P.TransactionRecordNumber");

StoredSchedule timingOf(const db::Recordset &rs)
{
    StoredSchedule t;
    t.number = rs.Fields(0).toLong();
    t.next = rs.Fields(1).toDate();
    t.type = rs.Fields(2).toLong();
    t.n = rs.Fields(3).toLong();
    t.last = rs.Fields(4).toDate();
    return t;
}

}  // namespace

QDate LastDayOfMonth(qint32 lngYear, qint32 lngMonth)
{
    // The limit applies to the following month as well, so 32766 is the highest month accepted.
    if (qint64(lngMonth) + 1 > 32767)
        overflow();
    const qint32 months = lngMonth;   // 1-based; above 12 runs into later years
    // Month 14 of 2023: 13 / 12 adds one year and 13 % 12 + 1 is month 2, so the answer is the
    // last day of February 2024, the 29th. The formula expects a month of at least 1.
    const qint32 year = lngYear + (months - 1) / 12;
    const qint32 month = (months - 1) % 12 + 1;
    if (year > 9999)
        overflow();
    const QDate first(year, month, 1);
    // Going to the first of the next month and back one day leaves month lengths and leap years to
    // QDate.
    return first.addMonths(1).addDays(-1);
}

QDate NextDueDate(const QDate &dtmDueDate, qint32 lngFrequencyType, qint32 lngExtInfo)
{
    // A stored every-N out of range must not make a walk stand still or run backwards.
    const qint64 n = std::clamp<qint32>(lngExtInfo, 1, 32767);
    QDate next;
    // The every-N count applies to the daily, weekly, monthly, quarterly and annual types; the
    // others have a fixed step and ignore it.
    switch (lngFrequencyType) {
    case qdfFTDaily: next = dtmDueDate.addDays(n); break;
    case qdfFTWeekly: next = dtmDueDate.addDays(7 * n); break;
    case qdfFTBiweekly: next = dtmDueDate.addDays(14); break;
    case qdfFTSemimonthly: next = semimonthly(dtmDueDate); break;
    case qdfFTMonthly: next = addMonths(dtmDueDate, n); break;
    case qdfFTBimonthly: next = addMonths(dtmDueDate, 2); break;
    case qdfFTQuarterly: next = addMonths(dtmDueDate, 3 * n); break;
    case qdfFTSemiannually: next = addMonths(dtmDueDate, 6); break;
    case qdfFTAnnually: next = addMonths(dtmDueDate, 12 * n); break;
    case qdfFTBiannually: next = addMonths(dtmDueDate, 24); break;
    case qdfFTEveryFourWeeks: next = dtmDueDate.addDays(28); break;
    case qdfFTEveryFourMonths: next = addMonths(dtmDueDate, 4); break;
    // Returns directly, so the maximum date here means that nothing follows; a computed date
    // beyond it raises overflow instead.
    default: return Qdf().qdfMaxDate();
    }
    if (!next.isValid() || next > Qdf().qdfMaxDate())
        overflow();
    return next;
}

std::vector<StoredSchedule> ReadStoredSchedules()
{
    std::vector<StoredSchedule> timings;
    std::unique_ptr<db::Recordset> rs =
        gdbQdf->OpenRecordset(kTimingQuery + QStringLiteral(" ORDER BY P.TransactionRecordNumber"));
    for (; !rs->AtEOF(); rs->MoveNext())
        timings.push_back(timingOf(*rs));
    return timings;
}

bool ReadStoredSchedule(qint32 lngScheduleNumber, StoredSchedule &timing)
{
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        kTimingQuery + QStringLiteral(" WHERE P.TransactionRecordNumber=?"), {Variant::fromLong(lngScheduleNumber)});
    if (rs->AtEOF())
        return false;
    timing = timingOf(*rs);
    return true;
}

std::vector<bool> DueDays(const QDate &dtmFirst, qint32 lngDays)
{
    // Answers before the query, so an empty range costs no database read.
    if (lngDays <= 0)
        return {};
    return DueDays(ReadStoredSchedules(), dtmFirst, lngDays);
}

std::vector<bool> DueDays(const std::vector<StoredSchedule> &timings, const QDate &dtmFirst, qint32 lngDays)
{
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<bool> due(static_cast<size_t>(std::max(lngDays, 0)), false);
    if (due.empty())
        return due;
    // The last day asked for, inclusive. The walk never passes it, which keeps the index below
    // within the vector: with 30 days from 1 June the end is 30 June, index 29.
    const QDate end = dtmFirst.addDays(lngDays - 1);
    for (const StoredSchedule &timing : timings) {
        WalkOccurrences(timing, end, [&](const QDate &d) {
            // A walk starts at the schedule's next due date, which may lie before the range. Those
            // earlier occurrences are stepped over without a mark, since their index would be
            // negative.
            if (d >= dtmFirst)
                due[static_cast<size_t>(dtmFirst.daysTo(d))] = true;
            return true;
        });
    }
    return due;
}

bool IsPaymentDueOn(const QDate &dtmDay)
{
    // A count of 1 gives exactly one element, so front() has something to return.
    return DueDays(dtmDay, 1).front();
}

void FillFrequencyTypeCombo(PickList *cboFrequencyType)
{
    const clsQdf &qdf = Qdf();
    cboFrequencyType->Clear();
    const CollectionPtr types = qdf.GetFrequencyTypeInfo(qdfFrequencyTypeCollection, qdfFTNone).toCollection();
    for (const Variant &value : types->items()) {
        const qint32 type = value.toLong();
        cboFrequencyType->AddItem(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeName, type).toString());
        // Has to follow its AddItem directly, because NewIndex refers to the item added last. The
        // type number stored here is what EnableFrequencyControls reads back.
        cboFrequencyType->setItemData(cboFrequencyType->NewIndex(), type);
    }
}

bool EnableFrequencyControls(PickList *cboFrequencyType, QLineEdit *txtFrequencyExtInfo, QLineEdit *txtLastDueDate)
{
    if (!cboFrequencyType->DataChanged())
        return true;
    // With no selection the type counts as qdfFTNone, so ItemData is not asked for a negative
    // index.
    const qint32 type = cboFrequencyType->ListIndex() >= 0 ? cboFrequencyType->ItemData(cboFrequencyType->ListIndex())
                                                           : qint32(qdfFTNone);
    auto follow = [&](QLineEdit *box, qint32 infoType) {
        // A caller without one of the two boxes may pass a null pointer for it.
        if (!box)
            return;
        const bool has = Qdf().GetFrequencyTypeInfo(infoType, type).toBool();
        box->setEnabled(has);
        if (!has)
            box->setText(QString());
    };
    follow(txtFrequencyExtInfo, qdfFrequencyTypeIfHasExtInfo);
    follow(txtLastDueDate, qdfFrequencyTypeIfHasLastDueDate);
    return true;
}

bool ValidateFrequencyExtInfo(QLineEdit *txtFrequencyExtInfo)
{
    if (!ChangedFlag::of(txtFrequencyExtInfo)->isSet())
        return true;
    QString text = txtFrequencyExtInfo->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("1");
    // Written back only when it differs, because setText moves the cursor and drops the selection.
    // This happens before the range check, so a rejected entry is also left trimmed.
    if (text != txtFrequencyExtInfo->text())
        txtFrequencyExtInfo->setText(text);
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    // toInt refuses text such as "1.5" or "abc" through ok. The range equals the one NextDueDate
    // clamps to, so an accepted count is stepped unchanged.
    if (!ok || n < 1 || n > 32767) {
        MessageBox::ask(InvalidCountText(), Msg::OkOnly,
                        Msg::Exclamation, strAppTitle);
        SetFocusAndSelect(txtFrequencyExtInfo);
        return false;
    }
    return true;
}

qint32 GetScheduleFrequencyType(const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return qdfFTNone;
    return grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
}

Variant GetScheduleFrequencyExtInfo(qint32 lngMode, const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return lngMode == 0 ? Variant(QString()) : Variant::null();
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    // A frequency without an every-N ignores the stored number: the text is empty and the value is
    // 1.
    if (!Qdf().GetFrequencyTypeInfo(qdfFrequencyTypeIfHasExtInfo, type).toBool())
        return lngMode == 0 ? Variant(QString()) : Variant::fromLong(1);
    const qint32 n = grecPaymentCalendar->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
    return lngMode == 0 ? Variant(QString::number(n)) : Variant::fromLong(n);
}

Variant GetScheduleLastDueDate(qint32 lngMode, const db::TableCursor &recTransactionRecord)
{
    if (!seekSchedule(scheduleNumberOf(recTransactionRecord)))
        return lngMode == 0 ? Variant(QString()) : Variant::null();
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    // For a frequency without an expiration date, the value is the transaction's own date, and the
    // stored LastDueDate is not consulted.
    if (!Qdf().GetFrequencyTypeInfo(qdfFrequencyTypeIfHasLastDueDate, type).toBool())
        return lngMode == 0 ? Variant(QString()) : recTransactionRecord.Fields(QStringLiteral("TransactionDate"));
    const QDate last = grecPaymentCalendar->Fields(QStringLiteral("LastDueDate")).toDate();
    if (lngMode == 1)
        return Variant(last);
    // The maximum date stands for no expiration and is shown as an empty text; the value mode
    // above returns it as it is.
    return last == Qdf().qdfMaxDate() ? Variant(QString()) : Variant(Qdf().FormatDate(Variant(last)));
}

ScheduleStep FinishEnteringDueOccurrence(qint32 lngScheduleNumber, const QDate &dtmDueDate)
{
    // The tick goes first, before the schedule is known to exist. If a later step throws, only the
    // caller's rollback brings it back.
    gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"),
                    {Variant::fromLong(lngScheduleNumber), Variant(dtmDueDate)});
    if (!seekSchedule(lngScheduleNumber))
        throw CwlError(qdfENFatalErr, QStringLiteral("The scheduled transaction has no schedule."));
    // The three fields are copied before the row is changed or deleted, as the cursor may not
    // stand on it afterwards.
    const qint32 type = grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong();
    const qint32 n = grecPaymentCalendar->Fields(QStringLiteral("FrequencyExtInfo")).toLong();
    const QDate last = grecPaymentCalendar->Fields(QStringLiteral("LastDueDate")).toDate();
    const QDate next = NextDueDate(dtmDueDate, type, n);
    Variant number = Variant::fromLong(lngScheduleNumber);
    // A date equal to the expiration still counts. Monthly with an expiration of 30 June: entering
    // 31 May moves the schedule to 30 June, and entering that gives 30 July, which deletes it.
    if (next > last) {
        DeleteTransactionRecord(number.toLong());
        return ScheduleStep::Deleted;
    }
    // The arguments go by position, and the new due date is the one date among them; adding or
    // dropping one would put it into another field.
    Qdf().ModifyTransactionRecordTableRecord(qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &number, 255,
                                             Variant::missing(), Variant::missing(), 255, Variant(next),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), Variant::missing(), 255,
                                             Variant::missing(), Variant::missing(), Variant::missing(),
                                             Variant::missing(), Variant::missing(), 255, Variant::missing(),
                                             Variant::missing(), FundOrderType);
    return ScheduleStep::Moved;
}

bool CheckFrequencyExtInfoBox(QLineEdit *txtFrequencyExtInfo)
{
    // EnableFrequencyControls empties the box it disables, and validating it could fill in "1" for
    // a frequency that has no count.
    if (!txtFrequencyExtInfo->isEnabled())
        return true;
    const bool valid = ValidateFrequencyExtInfo(txtFrequencyExtInfo);
    // The length is taken after validation, which may have replaced the text.
    if (valid)
        txtFrequencyExtInfo->setSelection(0, static_cast<int>(txtFrequencyExtInfo->text().size()));
    return valid;
}

bool CheckLastDueDateBox(QLineEdit *txtLastDueDate)
{
    if (!txtLastDueDate->isEnabled())
        return true;
    const bool valid = ValidateDateText(txtLastDueDate);
    if (valid)
        txtLastDueDate->setSelection(0, static_cast<int>(txtLastDueDate->text().size()));
    return valid;
}
