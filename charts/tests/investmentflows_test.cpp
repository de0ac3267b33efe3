// Investment money flows: what each fund account paid into and received from investment
// accounts in a date range, and the sums over every fund account.
#include "balancesheetfixture.h"

namespace {

// One ledger for every case: a brokerage account trading through three fund accounts in March
// 2024, with rows just outside the month and rows that must never count.
class InvestmentFlowsTest : public BalanceSheetTest {
protected:
    void SetUp() override
    {
        BalanceSheetTest::SetUp();
        checking = addAccount("Checking", qdfATChecking);
        card = addAccount("Card", qdfATCreditCard);
        broker = addAccount("Broker", qdfATInvestment);
        savings = addAccount("Savings", qdfATSavings);

        // Counted in March.
        addInvestmentFlow(qdfTTBuy, broker, checking, day(3, 1), "1000.00");        // first day
        addInvestmentFlow(qdfTTSell, broker, checking, day(3, 10), "400.00");
        addInvestmentFlow(qdfTTDivident, broker, card, day(3, 15), "25.50");         // a credit card is a fund account
        addInvestmentFlow(qdfTTOtherIncome, broker, savings, day(3, 20), "5.00", qdfTRTSplit);
        const qint32 lastDay = addInvestmentFlow(qdfTTOtherExpense, broker, checking, day(3, 31), "12.25");
        // A time of day on the last day of the range keeps the row inside it.
        exec("UPDATE TransactionRecord SET TransactionDate='2024-03-31 15:00:00' WHERE TransactionRecordNumber=?",
             {Variant::fromLong(lastDay)});

        // Outside March, by one day.
        addInvestmentFlow(qdfTTBuy, broker, checking, day(2, 29), "70.00");
        addInvestmentFlow(qdfTTInterest, broker, savings, day(4, 1), "10.00");

        // Never counted.
        addInvestmentFlow(qdfTTBuy, broker, checking, day(3, 5), "300.00", qdfTRTVoid);
        addInvestmentFlow(qdfTTBuy, broker, checking, day(3, 20), "500.00", qdfTRTPaymentCalendar);
        addInvestmentFlow(qdfTTIncrease, broker, checking, day(3, 6), "99.00");
        addInvestmentFlow(qdfTTTransfer, broker, checking, day(3, 7), "88.00");
        addInvestmentFlow(qdfTTReinvestDivident, broker, checking, day(3, 7), "44.00");
        addInvestmentFlow(qdfTTBuy, broker, 0, day(3, 8), "77.00");                   // no fund account
        addInvestmentFlow(qdfTTBuy, checking, savings, day(3, 9), "66.00");           // own side not an investment account
    }

public:   // the cases name the accounts through member pointers
    qint32 checking = 0, card = 0, broker = 0, savings = 0;
};

TEST_F(InvestmentFlowsTest, sumsEachFundAccountsFlowsInTheRange)
{
    struct Case {
        const char *name;
        QDate from, to;
        qint32 InvestmentFlowsTest::*account;
        const char *expenses, *income;
    };
    const Case cases[] = {
        // 1000.00 buy + 12.25 other expense on the last day, with its time; void and scheduled buys left out.
        {"checking in March", day(3, 1), day(3, 31), &InvestmentFlowsTest::checking, "1012.25", "400.00"},
        {"card in March", day(3, 1), day(3, 31), &InvestmentFlowsTest::card, "0", "25.50"},
        // The split line of other income counts; the buy with checking as own side does not.
        {"savings in March", day(3, 1), day(3, 31), &InvestmentFlowsTest::savings, "0", "5.00"},
        // 1000.00 + 12.25 + 70.00 of 29 February.
        {"checking in 2024", day(1, 1), day(12, 31), &InvestmentFlowsTest::checking, "1082.25", "400.00"},
        // 5.00 + 10.00 interest of 1 April.
        {"savings in 2024", day(1, 1), day(12, 31), &InvestmentFlowsTest::savings, "0", "15.00"},
        {"the last day alone", day(3, 31), day(3, 31), &InvestmentFlowsTest::checking, "12.25", "0"},
        {"a range that ends before it begins", day(3, 31), day(3, 1), &InvestmentFlowsTest::checking, "0", "0"},
        {"the investment account itself", day(1, 1), day(12, 31), &InvestmentFlowsTest::broker, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 account = this->*c.account;
        EXPECT_EQ(qdcr.InvestmentExpensesOfFundAccount(db.get(), c.from, c.to, account), money(c.expenses));
        EXPECT_EQ(qdcr.InvestmentIncomeOfFundAccount(db.get(), c.from, c.to, account), money(c.income));
    }
}

TEST_F(InvestmentFlowsTest, dateRangeSumsEveryFundAccount)
{
    struct Case {
        const char *name;
        QDate from, to;
        const char *expenses, *income;
    };
    const Case cases[] = {
        // Expenses: checking 1012.25. Income: checking 400.00 + card 25.50 + savings 5.00.
        {"March", day(3, 1), day(3, 31), "1012.25", "430.50"},
        // Expenses: 1012.25 + 70.00. Income: 430.50 + 10.00.
        {"2024", day(1, 1), day(12, 31), "1082.25", "440.50"},
        {"a month without flows", day(5, 1), day(5, 31), "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qdcr.InvestmentExpensesOfDateRange(db.get(), c.from, c.to), money(c.expenses));
        EXPECT_EQ(qdcr.InvestmentIncomeOfDateRange(db.get(), c.from, c.to), money(c.income));
    }
}

}  // namespace
