// Investment account values: the market value stored in Account.Balance, kept by CalcBalance's
// investment types, and the value at the end of a day.
#include "qdfinvestfixture.h"

#include <functional>

namespace {

// A small portfolio, rows written with SQL and prices as the upkeep leaves them:
//   Brokerage: Acme buy 100 @ 10 (1 Mar), sell 30 @ 12 (5 Mar), reinvested dividend 2.5 @ 12.40
//              (10 Mar), a dividend (10 Mar); Bolt buy 50 @ 20 (2 Mar); Core: 7 units increased
//              (4 Mar), never priced.
//   IRA:       Acme buy 10 @ 11 (3 Mar).
//   Acme's system prices: 10, 11, 12, 12.40 from the trades, 13 typed on 20 Mar; a broker's
//   quote of 99 on 25 Mar is of a user price type and values nothing.
class InvestmentValueTest : public QdfInvestTest {
protected:
    void SetUp() override
    {
        QdfInvestTest::SetUp();
        brokerage = addInvestmentAccount("Brokerage");
        ira = addInvestmentAccount("IRA");
        acme = addInvestment("Acme");
        bolt = addInvestment("Bolt");
        core = addInvestment("Core");
        quote = addUserPriceType("Broker quote");

        // The order of these calls matters, because the price upkeep at the end of SetUp picks the
        // trades by their record numbers, counted from 1. A trade inserted in between shifts those
        // numbers.
        addTrade(qdfTTBuy, brokerage, acme, day(3, 1), 100, 10);
        addTrade(qdfTTBuy, brokerage, bolt, day(3, 2), 50, 20);
        addTrade(qdfTTBuy, ira, acme, day(3, 3), 10, 11);
        addTrade(qdfTTIncrease, brokerage, core, day(3, 4), 7, 0);
        addTrade(qdfTTSell, brokerage, acme, day(3, 5), 30, 12);
        addTrade(qdfTTReinvestDivident, brokerage, acme, day(3, 10), 2.5, 12.4);
        addTrade(qdfTTDivident, brokerage, acme, day(3, 10), 0, 0);
        // The trade is written with quantity and price 0, so its total has to be set afterwards.
        // 31 is what the reinvestment of the same day costs, 2.5 x 12.40.
        exec("UPDATE TransactionRecord SET Total=31 WHERE TransactionType=?", {Variant::fromLong(qdfTTDivident)});
        addPriceRow(acme, day(3, 20), 13);
        // This is the latest price of all, so a valuation that ignored the price type would take
        // 99 instead of 13 and fail the tests below.
        addPriceRow(acme, day(3, 25), 99, qdfPSTUpdate, quote);
        // The trades' own prices, their marks and the current prices.
        qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, db.get());
        // Rows 4 and 7 are left out: the increase of Core and the dividend carry no price.
        for (qint32 number : {1, 2, 3, 5, 6})
            qdf.UpdatePrice(qdfUPTAutoUpdateByTransaction, db.get(), Variant::fromLong(number));
    }

    void recalcAll() { qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db.get()); }

    // The change is a Variant so that tests can also pass text or Null. Its meaning depends on the
    // type: units for a quantity change, money per unit for a price change.
    bool calc(qint32 type, qint32 account, const Variant &para, qint32 item)
    {
        return qdf.CalcBalance(type, db.get(), Variant::fromLong(account), qdfFTVOTNone, para, Variant::fromLong(item));
    }

    Currency valueOn(qint32 account, const QDate &date)
    {
        return qdf.AccountBalanceAsOfDate(db.get(), account, date);
    }

    qint32 brokerage = 0, ira = 0, acme = 0, bolt = 0, core = 0, quote = 0;
};

TEST_F(InvestmentValueTest, fullComputationValuesEachHoldingAtItsCurrentSystemPrice)
{
    // A starting balance that no computation gives: an investment account must lose it, and the
    // cash account, which is not valued, must still show it at the end.
    setBalance("1");
    recalcAll();

    EXPECT_EQ(storedLatestPrice(acme), 13);
    EXPECT_EQ(storedLatestPrice(bolt), 20);
    // Core has 7 units but no price, so it adds nothing to the 1942.50 of Brokerage instead of
    // making the computation fail.
    EXPECT_EQ(storedLatestPrice(core), std::nullopt);
    EXPECT_EQ(accountBalance(brokerage), money("1942.50"));   // 72.5 x 13 + 50 x 20
    EXPECT_EQ(accountBalance(ira), money("130"));
    // A fund account is not valued here.
    EXPECT_EQ(accountBalance(cashAccountOf(brokerage)), money("1"));
    EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
}

TEST_F(InvestmentValueTest, valueAtTheEndOfADayUsesThatDaysQuantitiesAndPrices)
{
    // A price belongs to the investment, not to the account that traded it: on 5 March the IRA's
    // 10 units count 12 each, from the sale in Brokerage. No full computation runs first, so these
    // values do not depend on the stored balances.
    const struct {
        QDate date;
        const char *brokerage;
        const char *ira;
    } cases[] = {
        {day(2, 29), "0", "0"},            // before every transaction
        {day(3, 1), "1000", "0"},          // 100 x 10
        {day(3, 2), "2000", "0"},          // and Bolt 50 x 20
        {day(3, 3), "2100", "110"},        // Acme at 11
        {day(3, 5), "1840", "120"},        // 70 x 12 + 1000
        {day(3, 19), "1899", "124"},       // 72.5 x 12.40 + 1000
        {day(12, 31), "1942.5", "130"},    // at 13; the quote counts nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(valueOn(brokerage, c.date), money(c.brokerage));
        EXPECT_EQ(valueOn(ira, c.date), money(c.ira));
    }
}

// A split of 1 into 2 doubles the units and halves the prices: 72.5 x 13 becomes 145 x 6.5, still
// 942.50. The same holds for earlier days, as on 5 March, where 70 x 12 becomes 140 x 6. Bolt is
// not split and keeps its 50 x 20.
TEST_F(InvestmentValueTest, shareSplitKeepsTheValuesAndRescalesTheHistory)
{
    recalcAll();
    saveShareSplit(brokerage, acme, day(4, 1), 1, 2);

    EXPECT_EQ(storedLatestPrice(acme), 6.5);
    EXPECT_EQ(qdf.TotalQuantity(db.get(), brokerage, acme), 145);
    EXPECT_EQ(accountBalance(brokerage), money("1942.50"));
    EXPECT_EQ(accountBalance(ira), money("130"));
    // The history now reads in the new units, with the same values.
    EXPECT_EQ(qdf.TotalQuantityAsOfDate(db.get(), brokerage, acme, day(3, 5)), 140);
    EXPECT_EQ(qdf.LatestPriceAsOfDate(db.get(), acme, day(3, 5)), 6);
    EXPECT_EQ(valueOn(brokerage, day(3, 5)), money("1840"));
    EXPECT_EQ(valueOn(brokerage, day(3, 2)), money("2000"));
    EXPECT_EQ(priceFigureFaults().join('\n').toStdString(), "");
}

TEST_F(InvestmentValueTest, changesOfQuantityAndPriceMoveTheStoredValue)
{
    // The steps adjust the stored value, so it has to be right before the first of them.
    recalcAll();
    // The steps build on each other, each starting from the balances the one before left. They
    // change no transaction and no price, so the second adds 0.5 x 72.5 = 36.25, without the half
    // unit of the first, and the third takes off 2 x 13 = 26, at the old price.
    const struct {
        const char *what;
        qint32 type;
        qint32 account;
        Variant change;
        qint32 item;
        const char *brokerage;
        const char *ira;
    } steps[] = {
        {"half a unit more at the current price", qdfCBTInvestmentAccountItemQuantityChange, brokerage, Variant(0.5),
         acme, "1949", "130"},
        {"a price rise on the 72.5 units of the transactions", qdfCBTInvestmentAccountItemPriceChange, brokerage,
         Variant(0.5), acme, "1985.25", "130"},
        {"the change given as text", qdfCBTInvestmentAccountItemQuantityChange, ira, Variant("-2"), acme, "1985.25",
         "104"},
        {"units of an investment without a price", qdfCBTInvestmentAccountItemQuantityChange, brokerage,
         Variant(1000.0), core, "1985.25", "104"},
        {"a price change of an investment held elsewhere", qdfCBTInvestmentAccountItemPriceChange, ira, Variant(5.0),
         bolt, "1985.25", "104"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        // A change that moves nothing, such as one for an investment without a price or one the
        // account does not hold, still counts as done.
        EXPECT_TRUE(calc(s.type, s.account, s.change, s.item));
        EXPECT_EQ(accountBalance(brokerage), money(s.brokerage));
        EXPECT_EQ(accountBalance(ira), money(s.ira));
    }

    // A price change for all accounts moves each by its own holding.
    qdf.CalcBalance(qdfCBTInvestmentAccountItemPriceChangeForAllAccount, db.get(), Variant::missing(), qdfFTVOTNone,
                    Variant(-1.0), Variant::fromLong(acme));
    // Brokerage loses 72.5 and the IRA 10, by the units in the transactions: the 2 units taken off
    // the IRA above were never written as a transaction.
    EXPECT_EQ(accountBalance(brokerage), money("1912.75"));
    EXPECT_EQ(accountBalance(ira), money("94"));
}

TEST_F(InvestmentValueTest, refusedChangesLeaveTheFileAsItWas)
{
    recalcAll();
    // The cash account that belongs to Brokerage is a real account of the wrong kind, unlike the
    // number 99 below, which no account has.
    const qint32 fund = cashAccountOf(brokerage);
    const struct {
        const char *what;
        std::function<void()> call;
    } cases[] = {
        {"a quantity change of a fund account",
         [&] { calc(qdfCBTInvestmentAccountItemQuantityChange, fund, Variant(1.0), acme); }},
        {"a price change of a fund account",
         [&] { calc(qdfCBTInvestmentAccountItemPriceChange, fund, Variant(1.0), acme); }},
        {"a full computation of a fund account",
         [&] { qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransaction, db.get(), Variant::fromLong(fund)); }},
        {"no such account", [&] { calc(qdfCBTInvestmentAccountItemQuantityChange, 99, Variant(1.0), acme); }},
        {"no such investment", [&] { calc(qdfCBTInvestmentAccountItemPriceChange, brokerage, Variant(1.0), 99); }},
        {"a quantity change that is no number",
         [&] { calc(qdfCBTInvestmentAccountItemQuantityChange, brokerage, Variant("many"), acme); }},
        {"a price change of Null", [&] { calc(qdfCBTInvestmentAccountItemPriceChange, brokerage, vNull(), acme); }},
    };
    // One copy of the contents serves all cases. A refused call that wrote something before
    // raising its error would make its own case and the later ones differ from it.
    const std::string before = dump();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(raisedBy(c.call), "qdfENInvalidPara");
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(InvestmentValueTest, fileWithoutInvestmentsValuesEveryInvestmentAccountAtZero)
{
    // The transactions and prices go before the investments they belong to. The accounts stay, so
    // there is still something to value.
    exec("DELETE FROM TransactionRecord");
    exec("DELETE FROM PriceRecord");
    exec("DELETE FROM LatestPriceInfo");
    exec("DELETE FROM AccountItem");
    // With 123 in place beforehand, a zero afterwards proves that the computation wrote it, rather
    // than passing over accounts without holdings.
    setBalance("123");

    recalcAll();

    EXPECT_EQ(accountBalance(brokerage), money("0"));
    EXPECT_EQ(accountBalance(ira), money("0"));
    EXPECT_EQ(accountBalance(cashAccountOf(ira)), money("123"));
    EXPECT_EQ(valueOn(brokerage, day(12, 31)), money("0"));
}

}  // namespace
