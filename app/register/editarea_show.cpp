// TransactionEditArea: the selected register row shown, read-only, in the forms-mode edit area.
#include "register/editarea.h"

#include "register/classificationview.h"
#include "shell/currentaccount.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/registerpane.h"
#include "register/transactionview.h"

#include "clsqdf.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes another account current for a moment and puts the register's own account back however
// the scope is left, an engine error included: the register must never go on with the wrong
// account current.
class TemporaryCurrentAccount {
public:
    // Type 255 is read as no current account. The number is saved even then, but the destructor
    // passes 0 with false in that case, so a stale number is not put back.
    TemporaryCurrentAccount() : m_number(lngCurrAccountNumber), m_hadAccount(lngCurrAccountType != 255) {}
    ~TemporaryCurrentAccount()
    {
        // An exception that leaves a destructor ends the program, so a failed restore has to be
        // dealt with here.
        try {
            SetCurrentAccount(m_hadAccount ? m_number : 0, m_hadAccount);
        } catch (...) {
            // The account's row could not be read back: better no current account than a wrong one.
            SetCurrentAccount(0, false);
        }
    }
    // A copy would put the account back a second time, at the end of its own scope.
    TemporaryCurrentAccount(const TemporaryCurrentAccount &) = delete;
    TemporaryCurrentAccount &operator=(const TemporaryCurrentAccount &) = delete;

private:
    qint32 m_number;
    bool m_hadAccount;
};

// Writes value even when it returns false: a tag that is empty or not a whole number leaves 0
// there, while " 12 " gives 12 and true.
bool isNumericTag(const QString &tag, qint32 &value)
{
    bool ok = false;
    value = tag.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// Does nothing in the in-grid register or while an edit is open, when refilling the fields would
// overwrite what the user has typed.
void TransactionEditArea::ShowTransactionInEditArea()
{
    if (!ShowTransactionEditArea || RegisterEditState != 0)
        return;
    Grid *grid = m_pane.msgAR(0);
    const int row = grid->Row();
    // The grid's last row holds no transaction; the New button selects it before it starts an
    // edit. With 1 fixed row and 10 rows, rows 1 to 8 are transactions and row 9 is shown blank.
    const bool transactionRow = row >= grid->FixedRows() && row < grid->Rows() - 1;
    m_pane.cmdARTE(1)->setEnabled(transactionRow);
    if (transactionRow)
        showTransactionRow(grid->RowData(row));
    else
        showBlankRow();
}

// Moves the shared transaction and account cursors to the record and its account, fills the fields
// from them, and picks the layout last, since that may change the current account for a moment.
void TransactionEditArea::showTransactionRow(qint32 lngRecordNumber)
{
    RegisterPane &p = m_pane;
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngRecordNumber)});
    // A reference to the shared cursor, not a copy: moving that cursor before the last field is
    // read would mix two transactions.
    const db::TableCursor &rec = *grecTransactionRecord;
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    // The account stored in the record need not be the current one, so its basic type is looked up
    // separately from lngCurrBasicAccountType.
    grecAccount->Seek({rec.Fields(QStringLiteral("AccountNumber"))});
    const qint32 ownerType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    const qint32 ownerBasic = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, ownerType).toLong();
    const qint32 account = lngCurrAccountNumber;

    SetLabelText(p.lblARTE(0), TransactionFlagField(fgtText, rec, account).toString(), true, 2, false, true);
    SetLabelText(p.lblARTE(1), QString(), true, 2, false, false);

    p.cboARTE(0)->setText(TransactionInvestmentField(fgtText, rec).toString());
    const bool hasInvestment = !p.cboARTE(0)->Text().isEmpty();
    p.cboARTE(1)->setText(TransactionFromAccountField(fgtText, rec, lngCurrBasicAccountType).toString());
    p.cboARTE(2)->setText(TransactionToAccountField(fgtText, rec, account).toString());
    p.cboARTE(3)->setText(TransactionPayeeField(fgtText, rec).toString());
    const QString category =
        TransactionCategoryField(fgtText, rec, account, lngCurrBasicAccountType, ownerBasic, false).toString();
    p.cboARTE(4)->setText(category);
    // The category text doubles as the split marker, and the four classification fields below
    // depend on it, so it has to be worked out before them.
    const bool split = category == strReservedSplit;
    p.cboARTE(5)->setText(TransactionSubCategoryField(fgtText, rec, account).toString());
    p.cboARTE(6)->setText(TransactionClassification1ItemField(fgtText, rec, account, split).toString());
    p.cboARTE(7)->setText(TransactionClassification1SubItemField(fgtText, rec, account, split).toString());
    p.cboARTE(8)->setText(TransactionClassification2ItemField(fgtText, rec, account, split).toString());
    p.cboARTE(9)->setText(TransactionClassification2SubItemField(fgtText, rec, account, split).toString());
    p.txtARTE(0)->setText(TransactionCommissionText(rec, ownerBasic));
    p.txtARTE(1)->setText(TransactionMemoText(rec, account, ownerBasic));
    p.cboARTE(10)->setText(TransactionNumberField(fgtText, rec).toString());
    p.txtARTE(2)->setText(TransactionDateText(rec));
    p.txtARTE(3)->setText(TransactionQuantityText(rec));
    p.txtARTE(4)->setText(TransactionPriceText(rec));
    p.txtARTE(5)->setText(TransactionTotalField(fgtText, rec, lngCurrBasicAccountType, true).toString());
    // Box 5 takes the whole total here; box 6 is the second amount cell of the in-grid fund
    // register and stays empty.
    p.txtARTE(6)->clear();

    const qint32 activity = TransactionActivityForAccount(rec, account, lngCurrAccountType, ownerBasic);
    // The From account's number is read before another seek moves the cursor.
    const Variant fromValue = TransactionFromAccountField(fgtValue, rec, lngCurrBasicAccountType);
    // Both a number and a visible name are needed; otherwise no account is passed on and a
    // transfer is laid out for the current account.
    const bool fromShown = !fromValue.isNull() && !p.cboARTE(1)->Text().isEmpty();
    layOutForActivity(activity, hasInvestment, fromShown ? std::optional<qint32>(fromValue.toLong()) : std::nullopt);
}

// Fund accounts choose the activity with a row of buttons, investment accounts with list 11; for
// other accounts the layout is left alone.
void TransactionEditArea::layOutForActivity(qint32 lngActivity, bool blnHasAccountItem,
                                            std::optional<qint32> fromAccount)
{
    RegisterPane &p = m_pane;
    if (isFund()) {
        bool found = false;
        for (int i = 0; i < p.activityButtonCount(); ++i) {
            qint32 tag = 0;
            // Only the first button with a matching tag goes down, but the loop runs on to raise
            // the rest. If none matches, all end up raised and the fields keep their previous
            // layout.
            if (!found && isNumericTag(p.activityTag(i), tag) && tag == lngActivity) {
                found = true;
                p.plcARActivity(i)->SetStatus(plcDown);
                // These two account types lay out even a transfer from their own side, without
                // changing the current account.
                if (lngCurrAccountType == qdfATLiability || lngCurrAccountType == qdfATCreditorRights ||
                    lngActivity != qdfTTTransfer) {
                    SetupTransactionEditFields(lngActivity, false);
                } else {
                    // A transfer is laid out as its sending account sees it.
                    TemporaryCurrentAccount restore;
                    // The guard has already noted the register's account. It puts it back at the
                    // end of this block, so the fields must be set up before then.
                    if (fromAccount)
                        SetCurrentAccount(*fromAccount, true);
                    SetupTransactionEditFields(qdfTTTransfer, false);
                }
            } else {
                p.plcARActivity(i)->SetStatus(plcUp);
            }
        }
    } else if (isInvestment()) {
        PickList *list = p.cboARTE(11);
        const int index = list->findItemData(lngActivity);
        if (index != list->ListIndex())
            list->setListIndex(index);
        // An activity that is not in the list is laid out with 255, the same value the blank row
        // uses.
        SetupTransactionEditFields(index >= 0 ? lngActivity : 255, blnHasAccountItem);
    }
}

void TransactionEditArea::showBlankRow()
{
    RegisterPane &p = m_pane;
    SetLabelText(p.lblARTE(0), QString(), true, 2, false, true);
    SetLabelText(p.lblARTE(1), QString(), true, 2, false, false);
    // Stops at 10 because list 11 holds the activity and is reset below, for investment accounts
    // only.
    for (int i = 0; i <= 10; ++i)
        p.cboARTE(i)->setText(QString());
    for (int i = 0; i < kTextCount; ++i)
        p.txtARTE(i)->clear();
    if (isFund()) {
        if (p.activityButtonCount() == 0)
            return;
        // A button that is already down is kept, so moving to the blank row keeps the activity
        // last shown. It stays -1 when all are up, as after an activity without a button, and the
        // first button is then pressed.
        int down = -1;
        for (int i = 0; i < p.activityButtonCount() && down < 0; ++i) {
            if (p.plcARActivity(i)->Status() == plcDown)
                down = i;
        }
        if (down < 0) {
            down = 0;
            p.plcARActivity(0)->SetStatus(plcDown);
        }
        qint32 activity = 0;
        isNumericTag(p.activityTag(down), activity);
        SetupTransactionEditFields(activity, false);
    } else if (isInvestment()) {
        p.cboARTE(11)->setListIndex(-1);
        SetupTransactionEditFields(255, false);
    }
}
