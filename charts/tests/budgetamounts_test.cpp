// The budget amounts: twelve monthly amounts of a category or sub-category, the budget of a date
// range, the monthly totals of a category type, and the months over which a report counts the
// budget of a range with an open end. Figures are those of budgetfixture.h.
#include "budgetfixture.h"

namespace {

// An array whose every month holds an amount that no figure of the fixture has, so a test sees
// whether a call overwrote it.
QdcrArray1<Currency> staleMonths()
{
    QdcrArray1<Currency> months(12);
    for (int m = 1; m <= 12; ++m)
        months(m) = money("12345.6789");
    return months;
}

QdcrArray1<Currency> monthsOf(const std::vector<const char *> &amounts)
{
    QdcrArray1<Currency> months(static_cast<int>(amounts.size()));
    for (int m = 1; m <= months.upperBound(); ++m)
        months(m) = money(amounts[m - 1]);
    return months;
}

const char *const kZeros = "0 0 0 0 0 0 0 0 0 0 0 0";

// ---- Monthly amounts of one category or sub-category ----

enum class Row { Category, Unassigned, SubCategory };

struct MonthlyCase {
    const char *what;
    Row row;
    const char *owner;   // the category's or sub-category's name
    int budget;
    const char *expected;
};

class MonthlyBudgetTest : public BudgetBookTest, public ::testing::WithParamInterface<MonthlyCase> {
protected:
    qint32 numberOf(Row row, const char *name)
    {
        return row == Row::SubCategory
                   ? count("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName=?", {Variant(name)})
                   : count("SELECT CategoryNumber FROM Category WHERE CategoryName=?", {Variant(name)});
    }
};

TEST_P(MonthlyBudgetTest, givesTheStoredAmountsOfTheRow)
{
    const MonthlyCase &c = GetParam();
    QdcrArray1<Currency> months = staleMonths();
    const qint32 number = numberOf(c.row, c.owner);
    if (c.row == Row::SubCategory)
        cr.SubCategoryMonthlyBudget(db.get(), c.budget, number, months);
    else
        cr.CategoryMonthlyBudget(db.get(), c.budget, number, months, c.row == Row::Unassigned);
    EXPECT_EQ(monthsText(months), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, MonthlyBudgetTest,
    ::testing::Values(
        // Own amounts only, with or without the flag.
        MonthlyCase{"carWhole", Row::Category, "Car", 0, "100 100 100 100 100 100 100 100 100 100 200 300"},
        MonthlyCase{"carUnassigned", Row::Unassigned, "Car", 0,
                    "100 100 100 100 100 100 100 100 100 100 200 300"},
        // Own 10.25 (Jan-Mar) + Groceries 300 + Dining Out (50 in Mar, 75.5 in Dec):
        // Jan 10.25+300 = 310.25, Mar 10.25+300+50 = 360.25, Apr 0+300 = 300, Dec 0+300+75.5 = 375.5.
        MonthlyCase{"foodWhole", Row::Category, "Food", 0,
                    "310.25 310.25 360.25 300 300 300 300 300 300 300 300 375.5"},
        MonthlyCase{"foodUnassigned", Row::Unassigned, "Food", 0, "10.25 10.25 10.25 0 0 0 0 0 0 0 0 0"},
        // No row of its own: the sub-category's amounts alone.
        MonthlyCase{"housingWhole", Row::Category, "Housing", 0,
                    "1200 1200 1200 1200 1200 1200 1200 1200 1200 1200 1200 1200"},
        MonthlyCase{"housingUnassigned", Row::Unassigned, "Housing", 0, kZeros},
        // Regular 3000 + Bonus (500 in Mar, 2500 in Dec) + own 1000.5 in Dec: Dec 3000+2500+1000.5 = 6500.5.
        MonthlyCase{"salaryWhole", Row::Category, "Salary", 0,
                    "3000 3000 3500 3000 3000 3000 3000 3000 3000 3000 3000 6500.5"},
        MonthlyCase{"dining", Row::SubCategory, "Dining Out", 0, "0 0 50 0 0 0 0 0 0 0 0 75.5"},
        // Rows of the user budget: Food 999 + Groceries 999 = 1998.
        MonthlyCase{"foodWholeInUserBudget", Row::Category, "Food", 1,
                    "1998 1998 1998 1998 1998 1998 1998 1998 1998 1998 1998 1998"},
        MonthlyCase{"groceriesInUserBudget", Row::SubCategory, "Groceries", 1,
                    "999 999 999 999 999 999 999 999 999 999 999 999"},
        // No row at all: twelve zeros, whatever the array held.
        MonthlyCase{"bonusWithoutRowInUserBudget", Row::SubCategory, "Bonus", 1, kZeros},
        MonthlyCase{"housingInUserBudget", Row::Category, "Housing", 1, kZeros},
        MonthlyCase{"carInBudgetThatDoesNotExist", Row::Category, "Car", 7, kZeros}),
    [](const ::testing::TestParamInfo<MonthlyCase> &info) { return std::string(info.param.what); });

TEST_F(BudgetBookTest, categoryWithoutOwnRowAddsEveryOneOfItsSubCategories)
{
    const qint32 utilities = addSubCategory(housing, "Utilities");
    setSubCategoryBudget(utilities, {"80", "80.5"});
    QdcrArray1<Currency> months(12);
    cr.CategoryMonthlyBudget(db.get(), kSystemBudget, housing, months, false);
    // Rent 1200 + Utilities (80 in Jan, 80.5 in Feb, 0 after).
    EXPECT_EQ(monthsText(months), "1280 1280.5 1200 1200 1200 1200 1200 1200 1200 1200 1200 1200");
}

TEST_F(BudgetBookTest, arrayWithoutTheTwelveMonthsRaisesSubscriptOutOfRange)
{
    QdcrArray1<Currency> sixMonths(6);
    EXPECT_EQ(errorOf([&] { cr.CategoryMonthlyBudget(db.get(), kSystemBudget, food, sixMonths, false); }),
              VbErr::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { cr.SubCategoryMonthlyBudget(db.get(), kSystemBudget, dining, sixMonths); }),
              VbErr::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { cr.TotalExpenseMonthlyBudget(db.get(), kSystemBudget, sixMonths); }),
              VbErr::SubscriptOutOfRange);
}

// ---- Budget of a date range ----

struct RangeCase {
    const char *what;
    QDate from;
    QDate to;
    const char *expected;
};

class BudgetOfDateRangeTest : public ::testing::TestWithParam<RangeCase> {
protected:
    clsQdcr cr;
};

// Monthly amounts 100 for January to October, 200 for November and 300 for December: 1,500 a year.
TEST_P(BudgetOfDateRangeTest, countsEveryMonthTheRangeTouchesInFull)
{
    const QdcrArray1<Currency> months =
        monthsOf({"100", "100", "100", "100", "100", "100", "100", "100", "100", "100", "200", "300"});
    EXPECT_EQ(cr.TotalBudgetOfDateRange(months, GetParam().from, GetParam().to), money(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Budget, BudgetOfDateRangeTest,
    ::testing::Values(
        // Nov 200 + Dec 300 + Jan 100 + Feb 100.
        RangeCase{"acrossTheYearEnd", QDate(2003, 11, 15), QDate(2004, 2, 3), "700"},
        RangeCase{"twoDaysInTwoMonths", QDate(2004, 1, 31), QDate(2004, 2, 1), "200"},
        RangeCase{"oneDay", QDate(2004, 12, 31), QDate(2004, 12, 31), "300"},
        RangeCase{"decemberAndJanuary", QDate(2004, 12, 1), QDate(2005, 1, 31), "400"},
        // 1,500 a year, twice.
        RangeCase{"twoWholeYears", QDate(2003, 1, 1), QDate(2004, 12, 31), "3000"},
        RangeCase{"twelveMonthsFromJuly", QDate(2004, 7, 1), QDate(2005, 6, 30), "1500"},
        RangeCase{"toDateEarlierInTheSameMonth", QDate(2004, 6, 20), QDate(2004, 6, 10), "100"},
        RangeCase{"toDateInAnEarlierMonth", QDate(2004, 3, 1), QDate(2004, 2, 28), "0"},
        // Years 100 to 9999: 9,900 years of 1,500.
        RangeCase{"minDateToMaxDate", QDate(100, 1, 1), QDate(9999, 12, 31), "14850000"}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.what); });

TEST(BudgetOfDateRange, sumsNegativeAmountsLikeAnyOther)
{
    clsQdcr cr;
    const QdcrArray1<Currency> months =
        monthsOf({"-10.5", "20.0001", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-0.0001"});
    // Dec -0.0001 + Jan -10.5 + Feb 20.0001 = 9.5.
    EXPECT_EQ(cr.TotalBudgetOfDateRange(months, QDate(2023, 12, 1), QDate(2024, 2, 1)), money("9.5"));
}

TEST(BudgetOfDateRange, readsOnlyTheMonthsOfTheRange)
{
    clsQdcr cr;
    const QdcrArray1<Currency> sixMonths = monthsOf({"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(cr.TotalBudgetOfDateRange(sixMonths, QDate(2024, 2, 1), QDate(2024, 4, 30)), money("9"));
    EXPECT_EQ(cr.TotalBudgetOfDateRange(QdcrArray1<Currency>(), QDate(2024, 9, 1), QDate(2024, 8, 31)), Currency());
    EXPECT_EQ(errorOf([&] { cr.TotalBudgetOfDateRange(sixMonths, QDate(2024, 6, 1), QDate(2024, 7, 1)); }),
              VbErr::SubscriptOutOfRange);
}

// ---- Monthly totals of a category type ----

TEST_F(BudgetBookTest, monthlyTotalsOfTypeAddCategoriesAndTheirSubCategories)
{
    QdcrArray1<Currency> months = staleMonths();
    // Car + Food whole + Housing whole: Jan 100+310.25+1200, Mar 100+360.25+1200, Apr 100+300+1200,
    // Nov 200+300+1200, Dec 300+375.5+1200.
    cr.TotalExpenseMonthlyBudget(db.get(), kSystemBudget, months);
    EXPECT_EQ(monthsText(months), "1610.25 1610.25 1660.25 1600 1600 1600 1600 1600 1600 1600 1700 1875.5");

    months = staleMonths();
    // Interest 12.34 + Salary whole: Jan 12.34+3000, Mar 12.34+3500, Dec 12.34+6500.5.
    cr.TotalIncomeMonthlyBudget(db.get(), kSystemBudget, months);
    EXPECT_EQ(monthsText(months),
              "3012.34 3012.34 3512.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 6512.84");

    // The user budget: Car 999 + Food 999 + Groceries 999; Salary 999.
    cr.TotalExpenseMonthlyBudget(db.get(), kUserBudget, months);
    EXPECT_EQ(monthsText(months), "2997 2997 2997 2997 2997 2997 2997 2997 2997 2997 2997 2997");
    cr.TotalIncomeMonthlyBudget(db.get(), kUserBudget, months);
    EXPECT_EQ(monthsText(months), "999 999 999 999 999 999 999 999 999 999 999 999");

    months = staleMonths();
    cr.TotalExpenseMonthlyBudget(db.get(), 9, months);
    EXPECT_EQ(monthsText(months), kZeros);
}

TEST_F(BudgetBookTest, monthlyTotalsOfTypeFollowTheCategoryTypeSoReservedRowsStayOut)
{
    // An expense-typed reserved category counts; a sub-category kept under the Split category
    // (an old file may hold one) and the Transfer category itself, both of the reserved type, do not.
    setCategoryBudget(reservedCategory(qdfCAExpenseTransferToDeletedAccount), everyMonth("5"));
    setCategoryBudget(reservedCategory(qdfCAReservedTransfer), everyMonth("11"));
    const qint32 oldSub = addSubCategory(reservedCategory(qdfCAReservedSplit), "Old");
    setSubCategoryBudget(oldSub, everyMonth("7"));

    QdcrArray1<Currency> months(12);
    cr.TotalExpenseMonthlyBudget(db.get(), kSystemBudget, months);
    // The fixture's totals plus 5.
    EXPECT_EQ(monthsText(months), "1615.25 1615.25 1665.25 1605 1605 1605 1605 1605 1605 1605 1705 1880.5");
    cr.TotalIncomeMonthlyBudget(db.get(), kSystemBudget, months);
    EXPECT_EQ(monthsText(months),
              "3012.34 3012.34 3512.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 3012.34 6512.84");
}

// ---- Months over which a report counts the budget ----

struct BookMonthsCase {
    const char *what;
    QDate from;   // invalid: qdfMinDate
    QDate to;     // invalid: qdfMaxDate
    bool counts;
    QDate budgetFrom;
    QDate budgetTo;
};

class BudgetMonthsTest : public BudgetBookTest, public ::testing::WithParamInterface<BookMonthsCase> {};

// The standard month's books run from 29 February 2024 to 1 April 2024.
TEST_P(BudgetMonthsTest, openEndsStandForTheBooksFirstAndLastMonth)
{
    addStandardMonth();
    const BookMonthsCase &c = GetParam();
    const QDate from = c.from.isValid() ? c.from : qdf.qdfMinDate();
    const QDate to = c.to.isValid() ? c.to : qdf.qdfMaxDate();
    QDate budgetFrom;
    QDate budgetTo;
    ASSERT_EQ(cr.budgetMonthsOfDateRange(db.get(), from, to, budgetFrom, budgetTo), c.counts);
    if (c.counts) {
        EXPECT_EQ(budgetFrom, c.budgetFrom);
        EXPECT_EQ(budgetTo, c.budgetTo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Budget, BudgetMonthsTest,
    ::testing::Values(
        BookMonthsCase{"closedRangeAsItIs", day(1, 15, 2020), day(6, 3, 2031), true, day(1, 15, 2020), day(6, 3, 2031)},
        BookMonthsCase{"allDates", QDate(), QDate(), true, day(2, 29), day(4, 1)},
        BookMonthsCase{"allToDate", QDate(), day(3, 31), true, day(2, 29), day(3, 31)},
        BookMonthsCase{"fromDateOn", day(3, 1), QDate(), true, day(3, 1), day(4, 1)},
        BookMonthsCase{"allToDateBeforeTheBooks", QDate(), day(1, 31), false, QDate(), QDate()},
        BookMonthsCase{"fromDateAfterTheBooks", day(5, 1), QDate(), false, QDate(), QDate()}),
    [](const ::testing::TestParamInfo<BookMonthsCase> &info) { return std::string(info.param.what); });

TEST_F(BudgetBookTest, openEndOnBooksWithoutTransactionsCountsNoMonth)
{
    QDate budgetFrom;
    QDate budgetTo;
    EXPECT_FALSE(cr.budgetMonthsOfDateRange(db.get(), qdf.qdfMinDate(), qdf.qdfMaxDate(), budgetFrom, budgetTo));
    EXPECT_FALSE(cr.budgetMonthsOfDateRange(db.get(), qdf.qdfMinDate(), day(3, 31), budgetFrom, budgetTo));
    EXPECT_FALSE(cr.budgetMonthsOfDateRange(db.get(), day(3, 1), qdf.qdfMaxDate(), budgetFrom, budgetTo));
    EXPECT_TRUE(cr.budgetMonthsOfDateRange(db.get(), day(3, 1), day(3, 31), budgetFrom, budgetTo));
}

TEST_F(BudgetBookTest, booksSpanOnlyBookedTransactionsWhateverTheirTime)
{
    spend(checking, day(6, 10), "10", Variant(car));
    // Stored with a time of day, on the last day of its month.
    exec("INSERT INTO TransactionRecord (TransactionType, AccountNumber, TransactionRecordType, TransactionDate, "
         "TransactionNumber, TransactionFlagType, Quantity, Price, Total) "
         "VALUES (11, ?, 0, '2024-08-31 15:00:00', '', 1, 0, 0, 10000)",
         {Variant(checking)});
    // Neither a void row nor a scheduled one is booked.
    addTxn({.type = qdfTTDecrease, .account = Variant(checking), .recordType = qdfTRTVoid, .date = day(1, 5, 2010),
            .total = "5"});
    addTxn({.type = qdfTTDecrease, .account = Variant(checking), .recordType = qdfTRTPaymentCalendar,
            .date = day(1, 5, 2030), .total = "5"});

    QDate budgetFrom;
    QDate budgetTo;
    ASSERT_TRUE(cr.budgetMonthsOfDateRange(db.get(), qdf.qdfMinDate(), qdf.qdfMaxDate(), budgetFrom, budgetTo));
    EXPECT_EQ(budgetFrom, day(6, 10));
    EXPECT_EQ(budgetTo, day(8, 31));
}

TEST_F(BudgetBookTest, findsTheSystemBudgetByItsAttribute)
{
    EXPECT_EQ(cr.systemBudgetNumber(db.get()), kSystemBudget);
    exec("UPDATE Budget SET BudgetAttr=0 WHERE BudgetNumber=0");
    exec("UPDATE Budget SET BudgetAttr=1 WHERE BudgetNumber=1");
    EXPECT_EQ(cr.systemBudgetNumber(db.get()), kUserBudget);
    exec("UPDATE Budget SET BudgetAttr=0");
    EXPECT_EQ(errorOf([&] { cr.systemBudgetNumber(db.get()); }), db::Err::NoCurrentRecord);
}

}  // namespace
