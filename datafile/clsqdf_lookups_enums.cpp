// The smaller lookups: reserved-row tests of price types, transaction number types and
// categories, which categories a transaction editor offers, the names and display order of
// price sources, reconcile flags and frequencies, the list prefix of sub-entries and the length
// limits of typed names; and the range checks that record operations make before they write.
#include "clsqdf.h"
#include "clsqdf_lookups_collection.h"
#include "qdfbuiltinchartreports.h"

#include <array>
#include <memory>

namespace {

// Sub-categories and classification sub-items are indented under their parent in lists.
const char *const kPrefixInList = "  -";

// 0 marks a row the user made; every other attribute, the none value included, a reserved one.
Variant reservedTest(qint32 lngGetInfoType, qint32 lngAttr)
{
    // Info type 0 is the only question answered here; any other yields an empty Variant, which a
    // caller can tell from False. With info type 0, attribute 0 gives False, while 5 and -1 both
    // give True.
    return lngGetInfoType == 0 ? Variant(lngAttr != 0) : Variant();
}

// Indexed by FrequencyTypeConstants 0 to 12.
constexpr std::array<const char *, 13> kFrequencyNames = {
    "Only Once",          "Daily",          "Weekly",            "Every other week",
    "Twice a month",      "Monthly",        "Every other month", "Every three months",
    "Twice a year",       "Yearly",         "Every other year",  "Every four weeks",
    "Every four months",
};

// One row holds the three texts for a flag, so name, mark and access key stay together when a row
// is added or moved. GetTransactionFlagTypeInfo picks the row by the flag's number, which makes
// the row order part of the contract.
struct FlagRow {
    const char *name;
    const char *mark;        // in the register's flag column
    const char *accessKey;   // of the Mark As menu item
};

// Indexed by TransactionFlagTypeConstants 0 to 2.
constexpr std::array<FlagRow, 3> kFlags = {{
    {"Unreconciled", " ", "U"},
    {"Cleared", "C", "C"},
    {"Reconciled", "R", "R"},
}};

// Table and field together form the key, because a table may have several limited fields:
// AccountItem has one row for its name and another for its code.
struct FieldLength {
    const char *table;
    const char *field;
    qint32 length;
};

// Keep the declared size equal to the number of rows. Too small a size does not compile, but too
// large a one silently adds rows with null names and length 0, which the search in
// GetEditTableFieldCtrMaxLength would then read.
constexpr std::array<FieldLength, 16> kFieldLengths = {{
    {"Account", "AccountName", 32},
    {"AccountItemType", "AccountItemTypeName", 16},
    {"PriceType", "PriceTypeName", 16},
    {"AccountItem", "AccountItemName", 32},
    {"AccountItem", "AccountItemCode", 16},
    {"TransactionNumberType", "TransactionNumberTypeName", 16},
    {"TransactionNumberType", "TransactionNumberTypeTransactionNumber", 8},
    {"Payee", "PayeeName", 32},
    {"Category", "CategoryName", 32},
    {"SubCategory", "SubCategoryName", 32},
    {"Budget", "BudgetName", 32},
    {"Classification", "ClassificationName", 32},
    {"ClassificationItem", "ClassificationItemName", 32},
    {"ClassificationSubItem", "ClassificationSubItemName", 32},
    {"TransactionRecord", "TransactionNumber", 8},
    {"ChartReportSubType", "ChartReportSubTypeName", 64},
}};

// Both ends are included. The callers pass the first and last constant of an enumeration, so a
// constant added beyond either end is refused until the bound in the caller moves too.
bool inRange(qint32 value, qint32 lowest, qint32 highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

Variant clsQdf::GetPriceTypeInfo(qint32 lngGetInfoType, qint32 lngPriceTypeAttr) const
{
    return reservedTest(lngGetInfoType, lngPriceTypeAttr);
}

Variant clsQdf::GetTransactionNumberTypeInfo(qint32 lngGetInfoType,
                                             qint32 lngTransactionNumberTypeAttr) const
{
    return reservedTest(lngGetInfoType, lngTransactionNumberTypeAttr);
}

// Answers two questions: whether a category is reserved, and whether an editor offers it. The
// account type and split arguments affect only the second. The account type is tested as a bit
// mask, so other bits set beside the investment bit make no difference.
Variant clsQdf::GetCategoryInfo(qint32 lngGetInfoType, qint32 lngCategoryAttr,
                                qint32 lngBasicAccountType, bool blnSplitWork) const
{
    if (lngGetInfoType == qdfCategoryIfIsReserved)
        return reservedTest(lngGetInfoType, lngCategoryAttr);
    if (lngGetInfoType != qdfCategoryIfShow)
        return Variant();

    // A split line never offers Split again, and an investment account's editor offers none
    // of Split, Transfer and Buy Investment: it has activities of its own for them.
    const bool investment = (lngBasicAccountType & qdfBATInvestment) != 0;
    switch (lngCategoryAttr) {
    // The title and transfer direction rows get an empty Variant, neither True nor False, so a
    // caller must handle a third outcome.
    case qdfCAReservedIncomeTitle:
    case qdfCAReservedIncomeShortTitle:
    case qdfCAReservedExpenseTitle:
    case qdfCAReservedExpenseShortTitle:
    case qdfCAReservedTransferTo:
    case qdfCAReservedTransferFrom:
        return Variant();
    // Both conditions must hold. On a split line of a non-investment account Split is False, while
    // Transfer and Buy Investment stay True because they ignore blnSplitWork.
    case qdfCAReservedSplit:
        return Variant(!investment && !blnSplitWork);
    case qdfCAReservedTransfer:
    case qdfCAReservedBuyInvestment:
        return Variant(!investment);
    // Rows the user made land here with every reserved attribute not named above; the attribute is
    // not checked for existence.
    default:
        return Variant(true);
    }
}

Variant clsQdf::GetSubCategoryInfo(qint32 lngGetInfoType) const
{
    // An unknown info type gives empty text here rather than the empty Variant that most lookups
    // return, so the result can be joined to a name either way.
    return lngGetInfoType == qdfSubCategoryPrefixInList ? Variant(kPrefixInList) : Variant("");
}

Variant clsQdf::GetClassificationSubItemInfo(qint32 lngGetInfoType) const
{
    return lngGetInfoType == qdfClassificationSubItemPrefixInList ? Variant(kPrefixInList)
                                                                   : Variant("");
}

Variant clsQdf::GetPriceSourceTypeInfo(qint32 lngGetInfoType, qint32 lngPriceSourceType) const
{
    switch (lngGetInfoType) {
    case qdfPriceSourceTypeName:
        switch (lngPriceSourceType) {
        case qdfPSTBuy:
            return "Buy";
        case qdfPSTSell:
            return "Sell";
        case qdfPSTUpdate:
            return "Update";
        default:
            return "";
        }
    // Answered without looking at the source type. The number is fixed by hand and must grow if a
    // longer name is added to the cases above.
    case qdfPriceSourceTypeMaxNameLen:
        return Variant::fromInteger(6);   // the length of "Update"
    default:
        return Variant();
    }
}

Variant clsQdf::GetTransactionFlagTypeInfo(qint32 lngGetInfoType,
                                           qint32 lngTransactionFlagType) const
{
    // Handled before the range check because the list does not depend on a flag; the caller may
    // pass any number as the flag.
    if (lngGetInfoType == qdfTransactionFlagTypeCollection)
        return newLongCollection({qdfTFTUnreconciled, qdfTFTCleared, qdfTFTReconciled});
    // Must come before the row is fetched: a negative flag cast to size_t becomes a huge index,
    // and 3 would lie just past the last row.
    if (!inRange(lngTransactionFlagType, qdfTFTUnreconciled, qdfTFTReconciled))
        return Variant();
    const FlagRow &row = kFlags[static_cast<size_t>(lngTransactionFlagType)];
    switch (lngGetInfoType) {
    case qdfTransactionFlagTypeName:
        return row.name;
    case qdfTransactionFlagTypeMark:
        return row.mark;
    case qdfTransactionFlagTypeAccessKey:
        return row.accessKey;
    default:
        return Variant();
    }
}

Variant clsQdf::GetFrequencyTypeInfo(qint32 lngGetInfoType, qint32 lngFrequencyType) const
{
    switch (lngGetInfoType) {
    // For example, "Every four weeks" sits at index 11 of the names but is listed before "Monthly"
    // at index 5, since 28 days are shorter than nearly every month. A new frequency has to be
    // placed here by hand as well as in the name table.
    case qdfFrequencyTypeCollection:
        // Ordered by the length of the interval, not by value.
        return newLongCollection({qdfFTOnlyOnce, qdfFTDaily, qdfFTWeekly, qdfFTBiweekly,
                              qdfFTSemimonthly, qdfFTEveryFourWeeks, qdfFTMonthly,
                              qdfFTBimonthly, qdfFTQuarterly, qdfFTEveryFourMonths,
                              qdfFTSemiannually, qdfFTAnnually, qdfFTBiannually});
    case qdfFrequencyTypeName:
        // Guards the index into the thirteen names: 12 still gives "Every four months", whereas 13
        // and -1 give empty text.
        if (!inRange(lngFrequencyType, qdfFTOnlyOnce, qdfFTEveryFourMonths))
            return "";
        return kFrequencyNames[static_cast<size_t>(lngFrequencyType)];
    case qdfFrequencyTypeIfHasExtInfo:
        return Variant(false);
    // No range check applies: every value other than the single occurrence answers True, even one
    // outside the enumeration.
    case qdfFrequencyTypeIfHasLastDueDate:
        return Variant(lngFrequencyType != qdfFTOnlyOnce);
    default:
        return Variant();
    }
}

// Searches the rows in order and returns the limit of the first whose table and field both match
// exactly, including case. "Budget" with "BudgetName" gives 32; "budget" with "BudgetName" matches
// nothing.
qint32 clsQdf::GetEditTableFieldCtrMaxLength(const QString &strTableName,
                                             const QString &strFieldName) const
{
    for (const FieldLength &entry : kFieldLengths) {
        if (strTableName == QLatin1String(entry.table)
            && strFieldName == QLatin1String(entry.field))
            return entry.length;
    }
    // 0 means that no limit is listed for the pair, not that the field must stay empty.
    return 0;
}

bool clsQdf::IsValidAccountType(qint32 lngValue)
{
    // Passes 0 to 9, the ten account types that also have an icon each.
    return inRange(lngValue, qdfATSavings, qdfATOther);
}

// The user's 0 or a kind of the built-in definitions.
bool clsQdf::IsValidChartReportSubTypeAttr(qint32 lngValue)
{
    return lngValue == qdfCRSTAUser || FindQdfBuiltInChartReport(lngValue) != nullptr;
}

bool clsQdf::IsValidChartReportType(qint32 lngValue)
{
    return inRange(lngValue, qdfCRTSpendingHabits, qdfCRTBudget);
}

bool clsQdf::IsValidChartType(qint32 lngValue)
{
    return inRange(lngValue, qdfCHTLine, qdfCHTPie);
}

bool clsQdf::IsValidDateRangeType(qint32 lngValue)
{
    // Passes 0 to 15, the same bounds that guard the index into the date range names, so each
    // accepted value has a name.
    return inRange(lngValue, qdfDRTAllDates, qdfDRTCustomDate);
}

bool clsQdf::IsValidFrequencyType(qint32 lngValue)
{
    // The same bounds as in the name lookup of GetFrequencyTypeInfo; widening them here alone
    // would accept frequencies that have no name.
    return inRange(lngValue, qdfFTOnlyOnce, qdfFTEveryFourMonths);
}

bool clsQdf::IsValidFundTransactionViewOrderType(qint32 lngValue)
{
    return inRange(lngValue, qdfFTVOTByDate, qdfFTVOTByEntryOrder);
}

bool clsQdf::IsValidPriceSourceType(qint32 lngValue)
{
    return inRange(lngValue, qdfPSTBuy, qdfPSTUpdate);
}

bool clsQdf::IsValidTransactionFlagType(qint32 lngValue)
{
    // Matches the check in GetTransactionFlagTypeInfo, so each accepted flag has a row in kFlags.
    return inRange(lngValue, qdfTFTUnreconciled, qdfTFTReconciled);
}

bool clsQdf::IsValidTransactionRecordType(qint32 lngValue)
{
    // The values are listed one by one instead of tested as a range, so the check does not depend
    // on their being numbered without gaps. A new record type is refused until it gets a case
    // here.
    switch (lngValue) {
    case qdfTRTCommon:
    case qdfTRTVoid:
    case qdfTRTPaymentCalendar:
    case qdfTRTSplit:
    case qdfTRTVoidSplit:
    case qdfTRTPaymentCalendarSplit:
        return true;
    default:
        return false;
    }
}

bool clsQdf::IsValidTransactionType(qint32 lngValue)
{
    return inRange(lngValue, qdfTTSplitShares, qdfTTTransfer);
}
