// PaymentCalendar: ticking, the buttons, the Enter command and the payment calendar menu. Every
// command that writes does so in one database transaction; the dialogs of other areas are
// reached through the dialog seam.
#include "calendar/paymentcalendar.h"

#include "calendar/schedule.h"
#include "calendar/schedulefacts.h"
#include "register/transactionsave.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/pane.h"
#include "shell/writefailure.h"
#include "views/paymentcalendarpane.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"

#include <QVariantMap>

#include <set>

namespace {

// The enter path (runEnterDialog) sends 1 with enter true, and editSelected sends 2 with enter
// false, so the edit type and the enter flag change together in both input builders.
constexpr qint32 kEditNew = 1;
constexpr qint32 kEditExisting = 2;

// Looks the tick up through the shared recordset grecCheckInfo. The index is chosen before each
// Seek because the key values are matched against the current index, in the order schedule, then
// date. The call leaves the shared recordset on another position.
bool tickExists(qint32 schedule, const QDate &date)
{
    grecCheckInfo->SetIndex(QStringLiteral("PrimaryIndex"));
    grecCheckInfo->Seek({Variant::fromLong(schedule), Variant(date)});
    return !grecCheckInfo->NoMatch();
}

// Neither looks for an existing tick nor opens a transaction: both are the caller's part.
// ToggleTick asks tickExists first, checkAllDue its own set, and both call this inside a
// db::Transaction.
void insertTick(qint32 schedule, const QDate &date)
{
    gdbQdf->Execute(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
                    {Variant::fromLong(schedule), Variant(date)});
}

// One argument, enter, sets two opposite flags: EnterPaymentCalendarTransactionWork is true when
// an occurrence is being entered, IsPaymentCalendarTransaction when the schedule itself is edited.
// The date follows the same split: the occurrence's own date for entering, the schedule's next
// date for editing.
QVariantMap transactionDialogInputs(const ScheduleFacts &facts, const QDate &date, qint32 editType, bool enter,
                                    bool showAllDonotEnterNow)
{
    return {{QStringLiteral("BasicAccountType"), qint32(qdfBATFund)},
            {QStringLiteral("DefaultAccountItemNumber"), 0},
            {QStringLiteral("HasDefaultAccountItemNumber"), false},
            {QStringLiteral("DefaultAccountNumber"), facts.account},
            {QStringLiteral("HasDefaultAccountNumber"), true},
            {QStringLiteral("EditTransactionType"), editType},
            {QStringLiteral("EnterPaymentCalendarTransactionWork"), enter},
            {QStringLiteral("IsPaymentCalendarTransaction"), !enter},
            {QStringLiteral("ShowCmdAllDonotEnterNow"), showAllDonotEnterNow},
            {QStringLiteral("TransactionDate"), date},
            {QStringLiteral("TransactionRecordNumber"), facts.number},
            {QStringLiteral("TransactionType"), facts.transactionType}};
}

// Unlike the fund dialog's inputs, these carry no IsPaymentCalendarTransaction: the edit type and
// the enter flag alone tell entering from editing. The record number is the schedule's in both
// cases.
QVariantMap buyDialogInputs(const ScheduleFacts &facts, const QDate &date, qint32 editType, bool enter,
                            bool showAllDonotEnterNow)
{
    QVariantMap in{{QStringLiteral("EditTransactionType"), editType},
                   {QStringLiteral("EnterPaymentCalendarTransactionWork"), enter},
                   {QStringLiteral("ShowCmdAllDonotEnterNow"), showAllDonotEnterNow},
                   {QStringLiteral("TransactionDate"), date},
                   {QStringLiteral("TransactionFlagType"), 0},
                   {QStringLiteral("TransactionNumber"), QString()},
                   {QStringLiteral("TransactionRecordNumber"), facts.number},
                   {QStringLiteral("TransactionRecordType"), qint32(qdfTRTCommon)}};
    // The fund account and the payee are optional in the facts. When one is absent its key is
    // still sent, with an empty QVariant, and the optional is not dereferenced.
    in.insert(QStringLiteral("FundAccountNumber"), facts.other ? QVariant(*facts.other) : QVariant());
    in.insert(QStringLiteral("PayeeNumber"), facts.payee ? QVariant(*facts.payee) : QVariant());
    return in;
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

void fail(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

}  // namespace

// Reached from a click on the tick column and from the Space key. The database is written first;
// the forecast, the box, the menu and the buttons follow only after the commit, so a failed write
// returns with the screen still matching the table.
void PaymentCalendar::ToggleTick(int row)
{
    Grid *grid = dueList();
    // Rows below FixedRows() are headings. With one fixed row and Rows() of 4, rows 1 to 3 are
    // accepted, and an empty list has none.
    if (row < grid->FixedRows() || row >= grid->Rows())
        return;
    const qint32 schedule = dueRowSchedule(row);
    const QDate date = dueRowDate(row);
    bool ticked = false;
    try {
        db::Transaction unit;
        // The new state is worked out from the table and not from the box drawn in the grid, so
        // the command reverses what is really stored. The value is kept outside the try block
        // because the failure text and the forecast step need it too.
        ticked = !tickExists(schedule, date);
        if (ticked)
            insertTick(schedule, date);
        else
            gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=? AND TransactionDate=?"),
                            {Variant::fromLong(schedule), Variant(date)});
        unit.commit();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the tick was not written: %s", error.what());
        fail(WriteFailureText(ticked ? QStringLiteral("Cannot tick the scheduled transaction. Please contact us.")
                                     : QStringLiteral("Cannot remove the tick of the scheduled transaction. "
                                                      "Please contact us."),
                              error));
        return;
    }
    // A single tick alters the forecast for its own schedule only. checkAllDue, which may add many
    // ticks, rebuilds the whole forecast instead.
    if (ticked)
        AddToBalanceForecast(schedule, 1);
    else
        RemoveFromBalanceForecast(schedule, 1);
    SetDueRowCheck(row);
    updateEditMenu(false);
    UpdatePaymentCalendarButtons();
}

// Chooses the dialog by the kind of schedule and turns its result into an EnterOutcome. A schedule
// that is gone, or is neither a fund transaction nor a scheduled buy, gives back the outcome
// untouched. Nothing is caught here, so callers must be ready for exceptions from reading the
// facts.
PaymentCalendar::EnterOutcome PaymentCalendar::runEnterDialog(qint32 lngScheduleNumber, const QDate &dtmDueDate,
                                                              bool blnShowAllDonotEnterNow)
{
    EnterOutcome outcome;
    const std::optional<ScheduleFacts> facts = ReadScheduleFacts(lngScheduleNumber);
    if (!facts)
        return outcome;
    DialogResult result;
    if (facts->isFund())
        result = ModalDialogs::show(QStringLiteral("frmEditTransaction"),
                                    transactionDialogInputs(*facts, dtmDueDate, kEditNew, true, blnShowAllDonotEnterNow),
                                    m_services.owner);
    else if (facts->isScheduledBuy())
        result = ModalDialogs::show(QStringLiteral("frmBuyInvestment"),
                                    buyDialogInputs(*facts, dtmDueDate, kEditNew, true, blnShowAllDonotEnterNow),
                                    m_services.owner);
    else
        return outcome;
    // Set as soon as a dialog was asked for, even if it then failed to open; that failure shows in
    // cancel. Callers therefore test shown and cancel together before taking an occurrence as
    // entered.
    outcome.shown = true;
    // A dialog that could not open entered nothing.
    outcome.cancel = !result.shown || result.value(QStringLiteral("Cancel"), true).toBool();
    outcome.allDonotEnterNow = result.shown && result.value(QStringLiteral("AllDonotEnterNow"), false).toBool();
    // Zero means no open error to report. It is also the value when the result was not shown or
    // carries no OpenErrNumber.
    outcome.openErrNumber = result.shown ? long(result.value(QStringLiteral("OpenErrNumber"), 0).toLongLong()) : 0;
    return outcome;
}

// Works in two passes. The first checks every ticked schedule for gaps before any dialog opens, so
// one gap stops the whole command with nothing entered. The second opens a dialog for each ticked
// date, the earliest first within a schedule.
void PaymentCalendar::EnterDueOccurrences()
{
    // Both passes take the ticked schedules in one snapshot, by schedule number.
    std::vector<qint32> schedules;
    try {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT DISTINCT TransactionRecordNumber FROM CheckInfo ORDER BY TransactionRecordNumber"));
        for (; !rs->AtEOF(); rs->MoveNext())
            schedules.push_back(rs->Fields(0).toLong());

        for (qint32 schedule : schedules) {
            std::unique_ptr<db::Recordset> max = gdbQdf->OpenRecordset(
                QStringLiteral("SELECT MAX(TransactionDate) AS MaxDate FROM CheckInfo WHERE TransactionRecordNumber=?"),
                {Variant::fromLong(schedule)});
            // Checking up to the latest tick covers the earlier ones as well, since a gap before
            // any of them also lies before the latest. Example: a monthly schedule next due on 1
            // May has ticks on 1 May and 1 July. The walk runs to 30 June, finds 1 June unticked
            // and the command stops with the warning.
            const QDate latest = max->Fields(QStringLiteral("MaxDate")).toDate();
            StoredSchedule timing;
            // A schedule without readable timing is passed over by this check only. It stays in
            // the list for the second pass, where runEnterDialog opens nothing if it finds no
            // facts.
            if (!ReadStoredSchedule(schedule, timing))
                continue;
            bool earlierUnticked = false;
            // The walk ends one day before the latest tick, which needs no check as it comes from
            // CheckInfo itself. The callback returns false at the first unticked date, which ends
            // the walk early.
            WalkOccurrences(timing, latest.addDays(-1), [&](const QDate &d) {
                earlierUnticked = !tickExists(schedule, d);
                return !earlierUnticked;
            });
            if (earlierUnticked) {
                warn(QStringLiteral("One or more of the bills or deposits you chose has an earlier payment that "
                                    "has not been made yet. Please enter the earlier payments first."));
                return;
            }
        }
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the ticks were not read: %s", error.what());
        fail(QStringLiteral("Cannot read the scheduled transactions. Please contact us."));
        return;
    }

    // A dialog that could not open for a failed write (as a rule a full disk) ends the command with
    // one message: the next one would meet the same disk.
    long openErrNumber = 0;
    try {
        for (qint32 schedule : schedules) {
            // The dates are copied out before the first dialog opens, so the loop below does not
            // read on in CheckInfo while dialogs are at work.
            std::vector<QDate> dates;
            std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
                QStringLiteral("SELECT TransactionDate FROM CheckInfo WHERE TransactionRecordNumber=? "
                               "ORDER BY TransactionDate"),
                {Variant::fromLong(schedule)});
            for (; !rs->AtEOF(); rs->MoveNext())
                dates.push_back(rs->Fields(0).toDate());
            EnterOutcome last;
            for (const QDate &date : dates) {
                // Cancelling drops the remaining dates of this schedule, because a later payment
                // must not be entered before an earlier one. With ticks on 1 May and 1 June,
                // cancelling May also skips June, and the command goes on with the next schedule.
                last = runEnterDialog(schedule, date, true);
                if (last.shown && last.cancel)
                    break;
            }
            // The last outcome decides whether the next schedule is reached: AllDonotEnterNow or
            // an open error ends the outer loop too.
            openErrNumber = last.openErrNumber;
            if (last.allDonotEnterNow || openErrNumber != 0)
                break;
        }
    } catch (const std::exception &error) {
        // No return here, unlike in the first pass: earlier dialogs may already have entered
        // payments, so the list and the month must still be refreshed.
        qWarning("Payment calendar: entering stopped: %s", error.what());
    }
    if (openErrNumber != 0)
        fail(WriteFailureText(QStringLiteral("Cannot enter the scheduled transactions. Please contact us."),
                              openErrNumber));
    RefreshDueList();
    // The arguments are read back from the month grid itself and not from the month and year
    // controls.
    FillPaymentCalendarMonth(2, monthGrid()->RowData(0), monthGrid()->ColData(0));
}

// Edits the schedule as a whole, not the occurrence in the selected row: the dialog gets the
// schedule's next date. If that is 1 May, the rows of 1 May and 1 June of one schedule both open
// with 1 May.
void PaymentCalendar::editSelected()
{
    Grid *grid = dueList();
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    const qint32 schedule = dueRowSchedule(grid->Row());
    DialogResult result;
    try {
        const std::optional<ScheduleFacts> facts = ReadScheduleFacts(schedule);
        if (!facts)
            return;
        if (facts->isFund())
            result = ModalDialogs::show(QStringLiteral("frmEditTransaction"),
                                        transactionDialogInputs(*facts, facts->next, kEditExisting, false, false),
                                        m_services.owner);
        else if (facts->isScheduledBuy())
            result = ModalDialogs::show(QStringLiteral("frmBuyInvestment"),
                                        buyDialogInputs(*facts, facts->next, kEditExisting, false, false),
                                        m_services.owner);
        else
            return;
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the schedule was not opened: %s", error.what());
        return;
    }
    // A result without a Cancel value counts as cancelled, so the calendar is updated only when
    // the dialog says plainly that it was not.
    if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool())
        return;
    // A changed frequency can alter which due dates exist and how many, so the calendar is updated
    // as for a deletion followed by a new schedule, in that order. Other changes take the single
    // edit update.
    if (result.value(QStringLiteral("FrequencyInfoModified"), false).toBool()) {
        UpdatePaymentCalendarAfterChange(qdfMTRTDel, schedule, false);
        UpdatePaymentCalendarAfterChange(qdfMTRTNew, schedule, false);
    } else {
        UpdatePaymentCalendarAfterChange(qdfMTRTEdit, schedule, false);
    }
}

// Removes the whole schedule, whichever of its occurrences is selected. Nothing is written until
// the user has confirmed.
void PaymentCalendar::deleteSelected()
{
    Grid *grid = dueList();
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    if (!MessageBox::askToDelete(QStringLiteral("Once deleted, this scheduled transaction cannot be restored.\n\n"
                                                "Do you really want to delete it?"),
                                 strAppTitle))
        return;
    const qint32 schedule = dueRowSchedule(grid->Row());
    try {
        // Both objects live inside the try block, so on an exception they are destroyed before the
        // catch block runs: the busy cursor and the transaction are finished with when the message
        // box opens.
        BusyCursor busy;
        db::Transaction unit;
        DeleteTransactionRecord(schedule);
        unit.commit();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the schedule was not deleted: %s", error.what());
        fail(WriteFailureText(QStringLiteral("Cannot delete this scheduled transaction. Please contact us."),
                              error));
        return;
    }
    UpdatePaymentCalendarAfterChange(qdfMTRTDel, schedule, false);
}

// The DELETE has no condition, so it clears the ticks of all schedules, not just that of the
// selected row. It asks for no confirmation.
void PaymentCalendar::uncheckAll()
{
    try {
        db::Transaction unit;
        gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo"));
        unit.commit();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the ticks were not removed: %s", error.what());
        fail(WriteFailureText(QStringLiteral("Cannot remove the ticks. Please contact us."), error));
        return;
    }
    RefreshDueListChecks();
    // With no tick left there is nothing to forecast, so the grid is emptied rather than rebuilt.
    // m_projected is cleared along with it to keep the two in step.
    ClearGrid(forecast(), false);
    m_projected.clear();
    UpdatePaymentCalendarButtons();
    updateEditMenu(false);
}

// The numbers are the button indexes that connectEvents wires up, 0 to 5. A double click and the
// Enter key in the due list also arrive here, as 1, so renumbering the cases means changing those
// calls too.
void PaymentCalendar::cmdPC_Click(int index)
{
    switch (index) {
    case 0: createNew(Clock::today()); break;
    case 1: editSelected(); break;
    case 2: deleteSelected(); break;
    case 3: uncheckAll(); break;
    case 4: EnterDueOccurrences(); break;
    case 5: ShowToday(); break;
    default: break;
    }
}

// The day is only the dialog's starting date: today from the button, the chosen day from the menu.
// The dialog hands back the number of the new record, which the calendar update needs.
void PaymentCalendar::createNew(const QDate &day)
{
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmNewPaymentCalendarTransaction"),
                                                   {{QStringLiteral("DefaultTransactionDate"), day}}, m_services.owner);
    if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool())
        return;
    UpdatePaymentCalendarAfterChange(qdfMTRTNew, result.value(QStringLiteral("TransactionRecordNumber")).toInt(), false);
}

// Moves the schedule past its next payment without entering a transaction, and uses the same
// FinishEnteringDueOccurrence step for it. The order is to check the date, ask, write, then update
// the calendar.
void PaymentCalendar::reschedule()
{
    Grid *grid = dueList();
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    const qint32 schedule = dueRowSchedule(grid->Row());
    const QDate due = dueRowDate(grid->Row());
    StoredSchedule timing;
    if (!ReadStoredSchedule(schedule, timing))
        return;
    // A schedule moves on from its next date only. If that is 1 May and the row of 1 June is
    // selected, the user gets the warning and nothing changes.
    if (due != timing.next) {
        warn(QStringLiteral("Only the payment due on ") + Qdf().FormatDate(Variant(timing.next)) +
             QStringLiteral(" can be rescheduled."));
        return;
    }
    // Moving the last payment on ends the schedule: it is deleted.
    bool deleting = false;
    try {
        // Example for a monthly schedule due on 1 May: with a last date of 1 May the next date, 1
        // June, lies beyond it, so the schedule ends. With a last date of 1 June it is not later,
        // and the schedule goes on.
        deleting = NextDueDate(due, timing.type, timing.n) > timing.last;
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the next due date was not worked out: %s", error.what());
        return;
    }
    // The whole condition is true when the user declines. askToDelete returns a yes or no
    // directly, hence the negation, while ask returns the button pressed and has to be compared
    // with Yes.
    if (deleting ? !MessageBox::askToDelete(QStringLiteral("This is the last payment of this scheduled transaction: "
                                                           "rescheduling it deletes the scheduled transaction, and "
                                                           "it cannot be restored.\n\nDo you really want to "
                                                           "reschedule this payment?"),
                                            strAppTitle)
                 : MessageBox::ask(QStringLiteral("Do you really want to reschedule this payment?"), Msg::YesNo,
                                   Msg::Question, strAppTitle) != Msg::Yes)
        return;
    // The skipped date's tick goes with the move: left behind, the forecast would count it and
    // Enter would offer it again.
    try {
        BusyCursor busy;
        db::Transaction unit;
        FinishEnteringDueOccurrence(schedule, due);
        unit.commit();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the schedule was not moved: %s", error.what());
        const QString text = deleting
            ? QStringLiteral("Cannot delete the transaction. Please contact us.")
            : QStringLiteral("Cannot change the transaction. Please contact us.");
        fail(WriteFailureText(text, error));
        return;
    }
    // The last argument is true when the schedule lives on with a later date and false when this
    // move has deleted it.
    UpdatePaymentCalendarAfterChange(qdfMTRTDel, schedule, !deleting);
}

// Opens the dialog for the selected row without needing a tick. Like rescheduling, it accepts only
// the schedule's next date, so payments are entered in order.
void PaymentCalendar::enterOnlyThisOne()
{
    Grid *grid = dueList();
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    const qint32 schedule = dueRowSchedule(grid->Row());
    const QDate due = dueRowDate(grid->Row());
    EnterOutcome outcome;
    try {
        const std::optional<ScheduleFacts> facts = ReadScheduleFacts(schedule);
        if (!facts)
            return;
        if (due != facts->next) {
            warn(QStringLiteral("Only the payment due on ") + Qdf().FormatDate(Variant(facts->next)) +
                 QStringLiteral(" can be made now."));
            return;
        }
        // False leaves out the choice to stop entering all the rest, as there is just one
        // occurrence here.
        outcome = runEnterDialog(schedule, due, false);
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the occurrence was not entered: %s", error.what());
        return;
    }
    // Tested before the cancel check below: an outcome that counts as cancelled would otherwise
    // end the command without telling the user about the write failure.
    if (outcome.openErrNumber != 0) {
        fail(WriteFailureText(QStringLiteral("Cannot enter the scheduled transaction. Please contact us."),
                              outcome.openErrNumber));
        return;
    }
    if (outcome.shown && !outcome.cancel)
        UpdatePaymentCalendarAfterChange(qdfMTRTDel, schedule, true);
}

// Ticks rows of the due list by date: with blnOnly just those on the day, otherwise those up to
// and including it. Existing ticks stay as they are; nothing is unticked.
void PaymentCalendar::checkAllDue(const QDate &day, bool blnOnly)
{
    // All the command's ticks are written in one transaction, so that a failure leaves none of
    // them; the ticks and the forecast are then redrawn once.
    Grid *grid = dueList();
    int added = 0;
    try {
        BusyCursor busy;
        // Holds the stored ticks and then the ones added below, so each row is checked without a
        // database lookup and a schedule and date pair that comes up twice is inserted once.
        std::set<std::pair<qint32, qint64>> ticked;
        std::unique_ptr<db::Recordset> rs =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber, TransactionDate FROM CheckInfo"));
        for (; !rs->AtEOF(); rs->MoveNext())
            ticked.emplace(rs->Fields(0).toLong(), SerialOfDate(rs->Fields(1).toDate()));
        db::Transaction unit;
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            const QDate d = dueRowDate(row);
            // For 15 May and rows of 10, 15 and 20 May, blnOnly keeps only the 15th; without it
            // the 10th and the 15th are kept.
            if (blnOnly ? d != day : d > day)
                continue;
            const qint32 schedule = dueRowSchedule(row);
            // One call both tests and records: emplace reports false in second when the pair is
            // already in the set.
            if (!ticked.emplace(schedule, SerialOfDate(d)).second)
                continue;
            insertTick(schedule, d);
            ++added;
        }
        unit.commit();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the ticks were not written: %s", error.what());
        fail(WriteFailureText(QStringLiteral("Cannot tick the scheduled transactions. Please contact us."), error));
        return;
    }
    // If every matching row was ticked already, nothing was written and the costlier redraw and
    // rebuild are skipped.
    if (added > 0) {
        RefreshDueListChecks();
        RebuildBalanceForecast();
    }
    updateEditMenu(false);
    UpdatePaymentCalendarButtons();
}

// Runs one item of the menu. dtmDay matters only to the day commands, and lngTag is the number of
// the record to open or balance. runDeferredItem passes the index alone, so only items that use
// neither argument may be deferred.
void PaymentCalendar::mnuPCE_Click(int index, const QDate &dtmDay, qint32 lngTag)
{
    const Variant tag = Variant::fromLong(lngTag);
    const Variant null = Variant::null();
    // gotoWindow is a service that may not be set, and calling an empty std::function would throw;
    // the command then does nothing.
    auto go = [this](qint32 window, const Variant &p1, const Variant &p2, const Variant &p3) {
        if (m_services.gotoWindow)
            m_services.gotoWindow(window, p1, p2, p3);
    };
    switch (index) {
    case pcmEdit:
    case pcmEnterOnlyThisOne:
        // Set by gridMouseUp while the due list's popup is open. These two items open dialogs, so
        // the choice is only noted here and runs once the popup call has returned.
        if (m_popupShowing) {
            m_deferredItem = index;
            return;
        }
        if (index == pcmEdit)
            editSelected();
        else
            enterOnlyThisOne();
        return;
    case pcmReschedule: reschedule(); return;
    case pcmAccountRegister:
    case pcmOtherAccountRegister: go(wtAccountRegister, tag, null, null); return;
    case pcmInvestmentDetails: go(wtAccountItemDetails, tag, null, null); return;
    case pcmPayeeDetails: go(wtPayeeDetails, tag, null, null); return;
    case pcmCategoryDetails: go(wtCategoryDetails, tag, null, null); return;
    // The position of the number tells the window which level it belongs to: a category goes first
    // and a subcategory second, a classification item second and its subitem third. The other
    // places must be null.
    case pcmSubCategoryDetails: go(wtCategoryDetails, null, tag, null); return;
    case pcmClass1ItemDetails:
    case pcmClass2ItemDetails: go(wtClassificationDetails, null, tag, null); return;
    case pcmClass1SubItemDetails:
    case pcmClass2SubItemDetails: go(wtClassificationDetails, null, null, tag); return;
    case pcmAccountDetails: go(wtAccountDetails, tag, null, null); return;
    case pcmDelete: deleteSelected(); return;
    // The braces are needed because result is initialised inside the case, and a jump to a later
    // label may not pass over that. The forecast is rebuilt only when the dialog reports Balanced.
    case pcmBalance: {
        const DialogResult result =
            ModalDialogs::show(QStringLiteral("frmBalance"), {{QStringLiteral("AccountNumber"), lngTag}},
                               m_services.owner);
        if (result.shown && result.value(QStringLiteral("Balanced"), false).toBool())
            RebuildBalanceForecast();
        return;
    }
    case pcmCheckAllUpTo: checkAllDue(dtmDay, false); return;
    case pcmCheckAllOn: checkAllDue(dtmDay, true); return;
    case pcmCreateNew: createNew(dtmDay); return;
    default: return;
    }
}

// Called by gridMouseUp when the due list's popup has closed. The flag must be cleared first, or
// mnuPCE_Click would merely defer the item again. The item is reset before it runs, so it cannot
// run a second time; 0 stands for no item chosen.
void PaymentCalendar::runDeferredItem()
{
    m_popupShowing = false;
    const int item = m_deferredItem;
    m_deferredItem = 0;
    if (item != 0)
        mnuPCE_Click(item);
}
