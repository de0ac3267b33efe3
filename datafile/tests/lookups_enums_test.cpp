// The smaller enumeration lookups: reserved rows, the categories a transaction editor offers,
// price sources, reconcile flags, frequencies, list prefixes and the length limits of names.
#include "clsqdf.h"
#include "lookups_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lookuptest;

namespace {

// Fixture for the smaller lookups of clsQdf. Each test holds a table of inputs with expected
// answers, runs the matching member over it and names the current row through SCOPED_TRACE, since
// all rows share the same expectation lines. Rows with values outside the enumerations pin down
// what each lookup falls back to, and that differs from one member to the next.
class EnumerationLookups : public ::testing::Test {
protected:
    clsQdf qdf;
};

// Price types, transaction number types and categories: only attribute 0 is the user's own.
TEST_F(EnumerationLookups, everyAttributeButZeroMarksAReservedRow)
{
    // Wrapping each member in a lambda gives the three calls one signature, so a single loop can
    // ask them all. GetCategoryInfo also takes an account kind and a split flag, which are left to
    // their defaults here.
    const struct {
        const char *member;
        std::function<Variant(qint32 info, qint32 attr)> ask;
    } members[] = {
        {"GetPriceTypeInfo",
         [&](qint32 info, qint32 attr) { return qdf.GetPriceTypeInfo(info, attr); }},
        {"GetTransactionNumberTypeInfo",
         [&](qint32 info, qint32 attr) { return qdf.GetTransactionNumberTypeInfo(info, attr); }},
        {"GetCategoryInfo",
         [&](qint32 info, qint32 attr) { return qdf.GetCategoryInfo(info, attr); }},
    };
    // The rule is "not zero" rather than a range check, so 255 and -1 count as reserved too.
    const struct {
        qint32 attr;
        bool reserved;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {11, true}, {255, true}, {-1, true}};
    for (const auto &m : members) {
        SCOPED_TRACE(m.member);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.attr);
            // Info type 0 is the question whether the row is reserved, for all three members.
            EXPECT_EQ(m.ask(0, c.attr), Variant(c.reserved));
        }
    }
}

TEST_F(EnumerationLookups, unknownInfoTypesGiveEmpty)
{
    // The second argument is a valid value in each call, so an Empty answer can come only from the
    // info type.
    for (qint32 info : {-1, 4, 100}) {
        SCOPED_TRACE(info);
        EXPECT_EQ(qdf.GetPriceTypeInfo(info, qdfPTASystem), Variant());
        EXPECT_EQ(qdf.GetTransactionNumberTypeInfo(info, qdfTNTAATM), Variant());
        EXPECT_EQ(qdf.GetCategoryInfo(info, qdfCAReservedSplit), Variant());
        EXPECT_EQ(qdf.GetPriceSourceTypeInfo(info, qdfPSTBuy), Variant());
        EXPECT_EQ(qdf.GetTransactionFlagTypeInfo(info, qdfTFTCleared), Variant());
        EXPECT_EQ(qdf.GetFrequencyTypeInfo(info, qdfFTMonthly), Variant());
    }
    // These members answer fewer questions than the flag and frequency lookups, so smaller numbers
    // are already unknown to them: 1 for price types and transaction number types, 2 for
    // categories and price sources.
    EXPECT_EQ(qdf.GetPriceTypeInfo(1, qdfPTASystem), Variant());
    EXPECT_EQ(qdf.GetTransactionNumberTypeInfo(1, qdfTNTAATM), Variant());
    EXPECT_EQ(qdf.GetCategoryInfo(2, qdfCAReservedSplit), Variant());
    EXPECT_EQ(qdf.GetPriceSourceTypeInfo(2, qdfPSTBuy), Variant());
}

// Null stands for the empty answer, which reads as False.
TEST_F(EnumerationLookups, transactionEditorsOfferCategoriesByAccountKindAndSplitWork)
{
    // The reserved titles and the two transfer direction rows expect this value, while a split,
    // transfer or investment category that does not fit the account expects an explicit False.
    const Variant hidden = Variant();
    // Split needs two things at once: no split work and a kind other than investment assets. With
    // qdfBATFundAssets it is shown, but split work alone hides it, and so does
    // qdfBATInvestmentAssets alone. Transfer does not mind split work, as the fund liability row
    // shows. Attributes without a rule of their own, such as 12, qdfCANone and -1, are shown.
    const struct {
        qint32 attr;
        qint32 basicKind;
        bool splitWork;
        Variant shown;
    } cases[] = {
        {qdfCACommon, qdfBATFundAssets, false, Variant(true)},
        {qdfCACommon, qdfBATInvestmentAssets, true, Variant(true)},
        {qdfCAIncomeTransferFromDeletedAccount, qdfBATInvestmentAssets, true, Variant(true)},
        {qdfCAExpenseTransferToDeletedAccount, qdfBATFund, false, Variant(true)},
        {qdfCAReservedIncomeTitle, qdfBATFund, false, hidden},
        {qdfCAReservedIncomeShortTitle, qdfBATFundAssets, false, hidden},
        {qdfCAReservedExpenseTitle, qdfBATInvestmentAssets, true, hidden},
        {qdfCAReservedExpenseShortTitle, qdfBATNone, false, hidden},
        {qdfCAReservedTransferTo, qdfBATFundAssets, false, hidden},
        {qdfCAReservedTransferFrom, qdfBATFundLiability, false, hidden},
        {qdfCAReservedSplit, qdfBATFundAssets, false, Variant(true)},
        {qdfCAReservedSplit, qdfBATFundAssets, true, Variant(false)},
        {qdfCAReservedSplit, qdfBATInvestmentAssets, false, Variant(false)},
        {qdfCAReservedSplit, qdfBATNone, false, Variant(true)},
        {qdfCAReservedTransfer, qdfBATFundLiability, true, Variant(true)},
        {qdfCAReservedTransfer, qdfBATInvestment, false, Variant(false)},
        {qdfCAReservedBuyInvestment, qdfBATFund, false, Variant(true)},
        {qdfCAReservedBuyInvestment, qdfBATAll, false, Variant(false)},
        {12, qdfBATInvestmentAssets, true, Variant(true)},
        {qdfCANone, qdfBATInvestmentAssets, true, Variant(true)},
        {-1, qdfBATFund, false, Variant(true)},
    };
    for (const auto &c : cases) {
        // The trace carries all three inputs, because the same attribute occurs in several rows
        // with different answers.
        SCOPED_TRACE(testing::Message() << "attribute " << c.attr << ", kind " << c.basicKind
                                        << ", split work " << c.splitWork);
        EXPECT_EQ(qdf.GetCategoryInfo(qdfCategoryIfShow, c.attr, c.basicKind, c.splitWork),
                  c.shown);
    }
    // Left out, the kind is none and no split line is being edited.
    EXPECT_EQ(qdf.GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit), Variant(true));
}

TEST_F(EnumerationLookups, subEntriesAreIndentedByTheSamePrefix)
{
    // Only info type 0 has a text, two spaces and a hyphen. Other info types give the empty text
    // here, whereas the lookups in unknownInfoTypesGiveEmpty answer with Variant().
    const struct {
        qint32 info;
        const char *text;
    } cases[] = {{0, "  -"}, {1, ""}, {-1, ""}, {255, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.info);
        // Both members are held to the same table, so changing the prefix of one alone fails the
        // test.
        EXPECT_EQ(qdf.GetSubCategoryInfo(c.info), Variant(c.text));
        EXPECT_EQ(qdf.GetClassificationSubItemInfo(c.info), Variant(c.text));
    }
}

TEST_F(EnumerationLookups, priceSourcesHaveNamesOfAtMostSixCharacters)
{
    // Unknown sources have an empty name, not an Empty Variant as unknown reconcile flags do.
    const struct {
        qint32 source;
        const char *name;
    } cases[] = {{qdfPSTBuy, "Buy"}, {qdfPSTSell, "Sell"}, {qdfPSTUpdate, "Update"},
                 {3, ""}, {qdfPSTNone, ""}, {-1, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        // The limit matches the longest name, "Update" with 6 letters, and does not depend on the
        // source: 3 and -1 get 6 as well. A longer name would need a higher limit.
        EXPECT_EQ(qdf.GetPriceSourceTypeInfo(qdfPriceSourceTypeName, c.source), Variant(c.name));
        EXPECT_EQ(qdf.GetPriceSourceTypeInfo(qdfPriceSourceTypeMaxNameLen, c.source),
                  Variant::fromInteger(6));
    }
    // Without a source the name is empty, so the default is not qdfPSTBuy. The reconcile flags
    // differ, as their default is a real flag with a name.
    EXPECT_EQ(qdf.GetPriceSourceTypeInfo(qdfPriceSourceTypeName), Variant(""));
}

TEST_F(EnumerationLookups, reconcileFlagsHaveNamesRegisterMarksAndAccessKeys)
{
    const struct {
        qint32 flag;
        const char *name;   // nullptr: Empty, for this and the two below
        // The mark of an unreconciled row is one blank, which is a text of length 1 and must not
        // be confused with the Empty of an unknown flag.
        const char *mark;
        const char *accessKey;
    } cases[] = {
        {qdfTFTUnreconciled, "Unreconciled", " ", "U"},
        {qdfTFTCleared, "Cleared", "C", "C"},
        {qdfTFTReconciled, "Reconciled", "R", "R"},
        {3, nullptr, nullptr, nullptr},
        {qdfTFTToOrFundAccountTransactionFlag, nullptr, nullptr, nullptr},
        {qdfTFTNone, nullptr, nullptr, nullptr},
        {-1, nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, c.flag),
                  textOrEmpty(c.name));
        EXPECT_EQ(qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, c.flag),
                  textOrEmpty(c.mark));
        EXPECT_EQ(qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeAccessKey, c.flag),
                  textOrEmpty(c.accessKey));
        // The list ignores the flag passed in, so even -1 gets all three values.
        EXPECT_EQ(collectionItems(
                      qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeCollection, c.flag)),
                  longs({0, 1, 2}));
    }
    // Left out, the flag is Unreconciled.
    EXPECT_EQ(qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName), Variant("Unreconciled"));
}

// The list order is not numeric: 11 stands between 4 and 5, and 12 between 7 and 8. Sorting the
// collection by value would break this test.
TEST_F(EnumerationLookups, frequenciesAreListedByIntervalWithTheirNames)
{
    EXPECT_EQ(collectionItems(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeCollection)),
              longs({0, 1, 2, 3, 4, 11, 5, 6, 7, 12, 8, 9, 10}));

    const struct {
        qint32 frequency;
        const char *name;
        // False for qdfFTOnlyOnce alone. Unknown values such as 13 and -1 answer True, so the rule
        // is "anything but Only Once" and not a list of known frequencies.
        bool hasLastDueDate;
    } cases[] = {
        {qdfFTOnlyOnce, "Only Once", false},
        {qdfFTDaily, "Daily", true},
        {qdfFTWeekly, "Weekly", true},
        {qdfFTBiweekly, "Every other week", true},
        {qdfFTSemimonthly, "Twice a month", true},
        {qdfFTMonthly, "Monthly", true},
        {qdfFTBimonthly, "Every other month", true},
        {qdfFTQuarterly, "Every three months", true},
        {qdfFTSemiannually, "Twice a year", true},
        {qdfFTAnnually, "Yearly", true},
        {qdfFTBiannually, "Every other year", true},
        {qdfFTEveryFourWeeks, "Every four weeks", true},
        {qdfFTEveryFourMonths, "Every four months", true},
        {13, "", true},
        {qdfFTNone, "", true},
        {-1, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frequency);
        EXPECT_EQ(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeName, c.frequency), Variant(c.name));
        // The answer is False for each row, including the unknown frequencies.
        EXPECT_EQ(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeIfHasExtInfo, c.frequency),
                  Variant(false));
        EXPECT_EQ(qdf.GetFrequencyTypeInfo(qdfFrequencyTypeIfHasLastDueDate, c.frequency),
                  Variant(c.hasLastDueDate));
    }
}

TEST_F(EnumerationLookups, typedNamesAreLimitedByTableAndFieldComparedExactly)
{
    // The limit belongs to the pair of table and field, so a known field under the wrong table
    // gives 0, as Payee with CategoryName does. Upper and lower case count: "accountname" gives 0
    // where "AccountName" gives 32. A pair without an entry, such as AccountItem with ParValue,
    // also gives 0.
    const struct {
        const char *table;
        const char *field;
        // Zero means that the pair has no entry.
        qint32 length;
    } cases[] = {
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
        {"Account", "accountname", 0},
        {"account", "AccountName", 0},
        {"AccountItem", "ParValue", 0},
        {"Payee", "CategoryName", 0},
        {"CommonInfo", "AccountName", 0},
        {"", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << "." << c.field);
        EXPECT_EQ(qdf.GetEditTableFieldCtrMaxLength(c.table, c.field), c.length);
    }
}

TEST_F(EnumerationLookups, collectionsAreNewOnEveryCall)
{
    // The helper is given the call itself and not its result, since only separate calls can show
    // whether each one builds its own collection. With a shared collection, a caller that removes
    // an item would change the list for the next caller.
    expectFreshCollectionOnEveryCall(
        [&] { return qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeCollection); });
    expectFreshCollectionOnEveryCall(
        [&] { return qdf.GetFrequencyTypeInfo(qdfFrequencyTypeCollection); });
}

} // namespace
