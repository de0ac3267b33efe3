/*
 * Turns a transaction row and the names read with it into the texts a register shows. The row is
 * seen from the viewing account: where that matters, the side is worked out first, and the display
 * rules in TransactionView then decide what shows for that side and type. The lookups of payees,
 * accounts, categories and classification items are done here, on the tables passed in. Nothing is
 * kept between calls, so they can come in any order. An absent reference gives an empty text,
 * while a reference that the tables lack raises an error for the caller to handle.
 */
#include "register/registercelltexts.h"

#include "shell/globals.h"
#include "register/transactionview.h"
#include "register/transactionview_names.h"
#include "register/transactionview_rules.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "variant/cwlerror.h"

#include <optional>

namespace RegisterCellTexts {

namespace {

using TransactionView::Side;

// The same transaction can read differently from two accounts, so the side is worked out from the
// viewing account at each call rather than taken from the row.
Side sideOf(const RegisterRowData &row, qint32 lngAccountNumber)
{
    return TransactionView::SideOf(row.accountNumber, row.transactionType, lngAccountNumber);
}

[[noreturn]] void raiseMissing()
{
    throw CwlError(3021, QStringLiteral("No current record."));
}

bool isVoid(const RegisterRowData &row)
{
    return TransactionView::IsVoidRecordType(row.recordType);
}

// The entry read for a referenced row; a reference the file does not hold raises.
template <typename Table>
const typename Table::mapped_type &entryOf(const Table &table, qint32 number)
{
    // constFind tells a missing key from an entry with an empty name, which value() would blur.
    // The returned reference points into the table and holds only while the table is unchanged.
    const auto found = table.constFind(number);
    if (found == table.constEnd())
        raiseMissing();
    return *found;
}

// The name of a referenced row: "" for none.
QString nameOf(const QHash<qint32, QString> &table, const std::optional<qint32> &number)
{
    // No number is a normal case and gives an empty text; a number without an entry raises in
    // entryOf.
    return number ? entryOf(table, *number) : QString();
}

// The slot's item name when the item belongs to the scheme.
std::optional<QString> itemInSlot(const Names &names, const std::optional<qint32> &item, qint32 scheme)
{
    // No value means that this slot has nothing for the scheme and the caller should try the other
    // one. An item with an empty name still counts as found.
    if (!item)
        return std::nullopt;
    const Names::Child &known = entryOf(names.classificationItems, *item);
    if (known.parent != scheme)
        return std::nullopt;
    return known.name;
}

// The slot's sub-item name when it belongs to the slot's item and that item to the scheme.
std::optional<QString> subItemInSlot(const Names &names, const std::optional<qint32> &item,
                                     const std::optional<qint32> &sub, qint32 scheme)
{
    if (!item || !sub)
        return std::nullopt;
    // The sub-item is checked against the slot's item before that item is looked up. With item 5
    // and a sub-item whose parent is 7, the slot gives nothing and item 5 need not be in the
    // table.
    const Names::Child &knownSub = entryOf(names.classificationSubItems, *sub);
    if (knownSub.parent != *item)
        return std::nullopt;
    if (entryOf(names.classificationItems, *item).parent != scheme)
        return std::nullopt;
    return knownSub.name;
}

}  // namespace

qint32 OwnerAccountType(const RegisterRowData &row)
{
    // A row without an owner type raises instead of passing 0 on as if it were an account type.
    if (!row.ownerAccountType)
        raiseMissing();
    return *row.ownerAccountType;
}

qint32 ActivityForAccount(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngAccountType,
                          qint32 lngOwnerBasicAccountType)
{
    return TransactionView::ActivityForSide(sideOf(row, lngAccountNumber), row.transactionType, row.number,
                                            lngAccountType, lngOwnerBasicAccountType);
}

qint32 IncreaseOrDecreaseType(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngOwnerAccountType,
                              qint32 lngOwnerBasicAccountType)
{
    return TransactionView::IncreaseOrDecreaseForSide(sideOf(row, lngAccountNumber), row.transactionType,
                                                      lngOwnerAccountType, lngOwnerBasicAccountType);
}

qint32 ViewingFlag(const RegisterRowData &row, qint32 lngAccountNumber)
{
    return TransactionView::FlagForSide(row.flag, sideOf(row, lngAccountNumber));
}

QString FlagMark(const RegisterRowData &row, qint32 lngAccountNumber)
{
    // The mark is looked up for the flag as the viewing side has it, not for row.flag itself.
    return Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, ViewingFlag(row, lngAccountNumber)).toString();
}

QString TotalText(const RegisterRowData &row, qint32 lngBasicAccountType, bool blnShowVoid)
{
    // The void test comes first, so a void row can show the mark even where its type would leave
    // the total empty.
    if (TransactionView::TotalShowsVoid(isVoid(row), lngBasicAccountType, blnShowVoid))
        return QStringLiteral("*Void*");
    return TransactionView::TotalShows(row.transactionType, lngBasicAccountType) ? FormatMoneyText(row.total)
                                                                                 : QString();
}

QString BalanceText(const RegisterRowData &row, qint32 lngBasicAccountType)
{
    // Both overloads share one rule, so a caller holding only the void state and the balance gets
    // the same text as one holding the whole row.
    return BalanceText(isVoid(row), row.balance, lngBasicAccountType);
}

QString BalanceText(bool blnVoid, const std::optional<Currency> &balance, qint32 lngBasicAccountType)
{
    return TransactionView::BalanceTextFor(blnVoid, balance, lngBasicAccountType);
}

QString DateText(const RegisterRowData &row)
{
    return TransactionView::DateTextFor(row.date);
}

QString QuantityText(const RegisterRowData &row)
{
    // A type that shows no quantity gives an empty cell, not a formatted zero.
    return TransactionView::ShowsQuantity(row.transactionType) ? FormatQuantityText(row.quantity) : QString();
}

QString PriceText(const RegisterRowData &row)
{
    // The price asks HasUnits where the quantity asks ShowsQuantity, so one column's rule can
    // change without the other's.
    return TransactionView::HasUnits(row.transactionType) ? FormatPriceText(row.price) : QString();
}

QString CommissionText(const RegisterRowData &row, qint32 lngOwnerBasicAccountType)
{
    return TransactionView::CommissionTextFor(row.transactionType, row.quantity, row.price, row.total,
                                              lngOwnerBasicAccountType);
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
    // Transfers are settled before the side is looked at, so a category number on a transfer row
    // is ignored.
    if (row.transactionType == qdfTTTransfer) {
        if (!names.reservedTransfer)
            return QString();
        return TransactionView::TransferCategoryText(side);
    }
    if (side == Side::Own) {
        if (!row.categoryNumber)
            return QString();
        // The lookup comes before the display rule, so a category missing from the table raises
        // even if it would not have been shown.
        const Names::Category &category = entryOf(names.categories, *row.categoryNumber);
        return TransactionView::CategoryShows(category.type, category.attr, lngBasicAccountType, false)
                   ? category.name
                   : QString();
    }
    return TransactionView::CashSideCategoryText(row.transactionType, lngOwnerBasicAccountType);
}

QString SubCategoryText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber)
{
    const Side side = sideOf(row, lngAccountNumber);
    if (row.transactionType == qdfTTTransfer) {
        // The same test as in CategoryText, so that a transfer's category and sub-category lines
        // go empty together.
        if (!names.reservedTransfer)
            return QString();
        // A transfer names the account at its other end. With accountNumber 3 and
        // toOrFundAccountNumber 8, the own side shows the name of 8 and the other side the name of
        // 3.
        return nameOf(names.accounts, side == Side::Own ? row.toOrFundAccountNumber : row.accountNumber);
    }
    if (side == Side::Cash)
        return nameOf(names.accounts, row.accountNumber);
    if (!row.categoryNumber || !row.subCategoryNumber)
        return QString();
    const Names::Child &sub = entryOf(names.subCategories, *row.subCategoryNumber);
    // A sub-category filed under another category is left out quietly; only one absent from the
    // table raises.
    return sub.parent == *row.categoryNumber ? sub.name : QString();
}

QString FromAccountText(const RegisterRowData &row, const Names &names, qint32 lngBasicAccountType)
{
    // The viewing account plays no part here: a transfer names row.accountNumber from either end.
    if (row.transactionType == qdfTTTransfer)
        return nameOf(names.accounts, row.accountNumber);
    if (TransactionView::FromShowsFundAccount(row.transactionType, lngBasicAccountType) && row.toOrFundAccountNumber)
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
    // Every side but the cash side shows the stored comment; the cash side's memo is composed from
    // the investment and the amounts instead.
    if (sideOf(row, lngAccountNumber) != Side::Cash)
        return row.comment;
    // Kept optional so that the memo rule can tell a row without an investment from one whose
    // investment has an empty name.
    std::optional<QString> investment;
    if (row.accountItemNumber)
        investment = nameOf(names.investments, row.accountItemNumber);
    return TransactionView::CashSideMemoText(row.transactionType, lngOwnerBasicAccountType, investment,
                                             row.quantity, row.price, row.total);
}

QString ClassificationText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                           bool blnShownAsSplit, int scheme, bool subItem)
{
    // scheme is a position counted from 0: with one scheme in the list, position 1 gives an empty
    // text.
    if (names.schemes.size() < static_cast<size_t>(scheme) + 1)
        return QString();
    const qint32 wanted = names.schemes[static_cast<size_t>(scheme)];
    // A fixed text wins over both slots, even when it is empty, and then no item is looked up.
    if (const std::optional<QString> fixed =
            TransactionView::ClassificationFixedText(blnShownAsSplit, sideOf(row, lngAccountNumber), subItem))
        return *fixed;
    // Each scheme looks in its own slot first.
    struct Slot {
        // The slots only refer to the row's fields, so they must not outlive the row.
        const std::optional<qint32> &item;
        const std::optional<qint32> &sub;
    };
    const Slot slot1{row.classification1Item, row.classification1SubItem};
    const Slot slot2{row.classification2Item, row.classification2SubItem};
    // Position 0 tries slot 1 and then slot 2; any other position tries slot 2 first. The item's
    // own scheme decides the match, so an item stored in the other slot is still found.
    for (const Slot *slot : {scheme == 0 ? &slot1 : &slot2, scheme == 0 ? &slot2 : &slot1}) {
        const std::optional<QString> found =
            subItem ? subItemInSlot(names, slot->item, slot->sub, wanted) : itemInSlot(names, slot->item, wanted);
        if (found)
            return *found;
    }
    return QString();
}

}  // namespace RegisterCellTexts
