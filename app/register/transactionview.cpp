/*
 * Turns a stored transaction record into the values and texts shown for it, as seen from one
 * account. Most functions first work out which side of the record that account is on, then leave
 * the wording and visibility rules to the TransactionView helpers and read only the fields those
 * need. The get type chooses between a raw value and display text. Names come from the active
 * Names set when there is one, as during a register fill, and otherwise from the shared global
 * table cursors, which these lookups move; a caller must not count on those cursors keeping their
 * position or index.
 */
#include "register/transactionview.h"

#include "register/transactionview_names.h"
#include "register/transactionview_side.h"

#include "shell/globals.h"

#include "clsqdf.h"

#include <optional>

using namespace TransactionView;

namespace {

qint32 typeOf(const db::TableCursor &row)
{
    return LongField(row, "TransactionType");
}

bool isVoid(const db::TableCursor &row)
{
    return IsVoidRecordType(LongField(row, "TransactionRecordType"));
}

bool isTransfer(const db::TableCursor &row)
{
    return typeOf(row) == qdfTTTransfer;
}

// The reserved Transfer category's number; a fresh query each time, so that it follows the file
// (within a register fill, the one read with its names).
std::optional<qint32> reservedTransferCategory()
{
    // With a Names set active no query runs, so filling many rows does not open a recordset for
    // each transfer.
    if (const Names *names = Names::active())
        return names->reservedTransfer;
    std::unique_ptr<db::Recordset> rows =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=? "
                                             "ORDER BY CategoryNumber"),
                              {Variant::fromLong(qdfCAReservedTransfer)});
    // Stays empty when the file has no such category; with several, the ordering makes the lowest
    // number win.
    std::optional<qint32> number;
    if (!rows->AtEOF())
        number = rows->Fields(QStringLiteral("CategoryNumber")).toLong();
    rows->Close();
    return number;
}

// A null name table tells Reference that no names were read ahead, leaving it the account cursor.
Variant accountReference(qint32 lngGetType, const Variant &accountNumber)
{
    const Names *names = Names::active();
    return Reference(lngGetType, grecAccount.get(), accountNumber, "AccountName", names ? &names->accounts : nullptr);
}

// The pointer leads into the active Names set, so use it at once and do not keep it beyond the
// fill.
const QHash<qint32, QString> *investmentNames()
{
    const Names *names = Names::active();
    return names ? &names->investments : nullptr;
}

// Every get type other than fgtValue gets the formatted money text, not only fgtText.
Variant amount(qint32 lngGetType, Currency value)
{
    return lngGetType == fgtValue ? Variant(value) : Variant(FormatMoneyText(value));
}

}  // namespace

// The result depends on the viewing account: the same record can be one activity in the account
// that owns it and another on its cash side, so the side is settled before the type is looked at.
qint32 TransactionActivityForAccount(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                     qint32 lngAccountType, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    return ActivityForSide(SideOf(row, lngAccountNumber), typeOf(row), Field(row, "TransactionNumber").toString(),
                           lngAccountType, lngOwnerBasicAccountType);
}

qint32 TransactionIncreaseOrDecreaseType(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                         qint32 lngOwnerAccountType, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    return IncreaseOrDecreaseForSide(SideOf(row, lngAccountNumber), typeOf(row), lngOwnerAccountType,
                                     lngOwnerBasicAccountType);
}

Variant TransactionFlagField(qint32 lngGetType, const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber)
{
    const db::TableCursor &row = recTransactionRecord;
    // The stored flag field is read through the side, so the two accounts of one transaction can
    // show different flags.
    const qint32 flag = FlagForSide(LongField(row, "TransactionFlagType"), SideOf(row, lngAccountNumber));

    switch (lngGetType) {
    case fgtValue:
        return Variant::fromLong(flag);
    case fgtMark:
        return Variant(Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, flag).toString());
    // Void is tested before the flag, so a voided transaction shows *Void* whatever its flag. The
    // value and mark cases above ignore voiding and report the flag itself. An unreconciled flag
    // gives an empty text instead of its name.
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
    // Only display text can be replaced by *Void*. Asked for fgtValue, a voided transaction still
    // returns its stored total, provided that its type shows a total here.
    if (lngGetType != fgtValue && TotalShowsVoid(isVoid(row), lngBasicAccountType, blnShowVoid))
        return Variant(QStringLiteral("*Void*"));
    // A hidden total is a zero amount as a value but an empty text for display, so a caller using
    // values cannot tell it from a real zero.
    if (!TotalShows(typeOf(row), lngBasicAccountType))
        return lngGetType == fgtValue ? Variant(Currency()) : Variant(QString());
    return amount(lngGetType, Field(row, "Total").toCurrency());
}

QString TransactionBalanceText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                               qint32 lngBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    const bool blnVoid = isVoid(row);
    // Left empty both for a void transaction and when no balance row is found; BalanceTextFor gets
    // blnVoid as well, so it can tell the two apart.
    std::optional<Currency> balance;
    if (!blnVoid) {
        grecBalanceInfo->SetIndex(QStringLiteral("PrimaryIndex"));
        // The key pairs the transaction with the viewing account, so the same transaction seen
        // from another account looks up a different row. SetIndex has to come first, as Seek
        // searches the current index.
        grecBalanceInfo->Seek({Variant::fromLong(LongField(row, "TransactionRecordNumber")),
                               Variant::fromLong(lngAccountNumber)});
        if (!grecBalanceInfo->NoMatch())
            balance = grecBalanceInfo->Fields(QStringLiteral("Balance")).toCurrency();
    }
    return BalanceTextFor(blnVoid, balance, lngBasicAccountType);
}

// Three cases are tried in order: a transfer shows the reserved Transfer category, the owning side
// shows the record's own category, and what remains is the cash side, which has a text but no
// number.
Variant TransactionCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                 qint32 lngAccountNumber, qint32 lngBasicAccountType,
                                 qint32 lngOwnerBasicAccountType, bool blnSplitWork)
{
    const db::TableCursor &row = recTransactionRecord;
    const Side side = SideOf(row, lngAccountNumber);
    if (isTransfer(row)) {
        // Looked up even when only text is wanted: without a reserved Transfer category the field
        // is empty for both get types.
        const std::optional<qint32> transfer = reservedTransferCategory();
        if (!transfer)
            return Empty(lngGetType);
        if (lngGetType == fgtValue)
            return Variant::fromLong(*transfer);
        return Variant(TransferCategoryText(side));
    }

    if (side == Side::Own) {
        const Variant number = Field(row, "CategoryNumber");
        if (number.isNull())
            return Empty(lngGetType);
        Names::Category category;
        const Names *names = Names::active();
        // A category absent from the names read ahead is not an error; it falls through to the
        // table, and both routes fill the same three members for the test below.
        if (names && names->categories.contains(number.toLong())) {
            category = names->categories.value(number.toLong());
        } else {
            grecCategory->SetIndex(QStringLiteral("PrimaryIndex"));
            grecCategory->Seek({Variant::fromLong(number.toLong())});
            category.attr = grecCategory->Fields(QStringLiteral("CategoryAttr")).toLong();
            category.type = grecCategory->Fields(QStringLiteral("CategoryType")).toLong();
            category.name = grecCategory->Fields(QStringLiteral("CategoryName")).toString();
        }
        // Applied before the get type is looked at, so a category hidden from this account type is
        // withheld as a number too, not just as text.
        if (!CategoryShows(category.type, category.attr, lngBasicAccountType, blnSplitWork))
            return Empty(lngGetType);
        return lngGetType == fgtValue ? Variant::fromLong(number.toLong()) : Variant(category.name);
    }

    // Cash side: the reserved entry that stands for the investment account's activity.
    if (lngGetType == fgtValue)
        return Variant::null();
    return Variant(CashSideCategoryText(typeOf(row), lngOwnerBasicAccountType));
}

// For transfers and the cash side this field names the other account, not a sub-category, so with
// fgtValue the number returned may be an account number. The caller must know which kind of
// transaction it is reading.
Variant TransactionSubCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngAccountNumber)
{
    const db::TableCursor &row = recTransactionRecord;
    const Side side = SideOf(row, lngAccountNumber);
    if (isTransfer(row)) {
        // Keeps this field in step with the category field, which is also empty when the reserved
        // category is missing.
        if (!reservedTransferCategory())
            return Empty(lngGetType);
        // Picks the account at the other end. With AccountNumber 3 and ToOrFundAccountNumber 8,
        // the Own side shows account 8 and the other side shows account 3.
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
    // There are three outcomes: known under this category, which is used; known under another
    // parent, which gives an empty field without touching the table; and not known, which falls
    // through to the seek below.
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
    // A sub-category is shown only beneath its own parent. For instance, sub-category 12 stored
    // under category 5 stays hidden on a record whose category is 4.
    if (grecSubCategory->Fields(QStringLiteral("CategoryNumber")).toLong() != category.toLong())
        return Empty(lngGetType);
    if (lngGetType == fgtValue)
        return sub;
    return Variant(grecSubCategory->Fields(QStringLiteral("SubCategoryName")).toString());
}

// A transfer comes from the account the record belongs to. Other types can only show the fund
// account, and only when the type and account type call for it and one is recorded.
Variant TransactionFromAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    if (isTransfer(row))
        return accountReference(lngGetType, NumberField(row, "AccountNumber"));
    const Variant fund = NumberField(row, "ToOrFundAccountNumber");
    if (FromShowsFundAccount(typeOf(row), lngBasicAccountType) && !fund.isNull())
        return accountReference(lngGetType, fund);
    return Empty(lngGetType);
}

// Seen from the cash side the field is empty, because ToOrFundAccountNumber would not name a
// destination there.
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
    // ToOrFundAccountNumber has two meanings: the destination of a transfer and the fund account
    // of other types. Transfers are therefore turned away here, or their destination would appear
    // as a fund account.
    if (isTransfer(row))
        return Empty(lngGetType);
    return accountReference(lngGetType, NumberField(row, "ToOrFundAccountNumber"));
}

QString TransactionMemoText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                            qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    // The typed comment belongs to every side except the cash side, where a memo is composed from
    // the investment, quantity, price and total instead.
    if (SideOf(row, lngAccountNumber) != Side::Cash) {
        const Variant comment = Field(row, "Comment");
        return comment.isNull() ? QString() : comment.toString();
    }
    const Variant item = NumberField(row, "AccountItemNumber");
    // Stays unset when the record has no investment, which lets CashSideMemoText tell that from an
    // investment with an empty name.
    std::optional<QString> investment;
    if (!item.isNull())
        investment = Reference(fgtText, grecAccountItem.get(), item, "AccountItemName", investmentNames()).toString();
    return CashSideMemoText(typeOf(row), lngOwnerBasicAccountType, investment, Field(row, "Quantity").toDouble(),
                            Field(row, "Price").toDouble(), Field(row, "Total").toCurrency());
}

QString TransactionCommissionText(const db::TableCursor &recTransactionRecord, qint32 lngOwnerBasicAccountType)
{
    const db::TableCursor &row = recTransactionRecord;
    // The commission is not read from a field of its own; the helper gets the quantity, price and
    // total to work from.
    return CommissionTextFor(typeOf(row), Field(row, "Quantity").toDouble(), Field(row, "Price").toDouble(),
                             Field(row, "Total").toCurrency(), lngOwnerBasicAccountType);
}

QString TransactionPriceText(const db::TableCursor &recTransactionRecord)
{
    const db::TableCursor &row = recTransactionRecord;
    // This test differs from the one for the quantity below, so a type may show one of the two
    // without the other.
    if (!HasUnits(typeOf(row)))
        return QString();
    return FormatPriceText(Field(row, "Price").toDouble());
}

QString TransactionQuantityText(const db::TableCursor &recTransactionRecord)
{
    const db::TableCursor &row = recTransactionRecord;
    if (!ShowsQuantity(typeOf(row)))
        return QString();
    return FormatQuantityText(Field(row, "Quantity").toDouble());
}

QString TransactionDateText(const db::TableCursor &recTransactionRecord)
{
    return DateTextFor(Field(recTransactionRecord, "TransactionDate").toDate());
}

Variant TransactionNumberField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    const QString number = Field(recTransactionRecord, "TransactionNumber").toString();
    // Only fgtText returns the number as typed; every other get type asks for the number of a
    // matching predefined entry.
    if (lngGetType == fgtText)
        return Variant(number);
    grecTransactionNumberType->SetIndex(QStringLiteral("TransactionNumberTypeTransactionNumberIndex"));
    grecTransactionNumberType->Seek({Variant(number)});
    // A number typed freely, such as a cheque number with no entry of its own, ends here and has
    // no type number.
    if (grecTransactionNumberType->NoMatch())
        return Empty(lngGetType);
    return Variant::fromLong(grecTransactionNumberType->Fields(QStringLiteral("TransactionNumberTypeNumber")).toLong());
}

Variant TransactionPayeeField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    const Names *names = Names::active();
    // NumberField's result goes to Reference unchecked, so a record without a payee is left for
    // Reference to deal with, as in the investment field below.
    return Reference(lngGetType, grecPayee.get(), NumberField(recTransactionRecord, "PayeeNumber"), "PayeeName",
                     names ? &names->payees : nullptr);
}

Variant TransactionInvestmentField(qint32 lngGetType, const db::TableCursor &recTransactionRecord)
{
    return Reference(lngGetType, grecAccountItem.get(), NumberField(recTransactionRecord, "AccountItemNumber"),
                     "AccountItemName", investmentNames());
}
