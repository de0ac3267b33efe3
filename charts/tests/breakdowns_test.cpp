// Expenses and income of a range by category, as chart entries and as report lines.
#include "qdcrfixture.h"

namespace {

using Rows = std::vector<std::string>;

class BreakdownsTest : public QdcrTest {
protected:
    // The entries of one call, headings and blanks marked "H " and "B ".
    Rows expenseRows(qint32 chartOrReport, const QDate &from = march1(), const QDate &to = march31())
    {
        QdcrValues values;
        QdcrLabels labels;
        QdcrKinds kinds;
        result = cr.GetExpenseCategoriesData(db.get(), from, to, values, labels, chartOrReport, &kinds);
        EXPECT_EQ(kinds.upperBound(), labels.upperBound());
        EXPECT_EQ(values.columns(), labels.upperBound());
        return rowsOf(values, labels, &kinds);
    }
    Rows incomeRows(qint32 chartOrReport, const QDate &from = march1(), const QDate &to = march31())
    {
        QdcrValues values;
        QdcrLabels labels;
        QdcrKinds kinds;
        result = cr.GetIncomeCategoriesData(db.get(), from, to, values, labels, chartOrReport, &kinds);
        return rowsOf(values, labels, &kinds);
    }

    Currency result;
};

TEST_F(BreakdownsTest, expenseChartListsLargeSharesAndFoldsTheRest)
{
    addStandardMonth();
    // Total 1,600; above 5 % (80): Food 330 and Housing 1,200. Car 40 and the 30 without a
    // category are folded: 1,600 - 330 - 1,200 = 70.
    EXPECT_EQ(expenseRows(qdfCORTChart), (Rows{"330.00|Food", "1200.00|Housing", "70.00|All Other Expenses"}));
    EXPECT_EQ(result, money("1600"));
}

TEST_F(BreakdownsTest, expenseReportListsEveryCategoryWithItsSubCategories)
{
    addStandardMonth();
    // Car 40 + Food 330 + Housing 1,200 + unassigned 30 = 1,600: no remainder.
    EXPECT_EQ(expenseRows(qdfCORTReport), (Rows{
                                              "H -1.00|Expense Category",
                                              "40.00|Car",
                                              "330.00|Food",
                                              "80.00|    Dining Out",
                                              "210.00|    Groceries",   // 150 + split line 60
                                              "40.00|    Unassigned Subcategory",
                                              "1200.00|Housing",
                                              "1200.00|    Rent",
                                              "B -1.00|",
                                              "30.00|Expenses - Unassigned",
                                          }));
    EXPECT_EQ(result, money("1600"));
}

TEST_F(BreakdownsTest, incomeChartAndReport)
{
    addStandardMonth();
    // Total 3,525; Interest Income 25 is 0.7 %, folded in the chart.
    EXPECT_EQ(incomeRows(qdfCORTChart), (Rows{"3500.00|Salary", "25.00|All Other Income"}));
    EXPECT_EQ(result, money("3525"));
    EXPECT_EQ(incomeRows(qdfCORTReport), (Rows{
                                             "H -1.00|Income Category",
                                             "25.00|Interest Income",
                                             "3500.00|Salary",
                                             "500.00|    Bonus",
                                             "3000.00|    Regular",
                                         }));
}

TEST_F(BreakdownsTest, shareOfExactlyFivePercentIsFoldedInACharts)
{
    spend(checking, day(3, 3), "950", Variant(food));
    spend(checking, day(3, 4), "50", Variant(car));   // 50 / 1,000 = 0.05
    spend(checking, day(3, 5), "50.10");              // unassigned: just above 5 % of 1,000.10
    // Total 1,050.10: Car 50 / 1,050.10 = 4.8 % folded; unassigned 50.10 = 4.77 % folded too.
    EXPECT_EQ(expenseRows(qdfCORTChart), (Rows{"950.00|Food", "100.10|All Other Expenses"}));
    exec("DELETE FROM TransactionRecord WHERE Total=?", {Variant(money("50.10"))});
    EXPECT_EQ(expenseRows(qdfCORTChart), (Rows{"950.00|Food", "50.00|All Other Expenses"}));
}

TEST_F(BreakdownsTest, expenseOfAnIncomeCategoryComesUnderItsOwnHeadingAfterTheExpenseCategories)
{
    spend(checking, day(3, 3), "600", Variant(food));
    spend(checking, day(3, 4), "400", Variant(salary), Variant(bonus));
    EXPECT_EQ(expenseRows(qdfCORTReport), (Rows{
                                              "H -1.00|Expense Category",
                                              "600.00|Food",
                                              "600.00|    Unassigned Subcategory",
                                              "H -1.00|Income Category",
                                              "400.00|Salary",
                                              "400.00|    Bonus",
                                          }));
    EXPECT_EQ(expenseRows(qdfCORTChart), (Rows{"600.00|Food", "400.00|Salary"}));
}

TEST_F(BreakdownsTest, unassignedAndRemainderShareOneBlankLine)
{
    // A Decrease booked to a reserved category counts in the total, but no category pass
    // visits it: it is what the remainder holds.
    spend(checking, day(3, 3), "100", Variant(car));
    spend(checking, day(3, 4), "30");
    spend(checking, day(3, 5), "25", Variant(reservedCategory(qdfCAReservedTransfer)));
    EXPECT_EQ(expenseRows(qdfCORTReport), (Rows{"H -1.00|Expense Category", "100.00|Car", "B -1.00|",
                                                "30.00|Expenses - Unassigned", "25.00|All Other Expenses"}));
    exec("DELETE FROM TransactionRecord WHERE CategoryNumber IS NULL");
    EXPECT_EQ(expenseRows(qdfCORTReport),
              (Rows{"H -1.00|Expense Category", "100.00|Car", "B -1.00|", "25.00|All Other Expenses"}));
}

// Amounts below 0 only arise from rows stored with a negative Total; they are figures all the
// same, never taken for headings.
TEST_F(BreakdownsTest, negativeAmountsAreFiguresNotHeadings)
{
    spend(checking, day(3, 3), "100", Variant(food), Variant(dining));
    spend(checking, day(3, 4), "-20", Variant(food), Variant(groceries));
    EXPECT_EQ(expenseRows(qdfCORTReport), (Rows{"H -1.00|Expense Category", "80.00|Food", "100.00|    Dining Out",
                                                "-20.00|    Groceries"}));
}

TEST_F(BreakdownsTest, signOfTheTotalDecidesWhichCategoriesAreListed)
{
    struct Case {
        const char *what;
        const char *food, *car;
        Rows chart;
    };
    const Case cases[] = {
        // total 60: the refund of -40 has a negative share; listed 100 exceeds the total
        {"refund category", "100", "-40", {"100.00|Food"}},
        // total -80: Food's share is -100 / -80 = 1.25; listed -100 is below -80, remainder 20
        {"negative total", "-100", "20", {"-100.00|Food", "20.00|All Other Expenses"}},
        // total 0: every amount that is not 0 is listed, and they make up the total
        {"zero total", "50", "-50", {"-50.00|Car", "50.00|Food"}},
    };
    for (const Case &c : cases) {
        spend(checking, day(3, 3), c.food, Variant(food));
        spend(checking, day(3, 4), c.car, Variant(car));
        EXPECT_EQ(expenseRows(qdfCORTChart), c.chart) << c.what;
        exec("DELETE FROM TransactionRecord");
    }
}

TEST_F(BreakdownsTest, rangeWithoutExpensesFailsWithSubscriptOutOfRange)
{
    addStandardMonth();
    QdcrValues values(1, 2);
    QdcrLabels labels(2);
    labels(1) = QStringLiteral("kept");
    for (qint32 form : {qdfCORTChart, qdfCORTReport}) {
        EXPECT_EQ(qdcrOutcome([&] {
                      cr.GetExpenseCategoriesData(db.get(), day(5, 1), day(5, 31), values, labels, form);
                  }),
                  "9");
        EXPECT_EQ(qdcrOutcome([&] {
                      cr.GetIncomeCategoriesData(db.get(), day(5, 1), day(5, 31), values, labels, form);
                  }),
                  "9");
    }
    EXPECT_EQ(labels(1).toStdString(), "kept");
}

}  // namespace
