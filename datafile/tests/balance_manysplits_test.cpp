// Running balances of fund accounts whose registers hold many split lines: past a few dozen lines
// a walk reads the parents of all of an account's lines at once instead of seeking each, and the
// lines that come in from other accounts' splits (transfer lines, counted here) must be among
// them. Every road of CalcBalance, in each order, must equal the balances worked out from the rows.
#include "qdfbookfixture.h"

namespace {

// Three fund accounts that each pay one split a day for 24 days: a category line and a transfer
// line to each of the two others. Each account's register so holds 72 lines of its own splits
// (which never count there) and 48 lines coming in from the others' (which do), mixed through the
// whole register in every order: dates repeat every 12 days and the numbers run in another order
// than the dates. A void split, plain transfers and an investment account's cash sides join in.
class ManySplitLinesTest : public QdfBookTest, public ::testing::WithParamInterface<qint32> {
protected:
    static constexpr int kDays = 24;

    void SetUp() override
    {
        QdfBookTest::SetUp();
        order = GetParam();
        funds = {addAccount("Checking", qdfATChecking, money("1000")), addAccount("Savings", qdfATSavings, money("500")),
                 addAccount("Card", qdfATCreditCard)};
        const qint32 invest = addAccount("Broker", qdfATInvestment);

        for (int d = 0; d < kDays; ++d) {
            const QDate date = day(3, 1 + d % 12);
            const QString number = QString::number(100 + d * 5 % kDays);   // 100 .. 123, not in date order
            if (d == 1)
                firstOfSecondDay = value("SELECT MAX(TransactionRecordNumber) + 1 FROM TransactionRecord").toLong();
            for (std::size_t a = 0; a < funds.size(); ++a) {
                const Currency food = Currency::fromRaw((1 + (d * 7 + qint64(a) * 3) % 40) * 10000);
                const Currency toNext = Currency::fromRaw((5 + (d * 11 + qint64(a)) % 90) * 2500);
                const Currency toLast = Currency::fromRaw((3 + (d * 13 + qint64(a) * 5) % 70) * 1300);
                addSplit({.type = qdfTTDecrease, .account = funds[a], .date = date, .number = number,
                          .total = food + toNext + toLast},
                         {{.type = qdfTTDecrease, .total = food},
                          {.type = qdfTTTransfer, .toAccount = funds[(a + 1) % 3], .total = toNext},
                          {.type = qdfTTTransfer, .toAccount = funds[(a + 2) % 3], .total = toLast}});
            }
            if (d % 3 == 0)
                addTransaction({.type = qdfTTTransfer, .account = funds[1], .toAccount = funds[0], .date = date,
                                .number = number, .total = money("42.5")});
            if (d % 5 == 0)
                addTransaction({.type = qdfTTBuy, .account = invest, .toAccount = funds[0], .date = date,
                                .total = money("310")});
            if (d % 7 == 0)
                addTransaction({.type = qdfTTDivident, .account = invest, .toAccount = funds[2], .date = date,
                                .total = money("12.34")});
        }
        addSplit({.type = qdfTTDecrease, .account = funds[0], .date = day(3, 6), .total = money("900"),
                  .recordType = qdfTRTVoid},
                 {{.type = qdfTTTransfer, .toAccount = funds[1], .total = money("900")}});
    }

    bool calc(qint32 type, const Variant &account = vMissing(), const Variant &para = vMissing())
    {
        return qdf.CalcBalance(type, db.get(), account, order, para);
    }

    // Where the second day's splits start in the order: the start key of a partial rewrite.
    Variant secondDayKey() const
    {
        switch (order) {
        case qdfFTVOTByDate:
            return Variant(day(3, 2));
        case qdfFTVOTByNumber:
            return Variant(QStringLiteral("105"));
        default:
            return Variant::fromLong(firstOfSecondDay);
        }
    }

    qint32 order = qdfFTVOTByDate;
    std::vector<qint32> funds;
    qint32 firstOfSecondDay = 0;
};

TEST_P(ManySplitLinesTest, everyRoadOfCalcBalanceEqualsTheBalancesOfTheRows)
{
    ASSERT_GT(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=4 AND "
                    "ToOrFundAccountNumber=?",
                    {Variant::fromLong(funds[0])})
                  .toLong(),
              32)
        << "too few lines come in to Checking to pass the walk's threshold on their own";
    const std::string expected = independentFundFigures(order);

    {
        SCOPED_TRACE("all accounts");
        EXPECT_TRUE(calc(qdfCBTFundReCalcAllTransactionForAllAccount));
        EXPECT_EQ(storedFigures(), expected);
    }
    {
        SCOPED_TRACE("one account, whole");
        exec("DELETE FROM BalanceInfo");
        exec("UPDATE Account SET Balance=0");
        for (const qint32 account : funds)
            EXPECT_TRUE(calc(qdfCBTFundReCalcAllTransaction, Variant::fromLong(account)));
        EXPECT_EQ(storedFigures(), expected);
    }
    {
        SCOPED_TRACE("one account, from the second day's splits on");
        // Every transfer line of the second day's splits grows by 1.00: each account's balances
        // move from there on, and the rows before the start are trusted as stored.
        exec("UPDATE TransactionRecord SET Total=Total+10000 WHERE TransactionType=? AND TransactionRecordNumber IN "
             "(SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo AS S JOIN TransactionRecord AS P "
             "ON P.TransactionRecordNumber=S.TransactionRecordNumber WHERE P.TransactionNumber='105')",
             {Variant::fromLong(qdfTTTransfer)});
        const std::string moved = independentFundFigures(order);
        ASSERT_NE(moved, expected);
        for (const qint32 account : funds)
            EXPECT_TRUE(calc(qdfCBTFundReCalcTransaction, Variant::fromLong(account), secondDayKey()));
        EXPECT_EQ(storedFigures(), moved);
        EXPECT_EQ(fullFundRecalculation(order), moved);
    }
}

std::string orderName(const ::testing::TestParamInfo<qint32> &info)
{
    static const char *const names[] = {"ByDate", "ByNumber", "ByEntryOrder"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Orders, ManySplitLinesTest,
                         ::testing::Values(qdfFTVOTByDate, qdfFTVOTByNumber, qdfFTVOTByEntryOrder), orderName);

}  // namespace
