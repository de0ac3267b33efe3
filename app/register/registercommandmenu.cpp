/*
 * Runs the register's menu commands. A Click's index picks one command in mnuARE_Click, and
 * RegisterEditState, zero while no edit is pending, decides whether that command may run or which
 * form it takes. Commands on a saved transaction take its record number from the selected grid
 * row, may ask about a reconciled state, and touch the grid after the write has succeeded.
 * Splitting a saved transaction writes to the file, while splitting a pending edit just fills the
 * edit boxes. The seeks move the shared recordsets grecTransactionRecord and grecAccount, so their
 * fields must be read before something else moves them.
 */
#include "register/registercommandmenu.h"

#include "register/categorypicklist.h"
#include "register/confirmreconciled.h"
#include "register/editarea.h"
#include "shell/deletequestions.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "shell/pane.h"
#include "register/picklistfillers.h"
#include "register/splitlinesbackup.h"
#include "views/registerpane.h"
#include "register/transactionsave.h"
#include "register/transactionview.h"
#include "register/validatornumbertext.h"

#include "clsqdf.h"
#include "db/database.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "variant/currency.h"
#include "variant/cwlerror.h"

#include <QLineEdit>
#include <array>
#include <exception>
#include <optional>

namespace {

// The menu array whose Clicks are connected here and whose Tags the go-to commands read.
const QString kArray = QStringLiteral("mnuARE");

const QString kTableFullText = TableIsFullText();

// The pointer form of dynamic_cast gives null for an exception of another type, so such an
// exception counts as not table full instead of raising a new one.
bool isTableFull(const std::exception &e)
{
    const auto *error = dynamic_cast<const CwlError *>(&e);
    return error && error->number() == qdfENTableIsFull;
}

void showError(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

void showTableFull()
{
    MessageBox::ask(kTableFullText, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

// Leaves grecTransactionRecord standing on the transaction, so that callers can read its fields
// straight afterwards. A number that is not found throws, which keeps callers from reading
// whatever record the shared recordset stood on.
void seekTransaction(qint32 lngRecordNumber)
{
    // The index is set on every seek because the recordset is shared and may have been left on
    // another one; the key passed is a record number.
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        throw CwlError(qdfENFatalErr, QStringLiteral("the transaction is not in the file"));
}

// The same contract as seekTransaction, for grecAccount: after a normal return its fields belong
// to this account.
void seekAccount(qint32 lngAccountNumber)
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    if (grecAccount->NoMatch())
        throw CwlError(qdfENFatalErr, QStringLiteral("the account is not in the file"));
}

// One step on the temporary split lines, under the hourglass.
void tempSplitStep(qint32 lngModifyType, const Variant &varParent)
{
    // The hourglass lasts until the function is left, by a return or by an exception from the
    // engine.
    BusyCursor busy;
    // varParent is the transaction's number when lines are copied or attached, and missing when
    // all temporary lines are deleted.
    Qdf().ModifyTempSplitTransactionRecord(lngModifyType, gdbQdf.get(), varParent, Variant::missing(),
                                           Variant::missing(), FundOrderType);
}

// The number of the reserved Split category, or nothing when the file has none.
std::optional<qint32> reservedSplitCategory()
{
    const auto query = gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=?"),
                                             {Variant::fromLong(qdfCAReservedSplit)});
    // No row is an ordinary answer here, not an error, so the caller has to test the result before
    // it uses the number.
    if (query->AtEOF())
        return std::nullopt;
    return query->Fields(QStringLiteral("CategoryNumber")).toLong();
}

// A dialog of the seam; not shown (not available) counts as cancelled, and so does a dialog
// that failed inside.
struct DialogOutcome {
    bool shown = false;
    QVariantMap outputs;
};

// Turns a failure inside a dialog into an outcome with shown false and no outputs. Callers read
// outputs with a default that means "nothing done" (Cancel true, Success false), so a failed
// dialog never leads to a write.
DialogOutcome openDialog(const QString &name, const QVariantMap &inputs, QWidget *owner)
{
    DialogOutcome outcome;
    try {
        const DialogResult result = ModalDialogs::show(name, inputs, owner);
        outcome.shown = result.shown;
        outcome.outputs = result.outputs;
    } catch (const std::exception &e) {
        qWarning("%s failed: %s", qPrintable(name), e.what());
        outcome.shown = false;
    }
    return outcome;
}

// The reconciled question; a failure to read the transaction refuses the change with
// failureText.
bool confirmChange(qint32 lngRecordNumber, QWidget *owner, const QString &failureText)
{
    // Just the engine's CwlError is turned into a refusal here; another exception passes on to the
    // catch in mnuARE_Click.
    try {
        return ConfirmChangeReconciledTransaction(lngRecordNumber, owner);
    } catch (const CwlError &e) {
        qWarning("The reconciled state was not read: %s", e.what());
        showError(failureText);
        return false;
    }
}

// A record operation that reports no error but did not write counts as failed.
void requireWritten(bool blnDone)
{
    // Throwing puts a refusal without an error on the same path as an engine error: the caller's
    // catch reports it, and a commit further down is not reached.
    if (!blnDone)
        throw CwlError(qdfENFatalErr, QStringLiteral("the transaction was not written"));
}

// Gives the Tag as a Long, or Null when there is no item or the Tag is not a whole number: "12"
// becomes Long 12, "abc" becomes Null.
Variant tagValue(const MenuItem *item)
{
    bool ok = false;
    const qint32 number = item ? item->Tag().toInt(&ok) : 0;
    return ok ? Variant::fromLong(number) : Variant::null();
}

}  // namespace

// Keeps references to the menus and the pane, so both must outlive this object. The edit area is
// kept as a function, not as a pointer, because it may not exist yet.
RegisterCommandMenu::RegisterCommandMenu(MenuModel &menus, RegisterPane &pane,
                                         std::function<TransactionEditArea *()> editArea, QWidget *owner)
    : QObject(owner), m_menus(menus), m_pane(pane), m_editArea(std::move(editArea)), m_owner(owner)
{
}

// Call this once: a second call would connect the items again, and one Click would then run its
// command twice.
void RegisterCommandMenu::connectItems()
{
    for (MenuItem *item : m_menus.array(kArray))
        connect(item, &MenuItem::Click, this, [this](MenuItem *chosen) { mnuARE_Click(chosen->index()); });
}

// Asks for the edit area afresh on each call. The result may be null, and callers test it before
// use.
TransactionEditArea *RegisterCommandMenu::area() const
{
    return m_editArea ? m_editArea() : nullptr;
}

// The record number kept in the selected row's RowData, or 0 when the current row is a heading row
// or lies outside the grid. Callers treat zero and below as no transaction.
qint32 RegisterCommandMenu::selectedTransaction() const
{
    const Grid *grid = m_pane.msgAR(0);
    const int row = grid->Row();
    if (row < grid->FixedRows() || row >= grid->Rows())
        return 0;
    return grid->RowData(row);
}

void RegisterCommandMenu::mnuARE_Click(int index)
{
    // Whatever a command runs into, the menu's event gets nothing back.
    try {
        switch (index) {
        // OK and Cancel end the edit through the same method and differ in its first argument:
        // false here, true in cancelPendingEdit.
        case itemOK:
            if (RegisterEditState != 0 && area())
                area()->EndTransactionEdit(false, true, 0);
            break;
        case itemCancel:
            cancelPendingEdit();
            break;
        case itemEdit:
            // Edit is ignored while another edit is pending, so a started edit is not replaced by
            // a new one.
            if (RegisterEditState == 0 && area() && selectedTransaction() > 0)
                area()->BeginTransactionEdit(qdfMTRTEdit);
            break;
        case itemSplit:
            // One menu item, two commands: a pending edit is split in its boxes and nothing is
            // written yet, whereas a saved transaction is split in the file at once.
            if (RegisterEditState != 0)
                splitPendingEdit();
            else
                splitSavedTransaction();
            break;
        case itemAccountRegister:
        case itemInvestmentDetails:
        case itemPayeeDetails:
        case itemCategoryDetails:
        case itemSubCategoryDetails:
        case itemClassification1Item:
        case itemClassification1SubItem:
        case itemClassification2Item:
        case itemClassification2SubItem:
            gotoItem(index);
            break;
        case itemAddToPaymentCalendar:
            addToPaymentCalendar();
            break;
        case itemMoveTo:
            moveTo();
            break;
        case itemDel:
            deleteTransaction();
            break;
        case itemNewTransaction:
            newTransaction();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        // The last net, for what a command did not catch and explain itself; the index in the log
        // tells which command it was.
        qWarning("Register command %d failed: %s", index, e.what());
        showError(QStringLiteral("The command cannot be completed. Please contact us."));
    }
}

// Also serves Del, which cancels while an edit is pending. Without an edit area the pane ends the
// edit itself.
void RegisterCommandMenu::cancelPendingEdit()
{
    if (RegisterEditState == 0)
        return;
    if (TransactionEditArea *editArea = area())
        editArea->EndTransactionEdit(true, true, 0);
    else
        m_pane.CancelTransactionEdit();
}

void RegisterCommandMenu::gotoItem(int index)
{
    // An unset std::function throws when called, so without a window switch the go-to items do
    // nothing.
    if (!gotoWindow)
        return;
    // The Tag is the only source of the record to show; one that holds no number is passed on as
    // Null.
    const Variant tag = tagValue(m_menus.item(kArray, index));
    const Variant null = Variant::null();
    // The place of the number among the three parameters tells the window what it is. With Tag 12,
    // the category item passes (12, Null, Null) and the sub-category item passes (Null, 12, Null)
    // to the same window.
    switch (index) {
    case itemAccountRegister: gotoWindow(wtAccountRegister, tag, null, null, false); break;
    case itemInvestmentDetails: gotoWindow(wtAccountItemDetails, tag, null, null, false); break;
    case itemPayeeDetails: gotoWindow(wtPayeeDetails, tag, null, null, false); break;
    case itemCategoryDetails: gotoWindow(wtCategoryDetails, tag, null, null, false); break;
    case itemSubCategoryDetails: gotoWindow(wtCategoryDetails, null, tag, null, false); break;
    case itemClassification1Item:
    case itemClassification2Item: gotoWindow(wtClassificationDetails, null, tag, null, false); break;
    case itemClassification1SubItem:
    case itemClassification2SubItem: gotoWindow(wtClassificationDetails, null, null, tag, false); break;
    default: break;
    }
}

// Works in a fixed order: ask, copy the lines to the temporary set, let the editor change them,
// write parent and lines together, update the grid row, empty the temporary set. The selection is
// read once at the start, and r then stands for the transaction throughout.
void RegisterCommandMenu::splitSavedTransaction()
{
    const qint32 r = selectedTransaction();
    if (r <= 0)
        return;
    if (!confirmChange(r, m_owner, QStringLiteral("Cannot change the transaction. Please contact us.")))
        return;

    // The transaction as its own account sees it, and its lines as the temporary lines.
    qint32 ownAccount = 0;
    qint32 activity = qdfTTNone;
    Currency total;
    try {
        // The transaction must be found first: its account number is what seekAccount needs, and
        // the activity is worked out from both current records.
        seekTransaction(r);
        total = grecTransactionRecord->Fields(QStringLiteral("Total")).toCurrency();
        ownAccount = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong();
        seekAccount(ownAccount);
        const qint32 accountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        const qint32 basicType = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, accountType).toLong();
        activity = TransactionActivityForAccount(*grecTransactionRecord, ownAccount, accountType, basicType);
        // Copying comes last in this block, so a transaction or account that cannot be read ends
        // the command before temporary lines are made.
        tempSplitStep(qdfMTSTRTCopyFromSplit, Variant::fromLong(r));
    } catch (const std::exception &e) {
        qWarning("Split: the lines were not copied: %s", e.what());
        if (isTableFull(e))
            showTableFull();
        else
            showError(
                WriteFailureText(QStringLiteral("Cannot open the split lines. Please contact us."), e));
        return;
    }

    // The dialog runs before the database transaction is opened, so none is held while the user
    // works on the lines.
    const DialogOutcome editor = openDialog(
        QStringLiteral("frmSplitTransaction"),
        {{QStringLiteral("AccountNumber"), ownAccount},
         {QStringLiteral("IsPaymentCalendarTransaction"), false},
         {QStringLiteral("ParentAccountEditTransactionType"), qint32(qdfMTRTEdit)},
         {QStringLiteral("ParentAccountTransactionType"), activity},
         {QStringLiteral("TotalValue"), QVariant::fromValue(total)}},
        m_owner);
    // A Cancel output that is absent counts as cancelled; writing needs an explicit false.
    const bool cancelled = !editor.shown || editor.outputs.value(QStringLiteral("Cancel"), true).toBool();

    // Whether the user was already told of a failure: the command then says nothing more.
    bool reported = false;
    if (!cancelled) {
        // The parent rewritten as a split parent and the lines attached are one change: when the
        // lines cannot be attached, the parent is put back as it was.
        enum class Failed { Nothing, Parent, Lines } failed = Failed::Nothing;
        // Becomes true after the commit and not before, so the grid row is rewritten just for a
        // change that is in the file.
        bool written = false;
        try {
            const std::optional<qint32> splitCategory = reservedSplitCategory();
            if (splitCategory) {
                // Covers both steps below. An exception in either one leaves this block before
                // unit.commit(), so the parent is not kept as a split without its lines.
                db::Transaction unit;
                try {
                    Variant number = Variant::fromLong(r);
                    const Variant m = Variant::missing();
                    const Variant n = Variant::null();
                    BusyCursor busy;
                    // The record number selects the transaction and the Split category is the new
                    // value; the Nulls that follow it are passed as real values, unlike the
                    // arguments marked missing.
                    requireWritten(Qdf().ModifyTransactionRecordTableRecord(
                        qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &number, qdfTTNone, m, m, 255, m, m,
                        m, m, Variant::fromLong(*splitCategory), n, n, n, n, n, qdfTFTNone, m, m, m, m, m, 255, m, m,
                        FundOrderType));
                } catch (const std::exception &) {
                    // The step is noted before the exception goes on, because the outer catch
                    // chooses its message by it.
                    failed = Failed::Parent;
                    throw;
                }
                try {
                    // Attaches the temporary lines to r, which by now has been rewritten as a
                    // split parent.
                    tempSplitStep(qdfMTSTRTSetParentTransactionRecordNumber, Variant::fromLong(r));
                } catch (const std::exception &) {
                    failed = Failed::Lines;
                    throw;
                }
                unit.commit();
                written = true;
            }
        } catch (const std::exception &e) {
            qWarning("Split: the transaction was not split: %s", e.what());
            // The table-full box belongs to the lines step alone. A failure to read the Split
            // category or to commit leaves failed at Nothing and gets the same text as a failed
            // parent.
            if (failed == Failed::Lines && isTableFull(e))
                showTableFull();
            else if (failed == Failed::Lines)
                showError(
                    WriteFailureText(QStringLiteral("Cannot save the transaction. Please contact us."), e));
            else
                showError(
                    WriteFailureText(QStringLiteral("Cannot change the transaction. Please contact us."), e));
            reported = true;
        }
        if (written)
            updateSelectedRow(qdfMTRTEdit);
    }

    // The temporary lines go. When the split itself failed this fails too, as a rule for the same
    // cause, which the user was just told; after a cancel nothing was asked of the file. Either
    // way a box would only speak of a delete the user never asked for. The lines left are no
    // transaction's: the next edit empties the set before it works on it, and the next open of
    // the file removes them. A backup that the editor's Cancel left standing for the lines goes
    // with them.
    SplitLinesBackup::forget();
    // Reached after a cancel and after a failed split too, so lines from this command are not left
    // for lack of trying.
    try {
        tempSplitStep(qdfMTSTRTDelAllTempSplit, Variant::missing());
    } catch (const std::exception &e) {
        qWarning("Split: the temporary lines were not removed: %s", e.what());
        // A failure here is shown only when the split itself went through without a message;
        // otherwise the log entry is all.
        if (!reported && !cancelled)
            showError(
                WriteFailureText(QStringLiteral("Cannot delete the transaction. Please contact us."), e));
    }
}

// Hands the pending edit's activity and amount to the split editor, then carries the result back
// into the edit boxes. The transaction itself is written later, when the edit is ended with OK.
void RegisterCommandMenu::splitPendingEdit()
{
    TransactionEditArea *editArea = area();
    if (!editArea)
        return;
    // The field being typed in is committed first, since the amount boxes are read below; if it is
    // refused, the split does not start.
    if (!editArea->CommitActiveEditField())
        return;

    // The flag is shared with the edit area, so the old value is kept and the local struct's
    // destructor puts it back on every way out, an early return or an exception included.
    const bool savedClickOn = blnEditComboClickOn;
    blnEditComboClickOn = false;
    struct RestoreClickOn {
        bool value;
        ~RestoreClickOn() { blnEditComboClickOn = value; }
    } restoreClickOn{savedClickOn};

    // The activity and opening amount handed to the editor; lngEditActivity itself stays.
    qint32 activity = lngEditActivity;
    Currency amount;
    bool splitOffered = false;
    try {
        // If this cannot be read, splitOffered stays false: the editor still opens, with a zero
        // amount and the activity unchanged.
        splitOffered = Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit, lngCurrBasicAccountType, false).toBool();
    } catch (const CwlError &e) {
        qWarning("Split: whether splitting is offered was not read: %s", e.what());
    }
    // Empty text and text that is not a readable amount both count as zero.
    const auto money = [](const QLineEdit *box) {
        return box->text().isEmpty() ? Currency() : ValidatorNumberText::readMoney(box->text()).value_or(Currency());
    };
    // Outside ShowTransactionEditArea, boxes 5 and 6 are decrease and increase. 25.00 in box 5
    // gives amount 25.00 and qdfTTDecrease; box 5 empty and 40.00 in box 6 gives 40.00 and
    // qdfTTIncrease; both empty gives zero and qdfTTIncrease. Transfers keep their activity and
    // open with zero.
    if (splitOffered && activity != qdfTTTransfer && activity != qdfTTTransferTo && activity != qdfTTTransferFrom) {
        if (ShowTransactionEditArea) {
            amount = money(m_pane.txtARTE(5));
        } else if (!m_pane.txtARTE(5)->text().isEmpty()) {
            amount = money(m_pane.txtARTE(5));
            activity = qdfTTDecrease;
        } else {
            amount = money(m_pane.txtARTE(6));
            activity = qdfTTIncrease;
        }
    }
    // Kept apart because amount may take the editor's total below, while the last step needs to
    // know what the edit started with.
    const Currency openingAmount = amount;

    const DialogOutcome editor = openDialog(
        QStringLiteral("frmSplitTransaction"),
        {{QStringLiteral("AccountNumber"), lngCurrAccountNumber},
         {QStringLiteral("IsPaymentCalendarTransaction"), false},
         {QStringLiteral("ParentAccountEditTransactionType"), RegisterEditState},
         {QStringLiteral("ParentAccountTransactionType"), activity},
         {QStringLiteral("TotalValue"), QVariant::fromValue(amount)}},
        m_owner);
    const bool cancelled = !editor.shown || editor.outputs.value(QStringLiteral("Cancel"), true).toBool();
    // The editor's total is taken over just for a new transaction that had no amount; an amount
    // the user entered is left alone. An output that is absent or not a Currency leaves zero.
    if (!cancelled && amount.isZero() && RegisterEditState == qdfMTRTNew) {
        const QVariant total = editor.outputs.value(QStringLiteral("TotalValue"));
        if (total.canConvert<Currency>())
            amount = total.value<Currency>();
    }

    // The editor may have added payees, categories or classification entries.
    refillEditLists();
    // The test comes after the refill because entries added in the editor exist even when the
    // split was cancelled.
    if (cancelled)
        return;

    // Box 4 gets the reserved Split text as shown text and as accepted text, and is marked changed
    // as if the user had picked it.
    PickList *category = m_pane.cboARTE(4);
    category->setText(strReservedSplit);
    category->setTag(strReservedSplit);
    category->setDataChanged(true);
    // The category's own leave-validation completes the fields that depend on it; the accepted
    // text equals the shown text, so it does not open the editor again.
    const std::array<bool, 12> savedValidated = blnEditComboValidated;
    // All boxes but 4 are marked as validated while the leave-validation runs, which limits it to
    // the category. The saved flags come back afterwards, also when the validation failed, since
    // its exception is caught here.
    blnEditComboValidated.fill(true);
    blnEditComboValidated[4] = false;
    try {
        editArea->cboARTE_LostFocus(4);
    } catch (const std::exception &e) {
        qWarning("Split: the category was not completed: %s", e.what());
    }
    blnEditComboValidated = savedValidated;

    // Fills in the total under the same condition that let it be taken over. A new transaction
    // with both boxes empty opens as qdfTTIncrease with zero; if the editor returns 30.00, box 6
    // receives 30.00, or box 5 when ShowTransactionEditArea is set.
    if (openingAmount.isZero() && RegisterEditState == qdfMTRTNew) {
        QLineEdit *box = ShowTransactionEditArea || activity == qdfTTDecrease ? m_pane.txtARTE(5) : m_pane.txtARTE(6);
        box->setText(ValidatorNumberText::formatMoney(amount));
        box->selectAll();
    }
}

// Saves what boxes 1 to 9 show, fills the lists again from the file, then puts the saved state
// back. A box added to the refill must also be added to kRefilled, or it would lose its value.
void RegisterCommandMenu::refillEditLists()
{
    // Each list comes back showing what it showed, and unchanged in the user's eyes: a value
    // the lists do not hold (typed or shown as text) is put back with its accepted text and its
    // changed flag.
    struct Shown {
        QString text;
        QString tag;
        bool changed = false;
    };
    constexpr std::array<int, 9> kRefilled{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Runs parallel to kRefilled: shown[0] belongs to box 1 and shown[8] to box 9, so the two
    // arrays must have the same length.
    std::array<Shown, 9> shown;
    for (size_t i = 0; i < kRefilled.size(); ++i) {
        const PickList *field = m_pane.cboARTE(kRefilled[i]);
        shown[i] = {field->Text(), field->Tag(), field->DataChanged()};
    }

    FillAccountCombo(m_pane.cboARTE(1), lngCurrBasicAccountType, false, 0);
    FillAccountCombo(m_pane.cboARTE(2), lngCurrBasicAccountType, false, 0);
    FillPayeeCombo(m_pane.cboARTE(3), false, 0);
    bool decrease = false;
    try {
        const qint32 kind = (lngCurrBasicAccountType & qdfBATFund)
                                ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                                : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
        // An answer of 1 means the activity is a decrease, which the category list is filled for.
        // If it cannot be read, the list is filled as for an increase.
        decrease = Qdf().GetBasicAccountTransactionTypeInfo(kind, lngEditActivity, lngCurrBasicAccountType, QString(),
                                                            false)
                       .toLong() == 1;
    } catch (const CwlError &e) {
        qWarning("Split: the direction of the activity was not read: %s", e.what());
    }
    // Box 5 is handed over along with box 4, as 7 is with 6 and 9 with 8 below; these second boxes
    // have no fill call of their own.
    FillCategoryCombo(m_pane.cboARTE(4), 3, lngCurrBasicAccountType, false, false, 0, 1, m_pane.cboARTE(5), true,
                      decrease);
    FillClassificationItemCombo(m_pane.cboARTE(6), 0, false, 0, 1, m_pane.cboARTE(7));
    FillClassificationItemCombo(m_pane.cboARTE(8), 1, false, 0, 1, m_pane.cboARTE(9));

    for (size_t i = 0; i < kRefilled.size(); ++i) {
        PickList *field = m_pane.cboARTE(kRefilled[i]);
        if (field->Text() != shown[i].text)
            field->setText(shown[i].text);
        // Tag and changed flag are put back after the fill and the text, so whatever those steps
        // did to them is overwritten.
        field->setTag(shown[i].tag);
        field->setDataChanged(shown[i].changed);
    }
}

void RegisterCommandMenu::addToPaymentCalendar()
{
    // Offered only without a pending edit, whose row it would otherwise take as the selection.
    const qint32 r = selectedTransaction();
    if (RegisterEditState != 0 || r <= 0)
        return;
    // The dialog writes the scheduled copy itself; the register's rows stay as they are.
    openDialog(QStringLiteral("frmAddToPaymentCalendar"), {{QStringLiteral("TransactionRecordNumber"), r}}, m_owner);
}

void RegisterCommandMenu::moveTo()
{
    // Offered only without a pending edit: the move takes the row out of the register.
    const qint32 r = selectedTransaction();
    if (RegisterEditState != 0 || r <= 0)
        return;
    if (!confirmChange(r, m_owner, QStringLiteral("Cannot change the transaction. Please contact us.")))
        return;
    // Tells the dialog which side of the transaction is being moved. For a transaction whose
    // AccountNumber is 3 it is true in the register of account 3, and false when the same
    // transaction is viewed from account 7.
    bool ownSide = false;
    try {
        seekTransaction(r);
        ownSide = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong() == lngCurrAccountNumber;
    } catch (const CwlError &e) {
        qWarning("Move to: the transaction was not read: %s", e.what());
        showError(QStringLiteral("Cannot change the transaction. Please contact us."));
        return;
    }
    const DialogOutcome dialog =
        openDialog(QStringLiteral("frmMoveTo"),
                   {{QStringLiteral("TransactionRecordNumber"), r}, {QStringLiteral("MoveAccountNumber"), ownSide}},
                   m_owner);
    // Without an explicit Success the row stays, which covers a cancelled dialog and one that
    // failed.
    if (dialog.shown && dialog.outputs.value(QStringLiteral("Success"), false).toBool())
        updateSelectedRow(qdfMTRTDel);  // the transaction left this account
}

void RegisterCommandMenu::deleteTransaction()
{
    // With an edit pending, Del drops the edit and stops there; the saved transaction is not
    // deleted.
    if (RegisterEditState != 0) {
        cancelPendingEdit();
        return;
    }
    const qint32 r = selectedTransaction();
    if (r <= 0)
        return;
    // The general question comes first and the reconciled one second; a no to either leaves the
    // file untouched.
    if (!AskToDeleteTransaction())
        return;
    if (!confirmChange(r, m_owner, QStringLiteral("Cannot delete the transaction. Please contact us.")))
        return;
    try {
        Variant number = Variant::fromLong(r);
        const Variant m = Variant::missing();
        BusyCursor busy;
        // For a delete the record number is the one Variant with a value; the rest are missing. A
        // false result throws and is reported like an engine error.
        requireWritten(Qdf().ModifyTransactionRecordTableRecord(
            qdfMTRTDel, gdbQdf.get(), grecTransactionRecord.get(), &number, qdfTTNone, m, m, 255, m, m, m, m, m, m, m,
            m, m, m, qdfTFTNone, m, m, m, m, m, 255, m, m, FundOrderType));
    } catch (const CwlError &e) {
        qWarning("Del: the transaction was not deleted: %s", e.what());
        showError(WriteFailureText(QStringLiteral("Cannot delete the transaction. Please contact us."), e));
        return;
    }
    // Reached just after a successful delete, so a refused one keeps its row in the grid.
    updateSelectedRow(qdfMTRTDel);
}

void RegisterCommandMenu::newTransaction()
{
    if (RegisterEditState != 0)
        return;
    Grid *grid = m_pane.msgAR(0);
    // Selects the grid's last row, where the new transaction is entered: with 21 rows that is row
    // 20, as rows count from 0.
    SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, false, grid->Rows() - 1, 0, 0, 0);
    if (TransactionEditArea *editArea = area()) {
        // The edit area first shows the newly selected row and then starts the edit; the other way
        // round, showing the row would come on top of the edit just begun.
        editArea->ShowCurrentTransaction();
        editArea->BeginTransactionEdit(qdfMTRTNew);
    }
}

// Acts on the grid's current row at the time of the call, so the selection must still be on the
// transaction that was written.
void RegisterCommandMenu::updateSelectedRow(qint32 lngModifyType)
{
    try {
        m_pane.rows().UpdateRegisterRow(lngModifyType, m_pane.msgAR(0)->Row());
    } catch (const std::exception &e) {
        qWarning("Register command: the row was not rewritten: %s", e.what());
        // Neither failure leaves this method. The write is already in the file, and an exception
        // here would make mnuARE_Click tell the user that the command could not be completed.
        try {
            m_pane.rows().LoadRegisterRows();
        } catch (const std::exception &again) {
            qWarning("Register command: the register was not reloaded: %s", again.what());
        }
    }
}
