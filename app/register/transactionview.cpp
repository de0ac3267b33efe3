#include "transactionview.h"

#include "transactionview_names.h"
#include "transactionview_side.h"

#include "globals.h"

#include "clsqdf.h"
#include "variant/vbdate.h"

#include <initializer_list>
#include <optional>

using namespace TransactionView;

namespace {

qint32 typeOf(const db::TableCursor &row)
{
    return LongField(row, "TransactionType");
}

bool isVoid(const db::TableCursor &row)
{
    return (LongField(row, "TransactionRecordType") & qdfTRTVoid) != 0;
}

bool isTransfer(const db::TableCursor &row)
{
    return typeOf(row) == qdfTTTransfer;
}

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

bool isOneOf(qint32 value, std::initializer_list<qint32> values)
{
    for (const qint32 v : values) {
        if (v == value)
            return true;
    }
    return false;
}

// The effect of an investment transaction on the cash account that pays or receives.
qint32 cashAccountDirection(const db::TableCursor &row, qint32 lngOwnerBasicAccountType)
{
    return Qdf()
        .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                            typeOf(row), lngOwnerBasicAccountType, QString(), false)
        .toLong();
}

// A decrease in a savings, checking or bank account shows as a check or an ATM withdrawal by
// its number.
qint32 checkOrATM(const db::TableCursor &row, qint32 lngActivity, qint32 lngAccountType)
{
    if (lngActivity != qdfTTDecrease || !isBankKind(lngAccountType))
        return lngActivity;
    const QString number = Field(row, "TransactionNumber").toString();
    if (Qdf().IsCheckNumber(number))
        return qdfTTCheck;
    if (Qdf().IsATMNumber(grecTransactionNumberType.get(), number))
        return qdfTTATM;
    return lngActivity;
}

// The reserved Transfer category's number; a fresh query each time, so that it follows the file
// (within a register fill, the one read with its names).
std::optional<qint32> reservedTransferCategory()
{
    if (const Names *names = Names::active())
        return names->reservedTransfer;
    std::unique_ptr<db::Recordset> rows =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=? "
                                             "ORDER BY CategoryNumber"),
                              {Variant::fromLong(qdfCAReservedTransfer)});
    std::optional<qint32> number;
    if (!rows->AtEOF())
        number = rows->Fields(QStringLiteral("CategoryNumber")).toLong();
    rows->Close();
    return number;
}

Variant accountReference(qint32 lngGetType, const Variant &accountNumber)
{
    const Names *names = Names::active();
    return Reference(lngGetType, grecAccount.get(), accountNumber, "AccountName", names ? &names->accounts : nullptr);
}

const QHash<qint32, QString> *investmentNames()
{
    const Names *names = Names::active();
    return names ? &names->investments : nullptr;
}

Variant amount(qint32 lngGetType, Currency value)
{
    return lngGetType == fgtValue ? Variant(value) : Variant(FormatMoneyText(value));
}

}  // namespace

qint32 TransactionActivityForAccount(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                     qint32 lngAccountType, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    const qint32 type = typeOf(row);
    switch (SideOf(row, lngAccountNumber)) {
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

qint32 TransactionIncreaseOrDecreaseType(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                         qint32 lngOwnerAccountType, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    const Side side = SideOf(row, lngAccountNumber);
    if (side == Side::Cash)
        return cashAccountDirection(row, lngOwnerBasicAccountType);
    const qint32 type = typeOf(row);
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
    // The transfer's target sees the money come in where the source sees it go out.
    if (direction == qdfIODTIncrease)
        return qdfIODTDecrease;
    if (direction == qdfIODTDecrease)
        return qdfIODTIncrease;
    return direction;
}

Variant TransactionFlagField(qint32 lngGetType, const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber)
{
    const db::TableCursor &row = recTransactionRecord;
    // Low nibble: the own account's flag; high nibble: the second account's; 128 marks a row
    // written by a price record.
    qint32 flag = LongField(row, "TransactionFlagType");
    if (flag >= qdfTFTPriceRecordTransaction)
        flag -= qdfTFTPriceRecordTransaction;
    flag = SideOf(row, lngAccountNumber) == Side::Own ? (flag & 15) : flag / 16;

    switch (lngGetType) {
    case fgtValue:
        return Variant::fromLong(flag);
    case fgtMark:
        return Variant(Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, flag).toString());
    default:
        if (isVoid(row))
            return Variant(QStringLiteral("*Void*"));
        if (flag != qdfTFTUnreconciled)
            return Variant(Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag).toString());
        return Variant(QString());
    }
}

Variant TransactionTotalField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                              qint32 lngBasicAccountType, bool blnShowVoid)
{
    const db::TableCursor &row = recTransactionRecord;
    if (isVoid(row) && lngGetType != fgtValue && !(lngBasicAccountType & qdfBATFund) && blnShowVoid)
        return Variant(QStringLiteral("*Void*"));
    const bool shown = (lngBasicAccountType & qdfBATFund)
                       || ((lngBasicAccountType & qdfBATInvestment) && typeOf(row) >= qdfTTBuy
                           && typeOf(row) <= qdfTTOtherExpense);
    if (!shown)
        return lngGetType == fgtValue ? Variant(Currency()) : Variant(QString());
    return amount(lngGetType, Field(row, "Total").toCurrency());
}

QString TransactionBalanceText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                               qint32 lngBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    if (isVoid(row))
        return QStringLiteral("*Void*");
    grecBalanceInfo->SetIndex(QStringLiteral("PrimaryIndex"));
    grecBalanceInfo->Seek({Variant::fromLong(LongField(row, "TransactionRecordNumber")),
                           Variant::fromLong(lngAccountNumber)});
    if (grecBalanceInfo->NoMatch())
        return QString();
    const Currency balance = grecBalanceInfo->Fields(QStringLiteral("Balance")).toCurrency();
    // Accounts without the assets bit show what they owe as a positive amount.
    return FormatMoneyText((lngBasicAccountType & qdfBATAssets) ? balance : -balance);
}

Variant TransactionCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                 qint32 lngAccountNumber, qint32 lngBasicAccountType,
                                 qint32 lngOwnerBasicAccountType, bool blnSplitWork)
{
    const db::TableCursor &row = recTransactionRecord;
    const Side side = SideOf(row, lngAccountNumber);
    if (isTransfer(row)) {
        const std::optional<qint32> transfer = reservedTransferCategory();
        if (!transfer)
            return Empty(lngGetType);
        if (lngGetType == fgtValue)
            return Variant::fromLong(*transfer);
        return Variant(side == Side::Own ? strReservedTransferTo : strReservedTransferFrom);
    }

    if (side == Side::Own) {
        const Variant number = Field(row, "CategoryNumber");
        if (number.isNull())
            return Empty(lngGetType);
        Names::Category category;
        const Names *names = Names::active();
        if (names && names->categories.contains(number.toLong())) {
            category = names->categories.value(number.toLong());
        } else {
            grecCategory->SetIndex(QStringLiteral("PrimaryIndex"));
            grecCategory->Seek({Variant::fromLong(number.toLong())});
            category.attr = grecCategory->Fields(QStringLiteral("CategoryAttr")).toLong();
            category.type = grecCategory->Fields(QStringLiteral("CategoryType")).toLong();
            category.name = grecCategory->Fields(QStringLiteral("CategoryName")).toString();
        }
        const qint32 attr = category.attr;
        const qint32 kind = category.type;
        const QString &name = category.name;
        // Of the reserved categories only Split shows, and only where the account may split.
        const bool shown = kind != qdfCTReserved
                           || (attr == qdfCAReservedSplit
                               && isTrue(Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit,
                                                               lngBasicAccountType, blnSplitWork)));
        if (!shown)
            return Empty(lngGetType);
        return lngGetType == fgtValue ? Variant::fromLong(number.toLong()) : Variant(name);
    }

    // Cash side: the reserved entry that stands for the investment account's activity.
    if (lngGetType == fgtValue)
        return Variant::null();
    const qint32 reserved = Qdf()
                                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType,
                                                                    typeOf(row), lngOwnerBasicAccountType, QString(),
                                                                    false)
                                .toLong();
    if (reserved == qdfCAReservedBuyInvestment)
        return Variant(strReservedBuyInvestment);
    return Variant(cashAccountDirection(row, lngOwnerBasicAccountType) == qdfIODTIncrease ? strReservedTransferFrom
                                                                                          : strReservedTransferTo);
}

Variant TransactionSubCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngAccountNumber)
{
    const db::TableCursor &row = recTransactionRecord;
    const Side side = SideOf(row, lngAccountNumber);
    if (isTransfer(row)) {
        if (!reservedTransferCategory())
            return Empty(lngGetType);
        const Variant other = side == Side::Own ? NumberField(row, "ToOrFundAccountNumber")
                                                : NumberField(row, "AccountNumber");
        return accountReference(lngGetType, other);
    }
    if (side == Side::Cash)
        return accountReference(lngGetType, NumberField(row, "AccountNumber"));

    const Variant category = NumberField(row, "CategoryNumber");
    const Variant sub = NumberField(row, "SubCategoryNumber");
    if (category.isNull() || sub.isNull())
        return Empty(lngGetType);
    if (const Names *names = Names::active()) {
        const auto known = names->subCategories.constFind(sub.toLong());
        if (known != names->subCategories.constEnd()) {
            if (known->parent != category.toLong())
                return Empty(lngGetType);
            return lngGetType == fgtValue ? sub : Variant(known->name);
        }
    }
    grecSubCategory->SetIndex(QStringLiteral("PrimaryIndex"));
    grecSubCategory->Seek({sub});
    if (grecSubCategory->Fields(QStringLiteral("CategoryNumber")).toLong() != category.toLong())
        return Empty(lngGetType);
    if (lngGetType == fgtValue)
        return sub;
    return Variant(grecSubCategory->Fields(QStringLiteral("SubCategoryName")).toString());
}

Variant TransactionFromAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    if (isTransfer(row))
        return accountReference(lngGetType, NumberField(row, "AccountNumber"));
    const Variant fund = NumberField(row, "ToOrFundAccountNumber");
    if ((lngBasicAccountType & qdfBATInvestment) && isOneOf(typeOf(row), {qdfTTBuy, qdfTTOtherExpense})
        && !fund.isNull())
        return accountReference(lngGetType, fund);
    return Empty(lngGetType);
}

Variant TransactionToAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                  qint32 lngAccountNumber)
{
    const db::TableCursor &row = recTransactionRecord;
    if (SideOf(row, lngAccountNumber) == Side::Cash)
        return Empty(lngGetType);
    return accountReference(lngGetType, NumberField(row, "ToOrFundAccountNumber"));
}

Variant TransactionFundAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    const db::TableCursor &row = recTransactionRecord;
    if (isTransfer(row))
        return Empty(lngGetType);
    return accountReference(lngGetType, NumberField(row, "ToOrFundAccountNumber"));
}

QString TransactionMemoText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                            qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    if (SideOf(row, lngAccountNumber) != Side::Cash) {
        const Variant comment = Field(row, "Comment");
        return comment.isNull() ? QString() : comment.toString();
    }
    // The cash account describes the investment activity it pays for or receives from.
    const qint32 type = typeOf(row);
    QString text = Qdf()
                       .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type,
                                                           lngOwnerBasicAccountType, QString(), false)
                       .toString();
    const Variant item = NumberField(row, "AccountItemNumber");
    if (!item.isNull())
        text += QLatin1Char(' ')
                + Reference(fgtText, grecAccountItem.get(), item, "AccountItemName", investmentNames()).toString();
    const bool withUnits = isOneOf(type, {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest});
    if (withUnits) {
        text += QStringLiteral(" Qty: ") + FormatQuantityText(Field(row, "Quantity").toDouble())
                + QStringLiteral(" Price: ") + FormatPriceText(Field(row, "Price").toDouble());
    }
    if (withUnits || type == qdfTTOtherIncome || type == qdfTTOtherExpense)
        text += QStringLiteral(" Total:") + FormatMoneyText(Field(row, "Total").toCurrency());
    return text;
}

QString TransactionCommissionText(const db::TableCursor &recTransactionRecord, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    const qint32 type = typeOf(row);
    if (!isOneOf(type, {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest}))
        return QString();
    const Currency units = Currency::fromDouble(Field(row, "Quantity").toDouble() * Field(row, "Price").toDouble());
    const Currency total = Field(row, "Total").toCurrency();
    const qint32 direction =
        Qdf()
            .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType, type,
                                                lngOwnerBasicAccountType, QString(), false)
            .toLong();
    // A purchase costs the units plus the commission; a sale yields the units less it.
    return FormatMoneyText(direction == qdfIODTIncrease ? total - units : units - total);
}

QString TransactionPriceText(const db::TableCursor &recTransactionRecord)
{
    const db::TableCursor &row = recTransactionRecord;
    if (!isOneOf(typeOf(row), {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest}))
        return QString();
    return FormatPriceText(Field(row, "Price").toDouble());
}

QString TransactionQuantityText(const db::TableCursor &recTransactionRecord)
{
    const db::TableCursor &row = recTransactionRecord;
    if (!isOneOf(typeOf(row), {qdfTTBuy, qdfTTSell, qdfTTReinvestDivident, qdfTTReinvestInterest, qdfTTIncrease,
                               qdfTTDecrease, qdfTTTransfer}))
        return QString();
    return FormatQuantityText(Field(row, "Quantity").toDouble());
}

QString TransactionDateText(const db::TableCursor &recTransactionRecord)
{
    const QDate date = Field(recTransactionRecord, "TransactionDate").toDate();
    // The latest date stands for a missing one.
    if (date == Qdf().qdfMaxDate())
        return QString();
    return VbDate::format(date, strDateFormat);
}

Variant TransactionNumberField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    const QString number = Field(recTransactionRecord, "TransactionNumber").toString();
    if (lngGetType == fgtText)
        return Variant(number);
    grecTransactionNumberType->SetIndex(QStringLiteral("TransactionNumberTypeTransactionNumberIndex"));
    grecTransactionNumberType->Seek({Variant(number)});
    if (grecTransactionNumberType->NoMatch())
        return Empty(lngGetType);
    return Variant::fromLong(grecTransactionNumberType->Fields(QStringLiteral("TransactionNumberTypeNumber")).toLong());
}

Variant TransactionPayeeField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    const Names *names = Names::active();
    return Reference(lngGetType, grecPayee.get(), NumberField(recTransactionRecord, "PayeeNumber"), "PayeeName",
                     names ? &names->payees : nullptr);
}

Variant TransactionInvestmentField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    return Reference(lngGetType, grecAccountItem.get(), NumberField(recTransactionRecord, "AccountItemNumber"),
                     "AccountItemName", investmentNames());
}
