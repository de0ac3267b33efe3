// Income and expenses of a date range: which transactions count, and the ends of the range.
#include "qdcrfixture.h"

namespace {

// The two helpers fix the data file, so a check reads as a date range against an amount. Both ends
// of the range are passed as plain dates and both are meant to count. The tests move from the
// range itself to the kinds of rows that count, then to splits and a null data file.
class IncomeExpenseTest : public QdcrTest {
protected:
    Currency income(const QDate &from, const QDate &to) { return cr.TotalIncome(db.get(), from, to); }
    Currency expenses(const QDate &from, const QDate &to) { return cr.TotalExpenses(db.get(), from, to); }
};

TEST_F(IncomeExpenseTest, countsBothEndsOfTheRangeAndNothingOutside)
{
    // The standard month also books rows just outside March: 99 spent on 29 February and 77 earned
    // on 1 April. A bound that is one day too wide therefore shows up as one of these amounts in
    // the March sums.
    addStandardMonth();
    // The open range uses the engine's own limits as its ends, so the sums must accept them like
    // any other date.
    const QDate minDate = cr.objQdf().qdfMinDate();
    const QDate maxDate = cr.objQdf().qdfMaxDate();
    struct Case {
        const char *what;
        QDate from, to;
        const char *income, *expenses;
    };
    // The income of the first day, the inner days and the last day is 3,000 + 500 + 25 = 3,525,
    // the sum of the whole month, so no day is lost or counted twice where ranges meet. A range
    // whose start lies after its end gives 0 for both sums; it is neither an error nor read
    // backwards.
    const Case cases[] = {
        // 3,000 + 500 + 25 dividend; 1,200 + 150 + 80 + 40 + 30 + split lines 60 + 40
        {"March", march1(), march31(), "3525", "1600"},
        {"first day alone", march1(), march1(), "3000", "0"},
        {"last day alone", march31(), march31(), "25", "0"},
        // 2 Mar to 30 Mar: 500; every expense of the month but none on 1 Mar
        {"inner days", day(3, 2), day(3, 30), "500", "1600"},
        {"day before", day(2, 29), day(2, 29), "0", "99"},
        {"day after", day(4, 1), day(4, 1), "77", "0"},
        {"reversed range", march31(), march1(), "0", "0"},
        // the month plus 77 (1 Apr) and 99 (29 Feb)
        {"open range", minDate, maxDate, "3602", "1699"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(income(c.from, c.to), money(c.income)) << c.what;
        EXPECT_EQ(expenses(c.from, c.to), money(c.expenses)) << c.what;
    }
}

TEST_F(IncomeExpenseTest, aTimeOfDayOnTheLastDayIsInsideTheRange)
{
    // The helper is handed a date without a time, so the row is booked normally first and its
    // number kept for the update that adds the hour.
    const qint32 late = spend(checking, march31(), "12.34", Variant(food));
    // 15:00 on 31 March is later than the bare date, which stands for midnight. An upper bound
    // that compares the stored value with that date alone would drop the row.
    exec("UPDATE TransactionRecord SET TransactionDate='2024-03-31 15:00:00' WHERE TransactionRecordNumber=?",
         {Variant(late)});
    EXPECT_EQ(expenses(march1(), march31()), money("12.34"));
    // The afternoon row must not slip into the next month either: of two adjoining ranges, exactly
    // one counts it.
    EXPECT_EQ(expenses(day(4, 1), day(4, 30)), money("0"));
}

// Each row alone in the month, with what it adds to income and to expenses.
TEST_F(IncomeExpenseTest, countsOnlyIncomeAndExpenseRowsOfTheRightKind)
{
    // These two reserved categories do count, one as an expense and one as income, although a
    // transfer between two live accounts adds nothing. Their numbers are looked up first because
    // the rows of the table hold them.
    const qint32 xferToDeleted = reservedCategory(qdfCAExpenseTransferToDeletedAccount);
    const qint32 xferFromDeleted = reservedCategory(qdfCAIncomeTransferFromDeletedAccount);
    struct Case {
        const char *what;
        Txn row;
        const char *income, *expenses;
    };
    const QDate d = day(3, 9);
    // Each row is worth 10, so the result shows only on which side it lands, if on either. For the
    // investment account the type and the cash account decide together: a dividend paid to cash
    // adds 10 but a reinvested one adds 0, and another expense counts with a cash account but not
    // without. A buy has a cash account too and still adds nothing, because it is neither income
    // nor expense.
    const Case cases[] = {
        {"check or withdrawal", {.type = qdfTTDecrease, .account = Variant(checking), .date = d, .total = "10"},
         "0", "10"},
        {"deposit without category", {.type = qdfTTIncrease, .account = Variant(checking), .date = d, .total = "10"},
         "10", "0"},
        {"to a deleted account", {.type = qdfTTDecrease, .account = Variant(checking), .date = d, .total = "10",
                                  .category = Variant(xferToDeleted)}, "0", "10"},
        {"from a deleted account", {.type = qdfTTIncrease, .account = Variant(checking), .date = d, .total = "10",
                                    .category = Variant(xferFromDeleted)}, "10", "0"},
        {"void expense", {.type = qdfTTDecrease, .account = Variant(checking), .recordType = qdfTRTVoid, .date = d,
                          .total = "10"}, "0", "0"},
        {"scheduled bill", {.type = qdfTTDecrease, .account = Variant(checking), .recordType = qdfTRTPaymentCalendar,
                            .date = d, .total = "10"}, "0", "0"},
        {"transfer", {.type = qdfTTTransfer, .account = Variant(checking), .toAccount = Variant(savings), .date = d,
                      .total = "10"}, "0", "0"},
        {"expense of an investment account", {.type = qdfTTDecrease, .account = Variant(brokerage), .date = d,
                                              .total = "10", .category = Variant(food)}, "0", "0"},
        {"dividend paid to cash", {.type = qdfTTDivident, .account = Variant(brokerage),
                                   .toAccount = Variant(brokerageCash), .date = d, .total = "10"}, "10", "0"},
        {"interest paid to cash", {.type = qdfTTInterest, .account = Variant(brokerage),
                                   .toAccount = Variant(brokerageCash), .date = d, .total = "10"}, "10", "0"},
        {"other income", {.type = qdfTTOtherIncome, .account = Variant(brokerage),
                          .toAccount = Variant(brokerageCash), .date = d, .total = "10"}, "10", "0"},
        {"dividend reinvested", {.type = qdfTTReinvestDivident, .account = Variant(brokerage), .date = d,
                                 .total = "10"}, "0", "0"},
        {"other expense paid from cash", {.type = qdfTTOtherExpense, .account = Variant(brokerage),
                                          .toAccount = Variant(brokerageCash), .date = d, .total = "10"}, "0", "10"},
        {"other expense without cash account", {.type = qdfTTOtherExpense, .account = Variant(brokerage), .date = d,
                                                .total = "10"}, "0", "0"},
        {"buy", {.type = qdfTTBuy, .account = Variant(brokerage), .toAccount = Variant(brokerageCash), .date = d,
                 .total = "10"}, "0", "0"},
    };
    for (const Case &c : cases) {
        const qint32 number = addTxn(c.row);
        // Both sums are checked for every row, so one that lands on the wrong side or on both
        // sides fails, not just one that is missing.
        EXPECT_EQ(income(march1(), march31()), money(c.income)) << c.what;
        EXPECT_EQ(expenses(march1(), march31()), money(c.expenses)) << c.what;
        // The row has to go before the next one is added, or the sums would pile up: the second
        // expense of 10 would read 20. A failed EXPECT does not leave the loop, so the row is
        // removed in that case too.
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant(number)});
    }
}

TEST_F(IncomeExpenseTest, splitTransactionCountsOnceThroughItsLines)
{
    // The lines add up to the amount of their split, 60 + 40 = 100. Counting the split itself
    // along with its lines would give 200 here and 140 for the income below. Both splits share an
    // account and a day, so only their type keeps 100 and 70 apart.
    addSplit(qdfTTDecrease, checking, day(3, 9), "100", {{"60", Variant(food)}, {"40", Variant(car)}});
    addSplit(qdfTTIncrease, checking, day(3, 9), "70", {{"70", Variant(salary)}});
    EXPECT_EQ(expenses(march1(), march31()), money("100"));
    EXPECT_EQ(income(march1(), march31()), money("70"));
}

TEST_F(IncomeExpenseTest, missingDataFileIsRefused)
{
    // A null data file has to raise the invalid parameter error instead of returning 0, which
    // would look like a month without income. Each of the two sums is tested because a caller can
    // reach either one directly.
    EXPECT_EQ(qdcrOutcome([&] { cr.TotalIncome(nullptr, march1(), march31()); }), "qdfENInvalidPara");
    EXPECT_EQ(qdcrOutcome([&] { cr.TotalExpenses(nullptr, march1(), march31()); }), "qdfENInvalidPara");
}

}  // namespace
