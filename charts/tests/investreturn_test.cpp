// Investment cost and return sums on the investment book of investfixture.h.
#include "investfixture.h"

namespace {

using InvestmentSumTest = InvestBookTest;

// Cost rows of the book: Broker A buys Acme 1,000.00 and 600.00, Treasury 1,000.00; Broker B
// buys Globex 1,000.00 and Acme 220.00, and pays a Globex fee of 15.00.
// Return rows: Broker A Acme dividend 30.00 and sale 840.00, Treasury interest 25.00; Broker B
// Globex sale 1,200.00. The reinvested dividend (80.00), the split and the increase are neither.
TEST_F(InvestmentSumTest, eachScopeSumsItsCostAndReturnRows)
{
    // The sums take one or two numbers depending on their scope, so each call is wrapped in a
    // callable without arguments and one loop can run every scope.
    struct Case {
        const char *what;
        std::function<Currency()> cost;
        std::function<Currency()> ret;
        // Amounts are texts that money() turns into Currency, so both sides compare as exact
        // amounts. In the labels the terms before the semicolon add up to the cost and those after
        // it to the return: for Stock, 1,820 + 1,015 = 2,835 and 870 + 1,200 = 2,070.
        const char *expectedCost;
        const char *expectedReturn;
    } cases[] = {
        {"Acme in any account: 1,000 + 600 + 220; 30 + 840",
         [&] { return qdcr.InvestmentCostOfItem(db.get(), acme); },
         [&] { return qdcr.InvestmentReturnOfItem(db.get(), acme); }, "1820", "870"},
        {"Globex: 1,000 + 15; 1,200", [&] { return qdcr.InvestmentCostOfItem(db.get(), globex); },
         [&] { return qdcr.InvestmentReturnOfItem(db.get(), globex); }, "1015", "1200"},
        {"Gift Shares, only increased", [&] { return qdcr.InvestmentCostOfItem(db.get(), gift); },
         [&] { return qdcr.InvestmentReturnOfItem(db.get(), gift); }, "0", "0"},
        {"Acme in Broker A: 1,000 + 600; 30 + 840",
         [&] { return qdcr.InvestmentCostOfAccountItem(db.get(), brokerA, acme); },
         [&] { return qdcr.InvestmentReturnOfAccountItem(db.get(), brokerA, acme); }, "1600", "870"},
        {"Acme in Broker B", [&] { return qdcr.InvestmentCostOfAccountItem(db.get(), brokerB, acme); },
         [&] { return qdcr.InvestmentReturnOfAccountItem(db.get(), brokerB, acme); }, "220", "0"},
        {"Acme in Shared Cash, only the other side",
         [&] { return qdcr.InvestmentCostOfAccountItem(db.get(), sharedCash, acme); },
         [&] { return qdcr.InvestmentReturnOfAccountItem(db.get(), sharedCash, acme); }, "0", "0"},
        {"Stock: 1,820 + 1,015; 870 + 1,200", [&] { return qdcr.InvestmentCostOfItemType(db.get(), kStock); },
         [&] { return qdcr.InvestmentReturnOfItemType(db.get(), kStock); }, "2835", "2070"},
        {"Bond", [&] { return qdcr.InvestmentCostOfItemType(db.get(), kBond); },
         [&] { return qdcr.InvestmentReturnOfItemType(db.get(), kBond); }, "1000", "25"},
        {"Broker A: 1,000 + 1,000 + 600; 30 + 25 + 840",
         [&] { return qdcr.InvestmentCostOfAccount(db.get(), brokerA); },
         [&] { return qdcr.InvestmentReturnOfAccount(db.get(), brokerA); }, "2600", "895"},
        {"Broker B: 1,000 + 220 + 15; 1,200", [&] { return qdcr.InvestmentCostOfAccount(db.get(), brokerB); },
         [&] { return qdcr.InvestmentReturnOfAccount(db.get(), brokerB); }, "1235", "1200"},
        {"investment accounts: 2,600 + 1,235; 895 + 1,200",
         [&] { return qdcr.InvestmentCostOfAccountType(db.get(), qdfBATInvestment); },
         [&] { return qdcr.InvestmentReturnOfAccountType(db.get(), qdfBATInvestment); }, "3835", "2095"},
        {"an investment that does not exist", [&] { return qdcr.InvestmentCostOfItem(db.get(), 99); },
         [&] { return qdcr.InvestmentReturnOfItem(db.get(), 99); }, "0", "0"},
    };
    // The cases only read the book, so their order does not matter, and a failed expectation does
    // not stop the later ones.
    for (const Case &c : cases) {
        EXPECT_EQ(c.cost(), money(c.expectedCost)) << c.what;
        EXPECT_EQ(c.ret(), money(c.expectedReturn)) << c.what;
    }
}

// Books one extra Treasury buy per record type and checks the sum by item and the sum by account
// type against the same expectation, so the two scopes must agree on which record types count.
TEST_F(InvestmentSumTest, onlyPlainRowsAndSplitLinesCount)
{
    struct Case {
        qint32 recordType;
        const char *expectedCost;   // Treasury's 1,000.00 plus the extra buy of 500.00 when it counts
    } cases[] = {
        {qdfTRTCommon, "1500"},
        {qdfTRTSplit, "1500"},
        {qdfTRTVoid, "1000"},
        {qdfTRTPaymentCalendar, "1000"},
        {qdfTRTVoidSplit, "1000"},
        {qdfTRTTempSplit, "1000"},
        {qdfTRTDelete, "1000"},
    };
    for (const Case &c : cases) {
        // The row carries a total but no quantity or price, so a counted buy shows that the cost
        // comes from the stored total: 1,000 + 500 = 1,500.
        const qint32 row = addCashFlow(qdfTTBuy, brokerA, treasury, day(11, 1), "500", c.recordType);
        EXPECT_EQ(qdcr.InvestmentCostOfItem(db.get(), treasury), money(c.expectedCost)) << c.recordType;
        // 2,835 is the cost of the rest of the book, 3,835 less Treasury's 1,000. The whole is
        // therefore 4,335 when the extra buy counts and 3,835 when it does not.
        EXPECT_EQ(qdcr.InvestmentCostOfAccountType(db.get(), qdfBATInvestment),
                  money(c.expectedCost) + money("2835"))
            << c.recordType;
        // Each pass must start from the unchanged book. If the common row stayed, the split case
        // would find 2,000 instead of 1,500.
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(row)});
    }
}

TEST_F(InvestmentSumTest, negativeNumbersSelectTheirOwnRowsAndSignsCancel)
{
    // The number is given outright because addItem otherwise takes the highest number plus one,
    // which is never negative here.
    const qint32 minus = addItem("Minus", kStock, -7);
    addCashFlow(qdfTTBuy, brokerA, minus, day(11, 1), "70.1234");
    addCashFlow(qdfTTOtherExpense, brokerA, minus, day(11, 2), "-20.1234");   // a refund of a fee
    // 70.1234 - 20.1234 leaves exactly 50, so all four decimals must survive the sum. Adding
    // amounts without their sign would give 90.2468.
    EXPECT_EQ(qdcr.InvestmentCostOfItem(db.get(), minus), money("50"));
    // The book's own items are numbered 1 to 5, so 7 has no rows. A query that lost the minus sign
    // would show up here as 50.
    EXPECT_EQ(qdcr.InvestmentCostOfItem(db.get(), 7), Currency());
}

TEST_F(InvestmentSumTest, accountTypeSumsAcceptOnlyInvestmentAccounts)
{
    // A mask other than qdfBATInvestment must raise an error; a sum of zero would look like a
    // valid answer.
    for (qint32 mask : {qdfBATNone, qdfBATFund, qdfBATInvestmentAssets}) {
        EXPECT_EQ(errorOf([&] { qdcr.InvestmentCostOfAccountType(db.get(), mask); }), qdfENInvalidPara) << mask;
        EXPECT_EQ(errorOf([&] { qdcr.InvestmentReturnOfAccountType(db.get(), mask); }), qdfENInvalidPara) << mask;
    }
}

TEST_F(InvestmentSumTest, onlyRowsOfInvestmentAccountsCountForTheAccountType)
{
    // A buy booked in Checking (not an investment account) is no investment account's cost.
    addTransaction({.type = qdfTTBuy, .account = Variant::fromLong(checking), .date = day(11, 1),
                    .total = money("300"), .accountItem = Variant::fromLong(acme)});
    // Same figure as without the extra buy; 4,135 would mean that the type of the row's own
    // account was ignored.
    EXPECT_EQ(qdcr.InvestmentCostOfAccountType(db.get(), qdfBATInvestment), money("3835"));
    // The sum by item has no condition on the account, so the same row does count here.
    EXPECT_EQ(qdcr.InvestmentCostOfItem(db.get(), acme), money("2120"));   // 1,820 + 300
}

}  // namespace
