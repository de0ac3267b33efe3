// Holding values on the investment book of investfixture.h.
#include "investfixture.h"

namespace {

using HoldingValueTest = InvestBookTest;

TEST_F(HoldingValueTest, fixtureValuesMatchTheEngineKeptFigures)
{
    // The book's own figures, kept by the data file engine, that the expected tables build on.
    EXPECT_EQ(priceFigureFaults(), QStringList());
    EXPECT_EQ(accountBalance(brokerA), money("2817.50"));
    EXPECT_EQ(accountBalance(brokerB), money("380.00"));
    EXPECT_EQ(storedLatestPrice(gift), std::nullopt);
}

TEST_F(HoldingValueTest, typeValueSumsEachHoldingAtItsLatestPrice)
{
    struct Case {
        const char *what;
        qint32 type;
        const char *expected;
    } cases[] = {
        // Acme 190 x 9.50 (Broker A) + 40 x 9.50 (Broker B) = 1,805.00 + 380.00; Globex 0 x 33.00;
        // Gift Shares 5 x 0 (no price, not the price of the investment before it); Idle not held.
        // Shared Cash, the other side of every trade, is no investment account and adds nothing.
        {"stocks", kStock, "2185.00"},
        // Treasury 10 x 101.25.
        {"bonds", kBond, "1012.50"},
        {"a type that does not exist", 9, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qdcr.AccountItemTypeValue(db.get(), c.type), money(c.expected)) << c.what;
}

TEST_F(HoldingValueTest, anUnpricedInvestmentIsWorthNothingWhateverCameBefore)
{
    // Gift Shares alone in a type, after a priced type was valued in the same engine object.
    exec("UPDATE AccountItem SET AccountItemTypeNumber=? WHERE AccountItemNumber=?",
         {Variant::fromLong(kBond), Variant::fromLong(gift)});
    // Treasury 10 x 101.25 + Gift Shares 5 x 0; with Treasury's price reused it would be 1,518.75.
    EXPECT_EQ(qdcr.AccountItemTypeValue(db.get(), kBond), money("1012.50"));
}

TEST_F(HoldingValueTest, aHoldingBeyondTheCurrencyRangeFailsInsteadOfBeingLeftOut)
{
    // 10^15 units of Idle at 3.00 is beyond the largest amount of money.
    addTransaction({.type = qdfTTIncrease, .account = Variant::fromLong(brokerA), .date = day(6, 1),
                    .accountItem = Variant::fromLong(idle), .quantity = 1e15});
    EXPECT_EQ(errorOf([&] { qdcr.AccountItemTypeValue(db.get(), kStock); }), VbErr::Overflow);
}

TEST_F(HoldingValueTest, balanceSumsCountQualifyingAccountsAndEachCashAccountOnce)
{
    struct Case {
        const char *what;
        qint32 mask;
        const char *balances;
        const char *cash;
    } cases[] = {
        // Broker A 2,817.50 + Broker B 380.00; Shared Cash 3,260.00 once, though it settles for
        // both. Checking's Sweep is not an investment account's cash.
        {"investment accounts", qdfBATInvestment, "3197.50", "3260.00"},
        // Every account's basic type carries the assets bit but the card and liability types.
        {"all assets", qdfBATAssets, "7506.50", "3310.00"},
        {"no bit", qdfBATNone, "0", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(qdcr.TotalBalanceOfBasicAccountType(db.get(), c.mask), money(c.balances)) << c.what;
        EXPECT_EQ(qdcr.AssociatedCashAccountsBalance(db.get(), c.mask), money(c.cash)) << c.what;
        EXPECT_EQ(qdcr.TotalBalanceWithCashOfBasicAccountType(db.get(), c.mask),
                  money(c.balances) + money(c.cash))
            << c.what;
    }
}

}  // namespace
