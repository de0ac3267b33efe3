// frmEditTransaction: the end of the dialog. OK commits the last field, checks the fields in a
// fixed order, and writes the record, its split lines and the schedule upkeep in one database
// transaction; every way out drops the temporary split lines.
#include "transactiondialog/frmedittransaction.h"

#include "calendar/schedule.h"
#include "register/amountvalidators.h"
#include "register/datevalidator.h"
#include "register/editarea_end_record.h"
#include "register/splitlinesbackup.h"
#include "register/transactionsave.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes the dialog from OK, Cancel or a finished purchase to its close. FinishEdit picks the way:
// a cancel goes straight to commonEnd, a purchase already written does its schedule upkeep first,
// and a save runs CommitActiveField, anyFieldChanged, readRecord and SaveTransactionUnit in that
// order. A refused field or a failed save usually returns before commonEnd, which leaves the
// dialog open with what was typed. Once commonEnd has set m_finished, further calls to FinishEdit
// do nothing.
Variant chosen(const PickList *combo)
{
    // No choice gives Null, not 0. readRecord tests the account sides with isNull() and hands
    // optional fields on as they are.
    return combo->ListIndex() >= 0 ? Variant::fromLong(combo->ItemData(combo->ListIndex())) : Variant::null();
}

// The result is always false, so a check can show its message, place the focus and leave in one
// return statement.
bool refuse(const QString &text, QWidget *focus)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
    SetFocusAndSelect(focus);
    return false;
}

}  // namespace

// Commits the field being edited as if the user had left it, then compares the investment amounts.
// True means that saving may go on; after false the warning has been given and the focus stays
// where the user has to act.
bool frmEditTransaction::CommitActiveField()
{
    QWidget *before = QApplication::focusWidget();
    // Taking the focus away sets off the field's ordinary leave handling. The explicit commit
    // below covers a field whose leave was not handled this way.
    cmdOK->setFocus(Qt::OtherFocusReason);
    if (isVisible() && QApplication::focusWidget() != cmdOK)
        return false;   // the leave was refused: its warning shown, the field focused again
    QWidget *field = ctlLastField;
    bool valid = true;
    for (int i = 0; i < 13; ++i) {
        // A combo that LostFocus does not pass is still accepted if it is already marked as
        // validated.
        if (field == cboET(i))
            valid = m_combos->LostFocus(i) || blnComboValidated[static_cast<size_t>(i)];
    }
    const bool text = std::find(m_txtET.begin(), m_txtET.end(), field) != m_txtET.end();
    // A disabled schedule box is not checked, since its text plays no part in the chosen
    // frequency.
    if (text || ((field == txtFrequencyExtInfo || field == txtLastDueDate) && field->isEnabled()))
        valid = m_commit->commit(field);
    // The focus is tested again because a commit can pass and still send the user to another
    // field.
    if (!valid || (isVisible() && QApplication::focusWidget() != cmdOK))
        return false;
    // The comparison needs quantity, price, commission and total together, so it runs only when an
    // activity is set (255 is none) and the layout shows all four boxes.
    if (mlngEditActivity != 255 && txtET(3)->isVisibleTo(this) && txtET(4)->isVisibleTo(this) &&
        txtET(0)->isVisibleTo(this) && txtET(5)->isVisibleTo(this)) {
        if (!CheckInvestmentAmountsBalance(txtET(3), txtET(4), txtET(5), txtET(0), BasicAccountType, mlngEditActivity))
            return false;
    }
    // Only a successful commit gives the focus back. The commit may have changed the layout, so
    // the earlier widget must still be visible and enabled.
    if (before && before != cmdOK && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

// Decides whether OK has anything to write: FinishEdit closes without saving when this is false,
// so a new input field has to be counted here too.
bool frmEditTransaction::anyFieldChanged() const
{
    for (const PickList *c : m_cboET) {
        if (c->DataChanged())
            return true;
    }
    for (QLineEdit *t : m_txtET) {
        if (ChangedFlag::of(t)->isSet())
            return true;
    }
    if (cboFrequencyType->DataChanged() || ChangedFlag::of(txtFrequencyExtInfo)->isSet() ||
        ChangedFlag::of(txtLastDueDate)->isSet())
        return true;
    // A Mark As choice is a change of its own.
    return markedFlag() != m_loadedFlag || m_menus->item(QStringLiteral("mnuETMarkAsVoid"))->Checked() != m_loadedVoid;
}

// Gives the Tag of the first checked mark, or 0 when none is checked.
qint32 frmEditTransaction::markedFlag() const
{
    for (MenuItem *item : m_menus->array(QStringLiteral("mnuETMarkAsFlag"))) {
        if (item->Checked())
            return item->Tag().toInt();
    }
    return 0;
}

// Turns the fields into a record, or shows why it cannot and returns false, in which case r is
// only partly filled and must not be used. The step numbers are not the running order: the sign
// (18) is settled before the sub-category (14), and the flag (16) waits until the account sides
// are final.
bool frmEditTransaction::readRecord(EnteredTransaction &r, qint32 &lngFrequencyType, qint32 &lngExtInfo,
                                    QDate &dtmLastDueDate)
{
    const clsQdf &qdf = Qdf();
    const bool fund = isFundDialog();
    r.lngModifyType = EditTransactionType == qdfMTRTNew ? qdfMTRTNew : qdfMTRTEdit;
    r.lngTransactionRecordNumber = TransactionRecordNumber;

    // 4. Total.
    Currency total;
    if (!txtET(5)->text().isEmpty()) {
        const std::optional<Currency> typed = ValidatorNumberText::readMoney(txtET(5)->text());
        if (!typed)
            return refuse(InvalidAmountText(), txtET(5));
        total = *typed;
    }
    const bool negative = total < Currency();

    // 5. Activity.
    qint32 activity = TransactionType;
    // The fund dialog has no activity to choose and uses the one it was opened with.
    if (!fund) {
        if (cboET(12)->ListIndex() < 0)
            return refuse(QStringLiteral("Please choose an activity first."), cboET(12));
        activity = cboET(12)->ItemData(cboET(12)->ListIndex());
    }

    // 6. Own account.
    Variant own;
    if (activity == qdfTTTransfer) {
        own = chosen(cboET(2));
        // A negative fund transfer is turned round further down, so combo 2 is then the receiving
        // side. The message names the side as the user will understand it.
        if (own.isNull())
            return refuse(fund && negative ? QStringLiteral("Please choose a to account first.")
                                           : QStringLiteral("Please choose a from account first."),
                          cboET(2));
    } else {
        own = chosen(cboET(0));
        if (own.isNull())
            return refuse(QStringLiteral("Please choose an account first."), cboET(0));
    }
    // Taken before any swap of the two sides, because the flag is later packed from the point of
    // view of this account.
    const qint32 viewingAccount = own.toLong();

    // 7. Investment.
    if (!qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK, mlngEditActivity,
                                                BasicAccountType, QString(), mblnHasAccountItem)
             .toBool())
        return refuse(QStringLiteral("Please choose an investment first."), cboET(1));
    r.varAccountItemNumber = chosen(cboET(1));

    // 8. Record type.
    r.lngTransactionRecordType = IsPaymentCalendarTransaction ? qdfTRTPaymentCalendar
                                 : m_menus->item(QStringLiteral("mnuETMarkAsVoid"))->Checked() ? qdfTRTVoid
                                                                                                : qdfTRTCommon;

    // 9. Date.
    if (txtET(2)->text().isEmpty()) {
        // A schedule cannot do without a date; any other transaction left undated is stored with
        // qdfMaxDate.
        if (IsPaymentCalendarTransaction)
            return refuse(QStringLiteral("Please enter the next due date first."), txtET(2));
        r.dtmTransactionDate = qdf.qdfMaxDate();
    } else {
        try {
            r.dtmTransactionDate = qdf.ConvertToDate(txtET(2)->text());
        } catch (const std::exception &) {
            return refuse(InvalidDateMessage(), txtET(2));
        }
    }

    // 10. Number.
    if (!cboET(11)->isVisibleTo(this))
        cboET(11)->setText(QString());
    r.strTransactionNumber = cboET(11)->Text();
    // This is a notice and not a refusal: the number is dropped and the save goes on.
    if (!r.strTransactionNumber.isEmpty() && IsPaymentCalendarTransaction) {
        MessageBox::ask(QStringLiteral("A scheduled transaction's number must be left blank. You can enter the number "
                                       "when you enter the transaction."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        cboET(11)->setText(QString());
        r.strTransactionNumber.clear();
    }

    // 11. Other account.
    Variant other = Variant::null();
    // A fund entry that is not a transfer has no other account at this point, though a transfer by
    // category may still supply one. In the investment dialog the fund account is optional and
    // comes from whichever of combos 2 and 3 is shown.
    if (fund || activity == qdfTTTransfer) {
        if (activity == qdfTTTransfer) {
            other = chosen(cboET(3));
            if (other.isNull())
                return refuse(fund && negative ? QStringLiteral("Please choose a from account first.")
                                               : QStringLiteral("Please choose a to account first."),
                              cboET(3));
        }
    } else if (cboET(2)->isVisibleTo(this)) {
        other = chosen(cboET(2));
    } else if (cboET(3)->isVisibleTo(this)) {
        other = chosen(cboET(3));
    }

    // 12. Payee.
    r.varPayeeNumber = chosen(cboET(4));

    // 13. Category.
    bool transferByCategory = false;
    r.varCategoryNumber = Variant::null();
    r.blnSplit = false;
    if (cboET(5)->isVisibleTo(this) && cboET(5)->ListIndex() >= 0) {
        // The reserved transfer category is never stored as a category. It makes the entry a
        // transfer, and varCategoryNumber stays Null.
        if (!strReservedTransfer.isEmpty() && cboET(5)->Text() == strReservedTransfer) {
            transferByCategory = true;
        } else {
            r.varCategoryNumber = chosen(cboET(5));
            r.blnSplit = !strReservedSplit.isEmpty() && cboET(5)->Text() == strReservedSplit;
        }
    }

    // 18 (first half). A negative total is the reverse activity with the total positive.
    if (negative) {
        const qint32 reverse =
            qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeReverseTransactionType, activity,
                                                   BasicAccountType, QString(), false)
                .toLong();
        // 255 means that the activity has no reverse, so a negative total cannot be expressed and
        // is refused.
        if (reverse == 255)
            return refuse(ProperCase(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString,
                                                                            mlngEditActivity, BasicAccountType,
                                                                            QStringLiteral("Total"), mblnHasAccountItem)
                                         .toString()) +
                              QStringLiteral(" cannot be negative."),
                          txtET(5));
        // A transfer of -100 from A to B is stored as 100 from B to A.
        if (activity == qdfTTTransfer)
            std::swap(own, other);
        // For example -50 on an increase whose reverse is a decrease becomes a decrease of 50.
        total = -total;
        activity = reverse;
    }

    // 14. Sub-category, or the other account of a transfer by category. Money coming in is sent
    // by the chosen account, money going out goes to it.
    r.varSubCategoryNumber = Variant::null();
    if (cboET(6)->isVisibleTo(this)) {
        // Read after the sign has been settled, so a negative total already counts in its real
        // direction.
        const bool incoming = activity == qdfTTIncrease;
        if (cboET(6)->ListIndex() < 0) {
            if (transferByCategory)
                return refuse(incoming ? QStringLiteral("Please choose a from account first.")
                                       : QStringLiteral("Please choose a to account first."),
                              cboET(6));
        } else if (transferByCategory) {
            other = chosen(cboET(6));
        } else {
            r.varSubCategoryNumber = chosen(cboET(6));
        }
    }
    if (transferByCategory) {
        // Catches the case where combo 6 is hidden and so could not supply the account; the focus
        // then goes to the category.
        if (other.isNull())
            return refuse(activity == qdfTTIncrease ? QStringLiteral("Please choose a from account first.")
                                                    : QStringLiteral("Please choose a to account first."),
                          cboET(6)->isVisibleTo(this) ? static_cast<QWidget *>(cboET(6)) : cboET(5));
        // For money coming into A from B, A is the chosen account but B is the sender, so the
        // sides change places. This must come before the activity is overwritten, since the
        // direction is lost with it.
        if (activity == qdfTTIncrease)
            std::swap(own, other);
        activity = qdfTTTransfer;
    }

    // 15. Classifications.
    r.varClassification1ItemNumber = chosen(cboET(7));
    r.varClassification1SubItemNumber = chosen(cboET(8));
    r.varClassification2ItemNumber = chosen(cboET(9));
    r.varClassification2SubItemNumber = chosen(cboET(10));

    // 17. Quantity and price.
    auto number = [](QLineEdit *box) {
        // A blank or unreadable box counts as 0.
        return box->text().isEmpty() ? 0.0 : ValidatorNumberText::readDouble(box->text()).value_or(0.0);
    };
    r.dblQuantity = number(txtET(3));
    r.dblPrice = number(txtET(4));
    r.curTotal = total;
    // 19. Memo.
    r.strComment = txtET(1)->text();

    // 20. Transfer checks.
    if (activity == qdfTTTransfer) {
        // Combo 2 is hidden when the transfer was made through the category, and then combo 6
        // holds the account to correct.
        QWidget *focus = cboET(2)->isVisibleTo(this) ? static_cast<QWidget *>(cboET(2)) : cboET(6);
        if (own.toLong() == other.toLong())
            return refuse(QStringLiteral("The from account and the to account cannot be the same."), focus);
        auto liabilityLike = [](const Variant &account) {
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAccount->Seek({account});
            // An account that is not found counts as not being a liability, so it does not block
            // the transfer.
            if (grecAccount->NoMatch())
                return false;
            const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
            return type == qdfATLiability || type == qdfATCreditorRights;
        };
        // Both sides have to be of these types for a refusal; a transfer with one such account,
        // such as paying off a debt, goes through.
        if (liabilityLike(own) && liabilityLike(other))
            return refuse(QStringLiteral("Money cannot be transferred between two liability or creditor's rights "
                                         "accounts."),
                          focus);
    }
    r.lngTransactionType = activity;
    r.varAccountNumber = own;
    r.varToOrFundAccountNumber = other;

    // 16. Flag, packed once the sides are final: each account keeps its own flag.
    if (IsPaymentCalendarTransaction) {
        r.lngTransactionFlagType = 0;
    } else {
        // Stays empty for a new record, which tells the packing that no earlier flag exists. For
        // an edit the stored sides go along too, since the accounts may have been swapped or
        // changed.
        std::optional<qint32> stored;
        Variant storedOwn = Variant::null();
        Variant storedOther = Variant::null();
        if (r.lngModifyType == qdfMTRTEdit) {
            grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
            grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
            stored = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
            storedOwn = grecTransactionRecord->Fields(QStringLiteral("AccountNumber"));
            storedOther = grecTransactionRecord->Fields(QStringLiteral("ToOrFundAccountNumber"));
        }
        // m_flagAccount takes precedence when it is set; 0 falls back to the account noted before
        // any swap.
        const qint32 current = m_flagAccount != 0 ? m_flagAccount : viewingAccount;
        r.lngTransactionFlagType =
            PackTransactionFlag(markedFlag(), r.varAccountNumber, r.varToOrFundAccountNumber, current, stored,
                                storedOwn, storedOther);
    }

    // 21. Schedule fields.
    lngFrequencyType = qdfFTNone;
    // These values stand for an entry without a schedule, and for schedule boxes that are left
    // blank.
    lngExtInfo = 1;
    dtmLastDueDate = qdf.qdfMaxDate();
    if (IsPaymentCalendarTransaction) {
        // With no frequency chosen, the schedule is monthly.
        lngFrequencyType = cboFrequencyType->ListIndex() >= 0 ? cboFrequencyType->ItemData(cboFrequencyType->ListIndex())
                                                              : qint32(qdfFTMonthly);
        if (txtFrequencyExtInfo->isVisibleTo(this) && txtFrequencyExtInfo->isEnabled() &&
            !txtFrequencyExtInfo->text().isEmpty())
            lngExtInfo = txtFrequencyExtInfo->text().trimmed().toInt();
        if (txtLastDueDate->isVisibleTo(this) && txtLastDueDate->isEnabled()) {
            if (!txtLastDueDate->text().isEmpty()) {
                try {
                    dtmLastDueDate = qdf.ConvertToDate(txtLastDueDate->text());
                } catch (const std::exception &) {
                    return refuse(InvalidDateMessage(), txtLastDueDate);
                }
            }
        } else {
            // When the frequency leaves no expiration date to enter, the schedule ends on its next
            // due date. An enabled but empty box instead keeps qdfMaxDate.
            dtmLastDueDate = r.dtmTransactionDate;
        }
        // The same day is allowed, which also lets the case just above pass.
        if (dtmLastDueDate < r.dtmTransactionDate)
            return refuse(QStringLiteral("The expiration date cannot be earlier than the next due date."), txtLastDueDate);
    }
    return true;
}

// blnCancel takes precedence over blnSave. lngWrittenRecordNumber counts only when blnSave is
// false and the transaction is new.
void frmEditTransaction::FinishEdit(bool blnCancel, bool blnSave, qint32 lngWrittenRecordNumber)
{
    if (m_finished)
        return;
    // Kept aside because TransactionRecordNumber can be replaced below by the number of the newly
    // written record, while the upkeep still needs the schedule's own number.
    const qint32 scheduleNumber = TransactionRecordNumber;
    if (blnCancel) {
        commonEnd(false);
        return;
    }
    if (!blnSave) {
        // Already written by the purchase dialog: only the schedule upkeep is left.
        if (EditTransactionType == qdfMTRTNew)
            TransactionRecordNumber = lngWrittenRecordNumber;
        if (EnterPaymentCalendarTransactionWork) {
            // A failed upkeep is reported, but the dialog still ends as written, because the
            // purchase itself is already stored.
            long failed = 0;
            {
                BusyCursor busy;
                try {
                    db::Transaction unit;
                    FinishEnteringDueOccurrence(scheduleNumber, TransactionDate);
                    unit.commit();
                } catch (const CwlError &e) {
                    failed = TransactionSaveErrorNumber(e);
                } catch (const std::exception &) {
                    failed = qdfENFatalErr;
                }
            }
            if (failed != 0)
                MessageBox::ask(WriteFailureText(QStringLiteral("Cannot change the transaction. Please "
                                                                "contact us."),
                                                 failed),
                                Msg::OkOnly, Msg::Critical, strAppTitle);
        }
        commonEnd(true);
        return;
    }

    if (!CommitActiveField())
        return;
    // Entering a due occurrence is saved even when nothing was altered, since the occurrence
    // itself still has to be written.
    if (!anyFieldChanged() && !EnterPaymentCalendarTransactionWork) {
        commonEnd(false);
        return;
    }
    EnteredTransaction r;
    qint32 lngFrequencyType = qdfFTNone;
    qint32 lngExtInfo = 1;
    QDate dtmLastDueDate;
    try {
        // The refusal has already told the user what is wrong, so the dialog just stays open.
        if (!readRecord(r, lngFrequencyType, lngExtInfo, dtmLastDueDate))
            return;
    } catch (const std::exception &e) {
        qWarning("Transaction dialog: the fields were not read: %s", e.what());
        ReportTransactionSaveFailure(qdfENFatalErr);
        return;
    }

    ScheduleTiming timing;
    timing.lngFrequencyType = lngFrequencyType;
    // For an entry without a schedule these are passed as missing, so they are not mistaken for
    // entered values.
    timing.varFrequencyExtInfo = IsPaymentCalendarTransaction ? Variant::fromLong(lngExtInfo) : Variant::missing();
    timing.varLastDueDate = IsPaymentCalendarTransaction ? Variant(dtmLastDueDate) : Variant::missing();
    bool timingChanged = false;
    const bool scheduleEdit = r.lngModifyType == qdfMTRTEdit && IsPaymentCalendarTransaction;
    // Passed to SaveTransactionUnit and not called after it, because the upkeep has to succeed or
    // fail together with the record.
    auto upkeep = [&](qint32 lngRecordNumber) {
        if (scheduleEdit) {
            grecPaymentCalendar->SetIndex(QStringLiteral("PrimaryIndex"));
            grecPaymentCalendar->Seek({Variant::fromLong(lngRecordNumber)});
            if (grecPaymentCalendar->NoMatch())
                throw CwlError(qdfENFatalErr, QStringLiteral("The scheduled transaction has no schedule."));
            // Compares the schedule with the timing noted in the mOld values before the edit. A
            // change of the memo alone leaves timingChanged false and the CheckInfo rows in place;
            // moving the due date by a day removes them.
            timingChanged = r.dtmTransactionDate != mdtmOldNextDueDate ||
                            grecPaymentCalendar->Fields(QStringLiteral("FrequencyType")).toLong() != mlngOldFrequencyType ||
                            grecPaymentCalendar->Fields(QStringLiteral("FrequencyExtInfo")).toLong() !=
                                mlngOldFrequencyExtInfo ||
                            grecPaymentCalendar->Fields(QStringLiteral("LastDueDate")).toDate() != mdtmOldLastDueDate;
            if (timingChanged)
                gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=?"),
                                {Variant::fromLong(lngRecordNumber)});
        }
        if (EnterPaymentCalendarTransactionWork)
            FinishEnteringDueOccurrence(scheduleNumber, TransactionDate);
    };
    // Missing asks for a new record, whose number is read back from this variable after the save.
    Variant varRecordNumber =
        r.lngModifyType == qdfMTRTNew ? Variant::missing() : Variant::fromLong(r.lngTransactionRecordNumber);
    int lngFailedStage = tssNone;
    const long lngErrNumber = SaveTransactionUnit(r, varRecordNumber, lngFailedStage, timing, upkeep);
    if (lngErrNumber != 0) {
        // Data too big while the record itself was being written is put down to the number field.
        // The message gives its limit, and the dialog stays open on that field.
        if (lngFailedStage == tssRecord && lngErrNumber == qdfENDataIsTooBig) {
            refuse(QStringLiteral("The number can have at most ") +
                       QString::number(Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                           QStringLiteral("TransactionNumber"))) +
                       QStringLiteral(" digits, letters or other characters."),
                   cboET(11));
            return;
        }
        ReportTransactionSaveFailure(lngErrNumber);
        // Nothing was written. A full table ends the dialog; any other failure (as a rule a full
        // disk) keeps it open with what was typed, so that the user can make room and try again.
        if (lngErrNumber == qdfENTableIsFull)
            commonEnd(false);
        return;
    }
    if (r.lngModifyType == qdfMTRTNew)
        TransactionRecordNumber = varRecordNumber.toLong();
    // Set only here, after the save has succeeded, because the upkeep can set timingChanged in a
    // save that then fails.
    if (timingChanged)
        FrequencyInfoModified = true;
    commonEnd(true);
}

// The shared last step of every ending: drops the backup and the temporary split lines, sets the
// result and closes. A failed delete does not stop the closing.
void frmEditTransaction::commonEnd(bool blnWritten)
{
    SplitLinesBackup::forget();
    long failed = 0;
    {
        BusyCursor busy;
        try {
            Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get(), Variant::missing(),
                                                   Variant::missing(), Variant::missing(), FundOrderType);
        } catch (const CwlError &e) {
            failed = TransactionSaveErrorNumber(e);
        } catch (const std::exception &) {
            failed = qdfENFatalErr;
        }
    }
    // After a save the entry is in the file whatever became of the lines: the message says so.
    // Otherwise (a cancel, nothing to save, a refused save that has told its cause) the lines left
    // behind belong to no transaction and go when the next edit empties the set or the file is
    // next opened, and the file is as it was: a box would only speak of a delete nobody asked for.
    if (failed != 0 && blnWritten)
        MessageBox::ask(TempSplitLinesLeftText(failed), Msg::OkOnly, Msg::Exclamation, strAppTitle);
    // Cancel is cleared only for a written entry; otherwise it keeps the value it had.
    if (blnWritten)
        Cancel = false;
    // Set before done(), so that a FinishEdit call arriving while the dialog closes returns at
    // once.
    m_finished = true;
    done(blnWritten ? QDialog::Accepted : QDialog::Rejected);
}
