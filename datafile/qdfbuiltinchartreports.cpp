/*
 * Keeps the table of built-in chart and report kinds and writes it into data files. The lookups,
 * the file update and the test seam work on a single shared list, which starts as a copy of the
 * constant table and may have extra rows at its end. The file update reads which kinds a file
 * holds, then inserts a row for each one it lacks. Table order matters, because it decides the
 * order in which missing rows are numbered. References and pointers handed out point into the
 * shared list, so they hold only until the seam next changes it.
 */
#include "qdfbuiltinchartreports.h"

#include "qdfnumbering.h"

#include "db/recordset.h"
#include "variant/variant.h"

#include <iterator>
#include <memory>
#include <set>

namespace {

// CHART and REPORT fill the shownAs column, which is only the form a definition starts in. A row
// that starts as REPORT may still have a chart: Cash Flow is REPORT with BAR.
constexpr ChartOrReportTypeConstants CHART = qdfCORTChart;
constexpr ChartOrReportTypeConstants REPORT = qdfCORTReport;
// LINE, BAR and NO_CHART fill the chartType column. The line rows are the price and balance
// histories.
constexpr ChartTypeConstants LINE = qdfCHTLine;
constexpr ChartTypeConstants BAR = qdfCHTBar;
// Stored as 255, which still fits the byte column. Each row that uses it is also REPORT and has no
// legend, and a new report-only kind should keep these three together.
constexpr ChartTypeConstants NO_CHART = qdfCHTNone;

// The allowed date ranges of the kinds.
constexpr quint32 ANY = kQdfAnyDateRange;
// An empty mask, for the two kinds without a date range, Account Details and My Budget. Their
// default is qdfDRTNone, which is 255 and so can have no bit in a 32-bit mask. In every other row
// the default range is one that the row's mask allows, and a new row should keep to that.
constexpr quint32 NO_RANGE = 0;
// Bit 0, so the mask is 1. The investment value and performance rows use it, which leaves All
// Dates as their single choice.
constexpr quint32 ALL_DATES_ONLY = QdfDateRangeBit(qdfDRTAllDates);
// Bits 1 and 12, so the mask is 2 + 4096 = 4098. It suits figures that stand at one moment, such
// as Net Worth: up to today or up to a chosen date, but not a period with a start.
constexpr quint32 TO_ONE_DATE = QdfDateRangeBit(qdfDRTAllToDate) | QdfDateRangeBit(qdfDRTAllToOneDate);
// The same two ranges plus All Dates, 4098 + 1 = 4099. The reserved and basic asset and liability
// charts take this wider mask, while the listed balance kinds, such as Account Balances, take
// TO_ONE_DATE. The two are therefore not interchangeable.
constexpr quint32 BALANCE_RANGES = ALL_DATES_ONLY | TO_ONE_DATE;
// Bits 0, 2, 3 and 15, so the mask is 1 + 4 + 8 + 32768 = 32781. These ranges can reach past
// today, as bills and deposits still to come require; ranges that look back, such as the last 30
// days, are left out.
constexpr quint32 UPCOMING = QdfDateRangeBit(qdfDRTAllDates) | QdfDateRangeBit(qdfDRTCurrentMonth)
    | QdfDateRangeBit(qdfDRTCurrentYear) | QdfDateRangeBit(qdfDRTCustomDate);

// Marks the kinds drawn for one account, investment, payee, category or classification. All six
// are in the reserved group, and each gives a title of its own, because its name is generic:
// "Activity for Payee" is titled "Activity".
constexpr bool FOR_A_RECORD = true;
// For kinds that need no record passed in. These rows leave the title null, so the name serves as
// the title.
constexpr bool FOR_ANY = false;

// In list order, which is also the order of their numbers in a new file.
const QdfBuiltInChartReport kBuiltIns[] = {
    {qdfCRSTASHWhereTheMoneyGoes, qdfCRTSpendingHabits, "Where the Money Goes", CHART, BAR, true, qdfDRTLast30Days, ANY,
     FOR_ANY, nullptr,
     "With this report/chart, you can analyze the expense situation of different expense categories and "
     "subcategories so as to adjust your spending habits.",
     "Use this report or chart to see how much you spend in each expense category and subcategory, so that you "
     "can adjust your spending habits."},
    {qdfCRSTASHWhoTheMoneyGoesTo, qdfCRTSpendingHabits, "Who the Money Goes To", CHART, BAR, true, qdfDRTLast30Days,
     ANY, FOR_ANY, nullptr,
     "With this report/chart, you can analyze how much money the payees who have business relation or other "
     "relations with you get from you or you get from them. In this way you can adjust your business "
     "relationship.",
     "Use this report or chart to see how much money each payee receives from you or pays you, so that you can "
     "review your dealings with them."},
    {qdfCRSTASHCashFlow, qdfCRTSpendingHabits, "Cash Flow", REPORT, BAR, true, qdfDRTPreviousMonth, ANY, FOR_ANY,
     nullptr,
     "With this report/chart, you can analyze the income of different income categories and the expenses of "
     "different expense categories as well as the cash amount from cash accounts to investment accounts or from "
     "investment accounts to cash accounts.",
     "Use this report or chart to see your income by income category, your expenses by expense category, and the "
     "money moved between your cash accounts and your investment accounts."},
    {qdfCRSTASHIncomeVsSpending, qdfCRTSpendingHabits, "Income Vs. Spending", REPORT, BAR, true, qdfDRTLast30Days, ANY,
     FOR_ANY, nullptr,
     "With this report/chart, you can compare your income and expenses to see whether there is overdraft. In "
     "this way, you can adjust your spending habits.",
     "Use this report or chart to compare your income with your expenses and see whether you spend more than you "
     "earn, so that you can adjust your spending habits."},
    {qdfCRSTAWIHNetWorth, qdfCRTWhatIHave, "Net Worth", CHART, BAR, true, qdfDRTAllToDate, TO_ONE_DATE, FOR_ANY,
     nullptr,
     "With this report/chart, you can know clearly your net worth and see whether the assets are more than "
     "liabilities or liabilities are more.",
     "Use this report or chart to see your net worth: whether your assets are greater than your liabilities, or "
     "the other way round."},
    {qdfCRSTAWIHAccountBalances, qdfCRTWhatIHave, "Account Balances", REPORT, BAR, true, qdfDRTAllToDate, TO_ONE_DATE,
     FOR_ANY, nullptr,
     "With this report/chart, you can know the ending balance of different assets accounts, liability "
     "accounts,investment accounts and other accounts.",
     "Use this report or chart to see the ending balance of each of your asset, liability, investment and other "
     "accounts."},
    {qdfCRSTAWIHAccountDetails, qdfCRTWhatIHave, "Account Details", REPORT, NO_CHART, false, qdfDRTNone, NO_RANGE,
     FOR_ANY, nullptr,
     "With this report, you can know the opening bank, account number, opening balance and ending balance of "
     "different accounts.",
     "Use this report to see the bank, account number, opening balance and ending balance of each account."},
    {qdfCRSTAWIHUpcomingDeposits, qdfCRTWhatIHave, "Upcoming Deposits", REPORT, NO_CHART, false, qdfDRTAllDates,
     UPCOMING, FOR_ANY, nullptr, "With this report, you can know your upcoming deposits.",
     "Use this report to see your upcoming deposits."},
    {qdfCRSTAWIHDebtor, qdfCRTWhatIHave, "Who Owes Me Money", REPORT, BAR, true, qdfDRTAllToDate, TO_ONE_DATE, FOR_ANY,
     nullptr, "With this report/chart, you can know who still owes you money and how much they owe you.",
     "Use this report or chart to see who still owes you money and how much."},
    {qdfCRSTAWIOUpcomingBills, qdfCRTWhatIOwe, "Upcoming Bills", REPORT, NO_CHART, false, qdfDRTAllDates, UPCOMING,
     FOR_ANY, nullptr, "With this report, you can know your upcoming bills and prepare for these bills.",
     "Use this report to see your upcoming bills and prepare for them."},
    {qdfCRSTAWIOUpcomingBillsAndDeposits, qdfCRTWhatIOwe, "Upcoming Bills and Deposits", REPORT, NO_CHART, false,
     qdfDRTCurrentMonth, UPCOMING, FOR_ANY, nullptr,
     "With this report, you can know your upcoming bills and deposits.",
     "Use this report to see your upcoming bills and deposits."},
    {qdfCRSTAWIOCreditCardDebt, qdfCRTWhatIOwe, "Credit Card Debt", CHART, BAR, true, qdfDRTAllToDate, TO_ONE_DATE,
     FOR_ANY, nullptr,
     "With this report/chart, you can know the debt of your credit card accounts so that you can pay off in "
     "time.",
     "Use this report or chart to see the debt on your credit card accounts, so that you can pay it off in time."},
    {qdfCRSTAWIOCreditor, qdfCRTWhatIOwe, "Whom I Owe Money", REPORT, BAR, true, qdfDRTAllToDate, TO_ONE_DATE, FOR_ANY,
     nullptr, "With this report/chart, you can know whom you owe money and how much you owe them.",
     "Use this report or chart to see whom you owe money and how much."},
    {qdfCRSTAINVPortfolioValueByInvestmentAccount, qdfCRTInvestments, "Investment Value by Investment Account", REPORT,
     BAR, true, qdfDRTAllDates, ALL_DATES_ONLY, FOR_ANY, nullptr,
     "With this report/chart, you can know the value of your investment accounts according to the latest "
     "investment price.",
     "Use this report or chart to see the value of each investment account at the latest investment prices."},
    {qdfCRSTAINVPortfolioValueByInvestmentType, qdfCRTInvestments, "Investment Value by Investment Type", CHART, BAR,
     true, qdfDRTAllDates, ALL_DATES_ONLY, FOR_ANY, nullptr,
     "With this report/chart, you can know the value of your investment types according to the latest price.",
     "Use this report or chart to see the value of each investment type at the latest prices."},
    {qdfCRSTAINVPerformanceByInvestmentAccount, qdfCRTInvestments, "Performance by Investment Account", REPORT, BAR,
     true, qdfDRTAllDates, ALL_DATES_ONLY, FOR_ANY, nullptr,
     "With this report/chart, you can know the proceeds of your investment accounts according to the latest "
     "investment price and know whether you win or not.",
     "Use this report or chart to see the gains or losses of each investment account at the latest investment prices."},
    {qdfCRSTAINVPerformanceByInvestmentType, qdfCRTInvestments, "Performance by Investment Type", REPORT, BAR, true,
     qdfDRTAllDates, ALL_DATES_ONLY, FOR_ANY, nullptr,
     "With this report/chart, you can know the proceeds of your investment types according to the latest "
     "investment price and know whether you win or not.",
     "Use this report or chart to see the gains or losses of each investment type at the latest investment prices."},
    {qdfCRSTAINVPriceHistory, qdfCRTInvestments, "Price History for Investments", CHART, LINE, true, qdfDRTAllToDate,
     ANY, FOR_ANY, nullptr,
     "With this report/chart, you can know the price history for different investments so as to adjust your "
     "investment strategies.",
     "Use this report or chart to see the price history of your investments, so that you can adjust your "
     "investment strategy."},
    {qdfCRSTABUDMyBudget, qdfCRTBudget, "My Budget", REPORT, NO_CHART, false, qdfDRTNone, NO_RANGE, FOR_ANY, nullptr,
     "With this report, you can know the scheduled income and expenses of the different income and expense "
     "categories and subcategories in every month.",
     "Use this report to see the budgeted income and expenses of each income and expense category and "
     "subcategory, month by month."},
    {qdfCRSTABUDHowIamDoingOnMyBudget, qdfCRTBudget, "How I'm Doing on My Budget", REPORT, NO_CHART, false,
     qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr,
     "With this report, you can compare the actual income and expenses with the scheduled income and expenses.",
     "Use this report to compare your actual income and expenses with your budget."},

    // The charts that other windows draw inside themselves.
    {qdfCRSTARESAssetsAndLiabilities, qdfCRTReserved, "Assets and Liabilities", CHART, BAR, true, qdfDRTAllToDate,
     BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeAndExpenses, qdfCRTReserved, "Income and Expenses", CHART, BAR, true, qdfDRTLast30Days, ANY,
     FOR_ANY, nullptr, ""},
    {qdfCRSTARESCurrentAssets, qdfCRTReserved, "Current Assets", CHART, BAR, true, qdfDRTAllToDate, BALANCE_RANGES,
     FOR_ANY, nullptr, ""},
    {qdfCRSTARESCurrentLiabilities, qdfCRTReserved, "Current Liabilities", CHART, BAR, true, qdfDRTAllToDate,
     BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeForLastMonth, qdfCRTReserved, "Income for Last Month", CHART, BAR, true, qdfDRTPreviousMonth, ANY,
     FOR_ANY, nullptr, ""},
    {qdfCRSTARESExpensesForLastMonth, qdfCRTReserved, "Expenses for Last Month", CHART, BAR, true, qdfDRTPreviousMonth,
     ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESPortfolioValue, qdfCRTReserved, "Investment Value", CHART, BAR, true, qdfDRTAllDates, ALL_DATES_ONLY,
     FOR_ANY, nullptr, ""},
    {qdfCRSTARESAccountBalance, qdfCRTReserved, "Balance History for Account", CHART, LINE, false, qdfDRTLast12Months,
     ANY, FOR_A_RECORD, "Balance History", ""},
    {qdfCRSTARESAccountPriceHistory, qdfCRTReserved, "Price History for Account Investments", CHART, LINE, true,
     qdfDRTLast12Months, ANY, FOR_A_RECORD, "Price History for Investments", ""},
    {qdfCRSTARESAccountItemPriceHistory, qdfCRTReserved, "Price History for Investment", CHART, LINE, false,
     qdfDRTLast12Months, ANY, FOR_A_RECORD, "Price History", ""},
    {qdfCRSTARESPayeeActivity, qdfCRTReserved, "Activity for Payee", CHART, BAR, true, qdfDRTLast3Months, ANY,
     FOR_A_RECORD, "Activity", ""},
    {qdfCRSTARESCategoryActivity, qdfCRTReserved, "Activity for Category", CHART, BAR, true, qdfDRTLast3Months, ANY,
     FOR_A_RECORD, "Activity", ""},
    {qdfCRSTARESClassificationActivity, qdfCRTReserved, "Activity for Classification", CHART, BAR, true,
     qdfDRTLast3Months, ANY, FOR_A_RECORD, "Activity", ""},
    {qdfCRSTARESCurrentAssetsAndLiabilities, qdfCRTReserved, "Current Assets and Liabilities", CHART, BAR, true,
     qdfDRTAllToDate, BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForLastMonth, qdfCRTReserved, "Income and Expenses for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForLast30Days, qdfCRTReserved, "Income and Expenses for Last 30 Days", CHART, BAR,
     true, qdfDRTLast30Days, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeAndExpensesForCurrentMonth, qdfCRTReserved, "Income and Expenses for Current Month", CHART, BAR,
     true, qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeForLast30Days, qdfCRTReserved, "Income for Last 30 Days", CHART, BAR, true, qdfDRTLast30Days, ANY,
     FOR_ANY, nullptr, ""},
    {qdfCRSTARESExpensesForLast30Days, qdfCRTReserved, "Expenses for Last 30 Days", CHART, BAR, true, qdfDRTLast30Days,
     ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESIncomeForCurrentMonth, qdfCRTReserved, "Income for Current Month", CHART, BAR, true, qdfDRTCurrentMonth,
     ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTARESExpensesForCurrentMonth, qdfCRTReserved, "Expenses for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},

    // Basic reports and charts.
    {qdfCRSTABCRCurrentAssetsAndLiabilities, qdfCRTBasicChartReport, "Current Assets and Liabilities", CHART, BAR, true,
     qdfDRTAllToDate, BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForLastMonth, qdfCRTBasicChartReport, "Income and Expenses for Last Month", CHART, BAR,
     true, qdfDRTPreviousMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForLast30Days, qdfCRTBasicChartReport, "Income and Expenses for Last 30 Days", CHART,
     BAR, true, qdfDRTLast30Days, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeAndExpensesForCurrentMonth, qdfCRTBasicChartReport, "Income and Expenses for Current Month",
     CHART, BAR, true, qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForLastMonth, qdfCRTBasicChartReport, "Income Vs. Spending for Last Month", REPORT, BAR,
     true, qdfDRTPreviousMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForLast30Days, qdfCRTBasicChartReport, "Income Vs. Spending for Last 30 Days", REPORT,
     BAR, true, qdfDRTLast30Days, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeVsSpendingForCurrentMonth, qdfCRTBasicChartReport, "Income Vs. Spending for Current Month",
     REPORT, BAR, true, qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRCurrentAssets, qdfCRTBasicChartReport, "Current Assets", CHART, BAR, true, qdfDRTAllToDate,
     BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRCurrentLiabilities, qdfCRTBasicChartReport, "Current Liabilities", CHART, BAR, true, qdfDRTAllToDate,
     BALANCE_RANGES, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeForLastMonth, qdfCRTBasicChartReport, "Income for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRExpensesForLastMonth, qdfCRTBasicChartReport, "Expenses for Last Month", CHART, BAR, true,
     qdfDRTPreviousMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeForLast30Days, qdfCRTBasicChartReport, "Income for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRExpensesForLast30Days, qdfCRTBasicChartReport, "Expenses for Last 30 Days", CHART, BAR, true,
     qdfDRTLast30Days, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeForCurrentMonth, qdfCRTBasicChartReport, "Income for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRExpensesForCurrentMonth, qdfCRTBasicChartReport, "Expenses for Current Month", CHART, BAR, true,
     qdfDRTCurrentMonth, ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRIncomeForToday, qdfCRTBasicChartReport, "Income for Today", CHART, BAR, true, qdfDRTLastSeveralDays,
     ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRExpensesForToday, qdfCRTBasicChartReport, "Expenses for Today", CHART, BAR, true, qdfDRTLastSeveralDays,
     ANY, FOR_ANY, nullptr, ""},
    {qdfCRSTABCRPortfolioValue, qdfCRTBasicChartReport, "Investment Value", CHART, BAR, true, qdfDRTAllDates,
     ALL_DATES_ONLY, FOR_ANY, nullptr, ""},
};

// The table's own rows, then those a test added.
std::vector<QdfBuiltInChartReport> &rows()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up. It is a copy because kBuiltIns is constant while the test seam must add
    // rows. The copy holds the same text pointers as the table, not copies of the texts.
    static std::vector<QdfBuiltInChartReport> all(std::begin(kBuiltIns), std::end(kBuiltIns));
    return all;
}

// Writes one definition with the kind's defaults. The caller picks the number and must already
// know that the row is lacking, since nothing is checked here. Of the 15 columns, ten are bound
// and five are fixed in the statement: DateRangeExtInfo is 1 for every kind, and both dates and
// both parameters are Null. The placeholders and the list of values below must stay in the same
// order. The row's shownComment is not stored.
void insertRow(db::Database &dbQdf, qint32 number, const QdfBuiltInChartReport &row)
{
    // The texts are bound, so an apostrophe ("How I'm Doing...") needs no quoting. The parameters
    // are Null, as the definition record operation keeps them in every row but a favourite's:
    // a built-in chart is given its record by the window that draws it.
    const QString insert = QStringLiteral("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, "
                                          "ChartReportSubTypeAttr, ChartReportType, ChartReportSubTypeName, "
                                          "ChartOrReportType, ChartType, Legend, Title, DateRangeType, "
                                          "DateRangeExtInfo, FromDate, ToDate, Parameter1, Parameter2, Comment) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, NULL, NULL, NULL, NULL, ?)");
    // Kept in a variable because it is used twice: as the name, and as the title where the row has
    // none. Cash Flow gets "Cash Flow" for both, while the payee chart gets the name "Activity for
    // Payee" and the title "Activity".
    const QString name = QString::fromUtf8(row.name);
    // The number is cut to 16 bits, so it must not exceed 32767. The enumeration values go in as
    // bytes, which is why their "none" value of 255 can be stored as it is.
    dbQdf.Execute(insert, {Variant::fromInteger(static_cast<qint16>(number)), Variant::fromByte(row.attr),
                           Variant::fromByte(row.group), Variant(name), Variant::fromByte(row.shownAs),
                           Variant::fromByte(row.chartType), Variant(row.legend),
                           Variant(row.title ? QString::fromUtf8(row.title) : name),
                           Variant::fromByte(row.dateRange), Variant(QString::fromUtf8(row.comment))});
}

}  // namespace

// Returns the shared list itself, not a copy. Rows set through QdfAddedBuiltInChartReports show up
// in it, and a caller must not keep the reference's iterators or row addresses across such a
// change.
const std::vector<QdfBuiltInChartReport> &QdfBuiltInChartReports()
{
    return rows();
}

// Searches from the front and returns the first match, so an added row that repeats a table row's
// attribute is never found here. The attribute is not an index into the list: 54, Upcoming
// Deposits, is the eighth row. The pointer is into the shared list and is valid until the added
// rows next change.
const QdfBuiltInChartReport *FindQdfBuiltInChartReport(qint32 attr)
{
    for (const QdfBuiltInChartReport &row : rows()) {
        if (row.attr == attr)
            return &row;
    }
    // Reached for 0 and 255 too, as no row of the table has either value, so callers must test the
    // result before using it.
    return nullptr;
}

// Works in two passes: first it collects what the file holds, then it inserts what is missing.
// Calling it again does no harm, since rows inserted earlier are then found. Rows already in the
// file are left as they are, so a changed default in the table does not reach files that have the
// kind.
void AddMissingQdfBuiltInChartReports(db::Database &dbQdf)
{
    // Pairs of attribute and group. The attribute alone is not enough, because a definition saved
    // under My Favorites can have the same attribute as a built-in one. A favourite stored as (3,
    // 4) must not pass for the built-in Cash Flow, which is (3, 0).
    std::set<std::pair<qint32, qint32>> held;
    std::unique_ptr<db::Recordset> rs = dbQdf.OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeAttr, ChartReportType FROM ChartReportSubType"));
    // The field positions follow the SELECT: 0 is the attribute and 1 the group. Changing the
    // order there would swap the pairs and make nearly every kind look missing.
    for (; !rs->AtEOF(); rs->MoveNext())
        held.insert({rs->Fields(0).toLong(), rs->Fields(1).toLong()});
    // Reading ends before the first insert, so the new rows cannot turn up in the scan.
    rs->Close();
    // Going through the list in order gives a new file rising numbers in list order. In an older
    // file a kind added mid-table gets a later number than its neighbours, so its place in the
    // list cannot be told from its number.
    for (const QdfBuiltInChartReport &row : rows()) {
        // The number is asked for again at each insert, because the insert before it has used up
        // the last one. The set is not updated in the loop, so two rows of the list with the same
        // attribute and group would both be written; each pair must be unique.
        if (!held.count({row.attr, row.group}))
            insertRow(dbQdf, NextTableNumber(&dbQdf, QStringLiteral("ChartReportSubType")).toLong(), row);
    }
}

// Replaces the added rows as a whole and never touches the table's own. With one row set on a
// fresh list, the list grows from 59 to 60 and an empty vector comes back; handing that vector in
// again returns the one row and restores 59. This exchange lets a scope put back what it found.
QdfAddedBuiltInChartReports::Handler QdfAddedBuiltInChartReports::setHandler(Handler added)
{
    std::vector<QdfBuiltInChartReport> &all = rows();
    // The boundary between the table's own rows and the added ones. It is right as long as the own
    // rows stay at the front and none is removed. The signed std::ssize matches the iterator's
    // offset type.
    const auto ownEnd = all.begin() + std::ssize(kBuiltIns);
    // Copied out before the erase, which would otherwise destroy the rows to be returned.
    Handler previous(ownEnd, all.end());
    all.erase(ownEnd, all.end());
    // Uses a fresh end(), as the erase has made the earlier iterators unusable. Only the text
    // pointers are copied, so the texts of an added row must live as long as the row is set;
    // string literals do.
    all.insert(all.end(), added.begin(), added.end());
    return previous;
}
