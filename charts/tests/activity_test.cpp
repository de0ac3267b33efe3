// Activity reports: month-by-month sums of one payee, category, sub-category or classification
// entry, their period texts and their sign rules.
#include "payeebookfixture.h"

namespace {

// Googletest builds a new fixture object for each test, so a test starts from the account and
// category that SetUp adds and from its own pair of result arrays.
class ActivityTest : public PayeeBookTest {
protected:
    void SetUp() override
    {
        PayeeBookTest::SetUp();
        checking = addAccount(QStringLiteral("Checking"), qdfATChecking);
        food = addCategory(QStringLiteral("Food"));
    }

    // Record numbers, filled in by SetUp. The zeros are placeholders until then.
    qint32 checking = 0;
    qint32 food = 0;
    // Several tests pass this pair to more than one builder in turn, so a builder has to replace
    // what an earlier call left here, not add to it.
    QdcrValues values;
    QdcrLabels labels;
};

// The rows of 1,000.00 on 9 March and 21 May lie one day outside either end of the range. They are
// large so that a wrongly included one stands out in the sum of its month.
TEST_F(ActivityTest, sumsEachMonthWithRowsUnderThePartOfItInTheRange)
{
    // Range 10 March to 20 May 2024.
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 9), .total = money("1000"), .category = food});
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(3, 12), .total = money("40"), .category = food});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 15), .total = money("0.10"), .category = food});
    // An afternoon time on the last day of the month: the row still belongs to March, while the
    // next one, dated 1 April, opens the April sum.
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 31), .time = QTime(15, 0),
            .total = money("0.20"), .category = food});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(4, 1), .total = money("12.34"), .category = food});
    // One second before midnight on the last day of the range. Compared as a full date and time it
    // would come after 20 May and drop out; compared by the day alone it counts.
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(5, 20), .time = QTime(23, 59, 59),
            .total = money("100"), .category = food});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(5, 21), .total = money("1000"), .category = food});

    cr.GetCategoryActivityData(db.get(), food, day(3, 10), day(5, 20), values, labels);
    // March: -40 + 0.10 + 0.20 = -39.70; April: 12.34; May: 100.
    EXPECT_EQ(entries(values, labels),
              (std::vector<std::string>{"3/10/2024-3/31/2024=-39.70", "4/1/2024-4/30/2024=12.34",
                                        "5/1/2024-5/20/2024=100.00"}));
}

// The range spans twelve months but rows exist in January and March, so two columns are expected
// and the second is March, not an empty February.
TEST_F(ActivityTest, monthsWithoutRowsGetNoColumnAndSumsAreExactToTheCent)
{
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(1, 5), .total = money("0.10"), .category = food});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(1, 6), .total = money("0.20"), .category = food});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(3, 6), .total = money("1"), .category = food});

    cr.GetCategoryActivityData(db.get(), food, day(1, 1), day(12, 31), values, labels);
    // An assertion that ends the test here, so that labels(2) is not read when the count is wrong.
    ASSERT_EQ(labels.upperBound(), 2);
    // The comparison is exact: added as doubles, 0.10 and 0.20 give 0.30000000000000004, which
    // differs from 0.3.
    EXPECT_EQ(values(1, 1), 0.3);   // summed at four decimals, not as doubles
    EXPECT_EQ(labels(2), QStringLiteral("3/1/2024-3/31/2024"));
}

// One row in an account of the given kind, read by the category activity (common rule) and the
// payee activity (payee rule).
struct SignCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and hold letters, digits or underscores, without blanks.
    const char *name;
    qint32 type;
    qint32 ownAccountType;
    int cashAccountType;   // -1: none
    // The expected results for a row whose stored Total is 100, so a case differs from the others
    // in sign alone.
    double common;
    double payee;
};

class ActivitySignTest : public ActivityTest, public ::testing::WithParamInterface<SignCase> {};

// Both builders read the same stored row, so a difference between the two results comes from the
// rule and not from the data.
TEST_P(ActivitySignTest, eachBuilderUsesItsOwnSignRule)
{
    const SignCase &c = GetParam();
    const qint32 own = addAccount(QStringLiteral("Own"), c.ownAccountType);
    const Variant cash = c.cashAccountType < 0 ? Variant::null()
                                               : Variant::fromLong(addAccount(QStringLiteral("Cash"), c.cashAccountType));
    const qint32 payee = addPayee(QStringLiteral("P"));
    addTxn({.type = c.type, .account = own, .toAccount = cash, .date = day(6, 7), .total = money("100"),
            .payee = payee, .category = food});

    cr.GetCategoryActivityData(db.get(), food, day(6, 5), day(6, 9), values, labels);
    EXPECT_EQ(values(1, 1), c.common);
    // The row is of 7 June and the range lies inside that month, so the period is cut at both
    // ends.
    EXPECT_EQ(labels(1), QStringLiteral("6/5/2024-6/9/2024"));
    cr.GetPayeeActivityData(db.get(), payee, day(6, 5), day(6, 9), values, labels);
    EXPECT_EQ(values(1, 1), c.payee);
}

// The two rules part where a liability or creditor's rights account is involved. An increase in a
// liability stays 100 under the common rule, but the payee rule negates increases there and gives
// -100. For an investment row the cash account's type decides: a buy lowers the cash account,
// which gives -100 for the payee, yet 100 when that account is a liability. Without a cash account
// the type is qdfATNone, which is treated like an ordinary account, hence -100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivitySignTest,
    ::testing::Values(SignCase{"decreaseInChecking", qdfTTDecrease, qdfATChecking, -1, -100, -100},
                      SignCase{"increaseOnCreditCard", qdfTTIncrease, qdfATCreditCard, -1, 100, 100},
                      SignCase{"transferOutOfSavings", qdfTTTransfer, qdfATSavings, qdfATChecking, -100, -100},
                      SignCase{"increaseInLiability", qdfTTIncrease, qdfATLiability, -1, 100, -100},
                      SignCase{"decreaseInCreditorRights", qdfTTDecrease, qdfATCreditorRights, -1, -100, 100},
                      SignCase{"buyThroughLiability", qdfTTBuy, qdfATInvestment, qdfATLiability, -100, 100},
                      SignCase{"buyWithoutCashAccount", qdfTTBuy, qdfATInvestment, -1, -100, -100},
                      SignCase{"sellIntoSavings", qdfTTSell, qdfATInvestment, qdfATSavings, 100, 100},
                      SignCase{"interestIntoCreditorRights", qdfTTInterest, qdfATInvestment, qdfATCreditorRights,
                               100, -100},
                      SignCase{"reinvestedDividend", qdfTTReinvestDivident, qdfATInvestment, qdfATSavings, 100,
                               100}),
    [](const ::testing::TestParamInfo<SignCase> &info) { return std::string(info.param.name); });

// The payee stands on the split row and on both of its lines, so counting all three would give
// -200.00 instead of -100.00. The category stands on a line alone, and 60.00 of the 100.00 is its
// share.
TEST_F(ActivityTest, splitCountsWholeForThePayeeAndByItsLinesForCategories)
{
    const qint32 payee = addPayee(QStringLiteral("Market"));
    const qint32 fuel = addCategory(QStringLiteral("Fuel"));
    addSplitTxn({.type = qdfTTDecrease, .account = checking, .date = day(2, 10), .total = money("100"),
                 .payee = payee},
                {{.type = qdfTTDecrease, .total = money("60"), .payee = payee, .category = food},
                 {.type = qdfTTDecrease, .total = money("40"), .payee = payee, .category = fuel}});
    // Void and scheduled rows never count.
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(2, 11), .total = money("500"),
            .recordType = qdfTRTVoid, .payee = payee, .category = food});
    // Together with the void row this would bring the payee to -900.00 and the category to -860.00
    // if both were counted.
    addSchedule({.type = qdfTTDecrease, .account = checking, .date = day(2, 12), .total = money("300"), .payee = payee,
                 .category = food},
                qdfFTMonthly);

    cr.GetPayeeActivityData(db.get(), payee, day(1, 1), day(12, 31), values, labels);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"2/1/2024-2/29/2024=-100.00"}));
    cr.GetCategoryActivityData(db.get(), food, day(1, 1), day(12, 31), values, labels);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"2/1/2024-2/29/2024=-60.00"}));
}

// House is found in either slot: 10 + 5 = 15. Garden is 5 + 2.5 = 7.50, and Roof follows House
// with 15. The category total includes the row that also carries a sub-category.
TEST_F(ActivityTest, eachBuilderFindsItsRowsByItsOwnFields)
{
    const qint32 groceries = addSubCategory(food, QStringLiteral("Groceries"));
    const qint32 house = addClassificationItem(QStringLiteral("House"));
    const qint32 garden = addClassificationItem(QStringLiteral("Garden"));
    const qint32 roof = addClassificationSubItem(house, QStringLiteral("Roof"));
    // House in the first slot, then in the second; Roof likewise.
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(12, 5), .total = money("10"), .category = food,
            .subCategory = groceries, .class1Item = house, .class1SubItem = roof});
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(12, 6), .total = money("5"), .class1Item = garden,
            .class2Item = house, .class2SubItem = roof});
    // Carries Garden but not House, so it tells the two item totals apart.
    addTxn({.type = qdfTTIncrease, .account = checking, .date = day(12, 7), .total = money("2.5"),
            .class1Item = garden});

    using Builder = void (clsQdcr::*)(db::Database *, qint32, const QDate &, const QDate &, QdcrValues &,
                                      QdcrLabels &);
    // The builders share one signature, which lets a member pointer select the one to run. All
    // rows fall in December 2024, so one expected entry per case is enough.
    const struct {
        const char *name;
        Builder builder;
        qint32 number;
        const char *expected;
    } cases[] = {
        {"category", &clsQdcr::GetCategoryActivityData, food, "12/1/2024-12/31/2024=10.00"},
        {"sub-category", &clsQdcr::GetSubCategoryActivityData, groceries, "12/1/2024-12/31/2024=10.00"},
        {"item House", &clsQdcr::GetClassificationItemActivityData, house, "12/1/2024-12/31/2024=15.00"},
        {"item Garden", &clsQdcr::GetClassificationItemActivityData, garden, "12/1/2024-12/31/2024=7.50"},
        {"sub-item Roof", &clsQdcr::GetClassificationSubItemActivityData, roof, "12/1/2024-12/31/2024=15.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        (cr.*c.builder)(db.get(), c.number, day(1, 1), day(12, 31, 2025), values, labels);
        EXPECT_EQ(entries(values, labels), (std::vector<std::string>{c.expected}));
    }
}

// QdcrNumText puts a blank before a number unless it is negative, so a negative record number
// gives the query text a different form from the other tests.
TEST_F(ActivityTest, negativeRecordNumberIsFound)
{
    const qint32 lowest = addCategory(QStringLiteral("Lowest"), qdfCTExpense, -32768);
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(7, 1), .total = money("3"), .category = lowest});

    cr.GetCategoryActivityData(db.get(), lowest, day(7, 1), day(7, 31), values, labels);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"7/1/2024-7/31/2024=-3.00"}));
}

// The category does have a row, but it is dated one day after the range, so the error comes from
// the date limits and not from an empty table.
TEST_F(ActivityTest, noCountedRowRaisesCancelAndKeepsTheArrays)
{
    addTxn({.type = qdfTTDecrease, .account = checking, .date = day(8, 1), .total = money("3"), .category = food});
    // A marker that would be lost if the builder sized its arrays before it knew that there was
    // something to report.
    labels.redim(1);
    labels(1) = QStringLiteral("before");

    EXPECT_EQ(errorOf([&] { cr.GetCategoryActivityData(db.get(), food, day(7, 1), day(7, 31), values, labels); }),
              qdfENCancel);
    EXPECT_EQ(labels(1), QStringLiteral("before"));
}

TEST_F(ActivityTest, rowWithoutAccountRaisesCancel)
{
    // No account is given, and the date is inside the range on purpose: a row outside it would
    // raise the same qdfENCancel for want of rows, and the test would pass for the wrong reason.
    addTxn({.type = qdfTTDecrease, .date = day(7, 2), .total = money("3"), .category = food});

    EXPECT_EQ(errorOf([&] { cr.GetCategoryActivityData(db.get(), food, day(7, 1), day(7, 31), values, labels); }),
              qdfENCancel);
}

// The row still counts with its full amount; it is the period text that changes, from a span of
// days to the fixed wording.
TEST_F(ActivityTest, rowOnTheLastValidDateIsUnassignedDate)
{
    addTxn({.type = qdfTTIncrease, .account = checking, .date = qdf.qdfMaxDate(), .total = money("9"),
            .category = food});

    cr.GetCategoryActivityData(db.get(), food, day(12, 1, 9999), qdf.qdfMaxDate(), values, labels);
    EXPECT_EQ(entries(values, labels), (std::vector<std::string>{"Unassigned Date=9.00"}));
}

// The period starts at the later of the month's first day and the range's start, and ends at the
// earlier of the month's last day and the range's end. For 15 March in 10 March to 20 May that
// gives 10 to 31 March. The February cases cover a leap year and a common one.
TEST_F(ActivityTest, periodTextIsTheMonthCutToTheRange)
{
    const struct {
        QDate date, from, to;
        const char *expected;
    } cases[] = {
        {day(3, 15), day(3, 10), day(5, 20), "3/10/2024-3/31/2024"},
        {day(4, 2), day(3, 10), day(5, 20), "4/1/2024-4/30/2024"},
        {day(5, 2), day(3, 10), day(5, 20), "5/1/2024-5/20/2024"},
        {day(6, 7), day(6, 5), day(6, 9), "6/5/2024-6/9/2024"},
        {day(12, 5), day(1, 1), day(12, 31, 2025), "12/1/2024-12/31/2024"},
        {day(2, 10), day(1, 1), day(12, 31), "2/1/2024-2/29/2024"},
        {day(2, 10, 2023), day(1, 1, 2023), day(12, 31), "2/1/2023-2/28/2023"},
        {qdf.qdfMinDate(), qdf.qdfMinDate(), day(1, 1), "Unassigned Date"},
        {qdf.qdfMaxDate(), day(1, 1), qdf.qdfMaxDate(), "Unassigned Date"},
    };
    // The expected text is added to a failure message to show which case it was.
    for (const auto &c : cases)
        EXPECT_EQ(cr.ReportDateText(c.date, c.from, c.to), QString::fromLatin1(c.expected)) << c.expected;
}

}  // namespace
