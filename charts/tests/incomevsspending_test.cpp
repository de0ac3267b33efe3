// Income versus spending: both sections as chart entries and as report lines.
#include "qdcrfixture.h"

namespace {

using Rows = std::vector<std::string>;

// Each test books its transactions, has March built as a chart or a report, and compares the
// outcome as lines of text. The signed difference of the two sections is kept beside them in a
// member.
class IncomeVsSpendingTest : public QdcrTest {
protected:
    // Flattens what the builder returns into one "amount|label" string per entry, with H in front
    // of a heading and B in front of a blank line. It also checks the shape of the arrays: a
    // single row of values, with one column for each label.
    Rows rows(qint32 chartOrReport)
    {
        QdcrValues values;
        QdcrLabels labels;
        // The kinds are needed because headings and blank lines carry -1.00 as their value, and a
        // real figure can be negative as well. The amount alone cannot tell them apart.
        QdcrKinds kinds;
        result = cr.GetIncomeVsExpensesData(db.get(), march1(), march31(), values, labels, chartOrReport, &kinds);
        EXPECT_EQ(values.rows(), 1);
        EXPECT_EQ(values.columns(), labels.upperBound());
        return rowsOf(values, labels, &kinds);
    }

    // Spending minus income from the latest call of rows(), so a surplus is negative. It has to be
    // read after rows() and before the next call, which overwrites it.
    Currency result;
};

TEST_F(IncomeVsSpendingTest, chartSetsIncomeAgainstNegatedSpending)
{
    // The chart shows no sub-categories, and each section ends with its remainder. Unassigned
    // spending gets no entry of its own here: its 30 is about 1.9 % of 1,600 and is folded like a
    // small category.
    addStandardMonth();
    // Income 3,525: Salary 3,500 listed, Interest Income 25 (0.7 %) folded.
    // Expenses 1,600: Food 330 and Housing 1,200 listed, Car 40 and unassigned 30 folded (70).
    EXPECT_EQ(rows(qdfCORTChart), (Rows{"3500.00|Salary", "25.00|All Other Income", "-330.00|Food",
                                        "-1200.00|Housing", "-70.00|All Other Expenses"}));
    // 1,600 - 3,525
    EXPECT_EQ(result, money("-1925"));
}

TEST_F(IncomeVsSpendingTest, reportListsBothSectionsWithHeadingsSubCategoriesAndTotals)
{
    addStandardMonth();
    // Unlike the chart, the report folds nothing for being small, so Interest Income keeps its
    // line at 25, and spending is shown as positive amounts. Sub-category lines explain the line
    // above them and are not added again: Food is 80 + 210 + 40 = 330, where the last 40 has a
    // category but no sub-category.
    EXPECT_EQ(rows(qdfCORTReport), (Rows{
                                       "H -1.00|Income",
                                       "B -1.00|",
                                       "25.00|Interest Income",
                                       "3500.00|Salary",
                                       "500.00|    Bonus",
                                       "3000.00|    Regular",
                                       "B -1.00|",
                                       "3525.00|Total Income",
                                       "B -1.00|",
                                       "H -1.00|Expenses",
                                       "B -1.00|",
                                       "40.00|Car",
                                       "330.00|Food",
                                       "80.00|    Dining Out",
                                       "210.00|    Groceries",
                                       "40.00|    Unassigned Subcategory",
                                       "1200.00|Housing",
                                       "1200.00|    Rent",
                                       "B -1.00|",
                                       "30.00|Expenses - Unassigned",
                                       "B -1.00|",
                                       "1600.00|Total Expenses",
                                   }));
    EXPECT_EQ(result, money("-1925"));
}

TEST_F(IncomeVsSpendingTest, chartFoldsSmallSharesIntoTheRemainder)
{
    // Income comes to 1,000, so the three amounts are 96 %, 3 % and 1 % of it. The transaction
    // decides the section, not the category, which is why the 10 booked to Food is income.
    earn(checking, day(3, 2), "960", Variant(salary));
    earn(checking, day(3, 3), "30", Variant(interest));
    earn(checking, day(3, 4), "10", Variant(food));   // income booked to an expense category
    spend(checking, day(3, 5), "760", Variant(housing));
    spend(checking, day(3, 6), "40", Variant(car));   // exactly 5 % of 800
    // A share of exactly 5 % is still folded, so a category must exceed it to get its own entry.
    // The income remainder is 30 + 10 = 40, and Car becomes the remainder although it is the only
    // one folded.
    EXPECT_EQ(rows(qdfCORTChart),
              (Rows{"960.00|Salary", "40.00|All Other Income", "-760.00|Housing", "-40.00|All Other Expenses"}));
    EXPECT_EQ(result, money("-200"));   // 800 - 1,000
}

TEST_F(IncomeVsSpendingTest, reportSectionWithoutItsOwnKindOfCategoryHasNoTitle)
{
    struct Case {
        const char *what;
        // The bookings are kept as functions so that each runs only when its case is reached. Made
        // while the table is built, they would all land in the same month.
        std::function<void()> book;
        Rows report;
    };
    // A section without any amount is left out entirely, with no total of 0. The heading appears
    // only where a category of the section's own kind has an amount, as Salary does in the third
    // case; the others open with the blank line alone. There the remainder is what the listed
    // lines leave of the total: 155 - 100 - 30 = 25.
    const Case cases[] = {
        {"income only without category",
         [&] { earn(checking, day(3, 3), "100"); },
         {"B -1.00|", "100.00|Income - Unassigned", "B -1.00|", "100.00|Total Income"}},
        {"income only in an expense category",
         [&] { earn(checking, day(3, 3), "100", Variant(food), Variant(dining)); },
         {"B -1.00|", "100.00|Food", "100.00|    Dining Out", "B -1.00|", "100.00|Total Income"}},
        // a reserved category counts in the total and is never visited: the remainder follows
        // the unassigned entry without a blank of its own
        {"unassigned and remainder",
         [&] {
             earn(checking, day(3, 3), "100", Variant(salary));
             earn(checking, day(3, 4), "30");
             earn(checking, day(3, 5), "25", Variant(reservedCategory(qdfCAReservedTransfer)));
         },
         {"H -1.00|Income", "B -1.00|", "100.00|Salary", "100.00|    Unassigned Subcategory", "B -1.00|",
          "30.00|Income - Unassigned", "25.00|All Other Income", "B -1.00|", "155.00|Total Income"}},
        {"remainder alone",
         [&] { spend(checking, day(3, 5), "25", Variant(reservedCategory(qdfCAReservedTransfer))); },
         {"B -1.00|", "25.00|All Other Expenses", "B -1.00|", "25.00|Total Expenses"}},
    };
    for (const Case &c : cases) {
        c.book();
        EXPECT_EQ(rows(qdfCORTReport), c.report) << c.what;
        // Clears the case's bookings, or the next report would include them: the last case would
        // show the 155 of income before its expenses.
        exec("DELETE FROM TransactionRecord");
    }
}

TEST_F(IncomeVsSpendingTest, negativeCategoryAmountIsAFigure)
{
    // The refund lowers its category and the total, 100 - 20 = 80, and still gets its own line.
    // Code that took every negative value for a heading or a blank line would lose it.
    spend(checking, day(3, 3), "100", Variant(food), Variant(dining));
    spend(checking, day(3, 4), "-20", Variant(food), Variant(groceries));   // a refund stored below 0
    EXPECT_EQ(rows(qdfCORTReport), (Rows{"B -1.00|", "H -1.00|Expenses", "B -1.00|", "80.00|Food",
                                         "100.00|    Dining Out", "-20.00|    Groceries", "B -1.00|",
                                         "80.00|Total Expenses"}));
}

TEST_F(IncomeVsSpendingTest, rangeWithoutIncomeOrExpensesFailsWithSubscriptOutOfRange)
{
    // The standard month is booked so that the data file is not empty; it is only May that has no
    // rows. Both forms must then raise error 9, so a caller has to handle that error and cannot
    // expect empty arrays.
    addStandardMonth();
    QdcrValues values;
    QdcrLabels labels;
    for (qint32 form : {qdfCORTChart, qdfCORTReport})
        EXPECT_EQ(qdcrOutcome([&] {
                      cr.GetIncomeVsExpensesData(db.get(), day(5, 1), day(5, 31), values, labels, form);
                  }),
                  "9")
            << form;
}

}  // namespace
