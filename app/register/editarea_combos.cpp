// TransactionEditArea: the edit combos' events and their commit.
//
// A combo is committed (validated, then followed by what the rest of the edit area needs) either
// at once when an entry is picked from its list (Click), or when the user leaves it while its
// input is pending (LostFocus). The bookkeeping that ties the two together lives in the globals
// blnEditComboClickOn (Click may commit) and blnEditComboValidated (false while a combo holds
// input that was not committed), and in the editors' shared EditComboBookkeeping.
#include "register/editarea.h"

#include "register/accountandinvestmentvalidators.h"
#include "register/categoryvalidator.h"
#include "register/classificationvalidators.h"
#include "register/combovalidatorsupport.h"
#include "shell/currentaccount.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "register/numberandpayeevalidators.h"
#include "shell/pane.h"
#include "register/picklistfillers.h"
#include "views/registerpane.h"
#include "register/subcategoryvalidator.h"
#include "register/validatornumbertext.h"

#include "clsqdf.h"
#include "shell/focusmemory.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>

#include <exception>

namespace {

bool isTransferActivity(qint32 lngActivity)
{
    return lngActivity == qdfTTTransfer || lngActivity == qdfTTTransferTo || lngActivity == qdfTTTransferFrom;
}

qint32 selectedItemData(const PickList *combo)
{
    return combo->ListIndex() >= 0 ? combo->ItemData(combo->ListIndex()) : 0;
}

// The activity picked in the activity combo; none (255) without a selection.
qint32 selectedActivity(const PickList *combo)
{
    return combo->ListIndex() >= 0 ? combo->ItemData(combo->ListIndex()) : qint32(qdfTTNone);
}

// Puts the register's account back as the current one when a field set-up for another account
// ends, also when that set-up fails.
class CurrentAccountRestorer {
public:
    CurrentAccountRestorer() : m_number(lngCurrAccountNumber), m_has(lngCurrAccountType != qdfATNone) {}
    ~CurrentAccountRestorer()
    {
        try {
            SetCurrentAccount(m_number, m_has);
        } catch (const std::exception &e) {
            qWarning("Edit area: the register's account was not made current again: %s", e.what());
        }
    }
    CurrentAccountRestorer(const CurrentAccountRestorer &) = delete;
    CurrentAccountRestorer &operator=(const CurrentAccountRestorer &) = delete;

private:
    qint32 m_number;
    bool m_has;
};

}  // namespace

EditComboBookkeeping &TransactionEditArea::comboBook()
{
    if (!m_comboBook) {
        m_comboBook = std::make_unique<EditComboBookkeeping>(
            blnEditComboClickOn, blnEditComboValidated.data(), int(blnEditComboValidated.size()), m_checkingDepth,
            m_checkingCombos, [this](int index) { return m_pane.cboARTE(index); },
            [this](int index, bool blnFromClick) { return commitCombo(index, blnFromClick); },
            [this](int index) {
                return RegisterEditState != 0 && IsCommitFocusTarget(m_pane.cboARTE(index), QApplication::focusWidget());
            });
    }
    return *m_comboBook;
}

QString TransactionEditArea::typedText(int index) const
{
    return m_comboBook ? m_comboBook->typedText(index) : QString();
}

void TransactionEditArea::cboARTE_Click(int index) { comboBook().Click(index, RegisterEditState != 0); }

void TransactionEditArea::cboARTE_LostFocus(int index) { comboBook().LostFocus(index); }

void TransactionEditArea::cboARTE_Change(int index) { comboBook().Change(index); }

void TransactionEditArea::cboARTE_DropDown(int index) { comboBook().DropDown(index); }

void TransactionEditArea::cboARTE_GotFocus(int index)
{
    if (focusMemory)
        focusMemory->setLastFocusControl(wtAccountRegister, m_pane.cboARTE(index));
    returnToEditRow();
    blnEditComboValidated[static_cast<size_t>(index)] = false;
}

void TransactionEditArea::cboARTE_KeyDown(int, int keyCode, int) { comboBook().KeyDown(keyCode); }

void TransactionEditArea::cboARTE_KeyUp(int, int, int) { comboBook().KeyUp(); }

// Puts the grid back on the edited row when something moved it while the edit was open.
void TransactionEditArea::returnToEditRow()
{
    Grid *grid = m_pane.msgAR(0);
    if (RegisterEditState == 0 || grid->Row() == lngEditRow)
        return;
    SelectGridRow(0, grid, blnRegisterGridEventsOn, false, lngEditRow, 0, 0, 0);
    ShowCurrentTransaction();
}

bool TransactionEditArea::commitCombo(int index, bool blnFromClick)
{
    auto cbo = [this](int i) { return m_pane.cboARTE(i); };
    switch (index) {
    case 0: {
        if (!ValidateInvestmentCombo(cbo(0), lngCurrBasicAccountType))
            return false;
        const bool selected = cbo(0)->ListIndex() >= 0;
        std::optional<qint32> itemType;
        if (selected)
            itemType = ComboValidator::readLong(grecAccountItem.get(), selectedItemData(cbo(0)),
                                                QStringLiteral("AccountItemTypeNumber"));
        bool tagIsNumber = false;
        const qint32 tag = cbo(11)->Tag().toInt(&tagIsNumber);
        // An investment of the type the list was filled for keeps the list as it is.
        const bool refill = tagIsNumber ? (!selected || !itemType || *itemType != tag) : selected;
        const bool kept = !refill || RefillActivitiesForInvestment(cbo(11), cbo(0), lngCurrBasicAccountType);
        SetupTransactionEditFields(selectedActivity(cbo(11)), selected);
        // The investment stands; the activity it does not allow is to be chosen again.
        if (!kept)
            rememberRefusedField();
        return true;
    }
    case 1:
    case 2: {
        const qint32 kinds = (lngCurrBasicAccountType & qdfBATInvestment) && lngEditActivity == qdfTTTransfer
                                 ? qint32(qdfBATInvestment)
                                 : qint32(qdfBATFund);
        const bool valid = ValidateAccountCombo(cbo(index), kinds, cbo(index == 1 ? 2 : 1));
        if (valid && index == 1 && ShowTransactionEditArea && (lngCurrBasicAccountType & qdfBATFund) &&
            lngCurrAccountType != qdfATLiability && lngCurrAccountType != qdfATCreditorRights &&
            lngEditActivity == qdfTTTransfer) {
            // The transfer's fields as the From account's kind of account shows them.
            CurrentAccountRestorer restore;
            if (cbo(1)->ListIndex() >= 0)
                SetCurrentAccount(selectedItemData(cbo(1)), true);
            SetupTransactionEditFields(lngEditActivity, false);
        }
        return valid;
    }
    case 3:
        return ValidatePayeeCombo(cbo(3));
    case 4:
        return commitCategory(blnFromClick);
    case 5:
        return ValidateSubCategoryCombo(cbo(5), cbo(4), lngCurrBasicAccountType, cbo(6), cbo(7), cbo(8), cbo(9));
    case 6:
    case 8:
        return commitClassificationItem(index);
    case 7:
        return ValidateClassificationSubItemCombo(cbo(7), cbo(6), 0, cbo(8), cbo(9), cbo(4), cbo(5));
    case 9:
        return ValidateClassificationSubItemCombo(cbo(9), cbo(8), 1, cbo(6), cbo(7), cbo(4), cbo(5));
    case 10:
        // The next check number is the paying account's: in a transfer the From account.
        if (isTransferActivity(lngEditActivity)) {
            if (cbo(1)->ListIndex() >= 0)
                return ValidateNumberCombo(cbo(10), selectedItemData(cbo(1)));
            if (cbo(10)->Text() == strNextCheckNumberText)
                cbo(10)->setText(QString());
            return ValidateNumberCombo(cbo(10), 0);
        }
        return ValidateNumberCombo(cbo(10), lngCurrAccountNumber);
    case 11:
        if (blnFromClick)
            SetupTransactionEditFields(selectedActivity(cbo(11)), cbo(0)->ListIndex() >= 0);
        return true;
    default:
        return true;
    }
}

bool TransactionEditArea::commitCategory(bool blnFromClick)
{
    PickList *category = m_pane.cboARTE(4);
    bool valid = true;
    if (blnFromClick && category->ListIndex() >= 0) {
        const qint32 number = selectedItemData(category);
        const std::optional<qint32> type =
            ComboValidator::readLong(grecCategory.get(), number, QStringLiteral("CategoryType"));
        const std::optional<qint32> attr =
            ComboValidator::readLong(grecCategory.get(), number, QStringLiteral("CategoryAttr"));
        if (type && *type != 2) {
            category->setTag(category->Text());
        } else if (type && attr && (*attr == qdfCAReservedSplit || *attr == qdfCAReservedBuyInvestment)) {
            // Picking Split or Buy Investment again opens its dialog again.
            category->setTag(QString());
        }
    }

    // The transaction as typed so far, for the dialogs that the validator may open.
    const Grid *grid = m_pane.msgAR(0);
    qint32 lngRecordNumber = 0;
    qint32 lngRecordType = qdfTRTCommon;
    qint32 lngFlag = 0;
    qint32 lngMarkedFlag = 0;
    if (menus) {
        if (MenuItem *voidItem = menus->item(QStringLiteral("mnuAREMarkAsVoid")); voidItem && voidItem->Checked())
            lngRecordType = qdfTRTVoid;
        for (MenuItem *item : menus->array(QStringLiteral("mnuAREMarkAsFlag"))) {
            if (item->Checked()) {
                lngMarkedFlag = item->Tag().toInt();
                break;
            }
        }
    }
    if (RegisterEditState == qdfMTRTEdit) {
        lngRecordNumber = grid->RowData(grid->Row());
        const qint32 storedType =
            ComboValidator::readLong(grecTransactionRecord.get(), lngRecordNumber, QStringLiteral("TransactionRecordType"))
                .value_or(0);
        const qint32 storedFlag =
            ComboValidator::readLong(grecTransactionRecord.get(), lngRecordNumber, QStringLiteral("TransactionFlagType"))
                .value_or(0);
        if (storedType & qdfTRTSplit)
            lngRecordType |= qdfTRTSplit;
        lngFlag = (storedFlag & 15) + 16 * lngMarkedFlag;
    } else {
        lngFlag = 16 * lngMarkedFlag;
    }
    QDate dtmDate = Qdf().qdfMaxDate();
    QLineEdit *date = m_pane.txtARTE(2);
    if (!date->text().isEmpty()) {
        try {
            dtmDate = Qdf().ConvertToDate(date->text());
        } catch (const std::exception &) {
            SetFocusAndSelect(date);
            valid = false;
        }
    }
    // After the date, so that with both unreadable the amount has the focus.
    qint32 lngActivity = lngEditActivity;
    Currency curAmount;
    bool blnSplitAllowed = false;
    if (!readSplitAmount(lngActivity, curAmount, blnSplitAllowed))
        valid = false;
    if (!valid)
        return false;

    const Currency curAmountBefore = curAmount;
    bool blnDialogsRan = false;
    const Variant varPayee =
        m_pane.cboARTE(3)->ListIndex() >= 0 ? Variant::fromLong(selectedItemData(m_pane.cboARTE(3))) : Variant::null();
    valid = ValidateCategoryCombo(category, lngCurrAccountNumber, lngActivity, RegisterEditState, lngRecordNumber,
                                  lngRecordType, dtmDate, m_pane.cboARTE(10)->Text(), varPayee, lngFlag, curAmount,
                                  blnDialogsRan, m_pane.cboARTE(5), m_pane.cboARTE(6), m_pane.cboARTE(7),
                                  m_pane.cboARTE(8), m_pane.cboARTE(9));
    if (blnDialogsRan)
        refillListsAfterDialog();
    if (valid && !strReservedBuyInvestment.isEmpty() && category->Text() == strReservedBuyInvestment) {
        // The buy dialog has written the transaction: the edit is over.
        EndTransactionEdit(false, false, lngRecordNumber);
        return true;
    }
    if (valid && !strReservedSplit.isEmpty() && category->Text() == strReservedSplit && curAmountBefore.isZero() &&
        RegisterEditState == qdfMTRTNew)
        writeSplitAmount(lngActivity, curAmount);
    return valid;
}

bool TransactionEditArea::commitClassificationItem(int index)
{
    const int slot = index == 6 ? 0 : 1;
    PickList *item = m_pane.cboARTE(index);
    qint32 lngActivity = lngEditActivity;
    Currency curAmount;
    bool blnSplitAllowed = false;
    if (!readSplitAmount(lngActivity, curAmount, blnSplitAllowed))
        return false;
    const Currency curAmountBefore = curAmount;
    bool blnDialogsRan = false;
    PickList *subItem = m_pane.cboARTE(index + 1);
    PickList *otherItem = m_pane.cboARTE(index == 6 ? 8 : 6);
    PickList *otherSubItem = m_pane.cboARTE(index == 6 ? 9 : 7);
    const bool valid = ValidateClassificationItemCombo(item, slot, lngCurrAccountNumber, lngActivity, RegisterEditState,
                                                       false, curAmount, blnDialogsRan, blnSplitAllowed, subItem,
                                                       otherItem, otherSubItem, m_pane.cboARTE(4), m_pane.cboARTE(5));
    if (blnDialogsRan)
        refillListsAfterDialog();
    if (valid && !strReservedSplit.isEmpty() && item->Text() == strReservedSplit && curAmountBefore.isZero() &&
        RegisterEditState == qdfMTRTNew)
        writeSplitAmount(lngActivity, curAmount);
    return valid;
}

// The amount and activity that a split started from the category or a classification item works
// with. In the grid a filled decrease cell makes it a decrease, else an increase. False when the
// amount cannot be read; that field then has the focus.
bool TransactionEditArea::readSplitAmount(qint32 &lngActivity, Currency &curAmount, bool &blnSplitAllowed)
{
    lngActivity = lngEditActivity;
    curAmount = Currency();
    blnSplitAllowed = false;
    if (!Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit, lngCurrBasicAccountType, false).toBool() ||
        isTransferActivity(lngEditActivity))
        return true;
    blnSplitAllowed = true;
    QLineEdit *field = m_pane.txtARTE(5);
    if (!ShowTransactionEditArea) {
        if (!m_pane.txtARTE(5)->text().isEmpty()) {
            lngActivity = qdfTTDecrease;
        } else {
            field = m_pane.txtARTE(6);
            lngActivity = qdfTTIncrease;
        }
    }
    if (field->text().isEmpty())
        return true;
    const std::optional<Currency> amount = ValidatorNumberText::readMoney(field->text());
    if (!amount) {
        SetFocusAndSelect(field);
        return false;
    }
    curAmount = *amount;
    return true;
}

void TransactionEditArea::writeSplitAmount(qint32 lngActivity, Currency curAmount)
{
    QLineEdit *field = m_pane.txtARTE(5);
    if (!ShowTransactionEditArea && lngActivity != qdfTTDecrease)
        field = m_pane.txtARTE(6);
    field->setText(ValidatorNumberText::formatMoney(curAmount));
    field->setSelection(0, static_cast<int>(field->text().size()));
}

// A dialog may have created accounts, payees or investments; the fillers keep each selection.
void TransactionEditArea::refillListsAfterDialog()
{
    if (lngCurrBasicAccountType & qdfBATFund) {
        FillAccountCombo(m_pane.cboARTE(1), qdfBATFund, false, 0);
        FillAccountCombo(m_pane.cboARTE(2), qdfBATFund, false, 0);
        FillPayeeCombo(m_pane.cboARTE(3), false, 0);
    } else if (lngCurrBasicAccountType & qdfBATInvestment) {
        FillInvestmentCombo(m_pane.cboARTE(0), lngCurrBasicAccountType, false, 0);
        const qint32 kinds = lngEditActivity == qdfTTTransfer ? qint32(qdfBATInvestment) : qint32(qdfBATFund);
        FillAccountCombo(m_pane.cboARTE(1), kinds, false, 0);
        FillAccountCombo(m_pane.cboARTE(2), kinds, false, 0);
    }
}
