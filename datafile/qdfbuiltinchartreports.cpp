#include "qdfbuiltinchartreports.h"

#include "qdfchartenums.h"

#include "variant/variant.h"

#include <iterator>
#include <limits>

namespace {

struct BuiltInChartReport {
    ChartReportSubTypeAttrConstants attr;
    ChartReportTypeConstants group;
    const char *name;
    ChartOrReportTypeConstants shownAs;
    ChartTypeConstants chartType;
    bool legend;
    DateRangeTypeConstants dateRange;
    const char *title;     // nullptr: the name
    const char *comment;   // the listed groups describe their definitions; the others have ""
};

constexpr ChartOrReportTypeConstants CHART = qdfCORTChart;
constexpr ChartOrReportTypeConstants REPORT = qdfCORTReport;
constexpr ChartTypeConstants LINE = qdfCHTLine;
constexpr ChartTypeConstants BAR = qdfCHTBar;
constexpr ChartTypeConstants NO_CHART = qdfCHTNone;

// In the order of their numbers; the first takes the lowest number of the table.
const BuiltInChartReport kBuiltIns[] = {
    {qdfCRSTASHWhereTheMoneyGoes, qdfCRTSpendingHabits, "Where the Money Goes", CHART, BAR, true, qdfDRTLast30Days,
     nullptr,
     "With this report/chart, you can analyze the expense situation of different expense categories and "
     "subcategories so as to adjust your spending habits."},
    {qdfCRSTASHWhoTheMoneyGoesTo, qdfCRTSpendingHabits, "Who the Money Goes To", CHART, BAR, true, qdfDRTLast30Days,
     nullptr,
     "With this report/chart, you can analyze how much money the payees who have business relation or other "
     "relations with you get from you or you get from them. In this way you can adjust your business "
     "relationship."},
    {qdfCRSTASHCashFlow, qdfCRTSpendingHabits, "Cash Flow", REPORT, BAR, true, qdfDRTPreviousMonth, nullptr,
     "With this report/chart, you can analyze the income of different income categories and the expenses of "
     "different expense categories as well as the cash amount from cash accounts to investment accounts or from "
     "investment accounts to cash accounts."},
    {qdfCRSTASHIncomeVsSpending, qdfCRTSpendingHabits, "Income Vs. Spending", REPORT, BAR, true, qdfDRTLast30Days,
     nullptr,
     "With this report/chart, you can compare your income and expenses to see whether there is overdraft. In "
     "this way, you can adjust your spending habits."},
    {qdfCRSTAWIHNetWorth, qdfCRTWhatIHave, "Net Worth", CHART, BAR, true, qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know clearly your net worth and see whether the assets are more than "
     "liabilities or liabilities are more."},
    {qdfCRSTAWIHAccountBalances, qdfCRTWhatIHave, "Account Balances", REPORT, BAR, true, qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know the ending balance of different assets accounts, liability "
     "accounts,investment accounts and other accounts."},
    {qdfCRSTAWIHAccountDetails, qdfCRTWhatIHave, "Account Details", REPORT, NO_CHART, false, qdfDRTNone, nullptr,
     "With this report, you can know the opening bank, account number, opening balance and ending balance of "
     "different accounts."},
    {qdfCRSTAWIHUpcomingDeposits, qdfCRTWhatIHave, "Upcoming Deposits", REPORT, NO_CHART, false, qdfDRTAllDates,
     nullptr, "With this report, you can know your upcoming deposits."},
    {qdfCRSTAWIHDebtor, qdfCRTWhatIHave, "Who Owes Me Money", REPORT, BAR, true, qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know who still owes you money and how much they owe you."},
    {qdfCRSTAWIOUpcomingBills, qdfCRTWhatIOwe, "Upcoming Bills", REPORT, NO_CHART, false, qdfDRTAllDates, nullptr,
     "With this report, you can know your upcoming bills and prepare for these bills."},
    {qdfCRSTAWIOUpcomingBillsAndDeposits, qdfCRTWhatIOwe, "Upcoming Bills and Deposits", REPORT, NO_CHART, false,
     qdfDRTCurrentMonth, nullptr, "With this report, you can know your upcoming bills and deposits."},
    {qdfCRSTAWIOCreditCardDebt, qdfCRTWhatIOwe, "Credit Card Debt", CHART, BAR, true, qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know the debt of your credit card accounts so that you can pay off in "
     "time."},
    {qdfCRSTAWIOCreditor, qdfCRTWhatIOwe, "Whom I Owe Money", REPORT, BAR, true, qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know whom you owe money and how much you owe them."},
    {qdfCRSTAINVPortfolioValueByInvestmentAccount, qdfCRTInvestments, "Investment Value by Investment Account",
     REPORT, BAR, true, qdfDRTAllDates, nullptr,
     "With this report/chart, you can know the value of your investment accounts according to the latest "
     "investment price."},
    {qdfCRSTAINVPortfolioValueByInvestmentType, qdfCRTInvestments, "Investment Value by Investment Type", CHART,
     BAR, true, qdfDRTAllDates, nullptr,
     "With this report/chart, you can know the value of your investment types according to the latest price."},
    {qdfCRSTAINVPerformanceByInvestmentAccount, qdfCRTInvestments, "Performance by Investment Account", REPORT,
     BAR, true, qdfDRTAllDates, nullptr,
     "With this report/chart, you can know the proceeds of your investment accounts according to the latest "
     "investment price and know whether you win or not."},
    {qdfCRSTAINVPerformanceByInvestmentType, qdfCRTInvestments, "Performance by Investment Type", REPORT, BAR,
     true, qdfDRTAllDates, nullptr,
     "With this report/chart, you can know the proceeds of your investment types according to the latest "
     "investment price and know whether you win or not."},
    {qdfCRSTAINVPriceHistory, qdfCRTInvestments, "Price History for Investments", CHART, LINE, true,
     qdfDRTAllToDate, nullptr,
     "With this report/chart, you can know the price history for different investments so as to adjust your "
     "investment strategies."},
    {qdfCRSTABUDMyBudget, qdfCRTBudget, "My Budget", REPORT, NO_CHART, false, qdfDRTNone, nullptr,
     "With this report, you can know the scheduled income and expenses of the different income and expense "
     "categories and subcategories in every month."},
    {qdfCRSTABUDHowIamDoingOnMyBudget, qdfCRTBudget, "How I'm Doing on My Budget", REPORT, NO_CHART, false,
     qdfDRTCurrentMonth, nullptr,
     "With this report, you can compare the actual income and expenses with the scheduled income and expenses."},

    // The charts that other windows draw inside themselves.
    {qdfCRSTARESAssetsAndLiabilities, qdfCRTReserved, "Assets and Liabilities", CHART, BAR, true, qdfDRTAllToDate,
     nullptr, ""},
    {qdfCRSTARESIncomeAndExpenses, qdfCRTReserved, "Income and Expenses", CHART, BAR, true, qdfDRTLast30Days,
     nullptr, ""},
    {qdfCRSTARESCurrentAssets, qdfCRTReserved, "Current Assets", CHART, BAR, true, qdfDRTAllToDate, nullptr, ""},
    {qdfCRSTARESCurrentLiabilities, qdfCRTReserved, "Current Liabilities", CHART, BAR, true, qdfDRTAllToDate,
     nullptr, ""},
    {qdfCRSTARESIncomeForLastMonth, qdfCRTReserved, "Income for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTARESExpensesForLastMonth, qdfCRTReserved, "Expenses for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTARESPortfolioValue, qdfCRTReserved, "Investment Value", CHART, BAR, true, qdfDRTAllDates, nullptr, ""},
    {qdfCRSTARESAccountBalance, qdfCRTReserved, "Balance History for Account", CHART, LINE, false,
     qdfDRTLast12Months, "Balance History", ""},
    {qdfCRSTARESAccountPriceHistory, qdfCRTReserved, "Price History for Account Investments", CHART, LINE, true,
     qdfDRTLast12Months, "Price History for Investments", ""},
    {qdfCRSTARESAccountItemPriceHistory, qdfCRTReserved, "Price History for Investment", CHART, LINE, false,
     qdfDRTLast12Months, "Price History", ""},
    {qdfCRSTARESPayeeActivity, qdfCRTReserved, "Activity for Payee", CHART, BAR, true, qdfDRTLast3Months,
     "Activity", ""},
    {qdfCRSTARESCategoryActivity, qdfCRTReserved, "Activity for Category", CHART, BAR, true, qdfDRTLast3Months,
     "Activity", ""},
    {qdfCRSTARESClassificationActivity, qdfCRTReserved, "Activity for Classification", CHART, BAR, true,
     qdfDRTLast3Months, "Activity", ""},
    {qdfCRSTARESCurrentAssetsAndLiabilities, qdfCRTReserved, "Current Assets and Liabilities", CHART, BAR, true,
     qdfDRTAllToDate, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForLastMonth, qdfCRTReserved, "Income and Expenses for Last Month", CHART, BAR,
     true, qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForLast30Days, qdfCRTReserved, "Income and Expenses for Last 30 Days", CHART,
     BAR, true, qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForCurrentMonth, qdfCRTReserved, "Income and Expenses for Current Month", CHART,
     BAR, true, qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTARESIncomeForLast30Days, qdfCRTReserved, "Income for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTARESExpensesForLast30Days, qdfCRTReserved, "Expenses for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTARESIncomeForCurrentMonth, qdfCRTReserved, "Income for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTARESExpensesForCurrentMonth, qdfCRTReserved, "Expenses for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, nullptr, ""},

    // Basic reports and charts.
    {qdfCRSTABCRCurrentAssetsAndLiabilities, qdfCRTBasicChartReport, "Current Assets and Liabilities", CHART, BAR,
     true, qdfDRTAllToDate, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForLastMonth, qdfCRTBasicChartReport, "Income and Expenses for Last Month", CHART,
     BAR, true, qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForLast30Days, qdfCRTBasicChartReport, "Income and Expenses for Last 30 Days",
     CHART, BAR, true, qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForCurrentMonth, qdfCRTBasicChartReport, "Income and Expenses for Current Month",
     CHART, BAR, true, qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForLastMonth, qdfCRTBasicChartReport, "Income Vs. Spending for Last Month", REPORT,
     BAR, true, qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForLast30Days, qdfCRTBasicChartReport, "Income Vs. Spending for Last 30 Days",
     REPORT, BAR, true, qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForCurrentMonth, qdfCRTBasicChartReport, "Income Vs. Spending for Current Month",
     REPORT, BAR, true, qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTABCRCurrentAssets, qdfCRTBasicChartReport, "Current Assets", CHART, BAR, true, qdfDRTAllToDate, nullptr,
     ""},
    {qdfCRSTABCRCurrentLiabilities, qdfCRTBasicChartReport, "Current Liabilities", CHART, BAR, true,
     qdfDRTAllToDate, nullptr, ""},
    {qdfCRSTABCRIncomeForLastMonth, qdfCRTBasicChartReport, "Income for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTABCRExpensesForLastMonth, qdfCRTBasicChartReport, "Expenses for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, nullptr, ""},
    {qdfCRSTABCRIncomeForLast30Days, qdfCRTBasicChartReport, "Income for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTABCRExpensesForLast30Days, qdfCRTBasicChartReport, "Expenses for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, nullptr, ""},
    {qdfCRSTABCRIncomeForCurrentMonth, qdfCRTBasicChartReport, "Income for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTABCRExpensesForCurrentMonth, qdfCRTBasicChartReport, "Expenses for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, nullptr, ""},
    {qdfCRSTABCRIncomeForToday, qdfCRTBasicChartReport, "Income for Today", CHART, BAR, true,
     qdfDRTLastSeveralDays, nullptr, ""},
    {qdfCRSTABCRExpensesForToday, qdfCRTBasicChartReport, "Expenses for Today", CHART, BAR, true,
     qdfDRTLastSeveralDays, nullptr, ""},
    {qdfCRSTABCRPortfolioValue, qdfCRTBasicChartReport, "Investment Value", CHART, BAR, true, qdfDRTAllDates,
     nullptr, ""},
};

static_assert(std::size(kBuiltIns) == 59, "one built-in definition per kind of chart or report");

}  // namespace

void InsertQdfBuiltInChartReports(db::Database &dbQdf)
{
    // The texts are bound, so an apostrophe ("How I'm Doing...") needs no quoting. The parameters
    // are Null, as the definition record operation keeps them in every row but a favourite's:
    // a built-in chart is given its record by the window that draws it.
    const QString insert = QStringLiteral("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, "
                                          "ChartReportSubTypeAttr, ChartReportType, ChartReportSubTypeName, "
                                          "ChartOrReportType, ChartType, Legend, Title, DateRangeType, "
                                          "DateRangeExtInfo, FromDate, ToDate, Parameter1, Parameter2, Comment) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, NULL, NULL, NULL, NULL, ?)");
    qint32 number = std::numeric_limits<qint16>::min();
    for (const BuiltInChartReport &row : kBuiltIns) {
        const QString name = QString::fromUtf8(row.name);
        dbQdf.Execute(insert, {Variant::fromInteger(static_cast<qint16>(number)), Variant::fromByte(row.attr),
                               Variant::fromByte(row.group), Variant(name), Variant::fromByte(row.shownAs),
                               Variant::fromByte(row.chartType), Variant(row.legend),
                               Variant(row.title ? QString::fromUtf8(row.title) : name),
                               Variant::fromByte(row.dateRange), Variant(QString::fromUtf8(row.comment))});
        ++number;
    }
}
