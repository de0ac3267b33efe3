#include "registercelltexts.h"

#include "globals.h"
#include "transactionview.h"
#include "transactionview_names.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "variant/cwlerror.h"
#include "variant/vbdate.h"

#include <initializer_list>

namespace RegisterCellTexts {

namespace {

enum class Side { Own, Transfer, Cash };

Side sideOf(const RegisterRowData &row, qint32 lngAccountNumber)
{
    if (row.accountNumber && *row.accountNumber == lngAccountNumber)
        return Side::Own;
    // Any other account is taken as the row's second account, as the accessors take it.
    return row.transactionType == qdfTTTransfer ? Side::Transfer : Side::Cash;
}

[[noreturn]] void raiseMissing()
{
    throw CwlError(3021, QStringLiteral("No current record."));
}

bool isVoid(const RegisterRowData &row)
{
    return (row.recordType & qdfTRTVoid) != 0;
}

bool isTrue(const Variant &value)
{
    return value.type() == VarType::Boolean && value.toBool();
}

bool isOneOf(qint32 value, std::initializer_list<qint32> values)
{
    for (const qint32 v : values) {
        if (v == value)
            return true;
    }
    return false;
}

bool withUnits(qint32 type)
{
    return isOneOf(type, {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest});
}

bool isBankKind(qint32 lngAccountType)
{
    return lngAccountType == qdfATSavings || lngAccountType == qdfATChecking || lngAccountType == qdfATBank;
}

bool isOwingKind(qint32 lngAccountType)
{
    return lngAccountType == qdfATLiability || lngAccountType == qdfATCreditorRights;
}

// The name of a referenced row: "" for none, and a reference the file does not hold raises.
QString nameOf(const QHash<qint32, QString> &table, const std::optional<qint32> &number)
{
    if (!number)
        return QString();
    const auto found = table.constFind(*number);
    if (found == table.constEnd())
        raiseMissing();
    return *found;
}

qint32 cashAccountDirection(const RegisterRowData &row, qint32 lngOwnerBasicAccountType)
{
    return Qdf()
        .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                            row.transactionType, lngOwnerBasicAccountType, QString(), false)
        .toLong();
}

qint32 checkOrATM(const RegisterRowData &row, qint32 lngActivity, qint32 lngAccountType)
{
    if (lngActivity != qdfTTDecrease || !isBankKind(lngAccountType))
        return lngActivity;
    if (Qdf().IsCheckNumber(row.number))
        return qdfTTCheck;
    if (Qdf().IsATMNumber(grecTransactionNumberType.get(), row.number))
        return qdfTTATM;
    return lngActivity;
}

// The slot's item name when the item belongs to the scheme.
std::optional<QString> itemInSlot(const Names &names, const std::optional<qint32> &item, qint32 scheme)
{
    if (!item)
        return std::nullopt;
    const auto known = names.classificationItems.constFind(*item);
    if (known == names.classificationItems.constEnd())
        raiseMissing();
    if (known->parent != scheme)
        return std::nullopt;
    return known->name;
}

// The slot's sub-item name when it belongs to the slot's item and that item to the scheme.
std::optional<QString> subItemInSlot(const Names &names, const std::optional<qint32> &item,
                                     const std::optional<qint32> &sub, qint32 scheme)
{
    if (!item || !sub)
        return std::nullopt;
    const auto knownSub = names.classificationSubItems.constFind(*sub);
    if (knownSub == names.classificationSubItems.constEnd())
        raiseMissing();
    if (knownSub->parent != *item)
        return std::nullopt;
    const auto knownItem = names.classificationItems.constFind(*item);
    if (knownItem == names.classificationItems.constEnd())
        raiseMissing();
    if (knownItem->parent != scheme)
        return std::nullopt;
    return knownSub->name;
}

}  // namespace

qint32 OwnerAccountType(const RegisterRowData &row)
{
    if (!row.ownerAccountType)
        raiseMissing();
    return *row.ownerAccountType;
}

qint32 ActivityForAccount(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngAccountType,
                          qint32 lngOwnerBasicAccountType)
{
    const qint32 type = row.transactionType;
    switch (sideOf(row, lngAccountNumber)) {
    case Side::Own:
        if (type == qdfTTTransfer && isOwingKind(lngAccountType))
            return qdfTTTransferTo;
        return checkOrATM(row, type, lngAccountType);
    case Side::Transfer:
        return isOwingKind(lngAccountType) ? qdfTTTransferFrom : qdfTTTransfer;
    case Side::Cash:
        break;
    }
    const qint32 activity =
        cashAccountDirection(row, lngOwnerBasicAccountType) == qdfIODTIncrease ? qdfTTIncrease : qdfTTDecrease;
    return checkOrATM(row, activity, lngAccountType);
}

qint32 IncreaseOrDecreaseType(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngOwnerAccountType,
                              qint32 lngOwnerBasicAccountType)
{
    const Side side = sideOf(row, lngAccountNumber);
    if (side == Side::Cash)
        return cashAccountDirection(row, lngOwnerBasicAccountType);
    const qint32 type = row.transactionType;
    const qint32 direction =
        (lngOwnerBasicAccountType & qdfBATFund)
            ? Qdf().GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType, type,
                                                      lngOwnerAccountType, QString())
                  .toLong()
            : Qdf().GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType, type,
                                                       lngOwnerBasicAccountType, QString(), false)
                  .toLong();
    if (side == Side::Own)
        return direction;
    if (direction == qdfIODTIncrease)
        return qdfIODTDecrease;
    if (direction == qdfIODTDecrease)
        return qdfIODTIncrease;
    return direction;
}

qint32 ViewingFlag(const RegisterRowData &row, qint32 lngAccountNumber)
{
    qint32 flag = row.flag;
    if (flag >= qdfTFTPriceRecordTransaction)
        flag -= qdfTFTPriceRecordTransaction;
    return sideOf(row, lngAccountNumber) == Side::Own ? (flag & 15) : flag / 16;
}

QString FlagMark(const RegisterRowData &row, qint32 lngAccountNumber)
{
    return Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, ViewingFlag(row, lngAccountNumber)).toString();
}

QString TotalText(const RegisterRowData &row, qint32 lngBasicAccountType, bool blnShowVoid)
{
    if (isVoid(row) && !(lngBasicAccountType & qdfBATFund) && blnShowVoid)
        return QStringLiteral("*Void*");
    const bool shown = (lngBasicAccountType & qdfBATFund)
                       || ((lngBasicAccountType & qdfBATInvestment) && row.transactionType >= qdfTTBuy
                           && row.transactionType <= qdfTTOtherExpense);
    return shown ? FormatMoneyText(row.total) : QString();
}

QString BalanceText(const RegisterRowData &row, qint32 lngBasicAccountType)
{
    return BalanceText(isVoid(row), row.balance, lngBasicAccountType);
}

QString BalanceText(bool blnVoid, const std::optional<Currency> &balance, qint32 lngBasicAccountType)
{
    if (blnVoid)
        return QStringLiteral("*Void*");
    if (!balance)
        return QString();
    // Accounts without the assets bit show what they owe as a positive amount.
    return FormatMoneyText((lngBasicAccountType & qdfBATAssets) ? *balance : -*balance);
}

QString DateText(const RegisterRowData &row)
{
    // The latest date stands for a missing one.
    if (row.date == Qdf().qdfMaxDate())
        return QString();
    return VbDate::format(row.date, strDateFormat);
}

QString QuantityText(const RegisterRowData &row)
{
    if (!withUnits(row.transactionType)
        && !isOneOf(row.transactionType, {qdfTTIncrease, qdfTTDecrease, qdfTTTransfer}))
        return QString();
    return FormatQuantityText(row.quantity);
}

QString PriceText(const RegisterRowData &row)
{
    return withUnits(row.transactionType) ? FormatPriceText(row.price) : QString();
}

QString CommissionText(const RegisterRowData &row, qint32 lngOwnerBasicAccountType)
{
    if (!withUnits(row.transactionType))
        return QString();
    const Currency units = Currency::fromDouble(row.quantity * row.price);
    const qint32 direction =
        Qdf()
            .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                row.transactionType, lngOwnerBasicAccountType, QString(), false)
            .toLong();
    return FormatMoneyText(direction == qdfIODTIncrease ? row.total - units : units - row.total);
}

QString PayeeText(const RegisterRowData &row, const Names &names)
{
    return nameOf(names.payees, row.payeeNumber);
}

QString InvestmentText(const RegisterRowData &row, const Names &names)
{
    return nameOf(names.investments, row.accountItemNumber);
}

QString CategoryText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                     qint32 lngBasicAccountType, qint32 lngOwnerBasicAccountType)
{
    const Side side = sideOf(row, lngAccountNumber);
    if (row.transactionType == qdfTTTransfer) {
        if (!names.reservedTransfer)
            return QString();
        return side == Side::Own ? strReservedTransferTo : strReservedTransferFrom;
    }
    if (side == Side::Own) {
        if (!row.categoryNumber)
            return QString();
        const auto found = names.categories.constFind(*row.categoryNumber);
        if (found == names.categories.constEnd())
            raiseMissing();
        // Of the reserved categories only Split shows, and only where the account may split.
        const bool shown = found->type != qdfCTReserved
                           || (found->attr == qdfCAReservedSplit
                               && isTrue(Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit,
                                                               lngBasicAccountType, false)));
        return shown ? found->name : QString();
    }
    const qint32 reserved = Qdf()
                                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType,
                                                                    row.transactionType, lngOwnerBasicAccountType,
                                                                    QString(), false)
                                .toLong();
    if (reserved == qdfCAReservedBuyInvestment)
        return strReservedBuyInvestment;
    return cashAccountDirection(row, lngOwnerBasicAccountType) == qdfIODTIncrease ? strReservedTransferFrom
                                                                                  : strReservedTransferTo;
}

QString SubCategoryText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber)
{
    const Side side = sideOf(row, lngAccountNumber);
    if (row.transactionType == qdfTTTransfer) {
        if (!names.reservedTransfer)
            return QString();
        return nameOf(names.accounts, side == Side::Own ? row.toOrFundAccountNumber : row.accountNumber);
    }
    if (side == Side::Cash)
        return nameOf(names.accounts, row.accountNumber);
    if (!row.categoryNumber || !row.subCategoryNumber)
        return QString();
    const auto found = names.subCategories.constFind(*row.subCategoryNumber);
    if (found == names.subCategories.constEnd())
        raiseMissing();
    return found->parent == *row.categoryNumber ? found->name : QString();
}

QString FromAccountText(const RegisterRowData &row, const Names &names, qint32 lngBasicAccountType)
{
    if (row.transactionType == qdfTTTransfer)
        return nameOf(names.accounts, row.accountNumber);
    if ((lngBasicAccountType & qdfBATInvestment) && isOneOf(row.transactionType, {qdfTTBuy, qdfTTOtherExpense})
        && row.toOrFundAccountNumber)
        return nameOf(names.accounts, row.toOrFundAccountNumber);
    return QString();
}

QString ToAccountText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber)
{
    if (sideOf(row, lngAccountNumber) == Side::Cash)
        return QString();
    return nameOf(names.accounts, row.toOrFundAccountNumber);
}

QString MemoText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                 qint32 lngOwnerBasicAccountType)
{
    if (sideOf(row, lngAccountNumber) != Side::Cash)
        return row.comment;
    // The cash account describes the investment activity it pays for or receives from.
    const qint32 type = row.transactionType;
    QString text = Qdf()
                       .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type,
                                                           lngOwnerBasicAccountType, QString(), false)
                       .toString();
    if (row.accountItemNumber)
        text += QLatin1Char(' ') + nameOf(names.investments, row.accountItemNumber);
    if (withUnits(type)) {
        text += QStringLiteral(" Qty: ") + FormatQuantityText(row.quantity) + QStringLiteral(" Price: ")
                + FormatPriceText(row.price);
    }
    if (withUnits(type) || type == qdfTTOtherIncome || type == qdfTTOtherExpense)
        text += QStringLiteral(" Total:") + FormatMoneyText(row.total);
    return text;
}

QString ClassificationText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                           bool blnShownAsSplit, int scheme, bool subItem)
{
    if (names.schemes.size() < static_cast<size_t>(scheme) + 1)
        return QString();
    const qint32 wanted = names.schemes[static_cast<size_t>(scheme)];
    if (blnShownAsSplit)
        return subItem ? QString() : strReservedSplit;
    // The cash side of an investment transaction shows no classification.
    if (sideOf(row, lngAccountNumber) == Side::Cash)
        return QString();
    // Each scheme looks in its own slot first.
    struct Slot {
        const std::optional<qint32> &item;
        const std::optional<qint32> &sub;
    };
    const Slot slot1{row.classification1Item, row.classification1SubItem};
    const Slot slot2{row.classification2Item, row.classification2SubItem};
    for (const Slot *slot : {scheme == 0 ? &slot1 : &slot2, scheme == 0 ? &slot2 : &slot1}) {
        const std::optional<QString> found =
            subItem ? subItemInSlot(names, slot->item, slot->sub, wanted) : itemInSlot(names, slot->item, wanted);
        if (found)
            return *found;
    }
    return QString();
}

}  // namespace RegisterCellTexts
