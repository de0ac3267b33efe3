// The families drawn from the small month of qdcrfixture.h on 15 April 2024: spending habits and
// cash flow, net worth and the account lists, debtors, creditors and credit cards, upcoming bills,
// and the activity of one record. One golden per family and form; then the cases whose exact
// lines matter.
#include "familiesfixture.h"

#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>

namespace {

// Shows the chart and report families over the small month and checks what the controls then hold.
// The golden tests pass lists of cases to runFamily and compare the resulting text with one file,
// while the later tests add single definitions, show them and check exact lines, labels or data. A
// test changes the book first, then adds a definition, then calls show() with its number and
// either the chart or the report, the other being null. Both controls belong to the fixture and
// are reused by each show() in a test, so a check reads what the latest one left. The helpers here
// add what the month lacks: classification rows, scheduled rows and favourites over a custom
// range.
class FamiliesTest : public FamilyRunner<DisplayTest> {
protected:
    // Every kind of classification row: a classification, an item and a sub-item, tagged on two
    // of the month's rows.
    void addClassification()
    {
        // The numbers 7, 70 and 700 are fixed, not handed out by the book, because the activity
        // test passes 70 and 700 as its parameters.
        exec("INSERT INTO Classification (ClassificationNumber, ClassificationName) VALUES (7, 'Projects')");
        exec("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationItemName, ClassificationNumber) "
             "VALUES (70, 'Garden', 7)");
        exec("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber, ClassificationSubItemName, "
             "ClassificationItemNumber) VALUES (700, 'Hedge', 70)");
        // The row is picked by its date alone, so a transaction added on 5 March before this call
        // would be tagged as well.
        exec("UPDATE TransactionRecord SET Classification1ItemNumber = 70, Classification1SubItemNumber = 700 "
             "WHERE TransactionDate = ?",
             {Variant(day(3, 5))});
        // This row has the item in the second slot and no sub-item. Item 70 is thus reached by two
        // rows, one through each slot, while sub-item 700 is reached by the row of 5 March only.
        exec("UPDATE TransactionRecord SET Classification2ItemNumber = 70 WHERE TransactionDate = ?",
             {Variant(day(3, 2))});
    }

    // A scheduled row due on date, as the payment calendar keeps it.
    void addSchedule(qint32 type, const QDate &date, const char *total, const Variant &payee)
    {
        // The transaction goes in first, since its number is the key of the PaymentCalendar row
        // below. The type alone makes it a bill (decrease) or a deposit (increase); the account
        // and the category are the same for both.
        const qint32 number = addTxn({.type = type, .account = Variant(checking),
                                      .recordType = qdfTRTPaymentCalendar, .date = date, .total = total,
                                      .payee = payee, .category = Variant(food), .subCategory = Variant(dining)});
        // The last due date is the greatest date that objQdf() knows, so it does not cut the
        // schedule short in a range the cases use.
        exec("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, LastDueDate) "
             "VALUES (?, 2, 1, ?)",
             {Variant(number), Variant(cr.objQdf().qdfMaxDate())});
    }

    // A favourite over a custom range.
    qint32 addRangedDefinition(qint32 attr, qint32 form, const QDate &from, const QDate &to, const char *title)
    {
        // addDefinition writes no FromDate or ToDate, so a custom range takes two steps: the row
        // first, then its dates. The chart type stays at Definition's bar; a caller that wants
        // another sets it afterwards.
        const qint32 number =
            addDefinition({.attr = attr, .chartOrReport = form, .dateRangeType = qdfDRTCustomDate, .title = title,
                           .chartReportType = qdfCRTMyFavorites});
        // The number is passed as a 16-bit integer, the same form in which addDefinition stored
        // it.
        exec("UPDATE ChartReportSubType SET FromDate = ?, ToDate = ? WHERE ChartReportSubTypeNumber = ?",
             {Variant(from), Variant(to), Variant::fromInteger(qint16(number))});
        return number;
    }
};

// spending.txt and empty.txt are both built from this list, so after a wanted change to an entry
// both have to be written again with UPDATE_GOLDEN=1.
const std::vector<FamilyCase> kSpending = {
    {qdfCRSTASHWhereTheMoneyGoes, qdfDRTLast30Days, "Where the Money Goes"},
    {qdfCRSTASHWhereTheMoneyGoes, qdfDRTAllDates, "Where the Money Goes"},
    {qdfCRSTASHWhoTheMoneyGoesTo, qdfDRTPreviousMonth, "Who the Money Goes To"},
    {qdfCRSTASHCashFlow, qdfDRTPreviousMonth, "Cash Flow"},
    {qdfCRSTASHCashFlow, qdfDRTAllDates, "Cash Flow"},
    {qdfCRSTASHIncomeVsSpending, qdfDRTLast30Days, "Income Vs. Spending"},
    {qdfCRSTARESIncomeForLastMonth, qdfDRTPreviousMonth, "Income for Last Month"},
    {qdfCRSTARESExpensesForLastMonth, qdfDRTPreviousMonth, "Expenses for Last Month"},
    {qdfCRSTARESIncomeForLast30Days, qdfDRTLast30Days, "Income for Last 30 Days"},
    {qdfCRSTARESExpensesForLast30Days, qdfDRTLast30Days, "Expenses for Last 30 Days"},
    {qdfCRSTARESIncomeForCurrentMonth, qdfDRTCurrentMonth, "Income for Current Month"},
    // No expense in April: the builder finds nothing, the title's total reads 0.00.
    {qdfCRSTARESExpensesForCurrentMonth, qdfDRTCurrentMonth, "Expenses for Current Month"},
    {qdfCRSTABCRIncomeForLastMonth, qdfDRTPreviousMonth, "Income for Last Month"},
    {qdfCRSTABCRExpensesForLastMonth, qdfDRTPreviousMonth, "Expenses for Last Month"},
    {qdfCRSTABCRIncomeForLast30Days, qdfDRTLast30Days, "Income for Last 30 Days"},
    {qdfCRSTABCRExpensesForLast30Days, qdfDRTLast30Days, "Expenses for Last 30 Days"},
    {qdfCRSTABCRIncomeForCurrentMonth, qdfDRTCurrentMonth, "Income for Current Month"},
    {qdfCRSTABCRExpensesForCurrentMonth, qdfDRTCurrentMonth, "Expenses for Current Month"},
    {qdfCRSTABCRIncomeForToday, qdfDRTLastSeveralDays, "Income for Today"},
    {qdfCRSTABCRExpensesForToday, qdfDRTLastSeveralDays, "Expenses for Today"},
    {qdfCRSTABCRIncomeVsSpendingForLastMonth, qdfDRTPreviousMonth, "Income Vs. Spending for Last Month"},
    {qdfCRSTABCRIncomeVsSpendingForLast30Days, qdfDRTLast30Days, "Income Vs. Spending for Last 30 Days"},
    {qdfCRSTABCRIncomeVsSpendingForCurrentMonth, qdfDRTCurrentMonth, "Income Vs. Spending for Current Month"},
};

// Balances are taken up to the day of the display; only Account Details runs over all dates. Two
// entries name qdfCRTReserved, the others take the default of FamilyCase. The list feeds
// accounts.txt and also empty.txt.
const std::vector<FamilyCase> kAccounts = {
    {qdfCRSTAWIHNetWorth, qdfDRTAllToDate, "Net Worth"},
    {qdfCRSTAWIHAccountBalances, qdfDRTAllToDate, "Account Balances"},
    {qdfCRSTAWIHAccountDetails, qdfDRTAllDates, "Account Details"},
    {qdfCRSTAWIHDebtor, qdfDRTAllToDate, "Who Owes Me Money"},
    {qdfCRSTAWIOCreditCardDebt, qdfDRTAllToDate, "Credit Card Debt"},
    {qdfCRSTAWIOCreditor, qdfDRTAllToDate, "Whom I Owe Money"},
    {qdfCRSTARESCurrentAssets, qdfDRTAllToDate, "Current Assets", qdfCRTReserved},
    {qdfCRSTARESCurrentLiabilities, qdfDRTAllToDate, "Current Liabilities", qdfCRTReserved},
    {qdfCRSTABCRCurrentAssets, qdfDRTAllToDate, "Current Assets"},
    {qdfCRSTABCRCurrentLiabilities, qdfDRTAllToDate, "Current Liabilities"},
};

// Nothing is added to the book here, so the figures in the golden can be checked against the table
// in displayfixture.h, for instance 3,525.00 of income and 1,600.00 of expenses for the previous
// month.
TEST_F(FamiliesTest, spendingAndCashFlowMatchTheirGoldens)
{
    expectGolden(QStringLiteral("spending.txt"), runFamily(kSpending));
}

// The month's own balances are bank accounts and one credit card, so the two accounts added here
// give the debtor and creditor lists something besides the card.
TEST_F(FamiliesTest, netWorthAndAccountListsMatchTheirGoldens)
{
    // A creditor's rights account lent to Acme, and a loan owed to the landlord.
    const qint32 lent = addAccount("Loans Out", qdfATCreditorRights);
    const qint32 loan = addAccount("Mortgage", qdfATLiability);
    addTxn({.type = qdfTTIncrease, .account = Variant(lent), .date = day(3, 3), .total = "300", .payee = Variant(acme)});
    // What is owed is kept as a negative balance, so a debt grows by a decrease: this row lowers
    // the loan's balance by 900. The payee is the one to whom it is owed, as Acme above is the one
    // who owes.
    addTxn({.type = qdfTTDecrease, .account = Variant(loan), .date = day(3, 4), .total = "900",
            .payee = Variant(landlord)});
    expectGolden(QStringLiteral("accounts.txt"), runFamily(kAccounts));
}

TEST_F(FamiliesTest, upcomingBillsMatchTheirGolden)
{
    // A bill and a deposit fall on the same day, 20 April, so the lists for one kind must tell
    // them apart by type and not by date, while the combined list has to hold both.
    addSchedule(qdfTTDecrease, day(4, 20), "45", Variant(market));
    addSchedule(qdfTTIncrease, day(4, 20), "120", Variant(acme));
    // This one is due in the month after the display's, which the all-dates cases reach but a
    // current-month range would not.
    addSchedule(qdfTTDecrease, day(5, 2), "1200", Variant(landlord));
    const std::vector<FamilyCase> bills = {
        {qdfCRSTAWIOUpcomingBills, qdfDRTAllDates, "Upcoming Bills"},
        {qdfCRSTAWIOUpcomingBillsAndDeposits, qdfDRTAllDates, "Upcoming Bills and Deposits"},
        {qdfCRSTAWIHUpcomingDeposits, qdfDRTAllDates, "Upcoming Deposits"},
        // Nothing due in March: the title block and a line that says so.
        {qdfCRSTAWIOUpcomingBills, qdfDRTPreviousMonth, "Upcoming Bills"},
    };
    expectGolden(QStringLiteral("upcomingbills.txt"), runFamily(bills));
}

TEST_F(FamiliesTest, activityOfOneRecordMatchesItsGolden)
{
    // This must come before the cases run: without it items 70 and 700 name no record and the two
    // classification cases would have nothing to show.
    addClassification();
    // Null marks the parameter that is not in use. Parameter 1 names a category or an item,
    // parameter 2 a sub-category or a sub-item.
    const Variant null = Variant::null();
    // Checking and the Visa take an asset and a liability through the balance history. Category
    // and classification activity each run twice, once by either parameter.
    const std::vector<FamilyCase> activity = {
        {qdfCRSTARESAccountBalance, qdfDRTLast3Months, "Balance History", qdfCRTReserved, Variant(checking)},
        {qdfCRSTARESAccountBalance, qdfDRTLast3Months, "Balance History", qdfCRTReserved, Variant(visa)},
        {qdfCRSTARESPayeeActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, Variant(acme)},
        {qdfCRSTARESCategoryActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, Variant(food), null},
        {qdfCRSTARESCategoryActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, null, Variant(groceries)},
        {qdfCRSTARESClassificationActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, Variant(70), null},
        {qdfCRSTARESClassificationActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, null, Variant(700)},
        // A favourite keeps its own parameters.
        {qdfCRSTARESPayeeActivity, qdfDRTAllDates, "Activity", qdfCRTMyFavorites, Variant(market)},
        // A parameter that names no record: the bare title, no figures.
        {qdfCRSTARESPayeeActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, Variant(999)},
    };
    expectGolden(QStringLiteral("activity.txt"), runFamily(activity));
}

// The builders find nothing in a book without transactions and balances: every page holds its
// title block and says that there is nothing to report, every chart its title (a total reads
// 0.00) and footnote; the balance history chart its level line at 0.
TEST_F(FamiliesTest, aBookWithoutFiguresShowsTitlesAndNothingToReport)
{
    // The splits go before the transactions they belong to, so that no split is left without its
    // transaction.
    exec("DELETE FROM SplitTransactionInfo");
    exec("DELETE FROM TransactionRecord");
    // With the transactions gone an opening balance would still give its account a figure, so the
    // openings are cleared along with the stored balances.
    exec("UPDATE Account SET OpeningBalance = 0, Balance = 0");
    // The shared lists are copied, as two more cases are appended and the constants serve other
    // tests too.
    std::vector<FamilyCase> all = kSpending;
    all.insert(all.end(), kAccounts.begin(), kAccounts.end());
    // These two need a record as parameter and so are not in the shared lists. Accounts and payees
    // were not deleted, so Checking and Acme can still be named in the titles.
    all.push_back({qdfCRSTARESAccountBalance, qdfDRTLast3Months, "Balance History", qdfCRTReserved, Variant(checking)});
    all.push_back({qdfCRSTARESPayeeActivity, qdfDRTLast3Months, "Activity", qdfCRTReserved, Variant(acme)});
    expectGolden(QStringLiteral("empty.txt"), runFamily(all));
}

// ---- Strong cases ----

TEST_F(FamiliesTest, expenseReportListsSubCategoriesAndANegativeOneWithItsAmount)
{
    // A correction of -100.00 to Dining Out in March: the sub-category nets -20.00.
    spend(visa, day(3, 21), "-100", Variant(food), Variant(dining));
    // March's expenses are 1,600.00 without the correction and 1,500.00 with it: Car 40, Food 230,
    // Housing 1,200 and 30 unassigned.
    const qint32 n = addDefinition({.attr = qdfCRSTARESExpensesForLastMonth, .dateRangeType = qdfDRTPreviousMonth,
                                    .title = "Expenses"});
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = bodyLines();
    // The rule is taken from the report itself, so the comparison shows that the later rules equal
    // the first one, but not how long a rule should be.
    const QString rule = lines.at(1);
    // Food 40 + 150 + 80 + 60 - 100 = 230: Dining Out -20, Groceries 210, unassigned 40.
    const QStringList expected = {
        QStringLiteral("Category\t      Amount"),
        rule,
        QString(),
        QStringLiteral("Expense Category"),
        rule,
        QStringLiteral("Car\t       40.00"),
        QStringLiteral("Food\t     230.00"),
        QStringLiteral("    Dining Out\t     -20.00"),
        QStringLiteral("    Groceries\t     210.00"),
        QStringLiteral("    Unassigned Subcategory\t       40.00"),
        QStringLiteral("Housing\t 1,200.00"),
        QStringLiteral("    Rent\t 1,200.00"),
        QString(),
        QStringLiteral("Expenses - Unassigned\t       30.00"),
        QString(),
        rule,
        rule,
        QStringLiteral("Total Expenses\t 1,500.00"),
    };
    // The spaces after each tab line the amounts up on the right under FakeMeasurer's widths. One
    // space and 1,200.00 make 50 + 780 = 830 twips, five spaces and 230.00 make 250 + 590 = 840.
    // Other widths there would change the number of spaces expected here.
    EXPECT_EQ(joined(lines), joined(expected));
}

TEST_F(FamiliesTest, payeeReportReversesAmountsAndSpacesBeforeUnassigned)
{
    // The name sorts behind the month's other payees, so its line is the last one before the
    // unassigned amount, where the blank line is expected.
    const qint32 zed = addPayee("Zed Repairs");
    spend(checking, day(3, 9), "100", Variant(car), Variant::null(), Variant(zed));
    const qint32 n = addDefinition({.attr = qdfCRSTASHWhoTheMoneyGoesTo, .dateRangeType = qdfDRTPreviousMonth,
                                    .title = "Who"});
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = bodyLines();
    // The tab ends the search text at the whole name. The check that follows has to stop the test
    // when the line is not found, because the index is used to read this line and the two after
    // it.
    const qsizetype zedLine = lineStarting(lines, QStringLiteral("Zed Repairs\t"));
    ASSERT_GT(zedLine, 0) << report.Text().toStdString();
    // The report counts money received as positive, so 100 paid out reads -100.00, in keeping with
    // its total of receiving less payment. The pie of the same family has it the other way round
    // and puts payments above zero.
    EXPECT_TRUE(lines.at(zedLine).endsWith(QStringLiteral(" -100.00"))) << lines.at(zedLine).toStdString();
    EXPECT_EQ(lines.at(zedLine + 1), QString());
    EXPECT_TRUE(lines.at(zedLine + 2).startsWith(QStringLiteral("Unassigned Payee\t")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Total Receiving Amount Less Total Payment Amount\t")));
}

TEST_F(FamiliesTest, netWorthWithLiabilitiesOnly)
{
    exec("DELETE FROM SplitTransactionInfo");
    exec("DELETE FROM TransactionRecord");
    // The accounts themselves stay in the book, all at zero, so the report also has to leave out
    // accounts without a balance.
    exec("UPDATE Account SET OpeningBalance = 0, Balance = 0");
    // This has to follow the statement that clears all the openings. The amount is negative
    // because the card is a liability with 60.10 owed.
    exec("UPDATE Account SET OpeningBalance = ? WHERE AccountNumber = ?", {Variant(money("-60.10")), Variant(visa)});
    const qint32 n = addDefinition({.attr = qdfCRSTAWIHNetWorth, .title = "Net Worth"});
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = bodyLines();
    const QString rule = lines.at(1);
    // No assets section appears, neither heading nor total. The same 60.10 reads as a positive
    // amount among the liabilities and as -60.10 in the net worth, which is 0 less 60.10.
    const QStringList expected = {
        QStringLiteral("Account\t    Total"),
        rule,
        QString(),
        QString(),   // the liabilities section opens with its spacer
        QStringLiteral("Liabilities"),
        rule,
        QStringLiteral("Credit Card Accounts\t   60.10"),
        QString(),
        QStringLiteral("Total Liabilities\t   60.10"),
        QString(),
        rule,
        rule,
        QStringLiteral("Net Worth\t -60.10"),
    };
    EXPECT_EQ(joined(lines), joined(expected));

    // The chart shows the one group, below the axis, and nothing beside it.
    const qint32 c = addDefinition({.attr = qdfCRSTAWIHNetWorth, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTPie, .title = "Net Worth"});
    ASSERT_EQ(show(c, &chart, nullptr), 0);
    EXPECT_EQ(chart.ColumnCount(), 1);
    // A pie's label joins the group's name and its amount, and the sign is kept there although a
    // slice cannot show it.
    EXPECT_EQ(joined(chart.ColumnLabels()), joined(QStringList{QStringLiteral("Credit Card Accounts:-60.10")}));
    EXPECT_EQ(chart.TitleText().toStdString(), std::string("Net Worth: -60.10"));
}

TEST_F(FamiliesTest, netWorthChartShowsTheGroupsOnly)
{
    // A bar chart labels its columns with the bare names, so the amounts are checked through
    // Data().
    const qint32 c = addDefinition({.attr = qdfCRSTAWIHNetWorth, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTBar, .title = "Net Worth"});
    ASSERT_EQ(show(c, &chart, nullptr), 0);
    // Checking 2,908 + Savings 700 + Brokerage Cash 25 in Bank Accounts, the Visa's 230 owed.
    EXPECT_EQ(joined(chart.ColumnLabels()), joined((QStringList{QStringLiteral("Bank Accounts"), QStringLiteral("Credit Card Accounts")})));
    EXPECT_EQ(chart.Data(1, 1), 3633.0);
    // What is owed is charted below zero, so the columns add up to the title's figure: 3,633 - 230
    // = 3,403.
    EXPECT_EQ(chart.Data(1, 2), -230.0);
    EXPECT_EQ(chart.TitleText().toStdString(), std::string("Net Worth: 3,403.00"));
}

TEST_F(FamiliesTest, balanceHistoryHasAPointPerTransactionWithRepeatedDates)
{
    // The opening of 50 is where the running balance starts: 50 - 10 = 40, 40 - 5 = 35, 35 + 20 =
    // 55.
    const qint32 wallet = addAccount("Wallet", qdfATCash, "50");
    // Two rows on one day must give two points, in the order they were entered. The other order
    // would give 45 and then 35, and one point per day would lose the 40.
    spend(wallet, day(3, 5), "10");
    spend(wallet, day(3, 5), "5");
    earn(wallet, day(3, 9), "20");
    const qint32 c = addDefinition({.attr = qdfCRSTARESAccountBalance, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTLine, .dateRangeType = qdfDRTLast3Months,
                                    .title = "Balance History", .chartReportType = qdfCRTReserved});
    ASSERT_EQ(show(c, &chart, nullptr, Variant(wallet)), 0);
    ASSERT_EQ(chart.RowCount(), 3);
    EXPECT_EQ(joined(chart.RowLabels()), joined((QStringList{QStringLiteral("3/5/2024"), QStringLiteral("3/5/2024"), QStringLiteral("3/9/2024")})));
    EXPECT_EQ(chart.Data(1, 1), 40.0);
    EXPECT_EQ(chart.Data(2, 1), 35.0);
    EXPECT_EQ(chart.Data(3, 1), 55.0);
    EXPECT_EQ(joined(chart.ColumnLabels()), joined(QStringList{QStringLiteral("Wallet")}));
    EXPECT_EQ(chart.TitleText().toStdString(), std::string("Balance History: Wallet"));
    // The axis shows each point, the repeated date kept apart.
    EXPECT_EQ(chart.shownRowLabels().size(), 3);

    // The same history as a report: its title also names the account's group, Cash:Wallet, where
    // the chart's has just Wallet.
    const qint32 r = addDefinition({.attr = qdfCRSTARESAccountBalance, .dateRangeType = qdfDRTLast3Months,
                                    .title = "Balance History", .chartReportType = qdfCRTReserved});
    ASSERT_EQ(show(r, nullptr, &report, Variant(wallet)), 0);
    const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(1).toStdString(), "Balance History: Cash:Wallet");
    // Everything from index 9 to the end must be these three rows, so a total or a closing rule
    // after the last one would fail here.
    EXPECT_EQ(joined(lines.mid(9)), joined(QStringList{QStringLiteral("3/5/2024\t    40.00"), QStringLiteral("3/5/2024\t    35.00"),
                                         QStringLiteral("3/9/2024\t    55.00")}));
}

// A range in which none of the account's transactions falls: the chart draws the balance it
// holds all through the range (from the day it opens, if later), the report lists nothing.
TEST_F(FamiliesTest, balanceHistoryWithoutTransactionsInTheRangeDrawsTheStandingBalance)
{
    const qint32 wallet = addAccount("Wallet", qdfATCash, "50");
    spend(wallet, day(1, 10), "10");   // before the range: the balance stands at 40
    // A liability that owes 250 is kept as -250, and the history draws it as 250.
    const qint32 loan = addAccount("Loan", qdfATLiability, "-250");
    const qint32 late = addAccount("Late", qdfATCash, "70");
    // The helper is given no opening date, so it is set afterwards. 10 March lies within the
    // range, and the line must start there and not on 1 February.
    exec("UPDATE Account SET OpeningDate = ? WHERE AccountNumber = ?", {Variant(day(3, 10)), Variant(late)});
    const qint32 future = addAccount("Future", qdfATCash, "90");
    // 1 May is later than the end of the range, 15 April, so there is no day on which this account
    // has a balance to draw.
    exec("UPDATE Account SET OpeningDate = ? WHERE AccountNumber = ?", {Variant(day(5, 1)), Variant(future)});
    struct Case {
        const char *name;
        qint32 account;
        QStringList dates;
        std::vector<double> values;
    };
    // A standing balance is drawn as two points of equal value, one at each end. The last three
    // months seen from 15 April begin on 1 February and end on the day itself. Empty lists mean
    // that no point is drawn.
    const Case cases[] = {
        {"earlier transactions", wallet, {"2/1/2024", "4/15/2024"}, {40, 40}},
        {"opening balance only, a liability's sign turned", loan, {"2/1/2024", "4/15/2024"}, {250, 250}},
        {"opened within the range", late, {"3/10/2024", "4/15/2024"}, {70, 70}},
        {"opened after the range", future, {}, {}},
    };
    // One definition serves all the cases, as the account comes in as parameter 1 of show().
    const qint32 c = addDefinition({.attr = qdfCRSTARESAccountBalance, .chartOrReport = qdfCORTChart,
                                    .chartType = qdfCHTLine, .dateRangeType = qdfDRTLast3Months,
                                    .title = "Balance History", .chartReportType = qdfCRTReserved});
    // The same chart control is used throughout, so the last case, which expects no rows, also
    // shows that the points of the case before it are gone.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(show(c, &chart, nullptr, Variant(k.account)), 0);
        EXPECT_EQ(joined(chart.RowLabels()), joined(k.dates));
        // This must stop the test on a mismatch, since the loop below uses the row number as an
        // index into the expected values.
        ASSERT_EQ(chart.RowCount(), int(k.values.size()));
        for (int r = 1; r <= chart.RowCount(); ++r)
            EXPECT_EQ(chart.Data(r, 1), k.values[std::size_t(r - 1)]);
        // Without points there is no column either, so the account's name does not stay behind as
        // an empty series.
        EXPECT_EQ(chart.ColumnCount(), k.values.empty() ? 0 : 1);
    }
    const qint32 r = addDefinition({.attr = qdfCRSTARESAccountBalance, .dateRangeType = qdfDRTLast3Months,
                                    .title = "Balance History", .chartReportType = qdfCRTReserved});
    // The wallet is the telling account here: the chart gives it two points at 40, yet the report
    // lists transactions only and must not print that balance.
    ASSERT_EQ(show(r, nullptr, &report, Variant(wallet)), 0);
    EXPECT_FALSE(report.Text().contains(QStringLiteral("40.00"))) << report.Text().toStdString();
}

TEST_F(FamiliesTest, categoryActivityParameterOneWinsOverParameterTwo)
{
    struct Case {
        const char *name;
        Variant p1;
        Variant p2;
        const char *chartTitle;
        const char *reportTitle;
    };
    // Groceries belongs to Food, not to Salary, so in the last case a title mixed from both
    // parameters would show at once. A chart's title has the name alone; a report's adds the kind
    // of category and, for a sub-category, its parent.
    const Case cases[] = {
        {"category", Variant(food), Variant::null(), "Activity: Food", "Activity: Expense Category: Food"},
        {"sub-category", Variant::null(), Variant(groceries), "Activity: Groceries",
         "Activity: Expense Category: Food:Groceries"},
        {"both", Variant(salary), Variant(groceries), "Activity: Salary", "Activity: Income Category: Salary"},
    };
    // The chart still holds the last case when the loop ends, and the column count after it relies
    // on that being Salary.
    for (const Case &c : cases) {
        const qint32 n = addDefinition({.attr = qdfCRSTARESCategoryActivity, .chartOrReport = qdfCORTChart,
                                        .dateRangeType = qdfDRTLast3Months, .title = "Activity",
                                        .chartReportType = qdfCRTReserved});
        ASSERT_EQ(show(n, &chart, nullptr, c.p1, c.p2), 0) << c.name;
        EXPECT_EQ(chart.TitleText().toStdString(), c.chartTitle) << c.name;
        const qint32 r = addDefinition({.attr = qdfCRSTARESCategoryActivity, .dateRangeType = qdfDRTLast3Months,
                                        .title = "Activity", .chartReportType = qdfCRTReserved});
        ASSERT_EQ(show(r, nullptr, &report, c.p1, c.p2), 0) << c.name;
        EXPECT_EQ(report.Text().split(QStringLiteral("\r\n")).at(1).toStdString(), c.reportTitle) << c.name;
    }
    // Groceries in March: 150 on the card and 60 of the split, both out of their accounts.
    EXPECT_EQ(chart.ColumnCount(), 2);   // Salary: March and April
}

TEST_F(FamiliesTest, aParameterThatDoesNotConvertLeavesTheReportEmptyAndTheBareTitle)
{
    // Record 0 exists among the categories, so a fallback to 0 would lend its name.
    exec("UPDATE Category SET CategoryName = 'Zero' WHERE CategoryNumber = 0");
    // These families take the record they show from a parameter, so each of them has to cope with
    // one that is no number.
    for (const qint32 attr : {qdfCRSTARESAccountBalance, qdfCRSTARESAccountItemPriceHistory, qdfCRSTARESPayeeActivity,
                              qdfCRSTARESCategoryActivity}) {
        const qint32 c = addDefinition({.attr = attr, .chartOrReport = qdfCORTChart, .title = "Title",
                                        .chartReportType = qdfCRTReserved});
        // Null is tried on the chart and a text that is no number on the report, two different
        // ways for the conversion to fail.
        ASSERT_EQ(show(c, &chart, nullptr, Variant::null(), Variant::null()), 0);
        // A name taken from record 0 would follow the title after a colon, as in "Title: Zero".
        EXPECT_EQ(chart.TitleText().toStdString(), std::string("Title")) << attr;
        EXPECT_EQ(chart.ColumnCount(), 0) << attr;
        const qint32 r = addDefinition({.attr = attr, .title = "Title", .chartReportType = qdfCRTReserved});
        ASSERT_EQ(show(r, nullptr, &report, Variant(QStringLiteral("x")), Variant::null()), 0);
        // The report stays wholly empty, without even its title block, unlike a report whose range
        // merely holds nothing.
        EXPECT_EQ(report.Text().toStdString(), "") << attr;
    }
}

TEST_F(FamiliesTest, cashFlowReportOfSalaryAndFood)
{
    // Two categories without sub-categories, named as the fixture's own.
    exec("UPDATE Category SET CategoryName = CategoryName || ' (old)' WHERE CategoryNumber IN (?, ?)",
         {Variant(salary), Variant(food)});
    // The new category has no sub-categories, so its amount stands on its own line with nothing
    // listed below it. January has no other rows, as the expected lines show.
    earn(checking, day(1, 10), "1000", Variant(addCategory("Salary", qdfCTIncome)));
    spend(checking, day(1, 12), "400", Variant(addCategory("Food", qdfCTExpense)));
    const qint32 n = addRangedDefinition(qdfCRSTASHCashFlow, qdfCORTReport, day(1, 1), day(1, 31), "Cash Flow");
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
    // The rule sits under the column heading at index 7, after the six lines of the title block:
    // blank, title, blank, date range and two blanks.
    const QString rule = lines.at(7);
    // The last figure follows its label: expenses of 400 less income of 1,000 make -600. The
    // expenses themselves print without a sign.
    const QStringList expected = {
        QString(),
        QStringLiteral("Cash Flow"),
        QString(),
        QStringLiteral("1/1/2024 through 1/31/2024"),
        QString(),
        QString(),
        QStringLiteral("Category\t        Total"),
        rule,
        QString(),
        QStringLiteral("Income"),
        rule,
        QString(),
        QStringLiteral("Salary\t 1,000.00"),
        QString(),
        QStringLiteral("Total Income\t 1,000.00"),
        QString(),
        QStringLiteral("Expenses"),
        rule,
        QString(),
        QStringLiteral("Food\t     400.00"),
        QString(),
        QStringLiteral("Total Expenses\t     400.00"),
        QString(),
        rule,
        rule,
        QStringLiteral("Expenses Less Income\t   -600.00"),
    };
    EXPECT_EQ(joined(lines), joined(expected));

    // The pie keeps the expense's sign in its label.
    const qint32 c = addRangedDefinition(qdfCRSTASHCashFlow, qdfCORTChart, day(1, 1), day(1, 31), "Cash Flow");
    // addRangedDefinition takes no chart type and leaves the bar, whose labels would be the bare
    // names, so the type is changed before the chart is shown.
    exec("UPDATE ChartReportSubType SET ChartType = 2 WHERE ChartReportSubTypeNumber = ?",
         {Variant::fromInteger(qint16(c))});
    ASSERT_EQ(show(c, &chart, nullptr), 0);
    EXPECT_EQ(joined(chart.ColumnLabels()), joined((QStringList{QStringLiteral("Salary:1,000.00"), QStringLiteral("Food:-400.00")})));
}

TEST_F(FamiliesTest, cashFlowReportPrintsANegativeSubCategoryWithItsAmount)
{
    spend(checking, day(1, 12), "400", Variant(food), Variant(groceries));
    // A negative expense is a correction. Nothing else is booked to Dining Out in January, so the
    // sub-category nets -50 while Food as a whole stays positive at 350.
    spend(checking, day(1, 13), "-50", Variant(food), Variant(dining));
    const qint32 n = addRangedDefinition(qdfCRSTASHCashFlow, qdfCORTReport, day(1, 1), day(1, 31), "Cash Flow");
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
    // From here on dining is the index of a line and hides the fixture's sub-category of that
    // name, so the calls that book to it have to stay above. The four spaces are the indent of a
    // sub-category.
    const qsizetype dining = lineStarting(lines, QStringLiteral("    Dining Out\t"));
    ASSERT_GT(dining, 0) << report.Text().toStdString();
    EXPECT_TRUE(lines.at(dining).endsWith(QStringLiteral("-50.00"))) << lines.at(dining).toStdString();
    // The line at index 7 is the heading's rule. A negative sub-category must be followed by an
    // ordinary line and not by a rule like that one.
    EXPECT_NE(lines.at(dining + 1), lines.at(7)) << "a rule under the sub-category";
}

TEST_F(FamiliesTest, budgetReportOfAFileWithoutCategoriesHasFourLines)
{
    // Rows go before the rows they refer to: splits, transactions, sub-categories and at last the
    // categories.
    exec("DELETE FROM SplitTransactionInfo");
    exec("DELETE FROM TransactionRecord");
    exec("DELETE FROM SubCategory");
    exec("DELETE FROM Category");
    const qint32 n = addDefinition({.attr = qdfCRSTABUDMyBudget, .title = "My Budget"});
    ASSERT_EQ(show(n, nullptr, &report), 0);
    const QStringList lines = bodyLines();
    // Four lines with text and two blank ones make six: heading, rule, blank, expense total,
    // blank, income total. The size is asserted first because the checks below read all six by
    // index.
    ASSERT_EQ(lines.size(), 6) << report.Text().toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Category\t")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("___")));
    EXPECT_EQ(lines.at(2), QString());
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("Total Expense Budget\t")));
    EXPECT_EQ(lines.at(4), QString());
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("Total Income Budget\t")));
}

// A report whose range holds nothing says so under its title instead of leaving a bare title.
TEST_F(FamiliesTest, reportWithNothingInItsRangeSaysSo)
{
    // Nothing is booked on 15 April, the day of the display.
    for (const qint32 attr : {qint32(qdfCRSTABCRIncomeForToday), qint32(qdfCRSTABCRExpensesForToday)}) {
        // With an extent of 1 the range of the last several days is the day of the display alone.
        const qint32 n = addDefinition({.attr = attr, .dateRangeType = qdfDRTLastSeveralDays, .dateRangeExtInfo = 1,
                                        .title = "Today"});
        ASSERT_EQ(show(n, nullptr, &report), 0);
        // The sentence is the whole body: no column heading, rule or total of 0.00 comes with it.
        EXPECT_EQ(joined(bodyLines()), "There is nothing to report in this date range.") << attr;
    }
}

// A pie of amounts of both signs draws every one as a slice of its magnitude, and the legend
// says which side each is on, as the slices no longer can; the chart's data keeps the signs.
TEST_F(FamiliesTest, piesOfBothSignsDrawMagnitudesAndNameEachSide)
{
    struct Case {
        qint32 attr;
        qint32 dateRangeType;
        const char *aboveZero;
        const char *belowZero;
    };
    // Each family has its own words for the two sides. For the payees above zero means paid, since
    // their chart counts payments as positive, though their report prints them as negative.
    const Case cases[] = {
        {qdfCRSTAWIHNetWorth, qdfDRTAllToDate, "assets", "liabilities"},
        {qdfCRSTASHIncomeVsSpending, qdfDRTPreviousMonth, "income", "spending"},
        {qdfCRSTASHWhoTheMoneyGoesTo, qdfDRTPreviousMonth, "paid", "received"},
        {qdfCRSTASHCashFlow, qdfDRTPreviousMonth, "money in", "money out"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attr);
        const qint32 n = addDefinition({.attr = c.attr, .chartOrReport = qdfCORTChart, .chartType = qdfCHTPie,
                                        .dateRangeType = c.dateRangeType, .title = "Pie"});
        ASSERT_EQ(show(n, &chart, nullptr), 0);
        // value(0) yields a null pointer when the chart has no series, and the cast yields null
        // for a series of another kind, so the next check catches both.
        auto *pie = qobject_cast<QPieSeries *>(chart.chart()->series().value(0));
        ASSERT_TRUE(pie);
        // The loop pairs slice, label and legend entry by position, which holds only if each
        // column has its slice.
        ASSERT_EQ(pie->count(), chart.ColumnCount());
        QStringList legend, expected;
        bool above = false, below = false;
        for (int col = 1; col <= chart.ColumnCount(); ++col) {
            const double v = chart.Data(1, col);
            above = above || v > 0;
            below = below || v < 0;
            // The slice has the magnitude while Data() keeps the sign: the Visa's -230 becomes a
            // slice of 230.
            EXPECT_EQ(pie->slices().at(col - 1)->value(), std::abs(v)) << col;
            const char *side = v > 0 ? c.aboveZero : c.belowZero;
            // The side is put behind the label with its signed amount, so the Visa's group reads
            // "Credit Card Accounts:-230.00 (liabilities)".
            expected << chart.ColumnLabels().at(col - 1) + QStringLiteral(" (") + QString::fromUtf8(side) + ")";
            legend << chart.legend()->entries().at(col - 1).text;
        }
        // A family with amounts on one side only would pass the checks above without testing the
        // mixed pie, so the test insists on both.
        ASSERT_TRUE(above && below) << "the month has both sides";
        EXPECT_EQ(joined(legend), joined(expected));
    }
}

// A chart whose figures are nothing says so where its plot would be, as its report does; the
// whole range has no dates to name. A chart with figures shows no such text.
TEST_F(FamiliesTest, chartWithNothingToDrawSaysSo)
{
    struct Case {
        qint32 attr;
        qint32 dateRangeType;
        qint32 dateRangeExtInfo;
        const char *shown;
    };
    // The last case has March's income to draw. As the chart is reused, it also shows that the
    // text of the case before is taken away again.
    const Case cases[] = {
        // Nothing is booked on 15 April, the day of the display.
        {qdfCRSTABCRIncomeForToday, qdfDRTLastSeveralDays, 1, "There is nothing to report in this date range."},
        {qdfCRSTABCRExpensesForToday, qdfDRTLastSeveralDays, 1, "There is nothing to report in this date range."},
        {qdfCRSTABCRIncomeForLastMonth, qdfDRTPreviousMonth, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attr);
        const qint32 n = addDefinition({.attr = c.attr, .chartOrReport = qdfCORTChart,
                                        .dateRangeType = c.dateRangeType, .dateRangeExtInfo = c.dateRangeExtInfo,
                                        .title = "Today"});
        ASSERT_EQ(show(n, &chart, nullptr), 0);
        EXPECT_EQ(chart.shownNothingToDraw().toStdString(), c.shown);
    }

    // The rows are deleted only now, because the last case above needs March's income.
    exec("DELETE FROM SplitTransactionInfo");
    exec("DELETE FROM TransactionRecord");
    const qint32 all = addDefinition({.attr = qdfCRSTASHWhereTheMoneyGoes, .chartOrReport = qdfCORTChart,
                                      .dateRangeType = qdfDRTAllDates, .title = "All"});
    ASSERT_EQ(show(all, &chart, nullptr), 0);
    EXPECT_EQ(chart.shownNothingToDraw(), QStringLiteral("There is nothing to report."));
}

TEST_F(FamiliesTest, legendTextsByChartType)
{
    struct Case {
        qint32 chartType;
        const char *first;
    };
    // A bar is labelled with the name, a pie with name and amount, and a line chart has no label
    // for its first column.
    const Case cases[] = {{qdfCHTBar, "Salary"}, {qdfCHTPie, "Salary:3,500.00"}, {qdfCHTLine, ""}};
    for (const Case &c : cases) {
        const qint32 n = addDefinition({.attr = qdfCRSTARESIncomeForLastMonth, .chartOrReport = qdfCORTChart,
                                        .chartType = c.chartType, .dateRangeType = qdfDRTPreviousMonth,
                                        .title = "Income"});
        ASSERT_EQ(show(n, &chart, nullptr), 0);
        // value(0) gives an empty string when there is no label at all, so the line chart passes
        // with a blank label as well as with none.
        EXPECT_EQ(chart.ColumnLabels().value(0).toStdString(), c.first) << c.chartType;
        // The title's total is never scaled.
        EXPECT_EQ(chart.TitleText().toStdString(), std::string("Income: 3,525.00"));
    }
}

}  // namespace
