// frmEditTransaction: filling the fields once, from the stored record, the schedule whose
// occurrence is entered, or the caller's defaults; and the temporary split set of the
// transaction.
#include "transactiondialog/frmedittransaction.h"

#include "calendar/schedule.h"
#include "register/categorypicklist.h"
#include "register/classificationview.h"
#include "register/picklistfillers.h"
#include "register/splitlinesbackup.h"
#include "register/transactionsave.h"
#include "register/transactionview.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "qdfshowntext.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The entry whose ItemData is value, else the fallback text.
void selectByValue(PickList *combo, const Variant &value, const QString &fallback)
{
    // No value is an ordinary case here, for instance a new transaction without a default account.
    // The box then shows the fallback instead of an entry.
    if (value.isNull() || value.isEmpty() || value.isMissing()) {
        combo->setText(fallback);
        return;
    }
    // A stored value may have no entry in the list. The fallback text then lets the box still show
    // what the record says.
    const int index = combo->findItemData(value.toLong());
    if (index < 0) {
        combo->setText(fallback);
        return;
    }
    // An entry that is already chosen is not set a second time.
    if (combo->ListIndex() != index)
        combo->setListIndex(index);
}

// The whole text is selected, so that typing in the box replaces it.
void showText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setSelection(0, static_cast<int>(text.size()));
}

}  // namespace

// Fills the dialog in an order that matters: the stored row first, then each list before the
// choice in it and each parent list before the one that depends on it, then the layout, the
// changed marks, the split lines and the focus. It reads through shared cursors, which the fill
// helpers may move. If the split lines fail, it ends with m_finished set and no field focused.
void frmEditTransaction::LoadTransaction()
{
    const clsQdf &qdf = Qdf();
    // There are three cases. Editing shows the row as it is. Entering a schedule's occurrence
    // takes the accounts, payee, category and amounts from the row, but its number, date, flag and
    // void mark start as for a new transaction. A new transaction reads no row and shows the
    // caller's defaults.
    const bool edit = EditTransactionType != qdfMTRTNew;
    const bool enter = !edit && EnterPaymentCalendarTransactionWork;
    const bool stored = edit || enter;

    // Step 2: the row.
    qint32 own = 0;
    qint32 flagType = 0;
    qint32 recordType = 0;
    // Starts as the dialog's type and is replaced by that of the account which owns the row. The
    // two may differ, and the field readers below are given both where it matters.
    qint32 recordBasic = BasicAccountType;
    if (stored) {
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
        own = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong();
        if (edit) {
            flagType = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
            recordType = grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong();
        }
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(own)});
        recordBasic =
            qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                .toLong();
    }
    // This is a reference to the shared cursor, not a copy. Whatever moves grecTransactionRecord
    // also changes what row reads.
    const db::TableCursor &row = *grecTransactionRecord;

    // Step 3: flag and void.
    FillMarkAsFlagMenu();
    // Read after the menu has been filled, since the loops below set the check marks on these very
    // items.
    const QList<MenuItem *> flags = m_menus->array(QStringLiteral("mnuETMarkAsFlag"));
    MenuItem *voidItem = m_menus->item(QStringLiteral("mnuETMarkAsVoid"));
    // Just an edited, non-scheduled transaction has a flag and void mark to show. A schedule, an
    // entered occurrence and a new transaction start as unreconciled and not void.
    if (edit && !IsPaymentCalendarTransaction) {
        const qint32 flag = TransactionFlagField(fgtValue, row, own).toLong();
        for (MenuItem *item : flags)
            item->setChecked(item->Tag().toInt() == flag);
        // Void is a bit within the record type, so it is tested with a mask; other bits may be set
        // beside it.
        voidItem->setChecked((recordType & qdfTRTVoid) != 0);
        SetLabelText(lblET(17), TransactionFlagField(fgtText, row, own).toString(), true, 1, false, true);
        lblET(17)->setVisible(true);
        SetLabelText(lblET(18), TransactionFlagField(fgtMark, row, own).toString(), true, 2, false, false);
        lblET(18)->setVisible(false);
    } else {
        for (MenuItem *item : flags)
            item->setChecked(item->Tag().toInt() == qdfTFTUnreconciled);
        voidItem->setChecked(false);
        SetLabelText(lblET(17), QString(), true, 1, false, true);
        // The flag caption stays visible though empty, except for a schedule.
        lblET(17)->setVisible(!IsPaymentCalendarTransaction);
        SetLabelText(lblET(18), QString(), true, 2, false, false);
        lblET(18)->setVisible(false);
    }
    (void)flagType;
    // Taken once the menu matches the row, so these members hold the state before the user touches
    // it.
    m_loadedFlag = markedFlag();
    m_loadedVoid = voidItem->Checked();
    m_flagAccount = stored ? own : 0;
    // Setting the captions above is part of loading, so it must not count as a change.
    ChangedFlag::of(lblET(17))->clear();
    ChangedFlag::of(lblET(18))->clear();

    // Step 4: the fields.
    lblET(1)->setText(QStringLiteral("Account:"));
    lblET(1)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Turns null and empty values into an empty text, so that the fallbacks below can be passed on
    // without a check.
    auto textOf = [](const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); };

    // Account.
    if (stored) {
        // The owner of the stored row is passed to the fill, whereas the fill for a new
        // transaction names no account.
        FillAccountCombo(cboET(0), BasicAccountType, true, own);
        selectByValue(cboET(0), Variant::fromLong(own), QString());
    } else {
        FillAccountCombo(cboET(0), BasicAccountType, false, 0);
        selectByValue(cboET(0), HasDefaultAccountNumber ? Variant::fromLong(DefaultAccountNumber) : Variant::null(),
                      QString());
    }
    // The tag keeps the text the box had after loading. Most boxes below get theirs in the same
    // way, right after their choice is made.
    cboET(0)->setTag(cboET(0)->Text());
    // Investment.
    FillInvestmentCombo(cboET(1), BasicAccountType, false, 0);
    if (stored) {
        selectByValue(cboET(1), TransactionInvestmentField(fgtValue, row), QString());
        cboET(1)->setTag(cboET(1)->Text());
    } else {
        selectByValue(cboET(1),
                      HasDefaultAccountItemNumber ? Variant::fromLong(DefaultAccountItemNumber) : Variant::null(),
                      QString());
        // Unlike the Account box, this one keeps an empty tag even when a default investment was
        // just chosen.
        cboET(1)->setTag(QString());
    }
    // From and To accounts.
    const qint32 accountKinds =
        (BasicAccountType & qdfBATInvestment) && !isFundDialog() && TransactionType == qdfTTTransfer
            ? qint32(qdfBATInvestment)
            : qint32(qdfBATFund);
    FillAccountCombo(cboET(2), accountKinds, false, 0);
    FillAccountCombo(cboET(3), accountKinds, false, 0);
    if (stored) {
        selectByValue(cboET(2), TransactionFromAccountField(fgtValue, row, BasicAccountType), QString());
        cboET(2)->setTag(cboET(2)->Text());
        selectByValue(cboET(3), TransactionToAccountField(fgtValue, row, own), QString());
        cboET(3)->setTag(cboET(3)->Text());
    } else {
        // A given account is the source of a new transfer. For other activities it belongs in the
        // Account box, and From starts empty.
        selectByValue(cboET(2),
                      TransactionType == qdfTTTransfer && HasDefaultAccountNumber
                          ? Variant::fromLong(DefaultAccountNumber)
                          : Variant::null(),
                      QString());
        cboET(2)->setTag(cboET(2)->Text());
        cboET(3)->setText(QString());
        cboET(3)->setTag(QString());
        // An activity of a given investment account goes from or to its cash account, as in its
        // register.
        if (isInvestmentDialog() && HasDefaultAccountNumber && TransactionType != qdfTTTransfer) {
            grecAssociatedAccountInfo->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAssociatedAccountInfo->Seek({Variant::fromLong(DefaultAccountNumber)});
            // Without an associated account both boxes stay empty and the user chooses.
            if (!grecAssociatedAccountInfo->NoMatch()) {
                const Variant cash = grecAssociatedAccountInfo->Fields(QStringLiteral("AssociatedAccountNumber"));
                // Money spent comes from the cash account and money received goes to it. For Buy
                // the cash account is chosen in From, box 2; for Sell or a dividend in To, box 3.
                // An activity in neither group leaves both boxes empty.
                const bool paid = TransactionType == qdfTTBuy || TransactionType == qdfTTOtherExpense;
                const bool received = TransactionType == qdfTTSell || TransactionType == qdfTTDivident ||
                                      TransactionType == qdfTTInterest || TransactionType == qdfTTOtherIncome;
                if (paid || received) {
                    PickList *box = paid ? cboET(2) : cboET(3);
                    selectByValue(box, cash, QString());
                    box->setTag(box->Text());
                }
            }
        }
    }
    // Payee.
    FillPayeeCombo(cboET(4), false, 0);
    if (stored) {
        selectByValue(cboET(4), TransactionPayeeField(fgtValue, row), QString());
        cboET(4)->setTag(cboET(4)->Text());
    } else {
        cboET(4)->setText(QString());
        cboET(4)->setTag(QString());
    }
    // Category and sub-category.
    const qint32 directionBasic = stored ? recordBasic : BasicAccountType;
    const qint32 directionKind = (directionBasic & qdfBATFund) ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                                                               : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
    // When the money goes down an expense is the likelier choice, so the fill is asked to put that
    // section first. LayoutEditArea works this out again for each activity.
    const bool expenseFirst =
        qdf.GetBasicAccountTransactionTypeInfo(directionKind, TransactionType, directionBasic, QString(), false).toLong() ==
        qdfIODTDecrease;
    FillCategoryCombo(cboET(5), cfcEmptyFirst | cfcReserved | cfcIncome | cfcExpense, BasicAccountType, false, false, 0,
                      0, nullptr, true, expenseFirst);
    bool split = false;
    if (stored) {
        // The record's own text is the fallback, so a category without an entry in the list is
        // still shown by name.
        selectByValue(cboET(5), TransactionCategoryField(fgtValue, row, own, BasicAccountType, recordBasic, false),
                      textOf(TransactionCategoryField(fgtText, row, own, BasicAccountType, recordBasic, false)));
        cboET(5)->setTag(cboET(5)->Text());
        // A split transaction is recognised by its category showing the reserved split name. The
        // first test keeps a blank category from matching when that name is empty. The result
        // steers the classification readers below and decides in step 7 whether lines are copied.
        split = !strReservedSplit.isEmpty() && cboET(5)->Text() == strReservedSplit;
    } else {
        cboET(5)->setText(QString());
        cboET(5)->setTag(QString());
    }
    // The sub-category list depends on the category just chosen, so it can be filled only now.
    FillSubCategoryCombo(cboET(6), cboET(5), BasicAccountType, false, 0);
    if (stored)
        selectByValue(cboET(6), TransactionSubCategoryField(fgtValue, row, own),
                      textOf(TransactionSubCategoryField(fgtText, row, own)));
    else
        cboET(6)->setText(QString());
    // Classifications.
    using Accessor = Variant (*)(qint32, const db::TableCursor &, qint32, bool);
    // The readers for the first and second classification stand in the same order as the box
    // pairs: index 0 goes with boxes 7 and 8, index 1 with 9 and 10.
    const Accessor items[2] = {TransactionClassification1ItemField, TransactionClassification2ItemField};
    const Accessor subItems[2] = {TransactionClassification1SubItemField, TransactionClassification2SubItemField};
    for (int k = 0; k < 2; ++k) {
        PickList *item = cboET(7 + 2 * k);
        PickList *sub = cboET(8 + 2 * k);
        FillClassificationItemCombo(item, k, false, 0, 0, nullptr);
        if (stored) {
            // The split flag is handed on, since a split transaction has several lines rather than
            // one set of classifications.
            selectByValue(item, items[k](fgtValue, row, own, split), textOf(items[k](fgtText, row, own, split)));
            item->setTag(item->Text());
        } else {
            item->setText(QString());
            item->setTag(QString());
        }
        // Filled after the item is chosen, for the same reason as the sub-category.
        FillClassificationSubItemCombo(sub, item, false, 0);
        if (stored)
            selectByValue(sub, subItems[k](fgtValue, row, own, split), QString());
        else
            sub->setText(QString());
    }
    // Commission and memo.
    showText(txtET(0), stored ? TransactionCommissionText(row, recordBasic) : QString());
    showText(txtET(1), stored ? TransactionMemoText(row, own, recordBasic) : QString());
    // Number.
    FillNumberCombo(cboET(11), false, 0);
    if (edit)
        selectByValue(cboET(11), TransactionNumberField(fgtValue, row), textOf(TransactionNumberField(fgtText, row)));
    else
        cboET(11)->setText(QString());
    // The activity's title, then the activity.
    if (isFundDialog()) {
        // The title row names the activity in a fund dialog. An investment dialog has an Activity
        // list instead, so the row's caption is hidden there.
        lblET(0)->setVisible(true);
        SetLabelText(lblET(0),
                     shownLookupText(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName,
                                                                            TransactionType, BasicAccountType,
                                                                            QString(), false)
                                         .toString()),
                     true, 0, false, true);
    } else {
        lblET(0)->setVisible(false);
    }
    // The list of activities depends on the investment chosen in box 1, so that choice has to be
    // made first.
    FillActivityCombo(cboET(12), cboET(1), BasicAccountType, false, 0);
    {
        // An activity that is not in the list gives a negative index, and the box then has no
        // entry chosen.
        const int index = cboET(12)->findItemData(TransactionType);
        cboET(12)->setListIndex(index);
    }
    // Date, quantity, price, total.
    if (edit)
        showText(txtET(2), TransactionDateText(row));
    else
        showText(txtET(2), TransactionDate == qdf.qdfMaxDate() || !TransactionDate.isValid()
                               ? QString()
                               : qdf.FormatDate(Variant(TransactionDate)));
    // Amounts are taken from the row for an edited transaction and for an entered occurrence
    // alike; a new one starts with empty boxes.
    showText(txtET(3), stored ? TransactionQuantityText(row) : QString());
    showText(txtET(4), stored ? TransactionPriceText(row) : QString());
    showText(txtET(5), stored ? textOf(TransactionTotalField(fgtText, row, BasicAccountType, false)) : QString());

    // A fund transfer shows its own account in the From field.
    const bool fundTransfer = isFundDialog() && TransactionType == qdfTTTransfer;
    // Must be set before the layout, which gives the Account row its room only if this box is
    // visible.
    cboET(0)->setVisible(!fundTransfer);
    lblET(1)->setVisible(!fundTransfer);
    // Kept as loaded, together with the old frequency and last due date read in step 6.
    if (edit && IsPaymentCalendarTransaction)
        mdtmOldNextDueDate = row.Fields(QStringLiteral("TransactionDate")).toDate();

    // Step 5: layout.
    fitCategoryBoxesToNames();
    // The account type comes first, because the layout asks the engine by it which columns to
    // show. The layout is also told whether an investment is chosen.
    UpdateChosenAccountType();
    LayoutEditArea(TransactionType, cboET(1)->ListIndex() >= 0);

    // Step 6: schedule fields (the readers below move the shared cursors: the row is read first).
    if (edit && IsPaymentCalendarTransaction) {
        // The fills and field readers above may have moved the shared cursor, so the row is sought
        // again before the schedule is read through it.
        grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
        showText(txtFrequencyExtInfo, GetScheduleFrequencyExtInfo(0, row).toString());
        // The first argument chooses the form: 0 gives the text for the box, 1 the value kept for
        // comparison. A null value is kept as 0.
        const Variant ext = GetScheduleFrequencyExtInfo(1, row);
        mlngOldFrequencyExtInfo = ext.isNull() ? 0 : ext.toLong();
        FillFrequencyTypeCombo(cboFrequencyType);
        mlngOldFrequencyType = GetScheduleFrequencyType(row);
        const int index = cboFrequencyType->findItemData(mlngOldFrequencyType);
        cboFrequencyType->setListIndex(index);
        showText(txtLastDueDate, GetScheduleLastDueDate(0, row).toString());
        // A schedule without a last due date is kept as an invalid QDate, which is distinct from
        // every real date.
        const Variant last = GetScheduleLastDueDate(1, row);
        mdtmOldLastDueDate = last.isNull() ? QDate() : last.toDate();
        // The box can be edited only for frequencies that have a last due date.
        txtLastDueDate->setEnabled(
            qdf.GetFrequencyTypeInfo(qdfFrequencyTypeIfHasLastDueDate, mlngOldFrequencyType).toBool());
    } else if (IsPaymentCalendarTransaction) {
        // A new schedule starts as monthly with an interval text of 1 and no last due date; that
        // box is enabled.
        showText(txtFrequencyExtInfo, QStringLiteral("1"));
        FillFrequencyTypeCombo(cboFrequencyType);
        cboFrequencyType->setListIndex(cboFrequencyType->findItemData(qdfFTMonthly));
        showText(txtLastDueDate, QString());
        txtLastDueDate->setEnabled(true);
    }

    // Every field as filled is unchanged.
    for (PickList *c : m_cboET)
        c->setDataChanged(false);
    // This has to follow all the fills, the layout's included, since any of them may have marked a
    // field as changed.
    for (QLineEdit *t : m_txtET)
        ChangedFlag::of(t)->clear();
    cboFrequencyType->setDataChanged(false);
    ChangedFlag::of(txtFrequencyExtInfo)->clear();
    ChangedFlag::of(txtLastDueDate)->clear();

    // Step 7: the temporary split set holds exactly this transaction's lines.
    if (!loadTempSplitLines(edit, enter, split)) {
        // A transaction whose lines could not be copied cannot be edited safely: OK would store
        // the lines that are missing.
        m_finished = true;
        return;
    }

    // Step 8: focus, on the field the form reads first (the Number or the Date at the top right,
    // else the Account), so that Tab runs on through the form in its order.
    ctlLastField = cboET(0)->isVisibleTo(this) ? static_cast<QWidget *>(cboET(0)) : txtET(2);
    // The first visible and enabled field in reading order wins. The frequency and last due date
    // are passed over though they are in the tab order, so a schedule also opens on a field of the
    // transaction itself. If none qualifies, the choice made above stands.
    for (QWidget *field : tabOrderFields()) {
        if (field->isVisibleTo(this) && field->isEnabled() && field != cboFrequencyType && field != txtLastDueDate) {
            ctlLastField = field;
            break;
        }
    }
    ctlLastField->setFocus();
    // Focus starts in the Account box, so its content counts as not yet validated.
    if (ctlLastField == cboET(0))
        blnComboValidated[0] = false;
}

// Empties the temporary split set and, for a split transaction, fills it again from the stored
// lines or from the schedule. Returns true once that is committed. On failure it returns false
// after either showing a message or leaving the error number for the caller, and LoadTransaction
// then stops.
bool frmEditTransaction::loadTempSplitLines(bool blnEdit, bool blnEnter, bool blnSplit)
{
    long number = 0;
    {
        // The busy cursor lives in this inner block, so it is gone before a message box appears
        // below.
        BusyCursor busy;
        try {
            // One unit: the set is emptied and refilled together, so that lines of an earlier edit
            // never join these and a failed copy leaves no part of them behind.
            SplitLinesBackup::forget();
            db::Transaction unit;
            // This runs in each case, so a new or unsplit transaction starts with an empty set.
            Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get(), Variant::missing(),
                                                   Variant::missing(), Variant::missing(), FundOrderType);
            // Editing lets the engine copy the stored lines. Entering an occurrence goes through
            // copyScheduleLines, because those lines need the occurrence's date instead of the
            // schedule's.
            if (blnEdit && blnSplit)
                Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTCopyFromSplit, gdbQdf.get(),
                                                       Variant::fromLong(TransactionRecordNumber), Variant::missing(),
                                                       Variant::missing(), FundOrderType);
            else if (blnEnter && blnSplit)
                copyScheduleLines();
            unit.commit();
            return true;
        } catch (const CwlError &e) {
            // The database error is turned into one of the save error numbers, which the branches
            // below compare. Other exceptions count as fatal.
            number = TransactionSaveErrorNumber(e);
        } catch (const std::exception &) {
            number = qdfENFatalErr;
        }
    }
    // The message names what the user asked for: entering an occurrence leaves it to the caller's
    // command; otherwise the dialog was opened to create or to change a transaction.
    if (EnterPaymentCalendarTransactionWork) {
        // No message is shown here, so the caller has to look at OpenErrNumber after loading
        // fails.
        OpenErrNumber = number;
    } else if (number == qdfENTableIsFull) {
        // A full table has its own report, the same one that a failed save uses.
        ReportTransactionSaveFailure(number);
    } else {
        const QString what = IsPaymentCalendarTransaction ? QStringLiteral("the scheduled transaction")
                                                          : QStringLiteral("the transaction");
        // Put together from the two cases, for instance "Cannot edit the scheduled transaction.
        // Please contact us."
        const QString text = (blnEdit ? QStringLiteral("Cannot edit ") : QStringLiteral("Cannot create ")) + what
                             + QStringLiteral(". Please contact us.");
        MessageBox::ask(WriteFailureText(text, number), Msg::OkOnly, Msg::Critical, strAppTitle);
    }
    return false;
}

// Writes a temporary split line for each split line of the schedule. It opens no transaction of
// its own and catches nothing: it relies on the unit in loadTempSplitLines, so a failure at the
// third line also undoes the first two and the emptying before them.
void frmEditTransaction::copyScheduleLines()
{
    // The link table gives the numbers of the lines that belong to the schedule. Sorting by record
    // number creates the copies in the same order as the originals.
    std::unique_ptr<db::Recordset> lines = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1, SplitTransactionInfo AS T2 "
                       "WHERE T1.TransactionRecordNumber = T2.SplitTransactionRecordNumber "
                       "AND T2.TransactionRecordNumber = ? ORDER BY T1.TransactionRecordNumber"),
        {Variant::fromLong(TransactionRecordNumber)});
    // A schedule without lines copies nothing, which is not an error.
    for (; !lines->AtEOF(); lines->MoveNext()) {
        auto f = [&lines](const char *name) { return lines->Fields(QString::fromLatin1(name)); };
        // Declared inside the loop, so each line is passed a missing number as a new record and
        // nothing is carried over from the line before.
        Variant number = Variant::missing();
        // Accounts, category, classifications and amounts are copied as they are. The record type
        // becomes temporary split, the date is that of the occurrence, the number is blank and the
        // flag is none. The shared transaction cursor is passed in as well, which is one more
        // reason to run this after LoadTransaction has read its row.
        Qdf().ModifyTransactionRecordTableRecord(
            qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, f("TransactionType").toLong(),
            f("AccountNumber"), f("AccountItemNumber"), qdfTRTTempSplit, Variant(TransactionDate), Variant(QString()),
            f("ToOrFundAccountNumber"), f("PayeeNumber"), f("CategoryNumber"), f("SubCategoryNumber"),
            f("Classification1ItemNumber"), f("Classification1SubItemNumber"), f("Classification2ItemNumber"),
            f("Classification2SubItemNumber"), qdfTFTNone, f("Quantity"), f("Price"),
            lines->CurrencyField(QStringLiteral("Total")), f("Comment"), Variant::missing(), 255, Variant::missing(),
            Variant::missing(), FundOrderType);
    }
}
