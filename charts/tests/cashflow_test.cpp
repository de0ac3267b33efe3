// Cash flow data: income and expenses by category, then the investment flows of each fund
// account, as chart columns or report lines.
#include "balancesheetfixture.h"

#include <QSet>

namespace {

// March 2024 of a household:
//   Increase  House Account  1 Mar  2,000.00  Salary/Regular
//   Increase  House Account 15 Mar    300.00  Salary (no sub-category)
//   Increase  House Account 20 Mar     50.00  Gifts
//   Increase  House Account 21 Mar    100.00  no category
//   Increase  House Account 22 Mar     40.00  Food (a refund, booked to an expense category)
//   Dividend  Broker -> Card 14 Mar    10.00  no category (investment income of Card, counted there only)
//   Decrease  Card           5 Mar    150.00  Food/Groceries
//   Decrease  Card           6 Mar     80.00  Food/Dining Out
//   Decrease  House Account  2 Mar  1,200.00  Rent
//   Decrease  House Account  7 Mar     45.00  Car/Fuel
//   Decrease  House Account  8 Mar     30.00  no category
//   Buy       Broker <- House Account 10 Mar 1,000.00
//   Sell      Broker -> House Account 12 Mar   400.00
// and rows that are not in it: a Rent of 29 February, a Salary of 1 April, a void Rent and a
// transfer from House Account to Card.
// Income 2,000 + 300 + 50 + 100 + 40 = 2,490.00: Salary 2,300 (92.4 %), Gifts 50 (2 %),
// Food 40 (1.6 %), unassigned 100 (4.0 %).
// Expenses 150 + 80 + 1,200 + 45 + 30 = 1,505.00: Car 45 (3 %), Food 230 (15.3 %), Rent 1,200
// (79.7 %), unassigned 30 (2 %).
// Investment income 400 + 10 = 410.00: House Account 400 (97.6 %), Card 10 (2.4 %).
// Investment expenses 1,000.00, all House Account.
// Result: 1,505 - 2,490 + 1,000 - 410 = -395.00.
class CashFlowDataTest : public BalanceSheetTest {
protected:
    void SetUp() override
    {
        BalanceSheetTest::SetUp();
        house = addAccount("House Account", qdfATChecking, money("5000"));
        card = addAccount("Card", qdfATCreditCard);
        broker = addAccount("Broker", qdfATInvestment);

        salary = addCategory("Salary", qdfCTIncome);
        addSubCategory(salary, "Bonus");
        const qint32 regular = addSubCategory(salary, "Regular");
        gifts = addCategory("Gifts", qdfCTIncome);
        food = addCategory("Food", qdfCTExpense);
        const qint32 dining = addSubCategory(food, "Dining Out");
        const qint32 groceries = addSubCategory(food, "Groceries");
        rent = addCategory("Rent", qdfCTExpense);
        const qint32 carCategory = addCategory("Car", qdfCTExpense);
        const qint32 fuel = addSubCategory(carCategory, "Fuel");

        addBooked(qdfTTIncrease, house, day(3, 1), "2000", salary, regular);
        addBooked(qdfTTIncrease, house, day(3, 15), "300", salary);
        addBooked(qdfTTIncrease, house, day(3, 20), "50", gifts);
        addBooked(qdfTTIncrease, house, day(3, 21), "100", 0);
        addBooked(qdfTTIncrease, house, day(3, 22), "40", food);
        addInvestmentFlow(qdfTTDivident, broker, card, day(3, 14), "10");
        addBooked(qdfTTDecrease, card, day(3, 5), "150", food, groceries);
        addBooked(qdfTTDecrease, card, day(3, 6), "80", food, dining);
        addBooked(qdfTTDecrease, house, day(3, 2), "1200", rent);
        addBooked(qdfTTDecrease, house, day(3, 7), "45", carCategory, fuel);
        addBooked(qdfTTDecrease, house, day(3, 8), "30", 0);
        addInvestmentFlow(qdfTTBuy, broker, house, day(3, 10), "1000");
        addInvestmentFlow(qdfTTSell, broker, house, day(3, 12), "400");

        addBooked(qdfTTDecrease, house, day(2, 29), "999", rent);
        addBooked(qdfTTIncrease, house, day(4, 1), "777", salary);
        setRecordType(addBooked(qdfTTDecrease, house, day(3, 9), "555", rent), qdfTRTVoid);
        addTransaction({.type = qdfTTTransfer, .account = Variant::fromLong(house), .toAccount = Variant::fromLong(card),
                        .date = day(3, 11), .total = money("200")});
    }

    Currency build(qint32 form) { return qdcr.GetCashFlowData(db.get(), march1, march31, values, labels, form, &kinds); }

    const QDate march1 = day(3, 1), march31 = day(3, 31);
    qint32 house = 0, card = 0, broker = 0, salary = 0, gifts = 0, food = 0, rent = 0;
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

TEST_F(CashFlowDataTest, reportListsEverySectionWithSubCategoriesAndTotals)
{
    EXPECT_EQ(build(qdfCORTReport), money("-395"));
    const std::vector<ReportEntry> expected = {
        heading("Income"),
        blank(),
        figure(50, "Gifts"),                             // no sub-categories: no rest line
        figure(2300, "Salary"),
        figure(2000, "    Regular"),                     // Bonus is 0: no line
        figure(300, "    Unassigned Subcategory"),
        figure(40, "Food"),                              // the refund, after every income category
        figure(40, "    Unassigned Subcategory"),
        figure(100, "Income - Unassigned"),              // the dividend is investment income only
        blank(),
        figure(2490, "Total Income"),
        blank(),
        heading("Expenses"),
        blank(),
        figure(45, "Car"),
        figure(45, "    Fuel"),
        figure(230, "Food"),
        figure(80, "    Dining Out"),
        figure(150, "    Groceries"),
        figure(1200, "Rent"),
        figure(30, "Expenses - Unassigned"),
        blank(),
        figure(1505, "Total Expenses"),
        blank(),
        heading("Income from Investment Accounts"),
        blank(),
        figure(10, "Card"),
        figure(400, "House Account"),
        blank(),
        figure(410, "Total Income from Investment Accounts"),
        blank(),
        heading("Expenses on Investment Accounts"),
        blank(),
        figure(1000, "House Account"),
        blank(),
        figure(1000, "Total Expenses on Investment Accounts"),
    };
    EXPECT_EQ(entries(values, labels, &kinds), expected);
}

TEST_F(CashFlowDataTest, chartListsLargeItemsFoldsTheRestAndDrawsExpensesNegative)
{
    EXPECT_EQ(build(qdfCORTChart), money("-395"));
    const std::vector<ReportEntry> expected = {
        figure(2300, "Salary"),
        figure(190, "All Other Income"),        // Gifts 50 + Food 40 + unassigned 100
        figure(-230, "Food"),
        figure(-1200, "Rent"),
        figure(-75, "All Other Expenses"),      // Car 45 + unassigned 30
        // A chart has no headings: an account in both investment sections names each one's way.
        figure(400, "House Account (from investments)"),   // Card's 10 (2.4 %) is left out, not folded
        figure(-1000, "House Account (to investments)"),
    };
    // Negative figures are figures: only their kind marks a heading or a blank line.
    EXPECT_EQ(entries(values, labels, &kinds), expected);
}

// A refund large enough to be listed puts Food in the income section as well as in the
// expenses: the legend must not show one name twice for two figures.
TEST_F(CashFlowDataTest, chartEntriesNameTheirSectionWhereANameWouldRepeat)
{
    addBooked(qdfTTIncrease, house, day(3, 23), "500", food);
    build(qdfCORTChart);
    QStringList names;
    for (int i = 1; i <= labels.upperBound(); ++i)
        names << labels(i);
    EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(),
              "Salary|Food (income)|All Other Income|Food|Rent|All Other Expenses"
              "|House Account (from investments)|House Account (to investments)");
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // A report has its headings: the names stand as they are.
    build(qdfCORTReport);
    QStringList reportNames;
    for (int i = 1; i <= labels.upperBound(); ++i)
        reportNames << labels(i);
    EXPECT_TRUE(reportNames.contains(QStringLiteral("Food")));
    EXPECT_FALSE(reportNames.contains(QStringLiteral("Food (income)")));
}

// A small file per case.
class CashFlowDataFileTest : public BalanceSheetTest {
protected:
    void SetUp() override
    {
        BalanceSheetTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, money("1000"));
    }

    qint32 checking = 0;
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
};

TEST_F(CashFlowDataFileTest, oneIncomeAndOneExpenseCategory)
{
    addBooked(qdfTTIncrease, checking, day(3, 3), "1000", addCategory("Wages", qdfCTIncome));
    addBooked(qdfTTDecrease, checking, day(3, 4), "400", addCategory("Rent", qdfCTExpense));
    struct Case {
        qint32 form;
        std::vector<ReportEntry> expected;
    };
    const Case cases[] = {
        {qdfCORTChart, {figure(1000, "Wages"), figure(-400, "Rent")}},
        {qdfCORTReport,
         {heading("Income"), blank(), figure(1000, "Wages"), blank(), figure(1000, "Total Income"), blank(),
          heading("Expenses"), blank(), figure(400, "Rent"), blank(), figure(400, "Total Expenses")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // 400.00 - 1,000.00
        EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, c.form, &kinds), money("-600"));
        EXPECT_EQ(entries(values, labels, &kinds), c.expected);
    }
}

// Money that an investment account pays into a fund account, or takes from it, is in the
// investment sections alone: each movement moves "Expenses Less Income" once, by its amount.
TEST_F(CashFlowDataFileTest, eachInvestmentFlowMovesTheResultOnceByItsAmount)
{
    const qint32 broker = addAccount("Broker", qdfATInvestment);
    addBooked(qdfTTIncrease, checking, day(3, 3), "1000", addCategory("Wages", qdfCTIncome));
    addBooked(qdfTTDecrease, checking, day(3, 4), "400", addCategory("Rent", qdfCTExpense));
    struct Case {
        qint32 type;
        const char *amount;
        const char *change;
    };
    const Case cases[] = {
        {qdfTTDivident, "10", "-10"},
        {qdfTTInterest, "3.5", "-3.5"},
        {qdfTTOtherIncome, "7", "-7"},
        {qdfTTBuy, "100", "100"},
        {qdfTTOtherExpense, "5", "5"},
        {qdfTTSell, "40", "-40"},
    };
    for (const Case &c : cases) {
        for (const qint32 form : {qdfCORTChart, qdfCORTReport}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " form " << form);
            const Currency before = qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, form);
            const qint32 flow = addInvestmentFlow(c.type, broker, checking, day(3, 5), c.amount);
            EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, form) - before,
                      money(c.change));
            exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant::fromLong(flow)});
        }
    }
    // The totals that the other reports and the home pane show still count investment income.
    addInvestmentFlow(qdfTTDivident, broker, checking, day(3, 5), "10");
    EXPECT_EQ(qdcr.TotalIncome(db.get(), day(3, 1), day(3, 31)), money("1010"));
}

// A purchase's total is quantity x price and may carry a fraction of a cent: three accounts each
// paying 1,000.006 show 1,000.01, and the section's total adds them as shown (3,000.03, not
// the 3,000.02 of 3,000.018).
TEST_F(CashFlowDataFileTest, theInvestmentTotalAddsTheAccountsAsShown)
{
    const qint32 broker = addAccount("Broker", qdfATInvestment);
    std::vector<qint32> funds{checking};
    for (const char *name : {"Savings", "Wallet"})
        funds.push_back(addAccount(name, qdfATChecking, money("1000")));
    for (const qint32 fund : funds)
        addInvestmentFlow(qdfTTBuy, broker, fund, day(3, 5), "1000.006");
    EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTReport, &kinds),
              money("3000.03"));
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{blank(), heading("Expenses on Investment Accounts"), blank(),
                                        figure(1000.01, "Checking"), figure(1000.01, "Savings"),
                                        figure(1000.01, "Wallet"), blank(),
                                        figure(3000.03, "Total Expenses on Investment Accounts")}));
}

// An investment account's cash account reads as the Account Manager names it ("Brokerage Cash",
// not "Bank:Brokerage Cash"); only two accounts of one name, of different types, are told apart by
// their types.
TEST_F(CashFlowDataFileTest, theInvestmentSectionsNameEachAccountAsTheAccountManagerDoes)
{
    const qint32 broker = addAccount("Brokerage", qdfATInvestment);
    const qint32 cash = addAccount("Brokerage Cash", qdfATBank, money("1000"));
    const qint32 savings = addAccount("Rainy Day", qdfATSavings, money("1000"));
    const qint32 purse = addAccount("Rainy Day", qdfATCash, money("1000"));
    addInvestmentFlow(qdfTTBuy, broker, cash, day(3, 5), "100");
    addInvestmentFlow(qdfTTBuy, broker, savings, day(3, 6), "200");
    addInvestmentFlow(qdfTTBuy, broker, purse, day(3, 7), "300");
    qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTReport, &kinds);
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{blank(), heading("Expenses on Investment Accounts"), blank(),
                                        figure(100, "Brokerage Cash"), figure(200, "Savings:Rainy Day"),
                                        figure(300, "Cash:Rainy Day"), blank(),
                                        figure(600, "Total Expenses on Investment Accounts")}));
}

TEST_F(CashFlowDataFileTest, chartFoldsACategoryOfExactlyFivePercent)
{
    // 50.00 of 1,000.00 is exactly 5 %; 50.01 of 1,000.00 is above it.
    const qint32 wages = addCategory("Wages", qdfCTIncome);
    const qint32 tips = addCategory("Tips", qdfCTIncome);
    const qint32 big = addBooked(qdfTTIncrease, checking, day(3, 3), "950", wages);
    const qint32 small = addBooked(qdfTTIncrease, checking, day(3, 4), "50", tips);
    EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTChart), money("-1000"));
    EXPECT_EQ(entries(values, labels),
              (std::vector<ReportEntry>{figure(950, "Wages"), figure(50, "All Other Income")}));

    exec("UPDATE TransactionRecord SET Total=? WHERE TransactionRecordNumber=?", {Variant(money("949.99")), Variant::fromLong(big)});
    exec("UPDATE TransactionRecord SET Total=? WHERE TransactionRecordNumber=?", {Variant(money("50.01")), Variant::fromLong(small)});
    EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTChart), money("-1000"));
    EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(50.01, "Tips"), figure(949.99, "Wages")}));
}

TEST_F(CashFlowDataFileTest, negativeAmountInAReportIsAFigure)
{
    // Two categories of +50.00 and -50.00: the section's total is 0, so both are listed with
    // their own values, nothing is left for a remainder and no total line follows.
    addBooked(qdfTTIncrease, checking, day(3, 3), "50", addCategory("Bonus", qdfCTIncome));
    addBooked(qdfTTIncrease, checking, day(3, 4), "-50", addCategory("Clawback", qdfCTIncome));
    EXPECT_EQ(qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTReport, &kinds),
              money("0"));
    EXPECT_EQ(entries(values, labels, &kinds),
              (std::vector<ReportEntry>{heading("Income"), blank(), figure(50, "Bonus"), figure(-50, "Clawback")}));
}

TEST_F(CashFlowDataFileTest, rangeWithoutFlowsRaisesNineAndLeavesTheArrays)
{
    addBooked(qdfTTDecrease, checking, day(2, 3), "20", addCategory("Rent", qdfCTExpense));
    values.redim(1, 1);
    values(1, 1) = 3;
    labels.redim(1);
    labels(1) = QStringLiteral("before");
    EXPECT_EQ(errorOf([&] { qdcr.GetCashFlowData(db.get(), day(3, 1), day(3, 31), values, labels, qdfCORTReport); }),
              VbErr::SubscriptOutOfRange);
    EXPECT_EQ(entries(values, labels), (std::vector<ReportEntry>{figure(3, "before")}));
}

}  // namespace
