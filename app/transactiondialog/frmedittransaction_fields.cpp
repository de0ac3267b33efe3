// frmEditTransaction: what committing each field checks and changes in the rest of the dialog.
// When a combo commits is the shared EditComboBookkeeping's affair; the checks themselves are the
// shared field validators'.
#include "transactiondialog/frmedittransaction.h"

#include "calendar/schedule.h"
#include "register/accountandinvestmentvalidators.h"
#include "register/amountvalidators.h"
#include "register/categorypicklist.h"
#include "register/categoryvalidator.h"
#include "register/classificationvalidators.h"
#include "register/combovalidatorsupport.h"
#include "register/datevalidator.h"
#include "register/numberandpayeevalidators.h"
#include "register/picklistfillers.h"
#include "register/splitlinesbackup.h"
#include "register/subcategoryvalidator.h"
#include "register/transactionsave.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLineEdit>

namespace {

// Checks a field when it is committed and carries the outcome into the rest of the dialog.
// commitCombo routes a combo by its index: the account, the investment and the three fields that
// can hold a split have commit methods of their own, the others go straight to a validator. Text
// boxes pass through txtET_LostFocus, and false means that the field did not pass. The handlers
// share mlngEditActivity and the chosen account's number and type, so an account commit must
// finish its work on the old account before it refreshes them. ctlLastField records the field last
// entered, for the commit that OK makes.
qint32 selectedItemData(const PickList *combo)
{
    // With no row selected the answer is 0, so a caller that must tell an empty combo from a
    // number tests ListIndex itself.
    return combo->ListIndex() >= 0 ? combo->ItemData(combo->ListIndex()) : 0;
}

void selectWholeText(QLineEdit *box) { box->setSelection(0, static_cast<int>(box->text().size())); }

}  // namespace

void frmEditTransaction::cboET_GotFocus(int index)
{
    // CommitActiveField looks here for the field to commit once OK has taken the focus.
    ctlLastField = cboET(index);
    m_combos->GotFocus(index);
}

// Returns whether the field passed. blnFromClick makes a difference for two combos only: the
// category (5), whose Tag it updates, and the activity (12), whose layout change it triggers.
bool frmEditTransaction::commitCombo(int index, bool blnFromClick)
{
    auto cbo = [this](int i) { return cboET(i); };
    // Combos 2 and 3 hold investment accounts in an investment transfer and fund accounts
    // otherwise. refillListsAfterDialog fills them by the same rule, so the two must change
    // together.
    const qint32 accountKinds =
        isInvestmentDialog() && mlngEditActivity == qdfTTTransfer ? qint32(qdfBATInvestment) : qint32(qdfBATFund);
    switch (index) {
    case 0:
        return commitAccount();
    case 1:
        return commitInvestment();
    case 2: {
        if (!ValidateAccountCombo(cbo(2), accountKinds, cbo(3)))
            return false;
        // In a transfer combo 2 is the entry's own account, which is how readRecord takes it, so
        // the chosen account and the layout have to follow it. For other activities combo 0 has
        // that role.
        if (mlngEditActivity == qdfTTTransfer) {
            UpdateChosenAccountType();
            LayoutEditArea(mlngEditActivity, mblnHasAccountItem);
        }
        return true;
    }
    case 3:
        return ValidateAccountCombo(cbo(3), accountKinds, cbo(2));
    case 4:
        return ValidatePayeeCombo(cbo(4));
    case 5:
    case 7:
    case 9:
        return commitSplitField(index, blnFromClick);
    case 6:
        return ValidateSubCategoryCombo(cbo(6), cbo(5), BasicAccountType, cbo(7), cbo(8), cbo(9), cbo(10));
    case 8:
        // The number after the parent combo is the classification slot: 0 for combos 7 and 8, 1
        // for combos 9 and 10. After it come the other slot's pair and then the category pair.
        return ValidateClassificationSubItemCombo(cbo(8), cbo(7), 0, cbo(9), cbo(10), cbo(5), cbo(6));
    case 10:
        return ValidateClassificationSubItemCombo(cbo(10), cbo(9), 1, cbo(7), cbo(8), cbo(5), cbo(6));
    case 11: {
        // The number is checked against the own account: combo 0 where the layout shows it,
        // otherwise combo 2. isVisibleTo asks about the layout, so it answers correctly even while
        // the dialog itself is not on screen.
        PickList *account = cbo(0)->isVisibleTo(this) ? cbo(0) : cbo(2);
        if (account->ListIndex() < 0) {
            // With no account chosen this entry has no account to refer to, so it is emptied
            // before the check runs with account 0.
            if (cbo(11)->Text() == strNextCheckNumberText)
                cbo(11)->setText(QString());
            return ValidateNumberCombo(cbo(11), 0);
        }
        return ValidateNumberCombo(cbo(11), selectedItemData(account));
    }
    case 12:
        // Only a pick from the list lays the dialog out again; leaving the field otherwise passes
        // without any change. A pick that leaves no row selected is laid out as qdfTTNone.
        if (blnFromClick)
            LayoutEditArea(cbo(12)->ListIndex() >= 0 ? selectedItemData(cbo(12)) : qint32(qdfTTNone),
                           cbo(1)->ListIndex() >= 0);
        return true;
    default:
        return true;
    }
}

// Validates the account, then brings the temporary split lines into line with it, and only then
// refreshes the chosen account. The middle step finds the lines by mlngChosenAccountNumber, which
// must still hold the previous account at that point.
bool frmEditTransaction::commitAccount()
{
    if (!ValidateAccountCombo(cboET(0), BasicAccountType, nullptr))
        return false;
    if (blnCanSplit) {
        const bool emptied = cboET(0)->ListIndex() < 0;
        const qint32 newAccount = selectedItemData(cboET(0));
        if (emptied || newAccount != mlngChosenAccountNumber) {
            // The failure leaves the block as a number, 0 meaning none, so that the message box
            // opens after the BusyCursor has gone out of scope.
            long failed = 0;
            {
                BusyCursor busy;
                try {
                    // An emptied account deletes the lines. A changed one hands them over: going
                    // from account 3 to account 8, lines filed under 3 are refiled under 8. With
                    // no previous account (0) there is nothing to refile.
                    if (emptied) {
                        Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get(),
                                                               Variant::missing(), Variant::missing(),
                                                               Variant::missing(), FundOrderType);
                        SplitLinesBackup::forget();
                    } else if (mlngChosenAccountNumber != 0) {
                        // Lines that the split editor's Cancel could not put back move as the
                        // edit's lines.
                        db::Transaction unit;
                        SplitLinesBackup::putBack();
                        Qdf().ModifyTempSplitTransactionRecord(
                            qdfMTSTRTChangeParentAccountNumber, gdbQdf.get(), Variant::missing(),
                            Variant::fromLong(mlngChosenAccountNumber), Variant::fromLong(newAccount), FundOrderType);
                        unit.commit();
                        // The backup is dropped only after the commit. An exception on the way
                        // skips this line, so the backup is still there for another try.
                        SplitLinesBackup::forget();
                    }
                } catch (const CwlError &e) {
                    failed = TransactionSaveErrorNumber(e);
                } catch (const std::exception &) {
                    failed = qdfENFatalErr;
                }
            }
            if (failed != 0) {
                // The lines stay with the account they belong to; so does the field.
                const QString text = emptied
                    ? QStringLiteral("Cannot delete the transaction. Please contact us.")
                    : QStringLiteral("Cannot change the transaction. Please contact us.");
                MessageBox::ask(WriteFailureText(text, failed), Msg::OkOnly, Msg::Critical, strAppTitle);
                SetFocusAndSelect(cboET(0));
                return false;
            }
            // The split lines have just been deleted, so a category still reading as split would
            // refer to nothing. Its text, Tag and selection are cleared, and the combo is
            // committed on its own so that the change takes effect.
            if (emptied && !strReservedSplit.isEmpty() && cboET(5)->Text() == strReservedSplit) {
                cboET(5)->setText(QString());
                cboET(5)->setTag(QString());
                if (cboET(5)->ListIndex() != -1)
                    cboET(5)->setListIndex(-1);
                m_combos->CommitAlone(5, true);
            }
        }
    }
    // This has to stay below the block above, which compares with the previous account and moves
    // lines away from it.
    UpdateChosenAccountType();
    if (!isInvestmentDialog())
        LayoutEditArea(mlngEditActivity, mblnHasAccountItem);
    return true;
}

// Validates the investment, refills the activity list if it no longer fits the investment's type,
// and lays the dialog out for the activity that is then selected.
bool frmEditTransaction::commitInvestment()
{
    if (!ValidateInvestmentCombo(cboET(1), BasicAccountType))
        return false;
    const bool selected = cboET(1)->ListIndex() >= 0;
    // Stays empty when no investment is selected or its type could not be read; both count as a
    // mismatch below.
    std::optional<qint32> itemType;
    if (selected)
        itemType = ComboValidator::readLong(grecAccountItem.get(), selectedItemData(cboET(1)),
                                            QStringLiteral("AccountItemTypeNumber"));
    bool tagIsNumber = false;
    const qint32 tag = cboET(12)->Tag().toInt(&tagIsNumber);
    // The activity combo's Tag is compared as the item type its list was filled for. With Tag 2,
    // an investment of type 2 keeps the list, while type 3, an unknown type or no investment
    // refills it. A Tag that is not a number asks for a refill only once an investment is
    // selected.
    const bool refill = tagIsNumber ? (!selected || !itemType || *itemType != tag) : selected;
    if (refill)
        RefillActivitiesForInvestment(cboET(12), cboET(1), BasicAccountType);
    LayoutEditArea(cboET(12)->ListIndex() >= 0 ? selectedItemData(cboET(12)) : qint32(qdfTTNone), selected);
    return true;
}

// Commits the category (5) or a classification item (7 or 9). It gathers what the validator needs
// to know about the transaction, calls it, and then acts on what comes back through curTotal and
// blnListsChanged.
bool frmEditTransaction::commitSplitField(int index, bool blnFromClick)
{
    PickList *field = cboET(index);
    bool result = true;
    // Type 255 means that no account is chosen, and split lines need one. After the message the
    // field is emptied but the method goes on, so the validator sees a blank field.
    if (!strReservedSplit.isEmpty() && field->Text() == strReservedSplit && blnCanSplit &&
        mlngChosenAccountType == 255) {
        MessageBox::ask(QStringLiteral("Please choose an account first; then you can split the transaction."), Msg::OkOnly,
                        Msg::Exclamation, strAppTitle);
        field->setText(QString());
        if (field->ListIndex() != -1)
            field->setListIndex(-1);
    }
    if (index == 5 && blnFromClick && field->ListIndex() >= 0) {
        const qint32 number = selectedItemData(field);
        const std::optional<qint32> type =
            ComboValidator::readLong(grecCategory.get(), number, QStringLiteral("CategoryType"));
        const std::optional<qint32> attr =
            ComboValidator::readLong(grecCategory.get(), number, QStringLiteral("CategoryAttr"));
        // The Tag keeps the text of the last ordinary category picked. The reserved split and
        // buy-investment categories clear it; other reserved ones leave it as it was.
        if (type && *type != qdfCTReserved)
            field->setTag(field->Text());
        else if (attr && (*attr == qdfCAReservedSplit || *attr == qdfCAReservedBuyInvestment))
            field->setTag(QString());
    }

    qint32 lngRecordNumber = EditTransactionType == qdfMTRTNew ? 0 : TransactionRecordNumber;
    qint32 lngRecordType = qdfTRTCommon;
    qint32 lngFlag = 0;
    QDate dtmDate = Qdf().qdfMaxDate();
    const bool edit = EditTransactionType != qdfMTRTNew;
    // Only the category check takes the record type, the flag and the date, so an unreadable date
    // does not hold up a classification.
    if (index == 5) {
        qint32 marked = 0;
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuETMarkAsFlag"))) {
            if (item->Checked()) {
                marked = item->Tag().toInt();
                break;
            }
        }
        if (IsPaymentCalendarTransaction)
            lngRecordType = qdfTRTPaymentCalendar;
        else if (m_menus->item(QStringLiteral("mnuETMarkAsVoid"))->Checked())
            lngRecordType = qdfTRTVoid;
        qint32 stored = 0;
        if (edit) {
            // The & binds tighter than |=, so just the split bit of the stored type is added to
            // the type chosen above.
            lngRecordType |= ComboValidator::readLong(grecTransactionRecord.get(), TransactionRecordNumber,
                                                      QStringLiteral("TransactionRecordType"))
                                 .value_or(0) &
                             qdfTRTSplit;
            stored = ComboValidator::readLong(grecTransactionRecord.get(), TransactionRecordNumber,
                                              QStringLiteral("TransactionFlagType"))
                         .value_or(0);
        }
        // The menu's mark goes above the low four bits, which keep what is stored. With mark 2 and
        // a stored value of 53, 53 & 15 is 5 and the result is 2 * 16 + 5 = 37.
        lngFlag = IsPaymentCalendarTransaction ? 0 : marked * 16 + (edit ? (stored & 15) : 0);
        if (!txtET(2)->text().isEmpty()) {
            try {
                dtmDate = Qdf().ConvertToDate(txtET(2)->text());
            } catch (const std::exception &) {
                SetFocusAndSelect(txtET(2));
                // No return yet: the total is still looked at, and if both are unreadable the
                // focus ends on the total.
                result = false;
            }
        }
    }
    Currency curTotal;
    if (blnCanSplit && !txtET(5)->text().isEmpty()) {
        const std::optional<Currency> total = ValidatorNumberText::readMoney(txtET(5)->text());
        if (!total) {
            SetFocusAndSelect(txtET(5));
            result = false;
        } else {
            curTotal = *total;
        }
    }
    if (!result)
        return false;

    // The validator may change curTotal, so the typed total is kept for the comparison further
    // down.
    const Currency curTotalBefore = curTotal;
    bool blnListsChanged = false;
    bool valid = false;
    if (index == 5) {
        const Variant payee =
            cboET(4)->ListIndex() >= 0 ? Variant::fromLong(selectedItemData(cboET(4))) : Variant::null();
        valid = ValidateCategoryCombo(field, mlngChosenAccountNumber, mlngEditActivity, EditTransactionType,
                                      lngRecordNumber, lngRecordType, dtmDate, cboET(11)->Text(), payee, lngFlag,
                                      curTotal, blnListsChanged, cboET(6), cboET(7), cboET(8), cboET(9), cboET(10));
    } else {
        const int slot = index == 7 ? 0 : 1;
        valid = ValidateClassificationItemCombo(field, slot, mlngChosenAccountNumber, mlngEditActivity,
                                                EditTransactionType, IsPaymentCalendarTransaction, curTotal,
                                                blnListsChanged, blnCanSplit, cboET(index + 1),
                                                cboET(index == 7 ? 9 : 7), cboET(index == 7 ? 10 : 8), cboET(5),
                                                cboET(6));
    }
    // Done even when the field was refused, because the lists may have changed before the refusal.
    if (blnListsChanged)
        refillListsAfterDialog();
    if (valid && index == 5 && !strReservedBuyInvestment.isEmpty() && field->Text() == strReservedBuyInvestment) {
        // The purchase dialog has written the transaction: the dialog ends as saved.
        FinishEdit(false, false, lngRecordNumber);
        return true;
    }
    // A new split entry without a total takes the one that came back: blank before and 120 after
    // puts 120 in the box. A total the user typed, or an existing transaction's, is left alone.
    if (valid && !strReservedSplit.isEmpty() && field->Text() == strReservedSplit && curTotalBefore.isZero() &&
        EditTransactionType == qdfMTRTNew) {
        txtET(5)->setText(ValidatorNumberText::formatMoney(curTotal));
        selectWholeText(txtET(5));
    }
    return valid;
}

// Refills the combos whose lists another dialog may have changed, with the account kinds that fit
// the current dialog and activity.
void frmEditTransaction::refillListsAfterDialog()
{
    // Filling a combo is not an edit by the user. Restoring DataChanged keeps anyFieldChanged from
    // taking the refill for one and saving an untouched entry.
    auto keep = [](PickList *combo, auto fill) {
        const bool changed = combo->DataChanged();
        fill();
        combo->setDataChanged(changed);
    };
    if (isFundDialog()) {
        for (int i : {0, 2, 3})
            keep(cboET(i), [&] { FillAccountCombo(cboET(i), qdfBATFund, false, 0); });
        keep(cboET(4), [&] { FillPayeeCombo(cboET(4), false, 0); });
    } else {
        keep(cboET(1), [&] { FillInvestmentCombo(cboET(1), BasicAccountType, false, 0); });
        if (mlngEditActivity == qdfTTTransfer) {
            for (int i : {2, 3})
                keep(cboET(i), [&] { FillAccountCombo(cboET(i), qdfBATInvestment, false, 0); });
        } else {
            keep(cboET(0), [&] { FillAccountCombo(cboET(0), qdfBATInvestment, false, 0); });
            for (int i : {2, 3})
                keep(cboET(i), [&] { FillAccountCombo(cboET(i), qdfBATFund, false, 0); });
        }
    }
}

// ---- Text boxes and schedule fields ----

void frmEditTransaction::txtET_GotFocus(int index) { ctlLastField = txtET(index); }

// Runs the check that belongs to the text box and selects its whole text if it passes. Box 1, the
// memo, has no check and passes as it is.
bool frmEditTransaction::txtET_LostFocus(int index)
{
    bool valid = true;
    QLineEdit *quantity = txtET(3);
    QLineEdit *price = txtET(4);
    QLineEdit *commission = txtET(0);
    QLineEdit *total = txtET(5);
    const qint32 activity = mlngEditActivity;
    try {
        switch (index) {
        case 0:
            valid = ValidateCommissionText(commission, true, quantity, price, total, BasicAccountType, activity);
            break;
        case 2:
            valid = ValidateDateText(txtET(2));
            break;
        case 3: {
            const bool calc = activity != qdfTTIncrease && activity != qdfTTDecrease && activity != qdfTTTransfer;
            valid = ValidateQuantityText(quantity, calc, price, commission, total, BasicAccountType, activity);
            break;
        }
        case 4:
            valid = ValidatePriceText(price, true, quantity, commission, total, BasicAccountType, activity);
            break;
        case 5: {
            const bool fund = isFundDialog();
            // Negative totals are for the fund dialog, and there only for an activity that has a
            // reverse; 255 means it has none. readRecord later turns such a total into a positive
            // one of the reverse activity.
            const bool negative =
                fund && Qdf()
                                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeReverseTransactionType,
                                                                    activity, BasicAccountType, QString(), false)
                                .toLong() != 255;
            // The total asks for calculation for these four investment activities only, a narrower
            // rule than the one for quantity, which excludes just increase, decrease and transfer.
            const bool calc = !fund && (activity == qdfTTBuy || activity == qdfTTSell ||
                                        activity == qdfTTReinvestDivident || activity == qdfTTReinvestInterest);
            valid = ValidateAmountText(fund ? 0 : 1, total, negative, calc, quantity, price, commission,
                                       BasicAccountType, activity);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &e) {
        // A check that throws counts as not passed, so the value is not taken as valid; the cause
        // goes to the log.
        qWarning("Transaction dialog: field %d was not checked: %s", index, e.what());
        return false;
    }
    if (valid)
        selectWholeText(txtET(index));
    return valid;
}

bool frmEditTransaction::txtFrequencyExtInfo_LostFocus()
{
    return CheckFrequencyExtInfoBox(txtFrequencyExtInfo);
}

bool frmEditTransaction::txtLastDueDate_LostFocus()
{
    return CheckLastDueDateBox(txtLastDueDate);
}

void frmEditTransaction::cboFrequencyType_Click()
{
    // Which schedule boxes are enabled matters later: CommitActiveField skips a disabled one and
    // readRecord does not read its text.
    EnableFrequencyControls(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
}
