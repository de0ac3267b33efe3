// frmBuyInvestment: the checks of the fields when they are left, the commit before OK, and the
// three buttons. The checks themselves are the shared field validators'.
#include "investments/frmbuyinvestment.h"

#include "calendar/schedule.h"
#include "register/accountandinvestmentvalidators.h"
#include "register/amountvalidators.h"
#include "register/datevalidator.h"
#include "register/editarea_end_record.h"
#include "register/numberandpayeevalidators.h"
#include "register/transactionsave.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

void selectWholeText(QLineEdit *box) { box->setSelection(0, static_cast<int>(box->text().size())); }

qint32 selectedItemData(const PickList *combo)
{
    return combo->ListIndex() >= 0 ? combo->ItemData(combo->ListIndex()) : 0;
}

}  // namespace

// ---- Field checks ----

bool frmBuyInvestment::commitCombo(int index)
{
    switch (index) {
    case 0:
        // The index follows the cboBI array: 0 investment account, 1 investment, 2 paying account,
        // 3 transaction number, 4 payee. False means that the check refused the entry.
        return ValidateAccountCombo(cboBI(0), qdfBATInvestment, nullptr);
    case 1:
        return ValidateInvestmentCombo(cboBI(1), qdfBATInvestment);
    case 2:
        if (!ValidateAccountCombo(cboBI(2), qdfBATFund, nullptr))
            return false;
        showPayeeTitle();
        return true;
    case 3:
        // The number is checked against the paying account. With none chosen, the
        // next-check-number entry has no account to refer to, so it is cleared before the check
        // runs with account 0; a number typed by hand stays and is checked.
        if (cboBI(2)->ListIndex() < 0) {
            if (cboBI(3)->Text() == strNextCheckNumberText)
                cboBI(3)->setText(QString());
            return ValidateNumberCombo(cboBI(3), 0);
        }
        return ValidateNumberCombo(cboBI(3), selectedItemData(cboBI(2)));
    case 4:
        return ValidatePayeeCombo(cboBI(4));
    default:
        return true;
    }
}

// Boxes 0 to 3 are quantity, price, total and commission; each check also gets the other three,
// because the four amounts depend on one another. Box 4, the comment, has no check and passes. An
// exception from a check is logged and counts as a refusal, which stops CommitBuyInvestmentFields
// and with it the save.
bool frmBuyInvestment::txtBI_LostFocus(int index)
{
    bool valid = true;
    QLineEdit *quantity = txtBI(0);
    QLineEdit *price = txtBI(1);
    QLineEdit *total = txtBI(2);
    QLineEdit *commission = txtBI(3);
    try {
        switch (index) {
        case 0:
            valid = ValidateQuantityText(quantity, true, price, commission, total, qdfBATInvestment, qdfTTBuy);
            break;
        case 1:
            valid = ValidatePriceText(price, true, quantity, commission, total, qdfBATInvestment, qdfTTBuy);
            break;
        case 2:
            valid = ValidateAmountText(1, total, false, true, quantity, price, commission, qdfBATInvestment, qdfTTBuy);
            break;
        case 3:
            valid = ValidateCommissionText(commission, true, quantity, price, total, qdfBATInvestment, qdfTTBuy);
            break;
        case 5:
            valid = ValidateDateText(txtBI(5));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qWarning("Buy Investment dialog: field %d was not checked: %s", index, e.what());
        return false;
    }
    if (valid)
        selectWholeText(txtBI(index));
    return valid;
}

bool frmBuyInvestment::txtFrequencyExtInfo_LostFocus()
{
    return CheckFrequencyExtInfoBox(txtFrequencyExtInfo);
}

bool frmBuyInvestment::txtLastDueDate_LostFocus()
{
    return CheckLastDueDateBox(txtLastDueDate);
}

// Two ways lead to the pending check: the focus move to OK, and after it a direct commit of
// LastFocusField. The second covers a dialog that is not visible, where widgets do not take the
// focus and its place tells nothing; hence the isVisible() tests.
bool frmBuyInvestment::CommitBuyInvestmentFields()
{
    QWidget *before = QApplication::focusWidget();
    // Moving the focus runs the leave check of the field (once); a refusal takes it back.
    cmdOK->setFocus(Qt::OtherFocusReason);
    if (isVisible() && QApplication::focusWidget() != cmdOK)
        return false;
    QWidget *field = LastFocusField;
    bool valid = true;
    for (int i = 0; i < 5; ++i) {
        // A combo passes when its check succeeds now or when it is already marked as committed, so
        // a false from LostFocus alone is not yet a refusal.
        if (field == cboBI(i))
            valid = m_combos->LostFocus(i) || m_comboCommitted[static_cast<size_t>(i)];
    }
    const bool text = std::find(m_txtBI.begin(), m_txtBI.end(), field) != m_txtBI.end();
    // A frequency or expiration box is checked only while enabled; cmdOK_Click does not read the
    // text of a disabled one either.
    if (text || ((field == txtFrequencyExtInfo || field == txtLastDueDate) && field->isEnabled()))
        valid = m_commit->commit(field);
    if (!valid || (isVisible() && QApplication::focusWidget() != cmdOK))
        return false;
    if (!CheckInvestmentAmountsBalance(txtBI(0), txtBI(1), txtBI(2), txtBI(3), qdfBATInvestment, qdfTTBuy))
        return false;
    // Puts the focus back where the caller had it. If OK itself had it, or the field has been
    // hidden or disabled meanwhile, it stays on OK.
    if (before && before != cmdOK && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

// The combos keep their own changed mark, the line edits use ChangedFlag. cmdOK_Click closes
// without writing when this is false, so a control added to the dialog must be added here too, or
// a change made in it alone would be lost.
bool frmBuyInvestment::anyFieldChanged() const
{
    for (const PickList *c : m_cboBI) {
        if (c->DataChanged())
            return true;
    }
    for (QLineEdit *t : m_txtBI) {
        if (ChangedFlag::of(t)->isSet())
            return true;
    }
    return cboFrequencyType->DataChanged() || ChangedFlag::of(txtFrequencyExtInfo)->isSet() ||
           ChangedFlag::of(txtLastDueDate)->isSet();
}

// The message comes before the focus, because the message box takes the focus while it is open.
// After a refusal cmdOK_Click returns without finish(), so the dialog stays open for a correction.
bool frmBuyInvestment::refuse(const QString &text, int icon, QWidget *field)
{
    MessageBox::ask(text, Msg::OkOnly, static_cast<Msg::Icon>(icon), strAppTitle);
    SetFocusAndSelect(field);
    return false;
}

// ---- Buttons ----

void frmBuyInvestment::cmdCancel_Click() { finish(false); }

void frmBuyInvestment::cmdAllDonotEnterNow_Click()
{
    // Set before finish(), because done() ends the dialog and the opener reads the flag
    // afterwards.
    AllDonotEnterNow = true;
    finish(false);
}

void frmBuyInvestment::finish(bool blnWritten)
{
    // The first call decides the result. A later one must not call done() again, nor turn a
    // written purchase into a cancelled one.
    if (m_finished)
        return;
    m_finished = true;
    if (blnWritten)
        Cancel = false;
    done(blnWritten ? QDialog::Accepted : QDialog::Rejected);
}

void frmBuyInvestment::cmdOK_Click()
{
    if (m_finished)
        return;
    const clsQdf &qdf = Qdf();
    // 1.
    if (!CommitBuyInvestmentFields())
        return;
    // 2. The schedule whose occurrence is entered.
    const bool enter = EnterPaymentCalendarTransactionWork;
    // Kept apart because the member changes its meaning: on entry it names the schedule, and after
    // a new purchase is written it holds the number of the new record.
    const qint32 scheduleNumber = TransactionRecordNumber;
    // 3. Nothing changed: nothing to write (an occurrence is entered all the same).
    if (!enter && !anyFieldChanged()) {
        finish(false);
        return;
    }

    EnteredTransaction r;
    r.lngModifyType = EditTransactionType == qdfMTRTNew ? qdfMTRTNew : qdfMTRTEdit;
    r.lngTransactionRecordNumber = TransactionRecordNumber;
    r.lngTransactionType = qdfTTBuy;
    // 5, 6.
    if (cboBI(0)->ListIndex() < 0) {
        refuse(QStringLiteral("Please select an investment account."), Msg::Exclamation, cboBI(0));
        return;
    }
    if (cboBI(1)->ListIndex() < 0) {
        refuse(QStringLiteral("Please select an investment."), Msg::Exclamation, cboBI(1));
        return;
    }
    r.varAccountNumber = Variant::fromLong(selectedItemData(cboBI(0)));
    r.varAccountItemNumber = Variant::fromLong(selectedItemData(cboBI(1)));
    r.lngTransactionRecordType = TransactionRecordType;
    // 7. The checks have shown these in their formats; an empty box counts 0.
    r.dblQuantity = ValidatorNumberText::readDouble(txtBI(0)->text()).value_or(0);
    r.dblPrice = ValidatorNumberText::readDouble(txtBI(1)->text()).value_or(0);
    r.curTotal = ValidatorNumberText::readMoney(txtBI(2)->text()).value_or(Currency());
    r.strComment = txtBI(4)->text();
    // The categories and classifications of a purchase are the engine's.
    for (Variant *v : {&r.varCategoryNumber, &r.varSubCategoryNumber, &r.varClassification1ItemNumber,
                       &r.varClassification1SubItemNumber, &r.varClassification2ItemNumber,
                       &r.varClassification2SubItemNumber})
        *v = Variant::missing();
    r.lngTransactionFlagType = TransactionFlagType;

    // 8. The paying side.
    if (IsTempSplitTransaction) {
        // A split line takes its account, date, number and payee from the members the opener set,
        // not from the controls; 0 becomes Null.
        r.varToOrFundAccountNumber = FundAccountNumber ? Variant::fromLong(FundAccountNumber) : Variant::null();
        r.dtmTransactionDate = TransactionDate;
        r.strTransactionNumber = TransactionNumber;
        r.varPayeeNumber = PayeeNumber ? Variant::fromLong(PayeeNumber) : Variant::null();
    } else {
        r.varToOrFundAccountNumber =
            cboBI(2)->ListIndex() >= 0 ? Variant::fromLong(selectedItemData(cboBI(2))) : Variant::null();
        const QString date = txtBI(5)->text().trimmed();
        if (date.isEmpty()) {
            if (IsPaymentCalendarTransaction) {
                refuse(QStringLiteral("Please enter the next due date."), Msg::Exclamation, txtBI(5));
                return;
            }
            // An unscheduled purchase may go without a date and is then stored with the greatest
            // date. A scheduled one needs a date to be due on, hence the refusal above.
            r.dtmTransactionDate = qdf.qdfMaxDate();
        } else {
            try {
                r.dtmTransactionDate = qdf.ConvertToDate(date);
            } catch (const std::exception &) {
                refuse(InvalidDateMessage(), Msg::Exclamation, txtBI(5));
                return;
            }
        }
        r.strTransactionNumber = cboBI(3)->Text();
        // This case does not stop the save: the number is dropped from the box and the record
        // alike, and the work goes on.
        if (!r.strTransactionNumber.isEmpty() && IsPaymentCalendarTransaction) {
            MessageBox::ask(QStringLiteral("A scheduled transaction's number must be left blank. ") +
                                QStringLiteral("You can enter the number when you enter the transaction."),
                            Msg::OkOnly, Msg::Information, strAppTitle);
            cboBI(3)->setText(QString());
            r.strTransactionNumber.clear();
        }
        r.varPayeeNumber = cboBI(4)->ListIndex() >= 0 ? Variant::fromLong(selectedItemData(cboBI(4))) : Variant::null();
    }

    // 9. The schedule.
    ScheduleTiming timing;
    // These are the values for blank boxes: 1 as the extra frequency value, and the greatest date
    // for a schedule without expiration. An unscheduled purchase gets the same pair below.
    qint32 extInfo = 1;
    QDate lastDueDate = qdf.qdfMaxDate();
    if (IsPaymentCalendarTransaction) {
        timing.lngFrequencyType = cboFrequencyType->ListIndex() >= 0 ? selectedItemData(cboFrequencyType)
                                                                     : qint32(qdfFTMonthly);
        if (txtFrequencyExtInfo->isEnabled() && !txtFrequencyExtInfo->text().trimmed().isEmpty())
            extInfo = txtFrequencyExtInfo->text().trimmed().toInt();
        if (txtLastDueDate->isEnabled()) {
            const QString last = txtLastDueDate->text().trimmed();
            if (!last.isEmpty()) {
                try {
                    lastDueDate = qdf.ConvertToDate(last);
                } catch (const std::exception &) {
                    refuse(InvalidDateMessage(), Msg::Exclamation, txtLastDueDate);
                    return;
                }
            }
        } else {
            // With the expiration box disabled, the schedule ends on its next due date: due on 15
            // March, it also expires on 15 March. The comparison below lets equal dates pass and
            // would refuse 14 March.
            lastDueDate = r.dtmTransactionDate;
        }
        if (lastDueDate < r.dtmTransactionDate) {
            refuse(QStringLiteral("The expiration date cannot be earlier than the next due date."), Msg::Exclamation,
                   txtLastDueDate);
            return;
        }
        timing.varFrequencyExtInfo = Variant::fromLong(extInfo);
        timing.varLastDueDate = Variant(lastDueDate);
    } else {
        timing.lngFrequencyType = qdfFTNone;
        timing.varFrequencyExtInfo = Variant::fromLong(1);
        timing.varLastDueDate = Variant(qdf.qdfMaxDate());
    }

    // 10-12. One unit: the purchase, the ticks of a changed schedule, and for an entered
    // occurrence its tick and the schedule's move (or deletion). A failure anywhere leaves the
    // file as it was, so an occurrence is never entered twice.
    const bool timingChanged = r.lngModifyType == qdfMTRTEdit && IsPaymentCalendarTransaction &&
                               (r.dtmTransactionDate != LoadedNextDueDate ||
                                timing.lngFrequencyType != LoadedFrequencyType || extInfo != LoadedFrequencyExtInfo ||
                                lastDueDate != LoadedLastDueDate);
    // Moving the next due date from 1 May to 3 May sets timingChanged and removes the ticks of
    // that record; changing only the price keeps them. FinishEnteringDueOccurrence gets the
    // TransactionDate member and not the date typed in the box, because the user may enter the
    // occurrence with another date.
    auto upkeep = [&](qint32 lngRecordNumber) {
        if (timingChanged)
            gdbQdf->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=?"),
                            {Variant::fromLong(lngRecordNumber)});
        if (enter)
            FinishEnteringDueOccurrence(scheduleNumber, TransactionDate);
    };
    // Missing stands for a record that has no number yet; the save puts the new number into this
    // variable, and it is read back further down. An edit names its record here.
    Variant varRecordNumber =
        r.lngModifyType == qdfMTRTNew ? Variant::missing() : Variant::fromLong(r.lngTransactionRecordNumber);
    int lngFailedStage = tssNone;
    const long lngErrNumber = SaveTransactionUnit(r, varRecordNumber, lngFailedStage, timing, upkeep);
    if (lngErrNumber != 0) {
        // Only an overlong number leaves the dialog open, since the user can shorten it and press
        // OK again. The permitted length is read from the table field, so the message follows the
        // field's size. Other failures are reported and close the dialog with Cancel still true.
        if (lngFailedStage == tssRecord && lngErrNumber == qdfENDataIsTooBig) {
            refuse(QStringLiteral("The number can have at most ") +
                       QString::number(qdf.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                         QStringLiteral("TransactionNumber"))) +
                       QStringLiteral(" digits, letters or other characters."),
                   Msg::Exclamation, cboBI(3));
            return;
        }
        if (lngFailedStage == tssAfter && enter)
            MessageBox::ask(
                WriteFailureText(QStringLiteral("Cannot change the transaction. Please contact us."),
                                 lngErrNumber),
                Msg::OkOnly, Msg::Critical, strAppTitle);
        else
            ReportTransactionSaveFailure(lngErrNumber);
        finish(false);
        return;
    }
    // The results are set only after a successful save, so after a failure the opener still finds
    // the number it passed in and FrequencyInfoModified false.
    if (r.lngModifyType == qdfMTRTNew)
        TransactionRecordNumber = varRecordNumber.toLong();
    if (timingChanged)
        FrequencyInfoModified = true;
    finish(true);
}
