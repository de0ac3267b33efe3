/*
 * Works out from plain values, without a row cursor, what an account shows of a transaction row.
 * SideOf places the viewing account first, and its result steers the activity, direction, flag,
 * transfer category and classification functions. Answers that depend on the transaction type are
 * asked of Qdf(), mostly with the owner's basic account type, while the viewing account's type
 * decides the check and ATM names, the sign of the balance and whether a total shows. No state is
 * kept between calls.
 */
#include "register/transactionview_rules.h"

#include "register/transactionview.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdfshowntext.h"
#include "variant/vbdate.h"

#include <initializer_list>

namespace TransactionView {

namespace {

bool isOneOf(qint32 value, std::initializer_list<qint32> values)
{
    for (const qint32 v : values) {
        if (v == value)
            return true;
    }
    return false;
}

// A value of another type, such as Null or a number, counts as false and is not converted.
bool isTrue(const Variant &value)
{
    return value.type() == VarType::Boolean && value.toBool();
}

bool isBankKind(qint32 lngAccountType)
{
    return lngAccountType == qdfATSavings || lngAccountType == qdfATChecking || lngAccountType == qdfATBank;
}

bool isOwingKind(qint32 lngAccountType)
{
    return lngAccountType == qdfATLiability || lngAccountType == qdfATCreditorRights;
}

// A decrease in a savings, checking or bank account shows as a check or an ATM withdrawal by
// its number.
qint32 checkOrATM(qint32 lngActivity, const QString &strNumber, qint32 lngAccountType)
{
    if (lngActivity != qdfTTDecrease || !isBankKind(lngAccountType))
        return lngActivity;
    // The check test comes first, so a number that passes both tests shows as a check. The ATM
    // test works on the shared number type cursor and is reached only by bank account decreases
    // that are not checks.
    if (Qdf().IsCheckNumber(strNumber))
        return qdfTTCheck;
    if (Qdf().IsATMNumber(grecTransactionNumberType.get(), strNumber))
        return qdfTTATM;
    return lngActivity;
}

}  // namespace

// A row without an owner number matches no account and falls through to the type test. A purchase
// owned by account 5 is Own seen from 5 and Cash seen from 8; a transfer owned by 5 is Transfer
// seen from 8.
Side SideOf(const std::optional<qint32> &lngOwnerAccountNumber, qint32 lngTransactionType, qint32 lngAccountNumber)
{
    if (lngOwnerAccountNumber && *lngOwnerAccountNumber == lngAccountNumber)
        return Side::Own;
    // Any other account is taken as the row's second account, without checking that it is.
    return lngTransactionType == qdfTTTransfer ? Side::Transfer : Side::Cash;
}

bool IsVoidRecordType(qint32 lngTransactionRecordType)
{
    return (lngTransactionRecordType & qdfTRTVoid) != 0;
}

bool HasUnits(qint32 lngTransactionType)
{
    return isOneOf(lngTransactionType, {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest});
}

bool ShowsQuantity(qint32 lngTransactionType)
{
    return HasUnits(lngTransactionType) || isOneOf(lngTransactionType, {qdfTTIncrease, qdfTTDecrease, qdfTTTransfer});
}

// The type passed is that of the row's own account, although the direction returned is that of the
// cash account.
qint32 CashAccountDirection(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType)
{
    return Qdf()
        .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                            lngTransactionType, lngOwnerBasicAccountType, QString(), false)
        .toLong();
}

qint32 ActivityForSide(Side side, qint32 lngTransactionType, const QString &strNumber, qint32 lngAccountType,
                       qint32 lngOwnerBasicAccountType)
{
    switch (side) {
    case Side::Own:
        // Only liability and creditor's rights accounts name the two ends of a transfer apart; for
        // the others both ends stay qdfTTTransfer.
        if (lngTransactionType == qdfTTTransfer && isOwingKind(lngAccountType))
            return qdfTTTransferTo;
        return checkOrATM(lngTransactionType, strNumber, lngAccountType);
    case Side::Transfer:
        return isOwingKind(lngAccountType) ? qdfTTTransferFrom : qdfTTTransfer;
    case Side::Cash:
        break;
    }
    // Any answer but an increase counts as a decrease, which checkOrATM may then rename: a
    // purchase that lowers a checking account, entered with a check number, ends as qdfTTCheck.
    const qint32 activity = CashAccountDirection(lngTransactionType, lngOwnerBasicAccountType) == qdfIODTIncrease
                                ? qdfTTIncrease
                                : qdfTTDecrease;
    return checkOrATM(activity, strNumber, lngAccountType);
}

qint32 IncreaseOrDecreaseForSide(Side side, qint32 lngTransactionType, qint32 lngOwnerAccountType,
                                 qint32 lngOwnerBasicAccountType)
{
    if (side == Side::Cash)
        return CashAccountDirection(lngTransactionType, lngOwnerBasicAccountType);
    // Fund accounts have their own descriptor, asked by account type; the others are asked by
    // basic account type.
    const qint32 direction =
        (lngOwnerBasicAccountType & qdfBATFund)
            ? Qdf().GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                      lngTransactionType, lngOwnerAccountType, QString())
                  .toLong()
            : Qdf().GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                       lngTransactionType, lngOwnerBasicAccountType, QString(), false)
                  .toLong();
    if (side == Side::Own)
        return direction;
    // The transfer's target sees the money come in where the source sees it go out.
    if (direction == qdfIODTIncrease)
        return qdfIODTDecrease;
    if (direction == qdfIODTDecrease)
        return qdfIODTIncrease;
    // A direction that is neither increase nor decrease has no opposite and passes unchanged.
    return direction;
}

qint32 FlagForSide(qint32 lngStoredFlag, Side side)
{
    // Low nibble: the own account's flag; high nibble: the second account's; 128 marks a row
    // written by a price record.
    qint32 flag = lngStoredFlag;
    // The mark must go before the division, or it would add 8 to the second account's flag. A
    // stored 161 becomes 33, which gives 1 for the own side (33 & 15) and 2 for the other (33 /
    // 16).
    if (flag >= qdfTFTPriceRecordTransaction)
        flag -= qdfTFTPriceRecordTransaction;
    return side == Side::Own ? (flag & 15) : flag / 16;
}

bool TotalShowsVoid(bool blnVoid, qint32 lngBasicAccountType, bool blnShowVoid)
{
    return blnVoid && !(lngBasicAccountType & qdfBATFund) && blnShowVoid;
}

bool TotalShows(qint32 lngTransactionType, qint32 lngBasicAccountType)
{
    // The range test relies on the numeric order of the transaction types: a type numbered between
    // qdfTTBuy and qdfTTOtherExpense shows a total in investment accounts. Fund accounts show it
    // for every type.
    return (lngBasicAccountType & qdfBATFund)
           || ((lngBasicAccountType & qdfBATInvestment) && lngTransactionType >= qdfTTBuy
               && lngTransactionType <= qdfTTOtherExpense);
}

QString BalanceTextFor(bool blnVoid, const std::optional<Currency> &balance, qint32 lngBasicAccountType)
{
    // Void is tested first, so a void row shows its mark even without a balance. A missing balance
    // gives empty text, not a zero, and a liability balance of -250 reads as 250.
    if (blnVoid)
        return QStringLiteral("*Void*");
    if (!balance)
        return QString();
    // Accounts without the assets bit show what they owe as a positive amount.
    return FormatMoneyText((lngBasicAccountType & qdfBATAssets) ? *balance : -*balance);
}

QString DateTextFor(const QDate &date)
{
    // The latest date stands for a missing one.
    if (date == Qdf().qdfMaxDate())
        return QString();
    return VbDate::format(date, strDateFormat);
}

QString CommissionTextFor(qint32 lngTransactionType, double dblQuantity, double dblPrice, Currency curTotal,
                          qint32 lngOwnerBasicAccountType)
{
    if (!HasUnits(lngTransactionType))
        return QString();
    // With 10 units at 25 the units come to 250: a purchase totalling 259.95 and a sale totalling
    // 240.05 both give a commission of 9.95.
    const Currency units = Currency::fromDouble(dblQuantity * dblPrice);
    const qint32 direction =
        Qdf()
            .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                lngTransactionType, lngOwnerBasicAccountType, QString(), false)
            .toLong();
    // A purchase costs the units plus the commission; a sale yields the units less it.
    return FormatMoneyText(direction == qdfIODTIncrease ? curTotal - units : units - curTotal);
}

QString TransferCategoryText(Side side)
{
    return side == Side::Own ? strReservedTransferTo : strReservedTransferFrom;
}

bool CategoryShows(qint32 lngCategoryType, qint32 lngCategoryAttr, qint32 lngBasicAccountType, bool blnSplitWork)
{
    // Of the reserved categories only Split shows, and only where the account may split.
    return lngCategoryType != qdfCTReserved
           || (lngCategoryAttr == qdfCAReservedSplit
               && isTrue(Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit, lngBasicAccountType,
                                               blnSplitWork)));
}

QString CashSideCategoryText(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType)
{
    const qint32 reserved = Qdf()
                                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType,
                                                                    lngTransactionType, lngOwnerBasicAccountType,
                                                                    QString(), false)
                                .toLong();
    // The purchase category is tested before the direction, since by direction alone a purchase
    // would read as a transfer. For the rest, money coming in reads as a transfer from, anything
    // else as a transfer to.
    if (reserved == qdfCAReservedBuyInvestment)
        return strReservedBuyInvestment;
    return CashAccountDirection(lngTransactionType, lngOwnerBasicAccountType) == qdfIODTIncrease
               ? strReservedTransferFrom
               : strReservedTransferTo;
}

bool FromShowsFundAccount(qint32 lngTransactionType, qint32 lngBasicAccountType)
{
    return (lngBasicAccountType & qdfBATInvestment) && isOneOf(lngTransactionType, {qdfTTBuy, qdfTTOtherExpense});
}

QString CashSideMemoText(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType,
                         const std::optional<QString> &strInvestment, double dblQuantity, double dblPrice,
                         Currency curTotal)
{
    const qint32 type = lngTransactionType;
    QString text = shownLookupText(Qdf()
                                       .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type,
                                                                           lngOwnerBasicAccountType, QString(), false)
                                       .toString());
    // The space belongs to the name, so a row without an investment gets no stray gap.
    if (strInvestment)
        text += QLatin1Char(' ') + *strInvestment;
    if (HasUnits(type)) {
        text += QStringLiteral(" Qty: ") + FormatQuantityText(dblQuantity) + QStringLiteral(" Price: ")
                + FormatPriceText(dblPrice);
    }
    // Income and expense have a total but no units, so they skip quantity and price. A purchase of
    // 10 at 25 ends in "Qty: 10 Price: 25.00 Total: 259.95"; types in neither group stop after the
    // investment name.
    if (HasUnits(type) || type == qdfTTOtherIncome || type == qdfTTOtherExpense)
        text += QStringLiteral(" Total: ") + FormatMoneyText(curTotal);
    return text;
}

std::optional<QString> ClassificationFixedText(bool blnShownAsSplit, Side side, bool blnSubItem)
{
    // Split is tested before the side, so a row shown as split says so on the cash side too; its
    // sub-item stays empty.
    if (blnShownAsSplit)
        return blnSubItem ? QString() : strReservedSplit;
    // The cash side of an investment transaction shows no classification.
    if (side == Side::Cash)
        return QString();
    // No fixed text applies and the caller has to find the classification itself. This differs
    // from the empty string above, which means that nothing shows.
    return std::nullopt;
}

}  // namespace TransactionView
