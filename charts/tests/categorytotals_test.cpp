// Income and expenses of one category or sub-category, with the first and last dates counted.
#include "qdcrfixture.h"

namespace {

using Member = Currency (clsQdcr::*)(db::Database *, const QDate &, const QDate &, qint32, bool, QDate *, QDate *);
// All four totals share one signature, so a table row can hold the member to call beside its
// arguments. A member pointer carries no default arguments, so call() has to pass both date
// pointers.
constexpr Member kIncomeOfCategory = &clsQdcr::TotalIncomeOfCategory;
constexpr Member kExpensesOfCategory = &clsQdcr::TotalExpensesOfCategory;
constexpr Member kIncomeOfSub = &clsQdcr::TotalIncomeOfSubCategory;
constexpr Member kExpensesOfSub = &clsQdcr::TotalExpensesOfSubCategory;

// Packs the amount and both dates of one call into a single string, so one comparison checks all
// three and a failed row prints them together.
class CategoryTotalsTest : public QdcrTest {
protected:
    // "total first..last" of one call over March; "0 none" when the dates were left at their start.
    std::string call(Member member, qint32 number, bool unassigned, const QDate &from = march1(),
                     const QDate &to = march31())
    {
        // Neither start value lies in March or equals the extreme dates tested below, so a total
        // that left the variables alone would show as "1/1..1/1" and not as "none".
        QDate first(2000, 1, 1), last(2000, 1, 1);
        const Currency total = (cr.*member)(db.get(), from, to, number, unassigned, &first, &last);
        QString text = total.toString() + QLatin1Char(' ');
        // With nothing counted, the earliest date stays at the maximum and the latest at the
        // minimum, the usual starting points of a running minimum and maximum. Both must hold for
        // "none". Otherwise the dates are written without a year.
        if (first == cr.objQdf().qdfMaxDate() && last == cr.objQdf().qdfMinDate())
            text += QStringLiteral("none");
        else
            text += first.toString(QStringLiteral("M/d")) + QStringLiteral("..") + last.toString(QStringLiteral("M/d"));
        return text.toStdString();
    }
};

TEST_F(CategoryTotalsTest, sumsTheMonthByCategoryAndSubCategory)
{
    addStandardMonth();
    struct Case {
        const char *what;
        Member member;
        qint32 number;
        bool unassigned;
        const char *expected;
    };
    // The rows add up across the two levels: Food's 330 is Groceries 210 + Dining Out 80 + 40
    // without a sub-category, and Salary's 3500 is Regular 3000 + Bonus 500, which leaves "Salary
    // without sub" at 0.
    const Case cases[] = {
        // 150 (5 Mar) + 80 (20 Mar) + 40 (10 Mar) + split line 60 (28 Mar)
        {"Food", kExpensesOfCategory, food, false, "330 3/5..3/28"},
        {"Housing", kExpensesOfCategory, housing, false, "1200 3/2..3/2"},
        // the split line of 28 Mar; the 99 of 29 Feb is outside
        {"Car", kExpensesOfCategory, car, false, "40 3/28..3/28"},
        {"Salary", kIncomeOfCategory, salary, false, "3500 3/1..3/15"},
        // the dividend, through the investment query
        {"Interest Income", kIncomeOfCategory, interest, false, "25 3/31..3/31"},
        {"expenses without category", kExpensesOfCategory, 0, true, "30 3/12..3/12"},
        {"income without category", kIncomeOfCategory, 0, true, "0 none"},
        // the number is not used for the rows without a category
        {"number ignored", kExpensesOfCategory, food, true, "30 3/12..3/12"},
        // 150 (5 Mar) + split line 60 (28 Mar)
        {"Groceries", kExpensesOfSub, groceries, false, "210 3/5..3/28"},
        {"Dining Out", kExpensesOfSub, dining, false, "80 3/20..3/20"},
        {"Food without sub", kExpensesOfSub, food, true, "40 3/10..3/10"},
        {"Car without sub", kExpensesOfSub, car, true, "40 3/28..3/28"},
        {"Bonus", kIncomeOfSub, bonus, false, "500 3/15..3/15"},
        {"Regular", kIncomeOfSub, regular, false, "3000 3/1..3/1"},
        {"Salary without sub", kIncomeOfSub, salary, true, "0 none"},
        {"income of an expense category", kIncomeOfCategory, food, false, "0 none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(call(c.member, c.number, c.unassigned), c.expected) << c.what;
}

// A refused number is no error for the caller: it gives the same zero and the same untouched date
// limits as a valid category without rows in the range.
TEST_F(CategoryTotalsTest, refusedOrEmptyCategoriesGiveZeroWithTheStartDates)
{
    addStandardMonth();
    const qint32 split = reservedCategory(qdfCAReservedSplit);
    const qint32 transfer = reservedCategory(qdfCAReservedTransfer);
    struct Case {
        const char *what;
        Member member;
        qint32 number;
        bool unassigned;
    };
    // For a sub-category member with the flag set, the number is that of the parent category, so
    // the last two rows test the refusal of the parent and not of a sub-category.
    const Case cases[] = {
        {"no such category", kExpensesOfCategory, 9999, false},
        // the parent row of the split carries this category, and is never counted through it
        {"Split", kExpensesOfCategory, split, false},
        {"Transfer", kIncomeOfCategory, transfer, false},
        {"no such sub-category", kExpensesOfSub, 9999, false},
        {"no such sub-category for income", kIncomeOfSub, 9999, false},
        {"Split without sub", kExpensesOfSub, split, true},
        {"no such category without sub", kExpensesOfSub, 9999, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(call(c.member, c.number, c.unassigned), "0 none") << c.what;
    // Rows only outside the range.
    EXPECT_EQ(call(kExpensesOfCategory, car, false, day(4, 1), day(4, 30)), "0 none");
}

// Entered as 5, 1 and 20 March: taking the dates of the first and last rows entered would give
// 3/5..3/20, so the expected 3/1 proves a real minimum.
TEST_F(CategoryTotalsTest, earliestAndLatestDatesWhateverTheOrderOfEntry)
{
    spend(checking, day(3, 5), "10", Variant(car));
    spend(checking, day(3, 1), "20", Variant(car));
    spend(checking, day(3, 20), "30", Variant(car));
    EXPECT_EQ(call(kExpensesOfCategory, car, false), "60 3/1..3/20");
}

// The two brokerage rows lie on either side of 10 March. If the first were counted, the result
// would be 109 from 3/2. The second has no category and so tests the unassigned total.
TEST_F(CategoryTotalsTest, investmentAccountRowsNeitherCountNorMoveTheDates)
{
    spend(checking, day(3, 10), "10", Variant(car));
    spend(brokerage, day(3, 2), "99", Variant(car));
    spend(brokerage, day(3, 30), "99");
    EXPECT_EQ(call(kExpensesOfCategory, car, false), "10 3/10..3/10");
    EXPECT_EQ(call(kExpensesOfCategory, 0, true), "0 none");
}

// The member called decides between income and expenses, not the kind of the category: Salary is
// an income category, yet its expense total is 5.
TEST_F(CategoryTotalsTest, categoryOfTheOtherKindIsSummedAsAsked)
{
    // An expense booked to an income category.
    spend(checking, day(3, 9), "5", Variant(salary), Variant(bonus));
    EXPECT_EQ(call(kExpensesOfCategory, salary, false), "5 3/9..3/9");
    EXPECT_EQ(call(kExpensesOfSub, bonus, false), "5 3/9..3/9");
}

TEST_F(CategoryTotalsTest, unassignedExpensesIncludeOtherExpensesWithoutCategory)
{
    spend(checking, day(3, 12), "30");
    addTxn({.type = qdfTTOtherExpense, .account = Variant(brokerage), .toAccount = Variant(brokerageCash),
            .date = day(3, 14), .total = "7.25"});
    // without a cash account it is no expense at all
    addTxn({.type = qdfTTOtherExpense, .account = Variant(brokerage), .date = day(3, 15), .total = "100"});
    // 30 + 7.25 = 37.25, and the other expense moves the last date to 14 March. Counting the 100
    // as well would give 137.25 and 3/15.
    EXPECT_EQ(call(kExpensesOfCategory, 0, true), "37.25 3/12..3/14");
}

// Calls the members by name, since only then do the default arguments apply: no unassigned flag
// and no date pointers. The sums match those of the table in the first test.
TEST_F(CategoryTotalsTest, datesMayBeLeftOut)
{
    addStandardMonth();
    EXPECT_EQ(cr.TotalExpensesOfCategory(db.get(), march1(), march31(), food), money("330"));
    EXPECT_EQ(cr.TotalExpensesOfSubCategory(db.get(), march1(), march31(), groceries), money("210"));
}

}  // namespace
