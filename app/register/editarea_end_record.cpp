// The record that Enter saves, read from the register's edit fields.
#include "register/editarea_end_record.h"

#include "register/datevalidator.h"
#include "shell/globals.h"
#include "views/registerpane.h"
#include "register/validatornumbertext.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "plcommandbutton.h"
#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Turns the fields of the pending edit into one checked record, or into a refusal that names the
// field to mend. Enter first asks AnyEditFieldChanged whether there is anything to save, and only
// then calls ReadEnteredTransaction, which ends by packing the flag byte with PackTransactionFlag.
// For an existing transaction both find the stored record through the grid's current row, so that
// row must still be the edited one. The lookups move the shared grecTransactionRecord and
// grecAccount to another index and record. Nothing is written here; a stored transaction that
// cannot be found is thrown as a CwlError for the caller to handle.
const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

// What the edited transaction holds now, for the record type, the flags and the change check.
struct StoredTransaction {
    qint32 recordType = 0;
    qint32 flag = 0;  // the price marker removed
    Variant own;
    Variant other;
};

// Throws when the record is gone, because a default StoredTransaction would pass for a real one
// with no flags and no accounts. Enter handles the throw like a failed write, and leaving the
// register takes it as "changed" and asks the user.
StoredTransaction readStored(qint32 lngRecordNumber)
{
    grecTransactionRecord->SetIndex(kPrimaryIndex);
    grecTransactionRecord->Seek({Variant::fromLong(lngRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        throw CwlError(3021, QStringLiteral("The edited transaction %1 is not in the file.").arg(lngRecordNumber));
    StoredTransaction s;
    s.recordType = grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong();
    // The price marker sits on top of the two account halves. It is subtracted here so that the
    // later arithmetic on the halves sees only the marks.
    s.flag = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
    if (s.flag >= qdfTFTPriceRecordTransaction)
        s.flag -= qdfTFTPriceRecordTransaction;
    s.own = grecTransactionRecord->Fields(QStringLiteral("AccountNumber"));
    s.other = grecTransactionRecord->Fields(QStringLiteral("ToOrFundAccountNumber"));
    return s;
}

// Relies on each grid row carrying its transaction's record number as row data.
qint32 editedRecordNumber(const RegisterPane &pane)
{
    const Grid *grid = pane.msgAR(0);
    return grid->RowData(grid->Row());
}

// Null, missing and empty all mean "no account"; the number 0 would count as an account.
bool hasAccount(const Variant &v) { return !v.isNull() && !v.isMissing() && !v.isEmpty(); }

// Two absent accounts are not the same account, so a missing one never matches a stored or current
// one. The numbers are converted only after both are known to be there.
bool sameAccount(const Variant &a, const Variant &b)
{
    return hasAccount(a) && hasAccount(b) && a.toLong() == b.toLong();
}

// The flag the stored byte gives the viewing account: its own half when it owns the transaction.
qint32 storedFlagSeenBy(const StoredTransaction &s, qint32 lngAccount)
{
    // The own account has the low four bits, the other account the next four. With 33 stored (2 *
    // 16 + 1), the owner sees 1 and the other account sees 2.
    return sameAccount(s.own, Variant::fromLong(lngAccount)) ? (s.flag & 15) : (s.flag / 16) & 15;
}

// The Mark As choice of the edit; nothing without the main window's menus.
std::optional<qint32> markedFlag(const MenuModel *menus)
{
    if (!menus)
        return std::nullopt;
    for (const MenuItem *item : menus->array(QStringLiteral("mnuAREMarkAsFlag"))) {
        if (item->Checked())
            return item->Tag().toInt();
    }
    // Menus without a checked item mean unreconciled, which is a real choice. That differs from
    // the empty result above, where the caller falls back to the stored flag.
    return qint32(qdfTFTUnreconciled);
}

// Empty without menus, so that the caller can keep the stored void state; a menu that lacks the
// entry reads as not void.
std::optional<bool> markedVoid(const MenuModel *menus)
{
    if (!menus)
        return std::nullopt;
    const MenuItem *item = menus->item(QStringLiteral("mnuAREMarkAsVoid"));
    return item && item->Checked();
}

// A label without a flag object of its own counts as unchanged.
bool labelFlagSet(QLabel *label)
{
    const auto *flag = label->findChild<ChangedFlag *>(QString(), Qt::FindDirectChildrenOnly);
    return flag && flag->isSet();
}

// Goes by the selected list entry alone and ignores the text in the field; no selection gives
// null, which some callers refuse and others save as "none".
Variant chosen(const PickList *list)
{
    const int index = list->ListIndex();
    return index >= 0 ? Variant::fromLong(list->ItemData(index)) : Variant::null();
}

// isHidden() asks whether the field itself was hidden. isVisible() would also turn false when only
// a parent or the window is not showing, and the field would then be skipped.
bool shown(const QWidget *field) { return !field->isHidden(); }

struct AccountFacts {
    // Stays 255, with an empty name, when there is no account or it is not found.
    qint32 type = 255;
    QString name;
};

// Unlike readStored, an account that is not found is no error here: the defaults come back and the
// transfer checks go on with them.
AccountFacts accountFacts(const Variant &varAccount)
{
    AccountFacts facts;
    if (!hasAccount(varAccount))
        return facts;
    grecAccount->SetIndex(kPrimaryIndex);
    grecAccount->Seek({Variant::fromLong(varAccount.toLong())});
    if (grecAccount->NoMatch())
        return facts;
    facts.type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    facts.name = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    return facts;
}

bool isTransferActivity(qint32 lngActivity)
{
    return lngActivity == qdfTTTransfer || lngActivity == qdfTTTransferTo || lngActivity == qdfTTTransferFrom;
}

bool isLiabilityOrCreditorRights(qint32 lngType)
{
    return lngType == qdfATLiability || lngType == qdfATCreditorRights;
}

}  // namespace

// Marks follow the account and not its position, so an edit that swaps the two sides keeps the
// other account's mark. Say 33 is stored, 1 for own account A and 2 for other account B. Marking 3
// while viewing A gives 2 * 16 + 3 = 35; marking 3 while viewing B gives 3 * 16 + 1 = 49. If the
// viewed transaction now names C instead of B, C starts unreconciled.
qint32 PackTransactionFlag(qint32 lngFlag, const Variant &varOwnAccount, const Variant &varOtherAccount,
                           qint32 lngCurrentAccount, const std::optional<qint32> &storedFlag,
                           const Variant &varStoredOwn, const Variant &varStoredOther)
{
    // What the file holds for an account, wherever it stood; nothing for a new account.
    const auto keptFor = [&](const Variant &account) -> qint32 {
        if (!storedFlag)
            return qdfTFTUnreconciled;
        // Keeps the low seven bits, so the half read for the other account lies between 0 and 7.
        const qint32 stored = *storedFlag & 0x7F;
        if (sameAccount(account, varStoredOwn))
            return stored & 15;
        if (sameAccount(account, varStoredOther))
            return (stored / 16) & 15;
        return qdfTFTUnreconciled;
    };
    const bool hasOther = hasAccount(varOtherAccount);
    const bool currentIsOther = hasOther && varOtherAccount.toLong() == lngCurrentAccount;
    if (currentIsOther)
        return lngFlag * 16 + keptFor(varOwnAccount);
    // Without another account the upper half stays zero.
    return (hasOther ? keptFor(varOtherAccount) * 16 : 0) + lngFlag;
}

// The flags in memory are checked first, so the stored record is read only when they show no
// change and the transaction is not new. That read can throw.
bool AnyEditFieldChanged(const RegisterPane &pane, const MenuModel *menus, qint32 lngEntryState)
{
    for (int i = 0; i < 12; ++i) {
        if (pane.cboARTE(i)->DataChanged())
            return true;
    }
    for (int i = 0; i < 7; ++i) {
        const ChangedFlag *flag = ChangedFlag::of(pane.txtARTE(i));
        if (flag && flag->isSet())
            return true;
    }
    if (labelFlagSet(pane.lblARTE(0)) || labelFlagSet(pane.lblARTE(1)))
        return true;
    // Mark As changes the flag labels of the edit; a choice other than the transaction's own is a
    // change to save.
    const std::optional<qint32> flag = markedFlag(menus);
    const std::optional<bool> isVoid = markedVoid(menus);
    // Without menus there is no mark to compare, and the field flags alone decide.
    if (!flag || !isVoid)
        return false;
    // A new entry has no stored record, so it is compared with what it starts from: unreconciled
    // and not void.
    if (lngEntryState == qdfMTRTNew)
        return *flag != qdfTFTUnreconciled || *isVoid;
    const StoredTransaction stored = readStored(editedRecordNumber(pane));
    return *flag != storedFlagSeenBy(stored, lngCurrAccountNumber) || *isVoid != ((stored.recordType & qdfTRTVoid) != 0);
}

// The checks run in a fixed order and the first that fails decides the message and the focus. The
// order matters: the category can change the activity, and the swaps for direction and sign must
// be done before the flag byte is packed and the transfer accounts are compared. The result holds
// either a record or a refusal text, and a record may come with a notice.
EnterReading ReadEnteredTransaction(const RegisterPane &pane, const MenuModel *menus, qint32 lngEntryState)
{
    clsQdf &qdf = Qdf();
    const bool forms = ShowTransactionEditArea;
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    const auto refuse = [](const QString &text, QWidget *focus) {
        EnterReading reading;
        reading.strRefusal = text;
        reading.focus = focus;
        return reading;
    };
    PickList *investmentList = pane.cboARTE(0);
    PickList *fromList = pane.cboARTE(1);
    PickList *toList = pane.cboARTE(2);
    PickList *categoryList = pane.cboARTE(4);
    PickList *subCategoryList = pane.cboARTE(5);
    PickList *activityList = pane.cboARTE(11);
    QLineEdit *totalBox = pane.txtARTE(5);
    QLineEdit *secondAmountBox = pane.txtARTE(6);

    EnteredTransaction r;
    r.lngModifyType = lngEntryState == qdfMTRTNew ? qdfMTRTNew : qdfMTRTEdit;
    std::optional<StoredTransaction> stored;
    if (r.lngModifyType == qdfMTRTEdit) {
        r.lngTransactionRecordNumber = editedRecordNumber(pane);
        stored = readStored(r.lngTransactionRecordNumber);
    }

    // Total: the first amount field, else the second when it is in use.
    bool amountFromSecond = false;
    // Starts as zero and not as empty, so a blank first field with the second one hidden gives a
    // total of 0. Only text that cannot be read as money leaves it empty and is refused.
    std::optional<Currency> total = Currency();
    if (!totalBox->text().trimmed().isEmpty()) {
        total = ValidatorNumberText::readMoney(totalBox->text());
    } else if (shown(secondAmountBox)) {
        total = ValidatorNumberText::readMoney(secondAmountBox->text());
        // Set even if the second field is blank too; in the grid cells this also decides the
        // direction of the money further down.
        amountFromSecond = true;
    }
    if (!total)
        return refuse(InvalidAmountText(), amountFromSecond ? secondAmountBox : totalBox);
    r.curTotal = *total;
    const bool negative = r.curTotal < Currency();

    // Activity.
    if (fund && forms) {
        // Stays at this value when no activity button is down; otherwise the first button that is
        // down decides.
        r.lngTransactionType = qdfTTAny;
        for (int i = 0; i < pane.activityButtonCount(); ++i) {
            if (pane.plcARActivity(i)->Status() == plcDown) {
                r.lngTransactionType = pane.activityTag(i).toInt();
                break;
            }
        }
    } else if (fund) {
        // The grid cells offer a fund account no activity to choose: an amount in the first field
        // is a decrease, a blank first field an increase.
        r.lngTransactionType = totalBox->text().trimmed().isEmpty() ? qdfTTIncrease : qdfTTDecrease;
    } else {
        if (activityList->ListIndex() < 0)
            return refuse(forms ? QStringLiteral("Please choose an activity first.")
                                : QStringLiteral("Please select an activity first."),
                          activityList);
        r.lngTransactionType = activityList->ItemData(activityList->ListIndex());
    }

    // Own account.
    const QString fromText = QStringLiteral("Please select the from account.");
    const QString toText = QStringLiteral("Please select the to account.");
    r.varAccountNumber = Variant::fromLong(lngCurrAccountNumber);
    if (forms && (r.lngTransactionType == qdfTTTransfer || r.lngTransactionType == qdfTTTransferFrom)) {
        // A negative total on a fund account is reversed further down, so this list then holds the
        // receiving account and the refusal asks for the "to" account instead.
        r.varAccountNumber = chosen(fromList);
        if (r.varAccountNumber.isNull())
            return refuse(fund && negative ? toText : fromText, fromList);
    }

    // Investment.
    r.varAccountItemNumber = chosen(investmentList);
    // The engine is asked only when no investment is chosen, whether this activity may go without
    // one.
    if (r.varAccountItemNumber.isNull()
        && !qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK, lngEditActivity,
                                                   lngCurrBasicAccountType, QString(), blnEditHasAccountItem)
                .toBool()) {
        return refuse(QStringLiteral("Please select an investment first."), investmentList);
    }

    // Record type: void by Mark As; a split line edited in the register it transfers to stays one.
    const std::optional<bool> isVoid = markedVoid(menus);
    // With menus the Mark As choice decides and can also lift a void; without them the stored
    // state is kept.
    const bool voided = isVoid ? *isVoid : (stored && (stored->recordType & qdfTRTVoid) != 0);
    // The type is built anew: of the stored bits only split, and void without menus, are carried
    // over.
    r.lngTransactionRecordType = voided ? qdfTRTVoid : 0;
    if (stored && (stored->recordType & qdfTRTSplit) != 0)
        r.lngTransactionRecordType += qdfTRTSplit;

    // Date and number.
    const QString dateText = pane.txtARTE(2)->text().trimmed();
    // A blank date is not refused; the transaction is saved with the engine's maximum date.
    r.dtmTransactionDate = qdf.qdfMaxDate();
    if (!dateText.isEmpty()) {
        // Caught here so that a mistyped date becomes a refusal at the date field. Let through, it
        // would reach Enter as a failed write.
        try {
            r.dtmTransactionDate = qdf.ConvertToDate(dateText);
        } catch (const CwlError &) {
            return refuse(InvalidDateMessage(), pane.txtARTE(2));
        }
    }
    // The length is not checked here; when the save reports it as too big, Enter names the limit
    // and returns to this field.
    r.strTransactionNumber = pane.cboARTE(10)->Text();

    // Other account.
    if (r.lngTransactionType == qdfTTTransfer || r.lngTransactionType == qdfTTTransferTo) {
        r.varToOrFundAccountNumber = chosen(toList);
        if (r.varToOrFundAccountNumber.isNull())
            return refuse(fund && negative ? fromText : toText, toList);
    } else if (r.lngTransactionType == qdfTTTransferFrom) {
        // The money arrives here, so the viewed account is the receiver; the sender was read from
        // the "from" list above.
        r.varToOrFundAccountNumber = Variant::fromLong(lngCurrAccountNumber);
    } else if (!fund) {
        // For other activities the account is optional: no selection is saved as null and not
        // refused.
        r.varToOrFundAccountNumber = shown(fromList) ? chosen(fromList) : shown(toList) ? chosen(toList) : Variant::null();
    } else {
        r.varToOrFundAccountNumber = Variant::null();
    }

    r.varPayeeNumber = chosen(pane.cboARTE(3));

    // Category: the Transfer entry makes a transfer, the Split entry a split.
    bool transferByCategory = false;
    r.varCategoryNumber = Variant::null();
    if (shown(categoryList) && categoryList->ListIndex() >= 0) {
        const QString entry = categoryList->List(categoryList->ListIndex());
        if (entry == strReservedTransfer) {
            transferByCategory = true;
            // Set after the account checks above, so the "to" list is not demanded; the other
            // account comes from the sub-category list below, and the category number stays null.
            r.lngTransactionType = qdfTTTransfer;
        } else {
            r.varCategoryNumber = chosen(categoryList);
            r.blnSplit = entry == strReservedSplit;
        }
    }

    // Which way the money goes for the current account, as typed.
    const qint32 typedDirection =
        qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType, lngEditActivity,
                                              lngCurrAccountType, QString())
            .toLong();
    // Leaves the sign out on purpose, since a negative total gets its own swap below; moneyLeaves
    // counts the sign because it only words the refusal. Take -50 in the second cell with the
    // Transfer category: the first swap makes the chosen account the sender, the negative swap
    // makes the current account the sender again, and 50 is saved as leaving it.
    const bool moneyComesIn = forms ? typedDirection == qdfIODTIncrease : amountFromSecond;
    const bool moneyLeaves = forms ? (typedDirection == qdfIODTDecrease && !negative)
                                         || (typedDirection == qdfIODTIncrease && negative)
                                   : (!amountFromSecond && !negative) || (amountFromSecond && negative);

    // Sub-category, or the other account of a transfer by category.
    r.varSubCategoryNumber = Variant::null();
    // For a transfer by category this list offers accounts, so its entry goes to the other account
    // and the sub-category stays null.
    if (shown(subCategoryList)) {
        const Variant entry = chosen(subCategoryList);
        if (transferByCategory) {
            if (entry.isNull())
                return refuse(moneyLeaves ? toText : fromText, subCategoryList);
            r.varToOrFundAccountNumber = entry;
        } else {
            r.varSubCategoryNumber = entry;
        }
    }

    r.varClassification1ItemNumber = chosen(pane.cboARTE(6));
    r.varClassification1SubItemNumber = chosen(pane.cboARTE(7));
    r.varClassification2ItemNumber = chosen(pane.cboARTE(8));
    r.varClassification2SubItemNumber = chosen(pane.cboARTE(9));

    const std::optional<qint32> mark = markedFlag(menus);
    // The menu choice comes first, then the stored mark of the viewed account, then unreconciled.
    const qint32 flag = mark ? *mark : stored ? storedFlagSeenBy(*stored, lngCurrAccountNumber) : qint32(qdfTFTUnreconciled);

    const auto number = [](const QLineEdit *box) {
        // A blank quantity or price is 0; only unreadable text gives no value and is refused.
        return box->text().trimmed().isEmpty() ? std::optional<double>(0) : ValidatorNumberText::readDouble(box->text());
    };
    const std::optional<double> quantity = number(pane.txtARTE(3));
    if (!quantity)
        return refuse(QStringLiteral("Please enter a valid quantity."), pane.txtARTE(3));
    const std::optional<double> price = number(pane.txtARTE(4));
    if (!price)
        return refuse(QStringLiteral("Please enter a valid price."), pane.txtARTE(4));
    r.dblQuantity = *quantity;
    r.dblPrice = *price;

    // Money coming in by the Transfer category: the chosen account sends, this account receives.
    if (transferByCategory && moneyComesIn)
        std::swap(r.varAccountNumber, r.varToOrFundAccountNumber);

    // A negative total is saved as the reverse activity with a positive total.
    if (negative) {
        const qint32 reverse =
            fund ? qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeReverseTransactionType,
                                                         r.lngTransactionType, lngCurrAccountType, QString())
                       .toLong()
                 : qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeReverseTransactionType,
                                                          r.lngTransactionType, lngCurrBasicAccountType, QString(),
                                                          false)
                       .toLong();
        // 255 means that the activity has no reverse. The message then names the amount by the
        // engine's caption for the Total column.
        if (reverse == 255) {
            const QString caption =
                fund ? qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnString,
                                                             lngEditActivity, lngCurrAccountType,
                                                             QStringLiteral("Total"))
                           .toString()
                     : qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString,
                                                              lngEditActivity, lngCurrBasicAccountType,
                                                              QStringLiteral("Total"), false)
                           .toString();
            return refuse(caption + QStringLiteral(" cannot be negative."), totalBox);
        }
        // Must test the activity before it is replaced below. A transfer of -50 from A to B
        // becomes one of 50 from B to A.
        if (isTransferActivity(r.lngTransactionType))
            std::swap(r.varAccountNumber, r.varToOrFundAccountNumber);
        r.lngTransactionType = reverse;
        r.curTotal = -r.curTotal;
    }

    r.strComment = pane.txtARTE(1)->text();

    // The flag byte, each account with its own half.
    r.lngTransactionFlagType =
        stored ? PackTransactionFlag(flag, r.varAccountNumber, r.varToOrFundAccountNumber, lngCurrAccountNumber,
                                     stored->flag, stored->own, stored->other)
               : PackTransactionFlag(flag, r.varAccountNumber, r.varToOrFundAccountNumber, lngCurrAccountNumber,
                                     std::nullopt, Variant(), Variant());

    // Transfers: two different accounts, not both owed, and a note when neither is this one.
    if (isTransferActivity(r.lngTransactionType)) {
        // Points at the field that can mend the transfer: the "from" list if shown, else the
        // sub-category list that held the account for a transfer by category, else the "to" list.
        QWidget *focus = shown(fromList) ? static_cast<QWidget *>(fromList)
                         : r.lngTransactionType == qdfTTTransfer ? static_cast<QWidget *>(subCategoryList)
                                                                 : static_cast<QWidget *>(toList);
        // Compared after both swaps, so this also catches a transfer by category into the current
        // account itself.
        if (sameAccount(r.varAccountNumber, r.varToOrFundAccountNumber))
            return refuse(QStringLiteral("The from account and the to account cannot be the same."), focus);
        const AccountFacts own = accountFacts(r.varAccountNumber);
        const AccountFacts other = accountFacts(r.varToOrFundAccountNumber);
        if (isLiabilityOrCreditorRights(own.type) && isLiabilityOrCreditorRights(other.type))
            return refuse(QStringLiteral("Money cannot be transferred between two liability or creditor's rights ")
                              + QStringLiteral("accounts."),
                          focus);
        const Variant current = Variant::fromLong(lngCurrAccountNumber);
        // Such a transaction will not appear in the register being viewed, so the notice tells
        // where to find it.
        if (!sameAccount(r.varAccountNumber, current) && !sameAccount(r.varToOrFundAccountNumber, current)) {
            const QChar q(QLatin1Char('"'));
            EnterReading reading;
            reading.strNotice = QStringLiteral("The transaction will be saved in the ")
                                + qdf.GetAccountTypeInfo(qdfAccountTypeName, own.type, QString()).toString().toLower()
                                + QStringLiteral(" account ") + q + own.name + q
                                + QStringLiteral(". You can view it in the account ") + q + own.name + q
                                + QStringLiteral(" or ") + q + other.name + q + QStringLiteral(".");
            // The record goes along with the notice: Enter shows the text with only an OK button
            // and then saves.
            reading.record = r;
            return reading;
        }
    }

    EnterReading reading;
    reading.record = r;
    return reading;
}
