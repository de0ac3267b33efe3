// TransactionEditArea: beginning an edit (New on the blank row, Edit of the selected row's
// transaction), and committing the field that is being typed in.
#include "register/editarea.h"

#include "register/classificationview.h"
#include "register/confirmreconciled.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "shell/pane.h"
#include "register/picklistfillers.h"
#include "register/splitlinesbackup.h"
#include "views/registerpane.h"
#include "register/transactionview.h"
#include "register/transactionview_rules.h"

#include "register/amountvalidators.h"
#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

// Combo clicks stay inert while the begin fills the fields, and live again however it ends.
class ComboClicksOff {
public:
    ComboClicksOff() { blnEditComboClickOn = false; }
    ~ComboClicksOff() { blnEditComboClickOn = true; }
    ComboClicksOff(const ComboClicksOff &) = delete;
    ComboClicksOff &operator=(const ComboClicksOff &) = delete;
};

// A value the program put into a field is no change made by the user.
void clearChanged(PickList *list)
{
    list->setDataChanged(false);
}

void clearChanged(QWidget *field)
{
    ChangedFlag::of(field)->clear();
}

// Selects the entry that carries value (only when it is not the selection already, since every
// selection raises a Click); without one, nothing is selected and the field shows fallback.
void selectByValue(PickList *list, const Variant &value, const QString &fallback)
{
    const int index = value.isNull() || value.isEmpty() || value.isMissing() ? -1 : list->findItemData(value.toLong());
    if (index >= 0) {
        if (index != list->ListIndex())
            list->setListIndex(index);
        return;
    }
    if (list->ListIndex() >= 0)
        list->setListIndex(-1);
    if (list->Text() != fallback)
        list->setText(fallback);
}

void acceptShownText(PickList *list)
{
    list->setTag(list->Text());
}

void emptyField(PickList *list)
{
    if (list->ListIndex() >= 0)
        list->setListIndex(-1);
    if (!list->Text().isEmpty())
        list->setText(QString());
}

void fillText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->selectAll();
    clearChanged(box);
}

// The stored row as the begin reads it; the purchase dialog is given the same values.
struct StoredTransaction {
    qint32 recordNumber = 0;
    QDate date;
    qint32 ownerAccount = 0;
    QString ownerName;
    qint32 ownerType = 0;
    qint32 ownerBasic = 0;
    qint32 flagByte = 0;
    qint32 recordType = 0;
    qint32 type = 0;
    QString number;
    Variant payee;
};

// What the fields will show, read before any is filled: the fillers and lookups move the shared
// cursors, so every accessor runs first.
struct ShownFields {
    Variant flag;
    QString flagText;
    QString flagMark;
    Variant investment, from, to, payee, category, subCategory;
    QString categoryText, subCategoryText;
    Variant item1, subItem1, item2, subItem2;
    QString item1Text, item2Text;
    QString commission, memo, date, quantity, price, total;
    Variant numberType;
    QString numberText;
    qint32 activity = 255;
    qint32 increaseOrDecrease = qdfIODTIncrease;
};

// The widget among the edit fields that holds w (a pick list's own line edit counts as the list).
template <typename Field>
int fieldIndex(QWidget *w, int count, Field field)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        for (int i = 0; i < count; ++i) {
            if (field(i) == p)
                return i;
        }
    }
    return -1;
}

// A begin may write (the temporary split lines, the other register's position): a full disk, or
// another file copied over the book, is named as the cause in place of the advice.
void showBeginFailure(const QString &description, long lngErrNumber)
{
    const QString message = QStringLiteral("Cannot edit the transaction. Please contact us.");
    const QString worded = WriteFailureText(message, lngErrNumber);
    MessageBox::ask(worded != message ? worded
                                      : QStringLiteral("Cannot edit the transaction.\r\n\r\n") + description +
                                            QStringLiteral("\r\n\r\nPlease contact us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
}

// The amount column of a fund register's row for the edited transaction: a transfer leaves its
// sending account and reaches the other one; an owned transaction follows its activity; an
// investment transaction follows its effect on the cash account.
qint32 editAmountDirection(const StoredTransaction &stored, qint32 lngActivity)
{
    const clsQdf &qdf = Qdf();
    if (stored.ownerBasic & qdfBATFund) {
        if (lngActivity == qdfTTTransfer || lngActivity == qdfTTTransferTo || lngActivity == qdfTTTransferFrom)
            return stored.ownerAccount == lngCurrAccountNumber ? qdfIODTDecrease : qdfIODTIncrease;
        return qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType, lngActivity,
                                                     stored.ownerType, QString())
                           .toLong() != qdfIODTIncrease
                   ? qdfIODTDecrease
                   : qdfIODTIncrease;
    }
    // The stored activity, not the Increase or Decrease the cash account names it by, tells
    // which way the cash moved.
    return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                  stored.type, stored.ownerBasic, QString(), false)
                       .toLong() != qdfIODTIncrease
               ? qdfIODTDecrease
               : qdfIODTIncrease;
}

// Yes to "Go to the account?": the owning account's register is to open on the transaction.
void goToOwningRegister(const std::function<void(qint32, qint32)> &gotoWindow, qint32 lngAccountNumber,
                        qint32 lngTransactionRecordNumber)
{
    Variant number = Variant::fromLong(lngAccountNumber);
    try {
        Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &number, qdfATNone,
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::fromLong(lngTransactionRecordNumber), Variant::missing(),
                                       Variant::missing(), FundOrderType);
    } catch (const CwlError &error) {
        // Without the position the other register would open elsewhere: stay here.
        showBeginFailure(error.description(), error.number());
        return;
    }
    if (gotoWindow)
        gotoWindow(wtAccountRegister, lngAccountNumber);
}

// Step 8: the purchase dialog edits the transaction and writes it itself; a dialog that is not
// available (the seam has said so) or failed counts as cancelled.
void editPurchase(TransactionEditArea &area, const StoredTransaction &stored, QWidget *owner)
{
    const QVariantMap inputs{
        {QStringLiteral("EditTransactionType"), qdfMTRTEdit},
        {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
        {QStringLiteral("FundAccountNumber"), lngCurrAccountNumber},
        {QStringLiteral("PayeeNumber"),
         stored.payee.isNull() || stored.payee.isEmpty() ? QVariant() : QVariant(stored.payee.toLong())},
        {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
        {QStringLiteral("TransactionDate"), stored.date},
        {QStringLiteral("TransactionFlagType"), stored.flagByte},
        {QStringLiteral("TransactionNumber"), stored.number},
        {QStringLiteral("TransactionRecordNumber"), stored.recordNumber},
        {QStringLiteral("TransactionRecordType"), stored.recordType}};
    bool cancelled = true;
    try {
        const DialogResult result = ModalDialogs::show(QStringLiteral("frmBuyInvestment"), inputs, owner);
        cancelled = !result.shown || result.value(QStringLiteral("Cancel"), true).toBool();
    } catch (const CwlError &error) {
        showBeginFailure(error.description(), error.number());
    }
    if (cancelled)
        area.EndTransactionEdit(true, false, 0);
    else
        area.EndTransactionEdit(false, false, stored.recordNumber);
}

}  // namespace

void TransactionEditArea::BeginTransactionEdit(qint32 lngModifyType)
{
    const bool edit = lngModifyType == qdfMTRTEdit;
    ComboClicksOff clicksOff;
    blnEditComboValidated.fill(true);
    try {
        RegisterPane &p = m_pane;
        Grid *grid = p.msgAR(0);
        const clsQdf &qdf = Qdf();
        qint32 activity = 255;
        bool investmentChosen = false;
        std::optional<StoredTransaction> buy;   // an investment's purchase edited from its cash account
        StoredTransaction stored;

        if (edit) {
            // 2a. The question comes before anything changes. The blank row has nothing to edit.
            const int row = grid->Row();
            if (row < grid->FixedRows() || row >= grid->Rows() - 1)
                return;
            stored.recordNumber = grid->RowData(row);
            if (!ConfirmChangeReconciledTransaction(stored.recordNumber, p.box()))
                return;

            // 2b.
            grecTransactionRecord->SetIndex(kPrimaryIndex);
            grecTransactionRecord->Seek({Variant::fromLong(stored.recordNumber)});
            if (grecTransactionRecord->NoMatch()) {
                MessageBox::ask(QStringLiteral("The transaction no longer exists."), Msg::OkOnly, Msg::Exclamation,
                                strAppTitle);
                return;
            }
            const db::TableCursor &rec = *grecTransactionRecord;
            stored.date = rec.Fields(QStringLiteral("TransactionDate")).toDate();
            stored.ownerAccount = rec.Fields(QStringLiteral("AccountNumber")).toLong();
            stored.flagByte = rec.Fields(QStringLiteral("TransactionFlagType")).toLong();
            stored.recordType = rec.Fields(QStringLiteral("TransactionRecordType")).toLong();
            stored.type = rec.Fields(QStringLiteral("TransactionType")).toLong();
            stored.number = rec.Fields(QStringLiteral("TransactionNumber")).toString();
            stored.payee = rec.Fields(QStringLiteral("PayeeNumber"));
            grecAccount->SetIndex(kPrimaryIndex);
            grecAccount->Seek({Variant::fromLong(stored.ownerAccount)});
            if (grecAccount->NoMatch())
                throw CwlError(qdfENInvalidPara, QStringLiteral("The transaction's account does not exist."));
            stored.ownerType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
            stored.ownerName = grecAccount->Fields(QStringLiteral("AccountName")).toString();
            stored.ownerBasic = qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, stored.ownerType, QString()).toLong();

            // 2c. An investment account's transaction seen from its cash account is edited in its own
            // register, but for a purchase, which has a dialog of its own.
            if ((lngCurrBasicAccountType & qdfBATFund) && !(stored.ownerBasic & qdfBATFund)) {
                const qint32 reserved = qdf.GetBasicAccountTransactionTypeInfo(
                                               qdfBasicAccountTransactionTypeCategoryReservedType, stored.type,
                                               stored.ownerBasic, QString(), false)
                                            .toLong();
                if (reserved != qdfCAReservedBuyInvestment) {
                    const QString quote = QStringLiteral("\"");
                    const QString text =
                        QStringLiteral("This transaction cannot be edited in the current account; it can only be "
                                       "edited in the account ") +
                        quote + stored.ownerName + quote +
                        QStringLiteral(".\r\n\r\nGo to that account?");
                    if (MessageBox::ask(text, Msg::YesNo, Msg::Question, strAppTitle) == Msg::Yes)
                        goToOwningRegister(gotoWindow, stored.ownerAccount, stored.recordNumber);
                    return;
                }
                buy = stored;
            }

            // All that shows is read before any field is filled.
            ShownFields f;
            const qint32 account = lngCurrAccountNumber;
            grecTransactionRecord->Seek({Variant::fromLong(stored.recordNumber)});
            f.flag = TransactionFlagField(fgtValue, rec, account);
            f.flagText = TransactionFlagField(fgtText, rec, account).toString();
            f.flagMark = TransactionFlagField(fgtMark, rec, account).toString();
            f.investment = TransactionInvestmentField(fgtValue, rec);
            f.from = TransactionFromAccountField(fgtValue, rec, lngCurrBasicAccountType);
            f.to = TransactionToAccountField(fgtValue, rec, account);
            f.payee = TransactionPayeeField(fgtValue, rec);
            f.category =
                TransactionCategoryField(fgtValue, rec, account, lngCurrBasicAccountType, stored.ownerBasic, false);
            f.categoryText =
                TransactionCategoryField(fgtText, rec, account, lngCurrBasicAccountType, stored.ownerBasic, false)
                    .toString();
            f.subCategory = TransactionSubCategoryField(fgtValue, rec, account);
            f.subCategoryText = TransactionSubCategoryField(fgtText, rec, account).toString();
            f.commission = TransactionCommissionText(rec, stored.ownerBasic);
            f.memo = TransactionMemoText(rec, account, stored.ownerBasic);
            f.numberType = TransactionNumberField(fgtValue, rec);
            f.numberText = TransactionNumberField(fgtText, rec).toString();
            f.activity = TransactionActivityForAccount(rec, account, lngCurrAccountType, stored.ownerBasic);
            f.date = TransactionDateText(rec);
            f.quantity = TransactionQuantityText(rec);
            f.price = TransactionPriceText(rec);
            f.total = TransactionTotalField(fgtText, rec, lngCurrBasicAccountType, false).toString();
            f.increaseOrDecrease = editAmountDirection(stored, f.activity);

            // 2d. The Mark As items carry the edit's flag and void mark until it ends.
            if (menus) {
                for (MenuItem *item : menus->array(QStringLiteral("mnuAREMarkAsFlag")))
                    item->setChecked(item->Tag().toInt() == f.flag.toLong());
                if (MenuItem *voidItem = menus->item(QStringLiteral("mnuAREMarkAsVoid")))
                    voidItem->setChecked((stored.recordType & qdfTRTVoid) != 0);
            }
            SetLabelText(p.lblARTE(0), f.flagText, true, 2, false, true);
            SetLabelText(p.lblARTE(1), f.flagMark, true, 2, false, false);

            // 2e.
            selectByValue(p.cboARTE(0), f.investment, QString());
            acceptShownText(p.cboARTE(0));
            investmentChosen = p.cboARTE(0)->ListIndex() >= 0;
            // An investment register lists other investment accounts for a transfer and cash
            // accounts otherwise; the lists may still hold the other kind from an earlier row.
            if (isInvestment()) {
                const qint32 kind = f.activity == qdfTTTransfer ? qdfBATInvestment : qdfBATFund;
                FillAccountCombo(p.cboARTE(1), kind, false, 0);
                FillAccountCombo(p.cboARTE(2), kind, false, 0);
            }
            for (const auto &[index, value] : {std::pair{1, f.from}, std::pair{2, f.to}, std::pair{3, f.payee}}) {
                selectByValue(p.cboARTE(index), value, QString());
                acceptShownText(p.cboARTE(index));
            }
            selectByValue(p.cboARTE(4), f.category, f.categoryText);
            acceptShownText(p.cboARTE(4));
            const bool split = !strReservedSplit.isEmpty() && p.cboARTE(4)->Text() == strReservedSplit;
            FillSubCategoryCombo(p.cboARTE(5), p.cboARTE(4), lngCurrBasicAccountType, false, 0);
            selectByValue(p.cboARTE(5), f.subCategory, f.subCategoryText);

            // The classification accessors take the split mark, known only now.
            grecTransactionRecord->Seek({Variant::fromLong(stored.recordNumber)});
            f.item1 = TransactionClassification1ItemField(fgtValue, rec, account, split);
            f.item1Text = TransactionClassification1ItemField(fgtText, rec, account, split).toString();
            f.subItem1 = TransactionClassification1SubItemField(fgtValue, rec, account, split);
            f.item2 = TransactionClassification2ItemField(fgtValue, rec, account, split);
            f.item2Text = TransactionClassification2ItemField(fgtText, rec, account, split).toString();
            f.subItem2 = TransactionClassification2SubItemField(fgtValue, rec, account, split);
            for (const auto &[item, sub, value, text, subValue] :
                 {std::tuple{6, 7, f.item1, f.item1Text, f.subItem1}, std::tuple{8, 9, f.item2, f.item2Text, f.subItem2}}) {
                selectByValue(p.cboARTE(item), value, text);
                acceptShownText(p.cboARTE(item));
                FillClassificationSubItemCombo(p.cboARTE(sub), p.cboARTE(item), false, 0);
                selectByValue(p.cboARTE(sub), subValue, QString());
            }
            fillText(p.txtARTE(0), f.commission);
            fillText(p.txtARTE(1), f.memo);
            selectByValue(p.cboARTE(10), f.numberType, f.numberText);
            FillActivityCombo(p.cboARTE(11), p.cboARTE(0), lngCurrBasicAccountType, false, 0);
            selectByValue(p.cboARTE(11), Variant::fromLong(f.activity), QString());
            activity = f.activity;
            fillText(p.txtARTE(2), f.date);
            fillText(p.txtARTE(3), f.quantity);
            fillText(p.txtARTE(4), f.price);
            // The forms take the layout of this transaction's own activity, whatever row they
            // showed before: Enter reads the activity and the direction from that layout.
            if (ShowTransactionEditArea) {
                const bool fromShown = !f.from.isNull() && !f.from.isEmpty() && !p.cboARTE(1)->Text().isEmpty();
                layOutForActivity(f.activity, investmentChosen,
                                  fromShown ? std::optional<qint32>(f.from.toLong()) : std::nullopt);
            }
            for (int i = 0; i <= 11; ++i)
                clearChanged(p.cboARTE(i));

            // 2f. In the rows of a fund register the amount goes into the column of its direction.
            QLineEdit *amount = p.txtARTE(5);
            QLineEdit *other = p.txtARTE(6);
            if (!ShowTransactionEditArea && !(lngCurrBasicAccountType & qdfBATInvestment) &&
                f.increaseOrDecrease == qdfIODTIncrease)
                std::swap(amount, other);
            fillText(amount, f.total);
            other->clear();
            clearChanged(other);

            // 2g. The split dialog works on copies of this transaction's lines and nothing else:
            // lines left over from an earlier split edit would join it.
            SplitLinesBackup::forget();
            Qdf().ModifyTempSplitTransactionRecord(split ? qdfMTSTRTCopyFromSplit : qdfMTSTRTDelAllTempSplit,
                                                   gdbQdf.get(), Variant::fromLong(stored.recordNumber),
                                                   Variant::missing(), Variant::missing(), FundOrderType);
        } else {
            // 3. New.
            if (menus) {
                for (MenuItem *item : menus->array(QStringLiteral("mnuAREMarkAsFlag")))
                    item->setChecked(item->Tag().toInt() == qdfTFTUnreconciled);
                if (MenuItem *voidItem = menus->item(QStringLiteral("mnuAREMarkAsVoid")))
                    voidItem->setChecked(false);
            }
            SetLabelText(p.lblARTE(0), QString(), true, 2, false, true);
            SetLabelText(p.lblARTE(1), QString(), true, 2, false, false);
            for (int i : {0, 1, 2, 3, 4, 6, 8}) {
                emptyField(p.cboARTE(i));
                p.cboARTE(i)->setTag(QString());
            }
            FillSubCategoryCombo(p.cboARTE(5), p.cboARTE(4), lngCurrBasicAccountType, false, 0);
            FillClassificationSubItemCombo(p.cboARTE(7), p.cboARTE(6), false, 0);
            FillClassificationSubItemCombo(p.cboARTE(9), p.cboARTE(8), false, 0);
            for (int i : {5, 7, 9, 10})
                emptyField(p.cboARTE(i));
            FillActivityCombo(p.cboARTE(11), p.cboARTE(0), lngCurrBasicAccountType, false, 0);
            emptyField(p.cboARTE(11));
            for (int i = 0; i <= 11; ++i)
                clearChanged(p.cboARTE(i));
            for (int i = 0; i < kTextCount; ++i) {
                p.txtARTE(i)->clear();
                clearChanged(p.txtARTE(i));
            }
            // Lines left over from an earlier split edit would join the new transaction.
            SplitLinesBackup::forget();
            Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get(), Variant::missing(),
                                                   Variant::missing(), Variant::missing(), FundOrderType);
        }

        // 4. Mode.
        if (ShowTransactionEditArea) {
            p.cmdARTE(0)->setEnabled(false);
            p.cmdARTE(1)->setEnabled(false);
            p.cmdARTE(2)->setEnabled(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK,
                                                                            lngEditActivity, lngCurrBasicAccountType,
                                                                            QString(), blnEditHasAccountItem)
                                         .toBool());
            p.cmdARTE(3)->setEnabled(true);
            EnableTransactionEditFields(true);
        } else {
            PlaceTransactionEditCells();
            // Top Line Only leaves the details' lines of the row to the forms.
            const bool details = AppearanceType != 0;
            for (int i = 4; i <= 9; ++i)
                p.cboARTE(i)->setEnabled(details);
            for (QWidget *w : {static_cast<QWidget *>(p.txtARTE(1)), static_cast<QWidget *>(p.cboARTE(1)),
                               static_cast<QWidget *>(p.cboARTE(2)), static_cast<QWidget *>(p.txtARTE(0))})
                w->setEnabled(details);
            if (isFund())
                SetupTransactionEditFields(qdfTTAny, false);
            else
                SetupTransactionEditFields(activity, investmentChosen);
            // The layout refills lists; what they show is still what the begin put in.
            for (int i = 0; i <= 11; ++i)
                clearChanged(p.cboARTE(i));
            for (int i = 0; i < kTextCount; ++i)
                clearChanged(p.txtARTE(i));
        }

        // 5. New defaults; none of them counts as a change.
        if (!edit) {
            // The program's own date format ("Short Date" and the like), as every shown date.
            fillText(p.txtARTE(2), TransactionView::DateTextFor(dtmLastTransactionDate));
            auto select = [](PickList *list, qint32 value) {
                const int index = list->findItemData(value);
                if (index >= 0 && index != list->ListIndex())
                    list->setListIndex(index);
                clearChanged(list);
            };
            switch (lngEditActivity) {
            case qdfTTBuy:
            case qdfTTOtherExpense:
                if (blnCurrHasAssociatedAccount)
                    select(p.cboARTE(1), lngCurrAssociatedAccountNumber);
                break;
            case qdfTTSell:
            case qdfTTDivident:
            case qdfTTInterest:
            case qdfTTOtherIncome:
                if (blnCurrHasAssociatedAccount)
                    select(p.cboARTE(2), lngCurrAssociatedAccountNumber);
                break;
            case qdfTTTransfer:
            case qdfTTTransferTo:
                select(p.cboARTE(1), lngCurrAccountNumber);
                break;
            case qdfTTTransferFrom:
                select(p.cboARTE(2), lngCurrAccountNumber);
                break;
            case qdfTTCheck:
                p.cboARTE(10)->setText(Qdf().GetNextCheckNumber(grecAccount.get(), lngCurrAccountNumber));
                clearChanged(p.cboARTE(10));
                break;
            case qdfTTATM: {
                PickList *number = p.cboARTE(10);
                grecTransactionNumberType->SetIndex(kPrimaryIndex);
                for (int i = 0; i < number->ListCount(); ++i) {
                    grecTransactionNumberType->Seek({Variant::fromLong(number->ItemData(i))});
                    if (!grecTransactionNumberType->NoMatch() &&
                        grecTransactionNumberType->Fields(QStringLiteral("TransactionNumberTypeAttr")).toLong() ==
                            qdfTNTAATM) {
                        select(number, number->ItemData(i));
                        break;
                    }
                }
                clearChanged(number);
                break;
            }
            default:
                break;
            }
        }

        // 6. The edit is open from here on.
        lngEditRow = grid->Row();
        RegisterEditState = edit ? qdfMTRTEdit : qdfMTRTNew;
        if (rebuildEditMenu)
            rebuildEditMenu();

        // 7. The number first where a number is what the user types first.
        QWidget *first = nullptr;
        if (!p.cboARTE(10)->isHidden() && (!ShowTransactionEditArea || lngEditActivity == qdfTTCheck))
            first = p.cboARTE(10);
        else if (!p.txtARTE(2)->isHidden())
            first = p.txtARTE(2);
        if (first) {
            SetFocusAndSelect(first);
            if (focusMemory)
                focusMemory->setLastFocusControl(wtAccountRegister, first);
        }
        blnEditComboClickOn = true;

        // 8. A purchase has its own dialog, which writes it.
        if (buy)
            editPurchase(*this, *buy, p.box()->window());
    } catch (const std::exception &error) {
        const auto *own = dynamic_cast<const CwlError *>(&error);
        const QString description = own ? own->description() : QString::fromLocal8Bit(error.what());
        // Whatever was filled, no edit is open.
        RegisterEditState = 0;
        if (!ShowTransactionEditArea)
            SetTransactionEditCellsVisible(false);
        else
            EnableTransactionEditFields(false);
        m_pane.CancelTransactionEdit();
        showBeginFailure(description, own ? own->number() : 0);
    }
}

bool TransactionEditArea::CommitActiveEditField()
{
    RegisterPane &p = m_pane;
    Grid *grid = p.msgAR(0);
    QWidget *window = grid->window();
    QWidget *focused = window->focusWidget();
    QWidget *last = focusMemory ? focusMemory->LastFocusControl(wtAccountRegister) : focused;

    // Leaving the field for the grid is what commits it; a leave check that already ran on the
    // way and refused keeps the focus in its field.
    // A grid that cannot take the focus (hidden, disabled) leaves nothing to tell a refusal by.
    const bool gridCanFocus = CanTakeFocus(grid) && grid->focusPolicy() != Qt::NoFocus;
    grid->setFocus();
    auto refused = [&] { return gridCanFocus && window->focusWidget() != grid; };
    if (refused())
        return false;

    const int combo = fieldIndex(last, 12, [&p](int i) { return static_cast<QWidget *>(p.cboARTE(i)); });
    const int box = combo < 0 ? fieldIndex(last, kTextCount, [&p](int i) { return static_cast<QWidget *>(p.txtARTE(i)); })
                              : -1;
    if (combo >= 0)
        cboARTE_LostFocus(combo);
    else if (box >= 0)
        txtARTE_LostFocus(box);
    if (refused())
        return false;

    // An investment transaction is saved only with quantity, price, commission and total in
    // balance.
    QLineEdit *quantity = p.txtARTE(3);
    QLineEdit *price = p.txtARTE(4);
    QLineEdit *total = p.txtARTE(5);
    QLineEdit *commission = p.txtARTE(0);
    if (lngEditActivity != 255 && !quantity->isHidden() && !price->isHidden() && !total->isHidden() &&
        !commission->isHidden()) {
        if (!CheckInvestmentAmountsBalance(quantity, price, total, commission, lngCurrBasicAccountType,
                                           lngEditActivity))
            return false;
    }

    if (focused && focused != grid)
        focused->setFocus();
    return true;
}
