// The table of the budget-against-actual report (GetBudgetVsActualData): the budget of
// budgetfixture.h against the standard month of qdcrfixture.h. Rows are
// "label|actual|budget|difference".
//
// Activity of the standard month (March 2024), by row:
//   Car          split line 40 (and 99 on 29 Feb, outside March)
//   Food         Groceries 150 + 60 (split line), Dining Out 80, no sub-category 40: 330
//   Housing      Rent 1,200
//   Interest     dividend with a cash account 25
//   Salary       Regular 3,000, Bonus 500 (and 77 without sub-category on 1 Apr, outside March)
// The books run from 29 Feb 2024 to 1 Apr 2024.
#include "budgetfixture.h"
#include "displayfixture.h"

namespace {

class BudgetVsActualTest : public BudgetBookTest {
protected:
    std::vector<std::string> rowsFor(const QDate &from, const QDate &to)
    {
        VsActualTable table;
        table.fill(cr, db.get(), from, to);
        return table.rows();
    }
};

struct RangeCase {
    const char *what;
    QDate from;   // invalid: qdfMinDate
    QDate to;     // invalid: qdfMaxDate
    std::vector<std::string> rows;
};

class BudgetVsActualRangeTest : public BudgetVsActualTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BudgetVsActualRangeTest, eachRowSetsItsActualAgainstItsBudgetOverTheRange)
{
    addStandardMonth();
    const RangeCase &c = GetParam();
    EXPECT_EQ(rowsFor(c.from.isValid() ? c.from : qdf.qdfMinDate(), c.to.isValid() ? c.to : qdf.qdfMaxDate()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, BudgetVsActualRangeTest,
    ::testing::Values(
        // March: each row's actual against its budget.
        RangeCase{"month", day(3, 1), day(3, 31), {
            "Expense Category|||",
            "Car|40.00|100.00|-60.00",
            // 330 - (10.25 + 300 + 50)
            "Food|330.00|360.25|-30.25",
            "    Dining Out|80.00|50.00|30.00",
            // 150 + 60 - 300
            "    Groceries|210.00|300.00|-90.00",
            // the 40 without sub-category against the own 10.25
            "    Unassigned Subcategory|40.00|10.25|29.75",
            "Housing|1,200.00|1,200.00|0.00",
            "    Rent|1,200.00|1,200.00|0.00",
            "    Unassigned Subcategory|0.00|0.00|0.00",
            "Xfer to Deleted Account|0.00|0.00|0.00",
            "|||",
            // actual 40 + 330 + 1,200 = 1,570; budget 100 + 360.25 + 1,200 = 1,660.25
            "Total Expenses|1,570.00|1,660.25|-90.25",
            "Income Category|||",
            "Interest Income|25.00|12.34|12.66",
            // 3,000 + 500 against 3,000 + 500
            "Salary|3,500.00|3,500.00|0.00",
            "    Bonus|500.00|500.00|0.00",
            "    Regular|3,000.00|3,000.00|0.00",
            "    Unassigned Subcategory|0.00|0.00|0.00",
            "Xfer from Deleted Account|0.00|0.00|0.00",
            "|||",
            // actual 25 + 3,500 = 3,525; budget 12.34 + 3,500 = 3,512.34
            "Total Income|3,525.00|3,512.34|12.66",
        }},
        // A range with both ends open counts the budget over the books' months (February to
        // April 2024), not over every month of the years 100 to 9999.
        RangeCase{"openRangeCountsTheBooksMonthsOnly", QDate(), QDate(), {
            "Expense Category|||",
            // 3 * 100; 40 + 99
            "Car|139.00|300.00|-161.00",
            // Feb 310.25 + Mar 360.25 + Apr 300
            "Food|330.00|970.50|-640.50",
            "    Dining Out|80.00|50.00|30.00",
            "    Groceries|210.00|900.00|-690.00",
            // 10.25 + 10.25 + 0
            "    Unassigned Subcategory|40.00|20.50|19.50",
            "Housing|1,200.00|3,600.00|-2,400.00",
            "    Rent|1,200.00|3,600.00|-2,400.00",
            "    Unassigned Subcategory|0.00|0.00|0.00",
            "Xfer to Deleted Account|0.00|0.00|0.00",
            "|||",
            // actual 139 + 330 + 1,200 = 1,669; budget 300 + 970.5 + 3,600 = 4,870.5
            "Total Expenses|1,669.00|4,870.50|-3,201.50",
            "Income Category|||",
            // 3 * 12.34 = 37.02
            "Interest Income|25.00|37.02|-12.02",
            // Feb 3,000 + Mar 3,500 + Apr 3,000 = 9,500; 3,500 + 77 (1 Apr, no sub-category)
            "Salary|3,577.00|9,500.00|-5,923.00",
            "    Bonus|500.00|500.00|0.00",
            "    Regular|3,000.00|9,000.00|-6,000.00",
            "    Unassigned Subcategory|77.00|0.00|77.00",
            "Xfer from Deleted Account|0.00|0.00|0.00",
            "|||",
            // actual 25 + 3,577 = 3,602; budget 37.02 + 9,500 = 9,537.02
            "Total Income|3,602.00|9,537.02|-5,935.02",
        }}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.what); });

struct OpenEndCase {
    const char *what;
    QDate from;   // invalid: qdfMinDate
    QDate to;     // invalid: qdfMaxDate
    const char *car;
    const char *totalExpenses;
};

class BudgetVsActualOpenEndTest : public BudgetVsActualTest, public ::testing::WithParamInterface<OpenEndCase> {};

TEST_P(BudgetVsActualOpenEndTest, oneOpenEndTakesTheBooksMonthOnItsSide)
{
    addStandardMonth();
    const OpenEndCase &c = GetParam();
    const std::vector<std::string> rows = rowsFor(c.from.isValid() ? c.from : qdf.qdfMinDate(),
                                                  c.to.isValid() ? c.to : qdf.qdfMaxDate());
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[1], c.car);
    EXPECT_EQ(rows[11], c.totalExpenses);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, BudgetVsActualOpenEndTest,
    ::testing::Values(
        // February and March: Car 99 + 40 against 200; expenses 1,669 against
        // (100 + 100) + (310.25 + 360.25) + (1,200 + 1,200) = 3,270.5.
        OpenEndCase{"allToDate", QDate(), day(3, 31), "Car|139.00|200.00|-61.00",
                    "Total Expenses|1,669.00|3,270.50|-1,601.50"},
        // March and April: Car 40 against 200; expenses 1,570 against
        // (100 + 100) + (360.25 + 300) + (1,200 + 1,200) = 3,260.25.
        OpenEndCase{"fromDateOn", day(3, 1), QDate(), "Car|40.00|200.00|-160.00",
                    "Total Expenses|1,570.00|3,260.25|-1,690.25"},
        // Before the books begin: no month of budget, no activity.
        OpenEndCase{"allToDateBeforeTheBooks", QDate(), day(1, 31), "Car|0.00|0.00|0.00", "Total Expenses|0.00|0.00|0.00"}),
    [](const ::testing::TestParamInfo<OpenEndCase> &info) { return std::string(info.param.what); });

TEST_F(BudgetVsActualTest, booksWithoutTransactionsCountNoBudgetForAnOpenRange)
{
    const std::vector<std::string> open = rowsFor(qdf.qdfMinDate(), qdf.qdfMaxDate());
    ASSERT_EQ(open.size(), 21u);
    EXPECT_EQ(open[1], "Car|0.00|0.00|0.00");
    EXPECT_EQ(open[11], "Total Expenses|0.00|0.00|0.00");
    EXPECT_EQ(open[20], "Total Income|0.00|0.00|0.00");
    // A closed range still counts its months: December 2024.
    const std::vector<std::string> december = rowsFor(day(12, 1), day(12, 31));
    EXPECT_EQ(december[1], "Car|0.00|300.00|-300.00");
    EXPECT_EQ(december[11], "Total Expenses|0.00|1,875.50|-1,875.50");
}

TEST_F(BudgetVsActualTest, reversedRangeCountsNothingAcrossMonthsButItsMonthWithinOne)
{
    addStandardMonth();
    const std::vector<std::string> acrossMonths = rowsFor(day(4, 1), march31());
    ASSERT_EQ(acrossMonths.size(), 21u);
    for (const std::string &row : acrossMonths) {
        const std::string amounts = row.substr(row.find('|'));
        if (amounts != "|||") {   // titles and blank rows carry no amounts
            EXPECT_EQ(amounts, "|0.00|0.00|0.00") << row;
        }
    }
    // 20 March to 10 March: no activity, March's whole budget.
    const std::vector<std::string> withinMarch = rowsFor(day(3, 20), day(3, 10));
    EXPECT_EQ(withinMarch[1], "Car|0.00|100.00|-100.00");
    EXPECT_EQ(withinMarch[11], "Total Expenses|0.00|1,660.25|-1,660.25");
}

TEST_F(BudgetVsActualTest, rangeOfSeveralMonthsCountsEachMonthsBudgetOnce)
{
    addStandardMonth();
    // 15 January to 10 March: Food budget Jan 310.25 + Feb 310.25 + Mar 360.25 = 980.75;
    // activity Groceries 150 (5 Mar) + 40 without sub-category (10 Mar) = 190.
    EXPECT_EQ(rowsFor(day(1, 15), day(3, 10))[2], "Food|190.00|980.75|-790.75");
    // 1 July 2023 to 30 June 2024: each month once; Food's year 3,756.25, activity 330.
    EXPECT_EQ(rowsFor(day(7, 1, 2023), day(6, 30))[2], "Food|330.00|3,756.25|-3,426.25");
}

TEST_F(BudgetVsActualTest, actualAndBudgetCellsShowTheSameSigns)
{
    addStandardMonth();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::vector<std::string> rows = rowsFor(march1(), march31());
    EXPECT_EQ(rows[2], "Food|330,00|360,25|-30,25");
    EXPECT_EQ(rows[6], "Housing|1.200,00|1.200,00|0,00");
}

// A budget near the end of the currency range shows its cents as stored, in its row, in the
// difference and in the section's total.
TEST_F(BudgetVsActualTest, amountsNearTheCurrencyLimitShowTheirExactCents)
{
    addStandardMonth();
    setCategoryBudget(car, {nullptr, nullptr, "922337203671935.58"});
    const std::vector<std::string> rows = rowsFor(march1(), march31());
    EXPECT_EQ(rows[1], "Car|40.00|922,337,203,671,935.58|-922,337,203,671,895.58");
    // 922,337,203,671,935.58 + 360.25 + 1,200
    EXPECT_EQ(rows[11], "Total Expenses|1,570.00|922,337,203,673,495.83|-922,337,203,671,925.83");
}

TEST_F(BudgetVsActualTest, fileWithoutCategoriesHoldsTheTwoEmptyTotals)
{
    exec("DELETE FROM SubCategoryBudgetInfo");
    exec("DELETE FROM CategoryBudgetInfo");
    exec("DELETE FROM SubCategory");
    exec("DELETE FROM Category WHERE CategoryType<>2");
    const std::vector<std::string> expected = {
        "|||",
        "Total Expenses|0.00|0.00|0.00",
        "|||",
        "Total Income|0.00|0.00|0.00",
    };
    EXPECT_EQ(rowsFor(march1(), march31()), expected);
}

TEST_F(BudgetVsActualTest, withoutSystemBudgetFailsAndLeavesTheArraysAsPassed)
{
    exec("UPDATE Budget SET BudgetAttr=0");
    VsActualTable table;
    table.strActual.redim(2);
    long number = 0;
    try {
        table.fill(cr, db.get(), march1(), march31());
    } catch (const CwlError &e) {
        number = e.number();
    }
    EXPECT_EQ(number, db::Err::NoCurrentRecord);
    EXPECT_EQ(table.strActual.upperBound(), 2);
    EXPECT_EQ(table.strCategory.upperBound(), 0);
}

// A budget the pane accepts (10,000,000,000,000 a month) over the books' 24 years and 4 months:
// a month's amount counts once a year, and the budget of Car and of the expenses lies beyond the
// currency range. Those cells say so; every other cell keeps its figure.
struct HugeBudgetCase {
    const char *what;
    QDate to;   // invalid: qdfMaxDate
    std::vector<std::string> expense;   // rows 1 to 11
    std::string income;                 // its total
};

class BudgetVsActualHugeTest : public BudgetVsActualTest, public ::testing::WithParamInterface<HugeBudgetCase> {};

TEST_P(BudgetVsActualHugeTest, budgetBeyondTheCurrencyRangeShowsOverflowInItsCellsAlone)
{
    addStandardMonth();
    spend(checking, day(1, 3, 2000), "1", Variant(car));
    setCategoryBudget(car, everyMonth("10000000000000"));
    const HugeBudgetCase &c = GetParam();
    const std::vector<std::string> rows = rowsFor(qdf.qdfMinDate(), c.to.isValid() ? c.to : qdf.qdfMaxDate());
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 12), c.expense);
    EXPECT_EQ(rows[20], c.income);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, BudgetVsActualHugeTest,
    ::testing::Values(
        // January 2000 to April 2024: Food 24 * 3,756.25 + 310.25 + 310.25 + 360.25 + 300,
        // Dining Out 24 * 125.5 + 50, Food's own 24 * 30.75 + 3 * 10.25, Housing 292 * 1,200;
        // income 24 * 40,148.58 + 3,012.34 + 3,012.34 + 3,512.34 + 3,012.34.
        HugeBudgetCase{"allDates", QDate(), {
            "Car|140.00|Overflow|Overflow",
            "Food|330.00|91,430.75|-91,100.75",
            "    Dining Out|80.00|3,062.00|-2,982.00",
            "    Groceries|210.00|87,600.00|-87,390.00",
            "    Unassigned Subcategory|40.00|768.75|-728.75",
            "Housing|1,200.00|350,400.00|-349,200.00",
            "    Rent|1,200.00|350,400.00|-349,200.00",
            "    Unassigned Subcategory|0.00|0.00|0.00",
            "Xfer to Deleted Account|0.00|0.00|0.00",
            "|||",
            "Total Expenses|1,670.00|Overflow|Overflow",
        }, "Total Income|3,602.00|976,115.28|-972,513.28"},
        // To 31 March 2024: April 2024 left out.
        HugeBudgetCase{"allToDate", day(3, 31), {
            "Car|140.00|Overflow|Overflow",
            "Food|330.00|91,130.75|-90,800.75",
            "    Dining Out|80.00|3,062.00|-2,982.00",
            "    Groceries|210.00|87,300.00|-87,090.00",
            "    Unassigned Subcategory|40.00|768.75|-728.75",
            "Housing|1,200.00|349,200.00|-348,000.00",
            "    Rent|1,200.00|349,200.00|-348,000.00",
            "    Unassigned Subcategory|0.00|0.00|0.00",
            "Xfer to Deleted Account|0.00|0.00|0.00",
            "|||",
            "Total Expenses|1,670.00|Overflow|Overflow",
        }, "Total Income|3,525.00|973,102.94|-969,577.94"}),
    [](const ::testing::TestParamInfo<HugeBudgetCase> &info) { return std::string(info.param.what); });

TEST_F(BudgetVsActualTest, transactionWithoutADateIsNoMonthOfTheBooks)
{
    addStandardMonth();
    // Stored with the missing date, 31 December 9999: activity of the books, but the budget of a
    // range open at its end still stops at the last dated month (April 2024).
    spend(checking, qdf.qdfMaxDate(), "5", Variant(car));
    const std::vector<std::string> all = rowsFor(qdf.qdfMinDate(), qdf.qdfMaxDate());
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[1], "Car|144.00|300.00|-156.00");
    EXPECT_EQ(all[11], "Total Expenses|1,674.00|4,870.50|-3,196.50");
    // From March on: March and April.
    EXPECT_EQ(rowsFor(march1(), qdf.qdfMaxDate())[1], "Car|45.00|200.00|-155.00");
}

// The report as the reports pane shows it, for both open ranges of the issue: whole, with the
// huge budget and the undated transaction in it.
class BudgetVsActualDisplayTest : public DisplayOn<BudgetBookTest> {
protected:
    clsQdcr &engine() override { return cr; }
};

TEST_F(BudgetVsActualDisplayTest, reportOfAHugeBudgetOverTheYearsIsWrittenWhole)
{
    addStandardMonth();
    spend(checking, day(1, 3, 2000), "1", Variant(car));
    spend(checking, qdf.qdfMaxDate(), "5", Variant(car));
    setCategoryBudget(car, everyMonth("10000000000000"));
    for (const qint32 range : {qint32(qdfDRTAllDates), qint32(qdfDRTAllToDate)}) {
        const qint32 n = addDefinition({.attr = qdfCRSTABUDHowIamDoingOnMyBudget, .dateRangeType = range,
                                        .title = "How I'm Doing on My Budget"});
        ASSERT_EQ(show(n, nullptr, &report), 0) << "range " << range;
        const QStringList lines = report.Text().split(QStringLiteral("\r\n"));
        const auto line = [&](const QString &start) {
            for (const QString &l : lines)
                if (l.startsWith(start))
                    return l.simplified().toStdString();
            return std::string();
        };
        // The undated 5 is activity of All Dates, not of All to Date.
        const bool all = range == qdfDRTAllDates;
        EXPECT_EQ(line(QStringLiteral("Car\t")), all ? "Car 145.00 Overflow Overflow" : "Car 140.00 Overflow Overflow")
            << "range " << range;
        // Shown on 15 April 2024: both ranges end with April.
        EXPECT_EQ(line(QStringLiteral("Housing\t")), "Housing 1,200.00 350,400.00 -349,200.00") << "range " << range;
        EXPECT_EQ(line(QStringLiteral("Total Expenses\t")),
                  all ? "Total Expenses 1,675.00 Overflow Overflow" : "Total Expenses 1,670.00 Overflow Overflow")
            << "range " << range;
    }
}

}  // namespace
