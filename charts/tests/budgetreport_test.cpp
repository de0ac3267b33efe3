// The table of the monthly budget report (GetBudgetData). Figures are those of budgetfixture.h;
// the rows below are "label|Jan|...|Dec|year".
#include "budgetfixture.h"

namespace {

// Pins the layout that later tests index by position. A section is a title, its categories, a
// blank row and a total. A category with sub-categories adds one indented row for each, then an
// unassigned row for its own amounts, even when that is all 0 (Housing); one without, such as Car,
// has a single row. Had the user budget's 999 been counted, Car, Food, Groceries and Salary would
// all differ.
TEST_F(BudgetBookTest, budgetTableListsEachCategoryWithItsSubCategoriesAndSectionTotals)
{
    BudgetTable table;
    table.fill(cr, db.get());
    const std::vector<std::string> expected = {
        "Expense Category|||||||||||||",
        // 100 * 10 + 200 + 300 = 1,500
        "Car|100|100|100|100|100|100|100|100|100|100|200|300|1,500",
        // own 10.25 (Jan-Mar) + Groceries 300 + Dining Out (50 Mar, 75.5 Dec); 30.75 + 3,600 + 125.5
        "Food|310.25|310.25|360.25|300|300|300|300|300|300|300|300|375.5|3,756.25",
        "    Dining Out|0|0|50|0|0|0|0|0|0|0|0|75.5|125.5",
        "    Groceries|300|300|300|300|300|300|300|300|300|300|300|300|3,600",
        "    Unassigned Subcategory|10.25|10.25|10.25|0|0|0|0|0|0|0|0|0|30.75",
        // no row of its own: Rent alone, 1,200 * 12
        "Housing|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|14,400",
        "    Rent|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|1,200|14,400",
        "    Unassigned Subcategory|0|0|0|0|0|0|0|0|0|0|0|0|0",
        // the reserved expense category is listed like any other
        "Xfer to Deleted Account|0|0|0|0|0|0|0|0|0|0|0|0|0",
        "|||||||||||||",
        // Car + Food + Housing: Jan 100 + 310.25 + 1,200; year 1,500 + 3,756.25 + 14,400
        "Total Expense Budget|1,610.25|1,610.25|1,660.25|1,600|1,600|1,600|1,600|1,600|1,600|1,600|1,700|1,875.5|"
        "19,656.25",
        "Income Category|||||||||||||",
        // 12.34 * 12 = 148.08
        "Interest Income|12.34|12.34|12.34|12.34|12.34|12.34|12.34|12.34|12.34|12.34|12.34|12.34|148.08",
        // Regular 3,000 + Bonus (500 Mar, 2,500 Dec) + own 1,000.5 in Dec; 36,000 + 3,000 + 1,000.5
        "Salary|3,000|3,000|3,500|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|6,500.5|40,000.5",
        "    Bonus|0|0|500|0|0|0|0|0|0|0|0|2,500|3,000",
        "    Regular|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|3,000|36,000",
        "    Unassigned Subcategory|0|0|0|0|0|0|0|0|0|0|0|1,000.5|1,000.5",
        "Xfer from Deleted Account|0|0|0|0|0|0|0|0|0|0|0|0|0",
        "|||||||||||||",
        // Interest + Salary: Dec 12.34 + 6,500.5; year 148.08 + 40,000.5
        "Total Income Budget|3,012.34|3,012.34|3,512.34|3,012.34|3,012.34|3,012.34|3,012.34|3,012.34|3,012.34|"
        "3,012.34|3,012.34|6,512.84|40,148.58",
    };
    // Comparing whole vectors fixes the number and order of rows too: 21, with the expense total
    // at index 11 and the income total at index 20.
    EXPECT_EQ(table.rows(), expected);
}

TEST_F(BudgetBookTest, budgetTableTotalsMatchTheMonthlyTotalsOfEachType)
{
    BudgetTable table;
    table.fill(cr, db.get());
    // This array counts from 0 while the Currency arrays below count from 1, hence the m - 1 in
    // the loop: March is m = 3 and monthColumns[2].
    const QdcrLabels *monthColumns[12] = {&table.strJan, &table.strFeb, &table.strMar, &table.strApr,
                                          &table.strMay, &table.strJun, &table.strJul, &table.strAug,
                                          &table.strSep, &table.strOct, &table.strNov, &table.strDec};
    QdcrArray1<Currency> expense(12);
    QdcrArray1<Currency> income(12);
    cr.TotalExpenseMonthlyBudget(db.get(), kSystemBudget, expense);
    cr.TotalIncomeMonthlyBudget(db.get(), kSystemBudget, income);
    const int n = table.strCategory.upperBound();
    // Label columns count from 1, so row 12 here is index 11 in rows(). The two checks stop the
    // test before the loop can compare figures from the wrong rows.
    ASSERT_EQ(table.strCategory(12), "Total Expense Budget");
    ASSERT_EQ(table.strCategory(n), "Total Income Budget");
    for (int m = 1; m <= 12; ++m) {
        // The cells hold text, so the Currency total goes through FormatNumber2 first: January's
        // 1610.25 has to read "1,610.25".
        EXPECT_EQ((*monthColumns[m - 1])(12), cr.FormatNumber2(expense(m))) << "month " << m;
        EXPECT_EQ((*monthColumns[m - 1])(n), cr.FormatNumber2(income(m))) << "month " << m;
    }
}

TEST_F(BudgetBookTest, budgetTableOfFileWithoutCategoriesHoldsTheTwoEmptyTotals)
{
    // Budget amounts go first, then sub-categories, then categories, so no step leaves rows that
    // refer to a deleted parent.
    exec("DELETE FROM SubCategoryBudgetInfo");
    exec("DELETE FROM CategoryBudgetInfo");
    exec("DELETE FROM SubCategory");
    // Categories of type 2 stay in the table, yet the expected rows list none of them. The section
    // titles go as well; just the blank and total rows remain.
    exec("DELETE FROM Category WHERE CategoryType<>2");
    BudgetTable table;
    table.fill(cr, db.get());
    const std::vector<std::string> expected = {
        "|||||||||||||",
        "Total Expense Budget|0|0|0|0|0|0|0|0|0|0|0|0|0",
        "|||||||||||||",
        "Total Income Budget|0|0|0|0|0|0|0|0|0|0|0|0|0",
    };
    EXPECT_EQ(table.rows(), expected);
}

TEST_F(BudgetBookTest, budgetTableSectionWithoutCategoriesKeepsItsBlankAndTotalRows)
{
    // The order matters: each delete finds its rows through SubCategory or Category, so those
    // tables must still be filled. With the categories gone first, the subqueries would match
    // nothing and the income amounts would stay behind.
    exec("DELETE FROM SubCategoryBudgetInfo WHERE SubCategoryNumber IN "
         "(SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber IN "
         "(SELECT CategoryNumber FROM Category WHERE CategoryType=0))");
    exec("DELETE FROM CategoryBudgetInfo WHERE CategoryNumber IN (SELECT CategoryNumber FROM Category "
         "WHERE CategoryType=0)");
    exec("DELETE FROM SubCategory WHERE CategoryNumber IN (SELECT CategoryNumber FROM Category WHERE CategoryType=0)");
    exec("DELETE FROM Category WHERE CategoryType=0");
    BudgetTable table;
    table.fill(cr, db.get());
    const std::vector<std::string> rows = table.rows();
    // 12 rows of the expense section, from title to total, plus the blank and total rows of the
    // empty income section, which has no title.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[11], "Total Expense Budget|1,610.25|1,610.25|1,660.25|1,600|1,600|1,600|1,600|1,600|1,600|1,600|"
                        "1,700|1,875.5|19,656.25");
    EXPECT_EQ(rows[12], "|||||||||||||");
    EXPECT_EQ(rows[13], "Total Income Budget|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(BudgetBookTest, budgetTableOrdersNamesIgnoringCase)
{
    // By character code a lower-case "apples" would sort after "Xfer to Deleted Account", and
    // "beans" after "Groceries"; ignoring case, each comes first in its group.
    addCategory("apples", qdfCTExpense);
    addSubCategory(food, "beans");
    BudgetTable table;
    table.fill(cr, db.get());
    // The first 8 labels run from the section title to the end of Food's block, which covers both
    // new names.
    const std::vector<QString> labels(table.strCategory.items().begin(), table.strCategory.items().begin() + 8);
    const std::vector<QString> expected = {"Expense Category",  "apples",         "Car",
                                           "Food",              "    beans",      "    Dining Out",
                                           "    Groceries",     "    Unassigned Subcategory"};
    EXPECT_EQ(labels, expected);
}

TEST_F(BudgetBookTest, budgetTableYearCellIsTheTextOfTheExactSum)
{
    // 0.004 a month shows as "0"; the year is 0.004 * 12 = 0.048, shown as "0.05".
    setCategoryBudget(car, everyMonth("0.004"));
    BudgetTable table;
    table.fill(cr, db.get());
    // The year has to be added up from the stored amounts and rounded once: twelve cells already
    // rounded to 0 would give 0, not 0.05.
    EXPECT_EQ(table.rows()[1], "Car|0|0|0|0|0|0|0|0|0|0|0|0|0.05");
}

TEST_F(BudgetBookTest, budgetTableSumBeyondTheCurrencyRangeShowsOverflowInItsCellAlone)
{
    // Each amount fits, and so does Car's year (500,000,000,000,000 + 1,400); January's total of
    // the expenses does not, nor does their year. The other cells keep their figures.
    setCategoryBudget(car, {"500000000000000"});
    // The list gives January alone and the other months are passed as missing, which leaves their
    // stored amounts in place: the rows below still show Car's 100, 200 and 300, and February's
    // total is still 1,610.25.
    setCategoryBudget(food, {"500000000000000"});
    BudgetTable table;
    table.fill(cr, db.get());
    const std::vector<std::string> rows = table.rows();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[1], "Car|500,000,000,000,000|100|100|100|100|100|100|100|100|100|200|300|500,000,000,001,400");
    // January adds 500,000,000,000,000 twice, plus Groceries 300 and Rent 1,200, which is past the
    // Currency limit of about 922,337,203,685,477. February to December are summed separately and
    // keep their figures.
    EXPECT_EQ(rows[11], "Total Expense Budget|Overflow|1,610.25|1,660.25|1,600|1,600|1,600|1,600|1,600|1,600|1,600|"
                        "1,700|1,875.5|Overflow");
    // The income total is not touched by the overflow in the expense section before it.
    EXPECT_EQ(rows[20], "Total Income Budget|3,012.34|3,012.34|3,512.34|3,012.34|3,012.34|3,012.34|3,012.34|"
                        "3,012.34|3,012.34|3,012.34|3,012.34|6,512.84|40,148.58");
}

TEST_F(BudgetBookTest, budgetTableWithoutSystemBudgetFailsAndLeavesTheArraysAsPassed)
{
    // Budget number 0 and its amounts remain; clearing the attribute is enough to make the call
    // fail, so the system budget is recognised by BudgetAttr and not by its number.
    exec("UPDATE Budget SET BudgetAttr=0");
    BudgetTable table;
    // One known entry makes a change visible: resizing or clearing the column before the budget is
    // found would lose "kept".
    table.strCategory.redim(1);
    table.strCategory(1) = QStringLiteral("kept");
    // Stays 0 if fill returns without throwing, so a missing error shows up in the comparison
    // after the catch.
    long number = 0;
    try {
        table.fill(cr, db.get());
    } catch (const CwlError &e) {
        number = e.number();
    }
    EXPECT_EQ(number, db::Err::NoCurrentRecord);
    EXPECT_EQ(table.strCategory.upperBound(), 1);
    EXPECT_EQ(table.strCategory(1), "kept");
}

}  // namespace
